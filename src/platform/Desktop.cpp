#include "Desktop.h"

#include <sys/stat.h>

// Xlib last: its macros clash with Qt's names.
#include <X11/Xlib.h>

namespace platform {

namespace {

// The value of Qt's option `name` (given with one dash or two), or a null text.
QString optionValue(const QStringList &arguments, const QString &name)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        if (argument == name)
            return i + 1 < arguments.size() ? arguments.at(i + 1) : QString(QLatin1String(""));
    }
    return {};
}

QString needsDesktop(const QString &why)
{
    return QStringLiteral("青岚书屋图书管理系统要在桌面会话（X 显示）中运行：%1").arg(why);
}

} // namespace

QString missingDesktop(const QStringList &arguments)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !optionValue(arguments, QStringLiteral("-platform")).isNull()
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return {};
    QString name = optionValue(arguments, QStringLiteral("-display"));
    if (name.isNull())
        name = qEnvironmentVariable("DISPLAY");
    if (name.isEmpty())
        return needsDesktop(QStringLiteral("没有设置 DISPLAY。(needs a desktop session: DISPLAY is not set)"));
    Display *display = XOpenDisplay(name.toLocal8Bit().constData());
    if (!display)
        return needsDesktop(QStringLiteral("连不上 X 显示 %1。(needs a desktop session: cannot connect to X display %1)")
                                .arg(name));
    XCloseDisplay(display);
    return {};
}

void useSessionBusOrNone()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray bus = runtime + "/bus";
    struct stat status {};
    if (!runtime.isEmpty() && ::stat(bus.constData(), &status) == 0 && S_ISSOCK(status.st_mode))
        // A D-Bus address escapes every byte of a value but letters, digits and - _ / . *
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + bus.toPercentEncoding("/*", "~"));
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace platform
