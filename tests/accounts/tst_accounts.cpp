/*
 * Tests the account dialogs: creating members and employees, the two person browsers, changing
 * one's own and others' passwords, and editing profiles, each test over a fresh test database. A
 * test builds a dialog, fills its boxes or drives it with keys, and ScriptedMessages records each
 * message box with its title, text, icon and buttons; rows are then read back with SQL and logins
 * tried through the real login routine. runChain replaces every dialog's exec(), so the chains
 * opened by accounts::openUserAdmin and openHYMemo run without blocking. FailingDisk and the
 * triggers made by failWrites make reads or writes fail, to check what is said and that nothing is
 * left half-written.
 */
#include "FailingDisk.h"
#include "FocusWalk.h"
#include "Rows.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"
#include "TextEntry.h"
#include "WindowChecks.h"

#include "accounts/AccountCreation.h"
#include "accounts/AccountStore.h"
#include "accounts/Accounts.h"
#include "accounts/Browsers.h"
#include "accounts/Passwords.h"
#include "accounts/Profiles.h"
#include "data/Password.h"
#include "login/FrmMain.h"
#include "login/Module1.h"
#include "platform/Clock.h"
#include "session/Logins.h"
#include "ui/DialogChain.h"
#include "ui/KeyboardRules.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>

using ui::Answer;
using ui::Icon;

namespace {

// The date of every profile these tests add; the edit tests compare stored dates with it to show
// an edit keeps them.
const QString Stamp = QStringLiteral("2020-01-02 03:04:05");

int count(QSqlDatabase db, const QString &table, const QString &column, const QString &value)
{
    // The value is bound as a parameter, so a key holding quotes or % is compared as plain text.
    return countRows(db, table, column + QStringLiteral(" = ?"), {value});
}

// The rows of these tests: the values they share, each test giving the rest. A member's and an
// employee's login has the account as its password.
void addLogin(QSqlDatabase db, const QString &account, const QString &password, const QString &role,
              rows::Caller caller = rows::Caller::current())
{
    // Only the hash of the password is stored; the caller value is passed on unchanged to
    // rows::addLogin.
    rows::addLogin(db, {.account = account, .password = data::password::hash(password), .role = role}, caller);
}

void addMember(QSqlDatabase db, const QString &card, const QString &name, const QVariant &sex = QStringLiteral("男"),
               bool withLogin = true, rows::Caller caller = rows::Caller::current())
{
    rows::addMember(db,
                    {.card = card, .level = QStringLiteral("★★☆☆☆"), .name = name, .sex = sex,
                     .address = QStringLiteral("青岚路2号"), .employer = QStringLiteral("青岚中学"),
                     .email = QStringLiteral("m@example.com"), .phone = QStringLiteral("12345"),
                     .motto = QStringLiteral("读书"), .registered = Stamp},
                    caller);
    // withLogin false leaves a profile with no Admin row of its own, which memberDeletion uses
    // when the card's login belongs to someone else.
    if (withLogin)
        addLogin(db, card, card, QStringLiteral("会员"), caller);
}

void addEmployee(QSqlDatabase db, const QString &account, const QString &name, const QString &role,
                 rows::Caller caller = rows::Caller::current())
{
    rows::addEmployee(db,
                      {.account = account, .name = name, .sex = QStringLiteral("女"), .address = QStringLiteral("青岚路3号"),
                       .mobile = QStringLiteral("13900000000"), .email = QStringLiteral("e@example.com"),
                       .phone = QStringLiteral("67890"), .motto = QStringLiteral("勤勉"), .created = Stamp},
                      caller);
    // The role is stored as given, so a test can give an employee an empty role or a member's
    // role.
    addLogin(db, account, account, role, caller);
}

// A sale of one copy of B1 to the card; the title is laid with the first sale.
void addSale(QSqlDatabase db, const QString &card, rows::Caller caller = rows::Caller::current())
{
    // B1 is added only when absent, so a second sale to any card reuses it.
    if (countRows(db, QStringLiteral("Book"), QStringLiteral("图书编号 = 'B1'")) == 0)
        rows::addTitle(db, {.number = QStringLiteral("B1"), .name = QStringLiteral("书"), .stock = 1}, caller);
    rows::addSale(db,
                  {.title = QStringLiteral("B1"), .quantity = 1, .card = card, .discount = 1, .amount = 10,
                   .date = QStringLiteral("2020-1-2."), .note = QStringLiteral("无")},
                  caller);
}

// Makes the database refuse one kind of write on one table, as a failing disk or a full one would.
void failWrites(QSqlDatabase db, const QString &when, const QString &table)
{
    // RAISE(ABORT) undoes the refused statement, so the write leaves no row, and its text appears
    // in the message tests look for; the trigger's name comes from the hash of the kind and the
    // table, so refusals of different kinds on one table get different names.
    exec(db, QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, '写入被拒绝'); END")
                 .arg(QString::number(qHash(when + table)), when, table));
}

// Logs in through the real login routine and answers whether it succeeded.
bool logsIn(const QString &account, const QString &password)
{
    // The login's own messages are answered here, so logsIn can be called in the middle of a test
    // whose recorded messages are checked afterwards.
    ScriptedMessages quiet;
    Module1::UserLogIn(account, password);
    const bool in = Module1::IsLogIn;
    // The main window a successful login opens is closed and its deferred delete run, and IsLogIn
    // is reset, so each logsIn starts logged out and leaves no window behind.
    FrmMain::closeQuietly();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Module1::IsLogIn = false;
    return in;
}

// The user moves the focus out of a box (Tab), or a message box takes it.
// The user leaves a box of a dialog on screen (only there does a move count).
void leave(QWidget *box, Qt::FocusReason reason = Qt::TabFocusReason)
{
    // The event is sent straight to the box, so the focus does not really move; only the box's
    // focus-out handling sees the reason given.
    box->window()->show();
    QFocusEvent out(QEvent::FocusOut, reason);
    QApplication::sendEvent(box, &out);
}

QString browserButtons(const PersonBrowser &b)
{
    QString s;
    // One character per button in this fixed order, + for enabled and - for disabled: e.g.
    // --++++++ is every button on except First and Up.
    for (QPushButton *button : {b.CmdFirst, b.CmdUp, b.CmdNext, b.CmdLast, b.CmdNew, b.CmdUpdate, b.CmdDelete, b.CmdClose})
        s += button->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
    return s;
}

// Runs an entry function with every dialog's exec() replaced: each dialog is activated as on its
// first showing, `drive` acts in it, and the names of the dialogs shown are collected.
QStringList runChain(void (*open)(QWidget *), std::function<void(QDialog &)> drive = {})
{
    QStringList shown;
    // Each dialog is recorded by its object name; a DataDialog is activated here by hand, since it
    // is never really shown.
    ui::setDialogExecForTesting([&](QDialog &dialog) {
        shown << dialog.objectName();
        if (auto *d = qobject_cast<ui::DataDialog *>(&dialog))
            d->Form_Activate();
        // drive is skipped when the activation has already accepted the dialog, e.g. a browser
        // that handed over to a creation dialog.
        if (drive && dialog.result() != QDialog::Accepted)
            drive(dialog);
        // The replaced exec() answers the dialog's result, so the entry function goes on as if the
        // user had closed the dialog that way.
        return dialog.result();
    });
    open(nullptr);
    // Reset before returning, so later exec() calls are real; cleanup resets it as well when a
    // check fails inside the chain.
    ui::setDialogExecForTesting(nullptr);
    return shown;
}

} // namespace

// Each slot runs over its own database made in init; the _data slots give the rows of the test
// after which each is named.
class TestAccounts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The keyboard and focus rules of every window, as the program installs them where it starts.
    void initTestCase() { ui::installKeyboardRules(); }
    void init();
    void cleanup();

    void creationChecksInOrder_data();
    void creationChecksInOrder();
    void createdAccountsLogInWithTheirNumber();
    void creationIsOneUnit_data();
    void creationIsOneUnit();
    void creationSaysAFailedCheckAlone_data();
    void creationSaysAFailedCheckAlone();

    void browsersEditAndKeepTheDates();
    void employeeDeletion_data();
    void employeeDeletion();
    void deletingTheLastEmployeeLeadsToCreation();
    void memberDeletion_data();
    void memberDeletion();
    void memberBrowserIsReadOnlyForTheKeeper_data();
    void memberBrowserIsReadOnlyForTheKeeper();
    void browsersEndTheProgramWhenTheyCannotLoad();
    void browserSaysACountItCannotRead_data();
    void browserSaysACountItCannotRead();

    void ownPasswordChecksInOrder_data();
    void ownPasswordChecksInOrder();
    void ownPasswordSaysAFailedCheckAlone();
    void othersPasswordsByScope_data();
    void othersPasswordsByScope();
    void lookUpRunsOnlyOnTheUsersFocusMoves();
    void realMessageBoxDoesNotRepeatTheLookUp();
    void missingAccountQuestion_data();
    void missingAccountQuestion();

    void ownProfile_data();
    void ownProfile();
    void ownProfileSaveFailureLeavesTheRow();
    void profileByKeyChecksInOrder_data();
    void profileByKeyChecksInOrder();
    void profileByKeyWritesTheRowShown();

    void captions();
    void browserHandsOverInRealDialogs();

private:
    // Made anew in init and dropped in cleanup, so no test sees another's rows or triggers.
    std::unique_ptr<TestDatabase> m_db;
    // Counts the calls of the program-end hook, which init replaces so that ending the program
    // only counts.
    int m_ended = 0;
};

void TestAccounts::init()
{
    m_db = std::make_unique<TestDatabase>();
    REQUIRE_TEST_DATABASE(*m_db);
    // Module1's login state is cleared, and the clock is fixed at the time creationChecksInOrder
    // expects in the dates of new rows.
    Module1::resetForTesting();
    Module1::setProgramEndForTesting([this] { ++m_ended; });
    platform::setClockForTesting([] { return QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)); });
    // Zeroed after the hook is installed, so each test starts with no program end counted.
    m_ended = 0;
}

void TestAccounts::cleanup()
{
    ui::setDialogExecForTesting(nullptr);
    platform::setClockForTesting(nullptr);
    // Windows waiting for deletion are deleted before the database is dropped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_db.reset();
}

// --- account creation -----------------------------------------------------------------------

void TestAccounts::creationChecksInOrder_data()
{
    // Each row is one click of the create button with the boxes as given and the sex set to
    // female; the title, text and focus expected follow, an empty focus meaning the account was
    // created.
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("danWei");
    QTest::addColumn<QString>("diZhi");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // The text of a success starts with this line, then goes on by the kind of account created.
    const QString ok = QStringLiteral("恭喜你，注册成功！\r\n");
    QTest::newRow("member: card empty, all empty") << true << "" << "" << "" << "" << "" << "会员注册" << "请填写会员卡号！" << "TxtCard";
    QTest::newRow("member: name") << true << "M1" << "" << "" << "单位" << "地址" << "会员注册" << "请填写会员的姓名！" << "TxtUName";
    QTest::newRow("member: unit") << true << "M1" << "张三" << "" << "" << "地址" << "会员注册" << "请填写会员所在单位！" << "TxtUDanWei";
    QTest::newRow("member: address") << true << "M1" << "张三" << "" << "单位" << "" << "会员注册" << "请填写会员的地址！" << "TxtUDiZhi";
    // admin and Guest are logins of the laid database, so both are taken; the comparison minds
    // case, so guest is still free.
    QTest::newRow("member: card taken by the manager") << true << "admin" << "张三" << "" << "单位" << "地址" << "会员注册"
                                                       << "这个会员卡号已经被注册！请另选一个！" << "TxtCard";
    QTest::newRow("member: card taken by Guest") << true << "Guest" << "张三" << "" << "单位" << "地址" << "会员注册"
                                                 << "这个会员卡号已经被注册！请另选一个！" << "TxtCard";
    QTest::newRow("member: case counts, guest is free") << true << "guest" << "张三" << "" << "单位" << "地址" << "注册成功"
                                                        << ok + "会员的帐号和密码就是你填写的会员卡号！\r\n请会员自行修改密码或立即修改密码。" << "";
    // Quotes and % in the card, and a single blank as a value, are stored as typed: a blank counts
    // as filled.
    QTest::newRow("member: blanks, quotes and % stored as typed") << true << " 'x%\" " << " " << "" << " " << "%'" << "注册成功"
                                                                  << ok + "会员的帐号和密码就是你填写的会员卡号！\r\n请会员自行修改密码或立即修改密码。" << "";
    QTest::newRow("member: 300 characters stored whole") << true << "M300" << QString(300, QChar(0x540D)) << "" << "单位"
                                                         << QString(300, QLatin1Char('a')) << "注册成功"
                                                         << ok + "会员的帐号和密码就是你填写的会员卡号！\r\n请会员自行修改密码或立即修改密码。" << "";
    // E9 and M9 are profiles added by the test without a login; their keys still count as taken,
    // for a member and for an employee alike.
    QTest::newRow("member: card of an employee without a login") << true << "E9" << "张三" << "" << "单位" << "地址" << "会员注册"
                                                                  << "这个会员卡号已经被注册！请另选一个！" << "TxtCard";
    QTest::newRow("member: card of a member without a login") << true << "M9" << "张三" << "" << "单位" << "地址" << "会员注册"
                                                              << "这个会员卡号已经被注册！请另选一个！" << "TxtCard";
    QTest::newRow("employee: card") << false << "" << "李四" << "售书员" << "" << "地址" << "创建员工帐号" << "请填写员工帐号！" << "TxtCard";
    QTest::newRow("employee: name") << false << "E1" << "" << "售书员" << "" << "地址" << "创建员工帐号" << "请填写员工的姓名！" << "TxtUName";
    // The role box's placeholder and an empty role give the same message and 经理 is refused; any
    // other text, from the list or typed in, is accepted.
    QTest::newRow("employee: role placeholder") << false << "E1" << "李四" << "请选择员工身份" << "" << "地址" << "创建员工帐号"
                                                << "请选择员工的身份！" << "ComboShenFen";
    QTest::newRow("employee: role empty") << false << "E1" << "李四" << "" << "" << "地址" << "创建员工帐号" << "请选择员工的身份！" << "ComboShenFen";
    QTest::newRow("employee: manager refused") << false << "E1" << "李四" << "经理" << "" << "地址" << "创建员工帐号"
                                               << "不能创建经理帐号！请选择其他员工身份！" << "ComboShenFen";
    // For an employee TxtUDanWei is the mobile box; left empty, it is filled with 无 before the
    // address check fails.
    QTest::newRow("employee: address, mobile defaulted") << false << "E1" << "李四" << "售书员" << "" << "" << "创建员工帐号"
                                                         << "请填写员工的地址！" << "TxtUDiZhi";
    QTest::newRow("employee: account taken") << false << "Guest" << "李四" << "售书员" << "" << "地址" << "创建员工帐号"
                                             << "这个员工帐号已经被注册！请另选一个！" << "TxtCard";
    QTest::newRow("employee: card of a member without a login") << false << "M9" << "李四" << "售书员" << "" << "地址" << "创建员工帐号"
                                                                << "这个员工帐号已经被注册！请另选一个！" << "TxtCard";
    QTest::newRow("employee: account of an employee without a login") << false << "E9" << "李四" << "售书员" << "" << "地址"
                                                                      << "创建员工帐号" << "这个员工帐号已经被注册！请另选一个！" << "TxtCard";
    QTest::newRow("employee: a role of the list") << false << "E1" << "李四" << "仓库管理员" << "" << "地址" << "注册成功"
                                                  << ok + "员工的帐号和密码就是你填写的员工帐号！\r\n请员工自行修改密码或立即修改密码。" << "";
    QTest::newRow("employee: a role typed in") << false << "E1" << "李四" << "实习生" << "" << "地址" << "注册成功"
                                               << ok + "员工的帐号和密码就是你填写的员工帐号！\r\n请员工自行修改密码或立即修改密码。" << "";
}

void TestAccounts::creationChecksInOrder()
{
    QFETCH(bool, member);
    QFETCH(QString, card);
    QFETCH(QString, name);
    QFETCH(QString, role);
    QFETCH(QString, danWei);
    QFETCH(QString, diZhi);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    // Profile rows left without a login still hold their keys.
    rows::addEmployee(m_db->raw(), {.account = "E9", .name = "旧"});
    rows::addMember(m_db->raw(), {.card = "M9", .name = "旧"});
    ScriptedMessages messages;
    std::unique_ptr<AccountCreation> dialog;
    if (member)
        dialog = std::make_unique<FrmRegMe>();
    else
        dialog = std::make_unique<FrmNewUser>();
    // Building the dialog says nothing.
    QCOMPARE(messages.count(), 0);
    dialog->TxtCard->setText(card);
    dialog->TxtUName->setText(name);
    // Only the employee dialog has a role box; in the member dialog ComboShenFen is null.
    if (dialog->ComboShenFen)
        dialog->ComboShenFen->setEditText(role);
    dialog->TxtUDanWei->setText(danWei);
    dialog->TxtUDiZhi->setText(diZhi);
    dialog->OptionFemail->setChecked(true);
    // The number of logins before the click, so that only a success is seen to add exactly one.
    const int logins = countRows(m_db->raw(), QStringLiteral("Admin"));

    dialog->CmdRegMe->click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, title);
    QCOMPARE(messages.last().text, message);
    const bool created = title == QStringLiteral("注册成功");
    QCOMPARE(messages.last().icon, created ? Icon::Question : Icon::Warning);
    QCOMPARE(messages.last().buttons, ui::Buttons::Ok);
    // The create button stays enabled whatever the outcome.
    QVERIFY(dialog->CmdRegMe->isEnabled());
    QCOMPARE(countRows(m_db->raw(), QStringLiteral("Admin")), logins + (created ? 1 : 0));
    if (!created) {
        QCOMPARE(focusName(dialog.get()), focus);
        if (message.startsWith(QStringLiteral("这个"))) {   // refused as taken: the defaults are in, the card selected
            QCOMPARE(dialog->TxtUMail->text(), QStringLiteral("无"));
            QCOMPARE(dialog->TxtUMemo->toPlainText(), QStringLiteral("无"));
            QCOMPARE(dialog->TxtCard->selectedText(), card);
        }
        // An employee's empty mobile is filled with 无 before the address is checked.
        if (!member && focus == QStringLiteral("TxtUDiZhi"))
            QCOMPARE(dialog->TxtUDanWei->text(), QStringLiteral("无"));
        return;
    }

    // Both rows as typed; the boxes emptied, the sex choice and the role kept.
    QSqlQuery q(m_db->raw());
    // The employee query reads an empty string in the level's place, so both kinds are read at the
    // same indexes: 2 is the unit or the mobile, 5 the level.
    q.prepare(member ? QStringLiteral("SELECT 姓名, 性别, 单位, 地址, 电子邮件, 会员等级, 注册日期 FROM 会员表 WHERE 会员卡号 = ?")
                     : QStringLiteral("SELECT 姓名, 性别, 手机, 地址, 电子邮件, '', 创建日期 FROM 员工表 WHERE 员工帐号 = ?"));
    q.addBindValue(card);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toString(), name);
    QCOMPARE(q.value(1).toString(), QStringLiteral("女"));
    QCOMPARE(q.value(2).toString(), member ? danWei : QStringLiteral("无"));
    QCOMPARE(q.value(3).toString(), diZhi);
    QCOMPARE(q.value(4).toString(), QStringLiteral("无"));
    // A new member gets the level ☆☆☆☆☆, not the ★★☆☆☆ the test helpers write.
    QCOMPARE(q.value(5).toString(), member ? QStringLiteral("☆☆☆☆☆") : QString());
    // The date is the fixed clock's time set in init.
    QCOMPARE(q.value(6).toString(), QStringLiteral("2026-05-06 07:08:09"));
    QCOMPARE(scalar(m_db->raw(), QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {card}).toString(),
             member ? QStringLiteral("会员") : role);
    // After a success each text box and the motto are emptied, while the sex and the role chosen
    // stay.
    for (QLineEdit *box : {dialog->TxtCard, dialog->TxtUName, dialog->TxtUDanWei, dialog->TxtUDiZhi, dialog->TxtUMail,
                           dialog->TxtUDianHua})
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    QVERIFY(dialog->TxtUMemo->toPlainText().isEmpty());
    QVERIFY(dialog->OptionFemail->isChecked());
    if (!member)
        QCOMPARE(dialog->ComboShenFen->currentText(), role);
}

void TestAccounts::createdAccountsLogInWithTheirNumber()
{
    ScriptedMessages messages;
    FrmRegMe dialog;
    // The card box holds at most 64 characters, as the next check shows.
    const QString card = QString(64, QLatin1Char('7'));
    dialog.TxtCard->setText(card + QStringLiteral("8"));   // the 65th character does not go in
    QCOMPARE(dialog.TxtCard->text(), card);
    dialog.TxtUName->setText(QStringLiteral("王五"));
    dialog.TxtUDanWei->setText(QStringLiteral("单位"));
    dialog.TxtUDiZhi->setText(QStringLiteral("地址"));
    dialog.CmdRegMe_Click();
    QCOMPARE(messages.last().title, QStringLiteral("注册成功"));
    const QString stored = scalar(m_db->raw(), QStringLiteral("SELECT 用户密码 FROM Admin WHERE 用户ID = ?"), {card}).toString();
    QVERIFY(stored != card);   // a hash, never the card itself
    // The new member logs in with its card as its password, and a password one character shorter
    // fails.
    QVERIFY(logsIn(card, card));
    QVERIFY(!logsIn(card, card.left(63)));
}

void TestAccounts::creationIsOneUnit_data()
{
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("setUp");   // what makes the unit fail half-way
    // login refuses the Admin insert and profile refuses the profile table's; in every case
    // neither row of N1 may remain.
    QTest::newRow("member: login refused") << true << "login";
    QTest::newRow("employee: login refused") << false << "login";
    QTest::newRow("member: profile refused") << true << "profile";
    QTest::newRow("employee: profile refused") << false << "profile";
}

void TestAccounts::creationIsOneUnit()
{
    QFETCH(bool, member);
    QFETCH(QString, setUp);
    const QString table = member ? QStringLiteral("会员表") : QStringLiteral("员工表");
    const QString key = member ? QStringLiteral("会员卡号") : QStringLiteral("员工帐号");
    // Only the insert into one table is refused; the other insert of the same creation must be
    // undone with it.
    failWrites(m_db->raw(), QStringLiteral("INSERT"), setUp == QStringLiteral("login") ? QStringLiteral("Admin") : table);

    ScriptedMessages messages;
    std::unique_ptr<AccountCreation> dialog;
    if (member)
        dialog = std::make_unique<FrmRegMe>();
    else
        dialog = std::make_unique<FrmNewUser>();
    dialog->TxtCard->setText(QStringLiteral("N1"));
    dialog->TxtUName->setText(QStringLiteral("新"));
    if (dialog->ComboShenFen)
        dialog->ComboShenFen->setCurrentIndex(0);
    dialog->TxtUDanWei->setText(QStringLiteral("单位"));
    dialog->TxtUDiZhi->setText(QStringLiteral("地址"));
    dialog->CmdRegMe_Click();
    QCOMPARE(messages.last().title, QStringLiteral("注册失败"));
    QCOMPARE(messages.last().text, QStringLiteral("注册失败，操作数据库发生错误！"));
    // Neither the login nor the profile of N1 remains, whichever of the two inserts was refused.
    QCOMPARE(count(m_db->raw(), QStringLiteral("Admin"), QStringLiteral("用户ID"), QStringLiteral("N1")), 0);
    QCOMPARE(countRows(m_db->raw(), table, key + QStringLiteral(" = 'N1'")), 0);
    // The typed card stays for another try, and the mail default 无 filled in during the checks
    // stays as well.
    QCOMPARE(dialog->TxtCard->text(), QStringLiteral("N1"));
    QCOMPARE(dialog->TxtUMail->text(), QStringLiteral("无"));
    QVERIFY(dialog->CmdRegMe->isEnabled());
}

// --- the browsers ---------------------------------------------------------------------------

void TestAccounts::creationSaysAFailedCheckAlone_data()
{
    QTest::addColumn<bool>("member");
    QTest::addColumn<QStringList>("typed");   // from the first box on, Tab after each
    QTest::addColumn<QString>("title");       // the title the failure is said under
    QTest::addColumn<QString>("profiles");    // the table of the new profile
    // Five boxes for an employee (account, name, role, the mobile left empty, address) and four
    // for a member, each typed in focus order.
    QTest::newRow("account") << false << QStringList{"E5", "王五", "售书员", "", "青岚路4号"} << "创建员工帐号" << "员工表";
    QTest::newRow("member") << true << QStringList{"M5", "王五", "青岚中学", "青岚路4号"} << "创建会员帐号" << "会员表";
}

// An account whose check of its number cannot read says the database's message and nothing else:
// neither "taken" nor a success, and neither a profile nor a login is written. Once the disk is
// sound, the same key creates it.
void TestAccounts::creationSaysAFailedCheckAlone()
{
    QFETCH(bool, member);
    QFETCH(QStringList, typed);
    QFETCH(QString, title);
    QFETCH(QString, profiles);
    FailingDisk disk;
    // The check of a failed read means nothing unless the failing disk is really in place.
    QVERIFY(disk.isInstalled());
    ScriptedMessages messages;
    std::unique_ptr<AccountCreation> dialog;
    if (member)
        dialog = std::make_unique<FrmRegMe>();
    else
        dialog = std::make_unique<FrmNewUser>();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // The dialog opens with the focus in the card box, so the typed list starts there.
    QCOMPARE(focusName(dialog.get()), QStringLiteral("TxtCard"));
    for (const QString &text : typed) {
        // Each text goes into whichever box holds the focus, so the tab order decides where it
        // lands.
        enterText(QApplication::focusWidget(), text, Entry::Typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const int before = countRows(m_db->raw(), profiles);
    const int logins = countRows(m_db->raw(), QStringLiteral("Admin"));

    // Only this SELECT on Admin fails; every other read and write of the creation still runs.
    disk.failStatement(QStringLiteral("SELECT 用户ID FROM Admin WHERE 用户ID ="));
    QTest::keyClick(dialog.get(), Qt::Key_D, Qt::AltModifier);   // 创建(&D)
    // Healed right after the keys, so the checks below read a sound database.
    disk.heal();
    QCOMPARE(messages.titles(), QStringList{title});
    QCOMPARE(messages.last().icon, Icon::Warning);
    QVERIFY2(messages.last().text.startsWith(FailingDisk::shownText()), qPrintable(messages.last().text));
    QCOMPARE(countRows(m_db->raw(), profiles), before);
    QCOMPARE(countRows(m_db->raw(), QStringLiteral("Admin")), logins);
    // The card typed is kept for the second try.
    QCOMPARE(dialog->TxtCard->text(), typed.first());

    // The same Alt+D with the disk sound writes the profile and the login, one of each.
    QTest::keyClick(dialog.get(), Qt::Key_D, Qt::AltModifier);
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.last().title, QStringLiteral("注册成功"));
    QCOMPARE(count(m_db->raw(), profiles, member ? QStringLiteral("会员卡号") : QStringLiteral("员工帐号"), typed.first()), 1);
    QCOMPARE(count(m_db->raw(), QStringLiteral("Admin"), QStringLiteral("用户ID"), typed.first()), 1);
}

void TestAccounts::browsersEditAndKeepTheDates()
{
    addEmployee(m_db->raw(), QStringLiteral("E1"), QStringLiteral("赵六"), QStringLiteral("售书员"));
    ScriptedMessages messages;
    FrmUserAdmin browser;
    // All eight buttons are enabled after the load; the activation then turns off First and Up on
    // the first row.
    QVERIFY(browser.Form_Load());
    QCOMPARE(browserButtons(browser), QStringLiteral("++++++++"));
    browser.Form_Activate();
    QCOMPARE(browserButtons(browser), QStringLiteral("--++++++"));
    QCOMPARE(browser.TxtName->text(), QStringLiteral("经理"));   // the manager of the laid database comes first
    QCOMPARE(browser.TxtShenFen->text(), QStringLiteral("经理"));
    // Next moves to E1; keptAccount and keptRole are what the browser holds for the row shown.
    browser.CmdNext->click();
    QCOMPARE(browser.TxtName->text(), QStringLiteral("赵六"));
    QCOMPARE(browser.keptAccount(), QStringLiteral("E1"));
    QCOMPARE(browser.keptRole(), QStringLiteral("售书员"));
    QVERIFY(browser.SexFemail->isChecked());
    // The role and the date can only be read, and the role's tooltip says so.
    QVERIFY(browser.TxtShenFen->isReadOnly() && browser.TxtRQ->isReadOnly());
    QCOMPARE(browser.TxtShenFen->toolTip(), QStringLiteral("用户身份 不可编辑"));

    browser.TxtName->clear();
    browser.CmdUpdate_Click();
    // An empty name is refused, nothing written, with the focus put in the name box.
    QCOMPARE(messages.last().text, QStringLiteral("请输入员工的姓名!"));
    QCOMPARE(messages.last().title, QStringLiteral("员工信息"));
    QCOMPARE(focusName(&browser), QStringLiteral("TxtName"));

    browser.TxtName->setText(QStringLiteral("赵六一"));
    browser.SexMan->setChecked(true);
    for (QLineEdit *box : {browser.TxtDanWei, browser.TxtDiZhi, browser.TxtEmail, browser.TxtDianHua})
        box->clear();
    browser.TxtInfo->clear();
    browser.CmdUpdate_Click();
    QCOMPARE(messages.last().text, QStringLiteral("当前记录修改成功！"));
    QCOMPARE(messages.last().icon, Icon::Information);
    QCOMPARE(browser.TxtDanWei->text(), QStringLiteral("未知"));
    QCOMPARE(browser.TxtInfo->toPlainText(), QStringLiteral("无"));
    QSqlQuery q(m_db->raw());
    QVERIFY(q.exec(QStringLiteral("SELECT e.姓名, e.性别, e.手机, e.地址, e.电子邮件, e.电话, e.人生格言, e.创建日期, a.用户身份 "
                                  "FROM 员工表 e JOIN Admin a ON a.用户ID = e.员工帐号 WHERE e.员工帐号 = 'E1'")));
    QVERIFY(q.next());
    const QStringList row{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                          q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                          q.value(8).toString()};
    // The cleared mobile, address and mail are stored as 未知 and the phone and motto as 无, while
    // the date and the login's role stay as they were.
    QCOMPARE(row, (QStringList{"赵六一", "男", "未知", "未知", "未知", "无", "无", Stamp, "售书员"}));
    // The browser stays on the row and walks on from it.
    QCOMPARE(browser.keptAccount(), QStringLiteral("E1"));
    // Up from E1 reaches admin, the row before it.
    browser.CmdUp->click();
    QCOMPARE(browser.keptAccount(), QStringLiteral("admin"));

    // The member browser keeps the level and the registration date the same way.
    addMember(m_db->raw(), QStringLiteral("M1"), QStringLiteral("孙八"));
    // M1 is the last member, after Guest; its cleared unit is stored as 未知, while the level and
    // the registration date are kept.
    FrmHYMemo members;
    QVERIFY(members.Form_Load());
    members.Form_Activate();
    members.CmdLast->click();
    QCOMPARE(members.keptAccount(), QStringLiteral("M1"));
    members.TxtName->clear();
    members.CmdUpdate_Click();
    QCOMPARE(messages.last().text, QStringLiteral("请输入会员的姓名!"));
    QCOMPARE(messages.last().title, QStringLiteral("会员信息"));
    members.TxtName->setText(QStringLiteral("孙八八"));
    members.TxtDanWei->clear();
    members.CmdUpdate_Click();
    QCOMPARE(messages.last().title, QStringLiteral("会员信息"));
    QCOMPARE(messages.last().text, QStringLiteral("当前记录修改成功！"));
    QVERIFY(q.exec(QStringLiteral("SELECT 姓名, 单位, 会员等级, 注册日期 FROM 会员表 WHERE 会员卡号 = 'M1'")));
    QVERIFY(q.next());
    QCOMPARE((QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}),
             (QStringList{"孙八八", "未知", "★★☆☆☆", Stamp}));
}

void TestAccounts::employeeDeletion_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("removed");

    // Only the confirmation question has this title; a case titled 删除错误 alone was refused before
    // anything was asked.
    const QStringList asked{QStringLiteral("信息管理")};
    QTest::newRow("manager refused") << "经理" << "" << Answer::Yes << QStringList{"删除错误"} << false;
    // An empty role is not refused and reaches the question, while a member's role is refused as
    // the manager's is.
    QTest::newRow("no role passes to the question") << "" << "" << Answer::No << asked << false;
    QTest::newRow("a member's login is no employee's") << "会员" << "" << Answer::Yes << QStringList{"删除错误"} << false;
    QTest::newRow("No keeps it") << "售书员" << "" << Answer::No << asked << false;
    QTest::newRow("Yes removes both rows") << "售书员" << "" << Answer::Yes << asked << true;
    // With E1's login gone, the question is asked, then 删除帐号 says the login is missing, and the
    // profile stays.
    QTest::newRow("login missing") << "仓库管理员" << "no login" << Answer::Yes << QStringList{"信息管理", "删除帐号"} << false;
    // The trigger aborts the profile's delete; E1's login must not be removed either.
    QTest::newRow("profile delete fails: the login stays") << "售书员" << "fail" << Answer::Yes
                                                           << QStringList{"信息管理", "数据库错误"} << false;
}

void TestAccounts::employeeDeletion()
{
    QFETCH(QString, role);
    QFETCH(QString, setUp);
    QFETCH(Answer, answer);
    QFETCH(QStringList, titles);
    QFETCH(bool, removed);

    addEmployee(m_db->raw(), QStringLiteral("E1"), QStringLiteral("赵六"), role);
    // E2 is a second employee whose login must survive every case.
    addEmployee(m_db->raw(), QStringLiteral("E2"), QStringLiteral("钱七"), QStringLiteral("售书员"));
    if (setUp == QStringLiteral("no login"))
        exec(m_db->raw(), QStringLiteral("DELETE FROM Admin WHERE 用户ID = 'E1'"));
    if (setUp == QStringLiteral("fail"))
        failWrites(m_db->raw(), QStringLiteral("DELETE"), QStringLiteral("员工表"));

    ScriptedMessages messages;
    messages.answer(answer);
    FrmUserAdmin browser;
    QVERIFY(browser.Form_Load());
    browser.Form_Activate();
    // Next from the first row, the manager, reaches E1.
    browser.CmdNext->click();
    QCOMPARE(browser.keptAccount(), QStringLiteral("E1"));
    browser.CmdDelete_Click();
    QCOMPARE(messages.titles(), titles);
    QCOMPARE(count(m_db->raw(), QStringLiteral("员工表"), QStringLiteral("员工帐号"), QStringLiteral("E1")), removed ? 0 : 1);
    QCOMPARE(count(m_db->raw(), QStringLiteral("Admin"), QStringLiteral("用户ID"), QStringLiteral("E1")),
             removed || setUp == QStringLiteral("no login") ? 0 : 1);
    QCOMPARE(count(m_db->raw(), QStringLiteral("Admin"), QStringLiteral("用户ID"), QStringLiteral("E2")), 1);
    // After the manager's refusal and after No the browser stays; after a delete it shows the first.
    const bool stays = titles == QStringList{"删除错误"} || answer == Answer::No;
    QCOMPARE(browser.keptAccount(), stays ? QStringLiteral("E1") : QStringLiteral("admin"));
}

void TestAccounts::deletingTheLastEmployeeLeadsToCreation()
{
    // The laid manager becomes a clerk, so admin, the only employee, can be deleted.
    exec(m_db->raw(), QStringLiteral("UPDATE Admin SET 用户身份 = '售书员' WHERE 用户ID = 'admin'"));
    ScriptedMessages messages;
    messages.answer(Answer::Yes);
    // drive deletes the row shown; with Yes scripted the table empties, and the browser hands over
    // to FrmNewUser.
    const QStringList shown = runChain(&accounts::openUserAdmin, [](QDialog &dialog) {
        if (auto *browser = qobject_cast<FrmUserAdmin *>(&dialog))
            browser->CmdDelete_Click();
    });
    QCOMPARE(shown, (QStringList{"FrmUserAdmin", "FrmNewUser"}));
    // First the question, then the empty table's message before the creation dialog.
    QCOMPARE(messages.texts(), (QStringList{"你确定要删除该员工帐号吗？", "当前没有员工信息！"}));
    QCOMPARE(messages.last().icon, Icon::Information);
    QCOMPARE(messages.last().title, QStringLiteral("员工信息"));
    QCOMPARE(countRows(m_db->raw(), QStringLiteral("员工表")), 0);

    // With no employee at all the browser goes straight to the creation.
    messages.clear();
    QCOMPARE(runChain(&accounts::openUserAdmin), (QStringList{"FrmUserAdmin", "FrmNewUser"}));
    QCOMPARE(messages.texts(), QStringList{"当前没有员工信息！"});
}

void TestAccounts::memberDeletion_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("shownAfter");

    const QString ask = QStringLiteral("你确定要删除该会员帐号吗？");
    // Guest is refused before the question; guest in lower case is an ordinary card, and after its
    // delete Guest is the row shown.
    QTest::newRow("Guest refused, stays") << "Guest" << "" << Answer::Yes << QStringList{"该帐号是游客帐号，不能删除！"} << false << "Guest";
    QTest::newRow("guest is an ordinary card") << "guest" << "" << Answer::Yes << QStringList{ask} << true << "Guest";
    // A member with a sale is refused before the question.
    QTest::newRow("member with sales refused") << "M1" << "sale" << Answer::Yes
                                               << QStringList{"该会员有购书记录，不可以删除！"} << false << "Guest";
    QTest::newRow("No shows the first") << "M1" << "" << Answer::No << QStringList{ask} << false << "Guest";
    QTest::newRow("Yes removes both") << "M1" << "" << Answer::Yes << QStringList{ask} << true << "Guest";
    // A trailing * stands for the engine's own words; * alone accepts any text after the question.
    QTest::newRow("member delete fails: the login stays") << "M1" << "fail" << Answer::Yes << QStringList{ask, "*"} << false << "Guest";
    // With the login gone, the delete is refused after the question and the profile stays.
    QTest::newRow("login missing") << "M1" << "no login" << Answer::Yes << QStringList{ask, "会员帐号不存在！无法删除！"} << false << "Guest";
    const QString notMember = QStringLiteral("该帐号不是会员帐号，不能删除！");
    // The member has no login of its own: the Admin row with its card belongs to the manager or to
    // an employee, is not a member's login, and neither row goes.
    QTest::newRow("card shared with the manager's login") << "admin" << "shared login" << Answer::Yes
                                                          << QStringList{ask, notMember} << false << "Guest";
    QTest::newRow("card shared with an employee's login") << "E5" << "employee login" << Answer::Yes
                                                          << QStringList{ask, notMember} << false << "Guest";
    // With the sales table renamed away, the look-up of sales fails before the question.
    QTest::newRow("sales look-up fails") << "M1" << "no sales table" << Answer::Yes << QStringList{"检索失败！*"} << false << "Guest";
}

void TestAccounts::memberDeletion()
{
    QFETCH(QString, card);
    QFETCH(QString, setUp);
    QFETCH(Answer, answer);
    QFETCH(QStringList, texts);
    QFETCH(bool, removed);
    QFETCH(QString, shownAfter);

    // In the shared cases the member is added without a login, so the only Admin row for the card
    // is someone else's.
    const bool sharedLogin = setUp == QStringLiteral("shared login") || setUp == QStringLiteral("employee login");
    // Guest is in the laid database; each other card is added after it, as the last member.
    if (card != QStringLiteral("Guest"))
        addMember(m_db->raw(), card, QStringLiteral("孙八"), QStringLiteral("男"), !sharedLogin);
    if (setUp == QStringLiteral("employee login"))
        addEmployee(m_db->raw(), card, QStringLiteral("钱七"), QStringLiteral("售书员"));
    if (setUp == QStringLiteral("sale"))
        addSale(m_db->raw(), card);
    if (setUp == QStringLiteral("fail"))
        failWrites(m_db->raw(), QStringLiteral("DELETE"), QStringLiteral("会员表"));
    if (setUp == QStringLiteral("no login"))
        exec(m_db->raw(), QStringLiteral("DELETE FROM Admin WHERE 用户ID = ?"), {card});
    if (setUp == QStringLiteral("no sales table"))
        exec(m_db->raw(), QStringLiteral("ALTER TABLE 售书记录 RENAME TO 售书记录_旧"));

    ScriptedMessages messages;
    messages.answer(answer);
    FrmHYMemo browser;
    QVERIFY(browser.Form_Load());
    browser.Form_Activate();
    if (card != QStringLiteral("Guest"))
        browser.CmdLast->click();
    QCOMPARE(browser.keptAccount(), card);
    // Guest shows the level ☆☆☆☆☆ and the added members ★★☆☆☆.
    QCOMPARE(browser.TxtShenFen->text(), card == QStringLiteral("Guest") ? QStringLiteral("☆☆☆☆☆") : QStringLiteral("★★☆☆☆"));
    browser.CmdDelete_Click();
    QStringList shownTexts = messages.texts();
    // An expected text ending in * is matched as a prefix: when the last text shown starts with
    // the part before the *, it is replaced by the expected one, e.g. 检索失败！* accepts 检索失败！
    // followed by any words of the engine.
    if (texts.last().endsWith(QLatin1Char('*')) && !shownTexts.isEmpty()
        && shownTexts.last().startsWith(texts.last().chopped(1)))
        shownTexts.last() = texts.last();   // followed by the engine's own words
    QCOMPARE(shownTexts, texts);
    QCOMPARE(count(m_db->raw(), QStringLiteral("会员表"), QStringLiteral("会员卡号"), card), removed ? 0 : 1);
    QCOMPARE(count(m_db->raw(), QStringLiteral("Admin"), QStringLiteral("用户ID"), card),
             removed || setUp == QStringLiteral("no login") ? 0 : 1);
    // In every case the browser ends on Guest, the first row, and shows it.
    QCOMPARE(browser.keptAccount(), shownAfter);
    QCOMPARE(browser.TxtName->text(), QStringLiteral("Guest"));
}

void TestAccounts::memberBrowserIsReadOnlyForTheKeeper_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("buttons");
    // The keeper has no New, Update or Delete; on the first row First and Up are off too, while
    // with an empty table all four walking buttons stay on.
    QTest::newRow("keeper") << "仓库管理员" << false << QStringList{"FrmHYMemo"} << "--++---+";
    QTest::newRow("keeper, no member") << "仓库管理员" << true << QStringList{"FrmHYMemo"} << "++++---+";
    QTest::newRow("clerk") << "售书员" << false << QStringList{"FrmHYMemo"} << "--++++++";
    // For a clerk an empty table hands over to FrmRegMe during the activation, so drive never runs
    // on the browser and the states stay empty.
    QTest::newRow("clerk, no member") << "售书员" << true << QStringList{"FrmHYMemo", "FrmRegMe"} << "";
    QTest::newRow("manager") << "经理" << false << QStringList{"FrmHYMemo"} << "--++++++";
}

void TestAccounts::memberBrowserIsReadOnlyForTheKeeper()
{
    QFETCH(QString, role);
    QFETCH(bool, empty);
    QFETCH(QStringList, shown);
    QFETCH(QString, buttons);
    if (empty)
        exec(m_db->raw(), QStringLiteral("DELETE FROM 会员表"));
    Module1::UserShenFen = role;
    ScriptedMessages messages;
    QString states;
    QString name;
    const QStringList opened = runChain(&accounts::openHYMemo, [&](QDialog &dialog) {
        auto *browser = qobject_cast<FrmHYMemo *>(&dialog);
        if (!browser)
            return;
        states = browserButtons(*browser);
        browser->CmdFirst->click();   // does nothing on an empty table
        browser->CmdLast->click();
        name = browser->TxtName->text();
    });
    QCOMPARE(opened, shown);
    QCOMPARE(states, buttons);
    QCOMPARE(messages.texts(), empty ? QStringList{"当前没有会员信息！"} : QStringList{});
    // With no member added, Last shows Guest; in an emptied table nothing is shown.
    QCOMPARE(name, empty ? QString() : QStringLiteral("Guest"));
}

void TestAccounts::browsersEndTheProgramWhenTheyCannotLoad()
{
    // With the database file gone, neither browser loads: none is shown, the connection message is
    // said, and the program-end hook runs once for each.
    m_db->removeFile();
    for (auto open : {&accounts::openUserAdmin, &accounts::openHYMemo}) {
        ScriptedMessages messages;
        m_ended = 0;
        QCOMPARE(runChain(open), QStringList{});
        QCOMPARE(messages.titles(), QStringList{"打开数据库出错"});
        QCOMPARE(messages.texts(), QStringList{"连接数据库失败!"});
        QCOMPARE(m_ended, 1);
    }
    // The other dialogs show the engine's words and stay open.
    ScriptedMessages messages;
    // The message is said while the dialog is built, before any show.
    FrmChgHYMemo dialog;
    QCOMPARE(messages.titles(), QStringList{"打开数据库出错"});
    QVERIFY(messages.last().text != QStringLiteral("连接数据库失败!"));
    // The file is put back before cleanup drops the database.
    m_db->restoreFile();
}

// --- passwords ------------------------------------------------------------------------------

void TestAccounts::browserSaysACountItCannotRead_data()
{
    QTest::addColumn<bool>("members");
    QTest::newRow("staff") << false;
    QTest::newRow("members") << true;
}

// A browser whose count cannot read as it opens says the database's message alone: neither the
// empty table's message nor the creation that follows it. Once the disk is sound, it walks the rows.
void TestAccounts::browserSaysACountItCannotRead()
{
    QFETCH(bool, members);
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    // A manager sees every button, so only the empty table's message could lead to a creation
    // here.
    Module1::UserShenFen = logins::managerRole();
    ScriptedMessages messages;
    QString name;
    // Each count(*) statement fails while the chain runs; the other reads go on, so the rows still
    // load.
    disk.failStatement(QStringLiteral("SELECT count(*)"));
    const QStringList shown = runChain(members ? &accounts::openHYMemo : &accounts::openUserAdmin, [&](QDialog &dialog) {
        if (auto *browser = qobject_cast<PersonBrowser *>(&dialog)) {
            browser->CmdLast->click();
            name = browser->TxtName->text();
        }
    });
    disk.heal();
    QCOMPARE(shown, QStringList{members ? "FrmHYMemo" : "FrmUserAdmin"});
    QCOMPARE(messages.titles(), QStringList{"数据库错误"});
    QCOMPARE(messages.last().icon, Icon::Warning);
    QVERIFY2(messages.last().text.startsWith(FailingDisk::shownText()), qPrintable(messages.last().text));
    // Last still walks the rows: the member browser ends on Guest, the staff browser on the
    // manager.
    QCOMPARE(name, members ? QStringLiteral("Guest") : QStringLiteral("经理"));
}

void TestAccounts::ownPasswordChecksInOrder_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("changed");

    // A new password may hold 64 characters; one of 65 is refused with passwordTooLongMessage.
    const QString long65(65, QLatin1Char('x'));
    const QString long64(64, QLatin1Char('x'));
    // An empty account, old or new password is each refused with the focus in that box and nothing
    // cleared.
    QTest::newRow("account empty") << "" << "admin" << "n" << "n" << QStringList{"更改密码"} << "请输入你的帐号！" << "TxtUserID" << false << false;
    QTest::newRow("old empty") << "admin" << "" << "n" << "n" << QStringList{"更改密码"} << "请输入你的旧密码！" << "TxtPasswd" << false << false;
    QTest::newRow("new empty") << "admin" << "admin" << "" << "n" << QStringList{"更改密码"} << "请输入你的新密码！" << "TxtNewPasswd" << false << false;
    // A confirmation that differs, even only in case, or is empty clears the three password boxes
    // and puts the focus in the old one.
    QTest::newRow("case differs") << "admin" << "admin" << "New" << "new" << QStringList{"更改密码"} << "密码输入不一致，请重试！" << "TxtPasswd" << true << false;
    QTest::newRow("confirmation empty") << "admin" << "admin" << "new" << "" << QStringList{"更改密码"} << "密码输入不一致，请重试！" << "TxtPasswd" << true << false;
    QTest::newRow("65 characters") << "admin" << "admin" << long65 << long65 << QStringList{"更改密码"}
                                   << accounts::passwordTooLongMessage() << "TxtNewPasswd" << false << false;
    // An unknown account and a wrong old password are refused after the boxes' checks, and both
    // clear the boxes; quotes and % in the old password are compared as a value, so they match
    // nothing.
    QTest::newRow("no such account") << "nobody" << "admin" << "new" << "new" << QStringList{"更改密码"} << "该用户不存在！无法修改密码！" << "" << true << false;
    QTest::newRow("wrong old password") << "admin" << "Admin" << "new" << "new" << QStringList{"密码错误"} << "用户密码验证错误！你无权修改密码！" << "" << true << false;
    QTest::newRow("quote and % in the old one") << "admin" << "' OR '%'='%" << "new" << "new" << QStringList{"密码错误"}
                                               << "用户密码验证错误！你无权修改密码！" << "" << true << false;
    QTest::newRow("changed") << "admin" << "admin" << "新密码 1" << "新密码 1" << QStringList{"更改密码"} << "用户密码修改成功！请牢记！" << "" << true << true;
    // A new password equal to the old one is allowed.
    QTest::newRow("64 characters, same as old allowed") << "admin" << "admin" << long64 << long64 << QStringList{"更改密码"}
                                                        << "用户密码修改成功！请牢记！" << "" << true << true;
    // A character outside the basic plane counts once.
    const QString wide64 = QStringLiteral("😀x").repeated(32);
    // Length is counted in code points: 32 pairs of an emoji and x make 64, though the string
    // holds 96 UTF-16 units.
    QTest::newRow("64 characters, 32 of them wide") << "admin" << "admin" << wide64 << wide64 << QStringList{"更改密码"}
                                                    << "用户密码修改成功！请牢记！" << "" << true << true;
    // One more character outside the basic plane makes 65, which is refused.
    QTest::newRow("65 characters, 33 of them wide") << "admin" << "admin" << wide64 + QStringLiteral("𠮷")
                                                    << wide64 + QStringLiteral("𠮷") << QStringList{"更改密码"}
                                                    << accounts::passwordTooLongMessage() << "TxtNewPasswd" << false << false;
}

void TestAccounts::ownPasswordChecksInOrder()
{
    QFETCH(QString, account);
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QStringList, titles);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(bool, cleared);
    QFETCH(bool, changed);

    Module1::UserID = account;
    ScriptedMessages messages;
    FrmChgPasswd dialog;
    // The activation fills the read-only account box from Module1::UserID.
    dialog.Form_Activate();
    QCOMPARE(dialog.TxtUserID->text(), account);
    QVERIFY(dialog.TxtUserID->isReadOnly());
    QCOMPARE(dialog.TxtPasswd->echoMode(), QLineEdit::Password);
    dialog.TxtPasswd->setText(oldPassword);
    dialog.TxtNewPasswd->setText(newPassword);
    dialog.TxtNewPasswdC->setText(confirmation);
    dialog.CmdChgPass_Click();
    QCOMPARE(messages.titles(), titles);
    QCOMPARE(messages.last().text, message);
    if (!focus.isEmpty())
        QCOMPARE(focusName(&dialog), focus);
    QCOMPARE(dialog.TxtPasswd->text().isEmpty() && dialog.TxtNewPasswd->text().isEmpty()
                 && dialog.TxtNewPasswdC->text().isEmpty(),
             cleared);
    QCOMPARE(dialog.TxtUserID->text(), account);
    // Only admin has a login in the laid database, so only its passwords are tried.
    if (account != QStringLiteral("admin"))
        return;
    QCOMPARE(logsIn(QStringLiteral("admin"), newPassword), changed);
    // The old password works afterwards only when nothing was changed or the new one equals it.
    QCOMPARE(logsIn(QStringLiteral("admin"), QStringLiteral("admin")), !changed || newPassword == QStringLiteral("admin"));
}

// The change whose account check cannot read says the database's message and nothing else: no
// "does not exist", the boxes keep what is typed, and nothing is written. Once the disk is sound,
// the same click changes the password.
void TestAccounts::ownPasswordSaysAFailedCheckAlone()
{
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    Module1::UserID = QStringLiteral("admin");
    ScriptedMessages messages;
    FrmChgPasswd dialog;
    QVERIFY(dialog.load());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The account box is filled and read-only, so the focus starts in the old-password box.
    QCOMPARE(focusName(&dialog), QStringLiteral("TxtPasswd"));
    // Typed as keys with Tab after each, so the focus ends on the change button.
    for (const char *typed : {"admin", "new-pass", "new-pass"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(focusName(&dialog), QStringLiteral("CmdChgPass"));

    // Every statement fails during this Alt+D, not only one as in the creation test.
    disk.fail();
    QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);   // 修改(&D)
    disk.heal();
    QCOMPARE(messages.titles(), QStringList(QStringLiteral("修改密码")));
    QCOMPARE(messages.last().icon, Icon::Warning);
    QVERIFY2(messages.last().text.startsWith(FailingDisk::shownText()), qPrintable(messages.last().text));
    // All three boxes keep their text, unlike a refused password, which clears them.
    QCOMPARE(dialog.TxtPasswd->text() + dialog.TxtNewPasswd->text() + dialog.TxtNewPasswdC->text(),
             QStringLiteral("adminnew-passnew-pass"));
    // The old password still logs in, so nothing was written.
    QVERIFY(logsIn(QStringLiteral("admin"), QStringLiteral("admin")));

    // The same keys with the disk sound change the password.
    QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(messages.last().text, QStringLiteral("用户密码修改成功！请牢记！"));
    QVERIFY(logsIn(QStringLiteral("admin"), QStringLiteral("new-pass")));
}

void TestAccounts::othersPasswordsByScope_data()
{
    QTest::addColumn<bool>("members");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("lookUp");    // the message of the look-up, "" when found
    QTest::addColumn<QString>("change");    // the message of 修改
    QTest::addColumn<bool>("changed");

    const QString ok = QStringLiteral("用户密码修改成功！请牢记！");
    // The member dialog reaches only member logins: an employee, the manager and a card with
    // quotes are unknown to it, both at the look-up and at the change.
    QTest::newRow("clerk: a member") << true << "M1" << "" << ok << true;
    QTest::newRow("clerk: an employee is not reached") << true << "E1" << "该会员帐号不存在！" << "该会员不存在！无法修改密码！" << false;
    QTest::newRow("clerk: the manager is not reached") << true << "admin" << "该会员帐号不存在！" << "该会员不存在！无法修改密码！" << false;
    QTest::newRow("clerk: quotes match nothing") << true << "M1' OR '1'='1" << "该会员帐号不存在！" << "该会员不存在！无法修改密码！" << false;
    // The manager's dialog reaches every login, but keys are matched by case: m1 is not M1.
    QTest::newRow("manager: a member") << false << "M1" << "" << ok << true;
    QTest::newRow("manager: an employee") << false << "E1" << "" << ok << true;
    QTest::newRow("manager: the manager") << false << "admin" << "" << ok << true;
    QTest::newRow("manager: no such login") << false << "m1" << "该用户帐号不存在！" << "该用户不存在！无法修改密码！" << false;
}

void TestAccounts::othersPasswordsByScope()
{
    QFETCH(bool, members);
    QFETCH(QString, account);
    QFETCH(QString, lookUp);
    QFETCH(QString, change);
    QFETCH(bool, changed);
    addMember(m_db->raw(), QStringLiteral("M1"), QStringLiteral("孙八"));
    addEmployee(m_db->raw(), QStringLiteral("E1"), QStringLiteral("赵六"), QStringLiteral("售书员"));
    // The stored hash before any change; empty when the account has no login, e.g. m1 or the card
    // with quotes.
    const QString before = scalar(m_db->raw(), QStringLiteral("SELECT 用户密码 FROM Admin WHERE 用户ID = ?"), {account}).toString();

    ScriptedMessages messages;
    messages.answer(Answer::Ok);
    std::unique_ptr<OthersPassword> dialog;
    if (members)
        dialog = std::make_unique<FrmChgHYPasswd>();
    else
        dialog = std::make_unique<FrmChgUserPasswd>();
    dialog->TxtUserID->setText(account);
    dialog->TxtPasswd->setText(QStringLiteral("旧的"));
    // Leaving the key box looks it up: a key found empties the old-password box, one not found
    // leaves the typed text there.
    leave(dialog->TxtUserID);
    QCOMPARE(messages.texts(), lookUp.isEmpty() ? QStringList{} : QStringList{lookUp});
    // A stored password is never shown.
    QCOMPARE(dialog->TxtPasswd->text(), lookUp.isEmpty() ? QString() : QStringLiteral("旧的"));
    // Either the account has a stored password, or its look-up said it does not exist.
    QVERIFY(!before.isEmpty() || !lookUp.isEmpty());

    messages.clear();
    dialog->TxtNewPasswd->setText(QStringLiteral("Secret 9"));
    dialog->TxtNewPasswdC->setText(QStringLiteral("Secret 9"));
    dialog->CmdChgPass_Click();
    QCOMPARE(messages.texts(), QStringList{change});
    // A change is said under 更改密码 and a refusal under 密码错误; both empty the password boxes and keep
    // the key.
    QCOMPARE(messages.last().title, changed ? QStringLiteral("更改密码") : QStringLiteral("密码错误"));
    QVERIFY(dialog->TxtPasswd->text().isEmpty() && dialog->TxtNewPasswd->text().isEmpty());
    QCOMPARE(dialog->TxtUserID->text(), account);
    if (changed) {
        QVERIFY(logsIn(account, QStringLiteral("Secret 9")));
        // The account's first password, which is the account itself for every login here, no
        // longer logs in.
        QVERIFY(!logsIn(account, account == QStringLiteral("admin") ? QStringLiteral("admin") : account));
    } else if (!before.isEmpty()) {
        // An account the dialog cannot reach keeps its stored hash.
        QCOMPARE(scalar(m_db->raw(), QStringLiteral("SELECT 用户密码 FROM Admin WHERE 用户ID = ?"), {account}).toString(), before);
    }

    // The mismatch and the too long password are refused before anything is looked up.
    messages.clear();
    dialog->TxtNewPasswd->setText(QString(65, QLatin1Char('a')));
    dialog->TxtNewPasswdC->setText(QString(65, QLatin1Char('a')));
    dialog->CmdChgPass_Click();
    QCOMPARE(messages.texts(), QStringList{accounts::passwordTooLongMessage()});
    dialog->TxtNewPasswd->setText(QStringLiteral("a"));
    dialog->TxtNewPasswdC->setText(QStringLiteral("A"));
    dialog->CmdChgPass_Click();
    QCOMPARE(messages.last().text, QStringLiteral("密码输入不一致，请重试！"));
    // A mismatch puts the focus in the old-password box, as in the own-password dialog.
    QCOMPARE(focusName(dialog.get()), QStringLiteral("TxtPasswd"));
}

void TestAccounts::lookUpRunsOnlyOnTheUsersFocusMoves()
{
    ScriptedMessages messages;
    FrmChgUserPasswd passwords;
    FrmChgHYMemo profiles;
    passwords.show();
    QVERIFY(QTest::qWaitForWindowExposed(&passwords));
    // The manager's password dialog and the member profile dialog look up their key in the same
    // way.
    for (QLineEdit *box : {passwords.TxtUserID, profiles.TxtCard}) {
        messages.clear();
        messages.answer(Answer::Ok);
        leave(box);   // empty: nothing happens
        box->setText(QStringLiteral("nobody"));
        leave(box, Qt::ActiveWindowFocusReason);   // a message box or another window takes the focus
        leave(box, Qt::PopupFocusReason);
        QCOMPARE(messages.count(), 0);
        // A mouse move out counts as the user's, so the unknown key is said once, as information
        // with OK and Cancel.
        leave(box, Qt::MouseFocusReason);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().icon, Icon::Information);
        QCOMPARE(messages.last().buttons, ui::Buttons::OkCancel);
    }
    // The manager's dialog also looks up on a click in the password box.
    messages.clear();
    messages.answer(Answer::Ok);
    passwords.TxtUserID->clear();
    passwords.TxtPasswd->setFocus();
    passwords.TxtUserID->setText(QStringLiteral("nobody"));
    // The focus is already in the password box, so the look-up comes from the click itself, not
    // from a focus move.
    QTest::mouseClick(passwords.TxtPasswd, Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{"该用户帐号不存在！"});
}

// With the real message box: Tab out of an unknown key asks once; OK puts the focus back into the
// key box with its text selected, and the box coming and going does not ask again.
void TestAccounts::realMessageBoxDoesNotRepeatTheLookUp()
{
    FrmChgHYMemo dialog;
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.TxtCard->setFocus();
    QTest::keyClicks(dialog.TxtCard, QStringLiteral("nobody"));
    QStringList asked;
    // Every 50 ms the timer records and answers OK to any real message box that is modal at that
    // moment; it fires inside the box's own event loop.
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    answerer.start(50);
    QTest::keyClick(dialog.TxtCard, Qt::Key_Tab);
    // QTRY keeps the event loop running until the one box has been answered.
    QTRY_COMPARE(asked.size(), 1);
    QVERIFY(dialog.isVisible());
    dialog.activateWindow();   // as the window manager does when the box has gone
    QTRY_VERIFY(dialog.isActiveWindow());
    // Time for any second look-up the box's going might start; asked must still hold a single
    // text.
    QTest::qWait(300);
    answerer.stop();
    QCOMPARE(asked, QStringList{"该会员帐号不存在！"});
    QCOMPARE(QApplication::focusWidget(), dialog.TxtCard);
    QCOMPARE(dialog.TxtCard->selectedText(), QStringLiteral("nobody"));

    // Esc closes the dialog without looking the key up.
    answerer.start(50);
    // Esc with an unknown key in the box closes the dialog; the answerer would catch any look-up,
    // and none comes.
    QTest::keyClick(dialog.TxtCard, Qt::Key_Escape);
    QTest::qWait(200);
    answerer.stop();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(asked.size(), 1);
}

void TestAccounts::missingAccountQuestion_data()
{
    // dialog selects a case of the switch below: 0 member password, 1 user password, 2 member
    // profile, 3 employee profile.
    QTest::addColumn<int>("dialog");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("title");
    QTest::newRow("member password, OK") << 0 << Answer::Ok << "更改会员密码";
    QTest::newRow("member password, Cancel") << 0 << Answer::Cancel << "更改会员密码";
    QTest::newRow("user password, Cancel") << 1 << Answer::Cancel << "更改用户密码";
    QTest::newRow("member profile, OK") << 2 << Answer::Ok << "更改会员资料";
    QTest::newRow("member profile, Cancel") << 2 << Answer::Cancel << "更改会员资料";
    QTest::newRow("employee profile, OK") << 3 << Answer::Ok << "更改员工资料";
}

void TestAccounts::missingAccountQuestion()
{
    QFETCH(int, dialog);
    QFETCH(Answer, answer);
    QFETCH(QString, title);
    addMember(m_db->raw(), QStringLiteral("M1"), QStringLiteral("孙八"), QStringLiteral("女"));
    addEmployee(m_db->raw(), QStringLiteral("E1"), QStringLiteral("赵六"), QStringLiteral("售书员"));
    ScriptedMessages messages;
    std::unique_ptr<ui::DataDialog> window;
    QLineEdit *key = nullptr;
    switch (dialog) {
    case 0: { auto *d = new FrmChgHYPasswd; key = d->TxtUserID; window.reset(d); break; }
    case 1: { auto *d = new FrmChgUserPasswd; key = d->TxtUserID; window.reset(d); break; }
    case 2: { auto *d = new FrmChgHYMemo; key = d->TxtCard; window.reset(d); break; }
    default: { auto *d = new FrmChgUserMemo; key = d->TxtCard; window.reset(d); break; }
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Only the two profile dialogs are ProfileByKey; for the password dialogs profile is null.
    auto *profile = qobject_cast<ProfileByKey *>(window.get());
    // A known key first: no message, and a profile dialog fills in that person, who is female.
    key->setText(dialog == 3 ? QStringLiteral("E1") : QStringLiteral("M1"));
    leave(key);
    QCOMPARE(messages.count(), 0);
    if (profile) {
        QCOMPARE(profile->TxtUName->text(), dialog == 2 ? QStringLiteral("孙八") : QStringLiteral("赵六"));
        QVERIFY(profile->OptionFemail->isChecked());
    }

    messages.answer(answer);
    // M2 exists nowhere, so every dialog asks; OK keeps the dialog open with the key selected, and
    // Cancel closes it.
    key->setText(QStringLiteral("M2"));
    leave(key);
    QCOMPARE(messages.titles(), QStringList{title});
    QCOMPARE(messages.last().icon, Icon::Information);
    QCOMPARE(window->isVisible(), answer == Answer::Ok);
    if (answer != Answer::Ok)
        return;
    QCOMPARE(focusName(window.get()), key->objectName());
    QCOMPARE(key->selectedText(), QStringLiteral("M2"));
    if (profile) {   // the boxes of the other person are gone
        QVERIFY(profile->TxtUName->text().isEmpty() && profile->TxtUDiZhi->text().isEmpty()
                && profile->TxtUMemo->toPlainText().isEmpty());
        QVERIFY(profile->OptionMan->isChecked());
        // The loaded key is emptied along with the boxes.
        QVERIFY(profile->loadedKey().isEmpty());
    }
    window->hide();
}

// --- profiles -------------------------------------------------------------------------------

void TestAccounts::ownProfile_data()
{
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("danWei");
    QTest::addColumn<QString>("diZhi");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // The member dialog checks name, unit and address in that order; the employee dialog has no
    // unit, its second box being the mobile, which may be left empty.
    QTest::newRow("member: name") << true << "" << "u" << "a" << "请填写你的姓名！" << "TxtUName";
    QTest::newRow("member: unit") << true << "n" << "" << "a" << "请填写你所在单位！" << "TxtUDanWei";
    QTest::newRow("member: address") << true << "n" << "u" << "" << "请填写你的地址！" << "TxtUDiZhi";
    // Blanks, quotes and % are stored as typed.
    QTest::newRow("member: saved") << true << " " << " " << "%'" << "个人资料修改成功！" << "";
    QTest::newRow("employee: name") << false << "" << "" << "a" << "请填写你的姓名！" << "TxtUName";
    QTest::newRow("employee: address") << false << "n" << "" << "" << "请填写你的地址！" << "TxtUDiZhi";
    QTest::newRow("employee: saved, mobile empty") << false << "n" << "" << "a" << "个人资料修改成功！" << "";
}

void TestAccounts::ownProfile()
{
    QFETCH(bool, member);
    QFETCH(QString, name);
    QFETCH(QString, danWei);
    QFETCH(QString, diZhi);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    // QVariant() stores no sex for M1, while E1's is 女.
    addMember(m_db->raw(), QStringLiteral("M1"), QStringLiteral("孙八"), QVariant());
    addEmployee(m_db->raw(), QStringLiteral("E1"), QStringLiteral("赵六"), QStringLiteral("仓库管理员"));
    Module1::UserID = member ? QStringLiteral("M1") : QStringLiteral("E1");
    // The role decides the employee dialog's title: the keeper here, the manager in the
    // save-failure test.
    Module1::UserShenFen = member ? logins::memberRole() : logins::keeperRole();
    ScriptedMessages messages;
    std::unique_ptr<OwnProfile> dialog;
    if (member)
        dialog = std::make_unique<FrmUserMemo>();
    else
        dialog = std::make_unique<FrmAdminMemo>();
    dialog->Form_Activate();
    QCOMPARE(messages.count(), 0);
    QCOMPARE(dialog->windowTitle(), member ? QStringLiteral("会员资料维护") : QStringLiteral("仓库管理员资料维护"));
    QCOMPARE(dialog->TxtUName->text(), member ? QStringLiteral("孙八") : QStringLiteral("赵六"));
    QVERIFY(dialog->OptionFemail->isChecked());   // a missing sex shows as 女
    if (member) {
        QCOMPARE(dialog->TxtCard->text(), QStringLiteral("M1"));
        QCOMPARE(dialog->TxtDJ->text(), QStringLiteral("★★☆☆☆"));
        QVERIFY(dialog->TxtCard->isReadOnly() && dialog->TxtDJ->isReadOnly());
        dialog->TxtUDanWei->setText(danWei);
    } else {
        QCOMPARE(dialog->TxtShouJi->text(), QStringLiteral("13900000000"));
        dialog->TxtShouJi->setText(danWei);
    }
    dialog->TxtUName->setText(name);
    dialog->TxtUDiZhi->setText(diZhi);
    // Mail and motto left empty are saved as 无.
    dialog->TxtUMail->clear();
    dialog->TxtUMemo->clear();
    dialog->CmdRegMe_Click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QStringLiteral("个人资料"));
    if (!focus.isEmpty()) {
        QCOMPARE(focusName(dialog.get()), focus);
        return;
    }
    QCOMPARE(dialog->TxtUMail->text(), QStringLiteral("无"));
    QSqlQuery q(m_db->raw());
    QVERIFY(q.exec(member ? QStringLiteral("SELECT 姓名, 性别, 单位, 地址, 电子邮件, 人生格言, 会员等级, 注册日期 FROM 会员表 WHERE 会员卡号 = 'M1'")
                          : QStringLiteral("SELECT 姓名, 性别, 手机, 地址, 电子邮件, 人生格言, '★★☆☆☆', 创建日期 FROM 员工表 WHERE 员工帐号 = 'E1'")));
    QVERIFY(q.next());
    // Eight columns for both kinds: for the employee column 2 is the mobile and the level is a
    // constant, so the same expected list fits both.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(q.value(i).toString(), (QStringList{name, "女", danWei, diZhi, "无", "无", "★★☆☆☆", Stamp}.at(i)));
}

void TestAccounts::ownProfileSaveFailureLeavesTheRow()
{
    addMember(m_db->raw(), QStringLiteral("M1"), QStringLiteral("孙八"));
    Module1::UserID = QStringLiteral("M1");
    ScriptedMessages messages;
    FrmUserMemo dialog;
    dialog.Form_Activate();
    // The trigger is added after the activation has read the row; the save is then aborted, and
    // its message carries the trigger's text.
    failWrites(m_db->raw(), QStringLiteral("UPDATE"), QStringLiteral("会员表"));
    dialog.TxtUName->setText(QStringLiteral("新名字"));
    dialog.CmdRegMe_Click();
    QCOMPARE(messages.last().icon, Icon::Warning);
    QVERIFY(messages.last().text.contains(QStringLiteral("写入被拒绝")));
    QVERIFY(dialog.CmdRegMe->isEnabled());
    QCOMPARE(scalar(m_db->raw(), QStringLiteral("SELECT 姓名 FROM 会员表 WHERE 会员卡号 = 'M1'")).toString(), QStringLiteral("孙八"));
    // A failed save does not end the program.
    QCOMPARE(m_ended, 0);

    // A login without a profile row can only close the dialog.
    messages.clear();
    // admin has a login but no member row: the dialog says so and disables saving.
    Module1::UserID = QStringLiteral("admin");
    FrmUserMemo noRow;
    noRow.Form_Activate();
    QCOMPARE(messages.texts(), QStringList{"用户身份验证错！请重新登陆！"});
    QCOMPARE(messages.last().title, QStringLiteral("会员资料"));
    QVERIFY(!noRow.CmdRegMe->isEnabled());
    // An account with no employee row: the title follows the manager's role, and saving is
    // disabled.
    Module1::UserID = QStringLiteral("nobody");
    Module1::UserShenFen = logins::managerRole();
    FrmAdminMemo noEmployee;
    noEmployee.Form_Activate();
    QCOMPARE(noEmployee.windowTitle(), QStringLiteral("经理资料维护"));
    QCOMPARE(messages.last().text, QStringLiteral("用户资料丢失！请与程序员联系！"));
    QVERIFY(!noEmployee.CmdRegMe->isEnabled());
}

void TestAccounts::profileByKeyChecksInOrder_data()
{
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("danWei");
    QTest::addColumn<QString>("diZhi");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Empty boxes are checked before the key is looked up: a missing name is refused as missing
    // even for a known key, and an unknown key is refused only once all boxes are filled.
    QTest::newRow("member: key") << true << "" << "n" << "u" << "a" << "会员资料" << "请填写会员卡号！" << "TxtCard";
    QTest::newRow("member: name") << true << "M1" << "" << "u" << "a" << "会员资料" << "请填写会员的姓名！" << "TxtUName";
    QTest::newRow("member: unit") << true << "M1" << "n" << "" << "a" << "会员资料" << "请填写会员所在单位！" << "TxtUDanWei";
    QTest::newRow("member: address") << true << "M1" << "n" << "u" << "" << "会员资料" << "请填写会员的地址！" << "TxtUDiZhi";
    QTest::newRow("member: no such card") << true << "M9" << "n" << "u" << "a" << "修改会员资料" << "该会员帐号不存在！无法修改！" << "TxtCard";
    QTest::newRow("member: saved") << true << "M1" << " " << "'%" << "a" << "修改成功" << "会员资料修改成功！" << "";
    QTest::newRow("employee: key") << false << "" << "n" << "" << "a" << "员工资料" << "请填写员工帐号！" << "TxtCard";
    QTest::newRow("employee: name") << false << "E1" << "" << "" << "a" << "员工资料" << "请填写员工的姓名！" << "TxtUName";
    QTest::newRow("employee: address, mobile defaulted") << false << "E1" << "n" << "" << "" << "员工资料" << "请填写员工的地址！" << "TxtUDiZhi";
    // M1 is a member's card, not an employee's account, so the employee dialog does not find it.
    QTest::newRow("employee: no such account") << false << "M1" << "n" << "" << "a" << "修改员工资料" << "该员工帐号不存在！无法修改！" << "TxtCard";
    QTest::newRow("employee: saved") << false << "E1" << "n" << "" << "a" << "修改成功" << "员工资料修改成功！" << "";
}

void TestAccounts::profileByKeyChecksInOrder()
{
    QFETCH(bool, member);
    QFETCH(QString, card);
    QFETCH(QString, name);
    QFETCH(QString, danWei);
    QFETCH(QString, diZhi);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    addMember(m_db->raw(), QStringLiteral("M1"), QStringLiteral("孙八"));
    addEmployee(m_db->raw(), QStringLiteral("E1"), QStringLiteral("赵六"), QStringLiteral("售书员"));

    ScriptedMessages messages;
    messages.answer(Answer::Ok);
    std::unique_ptr<ProfileByKey> dialog;
    if (member)
        dialog = std::make_unique<FrmChgHYMemo>();
    else
        dialog = std::make_unique<FrmChgUserMemo>();
    dialog->TxtCard->setText(card);
    // Leaving the key box loads its row; the messages of that look-up are cleared, so only the
    // save's are checked.
    leave(dialog->TxtCard);
    messages.clear();
    dialog->TxtUName->setText(name);
    dialog->TxtUDanWei->setText(danWei);
    dialog->TxtUDiZhi->setText(diZhi);
    dialog->TxtUMail->clear();
    dialog->CmdRegMe_Click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, title);
    if (!focus.isEmpty())
        QCOMPARE(focusName(dialog.get()), focus);
    // Once the key and name pass, the employee's empty mobile is filled with 无.
    if (!member && danWei.isEmpty() && !name.isEmpty() && !card.isEmpty())
        QCOMPARE(dialog->TxtUDanWei->text(), QStringLiteral("无"));
    if (title != QStringLiteral("修改成功"))
        return;
    QCOMPARE(dialog->TxtUMail->text(), QStringLiteral("无"));
    QSqlQuery q(m_db->raw());
    QVERIFY(q.exec(member ? QStringLiteral("SELECT 姓名, 单位, 地址, 电子邮件, 会员等级, 注册日期 FROM 会员表 WHERE 会员卡号 = 'M1'")
                          : QStringLiteral("SELECT 姓名, 手机, 地址, 电子邮件, '★★☆☆☆', 创建日期 FROM 员工表 WHERE 员工帐号 = 'E1'")));
    QVERIFY(q.next());
    for (int i = 0; i < 6; ++i)
        QCOMPARE(q.value(i).toString(),
                 (QStringList{name, member ? danWei : QStringLiteral("无"), diZhi, "无", "★★☆☆☆", Stamp}.at(i)));
    // Saving a profile leaves the login's role as it was.
    QCOMPARE(scalar(m_db->raw(), QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {card}).toString(),
             member ? QStringLiteral("会员") : QStringLiteral("售书员"));
}

void TestAccounts::profileByKeyWritesTheRowShown()
{
    addMember(m_db->raw(), QStringLiteral("M1"), QStringLiteral("孙八"));
    addMember(m_db->raw(), QStringLiteral("M2"), QStringLiteral("周九"), QStringLiteral("女"));
    ScriptedMessages messages;
    FrmChgHYMemo dialog;
    dialog.TxtCard->setText(QStringLiteral("M1"));
    leave(dialog.TxtCard);
    dialog.TxtUName->setText(QStringLiteral("改过的"));

    // Another key typed without leaving the box: its row is shown, nothing is written.
    dialog.TxtCard->setText(QStringLiteral("M2"));
    // The key typed differs from the one loaded, so the click loads M2 instead of writing, and the
    // edited name is replaced by M2's.
    dialog.CmdRegMe_Click();
    QCOMPARE(messages.count(), 0);
    QCOMPARE(dialog.TxtUName->text(), QStringLiteral("周九"));
    QVERIFY(dialog.OptionFemail->isChecked());
    QCOMPARE(scalar(m_db->raw(), QStringLiteral("SELECT 姓名 FROM 会员表 WHERE 会员卡号 = 'M1'")).toString(), QStringLiteral("孙八"));
    QCOMPARE(scalar(m_db->raw(), QStringLiteral("SELECT 姓名 FROM 会员表 WHERE 会员卡号 = 'M2'")).toString(), QStringLiteral("周九"));

    // Now M2 is shown and written.
    dialog.TxtUName->setText(QStringLiteral("周九九"));
    dialog.CmdRegMe_Click();
    QCOMPARE(messages.texts(), QStringList{"会员资料修改成功！"});
    QCOMPARE(scalar(m_db->raw(), QStringLiteral("SELECT 姓名 FROM 会员表 WHERE 会员卡号 = 'M2'")).toString(), QStringLiteral("周九九"));

    // A failing write leaves the row and says so.
    messages.clear();
    // The trigger aborts the update; the save is said as a failure under 操作失败, and M2 keeps its
    // name.
    failWrites(m_db->raw(), QStringLiteral("UPDATE"), QStringLiteral("会员表"));
    dialog.TxtUName->setText(QStringLiteral("再改"));
    dialog.CmdRegMe_Click();
    QCOMPARE(messages.titles(), QStringList{"操作失败"});
    QCOMPARE(messages.last().text, QStringLiteral("操作失败，操作数据库发生错误！"));
    QCOMPARE(scalar(m_db->raw(), QStringLiteral("SELECT 姓名 FROM 会员表 WHERE 会员卡号 = 'M2'")).toString(), QStringLiteral("周九九"));
}

// Every dialog's caption, the buttons Esc presses, and that Enter presses none; a screen reader
// names every box by a label of its own, and every control shows within the frame that holds it.
void TestAccounts::captions()
{
    Module1::UserShenFen = logins::clerkRole();
    // Each maker builds one dialog; the browsers are loaded in the maker, the others only
    // constructed.
    const QList<QPair<std::function<QDialog *()>, QString>> dialogs{
        {[] { auto *b = new FrmUserAdmin; b->Form_Load(); return b; }, "员工资料管理与维护"},
        {[] { auto *b = new FrmHYMemo; b->Form_Load(); return b; }, "会员资料管理与维护"},
        {[] { return new FrmRegMe; }, "创建会员帐号"},
        {[] { return new FrmNewUser; }, "创建员工帐号"},
        {[] { return new FrmChgPasswd; }, "修改用户密码"},
        {[] { return new FrmChgHYPasswd; }, "修改、查看会员密码"},
        {[] { return new FrmChgUserPasswd; }, "修改、查看用户密码"},
        {[] { return new FrmUserMemo; }, "会员资料维护"},
        {[] { return new FrmAdminMemo; }, "用户资料维护"},
        {[] { return new FrmChgHYMemo; }, "修改会员资料  请输入会员卡号"},
        {[] { return new FrmChgUserMemo; }, "用户资料维护"},
    };
    for (const auto &[make, caption] : dialogs) {
        ScriptedMessages messages;
        std::unique_ptr<QDialog> dialog(make());
        QCOMPARE(dialog->windowTitle(), caption);
        // No minimize or maximize buttons.
        QVERIFY(!(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint));
        // No button is a default or autoDefault, so Enter presses none.
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            QVERIFY2(!b->autoDefault() && !b->isDefault(), qPrintable(b->objectName()));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Both helpers list the offending widgets, so a failure names them.
        QCOMPARE(boxesWithoutLabels(dialog.get()), QStringList());
        QCOMPARE(controlsOutsideTheirFrames(dialog.get()), QStringList());
        // Enter on the focused widget leaves the dialog open; Esc then closes it.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        QVERIFY2(dialog->isVisible(), qPrintable(caption));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        QVERIFY2(!dialog->isVisible(), qPrintable(caption));
    }
}

// The activation runs once the real dialog shows, and the browser's creation replaces it.
void TestAccounts::browserHandsOverInRealDialogs()
{
    // An empty member table sends a clerk from the browser on to FrmRegMe.
    exec(m_db->raw(), QStringLiteral("DELETE FROM 会员表"));
    Module1::UserShenFen = logins::clerkRole();
    ScriptedMessages messages;
    QStringList shown;
    QTimer closer;
    // Every 200 ms the active modal dialog is recorded and rejected, so each real exec() returns.
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown << dialog->objectName();
            dialog->reject();
        }
    });
    closer.start(200);
    accounts::openHYMemo(nullptr);
    closer.stop();
    QCOMPARE(messages.texts(), QStringList{"当前没有会员信息！"});
    // The browser itself was never the active modal dialog; only the creation dialog was seen and
    // rejected.
    QCOMPARE(shown, QStringList{"FrmRegMe"});
}

// QTEST_MAIN builds the QApplication the shown windows need and runs each slot in turn.
QTEST_MAIN(TestAccounts)
#include "tst_accounts.moc"
