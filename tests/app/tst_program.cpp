#include "Sql.h"
#include "TestDatabase.h"
#include "platform/Desktop.h"
#include "session/Session.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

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
    void databaseFailureEndsWithItsStatus();
    void noDisplayIsSaidInOneLine_data();
    void noDisplayIsSaidInOneLine();
};

// A manager logs in and opens the feedback manager, whose table is gone: the program says so and
// ends with the status of a database failure.
void TestProgram::databaseFailureEndsWithItsStatus()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    QVERIFY(exec(db.raw(), QStringLiteral("DROP TABLE 客户反馈")));
    // The program reads the database beside itself.
    const QString program = db.folder() + QStringLiteral("/QLSW");
    QVERIFY(QFile::copy(QStringLiteral(QLSW_PROGRAM), program));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(QLSW_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("qlswdriver:admin:admin:MAdminI_guanLi"));
    const Ending ending = run(program, environment);
    QVERIFY2(ending.finished, qPrintable(ending.errors));
    QCOMPARE(ending.how, QProcess::NormalExit);
    QVERIFY2(ending.errors.contains(QStringLiteral("message: 打开数据库出错: 连接数据库失败!\n")), qPrintable(ending.errors));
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

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
