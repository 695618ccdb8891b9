#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Launcher.h"
#include "platform/LockKeys.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <QtGui/qguiapplication_platform.h>

// Xlib last: its macros clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

using platform::Program;

Q_DECLARE_METATYPE(platform::Program)

namespace {
const char *const settings[] = {"QLSW_NOTEPAD", "QLSW_CALCULATOR", "QLSW_BROWSER", "QLSW_WEB_ADDRESS"};
}

class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void defaultCommands_data();
    void defaultCommands();
    void startProgram_data();
    void startProgram();
    void browserGetsAddressAsOneArgument();

    void clock();

    void lockKeysForTesting();
    void lockKeysWithoutX11();
    void lockKeysOnX11();

    void missingDesktop_data();
    void missingDesktop();

private:
    QTemporaryDir m_dir;
};

void TestPlatform::init()
{
    for (const char *name : settings)
        qunsetenv(name);
}

void TestPlatform::cleanup()
{
    init();
    platform::setClockForTesting({});
    platform::setLockKeysForTesting({});
}

void TestPlatform::defaultCommands_data()
{
    QTest::addColumn<Program>("program");
    QTest::addColumn<QStringList>("command");

    QTest::newRow("notepad") << Program::Notepad << QStringList{"gedit"};
    QTest::newRow("calculator") << Program::Calculator << QStringList{"gnome-calculator"};
    QTest::newRow("browser") << Program::Browser
                             << QStringList{"xdg-open", "http://www.qinglan-bookshop.example/"};
}

void TestPlatform::defaultCommands()
{
    QFETCH(Program, program);
    QFETCH(QStringList, command);
    QCOMPARE(platform::programCommand(program), command);
}

void TestPlatform::startProgram_data()
{
    QTest::addColumn<Program>("program");
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("started");

    QVERIFY(m_dir.isValid());
    const QString plainFile = m_dir.filePath(QStringLiteral("not-executable"));
    {
        QFile f(plainFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
    }

    QTest::newRow("existing command") << Program::Notepad << QByteArray("QLSW_NOTEPAD") << "true" << true;
    QTest::newRow("command with arguments") << Program::Calculator << QByteArray("QLSW_CALCULATOR") << "true --mode \"a b\"" << true;
    QTest::newRow("absolute path") << Program::Browser << QByteArray("QLSW_BROWSER") << "/bin/true" << true;
    QTest::newRow("missing program") << Program::Notepad << QByteArray("QLSW_NOTEPAD") << "qlsw-no-such-editor" << false;
    QTest::newRow("missing path") << Program::Calculator << QByteArray("QLSW_CALCULATOR") << "/nonexistent/calc" << false;
    QTest::newRow("not executable") << Program::Notepad << QByteArray("QLSW_NOTEPAD") << plainFile << false;
    QTest::newRow("empty setting") << Program::Notepad << QByteArray("QLSW_NOTEPAD") << "" << false;
    QTest::newRow("blank setting") << Program::Browser << QByteArray("QLSW_BROWSER") << "   " << false;
    QTest::newRow("no shell: ';' is part of the name") << Program::Notepad << QByteArray("QLSW_NOTEPAD") << "true; true" << false;
}

void TestPlatform::startProgram()
{
    QFETCH(Program, program);
    QFETCH(QByteArray, variable);
    QFETCH(QString, command);
    QFETCH(bool, started);

    qputenv(variable.constData(), command.toUtf8());
    QCOMPARE(platform::startProgram(program), started);
}

void TestPlatform::browserGetsAddressAsOneArgument()
{
    QVERIFY(m_dir.isValid());
    const QString out = m_dir.filePath(QStringLiteral("address"));
    const QString marker = m_dir.filePath(QStringLiteral("marker"));
    QFile::remove(out);

    // A "browser" that writes its arguments after the first, one a line, to the file the first
    // names. A shell between would split the address at its blank and run the touch.
    const QString browser = m_dir.filePath(QStringLiteral("browser"));
    {
        QFile script(browser);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nout=\"$1\"; shift\nprintf '%s\\n' \"$@\" > \"$out.part\"\n"
                     "mv \"$out.part\" \"$out\"\n");
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    const QString address = QStringLiteral("http://书店.example/a b?x=1&y=2;touch %1").arg(marker);
    qputenv("QLSW_BROWSER", QStringLiteral("%1 \"%2\"").arg(browser, out).toUtf8());
    qputenv("QLSW_WEB_ADDRESS", address.toUtf8());

    QVERIFY(platform::startProgram(Program::Browser));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), address + QLatin1Char('\n'));
    QVERIFY(!QFile::exists(marker));
}

void TestPlatform::clock()
{
    const QDateTime fixed(QDate(2008, 2, 29), QTime(23, 59, 58));
    platform::setClockForTesting([&] { return fixed; });
    QCOMPARE(platform::now(), fixed);

    platform::setClockForTesting({});
    const QDateTime real = platform::now();
    QVERIFY(qAbs(real.secsTo(QDateTime::currentDateTime())) <= 2);
    QCOMPARE(real.timeSpec(), Qt::LocalTime);
}

void TestPlatform::lockKeysForTesting()
{
    platform::setLockKeysForTesting([] { return platform::LockKeyState{true, false}; });
    QCOMPARE(platform::lockKeyState().capsLock, true);
    QCOMPARE(platform::lockKeyState().numLock, false);
    platform::setLockKeysForTesting([] { return platform::LockKeyState{false, true}; });
    QCOMPARE(platform::lockKeyState().capsLock, false);
    QCOMPARE(platform::lockKeyState().numLock, true);
}

void TestPlatform::lockKeysWithoutX11()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QSKIP("runs on platforms other than xcb");
    const platform::LockKeyState state = platform::lockKeyState();
    QVERIFY(!state.capsLock);
    QVERIFY(!state.numLock);
}

void TestPlatform::lockKeysOnX11()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (QT_QPA_PLATFORM=xcb)");
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11 && x11->display());
    Display *display = x11->display();

    // Lock and unlock Caps Lock and Num Lock on the server, as the keys would, and read back.
    const unsigned int numMask = XkbKeysymToModifiers(display, XStringToKeysym("Num_Lock"));
    QVERIFY(numMask != 0);
    const auto lock = [&](unsigned int mask, bool on) {
        XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0);
        XSync(display, False);
    };
    const auto waitFor = [&](bool caps, bool num) {
        return QTest::qWaitFor([&] {
            const platform::LockKeyState s = platform::lockKeyState();
            return s.capsLock == caps && s.numLock == num;
        }, 3000);
    };

    lock(LockMask, false);
    lock(numMask, false);
    QVERIFY(waitFor(false, false));
    lock(LockMask, true);
    QVERIFY(waitFor(true, false));
    lock(numMask, true);
    QVERIFY(waitFor(true, true));
    lock(LockMask, false);
    QVERIFY(waitFor(false, true));
    lock(numMask, false);
    QVERIFY(waitFor(false, false));
}

void TestPlatform::missingDesktop_data()
{
    QTest::addColumn<QString>("platform");   // QT_QPA_PLATFORM
    QTest::addColumn<QString>("wayland");    // WAYLAND_DISPLAY
    QTest::addColumn<QString>("display");    // DISPLAY; "session" for the one this test runs with
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("missing");    // how the line ends; "" where the windows may open
    const QString unset;
    const QStringList none{QStringLiteral("QLSW")};
    const auto with = [&none](const char *option, const char *value) {
        return none + QStringList{QString::fromLatin1(option), QString::fromLatin1(value)};
    };
    QTest::newRow("no DISPLAY") << unset << unset << unset << none << "(needs a desktop session: DISPLAY is not set)";
    QTest::newRow("empty DISPLAY") << unset << unset << "" << none << "(needs a desktop session: DISPLAY is not set)";
    QTest::newRow("no X server at DISPLAY")
        << unset << unset << ":4711" << none << "(needs a desktop session: cannot connect to X display :4711)";
    QTest::newRow("no X server at -display") << unset << unset << ":4711" << with("-display", ":4712")
                                             << "(needs a desktop session: cannot connect to X display :4712)";
    QTest::newRow("platform named") << "offscreen" << unset << unset << none << "";
    QTest::newRow("platform named by -platform") << unset << unset << unset << with("-platform", "offscreen") << "";
    QTest::newRow("platform named by --platform") << unset << unset << unset << with("--platform", "offscreen") << "";
    QTest::newRow("a Wayland session") << unset << "wayland-0" << unset << none << "";
    QTest::newRow("an X server at DISPLAY") << unset << unset << "session" << none << "";
}

void TestPlatform::missingDesktop()
{
    QFETCH(QString, platform);
    QFETCH(QString, wayland);
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);
    QFETCH(QString, missing);
    const QByteArray session = qgetenv("DISPLAY");
    if (display == QLatin1String("session") && session.isEmpty())
        QSKIP("needs an X server (DISPLAY)");
    const char *const names[] = {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"};
    const QString values[] = {platform, wayland, display == QLatin1String("session") ? QString::fromLocal8Bit(session) : display};
    const auto set = [](const char *name, const std::optional<QByteArray> &value) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    };
    std::optional<QByteArray> before[3];
    for (int i = 0; i < 3; ++i) {
        if (qEnvironmentVariableIsSet(names[i]))
            before[i] = qgetenv(names[i]);
        set(names[i], values[i].isNull() ? std::nullopt : std::optional(values[i].toLocal8Bit()));
    }
    const QString line = platform::missingDesktop(arguments);
    for (int i = 0; i < 3; ++i)
        set(names[i], before[i]);
    if (missing.isEmpty())
        QCOMPARE(line, QString());
    else
        QVERIFY2(line.endsWith(missing), qPrintable(line));
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
