#include "login/FrmLogIn.h"
#include "platform/Desktop.h"
#include "ui/Application.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    // Without a display Qt would end the program by an abort: one line says what is missing.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const QString missing = platform::missingDesktop(arguments); !missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", missing.toLocal8Bit().constData());
        return platform::NoDesktopStatus;
    }

    platform::useSessionBusOrNone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QLSW"));
    ui::setupApplication(app);
    // The login dialog is the first window; nothing is read before it.
    FrmLogIn::showLogIn();
    const int code = app.exec();
    // The windows closed on the way out are deleted, and their database connections closed,
    // before the program ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
