/*
 * Tests the platform layer: how the launcher turns the editor, calculator and browser settings or
 * PATH candidates into a command and starts it, the replaceable clock and lock-key readers, and
 * the check that reports a missing desktop session. Each test sets environment variables (the
 * settings, PATH, the display variables) and then calls into platform, so init clears the settings
 * before every function and cleanup restores PATH and drops the test hooks, keeping rows from
 * leaking state into each other. fakePath gives a row a PATH holding only the stub programs it
 * lists, so the candidate search sees nothing else. Tests that need a real X server skip
 * themselves unless the platform is xcb.
 */
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Launcher.h"
#include "platform/LockKeys.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <QtGui/qguiapplication_platform.h>

// Xlib last: its macros clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

using platform::Program;

// Lets Program serve as a QTest data column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(platform::Program)

namespace {
// The first three are indexed by int(program), so their order must follow Notepad, Calculator,
// Browser, as the expected warnings confirm; the fourth is never indexed and is only cleared by
// init.
const char *const settings[] = {"QLSW_NOTEPAD", "QLSW_CALCULATOR", "QLSW_BROWSER", "QLSW_WEB_ADDRESS"};
// The address the browser rows expect to be appended to the browser command when QLSW_WEB_ADDRESS
// is unset.
const char *const Address = "http://www.qinglan-bookshop.example/";

// Makes a folder for the current test row holding the named programs, each a script that ends at
// once, and makes PATH that folder alone. A name ending in "-" is put there without its execute bit.
bool fakePath(const QTemporaryDir &dir, const QStringList &programs)
{
    // PATH separates its folders by colons.
    const QString folder = dir.filePath(QString::fromUtf8(QTest::currentTestFunction()) + QLatin1Char('/')
                                        + QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(':'), QLatin1Char('_')));
    // One folder per function and tag, so scripts written for an earlier row never appear on a
    // later row's PATH.
    if (!QDir().mkpath(folder))
        return false;
    // Taken by value so chop changes the copy and not the caller's list.
    for (QString name : programs) {
        // For example "gedit-" gives a file named "gedit" without ExeOwner: it exists on PATH but
        // must be passed over.
        const bool executable = !name.endsWith(QLatin1Char('-'));
        if (!executable)
            name.chop(1);
        QFile script(QDir(folder).filePath(name));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write("#!/bin/sh\nexit 0\n");
        // Only executable names get ExeOwner; the rest keep the mode the file was created with.
        if (executable)
            script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    // PATH is replaced outright, not extended, so even /bin is out of reach until cleanup puts
    // m_path back.
    return qputenv("PATH", QFile::encodeName(folder));
}
} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void programCommand_data();
    void programCommand();
    void startProgram_data();
    void startProgram();
    void browserGetsAddressAsOneArgument();
    void unsetCommandOpensAWindow_data();
    void unsetCommandOpensAWindow();

    void clock();

    void lockKeysForTesting();
    void lockKeysWithoutX11();
    void lockKeysOnX11();

    void missingDesktop_data();
    void missingDesktop();

private:
    QTemporaryDir m_dir;
    // Read once when the object is built, before any test has replaced PATH.
    const QByteArray m_path = qgetenv("PATH");
};

void TestPlatform::init()
{
    // Every row starts with all four settings unset and sets only the one it tests.
    for (const char *name : settings)
        qunsetenv(name);
}

void TestPlatform::cleanup()
{
    init();
    qputenv("PATH", m_path);
    // An empty function puts the real clock back, as the clock test shows, so a fixed time cannot
    // leak into later tests.
    platform::setClockForTesting({});
    platform::setLockKeysForTesting({});
}

// A set command is taken as it stands; an unset one is the first candidate found on PATH.
void TestPlatform::programCommand_data()
{
    QTest::addColumn<Program>("program");
    // A null string leaves the variable unset, while "" sets it empty, which the "editor set
    // empty" row expects to give no command at all.
    QTest::addColumn<QString>("setting");   // null: unset
    QTest::addColumn<QStringList>("onPath");
    QTest::addColumn<QStringList>("command");
    const QString unset;
    const QStringList none;

    // A set command is split at blanks: "my-editor --new" becomes {"my-editor", "--new"}, and
    // gedit on PATH is ignored.
    QTest::newRow("editor set") << Program::Notepad << "my-editor --new" << QStringList{"gedit"} << QStringList{"my-editor", "--new"};
    QTest::newRow("editor set empty") << Program::Notepad << "" << QStringList{"gedit"} << none;
    // The expected pick shows that the launcher's own candidate order decides, not the order in
    // which the names sit on PATH.
    QTest::newRow("editor unset: GNOME's before the others")
        << Program::Notepad << unset << QStringList{"l3afpad", "kwrite", "gedit"} << QStringList{"gedit"};
    QTest::newRow("editor unset: KDE's") << Program::Notepad << unset << QStringList{"l3afpad", "kwrite"} << QStringList{"kwrite"};
    QTest::newRow("editor unset: Xfce's") << Program::Notepad << unset << QStringList{"mousepad", "featherpad"} << QStringList{"mousepad"};
    QTest::newRow("editor unset: the installed one, past one not executable")
        << Program::Notepad << unset << QStringList{"gedit-", "l3afpad"} << QStringList{"l3afpad"};
    // gedit is present but not executable, and "notepad" is not a candidate, so nothing is chosen.
    QTest::newRow("editor unset: none") << Program::Notepad << unset << QStringList{"gedit-", "notepad"} << none;
    QTest::newRow("calculator set") << Program::Calculator << "xcalc -rpn" << QStringList{"galculator"} << QStringList{"xcalc", "-rpn"};
    QTest::newRow("calculator unset: KDE's") << Program::Calculator << unset << QStringList{"galculator", "kcalc"} << QStringList{"kcalc"};
    QTest::newRow("calculator unset: MATE's") << Program::Calculator << unset << QStringList{"galculator", "mate-calc"} << QStringList{"mate-calc"};
    QTest::newRow("calculator unset: the installed one") << Program::Calculator << unset << QStringList{"galculator"} << QStringList{"galculator"};
    QTest::newRow("calculator unset: none") << Program::Calculator << unset << none << none;
    // A set browser is not looked up on PATH: with nothing there it still yields the command plus
    // Address.
    QTest::newRow("browser set") << Program::Browser << "firefox" << none << QStringList{"firefox", Address};
    QTest::newRow("browser unset") << Program::Browser << unset << QStringList{"xdg-open"} << QStringList{"xdg-open", Address};
    QTest::newRow("browser unset: none") << Program::Browser << unset << none << none;
}

void TestPlatform::programCommand()
{
    QFETCH(Program, program);
    QFETCH(QString, setting);
    QFETCH(QStringList, onPath);
    QFETCH(QStringList, command);

    QVERIFY(m_dir.isValid());
    QVERIFY(fakePath(m_dir, onPath));
    const char *name = settings[int(program)];
    // A null setting leaves the variable as init left it, unset.
    if (!setting.isNull())
        qputenv(name, setting.toUtf8());
    QCOMPARE(platform::programCommand(program), command);
}

void TestPlatform::startProgram_data()
{
    QTest::addColumn<Program>("program");
    QTest::addColumn<QString>("command");   // null: unset, with PATH holding onPath alone
    QTest::addColumn<QStringList>("onPath");
    QTest::addColumn<bool>("started");
    QTest::addColumn<QString>("log");       // the warning logged, as a pattern

    // plainFile gets the script body but no execute bit, for the "not executable" row.
    QVERIFY(m_dir.isValid());
    const QString plainFile = m_dir.filePath(QStringLiteral("not-executable"));
    {
        QFile f(plainFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nexit 0\n");
    }
    const QString unset;
    const QStringList none;
    // A null log means no warning may be logged at all.
    const QString started;

    QTest::newRow("existing command") << Program::Notepad << "true" << none << true << started;
    // A quoted argument with a blank in it must not stop the start.
    QTest::newRow("command with arguments") << Program::Calculator << "true --mode \"a b\"" << none << true << started;
    QTest::newRow("absolute path") << Program::Browser << "/bin/true" << none << true << started;
    QTest::newRow("unset: the candidate on PATH") << Program::Notepad << unset << QStringList{"l3afpad"} << true << started;
    // Log columns are regular expressions, so the parentheses around "set by" are escaped.
    QTest::newRow("missing program") << Program::Notepad << "qlsw-no-such-editor" << none << false
                                     << "^Could not start the text editor \"qlsw-no-such-editor\" \\(set by QLSW_NOTEPAD\\): .*No such file";
    QTest::newRow("missing path") << Program::Calculator << "/nonexistent/calc" << none << false
                                  << "^Could not start the calculator \"/nonexistent/calc\" \\(set by QLSW_CALCULATOR\\): ";
    QTest::newRow("not executable") << Program::Notepad << plainFile << none << false
                                    << "^Could not start the text editor \".*/not-executable\" \\(set by QLSW_NOTEPAD\\): .*Permission denied";
    QTest::newRow("empty setting") << Program::Notepad << "" << none << false << "^No text editor started: QLSW_NOTEPAD is empty$";
    QTest::newRow("blank setting") << Program::Browser << "   " << none << false << "^No web browser started: QLSW_BROWSER is empty$";
    // Without a shell, "true;" is taken as the program's name, which does not exist, so the start
    // fails.
    QTest::newRow("no shell: ';' is part of the name") << Program::Notepad << "true; true" << none << false
                                                       << "^Could not start the text editor \"true;\" \\(set by QLSW_NOTEPAD\\)";
    // gnome-calculator is on PATH but not executable, so no candidate counts; the warning lists
    // the candidates and names the setting.
    QTest::newRow("unset: no candidate on PATH") << Program::Calculator << unset << QStringList{"gnome-calculator-"} << false
                                                 << "^No calculator started: none of gnome-calculator, kcalc, .*, galculator is on PATH; "
                                                    "QLSW_CALCULATOR names the command to use$";
}

void TestPlatform::startProgram()
{
    QFETCH(Program, program);
    QFETCH(QString, command);
    QFETCH(QStringList, onPath);
    QFETCH(bool, started);
    QFETCH(QString, log);

    const char *name = settings[int(program)];
    // Unset rows get a faked PATH; set rows keep the real PATH so commands like "true" can be
    // found.
    if (command.isNull())
        QVERIFY(fakePath(m_dir, onPath));
    else
        qputenv(name, command.toUtf8());
    // With no warning expected, any message matching "." fails the test; otherwise ignoreMessage
    // both swallows the expected warning and fails the test if it never arrives.
    if (log.isEmpty())
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    else
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(log));
    QCOMPARE(platform::startProgram(program), started);
}

void TestPlatform::browserGetsAddressAsOneArgument()
{
    QVERIFY(m_dir.isValid());
    const QString out = m_dir.filePath(QStringLiteral("address"));
    const QString marker = m_dir.filePath(QStringLiteral("marker"));
    // Clears any earlier file so the wait below can only be satisfied by this run.
    QFile::remove(out);

    // A "browser" that writes its arguments after the first, one a line, to the file the first
    // names. A shell between would split the address at its blank and run the touch.
    const QString browser = m_dir.filePath(QStringLiteral("browser"));
    {
        QFile script(browser);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Writing to a .part file and renaming it makes the output appear whole, so the poll never
        // reads a half-written file.
        script.write("#!/bin/sh\nout=\"$1\"; shift\nprintf '%s\\n' \"$@\" > \"$out.part\"\n"
                     "mv \"$out.part\" \"$out\"\n");
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    // A non-ASCII host, a blank, '&' and a ';' with a touch command: splitting would break the
    // line into several, and a shell would create the marker.
    const QString address = QStringLiteral("http://书店.example/a b?x=1&y=2;touch %1").arg(marker);
    // The quoted output path becomes the script's first argument; the address is expected to
    // follow as the last one.
    qputenv("QLSW_BROWSER", QStringLiteral("%1 \"%2\"").arg(browser, out).toUtf8());
    qputenv("QLSW_WEB_ADDRESS", address.toUtf8());

    QVERIFY(platform::startProgram(Program::Browser));
    // startProgram returns before the browser script finishes, so the file is polled for up to 10
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Exactly one line, equal to the address, proves it arrived as a single argument.
    QCOMPARE(QString::fromUtf8(file.readAll()), address + QLatin1Char('\n'));
    QVERIFY(!QFile::exists(marker));
}

// With the settings left unset, each item opens a window of its own on a real X server: the
// candidate that this machine has (scripts/setup.sh installs one of each).
void TestPlatform::unsetCommandOpensAWindow_data()
{
    QTest::addColumn<Program>("program");
    QTest::newRow("notepad") << Program::Notepad;
    QTest::newRow("calculator") << Program::Calculator;
    // xdg-open, which takes the desktop's browser, or the one the set-up installs.
    QTest::newRow("browser") << Program::Browser;
}

void TestPlatform::unsetCommandOpensAWindow()
{
    QFETCH(Program, program);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (QT_QPA_PLATFORM=xcb)");
    const QStringList command = platform::programCommand(program);
    // Skips rather than fails when none of the candidates is installed, listing them in the
    // reason.
    if (command.isEmpty())
        QSKIP(qPrintable(QStringLiteral("none of %1 is installed").arg(platform::programCandidates(program).join(QStringLiteral(", ")))));
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11 && x11->display());
    Display *display = x11->display();

    // The windows shown at the top of the screen (a window manager's frames, or the programs'
    // own windows where none runs).
    const auto shown = [display] {
        QList<Window> list;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        // Flushes and waits for the server, so the tree reflects every request made so far.
        XSync(display, False);
        // Only direct children of the root that are viewable are counted as shown.
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
                    list << children[i];
            }
            // The child list is allocated by Xlib and must be released with XFree.
            XFree(children);
        }
        return list;
    };
    // The snapshot taken before the start lets any new viewable window count as the one the
    // program opened.
    const QList<Window> before = shown();
    QVERIFY(platform::startProgram(program));
    Window opened = 0;
    QVERIFY2(QTest::qWaitFor([&] {
                 for (Window w : shown())
                     if (!before.contains(w))
                         opened = w;
                 return opened != 0;
             }, 30000),
             qPrintable(command.first() + QStringLiteral(" showed no window")));
    // The program is ended through its connection to the server.
    XKillClient(display, opened);
    // Confirms the kill took effect before the next row takes its snapshot.
    QVERIFY(QTest::qWaitFor([&] { return !shown().contains(opened); }, 10000));
}

void TestPlatform::clock()
{
    const QDateTime fixed(QDate(2008, 2, 29), QTime(23, 59, 58));
    // The hook captures fixed by reference; it is replaced at the next call well before fixed goes
    // out of scope.
    platform::setClockForTesting([&] { return fixed; });
    QCOMPARE(platform::now(), fixed);

    platform::setClockForTesting({});
    const QDateTime real = platform::now();
    // Allows two seconds of slack between the two readings of the real time.
    QVERIFY(qAbs(real.secsTo(QDateTime::currentDateTime())) <= 2);
    // The real clock reports local time.
    QCOMPARE(real.timeSpec(), Qt::LocalTime);
}

void TestPlatform::lockKeysForTesting()
{
    // Each call replaces the hook, and both flips are checked so the fields are shown to come from
    // the hook and not from a server.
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
    // Without X the state reads as both keys off.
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
        // Only the bits in mask are affected; they are locked when on and unlocked otherwise.
        XkbLockModifiers(display, XkbUseCoreKbd, mask, on ? mask : 0);
        XSync(display, False);
    };
    // Polls up to 3 seconds, since the reader may see the server's change only after events
    // arrive.
    const auto waitFor = [&](bool caps, bool num) {
        return QTest::qWaitFor([&] {
            const platform::LockKeyState s = platform::lockKeyState();
            return s.capsLock == caps && s.numLock == num;
        }, 3000);
    };

    // Starts from both keys off whatever the prior state, then toggles each key alone so the two
    // are never confused; the test ends with both off.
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
    // The bare argument list, holding only the program's name.
    const QStringList none{QStringLiteral("QLSW")};
    // Appends one option and its value to the bare list.
    const auto with = [&none](const char *option, const char *value) {
        return none + QStringList{QString::fromLatin1(option), QString::fromLatin1(value)};
    };
    QTest::newRow("no DISPLAY") << unset << unset << unset << none << "(needs a desktop session: DISPLAY is not set)";
    QTest::newRow("empty DISPLAY") << unset << unset << "" << none << "(needs a desktop session: DISPLAY is not set)";
    QTest::newRow("no X server at DISPLAY")
        << unset << unset << ":4711" << none << "(needs a desktop session: cannot connect to X display :4711)";
    // The expected message names :4712, so -display takes precedence over DISPLAY.
    QTest::newRow("no X server at -display") << unset << unset << ":4711" << with("-display", ":4712")
                                             << "(needs a desktop session: cannot connect to X display :4712)";
    // A named platform, from the environment or either option spelling, skips the check and the
    // line must be empty.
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
    // Read before the loop below changes DISPLAY.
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
    // An optional keeps unset apart from set-but-empty, so each variable is restored exactly as
    // found.
    std::optional<QByteArray> before[3];
    for (int i = 0; i < 3; ++i) {
        if (qEnvironmentVariableIsSet(names[i]))
            before[i] = qgetenv(names[i]);
        set(names[i], values[i].isNull() ? std::nullopt : std::optional(values[i].toLocal8Bit()));
    }
    const QString line = platform::missingDesktop(arguments);
    // Restored before any comparison, so a failing row cannot leave the display variables changed
    // for later rows.
    for (int i = 0; i < 3; ++i)
        set(names[i], before[i]);
    // An empty expectation demands an empty line; otherwise only the ending is checked and the
    // whole line is printed on failure.
    if (missing.isEmpty())
        QCOMPARE(line, QString());
    else
        QVERIFY2(line.endsWith(missing), qPrintable(line));
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
