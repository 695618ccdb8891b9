/*
 * Drives the staff's feedback dialog (FrmInfo) and the guests' and members' one (FrmUserInfo)
 * against a fresh test database, with scripted message boxes, a fixed clock and a hook that counts
 * program ends instead of ending the process. Helpers add rows, read the stored rows back in key
 * order as "|"-joined strings, and turn button and box states into strings of "1" and "0", so each
 * data row can state a whole expected state at once. The tests cover layout, browsing in key
 * order, how a row reaches the boxes, the order of the input checks, where each addition and
 * delete leaves the browser, and the failures FailingDisk injects: each must give one database
 * message and leave the dialog usable. initTestCase installs the hooks once; init rebuilds
 * messages and database for every test, and cleanup takes them down again.
 */
#include "FailingDisk.h"
#include "Rows.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"
#include "WindowChecks.h"

#include "feedback/Feedback.h"
#include "feedback/FrmInfo.h"
#include "platform/Clock.h"
#include "session/Logins.h"
#include "session/Session.h"
#include "ui/DialogChain.h"
#include "ui/KeyboardRules.h"
#include "ui/RecordBrowser.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

using ui::Answer;
using ui::Icon;

namespace {

// The one moment the test clock returns; NowText is how a row written during a test is expected to
// store it in 反馈日期, so a stored row can be compared as literal text.
const QDateTime Now(QDate(2026, 3, 14), QTime(9, 26, 53));
const QString NowText = QStringLiteral("2026-03-14 09:26:53");

void addNamed(QSqlDatabase db, const QStringList &names)
{
    for (const QString &name : names)
        rows::addFeedback(db, {.name = name, .standing = QStringLiteral("会员"), .sex = QStringLiteral("男"),
                               .employer = QStringLiteral("单位") + name, .address = QStringLiteral("地址") + name,
                               .email = name + QStringLiteral("@shop.cn"), .text = QStringLiteral("意见") + name,
                               .when = QStringLiteral("2025-01-01 08:00:00")});
}

// The stored rows in the order of their key, each as its eight columns joined by "|".
QStringList storedRows(QSqlDatabase db)
{
    // Stays empty when the table has no rows; tests compare it with an empty list for the empty
    // store.
    QStringList rows;
    QSqlQuery q(db);
    // The column order here is the order of every expected row string built below: name, standing,
    // sex, employer, address, email, text, date.
    q.exec(QStringLiteral("SELECT 姓名, 身份, 性别, 单位, 地址, 电子邮件, 反馈信息, 反馈日期 FROM 客户反馈 ORDER BY 编号"));
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < 8; ++i)
            fields << q.value(i).toString();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// Keeps only the first "|" section of each stored row, i.e. the 姓名 column, still in key order.
QStringList storedNames(QSqlDatabase db)
{
    QStringList names;
    for (const QString &row : storedRows(db))
        names << row.section(QLatin1Char('|'), 0, 0);
    return names;
}

// The four navigation buttons as "1" (enabled) and "0", first to last.
QString navigation(const FeedbackForm &d)
{
    // On the first of several rows first and up are off and next and last are on, which reads
    // "0011"; after moving past the last row it reads "1100".
    QString states;
    for (const QPushButton *b : {d.CmdFirst, d.CmdUp, d.CmdNext, d.CmdLast})
        states += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return states;
}

// Four line edits, then the plain text box, "1" where writable: the staff's dialog reads "11111",
// the other dialog on a stored row "00000". TxtShenFen is left out; the layout test checks on its
// own that it is read-only.
QString editable(const FeedbackForm &d)
{
    QString states;
    for (const QLineEdit *box : {d.TxtName, d.TxtDanWei, d.TxtDiZhi, d.TxtEmail})
        states += box->isReadOnly() ? QLatin1Char('0') : QLatin1Char('1');
    states += d.TxtInfo->isReadOnly() ? QLatin1Char('0') : QLatin1Char('1');
    return states;
}

// Shows a dialog as a workspace would and lets its activation run.
template<class Dialog>
std::unique_ptr<Dialog> shown()
{
    // Returns null when load() fails or the window is never exposed, so every caller QVERIFYs the
    // pointer before use.
    auto dialog = std::make_unique<Dialog>();
    if (!dialog->load())
        return nullptr;
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    QCoreApplication::processEvents();
    return dialog;
}

// Both dialogs come back as FeedbackForm, their common base, so one test body can check either.
std::unique_ptr<FeedbackForm> shownDialog(bool manager)
{
    if (manager)
        return shown<FrmInfo>();
    return shown<FrmUserInfo>();
}

// The column "manager": the staff's dialog, then that of guests and members.
void bothDialogs()
{
    // A data function that calls this gives its test a bool column "manager" and two rows.
    QTest::addColumn<bool>("manager");
    QTest::newRow("manager") << true;
    QTest::newRow("guests and members") << false;
}

// Runs the handler of a navigation button: F first, U up, N next, L last.
void press(FeedbackForm &d, QChar button)
{
    // Calls the browser directly rather than clicking, so a move runs even when its button is
    // disabled; any letter other than F, U or N counts as L.
    if (button == QLatin1Char('F'))
        d.browser().first();
    else if (button == QLatin1Char('U'))
        d.browser().up();
    else if (button == QLatin1Char('N'))
        d.browser().next();
    else
        d.browser().last();
}

// setText reaches read-only boxes too, so this fills the user dialog as well; it leaves TxtShenFen
// and the sex pair alone.
void type(FeedbackForm &d, const QString &name, const QString &danWei, const QString &diZhi,
          const QString &email, const QString &info)
{
    d.TxtName->setText(name);
    d.TxtDanWei->setText(danWei);
    d.TxtDiZhi->setText(diZhi);
    d.TxtEmail->setText(email);
    d.TxtInfo->setPlainText(info);
}

} // namespace

class TestFeedback : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void layoutOfBothDialogs_data();
    void layoutOfBothDialogs();
    void boxesAreNamedByTheirLabels_data();
    void boxesAreNamedByTheirLabels();
    void browsingWalksTheRowsInKeyOrder_data();
    void browsingWalksTheRowsInKeyOrder();
    void rowReachesTheBoxes_data();
    void rowReachesTheBoxes();
    void walkCrossesManyRows();
    void emptyStoreStartsAnAddition_data();
    void emptyStoreStartsAnAddition();
    void openingSaysACountItCannotRead_data();
    void openingSaysACountItCannotRead();
    void checksComeInOrder_data();
    void checksComeInOrder();
    void additionIsShownLast_data();
    void additionIsShownLast();
    void updateRewritesTheShownRowByKey();
    void deleteMovesOn_data();
    void deleteMovesOn();
    void deleteSaysACountItCannotRead();
    void deleteSaysOneFailureWhereverTheDiskFails();
    void additionThatCannotBeShownLeavesNoRowToRewrite();
    void userDialogOnlyReadsAndAdds();
    void storeFailureKeepsTheState_data();
    void storeFailureKeepsTheState();
    void loadFailureEndsTheProgram_data();
    void loadFailureEndsTheProgram();
    void doorsOpenTheirDialogModally_data();
    void doorsOpenTheirDialogModally();

private:
    // Every test works on a fresh copy of the database, with the message boxes scripted.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedMessages> m_messages;
    // Counts calls of the program-end hook set in initTestCase; init sets it back to zero for each
    // test.
    int m_ended = 0;
};

void TestFeedback::initTestCase()
{
    // These hooks stay for the whole run: the program-end hook only counts, so a failed load does
    // not stop the test process, and the clock always answers Now, so stored dates compare to
    // NowText.
    ui::installKeyboardRules();
    Module1::setProgramEndForTesting([this] { ++m_ended; });
    platform::setClockForTesting([] { return Now; });
}

void TestFeedback::init()
{
    // Gone before the new ones come: each puts back, as it goes, what it replaced.
    m_messages.reset();
    m_db.reset();
    m_db = std::make_unique<TestDatabase>();
    REQUIRE_TEST_DATABASE(*m_db);
    m_messages = std::make_unique<ScriptedMessages>();
    // The role set after the reset is the default for every test; rows written under it are
    // expected to carry 售书员 as their standing.
    Module1::resetForTesting();
    Module1::UserShenFen = logins::clerkRole();
    m_ended = 0;
}

void TestFeedback::cleanup()
{
    // Messages go before the database, as in init; the dialog exec hook is cleared so one set by a
    // test never reaches the next.
    m_messages.reset();
    m_db.reset();
    ui::setDialogExecForTesting(nullptr);
}

void TestFeedback::layoutOfBothDialogs_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("recordFrame");
    QTest::addColumn<QString>("buttonFrame");
    // The two dialogs differ in caption and frame titles; the rest of the layout is checked the
    // same for both.
    QTest::newRow("manager") << true << "反馈信息管理" << "客户反馈信息" << "信息管理";
    QTest::newRow("guests and members") << false << "反馈信息" << "反馈信息" << "导航按钮";
}

void TestFeedback::layoutOfBothDialogs()
{
    QFETCH(bool, manager);
    QFETCH(QString, caption);
    QFETCH(QString, recordFrame);
    QFETCH(QString, buttonFrame);
    addNamed(m_db->raw(), {QStringLiteral("甲")});
    auto d = shownDialog(manager);
    QVERIFY(d);

    QCOMPARE(d->windowTitle(), caption);
    QCOMPARE(d->Frame1->title(), recordFrame);
    QCOMPARE(d->Frame2->title(), buttonFrame);
    // Neither minimize nor maximize, and a fixed size.
    QVERIFY(!(d->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(d->minimumSize(), d->maximumSize());
    const QStringList labels{d->Label1->text(), d->Label2->text(), d->Label6->text(), d->Label3->text(),
                             d->Label4->text(), d->Label5->text(), d->Label7->text()};
    QCOMPARE(labels, (QStringList{"姓名：", "性别：", "身份：", "单位：", "地址：", "E-mail：", "反馈信息："}));
    QStringList buttons;
    for (QPushButton *b : {d->CmdFirst, d->CmdUp, d->CmdNext, d->CmdLast, d->CmdNew, d->CmdUpdate, d->CmdDelete,
                           d->CmdClose}) {
        buttons << b->text();
        // No button is a default, which is why Return, pressed below, presses nothing.
        QVERIFY2(!b->autoDefault() && !b->isDefault(), qPrintable(b->objectName()));
        QCOMPARE(b->parentWidget(), d->Frame2);
    }
    QCOMPARE(buttons, (QStringList{"第一条", "上一条", "下一条", "末一条", "添加", "修改", "删除", "关闭"}));
    QCOMPARE(d->SexMan->text(), QStringLiteral("男"));
    QCOMPARE(d->SexFemail->text(), QStringLiteral("女"));
    QVERIFY(d->TxtShenFen->isReadOnly());
    QCOMPARE(d->TxtShenFen->toolTip(), QStringLiteral("用户身份 不可编辑"));
    QCOMPARE(d->TxtInfo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(d->TxtInfo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(controlsOutsideTheirFrames(d.get()), QStringList());
    QCOMPARE(boxesWithoutLabels(d.get()), QStringList());
    // The staff's dialog can edit a shown row; the other dialog shows it read-only, with 修改 and 删除
    // disabled.
    QCOMPARE(editable(*d), manager ? QStringLiteral("11111") : QStringLiteral("00000"));
    QCOMPARE(d->CmdUpdate->isEnabled(), manager);
    QCOMPARE(d->CmdDelete->isEnabled(), manager);

    // Reading order, then the buttons left to right.
    QStringList order;
    // The focus chain is circular, so if it held fewer than sixteen tab stops the names would
    // repeat and the compare below would fail rather than the loop end early.
    QWidget *w = d->TxtName;
    for (; order.size() < 16; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
    QCOMPARE(order, (QStringList{"TxtName", "SexMan", "SexFemail", "TxtShenFen", "TxtDanWei", "TxtDiZhi",
                                 "TxtEmail", "TxtInfo", "CmdFirst", "CmdUp", "CmdNext", "CmdLast", "CmdNew",
                                 "CmdUpdate", "CmdDelete", "CmdClose"}));

    // Enter presses nothing; Esc presses 关闭.
    QTest::keyClick(d->TxtName, Qt::Key_Return);
    // Return leaves the dialog open and says nothing; Escape then closes it as rejected.
    QVERIFY(d->isVisible());
    QCOMPARE(m_messages->count(), 0);
    QTest::keyClick(d->TxtName, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
}

void TestFeedback::boxesAreNamedByTheirLabels_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    // One row per dialog and box, named like "FrmInfo TxtName".
    for (const bool manager : {true, false}) {
        const char *dialog = manager ? "FrmInfo" : "FrmUserInfo";
        for (const auto &[box, name] : {std::pair{"TxtName", "姓名"}, {"TxtShenFen", "身份"}, {"TxtDanWei", "单位"},
                                        {"TxtDiZhi", "地址"}, {"TxtEmail", "E-mail"}, {"TxtInfo", "反馈信息"}})
            QTest::addRow("%s %s", dialog, box) << manager << box << name;
    }
}

// A screen reader names each box by the words of its label, not by the frame it stands in.
void TestFeedback::boxesAreNamedByTheirLabels()
{
    QFETCH(bool, manager);
    QFETCH(QString, box);
    QFETCH(QString, name);
    auto d = shownDialog(manager);
    QVERIFY(d);
    // Found by object name, so the row names above must match the dialog's object names.
    QWidget *control = d->findChild<QWidget *>(box);
    QVERIFY(control);
    QCOMPARE(spokenName(control), name);
}

void TestFeedback::browsingWalksTheRowsInKeyOrder_data()
{
    QTest::addColumn<int>("rows");
    // One row shows both first and last, yet the buttons follow the last move: opening or up turns
    // the first pair off ("0011"), next turns the last pair off ("1100").
    QTest::addColumn<QString>("clicks");   // F first, U up, N next, L last
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("opened on one row") << 1 << "" << "甲" << "0011";
    QTest::newRow("one row, next past it") << 1 << "N" << "甲" << "1100";
    QTest::newRow("one row, next then up") << 1 << "NU" << "甲" << "0011";
    QTest::newRow("three rows, next twice") << 3 << "NN" << "丙" << "1111";
    QTest::newRow("three rows, next three times") << 3 << "NNN" << "丙" << "1100";
    QTest::newRow("last then up") << 3 << "LU" << "乙" << "1111";
    QTest::newRow("last then up twice") << 3 << "LUU" << "甲" << "1111";
    QTest::newRow("up past the first") << 3 << "LUUU" << "甲" << "0011";
    QTest::newRow("up on the first") << 3 << "U" << "甲" << "0011";
    QTest::newRow("first after last") << 3 << "LF" << "甲" << "0011";
    QTest::newRow("next keeps last's state") << 3 << "LUN" << "丙" << "1111";
    QTest::newRow("next after the end") << 3 << "LN" << "丙" << "1100";
}

void TestFeedback::browsingWalksTheRowsInKeyOrder()
{
    QFETCH(int, rows);
    QFETCH(QString, clicks);
    QFETCH(QString, shown);
    QFETCH(QString, buttons);
    // Laid out of key order: the walk follows 编号, not the order of laying.
    const QStringList names{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    // The rows go in backwards, 丙 with key 31 first, so laying order is the reverse of key order
    // and a walk in laying order would fail.
    const int keys[] = {7, 20, 31};
    for (int i = rows - 1; i >= 0; --i)
        rows::addFeedback(m_db->raw(), {.name = names[i], .standing = "会员", .sex = "男", .employer = "", .address = "",
                                        .email = "", .text = "x", .when = "", .number = keys[i]});
    // Both dialogs are opened, one after the other, on the same rows for each data row.
    for (bool manager : {true, false}) {
        auto d = shownDialog(manager);
        QVERIFY(d);
        // The handlers run even where their button is disabled: each must stay sound.
        for (QChar c : clicks)
            press(*d, c);
        QCOMPARE(d->TxtName->text(), shown);
        QCOMPARE(navigation(*d), buttons);
        QCOMPARE(d->CmdNew->text(), QStringLiteral("添加"));
    }
    // Browsing never raises a message, even on moves past either end.
    QCOMPARE(m_messages->count(), 0);
}

void TestFeedback::rowReachesTheBoxes_data()
{
    QTest::addColumn<QVariant>("sex");
    QTest::addColumn<bool>("male");
    // Only the exact text 男 checks SexMan: empty, missing (a null value), a trailing blank or any
    // other text all check SexFemail.
    QTest::newRow("男") << QVariant(QStringLiteral("男")) << true;
    QTest::newRow("女") << QVariant(QStringLiteral("女")) << false;
    QTest::newRow("empty") << QVariant(QString("")) << false;
    QTest::newRow("missing") << QVariant() << false;
    QTest::newRow("男 with a blank") << QVariant(QStringLiteral("男 ")) << false;
    QTest::newRow("other text") << QVariant(QStringLiteral("M")) << false;
}

void TestFeedback::rowReachesTheBoxes()
{
    QFETCH(QVariant, sex);
    QFETCH(bool, male);
    // No employer or email is given for this row, and the boxes are expected to show empty text
    // for them.
    rows::addFeedback(m_db->raw(), {.name = "王 芳", .standing = "游客", .sex = sex, .address = "青岛", .text = "第一行\n第二行"});
    // The second row is male, so moving to it and back proves the pair is set again from the row.
    rows::addFeedback(m_db->raw(), {.name = "李", .standing = "会员", .sex = "男", .employer = "u", .address = "d", .email = "e",
                                    .text = "i", .when = ""});
    auto d = shown<FrmInfo>();
    QVERIFY(d);
    d->browser().next();   // the sex pair must follow the row, not stay where the last row left it
    d->browser().first();
    QCOMPARE(d->TxtName->text(), QStringLiteral("王 芳"));
    QCOMPARE(d->TxtShenFen->text(), QStringLiteral("游客"));
    QCOMPARE(d->TxtDanWei->text(), QString());
    QCOMPARE(d->TxtDiZhi->text(), QStringLiteral("青岛"));
    QCOMPARE(d->TxtEmail->text(), QString());
    QCOMPARE(d->TxtInfo->toPlainText(), QStringLiteral("第一行\n第二行"));
    QCOMPARE(d->SexMan->isChecked(), male);
    QCOMPARE(d->SexFemail->isChecked(), !male);

    // 修改 without touching the pair stores what it shows.
    d->CmdUpdate_Click();
    QCOMPARE(storedRows(m_db->raw()).first().section(QLatin1Char('|'), 2, 2), male ? "男" : "女");
}

void TestFeedback::walkCrossesManyRows()
{
    QSqlDatabase raw = m_db->raw();
    // The 5000 inserts run in one transaction and are committed once.
    raw.transaction();
    for (int i = 1; i <= 5000; ++i)
        QVERIFY(rows::addFeedback(raw, {.name = QString::number(i), .text = QStringLiteral("x")}));
    raw.commit();
    auto d = shown<FrmInfo>();
    QVERIFY(d);
    d->browser().last();
    QCOMPARE(d->TxtName->text(), QStringLiteral("5000"));
    // Each step up must show exactly the previous number, so no row is skipped or repeated across
    // the walk.
    for (int i = 4999; i >= 1; --i) {
        d->browser().up();
        QCOMPARE(d->TxtName->text(), QString::number(i));
    }
    // Reaching the first row by up leaves all four buttons on; only an up past it turns the first
    // pair off, as the "up past the first" row shows.
    QCOMPARE(navigation(*d), QStringLiteral("1111"));
    for (int i = 2; i <= 5000; ++i) {
        d->browser().next();
        QCOMPARE(d->TxtName->text(), QString::number(i));
    }
    // A next past the 5000th row keeps showing it and turns next and last off.
    d->browser().next();
    QCOMPARE(d->TxtName->text(), QStringLiteral("5000"));
    QCOMPARE(navigation(*d), QStringLiteral("1100"));
}

void TestFeedback::emptyStoreStartsAnAddition_data()
{
    bothDialogs();
}

void TestFeedback::emptyStoreStartsAnAddition()
{
    QFETCH(bool, manager);
    // Each dialog is opened under a role it is meant for.
    Module1::UserShenFen = manager ? logins::managerRole() : logins::memberRole();
    auto d = shownDialog(manager);
    QVERIFY(d);
    // Opening on an empty store says so once and starts an addition: 添加 reads 确定, navigation is
    // off, every box is writable and the shown role is the session's.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().icon, Icon::Information);
    QCOMPARE(m_messages->last().title, QStringLiteral("客户反馈"));
    QCOMPARE(m_messages->last().text, QStringLiteral("当前没有客户反馈信息！"));
    QCOMPARE(d->CmdNew->text(), QStringLiteral("确定"));
    QCOMPARE(d->TxtShenFen->text(), Module1::UserShenFen);
    QCOMPARE(navigation(*d), QStringLiteral("0000"));
    QVERIFY(!d->CmdUpdate->isEnabled());
    QVERIFY(!d->CmdDelete->isEnabled());
    QCOMPARE(editable(*d), QStringLiteral("11111"));
    QVERIFY(d->SexMan->isChecked());

    // The buttons meant for rows do nothing on an empty store.
    for (QChar button : QStringLiteral("FUNL"))
        press(*d, button);
    QCOMPARE(d->TxtName->text(), QString());

    // Closing stores nothing.
    type(*d, QStringLiteral("张三"), "", "", "", QStringLiteral("没写完"));
    d->CmdClose->click();
    QVERIFY(!d->isVisible());
    QCOMPARE(storedRows(m_db->raw()), QStringList());
    QCOMPARE(m_messages->count(), 1);
}

void TestFeedback::openingSaysACountItCannotRead_data()
{
    bothDialogs();
}

// A dialog whose count cannot read as it opens says the database's message alone: neither the
// empty store's message nor its addition. Once the disk is sound, the browser walks the records.
void TestFeedback::openingSaysACountItCannotRead()
{
    QFETCH(bool, manager);
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    addNamed(m_db->raw(), {QStringLiteral("甲"), QStringLiteral("乙")});
    // The count read as the dialog opens is made to fail.
    disk.failStatement(QStringLiteral("SELECT count(*)"));
    auto d = shownDialog(manager);
    // Healed before QVERIFY, so every later check and press runs on a sound disk.
    disk.heal();
    QVERIFY(d);
    QCOMPARE(m_messages->titles(), QStringList{QStringLiteral("数据库错误")});
    QCOMPARE(m_messages->last().icon, Icon::Warning);
    QVERIFY2(m_messages->last().text.startsWith(FailingDisk::shownText()), qPrintable(m_messages->last().text));
    // With the count unread the dialog stays browsing, 添加 unchanged, with all four moves on.
    QCOMPARE(d->CmdNew->text(), QStringLiteral("添加"));
    QCOMPARE(navigation(*d), QStringLiteral("1111"));

    press(*d, QLatin1Char('L'));
    QCOMPARE(d->TxtName->text(), QStringLiteral("乙"));
    QCOMPARE(m_messages->count(), 1);
}

void TestFeedback::checksComeInOrder_data()
{
    QTest::addColumn<QString>("action");   // add in either dialog, or 修改
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("danWei");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("message");  // "" when the row is written
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("danWeiAfter");
    // The two warnings a failed check can give.
    const QString name = QStringLiteral("请输入你的姓名!");
    const QString info = QStringLiteral("请填写反馈信息!");
    // Quotes, semicolons and SQL text in the name and message must be stored as typed.
    const QString quotes = QStringLiteral("O'Brien \"x\"; DROP TABLE 客户反馈; --");
    // 3000 copies of one character, to check a long message is stored whole.
    const QString long3000 = QString(3000, QChar(0x4E66));
    for (const char *action : {"manager add", "user add", "update"}) {
        const QByteArray a(action);
        // The name is checked first; only once it passes does an empty 单位 become 未知, and then the
        // message is checked: "no message" shows 未知 while "all empty" still shows "".
        QTest::newRow(a + ": all empty") << action << "" << "" << "" << name << "TxtName" << "";
        QTest::newRow(a + ": no name") << action << "" << "" << "x" << name << "TxtName" << "";
        QTest::newRow(a + ": no message") << action << "王" << "" << "" << info << "TxtInfo" << "未知";
        QTest::newRow(a + ": no message, unit kept") << action << "王" << "厂" << "" << info << "TxtInfo" << "厂";
        // Blanks count as filled: " " passes both checks and "  " in 单位 is kept.
        QTest::newRow(a + ": blanks count as filled") << action << " " << "  " << " " << "" << "" << "  ";
        QTest::newRow(a + ": quotes and percent") << action << quotes << "100%_" << "%' OR 1=1" << "" << "" << "100%_";
        QTest::newRow(a + ": 3000 characters") << action << "王" << "" << long3000 << "" << "" << "未知";
    }
}

void TestFeedback::checksComeInOrder()
{
    QFETCH(QString, action);
    QFETCH(QString, name);
    QFETCH(QString, danWei);
    QFETCH(QString, info);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, danWeiAfter);
    addNamed(m_db->raw(), {QStringLiteral("甲")});
    const QStringList before = storedRows(m_db->raw());
    // Additions by staff and updates use FrmInfo; only "user add" uses FrmUserInfo.
    const bool update = action == QLatin1String("update");
    auto d = shownDialog(action != QLatin1String("user add"));
    QVERIFY(d);
    // Waiting for activation makes focus moves, checked below, take effect.
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    // An addition needs 添加 clicked once to start; an update edits 甲, the row shown on opening.
    if (!update)
        d->CmdNew->click();
    type(*d, name, danWei, QString(), QString(), info);
    // Focus is moved away so the box a failed check focuses can be seen.
    d->CmdFirst->setFocus();
    (update ? d->CmdUpdate : d->CmdNew)->click();

    // Each click says exactly one thing, titled 信息反馈 both for a failed check and for a written
    // row.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().title, QStringLiteral("信息反馈"));
    QCOMPARE(d->TxtDanWei->text(), danWeiAfter);
    if (!message.isEmpty()) {
        QCOMPARE(m_messages->last().icon, Icon::Warning);
        QCOMPARE(m_messages->last().text, message);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(storedRows(m_db->raw()), before);
        // A failed check keeps the addition going (确定), while an update stays browsing (添加).
        QCOMPARE(d->CmdNew->text(), update ? QStringLiteral("添加") : QStringLiteral("确定"));
        QCOMPARE(d->TxtInfo->toPlainText(), info);
        return;
    }
    QCOMPARE(m_messages->last().icon, Icon::Information);
    const QStringList rows = storedRows(m_db->raw());
    // An update rewrites 甲 and leaves one row; an addition makes a second row, last in key order.
    QCOMPARE(rows.size(), update ? 1 : 2);
    // Address and email were typed empty and become 未知; the standing is the session role from
    // init, the sex the default 男, the date NowText.
    const QString expected = QStringList{name, QStringLiteral("售书员"), QStringLiteral("男"), danWeiAfter,
                                         QStringLiteral("未知"), QStringLiteral("未知"), info, NowText}
                                 .join(QLatin1Char('|'));
    QCOMPARE(rows.last(), expected);
}

void TestFeedback::additionIsShownLast_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("clicks");   // navigation before 添加
    const QStringList two{QStringLiteral("甲"), QStringLiteral("乙")};
    QTest::newRow("manager, sales clerk") << true << "售书员" << two << "";
    QTest::newRow("manager, from the last row") << true << "经理" << two << "L";
    // Roles include an unnamed one and the empty text: the role is stored exactly as set.
    QTest::newRow("manager, empty store") << true << "仓库管理员" << QStringList{} << "";
    QTest::newRow("member") << false << "会员" << two << "";
    QTest::newRow("member, from the last row") << false << "会员" << two << "NN";
    QTest::newRow("guest of an unnamed role") << false << "访客" << two << "";
    QTest::newRow("guest, empty store") << false << "" << QStringList{} << "";
}

void TestFeedback::additionIsShownLast()
{
    QFETCH(bool, manager);
    QFETCH(QString, role);
    QFETCH(QStringList, rows);
    QFETCH(QString, clicks);
    addNamed(m_db->raw(), rows);
    Module1::UserShenFen = role;
    auto d = shownDialog(manager);
    QVERIFY(d);
    for (QChar c : clicks)
        press(*d, c);
    // A choice clicked while browsing is the one the addition keeps.
    d->SexFemail->click();
    if (rows.isEmpty())
        m_messages->clear();   // the empty store began the addition itself
    else
        d->CmdNew->click();
    QCOMPARE(d->CmdNew->text(), QStringLiteral("确定"));
    QCOMPARE(d->TxtName->text(), QString());
    QCOMPARE(d->TxtInfo->toPlainText(), QString());
    QCOMPARE(d->TxtShenFen->text(), role);
    QVERIFY(d->SexFemail->isChecked());
    QCOMPARE(navigation(*d), QStringLiteral("0000"));
    QVERIFY(!d->CmdUpdate->isEnabled());
    QVERIFY(!d->CmdDelete->isEnabled());
    QCOMPARE(editable(*d), QStringLiteral("11111"));

    type(*d, QStringLiteral("丙"), QStringLiteral("海大"), QStringLiteral("青岛"), QStringLiteral("c@x.cn"),
         QStringLiteral("多进些新书"));
    d->CmdNew->click();
    // Exactly one message for the written row: the thanks.
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("感谢你的意见或建议！")});
    QCOMPARE(m_messages->last().icon, Icon::Information);
    QCOMPARE(storedRows(m_db->raw()).last(),
             QStringList({"丙", role, "女", "海大", "青岛", "c@x.cn", "多进些新书", NowText}).join('|'));
    // After confirming, the dialog browses again and shows the new row as the last, hence "1100".
    QCOMPARE(d->CmdNew->text(), QStringLiteral("添加"));
    QCOMPARE(d->TxtName->text(), QStringLiteral("丙"));
    QCOMPARE(navigation(*d), QStringLiteral("1100"));
    QCOMPARE(d->CmdUpdate->isEnabled(), manager);
    QCOMPARE(d->CmdDelete->isEnabled(), manager);
    QCOMPARE(editable(*d), manager ? QStringLiteral("11111") : QStringLiteral("00000"));
    d->browser().up();
    // Up goes to the row that was last before; on a store that held no rows it stays on 丙 and
    // reads "0011".
    QCOMPARE(d->TxtName->text(), rows.isEmpty() ? QStringLiteral("丙") : rows.last());
    QCOMPARE(navigation(*d), rows.isEmpty() ? QStringLiteral("0011") : QStringLiteral("1111"));
}

void TestFeedback::updateRewritesTheShownRowByKey()
{
    // Distinct dates on each row, so the untouched rows can be compared whole before and after.
    rows::addFeedback(m_db->raw(), {.name = "甲", .standing = "游客", .sex = "男", .employer = "u1", .address = "d1",
                                    .email = "e1", .text = "i1", .when = "2024-01-01 00:00:00"});
    rows::addFeedback(m_db->raw(), {.name = "乙", .standing = "游客", .sex = "女", .employer = "u2", .address = "d2",
                                    .email = "e2", .text = "i2", .when = "2024-01-02 00:00:00"});
    rows::addFeedback(m_db->raw(), {.name = "丙", .standing = "会员", .sex = "男", .employer = "u3", .address = "d3",
                                    .email = "e3", .text = "i3", .when = "2024-01-03 00:00:00"});
    const QStringList before = storedRows(m_db->raw());
    auto d = shown<FrmInfo>();
    QVERIFY(d);
    // Moves to 乙, the middle row by key.
    d->browser().next();
    type(*d, QStringLiteral("乙改"), QStringLiteral(""), QStringLiteral("新址"), QStringLiteral("e2"),
         QStringLiteral("改过的意见"));
    // Written into the read-only box: the stored row must take the session role, not this text.
    d->TxtShenFen->setText(QStringLiteral("不会写入"));
    d->SexMan->click();
    d->CmdUpdate->click();

    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("当前记录修改成功！")});
    QCOMPARE(m_messages->last().title, QStringLiteral("信息反馈"));
    QCOMPARE(m_messages->last().icon, Icon::Information);
    const QStringList rows = storedRows(m_db->raw());
    QCOMPARE(rows.at(0), before.at(0));
    // The empty 单位 becomes 未知 and the date becomes NowText; 甲 and 丙 stay exactly as before.
    QCOMPARE(rows.at(1), QStringList({"乙改", "售书员", "男", "未知", "新址", "e2", "改过的意见", NowText}).join('|'));
    QCOMPARE(rows.at(2), before.at(2));
    // The boxes are not read again: 身份 keeps what it showed until the row is shown anew.
    QCOMPARE(d->TxtShenFen->text(), QStringLiteral("不会写入"));
    QCOMPARE(d->TxtDanWei->text(), QStringLiteral("未知"));
    QCOMPARE(navigation(*d), QStringLiteral("1111"));
    // Moving away and back reads the row again, now showing the stored role.
    d->browser().next();
    d->browser().up();
    QCOMPARE(d->TxtShenFen->text(), QStringLiteral("售书员"));
    QCOMPARE(d->TxtName->text(), QStringLiteral("乙改"));

    // Typing without 修改 stores nothing; a move shows the stored row again.
    d->TxtName->setText(QStringLiteral("未保存"));
    d->browser().next();
    d->browser().up();
    QCOMPARE(d->TxtName->text(), QStringLiteral("乙改"));
}

void TestFeedback::deleteMovesOn_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("clicks");   // N next, L last, before the delete
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("shown");    // "" for the empty store's addition
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("elsewhere");   // a row another program deletes first, "" for none
    // Deleting a middle or first row shows the next; deleting the last shows the one before and
    // reads "1100"; deleting the only row starts an addition.
    QTest::newRow("No keeps the row") << 3 << "N" << false << "乙" << "1111" << QStringList{"甲", "乙", "丙"} << "";
    QTest::newRow("middle shows the next") << 3 << "N" << true << "丙" << "1111" << QStringList{"甲", "丙"} << "";
    QTest::newRow("first shows the next") << 3 << "" << true << "乙" << "1111" << QStringList{"乙", "丙"} << "";
    QTest::newRow("last shows the one before") << 3 << "L" << true << "乙" << "1100" << QStringList{"甲", "乙"} << "";
    QTest::newRow("last of two") << 2 << "L" << true << "甲" << "1100" << QStringList{"甲"} << "";
    QTest::newRow("only row starts an addition") << 1 << "" << true << "" << "0000" << QStringList{} << "";
    // 甲 is deleted behind the dialog while it shows 丙; the delete still removes 丙, the shown row,
    // and moves to 丁, the next by key.
    QTest::newRow("an earlier row deleted elsewhere, then the middle")
        << 5 << "NN" << true << "丁" << "1111" << QStringList{"乙", "丁", "戊"} << "甲";
}

void TestFeedback::deleteMovesOn()
{
    QFETCH(int, rows);
    QFETCH(QString, clicks);
    QFETCH(bool, yes);
    QFETCH(QString, shown);
    QFETCH(QString, buttons);
    QFETCH(QStringList, left);
    QFETCH(QString, elsewhere);
    addNamed(m_db->raw(), QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁"),
                                      QStringLiteral("戊")}
                              .mid(0, rows));
    // Qualified because QFETCH declared a local QString named shown, which hides the template.
    auto d = ::shown<FrmInfo>();
    QVERIFY(d);
    for (QChar c : clicks)
        press(*d, c);
    if (!elsewhere.isEmpty())
        exec(m_db->raw(), QStringLiteral("DELETE FROM 客户反馈 WHERE 姓名 = ?"), {elsewhere});
    // The confirmation is scripted to answer Yes or No before the click.
    m_messages->answer(yes ? Answer::Yes : Answer::No);
    d->CmdDelete->click();

    // The first message is always the confirmation question, whatever the answer.
    QCOMPARE(m_messages->messages().first().title, QStringLiteral("信息管理"));
    QCOMPARE(m_messages->messages().first().text, QStringLiteral("你确定要删除该留言吗？"));
    QCOMPARE(m_messages->messages().first().icon, Icon::Question);
    QCOMPARE(storedNames(m_db->raw()), left);
    QCOMPARE(d->TxtName->text(), shown);
    QCOMPARE(navigation(*d), buttons);
    // A store left empty adds its own message and restarts an addition under the session role,
    // with 删除 disabled.
    if (left.isEmpty()) {
        QCOMPARE(m_messages->texts(), (QStringList{"你确定要删除该留言吗？", "当前没有客户反馈信息！"}));
        QCOMPARE(d->CmdNew->text(), QStringLiteral("确定"));
        QCOMPARE(d->TxtShenFen->text(), QStringLiteral("售书员"));
        QVERIFY(!d->CmdDelete->isEnabled());
    } else {
        // Otherwise the confirmation is the only message and the shown row is whole, its text
        // matching its name.
        QCOMPARE(m_messages->count(), 1);
        QCOMPARE(d->TxtInfo->toPlainText(), QStringLiteral("意见") + shown);
        QVERIFY(d->CmdDelete->isEnabled());
    }
}

// The records left after a delete are counted by a read of its own: when it fails, the dialog says
// so, and neither the empty store's message nor its addition stands for it. Once the disk is
// sound, the browser walks the records left.
void TestFeedback::deleteSaysACountItCannotRead()
{
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    addNamed(m_db->raw(), {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
    auto d = ::shown<FrmInfo>();
    QVERIFY(d);
    m_messages->answer(Answer::Yes);
    // The count read made after the delete is made to fail; the delete of 甲 itself goes through.
    disk.failStatement(QStringLiteral("SELECT count(*)"));
    d->CmdDelete->click();
    disk.heal();
    QCOMPARE(m_messages->titles(), (QStringList{QStringLiteral("信息管理"), QStringLiteral("数据库错误")}));
    QVERIFY2(m_messages->last().text.startsWith(FailingDisk::shownText()), qPrintable(m_messages->last().text));
    QCOMPARE(storedNames(m_db->raw()), (QStringList{QStringLiteral("乙"), QStringLiteral("丙")}));
    QCOMPARE(d->CmdNew->text(), QStringLiteral("添加"));

    // After healing, the browser moves over 乙 and 丙 without a further message.
    press(*d, QLatin1Char('L'));
    QCOMPARE(d->TxtName->text(), QStringLiteral("丙"));
    press(*d, QLatin1Char('F'));
    QCOMPARE(d->TxtName->text(), QStringLiteral("乙"));
    QCOMPARE(m_messages->count(), 2);
}

// A delete says one failure wherever the disk fails from: in the delete itself (the record stays)
// or in any read after it (the record is gone), never a second message for a read that follows a
// failed one. Once the disk is sound, the browser walks the records left.
void TestFeedback::deleteSaysOneFailureWhereverTheDiskFails()
{
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    const QStringList all{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")};
    const QStringList left = all.mid(1);
    // Set by each run of deleteFirst to the number of statements the disk saw during that delete.
    int statements = 0;   // those the last delete began
    const auto deleteFirst = [&](const std::function<void()> &arm) -> std::unique_ptr<FrmInfo> {
        // Each run starts from the same three rows and a new dialog showing 甲; messages from
        // opening are cleared before the delete.
        exec(m_db->raw(), QStringLiteral("DELETE FROM 客户反馈"));
        addNamed(m_db->raw(), all);
        auto d = ::shown<FrmInfo>();
        if (!d)
            return nullptr;
        m_messages->clear();
        m_messages->answer(Answer::Yes);
        arm();
        d->CmdDelete->click();
        statements = disk.statements();
        disk.heal();
        return d;
    };
    // A run with nothing armed measures how many statements a sound delete starts.
    QVERIFY(deleteFirst([&] { disk.heal(); }));
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(storedNames(m_db->raw()), left);
    const int sound = statements;
    bool kept = false, gone = false;   // each start point was met: in the delete, and after it
    // Each start point from the first to the last of those statements is tried, with every
    // statement from that point on failing.
    for (int from = 1; from <= sound; ++from) {
        auto d = deleteFirst([&] { disk.failFrom(from); });
        QVERIFY(d);
        const QString at = QStringLiteral("failing from statement %1 of %2").arg(from).arg(sound);
        QVERIFY2(m_messages->titles() == (QStringList{QStringLiteral("信息管理"), QStringLiteral("数据库错误")}),
                 qPrintable(at + QStringLiteral(": ") + m_messages->texts().join(QStringLiteral(" / "))));
        QVERIFY2(m_messages->last().text.startsWith(FailingDisk::shownText()), qPrintable(at));
        const QStringList stored = storedNames(m_db->raw());
        QVERIFY2(stored == all || stored == left, qPrintable(at));
        (stored == all ? kept : gone) = true;

        // After healing, last reaches 丙 either way, and the count stays at two messages.
        press(*d, QLatin1Char('L'));
        QVERIFY2(d->TxtName->text() == QStringLiteral("丙"), qPrintable(at));
        QCOMPARE(m_messages->count(), 2);
    }
    QVERIFY(kept && gone);
}

// An addition is stored, but the read that would show it as the last record fails: the boxes
// hold the text just added and no stored row, so that 修改 with the disk sound again rewrites no
// record, least of all the one shown before the addition.
void TestFeedback::additionThatCannotBeShownLeavesNoRowToRewrite()
{
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    addNamed(m_db->raw(), {QStringLiteral("甲"), QStringLiteral("乙")});
    auto d = ::shown<FrmInfo>();
    QVERIFY(d);
    QCOMPARE(d->TxtName->text(), QStringLiteral("甲"));
    d->CmdNew->click();
    type(*d, QStringLiteral("丙"), QStringLiteral("海大"), QStringLiteral("青岛"), QStringLiteral("c@x.cn"),
         QStringLiteral("多进些新书"));
    // Fails the read that would show the added row as the last.
    disk.failStatement(QStringLiteral("DESC LIMIT"));
    d->CmdNew->click();
    disk.heal();
    // The thanks for the stored row, then one database message.
    QCOMPARE(m_messages->titles(), (QStringList{QStringLiteral("信息反馈"), QStringLiteral("数据库错误")}));
    QVERIFY2(m_messages->last().text.startsWith(FailingDisk::shownText()), qPrintable(m_messages->last().text));
    QCOMPARE(storedNames(m_db->raw()), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}));
    // The boxes still hold the added text rather than a stored row.
    QCOMPARE(d->TxtName->text(), QStringLiteral("丙"));

    const QStringList before = storedRows(m_db->raw());
    // 修改 now gives a third message, a database error, and leaves every stored row as it was.
    d->CmdUpdate->click();
    QCOMPARE(m_messages->count(), 3);
    QCOMPARE(m_messages->last().title, QStringLiteral("数据库错误"));
    QCOMPARE(storedRows(m_db->raw()), before);
}

void TestFeedback::userDialogOnlyReadsAndAdds()
{
    addNamed(m_db->raw(), {QStringLiteral("甲"), QStringLiteral("乙")});
    const QStringList before = storedRows(m_db->raw());
    Module1::UserShenFen = logins::memberRole();
    auto d = shown<FrmUserInfo>();
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    d->TxtName->setFocus();
    // The boxes are read-only here, so the typed keys change nothing.
    QTest::keyClicks(d->TxtName, QStringLiteral("abc"));
    QTest::keyClicks(d->TxtInfo, QStringLiteral("abc"));
    QCOMPARE(d->TxtName->text(), QStringLiteral("甲"));
    QCOMPARE(d->TxtInfo->toPlainText(), QStringLiteral("意见甲"));
    // A click on a disabled button does nothing, so neither the store nor the messages change.
    d->CmdUpdate->click();
    d->CmdDelete->click();
    QCOMPARE(storedRows(m_db->raw()), before);
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(!d->CmdUpdate->isEnabled());
    QVERIFY(!d->CmdDelete->isEnabled());
}

void TestFeedback::storeFailureKeepsTheState_data()
{
    QTest::addColumn<QString>("action");
    // Each trigger aborts one kind of write; an empty trigger means 乙 is deleted behind the dialog
    // instead.
    QTest::addColumn<QString>("trigger");   // the write the engine refuses
    QTest::newRow("manager add") << "manager add" << "INSERT";
    QTest::newRow("user add") << "user add" << "INSERT";
    QTest::newRow("update") << "update" << "UPDATE";
    QTest::newRow("delete") << "delete" << "DELETE";
    QTest::newRow("update of a vanished row") << "update" << "";
    QTest::newRow("delete of a vanished row") << "delete" << "";
}

void TestFeedback::storeFailureKeepsTheState()
{
    QFETCH(QString, action);
    QFETCH(QString, trigger);
    addNamed(m_db->raw(), {QStringLiteral("甲"), QStringLiteral("乙")});
    auto d = shownDialog(action != QLatin1String("user add"));
    QVERIFY(d);
    // An addition is started first; an update or delete moves to 乙, the row it will act on.
    const bool adding = action.endsWith(QLatin1String("add"));
    if (adding)
        d->CmdNew->click();
    else
        d->browser().next();
    type(*d, QStringLiteral("丙"), "", QStringLiteral("址"), "", QStringLiteral("意见"));
    // RAISE(ABORT) in an SQLite trigger makes each write of that kind fail with the text 'store
    // refused'.
    if (trigger.isEmpty())
        exec(m_db->raw(), QStringLiteral("DELETE FROM 客户反馈 WHERE 姓名 = '乙'"));
    else
        exec(m_db->raw(), QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON 客户反馈 "
                                      "BEGIN SELECT RAISE(ABORT, 'store refused'); END").arg(trigger));
    // Taken after the sabotage, so the compare shows that the failed write changed nothing more.
    const QStringList before = storedRows(m_db->raw());

    if (action == QLatin1String("delete"))
        m_messages->answer(Answer::Yes);
    QPushButton *press = adding ? d->CmdNew : action == QLatin1String("update") ? d->CmdUpdate : d->CmdDelete;
    press->click();

    QCOMPARE(m_messages->last().title, QStringLiteral("数据库错误"));
    QCOMPARE(m_messages->last().icon, Icon::Warning);
    // The database message carries either the trigger's text or the text for a row that no longer
    // exists.
    QVERIFY2(m_messages->last().text.contains(trigger.isEmpty() ? data::vanishedRowMessage()
                                                             : QStringLiteral("store refused")),
             qPrintable(m_messages->last().text));
    QCOMPARE(storedRows(m_db->raw()), before);
    // The typed texts, with the defaults that the checks wrote, stay for another try.
    QCOMPARE(d->TxtName->text(), QStringLiteral("丙"));
    // A delete runs no input checks, so 单位 stays as typed; the other actions had already written
    // 未知 before the write failed.
    QCOMPARE(d->TxtDanWei->text(), action == QLatin1String("delete") ? QString() : QStringLiteral("未知"));
    QCOMPARE(d->TxtInfo->toPlainText(), QStringLiteral("意见"));
    // An update or delete that fails stays browsing with all moves on.
    if (!adding) {
        QCOMPARE(d->CmdNew->text(), QStringLiteral("添加"));
        QCOMPARE(navigation(*d), QStringLiteral("1111"));
        return;
    }
    QCOMPARE(d->CmdNew->text(), QStringLiteral("确定"));
    QCOMPARE(navigation(*d), QStringLiteral("0000"));
    QCOMPARE(editable(*d), QStringLiteral("11111"));

    // Once the store takes rows again, the same boxes are confirmed once.
    exec(m_db->raw(), QStringLiteral("DROP TRIGGER refuse"));
    d->CmdNew->click();
    QCOMPARE(m_messages->last().text, QStringLiteral("感谢你的意见或建议！"));
    QCOMPARE(storedNames(m_db->raw()), (QStringList{"甲", "乙", "丙"}));
    QCOMPARE(d->TxtName->text(), QStringLiteral("丙"));
}

void TestFeedback::loadFailureEndsTheProgram_data()
{
    bothDialogs();
}

void TestFeedback::loadFailureEndsTheProgram()
{
    QFETCH(bool, manager);
    // Without the database file the dialog cannot load; the exec hook counts any attempt to show
    // it.
    m_db->removeFile();
    int shows = 0;
    ui::setDialogExecForTesting([&](QDialog &) { ++shows; return int(QDialog::Rejected); });
    manager ? feedback::openFeedbackManager(nullptr) : feedback::openUserFeedback(nullptr);
    // Restored before the checks, so a failed check cannot leave the file missing.
    m_db->restoreFile();

    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().icon, Icon::Warning);
    QCOMPARE(m_messages->last().title, QStringLiteral("打开数据库出错"));
    QCOMPARE(m_messages->last().text, QStringLiteral("连接数据库失败!"));
    // A failed load says one thing, ends the program once and never shows the dialog.
    QCOMPARE(m_ended, 1);
    QCOMPARE(shows, 0);
}

void TestFeedback::doorsOpenTheirDialogModally_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("name");
    QTest::newRow("manager") << true << "FrmInfo";
    QTest::newRow("guests and members") << false << "FrmUserInfo";
}

void TestFeedback::doorsOpenTheirDialogModally()
{
    QFETCH(bool, manager);
    QFETCH(QString, name);
    addNamed(m_db->raw(), {QStringLiteral("甲")});
    // The dialog must be opened with this widget as its parent.
    QWidget workspace;
    QString opened;
    ui::setDialogExecForTesting([&](QDialog &dialog) {
        opened = dialog.objectName();
        // QCOMPARE returns on failure, which a hook returning int cannot do; an inner lambda
        // returning void takes it.
        [&] { QCOMPARE(dialog.parentWidget(), &workspace); }();
        dialog.show();
        QCoreApplication::processEvents();
        auto &form = static_cast<FeedbackForm &>(dialog);
        [&] { QCOMPARE(form.TxtName->text(), QStringLiteral("甲")); }();
        // Closing ends the dialog, and its result is returned as exec would return it.
        form.CmdClose->click();
        return dialog.result();
    });
    manager ? feedback::openFeedbackManager(&workspace) : feedback::openUserFeedback(&workspace);
    // The dialog opened has the expected object name, with no message and no program end.
    QCOMPARE(opened, name);
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(m_ended, 0);
}

QTEST_MAIN(TestFeedback)
#include "tst_feedback.moc"
