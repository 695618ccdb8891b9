#include "Composing.h"
#include "Rows.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"
#include "catalogue/FrmBookDengJi.h"
#include "catalogue/FrmBookMemo.h"
#include "catalogue/FrmNewBook.h"
#include "feedback/FrmInfo.h"
#include "accounts/Passwords.h"
#include "accounts/Profiles.h"
#include "sales/ReturnChain.h"
#include "sales/SaleChain.h"
#include "session/Session.h"
#include "ui/DataDialog.h"
#include "ui/KeyboardRules.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyleHints>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// The staff's way with the dialogs: a value typed into a box and a button's access key pressed
// at once, Alt chords out of number boxes, focus moves that a refusal makes, and Chinese typed
// through an input method. Every key goes through QTest's key events, which reach Qt's shortcut
// map as the window system's keys do; an input method's text comes as QInputMethodEvents, as
// fcitx5 and ibus deliver it.

namespace {

// Two titles delivered by one supplier, two members and two employees with their logins.
bool smallShop(QSqlDatabase db)
{
    const QString laid = QStringLiteral("2026-01-01 08:00:00");
    bool ok = rows::addCategory(db, {.number = QStringLiteral("A"), .name = QStringLiteral("文学"), .parent = QStringLiteral("A")});
    ok = ok && rows::addCategory(db, {.number = QStringLiteral("A1"), .name = QStringLiteral("小说"), .parent = QStringLiteral("A")});
    ok = ok && rows::addSupplier(db, {.number = QStringLiteral("G01"), .name = QStringLiteral("新华书店"),
                                      .address = QStringLiteral("青岛市"), .web = QStringLiteral("无"),
                                      .contact = QStringLiteral("张三"), .phone = QStringLiteral("0532-1"),
                                      .fax = QStringLiteral("未知"), .email = QStringLiteral("无"), .profile = QStringLiteral("无")});
    for (const auto &[number, name] : {std::pair{"T1", "红楼梦"}, std::pair{"T2", "水浒传"}}) {
        const QString title = QString::fromLatin1(number);
        ok = ok && rows::addTitle(db, {.number = title, .category = QStringLiteral("A1"), .name = QString::fromUtf8(name),
                                       .publisher = QStringLiteral("青岛出版社"), .author = QStringLiteral("李四"),
                                       .published = QStringLiteral("2003-1"), .price = 25, .edition = QStringLiteral("1"),
                                       .isbn = QStringLiteral("7-1"), .series = QStringLiteral("无"),
                                       .keyWords = QStringLiteral("小说"), .summary = QStringLiteral("无"), .stock = 10,
                                       .arrived = laid});
        ok = ok && rows::addDelivery(db, {.supplier = QStringLiteral("G01"), .title = title, .quantity = 10, .unitPrice = 12,
                                          .discount = 1, .amount = 120, .when = laid, .note = QStringLiteral("无")});
        ok = ok && rows::addPurchasePrice(db, {.title = title, .price = 12, .when = laid});
    }
    for (const auto &[card, name] : {std::pair{"M1", "李四"}, std::pair{"M2", "王二"}}) {
        ok = ok && rows::addMember(db, {.card = QString::fromLatin1(card), .level = QStringLiteral("★☆☆☆☆"),
                                        .name = QString::fromUtf8(name), .sex = QStringLiteral("男"),
                                        .address = QStringLiteral("青岚路2号"), .employer = QStringLiteral("青岚中学"),
                                        .email = QStringLiteral("无"), .phone = QStringLiteral("无"),
                                        .motto = QStringLiteral("无"), .registered = laid});
        ok = ok && rows::addLogin(db, {.account = QString::fromLatin1(card), .password = QStringLiteral("x"),
                                       .role = QStringLiteral("会员")});
    }
    for (const auto &[account, name] : {std::pair{"E1", "赵六"}, std::pair{"E2", "钱七"}}) {
        ok = ok && rows::addEmployee(db, {.account = QString::fromLatin1(account), .name = QString::fromUtf8(name),
                                          .sex = QStringLiteral("女"), .address = QStringLiteral("青岚路3号"),
                                          .mobile = QStringLiteral("无"), .email = QStringLiteral("无"),
                                          .phone = QStringLiteral("无"), .motto = QStringLiteral("无"), .created = laid});
        ok = ok && rows::addLogin(db, {.account = QString::fromLatin1(account), .password = QStringLiteral("x"),
                                       .role = QStringLiteral("售书员")});
    }
    return ok;
}

void handOverSale()
{
    Module1::GYSID = QStringLiteral("G01");
    Module1::GYSName = QStringLiteral("新华书店");
    Module1::BookID = QStringLiteral("T1");
    Module1::BookName = QStringLiteral("红楼梦");
    Module1::BookDingJia = QStringLiteral("25");
    Module1::HYCard = QStringLiteral("M1");
    Module1::HYName = QStringLiteral("李四");
    Module1::HYDengJi = QStringLiteral("★☆☆☆☆");
}

template<class Dialog>
std::unique_ptr<ui::DataDialog> make()
{
    return std::make_unique<Dialog>();
}

// Loads and shows the dialog as the active window, where its access keys work.
bool opened(ui::DataDialog &dialog)
{
    if (!dialog.load())
        return false;
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

QLineEdit *box(QWidget &dialog, const QString &name)
{
    auto *found = dialog.findChild<QLineEdit *>(name);
    if (!found)
        qWarning() << "no box" << name;
    return found;
}

// What the user types into a box that has the focus: its old text selected and typed over.
void typeInto(QLineEdit *target, const QString &text)
{
    target->setFocus(Qt::TabFocusReason);
    target->selectAll();
    QTest::keyClicks(target, text);
}

// Types into a box and leaves it by Tab, as the staff do before they come back to it.
void typeAndLeave(QLineEdit *target, const QString &text)
{
    typeInto(target, text);
    QTest::keyClick(target, Qt::Key_Tab);
}

// The answer by which an input method decides whether it composes in the box at all.
bool inputMethodComposesIn(QWidget *target)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(target, &query);
    return query.value(Qt::ImEnabled).toBool();
}

QString textOf(const QWidget *target)
{
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(target))
        return memo->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(target))
        return rich->toPlainText();
    if (const auto *combo = qobject_cast<const QComboBox *>(target))
        return combo->currentText();
    return qobject_cast<const QLineEdit *>(target)->text();
}

struct Case {
    std::function<std::unique_ptr<ui::DataDialog>()> make;
    // Fills what the case needs before the value is typed (real keys where boxes are left).
    std::function<void(ui::DataDialog &, ScriptedMessages &)> before;
    const char *box;
    QString typed;
    const char *button;   // the confirm button
    Qt::Key accessKey;    // its access key
    // The look-up's refusal of a value that names nothing; "" where leaving computes.
    QString refusal;
    // Checks that the button's step worked on what the box shows.
    std::function<void(ui::DataDialog &, ScriptedMessages &, QSqlDatabase)> check;
};

// The check of a chain step that closes itself and hands on what `handedOn` reads.
std::function<void(ui::DataDialog &, ScriptedMessages &, QSqlDatabase)> handsOn(QString (*handedOn)(),
                                                                                 const QString &expected)
{
    return [handedOn, expected](ui::DataDialog &d, ScriptedMessages &m, QSqlDatabase) {
        QCOMPARE(m.texts(), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(handedOn(), expected);
    };
}

const QMap<QString, Case> &cases()
{
    static const QMap<QString, Case> all{
        {QStringLiteral("title correction"),
         {make<catalogue::FrmBookMemo>,
          [](ui::DataDialog &d, ScriptedMessages &) {
              typeAndLeave(box(d, QStringLiteral("TxtBianHao")), QStringLiteral("T1"));
              box(d, QStringLiteral("TxtBook"))->setText(QStringLiteral("改过的书名"));
          },
          "TxtBianHao", QStringLiteral("T2"), "CmdUpdate", Qt::Key_U, QStringLiteral("该图书编号不存在!"),
          [](ui::DataDialog &, ScriptedMessages &m, QSqlDatabase db) {
              QCOMPARE(m.texts(), QStringList{QStringLiteral("图书资料修改成功！")});
              QCOMPARE(scalarText(db, QStringLiteral("SELECT 书名 FROM Book WHERE 图书编号 = 'T1'")), QStringLiteral("红楼梦"));
              QVERIFY(scalarText(db, QStringLiteral("SELECT 入库时间 FROM Book WHERE 图书编号 = 'T2'")) != QStringLiteral("2026-01-01 08:00:00"));
          }}},
        {QStringLiteral("sale: title"),
         {make<FrmBookSell>, nullptr, "TxtBianHao", QStringLiteral("T2"), "CmdUpdate", Qt::Key_D,
          QStringLiteral("该图书编号不存在!"),
          handsOn([] { return Module1::BookID + Module1::BookName; }, QStringLiteral("T2水浒传"))}},
        {QStringLiteral("sale: buyer"),
         {make<FrmHuiYuan>, nullptr, "TxtCard", QStringLiteral("M2"), "CmdRegMe", Qt::Key_D,
          QStringLiteral("该会员帐号不存在！"),
          handsOn([] { return Module1::HYCard + Module1::HYName; }, QStringLiteral("M2王二"))}},
        {QStringLiteral("sale: quantity proposes the amount due"),
         {make<FrmSell>,
          nullptr,
          "TxtShuLiang", QStringLiteral("2"), "CmdOK", Qt::Key_D, QString(),
          [](ui::DataDialog &d, ScriptedMessages &m, QSqlDatabase) {
              // The booking refuses the empty discount: by then the amount due stood in its box.
              QCOMPARE(m.texts(), QStringList{QStringLiteral("请输入交易的实际折扣率!")});
              QCOMPARE(box(d, QStringLiteral("TxtJinE"))->text(), QStringLiteral("47.5"));
          }}},
        {QStringLiteral("sale: discount gives the amount received"),
         {make<FrmSell>,
          [](ui::DataDialog &d, ScriptedMessages &m) {
              typeAndLeave(box(d, QStringLiteral("TxtShuLiang")), QStringLiteral("2"));
              m.answer(ui::Answer::Ok);
          },
          "TxtZheKou", QStringLiteral("0.8"), "CmdOK", Qt::Key_D, QString(),
          [](ui::DataDialog &, ScriptedMessages &m, QSqlDatabase db) {
              QCOMPARE(m.texts(), (QStringList{QStringLiteral("确定入帐吗?"), QStringLiteral("恭喜您,交易成功!")}));
              QCOMPARE(scalarText(db, QStringLiteral("SELECT 数量 || '|' || 实际打折 || '|' || 实收金额 FROM 售书记录")),
                       QStringLiteral("2|0.8|40"));
          }}},
        {QStringLiteral("return: title"),
         {make<FrmTHBook>, nullptr, "TxtBianHao", QStringLiteral("T2"), "CmdUpdate", Qt::Key_D,
          QStringLiteral("该图书编号不存在!"),
          handsOn([] { return Module1::BookID + Module1::BookName; }, QStringLiteral("T2水浒传"))}},
        {QStringLiteral("return: quantity proposes the amount"),
         {make<FrmTHGYS>,
          [](ui::DataDialog &d, ScriptedMessages &m) {
              d.findChild<QPlainTextEdit *>(QStringLiteral("TxtYuanYin"))->setPlainText(QStringLiteral("破损"));
              m.answer(ui::Answer::Ok);
          },
          "TxtShuLiang", QStringLiteral("2"), "CmdOK", Qt::Key_D, QString(),
          [](ui::DataDialog &, ScriptedMessages &m, QSqlDatabase db) {
              QCOMPARE(m.texts(), (QStringList{QStringLiteral("确定入帐吗?"), QStringLiteral("本次退货操作成功!")}));
              QCOMPARE(scalarText(db, QStringLiteral("SELECT 退货数量 || '|' || 金额 FROM 退货记录")), QStringLiteral("2|24"));
          }}},
        {QStringLiteral("password of another user"),
         {make<FrmChgUserPasswd>,
          [](ui::DataDialog &d, ScriptedMessages &m) {
              box(d, QStringLiteral("TxtNewPasswd"))->setText(QStringLiteral("new-secret"));
              box(d, QStringLiteral("TxtNewPasswdC"))->setText(QStringLiteral("new-secret"));
              QLineEdit *old = box(d, QStringLiteral("TxtPasswd"));
              m.onShow([&d, old](const ScriptedMessages::Message &) {
                  d.setProperty("oldPasswordSaid", old->placeholderText());
              });
          },
          "TxtUserID", QStringLiteral("E2"), "CmdChgPass", Qt::Key_D, QStringLiteral("该用户帐号不存在！"),
          [](ui::DataDialog &d, ScriptedMessages &m, QSqlDatabase db) {
              // The look-up ran first: when the change reported, the old-password box said why it
              // shows nothing.
              QCOMPARE(m.texts(), QStringList{QStringLiteral("用户密码修改成功！请牢记！")});
              QCOMPARE(d.property("oldPasswordSaid").toString(), QStringLiteral("密码已加密保存，不能查看"));
              QVERIFY(scalarText(db, QStringLiteral("SELECT 用户密码 FROM Admin WHERE 用户ID = 'E2'")) != QStringLiteral("x"));
              QCOMPARE(scalarText(db, QStringLiteral("SELECT 用户密码 FROM Admin WHERE 用户ID = 'E1'")), QStringLiteral("x"));
          }}},
        {QStringLiteral("member profile by card"),
         {make<FrmChgHYMemo>,
          [](ui::DataDialog &d, ScriptedMessages &) {
              typeAndLeave(box(d, QStringLiteral("TxtCard")), QStringLiteral("M1"));
              box(d, QStringLiteral("TxtUName"))->setText(QStringLiteral("改过的名字"));
          },
          "TxtCard", QStringLiteral("M2"), "CmdRegMe", Qt::Key_D, QStringLiteral("该会员帐号不存在！"),
          [](ui::DataDialog &d, ScriptedMessages &m, QSqlDatabase db) {
              QCOMPARE(m.texts(), QStringList{QStringLiteral("会员资料修改成功！")});
              QCOMPARE(box(d, QStringLiteral("TxtUName"))->text(), QStringLiteral("王二"));
              QCOMPARE(scalarText(db, QStringLiteral("SELECT group_concat(姓名, '|') FROM (SELECT 姓名 FROM 会员表 "
                                                     "WHERE 会员卡号 IN ('M1', 'M2') ORDER BY 会员卡号)")),
                       QStringLiteral("李四|王二"));
          }}},
        {QStringLiteral("employee profile by account"),
         {make<FrmChgUserMemo>,
          [](ui::DataDialog &d, ScriptedMessages &) {
              typeAndLeave(box(d, QStringLiteral("TxtCard")), QStringLiteral("E1"));
              box(d, QStringLiteral("TxtUName"))->setText(QStringLiteral("改过的名字"));
          },
          "TxtCard", QStringLiteral("E2"), "CmdRegMe", Qt::Key_D, QStringLiteral("该员工帐号不存在！"),
          [](ui::DataDialog &, ScriptedMessages &m, QSqlDatabase db) {
              QCOMPARE(m.texts(), QStringList{QStringLiteral("员工资料修改成功！")});
              QCOMPARE(scalarText(db, QStringLiteral("SELECT group_concat(姓名, '|') FROM (SELECT 姓名 FROM 员工表 "
                                                     "WHERE 员工帐号 IN ('E1', 'E2') ORDER BY 员工帐号)")),
                       QStringLiteral("赵六|钱七"));
          }}},
    };
    return all;
}

// The case's dialog over the small shop, open and prepared as the case says; null when the shop
// or the dialog could not be set up.
std::unique_ptr<ui::DataDialog> prepared(const Case &c, QSqlDatabase db, ScriptedMessages &messages)
{
    if (!smallShop(db))
        return nullptr;
    std::unique_ptr<ui::DataDialog> dialog = c.make();
    if (!opened(*dialog))
        return nullptr;
    if (c.before)
        c.before(*dialog, messages);
    return dialog;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The keyboard and focus rules of every window, as the program installs them where it starts.
    void initTestCase() { ui::installKeyboardRules(); }
    void init();
    void cleanup();

    void accessKeyRunsTheLostFocusStepFirst_data();
    void accessKeyRunsTheLostFocusStepFirst();
    void refusedLookUpPressesNothing_data();
    void refusedLookUpPressesNothing();
    void altChordsAreNoTyping_data();
    void altChordsAreNoTyping();
    void refusalSendsTheFocusToTheAmountWhichProposesIt();
    void inputMethodInBoxes_data();
    void inputMethodInBoxes();
    void unlockedBoxTakesInputMethodAgain();
    void lockedBoxesOfEveryKind_data();
    void lockedBoxesOfEveryKind();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TestKeyboard::init()
{
    // The cursor stands still, so that a picture of a box shows only what the box holds.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    m_db = std::make_unique<TestDatabase>();
    handOverSale();
}

void TestKeyboard::cleanup()
{
    ui::setMessageService(nullptr);
    m_db.reset();
}

void TestKeyboard::accessKeyRunsTheLostFocusStepFirst_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : cases().keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestKeyboard::accessKeyRunsTheLostFocusStepFirst()
{
    QFETCH(QString, name);
    REQUIRE_TEST_DATABASE(*m_db);
    const Case &c = cases()[name];
    ScriptedMessages messages;
    const std::unique_ptr<ui::DataDialog> dialog = prepared(c, m_db->raw(), messages);
    QVERIFY(dialog);
    QCOMPARE(messages.texts(), QStringList());

    QLineEdit *target = box(*dialog, QString::fromLatin1(c.box));
    QVERIFY(target);
    typeInto(target, c.typed);
    QTest::keyClick(target, c.accessKey, Qt::AltModifier);
    c.check(*dialog, messages, m_db->raw());
    QCOMPARE(messages.pending(), 0);
}

// A look-up that refuses the box sends the focus back to it: the button the access key (or the
// mouse) was on its way to is not pressed, and only the look-up's message shows.
void TestKeyboard::refusedLookUpPressesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("byMouse");
    for (auto c = cases().cbegin(); c != cases().cend(); ++c) {
        if (c->refusal.isEmpty())
            continue;
        for (bool byMouse : {false, true})
            QTest::addRow("%s, %s", qPrintable(c.key()), byMouse ? "mouse" : "access key") << c.key() << byMouse;
    }
}

void TestKeyboard::refusedLookUpPressesNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, byMouse);
    REQUIRE_TEST_DATABASE(*m_db);
    const Case &c = cases()[name];
    ScriptedMessages messages;
    const std::unique_ptr<ui::DataDialog> dialog = prepared(c, m_db->raw(), messages);
    QVERIFY(dialog);
    messages.clear();
    messages.answer(ui::Answer::Ok);   // the account look-ups ask whether to try again

    QLineEdit *target = box(*dialog, QString::fromLatin1(c.box));
    auto *button = dialog->findChild<QPushButton *>(QString::fromLatin1(c.button));
    QVERIFY(target && button);
    bool pressed = false;
    connect(button, &QPushButton::clicked, this, [&] { pressed = true; });
    typeInto(target, QStringLiteral("X9"));
    if (byMouse)
        QTest::mouseClick(button, Qt::LeftButton);
    else
        QTest::keyClick(target, c.accessKey, Qt::AltModifier);

    QCOMPARE(messages.texts(), QStringList{c.refusal});
    QVERIFY(!pressed);
    QVERIFY(!button->isDown());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->focusWidget(), target);
    QCOMPARE(target->selectedText(), QStringLiteral("X9"));
}

// Alt and what is pressed with it are no typing in a number box: an access key that moves on,
// one that no button has, and Alt alone leave the box's text and show no warning. The box then
// still judges what is typed into it.
void TestKeyboard::altChordsAreNoTyping_data()
{
    QTest::addColumn<bool>("sale");   // FrmSell, or the delivery booking
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("letter");  // 0: Alt pressed and released alone
    QTest::addColumn<QString>("refusal");
    const struct {
        bool sale;
        const char *box;
        const char *refusal;
    } boxes[] = {{false, "TxtShuLiang", "图书数量填写错误!"}, {false, "TxtDanJia", "图书单价填写错误!"},
                 {false, "TxtJinE", "进货金额填写错误!"},     {true, "TxtShuLiang", "图书数量填写错误!"},
                 {true, "TxtZheKou", "图书优惠打折率填写错误!"}};
    for (const auto &b : boxes) {
        for (const auto &[letter, what] : {std::pair{int(Qt::Key_X), "Alt+X"}, std::pair{0, "Alt"},
                                           std::pair{int(Qt::Key_C), "Alt+C"}}) {
            QTest::addRow("%s %s: %s", b.sale ? "FrmSell" : "FrmBookDengJi", b.box, what)
                << b.sale << QString::fromLatin1(b.box) << letter << QString::fromUtf8(b.refusal);
        }
    }
}

void TestKeyboard::altChordsAreNoTyping()
{
    QFETCH(bool, sale);
    QFETCH(QString, box);
    QFETCH(int, letter);
    QFETCH(QString, refusal);
    REQUIRE_TEST_DATABASE(*m_db);
    if (!smallShop(m_db->raw()))
        return;   // the failed statement has failed the test
    ScriptedMessages messages;
    std::unique_ptr<ui::DataDialog> dialog = sale ? make<FrmSell>() : make<catalogue::FrmBookDengJi>();
    QVERIFY(opened(*dialog));
    QLineEdit *target = ::box(*dialog, box);
    typeInto(target, QStringLiteral("12"));

    // Alt+C is the cancel button's key: the dialog closes, and nothing is refused on the way.
    QTest::keyPress(target, Qt::Key_Alt);
    if (letter) {
        QTest::keyPress(target, Qt::Key(letter), Qt::AltModifier);
        QTest::keyRelease(target, Qt::Key(letter), Qt::AltModifier);
    }
    QTest::keyRelease(target, Qt::Key_Alt, Qt::AltModifier);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(target->text(), QStringLiteral("12"));
    QCOMPARE(dialog->isVisible(), letter != Qt::Key_C);
    if (letter == Qt::Key_C)
        return;

    QTest::keyClick(target, Qt::Key_A);
    QCOMPARE(messages.texts(), QStringList{refusal});
    QCOMPARE(target->text(), QString());
}

// With the real message boxes: the booking refuses the empty amount and sends the focus to the
// amount box, which proposes the amount when the dialog has the focus back; a second 入帐(&D)
// then books.
void TestKeyboard::refusalSendsTheFocusToTheAmountWhichProposesIt()
{
    REQUIRE_TEST_DATABASE(*m_db);
    if (!smallShop(m_db->raw()))
        return;   // the failed statement has failed the test
    Module1::BookID = QStringLiteral("T2");
    catalogue::FrmBookDengJi dialog;
    QVERIFY(opened(dialog));

    QStringList shown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start(20);

    typeAndLeave(dialog.TxtShuLiang, QStringLiteral("3"));
    typeAndLeave(dialog.TxtDanJia, QStringLiteral("12.5"));
    typeInto(dialog.TxtZheKou, QStringLiteral("0.8"));
    QTest::keyClick(dialog.TxtZheKou, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(shown, QStringList{QStringLiteral("请填写进书实际支付的金额.")});
    // The window system gives the dialog the focus back once the message box has closed (the
    // offscreen platform leaves that to the program).
    if (QApplication::activeWindow() != &dialog)
        dialog.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &dialog);
    QTRY_COMPARE(dialog.TxtJinE->text(), QStringLiteral("30"));
    QCOMPARE(dialog.focusWidget(), dialog.TxtJinE);

    // The window giving the focus back to the box after another window is no entry.
    dialog.TxtJinE->setText(QStringLiteral("29"));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.TxtJinE->text(), QStringLiteral("29"));

    QTest::keyClick(dialog.TxtJinE, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(shown.size(), 3);
    QCOMPARE(shown.mid(1), (QStringList{QStringLiteral("确定入帐吗?"), QStringLiteral("本次入帐操作成功!")}));
    QCOMPARE(scalarText(m_db->raw(), QStringLiteral("SELECT 数量 || '|' || 金额 FROM 进书记录 WHERE 图书编号 = 'T2' AND 备注 = '无' "
                                                    "ORDER BY rowid DESC LIMIT 1")),
             QStringLiteral("3|29"));
}

// An input method composes in text boxes and commits there. A number box takes no composition:
// it answers the input method that it takes none, so its keys reach it as keys and are judged;
// a commit that reaches it anyway is judged as typed text, with the box's own message. A locked
// box takes neither composition nor commit.
void TestKeyboard::inputMethodInBoxes_data()
{
    QTest::addColumn<bool>("newTitle");   // FrmNewBook, or the delivery booking
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");   // keys typed first
    QTest::addColumn<QString>("composition");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<bool>("takesInputMethod");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("refusal");   // "" when nothing is refused
    QTest::addColumn<QString>("title");

    QTest::newRow("quantity: a word") << false << "TxtShuLiang" << "3" << "shu" << "属" << false << "" << "图书数量填写错误!" << "填写错误";
    QTest::newRow("quantity: the spelling (Enter)") << false << "TxtShuLiang" << "3" << "shu" << "shu" << false << "" << "图书数量填写错误!" << "填写错误";
    QTest::newRow("quantity: full-width digit") << false << "TxtShuLiang" << "3" << "" << "３" << false << "" << "图书数量填写错误!" << "填写错误";
    QTest::newRow("quantity: a digit") << false << "TxtShuLiang" << "3" << "" << "5" << false << "35" << "" << "";
    QTest::newRow("quantity: a point") << false << "TxtShuLiang" << "3" << "" << "." << false << "" << "图书数量填写错误!" << "填写错误";
    QTest::newRow("unit price: a word") << false << "TxtDanJia" << "25.5" << "gui" << "贵" << false << "" << "图书单价填写错误!" << "填写错误";
    QTest::newRow("unit price: digits and a point") << false << "TxtDanJia" << "25" << "" << ".5" << false << "25.5" << "" << "";
    QTest::newRow("unit price: a comma") << false << "TxtDanJia" << "25" << "" << ",5" << false << "" << "图书单价填写错误!" << "填写错误";
    QTest::newRow("list price: a word") << true << "TxtDingJia" << "25.5" << "gui" << "贵" << false << "" << "图书定价错误!" << "定价错误";
    QTest::newRow("locked title") << false << "TxtBook" << "" << "shu" << "属" << false << "红楼梦" << "" << "";
    QTest::newRow("locked supplier") << false << "TxtGYS" << "" << "shu" << "属" << false << "新华书店" << "" << "";
    QTest::newRow("text box: the remark") << false << "TxtMemo" << "" << "shu" << "属" << true << "属" << "" << "";
    QTest::newRow("text box: the book's name") << true << "TxtBook" << "" << "shu" << "属" << true << "属" << "" << "";
}

void TestKeyboard::inputMethodInBoxes()
{
    QFETCH(bool, newTitle);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, composition);
    QFETCH(QString, committed);
    QFETCH(bool, takesInputMethod);
    QFETCH(QString, after);
    QFETCH(QString, refusal);
    QFETCH(QString, title);
    REQUIRE_TEST_DATABASE(*m_db);
    if (!smallShop(m_db->raw()))
        return;   // the failed statement has failed the test
    ScriptedMessages messages;
    std::unique_ptr<ui::DataDialog> dialog = newTitle ? make<catalogue::FrmNewBook>() : make<catalogue::FrmBookDengJi>();
    QVERIFY(opened(*dialog));
    QCoreApplication::processEvents();   // the activation fills the locked boxes
    auto *target = dialog->findChild<QWidget *>(box);
    QVERIFY(target);
    target->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(target->hasFocus());
    QTest::keyClicks(target, typed);
    QCOMPARE(messages.texts(), QStringList());

    QCOMPARE(inputMethodComposesIn(target), takesInputMethod);
    if (!composition.isEmpty()) {
        const QImage plain = target->grab().toImage();
        compose(target, composition);
        // A text box draws the composition; a box that takes none draws nothing of it.
        QCOMPARE(target->grab().toImage() == plain, !takesInputMethod);
    }
    commit(target, committed);
    QCOMPARE(textOf(target), after);
    if (refusal.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList());
    } else {
        QCOMPARE(messages.texts(), QStringList{refusal});
        QCOMPARE(messages.last().title, title);
        QCOMPARE(messages.last().icon, ui::Icon::Warning);
    }
    QCOMPARE(dialog->focusWidget(), target);

    // A refusing box goes on taking what is typed into it, by key and by input method alike.
    if (!refusal.isEmpty()) {
        QTest::keyClicks(target, QStringLiteral("12"));
        commit(target, QStringLiteral("3"));
        QCOMPARE(textOf(target), QStringLiteral("123"));
        QCOMPARE(messages.count(), 1);
    }
}

// The guests' feedback dialog locks its boxes while it shows a row and unlocks them for a new
// one: locked, the name and the message take nothing an input method sends; unlocked, they take
// Chinese again.
void TestKeyboard::unlockedBoxTakesInputMethodAgain()
{
    REQUIRE_TEST_DATABASE(*m_db);
    QVERIFY(rows::addFeedback(m_db->raw(), {.name = QStringLiteral("老读者"), .standing = QStringLiteral("会员"),
                                            .sex = QStringLiteral("男"), .employer = QStringLiteral("青岚中学"),
                                            .address = QStringLiteral("青岚路2号"), .email = QStringLiteral("无"),
                                            .text = QStringLiteral("好书"), .when = QStringLiteral("2026-01-01 08:00:00")}));
    ScriptedMessages messages;
    FrmUserInfo dialog;
    QVERIFY(opened(dialog));
    QTRY_COMPARE(dialog.TxtName->text(), QStringLiteral("老读者"));
    QCOMPARE(dialog.TxtInfo->toPlainText(), QStringLiteral("好书"));

    for (QWidget *target : std::initializer_list<QWidget *>{dialog.TxtName, dialog.TxtInfo}) {
        target->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(target->hasFocus());
        const QString before = textOf(target);
        QVERIFY(!inputMethodComposesIn(target));
        const QImage plain = target->grab().toImage();
        compose(target, QStringLiteral("shu"));
        QVERIFY(target->grab().toImage() == plain);
        commit(target, QStringLiteral("属"));
        QCOMPARE(textOf(target), before);
    }

    dialog.CmdNew->click();
    QVERIFY(dialog.isAdding());
    for (QWidget *target : std::initializer_list<QWidget *>{dialog.TxtName, dialog.TxtInfo}) {
        target->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(target->hasFocus());
        QVERIFY(inputMethodComposesIn(target));
        const QString before = textOf(target);
        compose(target, QStringLiteral("shu"));
        commit(target, QStringLiteral("属"));
        QCOMPARE(textOf(target), before + QStringLiteral("属"));
    }
    QCOMPARE(messages.texts(), QStringList());
}

// Every kind of box the windows lock: locked, it takes nothing from an input method; unlocked
// with the focus in it, it takes Chinese again.
void TestKeyboard::lockedBoxesOfEveryKind_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"line", "combo", "memo", "rich text"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestKeyboard::lockedBoxesOfEveryKind()
{
    QFETCH(QString, kind);
    ui::installKeyboardRules();
    QWidget window;
    QWidget *target = nullptr;
    std::function<void(bool)> lock;
    if (kind == QLatin1String("line")) {
        auto *line = new QLineEdit(QStringLiteral("老读者"));
        lock = [line](bool locked) { line->setReadOnly(locked); };
        target = line;
    } else if (kind == QLatin1String("combo")) {
        auto *combo = new QComboBox;
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("老读者"));
        lock = [combo](bool locked) { combo->lineEdit()->setReadOnly(locked); };
        target = combo;
    } else if (kind == QLatin1String("memo")) {
        auto *memo = new QPlainTextEdit(QStringLiteral("老读者"));
        lock = [memo](bool locked) { memo->setReadOnly(locked); };
        target = memo;
    } else {
        auto *rich = new QTextEdit;
        rich->setPlainText(QStringLiteral("老读者"));
        lock = [rich](bool locked) { rich->setReadOnly(locked); };
        target = rich;
    }
    (new QVBoxLayout(&window))->addWidget(target);
    lock(true);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    target->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(target->hasFocus());

    QVERIFY(!inputMethodComposesIn(target));
    const QImage plain = target->grab().toImage();
    compose(target, QStringLiteral("shu"));
    QVERIFY(target->grab().toImage() == plain);
    commit(target, QStringLiteral("属"));
    QCOMPARE(textOf(target), QStringLiteral("老读者"));

    lock(false);
    QVERIFY(inputMethodComposesIn(target));
    compose(target, QStringLiteral("shu"));
    QVERIFY(target->grab().toImage() != plain);
    commit(target, QStringLiteral("属"));
    QVERIFY2(textOf(target).contains(QStringLiteral("属")), qPrintable(textOf(target)));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
