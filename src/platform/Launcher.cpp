#include "Launcher.h"

#include <QProcess>

namespace platform {

namespace {

QString setting(const char *name, const char *fallback)
{
    // An unset variable takes the default; one set to "" stays empty.
    return qEnvironmentVariable(name, QString::fromUtf8(fallback));
}

} // namespace

QStringList programCommand(Program program)
{
    QString command;
    switch (program) {
    case Program::Notepad: command = setting("QLSW_NOTEPAD", "gedit"); break;
    case Program::Calculator: command = setting("QLSW_CALCULATOR", "gnome-calculator"); break;
    case Program::Browser: command = setting("QLSW_BROWSER", "xdg-open"); break;
    }
    QStringList parts = QProcess::splitCommand(command);
    if (parts.isEmpty())
        return parts;
    if (program == Program::Browser) {
        const QString address =
            setting("QLSW_WEB_ADDRESS", "http://www.qinglan-bookshop.example/");
        if (!address.isEmpty())
            parts.append(address);
    }
    return parts;
}

bool startProgram(Program program)
{
    QStringList parts = programCommand(program);
    if (parts.isEmpty() || parts.first().isEmpty())
        return false;
    const QString executable = parts.takeFirst();
    return QProcess::startDetached(executable, parts);
}

} // namespace platform
