/*
 * Drives the bookshop program's login dialog and main window through Qt Test and checks what each
 * click, key and scripted answer leaves behind. Each test builds its own TestDatabase where it
 * needs one and scripts message boxes through ScriptedMessages. It reads results from the shared
 * Module1 state (IsLogIn, UserID, UserShenFen) and from the FrmLogIn and FrmMain singletons.
 * initTestCase swaps the program's end and its lock-key reading for test hooks once. cleanup then
 * closes every window, delivers deferred deletes and resets Module1 after each row, so every row
 * starts logged off with nothing shown.
 */
#include "Rows.h"
#include "ScriptedMessages.h"
#include "TestDatabase.h"
#include "TextEntry.h"

#include "accounts/AccountCreation.h"
#include "accounts/Passwords.h"

#include "data/Schema.h"
#include "data/Password.h"
#include "login/FrmLogIn.h"
#include "login/FrmMain.h"
#include "login/Module1.h"
#include "platform/Clock.h"
#include "platform/LockKeys.h"
#include "session/Logins.h"
#include "ui/AboutHelp.h"
#include "ui/KeyboardRules.h"
#include "workspaces/WorkspaceFrame.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

using ui::Answer;
using ui::Icon;

namespace {

// Opens the login dialog through showLogIn and fills both boxes without clicking, so the caller
// decides when 登陆 is pressed. The text is set directly rather than typed, so no key handling such
// as Enter runs.
FrmLogIn *typeLogIn(const QString &account, const QString &password)
{
    FrmLogIn *dialog = FrmLogIn::showLogIn();
    dialog->TxtUserName->setText(account);
    dialog->TxtPasswd->setText(password);
    return dialog;
}

// Looks an action up by object name among all descendants of the main window. This finds workspace
// items such as MCangGuanS_exit as well as the main window's own. It returns null when no main
// window exists or no action matches.
QAction *mainAction(const char *name)
{
    return FrmMain::instance() ? FrmMain::instance()->findChild<QAction *>(QString::fromLatin1(name)) : nullptr;
}

// Returns the object name of the widget inside the active MDI subwindow, such as FrmAdminMain. It
// returns an empty string when there is no main window or no active subwindow, so it can be
// compared after a logoff too.
QString workspaceName()
{
    FrmMain *main = FrmMain::instance();
    if (!main || !main->mdiArea()->activeSubWindow())
        return QString();
    return main->mdiArea()->activeSubWindow()->widget()->objectName();
}

// What a click of 登陆 on `typedAccount` leaves: the seller's workspace open and no message, or
// the login's one refusal with the account that logged in before (UserID "earlier") kept.
void verifyLogIn(bool logsIn, const QString &typedAccount, const ScriptedMessages &messages)
{
    QCOMPARE(Module1::IsLogIn, logsIn);
    if (logsIn) {
        QCOMPARE(messages.count(), 0);
        QCOMPARE(Module1::UserShenFen, QStringLiteral("售书员"));
        QCOMPARE(Module1::UserID, typedAccount);
        // A successful login destroys the dialog rather than hiding it, so instance() is null.
        QVERIFY(!FrmLogIn::instance());
        QVERIFY(FrmMain::instance());
        QVERIFY(FrmMain::instance()->isVisible());
        QCOMPARE(workspaceName(), QStringLiteral("FrmBookSellerMain"));
    } else {
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("登陆失败"));
        QCOMPARE(messages.last().text, QStringLiteral("用户名或密码错误！请重新输入！"));
        QCOMPARE(Module1::UserShenFen, QString());
        // Callers set UserID to "earlier" before clicking, so this proves a refused login leaves
        // the previous account untouched while the role is cleared.
        QCOMPARE(Module1::UserID, QStringLiteral("earlier"));
        QVERIFY(!FrmMain::instance());
    }
}

// Texts of the menu bar's entries in their order, mnemonics such as (&S) included.
QStringList menuBarTitles()
{
    QStringList titles;
    for (QAction *a : FrmMain::instance()->menuBar()->actions())
        titles << a->text();
    return titles;
}

// Every top-level window of the program that is still shown.
QStringList shownWindows()
{
    QStringList names;
    // Only login, main and dialog windows count, so tooltips and pop-up menus never enter the
    // list. The sort makes the result independent of creation order.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (qobject_cast<FrmLogIn *>(w) || qobject_cast<FrmMain *>(w) || qobject_cast<QDialog *>(w)))
            names << w->objectName();
    names.sort();
    return names;
}

// Counts how often the login dialog is shown while it lives.
class LogInShows : public QObject
{
public:
    // Installed on the application object, so it also sees the Show event of a login dialog that
    // is created and shown while the main window is closing.
    LogInShows() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<FrmLogIn *>(watched))
            ++count;
        // Returns false so the Show event still reaches the dialog; counting must not change what
        // is shown.
        return false;
    }
};

} // namespace

// Each data-driven test pairs with its _data function. cleanup runs after every row, so a row
// never inherits windows, Module1 state or environment variables from the one before.
class TestLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void emptyBoxesAreRefusedInOrder_data();
    void emptyBoxesAreRefusedInOrder();
    void queryCharactersAreMatchedLiterally_data();
    void queryCharactersAreMatchedLiterally();
    void onlyTheStoredHashLogsIn_data();
    void onlyTheStoredHashLogsIn();
    void wrongPasswordSelectsThePassword();
    void roleWithoutValueIsAnError();
    void missingDatabaseIsReportedAndTheNextTrySucceeds_data();
    void missingDatabaseIsReportedAndTheNextTrySucceeds();
    void fileOfAnotherVersionEndsTheProgramAtLogIn_data();
    void fileOfAnotherVersionEndsTheProgramAtLogIn();
    void enterMovesThroughTheDialog();
    void boxesTakeSixtyFourCharacters();
    void wideCharactersLogIn_data();
    void wideCharactersLogIn();
    void escapeEndsTheProgram();

    void rolesRouteToTheirWorkspace_data();
    void rolesRouteToTheirWorkspace();
    void closedWorkspaceReopensAnewAndMenusSwap();
    void rightButtonOverEmptyAreaShowsThePopUpMenu();
    void statusPanelsFollowClockAndLockKeys();
    void logOff_data();
    void logOff();
    void closingTheMainWindowLogsOffWithoutAsking();
    void exit_data();
    void exit();
    void programsThatCannotStart_data();
    void programsThatCannotStart();

    void aboutAndHelpHandOverToEachOther();
    void helpTextIsThePiecesInOrder();
    void pictureIsSharpAtTheScreensScale_data();
    void pictureIsSharpAtTheScreensScale();

private:
    // Counts calls to the program-end hook installed in initTestCase. cleanup zeroes it, so a
    // value of 1 means exactly one end during the current row.
    int m_ended = 0;
};

void TestLogin::initTestCase()
{
    // The program's keyboard rules are installed once for the whole run, before any dialog exists,
    // so the key tests see the program's own handling.
    ui::installKeyboardRules();
    // Ending the program only bumps m_ended. Tests can then observe an end (Escape at login, 退出, a
    // schema mismatch) and the run continues.
    Module1::setProgramEndForTesting([this] { ++m_ended; });
    // Lock keys read as a default state, so status panels do not depend on the test machine's
    // keyboard. statusPanelsFollowClockAndLockKeys overrides this and puts it back.
    platform::setLockKeysForTesting([] { return platform::LockKeyState{}; });
}

void TestLogin::cleanup()
{
    // The main window goes first, and quietly, so no logoff question is asked; the login dialog
    // follows.
    FrmMain::closeQuietly();
    FrmLogIn::closeIfOpen();
    // Windows removed with deleteLater only vanish once deferred deletes are delivered. Without
    // this, instance() checks in the next row could still see them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::resetForTesting();
    m_ended = 0;
    // The external-program variables set by programsThatCannotStart are removed so they cannot
    // leak into later rows.
    qunsetenv("QLSW_NOTEPAD");
    qunsetenv("QLSW_CALCULATOR");
    qunsetenv("QLSW_BROWSER");
}

void TestLogin::emptyBoxesAreRefusedInOrder_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // focus is the object name of the widget that must hold focus once the warning has closed.
    QTest::addColumn<QString>("focus");
    // With both boxes empty only the account message appears: the account is checked first and
    // each click shows at most one warning.
    QTest::newRow("both empty: only the account") << "" << "" << "请输入你的帐号！" << "TxtUserName";
    QTest::newRow("account empty") << "" << "admin" << "请输入你的帐号！" << "TxtUserName";
    QTest::newRow("password empty") << "admin" << "" << "请输入你的密码！" << "TxtPasswd";
}

void TestLogin::emptyBoxesAreRefusedInOrder()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    ScriptedMessages messages;
    FrmLogIn *dialog = typeLogIn(account, password);
    // Waiting for activation makes the later focus check meaningful.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    bool disabledWhileShown = false;
    // Runs while the warning is up. It records that both boxes, 登陆 and the cancel button are
    // disabled, while the help button stays enabled.
    messages.onShow([&](const ScriptedMessages::Message &) {
        disabledWhileShown = !dialog->TxtUserName->isEnabled() && !dialog->TxtPasswd->isEnabled()
                             && !dialog->CmdLogoIn->isEnabled() && !dialog->CmdCancel->isEnabled()
                             && dialog->CmdHelp->isEnabled();
    });
    dialog->CmdLogoIn->click();

    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("系统登陆"));
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().icon, Icon::Warning);
    QVERIFY(disabledWhileShown);
    // After the warning closes, every control disabled for it is enabled again.
    for (QWidget *w : {static_cast<QWidget *>(dialog->TxtUserName), static_cast<QWidget *>(dialog->TxtPasswd),
                       static_cast<QWidget *>(dialog->CmdLogoIn), static_cast<QWidget *>(dialog->CmdCancel)})
        QVERIFY(w->isEnabled());
    // Focus goes back to the box that was empty, TxtUserName or TxtPasswd by row.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    QVERIFY(!Module1::IsLogIn);
}

void TestLogin::queryCharactersAreMatchedLiterally_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("typedAccount");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<bool>("logsIn");
    // Columns are the stored account and password, then the typed ones, then whether the login
    // succeeds.
    QTest::newRow("blanks as account") << "   " << "p" << "   " << "p" << true;
    // Three stored blanks against two typed ones fails, so the account is compared exactly,
    // without trimming.
    QTest::newRow("blanks are not trimmed") << "   " << "p" << "  " << "p" << false;
    QTest::newRow("quotes") << "o'ne\"il" << "a'b\"c" << "o'ne\"il" << "a'b\"c" << true;
    // Typed text that would widen a query built by splicing strings is refused, in either box.
    QTest::newRow("quote injection in account") << "kim" << "p" << "kim' OR '1'='1" << "p" << false;
    QTest::newRow("quote injection in password") << "kim" << "p" << "kim" << "' OR '1'='1" << false;
    QTest::newRow("brackets and percent") << "[a](b)%" << "{x}[*]" << "[a](b)%" << "{x}[*]" << true;
    // The stored account is "ab%", so typed "ab" does not match: the percent sign is a plain
    // character, not a wildcard.
    QTest::newRow("percent is no wildcard") << "ab%" << "p" << "ab" << "p" << false;
    // A trailing blank in the typed password makes it a different password.
    QTest::newRow("trailing blank in password") << "kim" << "p" << "kim" << "p " << false;
}

void TestLogin::queryCharactersAreMatchedLiterally()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, typedAccount);
    QFETCH(QString, typedPassword);
    QFETCH(bool, logsIn);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Adds one clerk (售书员) row whose password column holds the hash of the row's password.
    rows::addLogin(db.raw(), {.account = account, .password = data::password::hash(password), .role = QStringLiteral("售书员")});
    // Gives verifyLogIn a known previous account to check on refusal.
    Module1::UserID = QStringLiteral("earlier");

    ScriptedMessages messages;
    FrmLogIn *dialog = typeLogIn(typedAccount, typedPassword);
    dialog->CmdLogoIn->click();
    verifyLogIn(logsIn, typedAccount, messages);
}

// Only a password's hash in 用户密码 logs in: a row whose 用户密码 holds the password itself, as a
// hand-edited or imported file may, is refused as a wrong password is.
void TestLogin::onlyTheStoredHashLogsIn_data()
{
    QTest::addColumn<bool>("hashed");   // 用户密码 holds the password's hash, else the password
    QTest::newRow("stored as its hash") << true;
    QTest::newRow("stored in the clear") << false;
}

void TestLogin::onlyTheStoredHashLogsIn()
{
    QFETCH(bool, hashed);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    const QString account = QStringLiteral("kim");
    const QString password = QStringLiteral("青岚s3cret");
    // With hashed false, the clear password is stored where the hash belongs.
    rows::addLogin(db.raw(), {.account = account, .password = hashed ? data::password::hash(password) : password,
                              .role = QStringLiteral("售书员")});
    Module1::UserID = QStringLiteral("earlier");

    ScriptedMessages messages;
    FrmLogIn *dialog = typeLogIn(account, password);
    dialog->CmdLogoIn->click();
    verifyLogIn(hashed, account, messages);
}

void TestLogin::wrongPasswordSelectsThePassword()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    FrmLogIn *dialog = typeLogIn(QStringLiteral("admin"), QStringLiteral("wrong"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // Checks, while the refusal is up, that no wait cursor is shown over it.
    messages.onShow([](const ScriptedMessages::Message &m) { QVERIFY(!m.waitCursor); });
    dialog->CmdLogoIn->click();

    QCOMPARE(messages.texts(), QStringList{QStringLiteral("用户名或密码错误！请重新输入！")});
    QCOMPARE(dialog->TxtUserName->text(), QStringLiteral("admin"));
    // After the refusal, focus is in the password box with all its text selected, so typing
    // replaces the wrong password. The account box keeps its text.
    QCOMPARE(QApplication::focusWidget(), dialog->TxtPasswd);
    QCOMPARE(dialog->TxtPasswd->selectedText(), QStringLiteral("wrong"));
    QVERIFY(dialog->CmdLogoIn->isEnabled());
    // No override cursor remains once the refusal has closed.
    QVERIFY(!QApplication::overrideCursor());

    // The stored manager password logs in.
    dialog->TxtPasswd->setText(QStringLiteral("admin"));
    dialog->CmdLogoIn->click();
    QVERIFY(Module1::IsLogIn);
    // The built-in admin account carries the manager role and routes to FrmAdminMain.
    QCOMPARE(Module1::UserShenFen, QStringLiteral("经理"));
    QCOMPARE(workspaceName(), QStringLiteral("FrmAdminMain"));
}

void TestLogin::roleWithoutValueIsAnError()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // The row gets no role, so its role has no value. Unlike an empty role, which
    // rolesRouteToTheirWorkspace routes to the guest workspace, this gives 登陆错误 and the dialog
    // stays open.
    rows::addLogin(db.raw(), {.account = QStringLiteral("nobody"), .password = data::password::hash(QStringLiteral("p"))});
    ScriptedMessages messages;
    FrmLogIn *dialog = typeLogIn(QStringLiteral("nobody"), QStringLiteral("p"));
    dialog->CmdLogoIn->click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("登陆错误"));
    QVERIFY(!Module1::IsLogIn);
    QVERIFY(!FrmMain::instance());
    QCOMPARE(FrmLogIn::instance(), dialog);
    QVERIFY(dialog->CmdLogoIn->isEnabled());
}

void TestLogin::missingDatabaseIsReportedAndTheNextTrySucceeds_data()
{
    QTest::addColumn<bool>("emptyFile");
    QTest::newRow("no file") << false;
    // An empty file is no shop database: said so, naming the file, and left empty.
    QTest::newRow("an empty file") << true;
}

void TestLogin::missingDatabaseIsReportedAndTheNextTrySucceeds()
{
    QFETCH(bool, emptyFile);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Deletes the database file. For the emptyFile row a zero-byte file takes its place; QFile
    // closes it when it leaves scope.
    db.removeFile();
    if (emptyFile) {
        QFile empty(db.path());
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    ScriptedMessages messages;
    FrmLogIn *dialog = typeLogIn(QStringLiteral("admin"), QStringLiteral("admin"));
    dialog->CmdLogoIn->click();

    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("登陆错误"));
    QCOMPARE(messages.last().icon, Icon::Warning);
    // Only the empty-file message is checked word for word. A missing file just needs some text.
    if (emptyFile)
        QCOMPARE(messages.last().text, QStringLiteral("文件“%1”不是本书店的数据库：其中没有本系统的数据表。")
                                           .arg(QDir::toNativeSeparators(db.path())));
    else
        QVERIFY(!messages.last().text.isEmpty());
    QVERIFY(!Module1::IsLogIn);
    // A missing or empty file does not end the program, unlike a schema mismatch.
    QCOMPARE(m_ended, 0);
    // The login neither creates the missing file nor writes into the empty one. QFileInfo reports
    // size 0 for a missing file, so the size check holds in both rows.
    QCOMPARE(QFile::exists(db.path()), emptyFile);
    QCOMPARE(QFileInfo(db.path()).size(), 0);
    // The same dialog stays open for another try, with 登陆 enabled and the cursor restored.
    QCOMPARE(FrmLogIn::instance(), dialog);
    QVERIFY(dialog->CmdLogoIn->isEnabled());
    QVERIFY(!QApplication::overrideCursor());

    // The empty file is removed before the real database is restored. The retry then logs in
    // without adding a message, so the count stays 1.
    QFile::remove(db.path());
    db.restoreFile();
    dialog->CmdLogoIn->click();
    QVERIFY(Module1::IsLogIn);
    QCOMPARE(messages.count(), 1);
}

void TestLogin::fileOfAnotherVersionEndsTheProgramAtLogIn_data()
{
    QTest::addColumn<int>("version");
    // older tells which remedy the message must name.
    QTest::addColumn<bool>("older");   // the message names the lay tool, else the newer program
    // Version 0 is SQLite's user_version for a file that was never stamped.
    QTest::newRow("laid before the version was kept") << 0 << true;
    QTest::newRow("newer") << data::SchemaVersion + 1 << false;
}

// The program never changes the schema: over a file of another version the login says so,
// naming the remedy, before any workspace shows, and the program ends as after a database
// failure.
void TestLogin::fileOfAnotherVersionEndsTheProgramAtLogIn()
{
    QFETCH(int, version);
    QFETCH(bool, older);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Stamps the file's user_version directly through the raw connection, bypassing the program.
    QVERIFY(QSqlQuery(db.raw()).exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
    ScriptedMessages messages;
    FrmLogIn *dialog = typeLogIn(QStringLiteral("admin"), QStringLiteral("admin"));
    dialog->CmdLogoIn->click();

    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("打开数据库出错"));
    QCOMPARE(messages.last().icon, Icon::Warning);
    const QString text = messages.last().text;
    const QString file = QDir::toNativeSeparators(db.path());
    QVERIFY2(text.startsWith(QStringLiteral("数据库文件“%1”的结构是").arg(file)), qPrintable(text));
    // For an older file the remedy names the laying tool under the database folder's libexec with
    // the database file as its argument. For a newer file it asks for a matching newer program.
    const QString remedy = older ? QStringLiteral("请先运行“%1 %2”把它更新")
                                       .arg(QDir::toNativeSeparators(db.folder() + QStringLiteral("/libexec/qlsw-laydb")), file)
                                 : QStringLiteral("请使用与之相配的新版程序");
    QVERIFY2(text.contains(remedy), qPrintable(text));
    // The program ends exactly once, with the database-failure status, and no main window was
    // created.
    QCOMPARE(m_ended, 1);
    QCOMPARE(Module1::endStatus(), Module1::DatabaseFailureStatus);
    QVERIFY(!Module1::IsLogIn);
    QVERIFY(!FrmMain::instance());
}

void TestLogin::enterMovesThroughTheDialog()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    FrmLogIn *dialog = typeLogIn(QStringLiteral("admin"), QStringLiteral("admin"));
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // Focus is put in the account box so the walk starts from a known place.
    dialog->TxtUserName->setFocus();
    // Return in the account box and keypad Enter in the password box only move focus on, with no
    // login yet. Return on 登陆 then logs in.
    QTest::keyClick(dialog->TxtUserName, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), dialog->TxtPasswd);
    QTest::keyClick(dialog->TxtPasswd, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), dialog->CmdLogoIn);
    QVERIFY(!Module1::IsLogIn);
    QTest::keyClick(dialog->CmdLogoIn, Qt::Key_Return);
    QVERIFY(Module1::IsLogIn);
    QCOMPARE(messages.count(), 0);
}

void TestLogin::boxesTakeSixtyFourCharacters()
{
    FrmLogIn *dialog = FrmLogIn::showLogIn();
    for (QLineEdit *box : {dialog->TxtUserName, dialog->TxtPasswd}) {
        box->clear();
        box->setFocus();
        // 65 characters are typed and 64 remain, so each box stops at 64.
        QTest::keyClicks(box, QString(65, QLatin1Char('x')));
        QCOMPARE(box->text().size(), 64);
    }
    QCOMPARE(dialog->TxtPasswd->echoMode(), QLineEdit::Password);
    // The style hint gives the character shown for each hidden password letter; it must be '*'.
    QCOMPARE(dialog->TxtPasswd->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dialog->TxtPasswd), int('*'));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("青岚书屋图书管理系统 V1.0 Beta 测试版 登陆"));
    // No button is default or auto-default, so Enter in a box is not taken as a click on a default
    // button, which would skip the moves tested above.
    for (QPushButton *b : {dialog->CmdLogoIn, dialog->CmdCancel, dialog->CmdHelp})
        QVERIFY(!b->isDefault() && !b->autoDefault());
}

// Characters outside the basic plane count once in the login boxes as in the boxes that make an
// account or its password: what can be set can be typed (or pasted) at the login.
void TestLogin::wideCharactersLogIn_data()
{
    // registers chooses the path that sets the value: registering a member card, or changing
    // admin's password.
    QTest::addColumn<bool>("registers");   // the member registers the card, or admin changes the password
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");

    // 63 'a' plus one emoji makes 64 characters but 65 UTF-16 units. A box limited by units would
    // cut off the emoji.
    const QString card = QString(63, QLatin1Char('a')) + QStringLiteral("😀");
    // 16 times "a😀" plus 16 times "𠮷b" gives 64 characters, 32 of them outside the basic plane,
    // which is 96 UTF-16 units.
    const QString wide = QStringLiteral("a😀").repeated(16) + QStringLiteral("𠮷b").repeated(16);
    QTest::newRow("card typed, 😀 at the last place") << true << Entry::Typed << card << card;
    QTest::newRow("card pasted, 😀 at the last place") << true << Entry::Pasted << card << card;
    QTest::newRow("password of 64, 32 of them wide, typed") << false << Entry::Typed << "admin" << wide;
    QTest::newRow("password of 64, 32 of them wide, pasted") << false << Entry::Pasted << "admin" << wide;
}

void TestLogin::wideCharactersLogIn()
{
    QFETCH(bool, registers);
    QFETCH(Entry, how);
    QFETCH(QString, account);
    QFETCH(QString, password);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;

    if (registers) {
        FrmRegMe dialog;
        dialog.show();
        // Types or pastes the card according to the row's Entry.
        enterText(dialog.TxtCard, account, how);
        dialog.TxtUName->setText(QStringLiteral("王五"));
        dialog.TxtUDanWei->setText(QStringLiteral("单位"));
        dialog.TxtUDiZhi->setText(QStringLiteral("地址"));
        dialog.CmdRegMe->click();
        QCOMPARE(messages.last().title, QStringLiteral("注册成功"));
        // Both the member table and the login table must hold the whole card. SQLite's hex of the
        // stored text is compared with utf8Hex of the account.
        for (const char *sql : {"SELECT hex(会员卡号) FROM 会员表 WHERE 姓名 = '王五'",
                                "SELECT hex(用户ID) FROM Admin WHERE 用户身份 = '会员'"}) {
            QSqlQuery q(db.raw());
            QVERIFY(q.exec(QString::fromUtf8(sql)) && q.next());
            QCOMPARE(q.value(0).toString(), utf8Hex(account));
        }
    } else {
        // The change-password dialog works on the account in UserID, here admin.
        Module1::UserID = account;
        FrmChgPasswd dialog;
        dialog.show();
        dialog.Form_Activate();
        // The current password is always typed; only the new password follows the row's entry
        // method.
        enterText(dialog.TxtPasswd, QStringLiteral("admin"), Entry::Typed);
        enterText(dialog.TxtNewPasswd, password, how);
        enterText(dialog.TxtNewPasswdC, password, how);
        dialog.CmdChgPass->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("用户密码修改成功！请牢记！")});
    }

    // Clears the registration or change messages so the check below sees only those from the
    // login.
    messages.clear();
    FrmLogIn *login = FrmLogIn::showLogIn();
    QVERIFY(QTest::qWaitForWindowActive(login));
    enterText(login->TxtUserName, account, how);
    enterText(login->TxtPasswd, password, how);
    login->CmdLogoIn->click();
    QCOMPARE(messages.texts(), QStringList{});
    QVERIFY(Module1::IsLogIn);
    QCOMPARE(Module1::UserID, account);
}

void TestLogin::escapeEndsTheProgram()
{
    FrmLogIn *dialog = FrmLogIn::showLogIn();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    // Escape on the login dialog ends the program once and destroys the dialog.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCOMPARE(m_ended, 1);
    QVERIFY(!FrmLogIn::instance());
}

void TestLogin::rolesRouteToTheirWorkspace_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("manager") << "经理" << "FrmAdminMain" << "书店经理工作环境";
    QTest::newRow("warehouse keeper") << "仓库管理员" << "FrmCangGuanMain" << "仓库管理员工作环境";
    QTest::newRow("sales clerk") << "售书员" << "FrmBookSellerMain" << "书店售书员工作环境";
    QTest::newRow("member") << "会员" << "FrmMemberMain" << "会员环境 书店全体员工热烈欢迎您的加入！";
    // A blank after 经理 makes the role differ, and it falls through to the guest workspace: roles
    // match exactly.
    QTest::newRow("manager with a trailing blank") << "经理 " << "FrmGuestMain" << "欢迎光临本店  欢迎参观  欢迎访问";
    QTest::newRow("empty role") << "" << "FrmGuestMain" << "欢迎光临本店  欢迎参观  欢迎访问";
    // 游客, an empty role and an unknown role all route to FrmGuestMain.
    QTest::newRow("guest account's role") << "游客" << "FrmGuestMain" << "欢迎光临本店  欢迎参观  欢迎访问";
}

void TestLogin::rolesRouteToTheirWorkspace()
{
    QFETCH(QString, role);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    rows::addLogin(db.raw(), {.account = QStringLiteral("user"), .password = data::password::hash(QStringLiteral("pw")), .role = role});
    ScriptedMessages messages;
    typeLogIn(QStringLiteral("user"), QStringLiteral("pw"))->CmdLogoIn->click();
    QVERIFY(Module1::IsLogIn);
    QCOMPARE(Module1::UserShenFen, role);
    FrmMain *main = FrmMain::instance();
    // The frame opens maximised with exactly one subwindow, the role's workspace, itself
    // maximised.
    QVERIFY(main->isMaximized());
    // As in every multiple-document frame, the maximised child's caption joins the frame's.
    QCOMPARE(main->windowTitle(), QStringLiteral("青岚书屋图书管理系统 V1.0 Beta 测试版 - [%1]").arg(caption));
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
    QCOMPARE(sub->widget()->objectName(), window);
    QCOMPARE(sub->windowTitle(), caption);
    QVERIFY(sub->isMaximized());
}

void TestLogin::closedWorkspaceReopensAnewAndMenusSwap()
{
    TestDatabase db;   // the workspace opens the shop's database
    REQUIRE_TEST_DATABASE(db);
    // Setting the role and calling FrmMain::open skips the login dialog entirely.
    Module1::UserShenFen = logins::memberRole();
    FrmMain *main = FrmMain::open();
    // workspaceWindow gives the open subwindow for that workspace, or null once it is closed.
    QMdiSubWindow *first = main->workspaceWindow(Workspace::Member);
    QVERIFY(first);
    // The workspace's menus stand in the menu bar, the main window's own ones not.
    const auto menuBarNames = [main] {
        QStringList names;
        for (QAction *a : main->menuBar()->actions())
            names << a->menu()->objectName();
        return names;
    };
    const QStringList workspaceMenus = menuBarNames();
    QVERIFY(!workspaceMenus.isEmpty());
    QVERIFY(!workspaceMenus.contains(QStringLiteral("frmMain_sys")));
    QVERIFY(!workspaceMenus.contains(QStringLiteral("frmMain_help")));
    // The status text is set here so the test can show that closing the workspace leaves it alone.
    main->setStatusText(QStringLiteral("会员政策及购书记录"));

    // Showing the open workspace again only brings it to the front.
    mainAction("FrmMainS_return")->trigger();
    // Still one subwindow, and the same object as before.
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(main->workspaceWindow(Workspace::Member), first);

    QPointer<QMdiSubWindow> closed = first;
    first->close();   // its close box: never refused
    // Delivering the deferred delete nulls the QPointer; processing events lets the menu bar swap
    // back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QVERIFY(!closed);
    QVERIFY(!main->workspaceWindow(Workspace::Member));
    // With no workspace, the main window's own two menus return to the menu bar.
    QCOMPARE(menuBarTitles(), (QStringList{QStringLiteral("系统(&S)"), QStringLiteral("系统帮助(&H)")}));
    QCOMPARE(main->statusText(), QStringLiteral("会员政策及购书记录"));
    QVERIFY(Module1::UserShenFen == QStringLiteral("会员"));

    // Ctrl+H reopens a new member workspace, and its menus come back in the same order as before.
    QTest::keySequence(main, QKeySequence(Qt::CTRL | Qt::Key_H));
    QVERIFY(main->workspaceWindow(Workspace::Member));
    QCOMPARE(menuBarNames(), workspaceMenus);
    main->workspaceWindow(Workspace::Member)->close();
    QCoreApplication::processEvents();
    // The pop-up menu's 返回 item also reopens the workspace after a close.
    main->findChild<QAction *>(QStringLiteral("pop_retuHome"))->trigger();
    QCOMPARE(workspaceName(), QStringLiteral("FrmMemberMain"));
}

void TestLogin::rightButtonOverEmptyAreaShowsThePopUpMenu()
{
    TestDatabase db;   // the workspace opens the shop's database
    REQUIRE_TEST_DATABASE(db);
    Module1::UserShenFen = logins::clerkRole();
    FrmMain *main = FrmMain::open();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // Over the open workspace, nothing.
    QWidget *workspace = main->workspaceWindow(Workspace::BookSeller)->widget();
    QTest::mouseClick(workspace, Qt::RightButton, {}, workspace->rect().center());
    // A right click inside an open workspace does not show the main window's pop-up.
    QVERIFY(!main->popMnu()->isVisible());

    main->closeWorkspace(Workspace::BookSeller);
    QCoreApplication::processEvents();
    QWidget *area = main->mdiArea()->viewport();
    // Left and middle clicks on the empty MDI area show nothing; only the right button does.
    QTest::mouseClick(area, Qt::LeftButton, {}, area->rect().center());
    QTest::mouseClick(area, Qt::MiddleButton, {}, area->rect().center());
    QVERIFY(!main->popMnu()->isVisible());
    QTest::mouseClick(area, Qt::RightButton, {}, area->rect().center());
    // QTRY waits, because the menu may appear only after further events.
    QTRY_VERIFY(main->popMnu()->isVisible());
    QStringList captions;
    for (QAction *a : main->popMnu()->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Separators are listed as "-". The blanks after 返回我的工作环境 are part of the expected caption.
    QCOMPARE(captions, (QStringList{QStringLiteral("记事本"), QStringLiteral("计算器"), QStringLiteral("-"),
                                    QStringLiteral("返回我的工作环境   "), QStringLiteral("注销"), QStringLiteral("-"),
                                    QStringLiteral("关于青岚书屋图书管理系统..."), QStringLiteral("帮助(&H)"),
                                    QStringLiteral("-"), QStringLiteral("联机帮助")}));
    // Hides the pop-up so it cannot outlive the row.
    main->popMnu()->hide();
}

void TestLogin::statusPanelsFollowClockAndLockKeys()
{
    TestDatabase db;   // the workspace opens the shop's database
    REQUIRE_TEST_DATABASE(db);
    // A fixed clock makes the date and time panels predictable.
    platform::setClockForTesting([] { return QDateTime(QDate(2004, 3, 5), QTime(9, 7, 0)); });
    bool caps = true;
    // The lambda reads caps by reference, so setting caps to false later changes what the next
    // read of the lock keys returns.
    platform::setLockKeysForTesting([&caps] { return platform::LockKeyState{caps, false}; });
    Module1::UserShenFen = logins::managerRole();
    FrmMain *main = FrmMain::open();
    // Panel 1 is checked by name only; panel 2 shows CAPS, enabled while caps lock is on, and
    // panel 3 stays disabled.
    QCOMPARE(main->statusPanel(1)->objectName(), QStringLiteral("frmMainSbar1"));
    QCOMPARE(main->statusPanel(2)->text(), QStringLiteral("CAPS"));
    QVERIFY(main->statusPanel(2)->isEnabled());
    QVERIFY(!main->statusPanel(3)->isEnabled());
    // Date and time use the system locale's short formats, so the test passes in any locale.
    QCOMPARE(main->statusPanel(4)->text(), QLocale::system().toString(QDate(2004, 3, 5), QLocale::ShortFormat));
    QCOMPARE(main->statusPanel(5)->text(), QLocale::system().toString(QTime(9, 7, 0), QLocale::ShortFormat));
    caps = false;
    // The panel is refreshed later rather than at once, so QTRY waits for it to turn disabled.
    QTRY_VERIFY(!main->statusPanel(2)->isEnabled());
    // Clock and lock-key hooks are global and cleanup does not reset the clock, so both are put
    // back here.
    platform::setClockForTesting({});
    platform::setLockKeysForTesting([] { return platform::LockKeyState{}; });
}

void TestLogin::logOff_data()
{
    QTest::addColumn<bool>("fromWorkspaceless");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("OK") << false << Answer::Ok;
    QTest::newRow("Cancel") << false << Answer::Cancel;
    QTest::newRow("OK without a workspace") << true << Answer::Ok;
}

void TestLogin::logOff()
{
    QFETCH(bool, fromWorkspaceless);
    QFETCH(Answer, answer);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    typeLogIn(QStringLiteral("admin"), QStringLiteral("admin"))->CmdLogoIn->click();
    QVERIFY(Module1::IsLogIn);
    QPointer<FrmMain> main = FrmMain::instance();
    if (fromWorkspaceless) {
        // Closing the admin workspace puts the main window's own 注销 item back in the menu bar.
        main->closeWorkspace(Workspace::Admin);
        QCoreApplication::processEvents();
    }

    // The answer is scripted before the item is triggered, because the question is shown during
    // the trigger.
    messages.answer(answer);
    // With a workspace open, its menus stand in the menu bar in place of the main window's.
    mainAction(fromWorkspaceless ? "frmMainS_logOff" : "MAdminS_logOff")->trigger();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("注销当前用户"));
    QCOMPARE(messages.last().text, QStringLiteral("你确定要注销吗？"));
    QCOMPARE(messages.last().icon, Icon::Question);
    // 注销 asks with OK and Cancel; only OK logs off.
    QCOMPARE(messages.last().buttons, ui::Buttons::OkCancel);
    // Deferred deletes are delivered so a logged-off main window is really gone and the QPointer
    // reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    if (answer == Answer::Cancel) {
        QVERIFY(main);
        QCOMPARE(Module1::UserShenFen, QStringLiteral("经理"));
        QVERIFY(Module1::IsLogIn);
        QVERIFY(!FrmLogIn::instance());
        QCOMPARE(workspaceName(), QStringLiteral("FrmAdminMain"));
        return;
    }
    QVERIFY(!main);
    QCOMPARE(Module1::UserShenFen, QString());
    QVERIFY(!Module1::IsLogIn);
    // Logging off clears the role but keeps UserID as the last account.
    QCOMPARE(Module1::UserID, QStringLiteral("admin"));
    FrmLogIn *again = FrmLogIn::instance();
    // A fresh login dialog with empty boxes is the only window shown, and the program does not
    // end.
    QVERIFY(again && again->isVisible());
    QCOMPARE(again->TxtUserName->text(), QString());
    QCOMPARE(again->TxtPasswd->text(), QString());
    QCOMPARE(shownWindows(), QStringList{QStringLiteral("FrmLogIn")});
    QCOMPARE(m_ended, 0);
}

void TestLogin::closingTheMainWindowLogsOffWithoutAsking()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    typeLogIn(QStringLiteral("admin"), QStringLiteral("admin"))->CmdLogoIn->click();
    QPointer<FrmMain> main = FrmMain::instance();
    QPointer<QMdiSubWindow> workspace = main->workspaceWindow(Workspace::Admin);
    // Closing the frame asks nothing and logs off just as 注销 with OK does; the workspace is
    // destroyed with it.
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(messages.count(), 0);
    QVERIFY(!main);
    QVERIFY(!workspace);
    QCOMPARE(Module1::UserShenFen, QString());
    QVERIFY(!Module1::IsLogIn);
    QCOMPARE(Module1::UserID, QStringLiteral("admin"));
    QCOMPARE(shownWindows(), QStringList{QStringLiteral("FrmLogIn")});
}

void TestLogin::exit_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::newRow("OK") << Answer::Ok;
    QTest::newRow("Cancel") << Answer::Cancel;
}

void TestLogin::exit()
{
    QFETCH(Answer, answer);
    TestDatabase db;   // the workspace opens the shop's database
    REQUIRE_TEST_DATABASE(db);
    Module1::UserShenFen = logins::keeperRole();
    // Logged-in state is set by hand, since the frame is opened without the login dialog.
    Module1::IsLogIn = true;
    QPointer<FrmMain> main = FrmMain::open();
    ScriptedMessages messages;
    messages.answer(answer);
    // Created before the trigger, so any show of the login dialog during the exit is caught.
    LogInShows logInShows;
    mainAction("MCangGuanS_exit")->trigger();   // the workspace's item
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(logInShows.count, 0);   // not even for a moment on the way out
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("你确定要退出吗？")});
    QCOMPARE(messages.last().title, QStringLiteral("退出系统"));
    // On Cancel the frame and its keeper workspace remain and the program keeps running.
    if (answer == Answer::Cancel) {
        QVERIFY(main);
        QCOMPARE(workspaceName(), QStringLiteral("FrmCangGuanMain"));
        QCOMPARE(m_ended, 0);
        return;
    }
    QVERIFY(!main);
    QCOMPARE(m_ended, 1);
    // On OK the program ends once and no window of it remains shown.
    QCOMPARE(shownWindows(), QStringList());
}

void TestLogin::programsThatCannotStart_data()
{
    // variable names the environment variable that gives the program a menu item starts.
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");
    QTest::newRow("notepad") << QByteArray("QLSW_NOTEPAD") << "MfrmMainS_notepad" << "无法打开记事本！";
    QTest::newRow("calculator") << QByteArray("QLSW_CALCULATOR") << "FrmMnuS_jsq" << "无法打开计算器！";
    QTest::newRow("browser") << QByteArray("QLSW_BROWSER") << "FMH_webHlp" << "无法打开浏览器！";
    QTest::newRow("pop-up notepad") << QByteArray("QLSW_NOTEPAD") << "POP_jsb" << "无法打开记事本！";
    QTest::newRow("pop-up browser") << QByteArray("QLSW_BROWSER") << "pop_webHlp" << "无法打开浏览器！";
}

void TestLogin::programsThatCannotStart()
{
    QFETCH(QByteArray, variable);
    QFETCH(QString, item);
    QFETCH(QString, message);
    TestDatabase db;   // the workspace opens the shop's database
    REQUIRE_TEST_DATABASE(db);
    Module1::UserShenFen = logins::memberRole();
    FrmMain *main = FrmMain::open();
    main->closeWorkspace(Workspace::Member);
    QCoreApplication::processEvents();
    ScriptedMessages messages;

    // A program that can be started raises no message.
    qputenv(variable.constData(), "true");
    main->findChild<QAction *>(item)->trigger();
    QCOMPARE(messages.count(), 0);

    // A path to no program makes the start fail, which shows one warning naming the program.
    qputenv(variable.constData(), "/nonexistent/qlsw-no-such-program");
    main->findChild<QAction *>(item)->trigger();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("打开程序出错"));
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().icon, Icon::Warning);
    // A failed start leaves the main window and the member's role as they were.
    QCOMPARE(FrmMain::instance(), main);
    QCOMPARE(Module1::UserShenFen, QStringLiteral("会员"));
}

void TestLogin::aboutAndHelpHandOverToEachOther()
{
    // About → 帮助(&H) → 关于(&A) → 确定: each box closes before the next opens, and the caller
    // waits until the last has closed.
    QStringList seen;
    // openAboutBox blocks in the boxes' own event loops, so a timer polling every 20 ms drives
    // them from inside.
    QTimer driver;
    driver.setInterval(20);
    int step = 0;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // A box is driven once it is the active window: its keys go to its focus widget then.
        QWidget *modal = QApplication::activeModalWidget();
        // A box is skipped until it is both visible and active, since keys sent earlier would go
        // elsewhere.
        if (!modal || !modal->isVisible() || !modal->isActiveWindow())
            return;
        // Counts the about and help boxes shown at the same time. The expected ":1" on every entry
        // proves each box closed before the next opened.
        int shownBoxes = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && (qobject_cast<frmAbout *>(w) || qobject_cast<FrmHelp *>(w)))
                ++shownBoxes;
        seen << QStringLiteral("%1:%2").arg(modal->objectName()).arg(shownBoxes);
        if (auto *about = qobject_cast<frmAbout *>(modal)) {
            // The first about box presses cmdSysInfo to open help; the second presses cmdOK to
            // finish.
            QCOMPARE(about->lblVersion->text(), QStringLiteral("版本号：V1.0 Beta"));
            (step++ == 0 ? about->cmdSysInfo : about->cmdOK)->click();
        } else if (auto *help = qobject_cast<FrmHelp *>(modal)) {
            QTest::keyClick(help, Qt::Key_Tab);   // focus on 关于(&A): Enter presses it
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    });
    driver.start();
    // After 5 s any modal box still open is closed, so a hand-over that stalls ends the test
    // instead of hanging the run.
    QTimer::singleShot(5000, [] {
        if (QWidget *stray = QApplication::activeModalWidget())
            stray->close();
    });
    // Returns only after the last box has closed.
    openAboutBox(nullptr);
    driver.stop();
    // About, then help, then about again, each alone on screen.
    QCOMPARE(seen, (QStringList{QStringLiteral("frmAbout:1"), QStringLiteral("FrmHelp:1"), QStringLiteral("frmAbout:1")}));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // Esc closes the help box.
    QTimer::singleShot(50, [] {
        // Escape goes to the help box once it is up; openHelpBox returns when it closes.
        if (QWidget *modal = QApplication::activeModalWidget())
            QTest::keyClick(modal, Qt::Key_Escape);
    });
    openHelpBox(nullptr);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestLogin::helpTextIsThePiecesInOrder()
{
    const QString text = helpText();
    // Paragraphs are split at CRLF: 8 pieces, with 2 and 4 empty as blank lines.
    const QStringList paragraphs = text.split(QStringLiteral("\r\n"));
    QCOMPARE(paragraphs.size(), 8);
    QVERIFY(paragraphs[0].startsWith(QStringLiteral("青岚书屋图书管理系统 V1.0 Beta 测试版 面向中小型书店")));
    QVERIFY(paragraphs[0].endsWith(QStringLiteral("物流管理，旨在实现书店管理信息化。")));
    // The blank after 基本统计分析等。 is kept.
    QVERIFY(paragraphs[1].endsWith(QStringLiteral("基本统计分析等。 ")));
    QVERIFY(paragraphs[1].contains(QStringLiteral("分别拥有不同的权限")));
    QCOMPARE(paragraphs[2], QString());
    QCOMPARE(paragraphs[3], QStringLiteral("用户权限："));
    QCOMPARE(paragraphs[4], QString());
    QCOMPARE(paragraphs[5], QStringLiteral("（一）经理权限：主要包括各种统计分析、员工管理、制定会员政策等等。"));
    QCOMPARE(paragraphs[6], QStringLiteral("（二）仓库管理员权限：包含进书管理、供应商管理、库存管理、退货管理等."));
    QCOMPARE(paragraphs[7], QStringLiteral("（三）售书员权限：包含售书管理、会员管理等。"));

    FrmHelp help;
    QCOMPARE(help.windowTitle(), QStringLiteral("青岚书屋图书管理系统  系统帮助"));
    // The help label shows the same pieces joined with plain newlines.
    QCOMPARE(help.Label3->text().split(QLatin1Char('\n')), paragraphs);
}

void TestLogin::pictureIsSharpAtTheScreensScale_data()
{
    QTest::addColumn<bool>("about");
    QTest::newRow("about box") << true;
    QTest::newRow("help box") << false;
}

// The book picture has a pixel of its own for every pixel of the screen it is drawn on, at the
// scale the screen runs at (this test also runs at 150 % and 200 %), and keeps its size.
void TestLogin::pictureIsSharpAtTheScreensScale()
{
    QFETCH(bool, about);
    // The unique_ptr owns whichever box the row creates and deletes it when the test function
    // returns.
    std::unique_ptr<QDialog> box;
    QLabel *picture = nullptr;
    if (about) {
        auto *d = new frmAbout;
        box.reset(d);
        picture = d->picIcon;
    } else {
        auto *d = new FrmHelp;
        box.reset(d);
        picture = d->Picture1;
    }
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const QPixmap shown = picture->pixmap();
    const QSizeF drawn = shown.deviceIndependentSize();
    const qreal scale = picture->devicePixelRatioF();
    // The pixmap must have at least as many pixels as its logical size times the label's device
    // pixel ratio. For example, 112 logical pixels at scale 1.5 need at least 168.
    QVERIFY2(shown.width() >= drawn.width() * scale && shown.height() >= drawn.height() * scale,
             qPrintable(QStringLiteral("%1 x %2 pixels drawn over %3 x %4 at scale %5")
                            .arg(shown.width()).arg(shown.height()).arg(drawn.width()).arg(drawn.height()).arg(scale)));
    // The logical width is 112 at every scale, the height at most 120, and the label is exactly
    // the picture's size.
    QCOMPARE(drawn.width(), 112.0);
    QVERIFY(drawn.height() <= 120);
    QCOMPARE(picture->size(), drawn.toSize());
}

// QTEST_MAIN creates the QApplication and runs TestLogin. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
