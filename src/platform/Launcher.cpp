/*
 * Builds and starts the command of each outside program. programCommand() takes the environment
 * setting that settingOf() names, or, when it is unset, the first candidate found on PATH. It
 * splits that into program and arguments and, for the browser, appends the web address.
 * startProgram() runs the result detached and logs why nothing started, telling an empty setting
 * apart from no candidate found. The environment is read again on every call, so a changed setting
 * counts from the next start.
 */
#include "Launcher.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

Q_LOGGING_CATEGORY(launcherLog, "qlsw.launcher")

namespace {

// Pairs a program's environment variable with the wording that the warnings use for that program.
struct Setting {
    const char *name;   // the environment variable
    const char *what;   // the program it names, for the log
};

Setting settingOf(Program program)
{
    switch (program) {
    case Program::Notepad: return {"QLSW_NOTEPAD", "text editor"};
    case Program::Calculator: return {"QLSW_CALCULATOR", "calculator"};
    case Program::Browser: return {"QLSW_BROWSER", "web browser"};
    }
    Q_UNREACHABLE();
}

// Answers the first name that QStandardPaths finds as an executable, keeping the bare name rather
// than the full path, or a null text when none is found.
QString firstOnPath(const QStringList &names)
{
    for (const QString &name : names)
        if (!QStandardPaths::findExecutable(name).isEmpty())
            return name;
    return {};
}

} // namespace

QStringList programCandidates(Program program)
{
    switch (program) {
    case Program::Notepad:
        return {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("kwrite"),
                QStringLiteral("kate"), QStringLiteral("mousepad"), QStringLiteral("pluma"), QStringLiteral("xed"),
                QStringLiteral("featherpad"), QStringLiteral("l3afpad")};
    case Program::Calculator:
        return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
                QStringLiteral("qalculate-gtk"), QStringLiteral("speedcrunch"), QStringLiteral("galculator")};
    case Program::Browser: return {QStringLiteral("xdg-open")};
    }
    Q_UNREACHABLE();
}

QStringList programCommand(Program program)
{
    const char *name = settingOf(program).name;
    // A set variable wins even when it is empty: splitting "" gives no parts, so no candidate is
    // tried.
    const QString command = qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name)
                                                            : firstOnPath(programCandidates(program));
    QStringList parts = QProcess::splitCommand(command);
    if (parts.isEmpty())
        return parts;
    if (program == Program::Browser) {
        // An address that is set but empty adds no argument; an unset one takes the default.
        const QString address =
            qEnvironmentVariable("QLSW_WEB_ADDRESS", QStringLiteral("http://www.qinglan-bookshop.example/"));
        if (!address.isEmpty())
            parts.append(address);
    }
    return parts;
}

bool startProgram(Program program)
{
    const Setting setting = settingOf(program);
    const bool set = qEnvironmentVariableIsSet(setting.name);
    QStringList parts = programCommand(program);
    // An empty first part names no program; the warning tells an empty setting apart from no
    // candidate on PATH.
    if (parts.isEmpty() || parts.first().isEmpty()) {
        if (set)
            qCWarning(launcherLog, "No %s started: %s is empty", setting.what, setting.name);
        else
            qCWarning(launcherLog, "No %s started: none of %s is on PATH; %s names the command to use",
                      setting.what, qPrintable(programCandidates(program).join(QStringLiteral(", "))), setting.name);
        return false;
    }
    QProcess process;
    process.setProgram(parts.takeFirst());
    process.setArguments(parts);
    // startDetached() does not wait for the program; only a failure to start reaches the log
    // below.
    if (process.startDetached())
        return true;
    const QString chosen = set ? QStringLiteral("set by %1") : QStringLiteral("found on PATH; %1 names another");
    qCWarning(launcherLog).noquote() << QStringLiteral("Could not start the %1 \"%2\" (%3): %4")
                                            .arg(QString::fromLatin1(setting.what), process.program(),
                                                 chosen.arg(QString::fromLatin1(setting.name)), process.errorString());
    return false;
}

} // namespace platform
