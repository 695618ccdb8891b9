#include "login/FrmLogIn.h"
#include "ui/Application.h"
#include "workspaces/WorkspaceFrame.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QLSW"));
    ui::setupApplication(app);
    registerWorkspaces();
    // The login dialog is the first window; nothing is read before it.
    FrmLogIn::showLogIn();
    const int code = app.exec();
    // The windows closed on the way out are deleted, and their database connections closed,
    // before the program ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
