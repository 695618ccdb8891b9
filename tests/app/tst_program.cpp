#include "Processes.h"
#include "Sql.h"
#include "TestDatabase.h"
#include "platform/Desktop.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Ending {
    bool finished = false;
    QProcess::ExitStatus how = QProcess::CrashExit;
    int status = -1;
    QString errors;   // the error output
    QString output;
};

// Runs the program with the environment given, offscreen unless `environment` says otherwise,
// and waits for its end.
Ending run(const QString &program, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    Ending ending;
    ending.finished = process.waitForFinished(120000);
    if (!ending.finished) {
        process.kill();
        process.waitForFinished();
    }
    ending.how = process.exitStatus();
    ending.status = process.exitCode();
    ending.errors = QString::fromUtf8(process.readAllStandardError());
    ending.output = QString::fromUtf8(process.readAllStandardOutput());
    return ending;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void databaseFailureEndsWithItsStatus_data();
    void databaseFailureEndsWithItsStatus();
    void noDisplayIsSaidInOneLine_data();
    void noDisplayIsSaidInOneLine();
    void noSessionBusOutlivesTheProgram_data();
    void noSessionBusOutlivesTheProgram();
};

void TestProgram::databaseFailureEndsWithItsStatus_data()
{
    QTest::addColumn<QString>("setUp");    // run on the database first
    QTest::addColumn<QString>("action");   // what the manager does after the login
    QTest::addColumn<QString>("message");  // what the program says; %1 is the database file
    // The manager opens the feedback manager, whose table is gone.
    QTest::newRow("a table gone") << "DROP TABLE 客户反馈" << "MAdminI_guanLi"
                                  << "message: 打开数据库出错: 连接数据库失败!\n";
    // Over a file laid before the version was kept, the login says so: the manager who would go
    // on to exit the program never gets there.
    QTest::newRow("a file laid before the version was kept") << "PRAGMA user_version = 0" << "MAdminS_exit"
                                                             << "message: 打开数据库出错: 数据库文件“%1”的结构是旧版本的";
}

// The manager logs in and goes on: the program says what failed and ends with the status of a
// database failure.
void TestProgram::databaseFailureEndsWithItsStatus()
{
    QFETCH(QString, setUp);
    QFETCH(QString, action);
    QFETCH(QString, message);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    QVERIFY(exec(db.raw(), setUp));
    // The program reads the database beside itself.
    const QString program = db.folder() + QStringLiteral("/QLSW");
    QVERIFY(QFile::copy(QStringLiteral(QLSW_PROGRAM), program));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(QLSW_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("qlswdriver:admin:admin:") + action);
    const Ending ending = run(program, environment);
    QVERIFY2(ending.finished, qPrintable(ending.errors));
    QCOMPARE(ending.how, QProcess::NormalExit);
    const QString said = message.contains(QLatin1String("%1")) ? message.arg(QDir::toNativeSeparators(db.path())) : message;
    QVERIFY2(ending.errors.contains(said), qPrintable(ending.errors));
    QVERIFY2(!ending.errors.contains(QStringLiteral("你确定要退出吗？")), qPrintable(ending.errors));
    QCOMPARE(ending.status, Module1::DatabaseFailureStatus);
}

void TestProgram::noDisplayIsSaidInOneLine_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("said");
    QTest::newRow("no DISPLAY") << QString() << "没有设置 DISPLAY。(needs a desktop session: DISPLAY is not set)";
    QTest::newRow("no X server at DISPLAY") << ":4711" << "连不上 X 显示 :4711。(needs a desktop session: cannot connect to X display :4711)";
}

// Started where no display is, the program ends at once with one line saying what is missing,
// without Qt's abort.
void TestProgram::noDisplayIsSaidInOneLine()
{
    QFETCH(QString, display);
    QFETCH(QString, said);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")})
        environment.remove(name);
    if (!display.isNull())
        environment.insert(QStringLiteral("DISPLAY"), display);
    const Ending ending = run(QStringLiteral(QLSW_PROGRAM), environment);
    QVERIFY(ending.finished);
    QCOMPARE(ending.how, QProcess::NormalExit);
    QCOMPARE(ending.status, platform::NoDesktopStatus);
    QCOMPARE(ending.errors, QStringLiteral("青岚书屋图书管理系统要在桌面会话（X 显示）中运行：") + said + QLatin1Char('\n'));
    QCOMPARE(ending.output, QString());
}

void TestProgram::noSessionBusOutlivesTheProgram_data()
{
    QTest::addColumn<QString>("given");    // DBUS_SESSION_BUS_ADDRESS as the program is started
    QTest::addColumn<bool>("runtimeBus");  // a socket bus in its runtime folder
    QTest::addColumn<QString>("used");     // the address the program runs with; %1 the runtime folder
    QTest::newRow("no session bus") << QString() << false << "disabled:";
    QTest::newRow("the bus of the runtime folder") << QString() << true << "unix:path=%1/bus";
    QTest::newRow("a bus named") << "unix:path=/nonexistent/bus" << true << "unix:path=/nonexistent/bus";
}

// Started on an X display, as from the menu of a desktop or over ssh with X forwarding, the
// program connects to the session bus that its environment names, else to the one in the
// account's runtime folder, else to none: the D-Bus library would launch a bus for it (for
// Qt's accessibility bridge) that stays after the program has closed. Nothing started by it
// outlives it.
void TestProgram::noSessionBusOutlivesTheProgram()
{
    QFETCH(QString, given);
    QFETCH(bool, runtimeBus);
    QFETCH(QString, used);
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb (package xvfb) is not installed");
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    const QString program = db.folder() + QStringLiteral("/QLSW");
    QVERIFY(QFile::copy(QStringLiteral(QLSW_PROGRAM), program));

    // A runtime folder of the test's own, with a name that the bus's address has to escape.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString runtime = scratch.filePath(QStringLiteral("run time"));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    if (runtimeBus) {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, QFile::encodeName(runtime + QStringLiteral("/bus")).constData(), sizeof address.sun_path);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(socket >= 0);
        QVERIFY(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
        ::close(socket);
    }

    // An X server of the test's own, never the caller's display.
    QProcess display;
    display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                         QStringLiteral("-noreset")});
    QVERIFY(display.waitForStarted(10000) && display.waitForReadyRead(10000));
    const auto stopDisplay = qScopeGuard([&] {
        display.terminate();
        display.waitForFinished(5000);
    });

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("WAYLAND_DISPLAY"),
                                QStringLiteral("XAUTHORITY"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS")})
        environment.remove(name);
    environment.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(display.readLine().trimmed()));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    if (!given.isNull())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), given);
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(QLSW_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("qlswdriver:admin:admin:MAdminS_exit"));
    const QByteArray marker = "QLSW_TEST_RUN=" + QByteArray::number(QCoreApplication::applicationPid()) + '-'
                              + QTest::currentDataTag();
    environment.insert(QString::fromLatin1(marker.left(marker.indexOf('='))), QString::fromLatin1(marker.mid(marker.indexOf('=') + 1)));

    const Ending ending = run(program, environment);
    const QStringList left = endProcessesWith(marker);
    QVERIFY2(ending.finished && ending.status == 0 && ending.errors.contains(QStringLiteral("message: 退出系统: 你确定要退出吗？")),
             qPrintable(ending.errors));
    const QString address = used.contains(QLatin1String("%1")) ? used.arg(scratch.path() + QStringLiteral("/run%20time")) : used;
    QVERIFY2(ending.errors.contains(QStringLiteral(" DBUS_SESSION_BUS_ADDRESS=%1\n").arg(address)), qPrintable(ending.errors));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1String("; "))));
}

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
