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
    return app.exec();
}
