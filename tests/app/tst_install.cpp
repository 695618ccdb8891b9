// The install as the shop runs it (scripts/install.sh, into a folder of the test's own), and the
// staff's own accounts using what it laid: the program started by its menu entry's command and by
// the run command's last step (scripts/start.sh), sales booked through the program's own open of
// the database, one account after another, and the README's backup of the shop's file.
// Needs root, as the install does: it makes the shop's group and, for the test, accounts of its
// own, which it removes again with everything they left.

#include "Processes.h"
#include "Rows.h"
#include "Sql.h"
#include "data/Connection.h"
#include "data/Schema.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <optional>

#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString ShopGroup = QStringLiteral("qinglan-bookshop");

struct Ran {
    int status = -1;   // -1: it did not run to its end
    QString output;    // standard output and error output together
};

Ran run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = environment.isEmpty() ? QProcessEnvironment::systemEnvironment() : environment;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Ran ran;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        ran.status = process.exitCode();
    }
    ran.output = QString::fromUtf8(process.readAll());
    return ran;
}

// An account of the test's own, made with its own group and removed again.
struct Account {
    QString name;
    uint uid = 0;
    uint gid = 0;
};

uint modeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// The file's inode (0 where there is none); a link is followed.
ino_t inodeOf(const QString &path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QByteArray contentsOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The shell commands of the README's sh blocks under the heading `section`, in their order.
QStringList readmeCommands(const QString &section)
{
    const QString text = QString::fromUtf8(contentsOf(QStringLiteral(QLSW_SOURCE "/README.md")));
    const qsizetype heading = text.indexOf(QStringLiteral("\n## ") + section + QLatin1Char('\n'));
    if (heading < 0)
        return {};
    const qsizetype next = text.indexOf(QLatin1String("\n## "), heading + 4);
    const QString body = text.mid(heading, next < 0 ? -1 : next - heading);
    QStringList commands;
    for (qsizetype start = body.indexOf(QLatin1String("```sh\n")); start >= 0;) {
        const qsizetype end = body.indexOf(QLatin1String("```"), start + 6);
        if (end < 0)
            break;
        commands << body.mid(start + 6, end - start - 6);
        start = body.indexOf(QLatin1String("```sh\n"), end + 3);
    }
    return commands;
}

// Mounts an empty medium (a tmpfs of `size`, 8 MiB unless given, with the mount's `options`) at
// `folder`, which it makes: "" where it did, or what the mount said.
QString mountMedium(const QString &folder, const QString &options, const QString &size = QStringLiteral("8m"))
{
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot make ") + folder;
    const Ran mount = run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=%1,").arg(size) + options, QStringLiteral("qlsw-test-medium"), folder});
    return mount.status == 0 ? QString() : mount.output;
}

// A session of an account's desktop as systemd's login makes it: the runtime folder
// /run/user/<uid> with the session bus's socket in it. Removed again on destruction.
struct DesktopSession {
    QString runtime;
    QString bus;
    bool madeRunUser = false;

    explicit DesktopSession(uint uid)
        : runtime(QStringLiteral("/run/user/%1").arg(uid))
        , bus(runtime + QStringLiteral("/bus"))
    {
        madeRunUser = !QFileInfo::exists(QStringLiteral("/run/user")) && QDir().mkpath(QStringLiteral("/run/user"));
        if (::mkdir(QFile::encodeName(runtime).constData(), 0700) != 0
            || ::chown(QFile::encodeName(runtime).constData(), uid, uid_t(-1)) != 0) {
            runtime.clear();
            return;
        }
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(bus);
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            bus.clear();
        if (socket >= 0)
            ::close(socket);
    }
    ~DesktopSession()
    {
        if (!runtime.isEmpty())
            QDir(runtime).removeRecursively();
        if (madeRunUser)
            QDir().rmdir(QStringLiteral("/run/user"));
    }
    bool isValid() const { return !runtime.isEmpty() && !bus.isEmpty(); }
    Q_DISABLE_COPY(DesktopSession)
};

// The files and folders under `folder` (itself too) that are not the account's.
QStringList notOwnedBy(const QString &folder, uint uid)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    for (QString path = folder; !path.isEmpty(); path = it.hasNext() ? it.next() : QString()) {
        struct stat status {};
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || status.st_uid != uid)
            found << path;
    }
    return found;
}

// What an install into `prefix` with the temporary folder `temporary` left of its own: whatever
// is in that folder, and files half copied into `prefix`.
QStringList leftOfAnInstall(const QString &prefix, const QString &temporary)
{
    QStringList left = QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QDirIterator copying(prefix, {QStringLiteral("*.installing-*")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (copying.hasNext())
        left << copying.next();
    return left;
}

// The program that an entry's Exec line names (a lone quoted argument, as the install writes it).
QString execProgram(const QString &entry)
{
    const QString text = QString::fromUtf8(contentsOf(entry));
    const qsizetype start = text.indexOf(QLatin1String("\nExec=\""));
    if (start < 0)
        return {};
    QString value = text.mid(start + 7);
    value.truncate(value.indexOf(QLatin1String("\"\n")));
    // The entry's own escape of a backslash, then those inside the quotes.
    value.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    static const QRegularExpression quoted(QStringLiteral("\\\\([\"`$\\\\])"));
    return value.replace(quoted, QStringLiteral("\\1"));
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void staffAccountsWorkInTurn();
    void installingSessionIsToldToLogInAgain();
    void commandsRefuseAnAccountNotRoot_data();
    void commandsRefuseAnAccountNotRoot();
    void commandsLeaveTheCloneToItsOwner();
    void runCommandShowsItsOwnLinesAlone_data();
    void runCommandShowsItsOwnLinesAlone();
    void updateLeavesARunningProgramItsFile();
    void stoppedInstallChangesNothing_data();
    void stoppedInstallChangesNothing();
    void interruptedInstallLeavesNothingBehind();
    void installStoppedAsItCleansUpLeavesNothingBehind();
    void installStoppedAsItReplacesLeavesNoMix();
    void runCommandStartsForTheStaff_data();
    void runCommandStartsForTheStaff();
    void backupStaysWithTheShop_data();
    void backupStaysWithTheShop();
    void uninstallTakesTheLastCopyFirst();

private:
    QProcessEnvironment installEnvironment(const QString &prefix, const QString &sudoUser = {}) const;
    Ran install(const QString &prefix, const QString &sudoUser = {});
    // The install in a session of its own, as a terminal's job, with the command `tool` standing in
    // for its own on PATH: a shell script that ends with `script` (the real command is "$real").
    Ran installWithStandIn(const QString &prefix, const QString &temporary, const QString &tool, const QByteArray &script);
    QString installedShop();
    QString homeOf(const Account &account) const;
    QString cloneOf(const Account &account, const QString &name);
    // The two commands' environment as sudo leaves it for the account, at no desktop, with the
    // install going into `prefix`.
    static QProcessEnvironment throughSudo(const Account &account, const QString &prefix);
    // Runs a command as an account: with the groups /etc/group gives it (as after its login), or
    // with its own group alone (a session begun before the install made it a member).
    enum class Groups { AsLoggedIn, OwnOnly };
    // The command line that runs a program so; with OwnOnly, the program itself takes its process.
    struct Command {
        QString program;
        QStringList arguments;
        QProcessEnvironment environment;
    };
    Command asAccount(const Account &account, Groups groups, const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &extra = {}) const;
    Ran as(const Account &account, Groups groups, const QString &program, const QStringList &arguments,
           const QProcessEnvironment &extra = {});
    // What the program needs to be walked by the driver: it logs in as the manager, then
    // triggers `action`.
    QProcessEnvironment driven(const QString &action) const;
    // Starts a command that the caller ends, with its two outputs together.
    static void start(QProcess &process, const Command &command);
    Ran probe(const Account &account, Groups groups, const QString &prefix, const QString &how);

    QTemporaryDir m_scratch;
    QString m_probe;     // the probe and the driver, copied where every account can read them
    QString m_plugins;
    QList<Account> m_accounts;
    QStringList m_temporaryBefore;   // what the temporary folder held before the accounts were made
};

void TestInstall::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("the install and the staff's accounts need root");
    for (const char *tool : {"useradd", "userdel", "usermod", "runuser", "setpriv", "groupadd"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()
            && QStandardPaths::findExecutable(QString::fromLatin1(tool), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                   .isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool))));
    QVERIFY(m_scratch.isValid());
    QVERIFY(QFile::setPermissions(m_scratch.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                        | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                        | QFile::ExeOther));
    m_probe = m_scratch.filePath(QStringLiteral("qlsw-install-probe"));
    QVERIFY(QFile::copy(QStringLiteral(QLSW_PROBE), m_probe));
    m_plugins = m_scratch.filePath(QStringLiteral("plugins"));
    QVERIFY(QDir().mkpath(m_plugins + QStringLiteral("/generic")));
    const QString driver = QStringLiteral(QLSW_DRIVER);
    QVERIFY(QFile::copy(driver, m_plugins + QStringLiteral("/generic/") + QFileInfo(driver).fileName()));

    m_temporaryBefore = QDir::temp().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const char *who : {"a", "b", "c"}) {
        Account account;
        account.name = QStringLiteral("qlswt%1%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(who));
        const Ran made = run(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                                         QStringLiteral("--home-dir"), homeOf(account),
                                                         QStringLiteral("--user-group"), QStringLiteral("--shell"),
                                                         QStringLiteral("/usr/sbin/nologin"), account.name});
        QVERIFY2(made.status == 0, qPrintable(made.output));
        const passwd *entry = ::getpwnam(account.name.toLocal8Bit().constData());
        QVERIFY(entry);
        account.uid = entry->pw_uid;
        account.gid = entry->pw_gid;
        m_accounts << account;
        // Its home and its runtime folder, for what Qt keeps of a session, inside the test's own
        // folder.
        for (const QString &folder : {homeOf(account), homeOf(account) + QStringLiteral("/runtime")}) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(::chown(QFile::encodeName(folder).constData(), account.uid, account.gid) == 0);
        }
        QVERIFY(QFile::setPermissions(homeOf(account) + QStringLiteral("/runtime"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
}

// The accounts go, and nothing they made outside the test's own folder stays behind them.
void TestInstall::cleanupTestCase()
{
    QList<uint> uids;
    for (const Account &account : std::as_const(m_accounts)) {
        run(QStringLiteral("userdel"), {account.name});
        uids << account.uid;
    }
    const QDir temporary = QDir::temp();
    for (const QFileInfo &entry : temporary.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QVERIFY2(m_temporaryBefore.contains(entry.fileName()) || !uids.contains(entry.ownerId()),
                 qPrintable(entry.filePath()));
}

QString TestInstall::homeOf(const Account &account) const
{
    return m_scratch.filePath(QStringLiteral("home-") + account.name);
}

// A clone of the account's own: the scripts, with a stand-in project (standin/) that builds in
// seconds in place of the program's. "" where it could not be made.
QString TestInstall::cloneOf(const Account &account, const QString &name)
{
    const QString clone = m_scratch.filePath(QStringLiteral("clone-") + name);
    for (const QString &folder : {QStringLiteral("/scripts"), QStringLiteral("/tests/app/standin")}) {
        const QString to = folder == QLatin1String("/scripts") ? clone + folder : clone;
        if (!QDir().mkpath(to))
            return {};
        for (const QFileInfo &file : QDir(QStringLiteral(QLSW_SOURCE) + folder).entryInfoList(QDir::Files))
            if (!QFile::copy(file.filePath(), to + QLatin1Char('/') + file.fileName()))
                return {};
    }
    const Ran owned = run(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("%1:%2").arg(account.uid).arg(account.gid), clone});
    return owned.status == 0 ? clone : QString();
}

QProcessEnvironment TestInstall::throughSudo(const Account &account, const QString &prefix)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QLSW_BUILD_DIR", "QLSW_SANITIZE"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("SUDO_USER"), account.name);
    env.insert(QStringLiteral("QLSW_PREFIX"), prefix);
    env.insert(QStringLiteral("QLSW_APPLICATIONS_DIR"), prefix + QStringLiteral("-applications"));
    return env;
}

// A shop installed once, through sudo by the first account, for the test functions that use it
// as it stands.
QString TestInstall::installedShop()
{
    const QString prefix = m_scratch.filePath(QStringLiteral("installed"));
    if (!QFileInfo::exists(prefix + QStringLiteral("/QLSW"))) {
        const Ran installed = install(prefix, m_accounts[0].name);
        if (installed.status != 0)
            qWarning("%s", qPrintable(installed.output));
    }
    return prefix;
}

// The install of the build into `prefix` and its menu entry beside it, as root or through sudo by
// `sudoUser`.
QProcessEnvironment TestInstall::installEnvironment(const QString &prefix, const QString &sudoUser) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QLSW_BUILD_DIR"), QStringLiteral(QLSW_BUILD));
    env.insert(QStringLiteral("QLSW_PREFIX"), prefix);
    env.insert(QStringLiteral("QLSW_APPLICATIONS_DIR"), prefix + QStringLiteral("-applications"));
    env.remove(QStringLiteral("SUDO_USER"));
    if (!sudoUser.isEmpty())
        env.insert(QStringLiteral("SUDO_USER"), sudoUser);
    return env;
}

Ran TestInstall::install(const QString &prefix, const QString &sudoUser)
{
    return run(QStringLiteral("bash"), {QStringLiteral(QLSW_SOURCE "/scripts/install.sh")}, installEnvironment(prefix, sudoUser));
}

Ran TestInstall::installWithStandIn(const QString &prefix, const QString &temporary, const QString &tool,
                                    const QByteArray &script)
{
    const QString tools = prefix + QStringLiteral("-tools");
    const QString real = QStandardPaths::findExecutable(tool);
    if (real.isEmpty() || !QDir().mkpath(tools))
        return Ran{-1, tool + QStringLiteral(" is not found, or no folder for its stand-in")};
    QFile standIn(tools + QLatin1Char('/') + tool);
    if (!standIn.open(QIODevice::WriteOnly)
        || standIn.write("#!/bin/sh\nreal=" + QFile::encodeName(real) + "\n" + script) < 0)
        return Ran{-1, QStringLiteral("the stand-in is not written")};
    standIn.close();
    standIn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = installEnvironment(prefix);
    env.insert(QStringLiteral("TMPDIR"), temporary);
    env.insert(QStringLiteral("PATH"), tools + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    return run(QStringLiteral("setsid"), {QStringLiteral("--wait"), QStringLiteral("bash"),
                                          QStringLiteral(QLSW_SOURCE "/scripts/install.sh")}, env);
}

TestInstall::Command TestInstall::asAccount(const Account &account, Groups groups, const QString &program,
                                            const QStringList &arguments, const QProcessEnvironment &extra) const
{
    Command command;
    command.environment = QProcessEnvironment::systemEnvironment();
    command.environment.insert(QStringLiteral("HOME"), homeOf(account));
    command.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    command.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), homeOf(account) + QStringLiteral("/runtime"));
    command.environment.insert(extra);
    if (groups == Groups::AsLoggedIn) {
        command.program = QStringLiteral("runuser");
        command.arguments = QStringList{QStringLiteral("-u"), account.name, QStringLiteral("--"), program} + arguments;
    } else {
        command.program = QStringLiteral("setpriv");
        command.arguments = QStringList{QStringLiteral("--reuid=%1").arg(account.uid), QStringLiteral("--regid=%1").arg(account.gid),
                                        QStringLiteral("--clear-groups"), QStringLiteral("--"), program}
                            + arguments;
    }
    return command;
}

Ran TestInstall::as(const Account &account, Groups groups, const QString &program, const QStringList &arguments,
                    const QProcessEnvironment &extra)
{
    const Command command = asAccount(account, groups, program, arguments, extra);
    return run(command.program, command.arguments, command.environment);
}

QProcessEnvironment TestInstall::driven(const QString &action) const
{
    QProcessEnvironment driver;
    driver.insert(QStringLiteral("QT_PLUGIN_PATH"), m_plugins);
    driver.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("qlswdriver:admin:admin:") + action);
    return driver;
}

void TestInstall::start(QProcess &process, const Command &command)
{
    process.setProcessEnvironment(command.environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.program, command.arguments);
}

Ran TestInstall::probe(const Account &account, Groups groups, const QString &prefix, const QString &how)
{
    return as(account, groups, m_probe, {prefix, how});
}

// After the install, the account that ran it through sudo starts the program by its menu entry
// and books at once; a member books after it although its program left the engine's side files
// behind; an account that is no member is told the one command that makes it one, and books once
// that command ran.
void TestInstall::staffAccountsWorkInTurn()
{
    const QString prefix = m_scratch.filePath(QStringLiteral("shop"));
    const Account &first = m_accounts[0];
    const Account &second = m_accounts[1];
    const Account &third = m_accounts[2];

    const Ran installed = install(prefix, first.name);
    QVERIFY2(installed.status == 0, qPrintable(installed.output));
    QVERIFY2(installed.output.contains(QStringLiteral("可以使用本系统的账号：组 %1 的成员（").arg(ShopGroup))
                 && installed.output.contains(first.name),
             qPrintable(installed.output));
    const QString folder = prefix + QStringLiteral("/DataBase");
    const QString file = folder + QStringLiteral("/QLSWDataBase.mdb");
    for (const QString &path : {folder, file}) {
        const QFileInfo info(path);
        QCOMPARE(info.owner(), first.name);
        QCOMPARE(info.group(), ShopGroup);
    }
    QCOMPARE(modeOf(folder), 02775u);
    QCOMPARE(modeOf(file), 0660u);

    onFile(file, [](QSqlDatabase &db) {
        rows::addTitle(db, {.number = QStringLiteral("B1"), .name = QStringLiteral("围城"), .price = 10, .stock = 10});
    });

    // The menu's command, in the session the first account had before the install.
    const QString program = execProgram(prefix + QStringLiteral("-applications/qinglan-bookshop.desktop"));
    QCOMPARE(program, prefix + QStringLiteral("/QLSW"));
    const Ran started = as(first, Groups::OwnOnly, program, {}, driven(QStringLiteral("MAdminS_exit")));
    QVERIFY2(started.status == 0 && started.output.contains(QStringLiteral("message: 退出系统: 你确定要退出吗？"))
                 && !started.output.contains(QStringLiteral("出错")),
             qPrintable(started.output));

    // A sale, and a program that ends without closing the file.
    Ran booked = probe(first, Groups::OwnOnly, prefix, QStringLiteral("leave"));
    QVERIFY2(booked.status == 0, qPrintable(booked.output));
    for (const char *side : {"-wal", "-shm"}) {
        const QString path = file + QLatin1String(side);
        QVERIFY2(QFileInfo::exists(path), side);
        QCOMPARE(QFileInfo(path).group(), ShopGroup);
        QCOMPARE(modeOf(path), 0660u);
    }

    // A member, logged in after it became one, books over what the first left.
    const Ran added = run(QStringLiteral("usermod"), {QStringLiteral("-aG"), ShopGroup, second.name});
    QVERIFY2(added.status == 0, qPrintable(added.output));
    booked = probe(second, Groups::AsLoggedIn, prefix, QStringLiteral("book"));
    QVERIFY2(booked.status == 0, qPrintable(booked.output));

    // An account that is no member is told the command; the README's command makes it one.
    const QString command = QStringLiteral("usermod -aG %1 %2").arg(ShopGroup, third.name);
    const Ran refused = probe(third, Groups::AsLoggedIn, prefix, QStringLiteral("book"));
    QVERIFY2(refused.status == 1 && refused.output.contains(QStringLiteral("“%1”").arg(command)), qPrintable(refused.output));
    const Ran readme = run(QStringLiteral("bash"), {QStringLiteral("-c"), command});
    QVERIFY2(readme.status == 0, qPrintable(readme.output));
    booked = probe(third, Groups::AsLoggedIn, prefix, QStringLiteral("book"));
    QVERIFY2(booked.status == 0, qPrintable(booked.output));

    onFile(file, [](QSqlDatabase &db) {
        QCOMPARE(countRows(db, QStringLiteral("售书记录"), QStringLiteral("图书编号 = 'B1'")), 3);
        QCOMPARE(scalar(db, QStringLiteral("SELECT 库存量 FROM Book WHERE 图书编号 = 'B1'")).toInt(), 7);
    });
    // Nothing the install or the staff left is anybody's to write but the shop's group's.
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QVERIFY2(!(modeOf(folder + QLatin1Char('/') + name) & S_IWOTH), qPrintable(name));
}

// The account that ran the install, in the desktop session it had before (without the shop's
// group), while another member's program holds the engine's side files: its login and its backup
// say that it needs the shop's group and a new desktop login, and the backup writes nothing.
void TestInstall::installingSessionIsToldToLogInAgain()
{
    const QString prefix = m_scratch.filePath(QStringLiteral("held"));
    const Account &installer = m_accounts[0];
    const Account &member = m_accounts[1];
    const Ran installed = install(prefix, installer.name);
    QVERIFY2(installed.status == 0, qPrintable(installed.output));
    const QString file = prefix + QStringLiteral("/DataBase/QLSWDataBase.mdb");
    onFile(file, [](QSqlDatabase &db) {
        rows::addTitle(db, {.number = QStringLiteral("B1"), .name = QStringLiteral("围城"), .price = 10, .stock = 10});
    });
    const Ran added = run(QStringLiteral("usermod"), {QStringLiteral("-aG"), ShopGroup, member.name});
    QVERIFY2(added.status == 0, qPrintable(added.output));
    const Ran held = probe(member, Groups::AsLoggedIn, prefix, QStringLiteral("leave"));
    QVERIFY2(held.status == 0, qPrintable(held.output));
    QCOMPARE(QFileInfo(file + QStringLiteral("-shm")).ownerId(), member.uid);
    const auto told = [&](const QString &said) {
        return said.contains(QStringLiteral("组 %1").arg(ShopGroup)) && said.contains(installer.name)
               && said.contains(QStringLiteral("重新登录桌面"));
    };

    // The login, from the menu's command.
    QProcess program;
    start(program, asAccount(installer, Groups::OwnOnly, prefix + QStringLiteral("/QLSW"), {}, driven(QStringLiteral("MAdminS_exit"))));
    const auto end = qScopeGuard([&] {
        program.kill();
        program.waitForFinished();
    });
    QByteArray said;
    QTRY_VERIFY2_WITH_TIMEOUT((said += program.readAll()).contains("message: ") && said.endsWith('\n'),
                              qPrintable(QString::fromUtf8(said)), 30000);
    const QString message = QString::fromUtf8(said.mid(said.indexOf("message: ")));
    QVERIFY2(message.startsWith(QStringLiteral("message: 登陆错误: ")) && told(message), qPrintable(message));

    // The backup, onto a medium of its own.
    const QString medium = m_scratch.filePath(QStringLiteral("medium-held"));
    const QString mounted = mountMedium(medium, QStringLiteral("mode=0755,uid=%1").arg(installer.uid));
    if (!mounted.isEmpty())
        QSKIP(qPrintable(QStringLiteral("cannot mount a medium here: ") + mounted));
    const auto unmount = qScopeGuard([&] { run(QStringLiteral("umount"), {medium}); });
    const Ran backup = as(installer, Groups::OwnOnly, prefix + QStringLiteral("/libexec/qlsw-backup"), {medium});
    QVERIFY2(backup.status == 1 && told(backup.output), qPrintable(backup.output));
    QCOMPARE(QDir(medium).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
}

void TestInstall::commandsRefuseAnAccountNotRoot_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("what");
    QTest::newRow("the run command") << "run.sh" << "青岚书屋图书管理系统的安装";
    QTest::newRow("the test command") << "test.sh" << "青岚书屋图书管理系统的测试";
}

// The README's commands, typed without sudo in a clone of the account's own, say at once in one
// line how they run, and end with a status that is not 0, with the clone and the install as they
// were.
void TestInstall::commandsRefuseAnAccountNotRoot()
{
    QFETCH(QString, script);
    QFETCH(QString, what);
    const Account &staff = m_accounts[1];
    const QString clone = cloneOf(staff, QFileInfo(script).baseName());
    QVERIFY(!clone.isEmpty());
    const QStringList before = QDir(clone).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QProcessEnvironment env;
    env.insert(QStringLiteral("QLSW_PREFIX"), clone + QStringLiteral("-installed"));

    const QString path = clone + QStringLiteral("/scripts/") + script;
    const Ran refused = as(staff, Groups::AsLoggedIn, QStringLiteral("bash"), {path}, env);
    QCOMPARE(refused.status, 1);
    QCOMPARE(refused.output, QStringLiteral("%1要以 root 身份运行：sudo bash %2\n").arg(what, path));
    QCOMPARE(QDir(clone).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QVERIFY(!QFileInfo::exists(clone + QStringLiteral("-installed")));
}

// The two commands, run through sudo in a clone of the account's own where an earlier run as root
// left a build folder of root's: the run command builds only what the install puts in place and
// installs it as root's; the install alone goes on over what root left in the build; the test
// command builds everything and runs the suite, as root; nothing in the clone is root's after any.
void TestInstall::commandsLeaveTheCloneToItsOwner()
{
    const Account &staff = m_accounts[1];
    const QString clone = cloneOf(staff, QStringLiteral("built"));
    QVERIFY(!clone.isEmpty());
    QVERIFY(QDir().mkpath(clone + QStringLiteral("/build")));
    QFile earlier(clone + QStringLiteral("/build/packages.log"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.close();

    const QString prefix = clone + QStringLiteral("-installed");
    const QProcessEnvironment env = throughSudo(staff, prefix);

    const Ran ran = run(QStringLiteral("bash"), {clone + QStringLiteral("/scripts/run.sh")}, env);
    QVERIFY2(ran.status == 0 && ran.output.contains(QStringLiteral("已安装在 ") + prefix), qPrintable(ran.output));
    QVERIFY(!QFileInfo::exists(clone + QStringLiteral("/build/tests-built")));
    QCOMPARE(QFileInfo(prefix + QStringLiteral("/libexec/qlsw-laydb")).ownerId(), 0u);
    QCOMPARE(notOwnedBy(clone, staff.uid), QStringList());

    // The install alone, as the suite runs it, after the test of the menu entry has left the
    // install's list of what it installed in the build as root's.
    const QByteArray manifest = QFile::encodeName(clone + QStringLiteral("/build/install_manifest.txt"));
    QVERIFY(::chown(manifest.constData(), 0, 0) == 0);
    const Ran installed = run(QStringLiteral("bash"), {clone + QStringLiteral("/scripts/install.sh")}, env);
    QVERIFY2(installed.status == 0, qPrintable(installed.output));
    QCOMPARE(notOwnedBy(clone, staff.uid), QStringList());

    const Ran tested = run(QStringLiteral("bash"), {clone + QStringLiteral("/scripts/test.sh")}, env);
    QVERIFY2(tested.status == 0, qPrintable(tested.output));
    QVERIFY(QFileInfo::exists(clone + QStringLiteral("/build/tests-built")));
    QVERIFY(QFileInfo::exists(clone + QStringLiteral("/build/written-by-a-test")));
    QCOMPARE(notOwnedBy(clone, staff.uid), QStringList());
}

void TestInstall::runCommandShowsItsOwnLinesAlone_data()
{
    QTest::addColumn<bool>("builds");
    QTest::newRow("a first build, then an update") << true;
    QTest::newRow("a build that fails") << false;
}

// The run command through sudo in the account's clone shows its own lines alone, in Chinese: the
// build's lines go to build/build.log, which a failed build names, as the package manager's go to
// build/packages.log.
void TestInstall::runCommandShowsItsOwnLinesAlone()
{
    QFETCH(bool, builds);
    const Account &staff = m_accounts[1];
    const QString clone = cloneOf(staff, builds ? QStringLiteral("lines") : QStringLiteral("lines-failing"));
    QVERIFY(!clone.isEmpty());
    // The build's one step needs the stand-in's lay tool.
    QVERIFY(builds || QFile::remove(clone + QStringLiteral("/laydb.sh")));
    const QProcessEnvironment env = throughSudo(staff, clone + QStringLiteral("-installed"));
    const QString log = clone + QStringLiteral("/build/build.log");
    static const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
    for (const char *built : {"Generating DataBase/qlsw-laydb", "ninja: no work to do."}) {
        const Ran ran = run(QStringLiteral("bash"), {clone + QStringLiteral("/scripts/run.sh")}, env);
        if (!builds) {
            QVERIFY2(ran.status == 1 && ran.output.trimmed().section(QLatin1Char('\n'), -1).contains(QStringLiteral("build/build.log")),
                     qPrintable(ran.output));
            QVERIFY2(contentsOf(log).contains("laydb.sh"), contentsOf(log).constData());
            return;
        }
        QVERIFY2(ran.status == 0, qPrintable(ran.output));
        for (const QString &line : ran.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(line.contains(chinese), qPrintable(ran.output));
        QVERIFY2(contentsOf(log).contains(built), contentsOf(log).constData());
    }
}

// An update while a till runs the program, as the run command's install does it: it ends with 0
// and puts a new file in the program's place, and the running program goes on with the one it
// started from.
void TestInstall::updateLeavesARunningProgramItsFile()
{
    const Account &staff = m_accounts[0];
    const QString prefix = m_scratch.filePath(QStringLiteral("updated"));
    const Ran installed = install(prefix, staff.name);
    QVERIFY2(installed.status == 0, qPrintable(installed.output));
    const QString program = prefix + QStringLiteral("/QLSW");

    // The program, logged in, waits for an action its window has not, until it is ended.
    QProcess till;
    start(till, asAccount(staff, Groups::OwnOnly, program, {}, driven(QStringLiteral("none"))));
    const auto end = qScopeGuard([&] {
        till.kill();
        till.waitForFinished();
    });
    QByteArray said;
    QTRY_VERIFY2_WITH_TIMEOUT((said += till.readAll()).contains("session: uid="), qPrintable(QString::fromUtf8(said)), 30000);
    const QString running = QStringLiteral("/proc/%1/exe").arg(till.processId());
    const ino_t started = inodeOf(program);
    QCOMPARE(inodeOf(running), started);

    const Ran updated = install(prefix, staff.name);
    QVERIFY2(updated.status == 0, qPrintable(updated.output));
    QVERIFY(inodeOf(program) != 0 && inodeOf(program) != started);
    QCOMPARE(modeOf(program), 0755u);
    QCOMPARE(till.state(), QProcess::Running);
    QCOMPARE(inodeOf(running), started);
    said += till.readAll();
    QVERIFY2(!said.contains("出错"), qPrintable(QString::fromUtf8(said)));
}

void TestInstall::stoppedInstallChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("said");
    QTest::newRow("a file of a newer build") << "newer" << "的结构是较新版本（第";
    QTest::newRow("a file that is not the shop's") << "foreign" << "不是本书店的数据库";
}

// An install over a file the lay tool refuses stops at the tool's line: the program, the menu
// entry and the file stay byte for byte.
void TestInstall::stoppedInstallChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, said);
    const QString prefix = m_scratch.filePath(QStringLiteral("stopped-") + file);
    const Ran installed = install(prefix);
    QVERIFY2(installed.status == 0, qPrintable(installed.output));
    const QString database = prefix + QStringLiteral("/DataBase/QLSWDataBase.mdb");
    if (file == QLatin1String("newer")) {
        onFile(database, [](QSqlDatabase &db) {
            QVERIFY(exec(db, QStringLiteral("PRAGMA user_version = %1").arg(data::SchemaVersion + 1)));
        });
    } else {
        QVERIFY(QFile::remove(database));
        onFile(database, [](QSqlDatabase &db) {
            QVERIFY(exec(db, QStringLiteral("CREATE TABLE notes (text TEXT)")));
            QVERIFY(exec(db, QStringLiteral("PRAGMA user_version = %1").arg(data::SchemaVersion)));
        });
    }
    // What an earlier install put there, told apart from what this build would put.
    const QString program = prefix + QStringLiteral("/QLSW");
    const QString entry = prefix + QStringLiteral("-applications/qinglan-bookshop.desktop");
    for (const QString &path : {program, entry}) {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        earlier.write("installed by an earlier build\n");
    }
    const QStringList watched{program, entry, database};
    QList<QByteArray> before;
    QList<QDateTime> modified;
    for (const QString &path : watched) {
        before << contentsOf(path);
        modified << QFileInfo(path).lastModified();
    }
    const QStringList entries = QDir(prefix).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QTest::qWait(20);

    const Ran stopped = install(prefix);
    QVERIFY2(stopped.status != 0 && stopped.output.contains(said) && stopped.output.contains(QStringLiteral("保持原样")),
             qPrintable(stopped.output));
    for (qsizetype i = 0; i < watched.size(); ++i) {
        QVERIFY2(contentsOf(watched[i]) == before[i], qPrintable(watched[i]));
        QCOMPARE(QFileInfo(watched[i]).lastModified(), modified[i]);
    }
    QCOMPARE(QDir(prefix).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
}

// An install stopped by Ctrl+C, however often it is pressed and whenever, also while the install
// cleans up after the first: every file installed is whole, the old one or the new one, and
// nothing of its own stays behind, neither its staging folder nor a file half copied.
void TestInstall::interruptedInstallLeavesNothingBehind()
{
    const QString prefix = m_scratch.filePath(QStringLiteral("interrupted"));
    const QString temporary = m_scratch.filePath(QStringLiteral("interrupted-tmp"));
    QVERIFY(QDir().mkpath(temporary));
    const Ran installed = install(prefix);
    QVERIFY2(installed.status == 0, qPrintable(installed.output));
    const QString program = prefix + QStringLiteral("/QLSW");
    const QByteArray whole = contentsOf(program);

    for (int delayMs : {0, 20, 60, 120, 200, 300}) {
        QProcessEnvironment env = installEnvironment(prefix);
        env.insert(QStringLiteral("TMPDIR"), temporary);
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setProcessEnvironment(env);
        // A session of its own, as a terminal's job: Ctrl+C reaches the script and what it runs.
        process.start(QStringLiteral("setsid"), {QStringLiteral("bash"), QStringLiteral(QLSW_SOURCE "/scripts/install.sh")});
        QVERIFY(process.waitForStarted());
        const pid_t group = pid_t(process.processId());
        QTest::qWait(delayMs);
        QElapsedTimer pressing;
        pressing.start();
        while (process.state() != QProcess::NotRunning && pressing.elapsed() < 20000) {
            ::kill(-group, SIGINT);
            process.waitForFinished(1);
        }
        QCOMPARE(process.state(), QProcess::NotRunning);
        const QStringList left = leftOfAnInstall(prefix, temporary);
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("after %1 ms: ").arg(delayMs) + left.join(QLatin1Char(' '))));
        QCOMPARE(contentsOf(program), whole);
    }
}

// An install that has ended by itself, stopped by Ctrl+C as it cleans up (pressed here as each of
// its removals begins): it ends as it would have, with nothing of its own left behind.
void TestInstall::installStoppedAsItCleansUpLeavesNothingBehind()
{
    const QString prefix = m_scratch.filePath(QStringLiteral("stopped-cleaning"));
    const QString temporary = m_scratch.filePath(QStringLiteral("stopped-cleaning-tmp"));
    QVERIFY(QDir().mkpath(temporary));
    // Ctrl+C, as a terminal sends it to the whole job, then the removal itself.
    const Ran installed = installWithStandIn(prefix, temporary, QStringLiteral("rm"), "kill -INT 0\nexec \"$real\" \"$@\"\n");
    QVERIFY2(installed.status == 0 && installed.output.trimmed().section(QLatin1Char('\n'), -1).startsWith(QStringLiteral("可以使用本系统的账号")),
             qPrintable(installed.output));
    QVERIFY(QFileInfo::exists(prefix + QStringLiteral("/QLSW")));
    QCOMPARE(leftOfAnInstall(prefix, temporary), QStringList());
}

// Ctrl+C as the install puts its files in place: the program's files and its menu entry are the
// ones that were there, all of them, or the new ones, all of them, never a new program beside an
// old lay tool.
void TestInstall::installStoppedAsItReplacesLeavesNoMix()
{
    const QString prefix = m_scratch.filePath(QStringLiteral("stopped-replacing"));
    const QString temporary = m_scratch.filePath(QStringLiteral("stopped-replacing-tmp"));
    QVERIFY(QDir().mkpath(temporary));
    const Ran first = install(prefix);
    QVERIFY2(first.status == 0, qPrintable(first.output));
    // What is installed now stands for an earlier build's files.
    QStringList installed;
    for (const QString &folder : {prefix, prefix + QStringLiteral("-applications")}) {
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (!file.startsWith(prefix + QStringLiteral("/DataBase/")))
                installed << file;
        }
    }
    QVERIFY(installed.size() >= 4);   // the program, the lay tool, the backup, the menu entry
    const QByteArray earlier("an earlier build's file\n");
    for (const QString &file : installed) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write(earlier);
    }

    // Ctrl+C, as a terminal sends it to the whole job, once the first file has taken its place.
    const QByteArray pressed = QFile::encodeName(m_scratch.filePath(QStringLiteral("stopped-replacing-pressed")));
    const Ran stopped = installWithStandIn(prefix, temporary, QStringLiteral("mv"),
                                           "\"$real\" \"$@\" || exit\n[ -e " + pressed + " ] && exit 0\n: > " + pressed
                                               + "\nkill -INT 0\n");
    QVERIFY2(QFileInfo::exists(QString::fromLocal8Bit(pressed)), qPrintable(stopped.output));
    QVERIFY2(stopped.status != 0, qPrintable(stopped.output));

    QStringList old, renewed;
    for (const QString &file : installed)
        (contentsOf(file) == earlier ? old : renewed) << QFileInfo(file).fileName();
    QVERIFY2(old.isEmpty() || renewed.isEmpty(),
             qPrintable(QStringLiteral("earlier: %1; new: %2").arg(old.join(QLatin1Char(' ')), renewed.join(QLatin1Char(' ')))));
    QCOMPARE(leftOfAnInstall(prefix, temporary), QStringList());
}

void TestInstall::runCommandStartsForTheStaff_data()
{
    QTest::addColumn<bool>("throughSudo");
    QTest::addColumn<bool>("atDesktop");
    QTest::addColumn<bool>("withSession");   // the account has its runtime folder and bus
    QTest::newRow("through sudo at a desktop") << true << true << true;
    QTest::newRow("through sudo at a desktop without a session bus") << true << true << false;
    QTest::newRow("through sudo without a desktop") << true << false << true;
    QTest::newRow("as root, not through sudo") << false << true << true;
}

// The run command's last step, run as root: through sudo at a desktop it starts the program as
// the account that ran sudo, in that account's session (without a bus where the account has none,
// as one started for it would outlive the program), and nothing of it stays once the program has
// closed. With nobody to start it for, or no desktop, it says in one line that the program is
// installed and how the staff start it, and ends with 0: the install worked.
void TestInstall::runCommandStartsForTheStaff()
{
    QFETCH(bool, throughSudo);
    QFETCH(bool, atDesktop);
    QFETCH(bool, withSession);
    const Account &staff = m_accounts[0];
    const QString prefix = installedShop();
    QVERIFY(QFileInfo::exists(prefix + QStringLiteral("/QLSW")));
    std::optional<DesktopSession> session;
    if (withSession) {
        session.emplace(staff.uid);
        QVERIFY(session->isValid());
    }

    // As sudo leaves it: root's own variables, the desktop's display kept (here the offscreen
    // platform, which needs no display server), the account's session not named.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"SUDO_USER", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR",
                             "DBUS_SESSION_BUS_ADDRESS"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), QStringLiteral("/root"));
    // Where Qt puts the runtime folder of an account without one.
    env.insert(QStringLiteral("TMPDIR"), homeOf(staff));
    env.insert(QStringLiteral("QLSW_PREFIX"), prefix);
    if (throughSudo)
        env.insert(QStringLiteral("SUDO_USER"), staff.name);
    if (atDesktop)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(driven(QStringLiteral("MAdminS_exit")));
    const QByteArray marker = "QLSW_TEST_RUN=" + QByteArray::number(QCoreApplication::applicationPid()) + '-'
                              + QTest::currentDataTag();
    env.insert(QString::fromLatin1(marker.left(marker.indexOf('='))), QString::fromLatin1(marker.mid(marker.indexOf('=') + 1)));

    const Ran started = run(QStringLiteral("bash"), {QStringLiteral(QLSW_SOURCE "/scripts/start.sh")}, env);
    QVERIFY2(started.status == 0, qPrintable(started.output));
    if (throughSudo && atDesktop) {
        const QString expected = QStringLiteral("session: uid=%1 HOME=%2 XDG_RUNTIME_DIR=%3 DBUS_SESSION_BUS_ADDRESS=%4\n")
                                     .arg(QString::number(staff.uid), homeOf(staff), session ? session->runtime : QString(),
                                          session ? QStringLiteral("unix:path=") + session->bus : QStringLiteral("disabled:"));
        QVERIFY2(started.output.contains(expected) && started.output.contains(QStringLiteral("message: 退出系统: 你确定要退出吗？"))
                     && !started.output.contains(QStringLiteral("出错")),
                 qPrintable(started.output));
    } else {
        const QString line = started.output.trimmed();
        QVERIFY2(!line.contains(QLatin1Char('\n')) && line.contains(QStringLiteral("已安装"))
                     && line.contains(prefix + QStringLiteral("/QLSW")) && !line.contains(QStringLiteral("session:")),
                 qPrintable(started.output));
    }
    QCOMPARE(endProcessesWith(marker), QStringList());
}

void TestInstall::backupStaysWithTheShop_data()
{
    QTest::addColumn<bool>("mounted");
    QTest::addColumn<QString>("held");     // the copy the medium held: "", "own" (readable by all), "another", "root"
    QTest::addColumn<QString>("runner");   // "member", "session" (the session that ran the install), "root"
    QTest::addColumn<bool>("ample");       // the medium has room for the copy (8 MiB), or not (16 KiB)
    QTest::newRow("a folder with nothing mounted, in the session that ran the install") << false << "" << "session" << true;
    QTest::newRow("a medium mounted") << true << "" << "member" << true;
    QTest::newRow("a medium mounted, in the session that ran the install") << true << "" << "session" << true;
    QTest::newRow("a medium mounted, as root") << true << "" << "root" << true;
    QTest::newRow("a medium holding a copy readable by all") << true << "own" << "member" << true;
    QTest::newRow("a medium for everyone holding a copy of another account") << true << "another" << "member" << true;
    QTest::newRow("a medium for everyone holding a copy of root") << true << "root" << "member" << true;
    QTest::newRow("a medium for everyone holding a copy of another account, as root") << true << "another" << "root" << true;
    QTest::newRow("a medium too small for the copy") << true << "" << "member" << false;
}

// The README's backup command, as the account that ran the install runs it, after its next login
// as a member of the shop's group and in the session in which it ran the install (before it
// holds that group), and as root: onto a folder where nothing is mounted it writes nothing and
// says so; onto a mounted medium it ends with 0, and the copy holds the latest bookings and is
// the runner's, readable by it and one group alone: the shop's, as the shop's file is, or the
// account's own in the session without the shop's; also where the medium held an older copy
// readable by everybody. On a medium mounted for everyone (a sticky folder), a copy of another
// account's cannot be replaced: the command says so and what to do, and ends with 1, with that
// copy byte for byte and nothing else left on the medium; root replaces it. A copy that fails once
// begun (a medium too small for it) leaves nothing on the medium, no part of the file that holds
// the password hashes either.
void TestInstall::backupStaysWithTheShop()
{
    QFETCH(bool, mounted);
    QFETCH(QString, held);
    QFETCH(QString, runner);
    QFETCH(bool, ample);
    const Account &staff = m_accounts[0];
    const QString prefix = installedShop();
    const QString file = prefix + QStringLiteral("/DataBase/QLSWDataBase.mdb");
    QVERIFY(QFileInfo::exists(file));
    QVERIFY2(ample || QFileInfo(file).size() > 16 * 1024, "the shop's file fits on the small medium");
    QString command = readmeCommands(QStringLiteral("A copy of the shop's database")).value(0);
    QVERIFY2(command.contains(QLatin1String("/media/backup")) && command.contains(QLatin1String("/opt/qinglan-bookshop/")),
             qPrintable(command));

    const bool shared = held == QLatin1String("another") || held == QLatin1String("root");
    const QString medium = m_scratch.filePath(QStringLiteral("medium-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    if (mounted) {
        // A medium of the staff member's, as the desktop mounts it, or one mounted for everyone
        // (its folder a third account's, so that root replaces another's copy by its own right).
        const QString said = mountMedium(medium,
                                         shared ? QStringLiteral("mode=1777,uid=%1").arg(m_accounts[2].uid)
                                                : QStringLiteral("mode=0755,uid=%1").arg(staff.uid),
                                         ample ? QStringLiteral("8m") : QStringLiteral("16k"));
        if (!said.isEmpty())
            QSKIP(qPrintable(QStringLiteral("cannot mount a medium here: ") + said));
    } else {
        QVERIFY(QDir().mkpath(medium));
        QVERIFY(::chown(QFile::encodeName(medium).constData(), staff.uid, staff.gid) == 0);
    }
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            run(QStringLiteral("umount"), {medium});
    });
    const QString copy = medium + QStringLiteral("/QLSWDataBase.mdb");
    if (!held.isEmpty()) {
        const Account &holder = held == QLatin1String("another") ? m_accounts[1] : staff;
        QVERIFY(QFile::copy(file, copy));
        QVERIFY(held == QLatin1String("root") || ::chown(QFile::encodeName(copy).constData(), holder.uid, holder.gid) == 0);
        QVERIFY(::chmod(QFile::encodeName(copy).constData(), 0644) == 0);
    }
    const QByteArray before = contentsOf(copy);
    const uint heldBy = QFileInfo(copy).ownerId();
    // The latest booking, one of this case's own.
    const QString title = QString::fromLatin1(QTest::currentDataTag());
    onFile(file, [&](QSqlDatabase &db) {
        QVERIFY(exec(db, QStringLiteral("DELETE FROM Book WHERE 图书编号 = 'B1'")));
        rows::addTitle(db, {.number = QStringLiteral("B1"), .name = title, .price = 10, .stock = 10});
    });

    command.replace(QLatin1String("/media/backup"), medium).replace(QLatin1String("/opt/qinglan-bookshop/"), prefix + QLatin1Char('/'));
    const QStringList shell{QStringLiteral("-c"), command};
    const Ran backup = runner == QLatin1String("root")
                           ? run(QStringLiteral("bash"), shell)
                           : as(staff, runner == QLatin1String("member") ? Groups::AsLoggedIn : Groups::OwnOnly, QStringLiteral("bash"), shell);
    const QStringList left = QDir(medium).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (!mounted || !ample) {
        QVERIFY2(backup.status != 0 && !backup.output.contains(QStringLiteral("已备份")), qPrintable(backup.output));
        QVERIFY2(mounted || backup.output.contains(QStringLiteral("没有挂载备份介质，没有写入任何文件。")), qPrintable(backup.output));
        QCOMPARE(left, QStringList());
        return;
    }
    QCOMPARE(left, QStringList{QFileInfo(copy).fileName()});
    if (shared && runner != QLatin1String("root")) {
        QVERIFY2(backup.status == 1
                     && backup.output == QStringLiteral("%1 是另一个账号（%2）的备份，不能替换，没有写入任何文件：请该账号或 root "
                                                        "移走它，或者备份到另一个介质。\n")
                                             .arg(copy, QFileInfo(copy).owner()),
                 qPrintable(backup.output));
        QVERIFY(contentsOf(copy) == before);
        QCOMPARE(QFileInfo(copy).ownerId(), heldBy);
        return;
    }
    QVERIFY2(backup.status == 0, qPrintable(backup.output));
    const QFileInfo info(copy);
    QCOMPARE(info.ownerId(), runner == QLatin1String("root") ? 0u : staff.uid);
    QCOMPARE(info.groupId(), runner == QLatin1String("session") ? staff.gid : ::getgrnam(ShopGroup.toLatin1().constData())->gr_gid);
    QCOMPARE(modeOf(copy), 0640u);
    onFile(copy, [&](QSqlDatabase &db) {
        QCOMPARE(scalar(db, QStringLiteral("SELECT 书名 FROM Book WHERE 图书编号 = 'B1'")).toString(), title);
    });
}

// The README's uninstall, its commands run as root in the order it gives them: the last copy on
// the medium holds the latest booking and is root's alone (a group made later may take the shop's
// group's number), and then nothing of the program is left, the shop's group going last (its
// removal only recorded here, as the suite's other programs use that group).
void TestInstall::uninstallTakesTheLastCopyFirst()
{
    const QString prefix = m_scratch.filePath(QStringLiteral("uninstalled"));
    const Ran installed = install(prefix, m_accounts[0].name);
    QVERIFY2(installed.status == 0, qPrintable(installed.output));
    onFile(prefix + QStringLiteral("/DataBase/QLSWDataBase.mdb"), [](QSqlDatabase &db) {
        rows::addTitle(db, {.number = QStringLiteral("B1"), .name = QStringLiteral("最后一本"), .price = 10, .stock = 10});
    });
    const QString medium = m_scratch.filePath(QStringLiteral("medium-uninstalled"));
    const QString said = mountMedium(medium, QStringLiteral("mode=0755"));
    if (!said.isEmpty())
        QSKIP(qPrintable(QStringLiteral("cannot mount a medium here: ") + said));
    const auto unmount = qScopeGuard([&] { run(QStringLiteral("umount"), {medium}); });

    QString commands = readmeCommands(QStringLiteral("Uninstalling")).join(QLatin1Char('\n'));
    QVERIFY2(commands.contains(QLatin1String("/media/backup")), qPrintable(commands));
    commands.replace(QLatin1String("/opt/qinglan-bookshop"), prefix)
        .replace(QLatin1String("/usr/local/share/applications"), prefix + QStringLiteral("-applications"))
        .replace(QLatin1String("/media/backup"), medium);
    const Ran removed = run(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("set -e\ngroupdel() { echo \"groupdel $*\"; }\n") + commands});
    QVERIFY2(removed.status == 0 && removed.output.endsWith(QStringLiteral("groupdel %1\n").arg(ShopGroup)), qPrintable(removed.output));
    QVERIFY(!QFileInfo::exists(prefix));
    QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("-applications/qinglan-bookshop.desktop")));
    const QString copy = medium + QStringLiteral("/QLSWDataBase.mdb");
    QCOMPARE(QFileInfo(copy).ownerId(), 0u);
    QCOMPARE(QFileInfo(copy).groupId(), 0u);
    QCOMPARE(modeOf(copy), 0600u);
    onFile(copy, [](QSqlDatabase &db) {
        QCOMPARE(scalar(db, QStringLiteral("SELECT 书名 FROM Book WHERE 图书编号 = 'B1'")).toString(), QStringLiteral("最后一本"));
    });
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
