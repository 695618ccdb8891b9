/*
 * Drives the catalogue dialogs of stock-in against a test database: supplier choice and
 * registration, categories, title choice, title registration and correction, and delivery booking.
 * For each one it checks the messages shown, where focus lands, what is stored and what is left
 * untouched. Helpers in the anonymous namespace seed a small shop, open a dialog only after its
 * load() succeeds, pick combo entries the way a user does, and snapshot the three delivery tables
 * so a refusal can be shown to write nothing. ChainScript takes the place of every dialog's exec()
 * with scripted steps, so whole chains started by openStockIn or a button run without a user. Most
 * tests build their own TestDatabase; init clears the shared Module1 values and cleanup removes
 * the test hooks, so no test depends on the one before it.
 */
#include "FailingDisk.h"
#include "FocusWalk.h"
#include "Rows.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"
#include "WindowChecks.h"
#include "TextEntry.h"

#include "catalogue/Catalogue.h"
#include "catalogue/FrmBook.h"
#include "catalogue/FrmBookDengJi.h"
#include "catalogue/FrmBookMemo.h"
#include "catalogue/FrmDJGYS.h"
#include "catalogue/FrmGYS.h"
#include "catalogue/FrmNewBook.h"
#include "catalogue/FrmNewLei.h"
#include "catalogue/StockInBooking.h"
#include "data/DataSource.h"
#include "data/DateText.h"
#include "data/ValueText.h"
#include "platform/Clock.h"
#include "session/Session.h"
#include "ui/Controls.h"
#include "ui/DataDialog.h"
#include "ui/KeyboardRules.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

using namespace catalogue;
using ui::Answer;
using ui::Icon;

namespace {

// The one time the clock reports to the dialogs. firstAndSecondDelivery moves it a day per
// delivery and then sets it back. Stored times such as 入库时间 and the date box of a new title are
// compared against it.
const QDateTime Fixed(QDate(2026, 12, 16), QTime(9, 30, 0));

// Every row of the three tables a delivery writes, as text: equal before and after means untouched.
QString deliveryTables(QSqlDatabase db)
{
    // Each value is followed by '|' and each row by a newline. So an added, removed or changed row
    // in any of the three tables changes the text, and two snapshots compare equal only when those
    // rows are untouched.
    QString all;
    // Book contributes only its number and stock, the columns a booking is expected to change. The
    // other two tables are read whole.
    for (const char *sql : {"SELECT * FROM 进书记录", "SELECT 图书编号, 库存量 FROM Book", "SELECT * FROM 图书进价表"}) {
        QSqlQuery q(db);
        // The table names are not Latin-1, so the narrow literals must be read as UTF-8. A
        // statement that fails yields no rows and adds nothing to the text.
        q.exec(QString::fromUtf8(sql));
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                all += q.value(i).toString() + QLatin1Char('|');
            all += QLatin1Char('\n');
        }
    }
    // A failed read of all three tables gives an empty text both before and after. Such a
    // comparison would then pass without proving anything.
    return all;
}

// The rows of these tests: the values they share, each test giving the rest.
void addSupplier(QSqlDatabase db, const QString &number, const QString &name, rows::Caller caller = rows::Caller::current())
{
    // Every column but the number and the name gets fixed text. The defaulted caller is evaluated
    // at each call site and is passed on unchanged.
    rows::addSupplier(db,
                      {.number = number, .name = name, .address = QStringLiteral("青岛市"), .web = QStringLiteral("无"),
                       .contact = QStringLiteral("张三"), .phone = QStringLiteral("0532-1"), .fax = QStringLiteral("未知"),
                       .email = QStringLiteral("无"), .profile = QStringLiteral("无")},
                      caller);
}

// A category whose parent is its own number is what these tests treat as top level, as A and B are
// in smallShop. The lists and the stored 所属父类编号 of new top-level categories follow that rule.
void addCategory(QSqlDatabase db, const QString &number, const QString &name, const QString &parent,
                 rows::Caller caller = rows::Caller::current())
{
    // The caller is forwarded, as in addSupplier, so that each helper's default records the test's
    // own call.
    rows::addCategory(db, {.number = number, .name = name, .parent = parent}, caller);
}

// The stock defaults to 0. The fixed price of 25 is what titleChoiceLists expects the title choice
// to show, and what the correction's check of T3 reads back as "B125".
void addTitle(QSqlDatabase db, const QString &number, const QString &category, const QString &name, int stock = 0,
              rows::Caller caller = rows::Caller::current())
{
    // The arrival time written here is not the clock's time. titleCorrection uses this to show
    // that a correction rewrites 入库时间 with the clock's time.
    rows::addTitle(db,
                   {.number = number, .category = category, .name = name, .publisher = QStringLiteral("青岛出版社"),
                    .author = QStringLiteral("李四"), .published = QStringLiteral("2003-1"), .price = 25,
                    .edition = QStringLiteral("1"), .isbn = QStringLiteral("7-1"), .series = QStringLiteral("无"),
                    .keyWords = QStringLiteral("小说"), .summary = QStringLiteral("无"), .stock = stock,
                    .arrived = QStringLiteral("2026-01-01 08:00:00")},
                   caller);
}

// A small shop: two suppliers, a top-level category with one under it, one titled in each.
void smallShop(QSqlDatabase db)
{
    // Both suppliers use the shared texts. The tests reach them only through their numbers: G01
    // for booking, G02 for the handed-on name.
    addSupplier(db, QStringLiteral("G01"), QStringLiteral("新华书店"));
    addSupplier(db, QStringLiteral("G02"), QStringLiteral("青岛书城"));
    // A and B are top level, being their own parents. A1 sits under A and B1 under B, so the lists
    // under 文学 hold 文学 and 小说.
    addCategory(db, QStringLiteral("A"), QStringLiteral("文学"), QStringLiteral("A"));
    addCategory(db, QStringLiteral("A1"), QStringLiteral("小说"), QStringLiteral("A"));
    addCategory(db, QStringLiteral("B"), QStringLiteral("科技"), QStringLiteral("B"));
    addCategory(db, QStringLiteral("B1"), QStringLiteral("计算机"), QStringLiteral("B"));
    // T1 starts with 5 copies, the base of every stock count below: 5+3=8, 5+2=7. T2 is filed
    // directly under the top level A, and T3 under B1. T2 and T3 hold no copies.
    addTitle(db, QStringLiteral("T1"), QStringLiteral("A1"), QStringLiteral("红楼梦"), 5);
    addTitle(db, QStringLiteral("T2"), QStringLiteral("A"), QStringLiteral("文学概论"));
    addTitle(db, QStringLiteral("T3"), QStringLiteral("B1"), QStringLiteral("C++ 程序设计"));
}

// Declared ahead because deliveryOf and shownPrices call it before its definition further down.
template<class Dialog>
std::unique_ptr<Dialog> opened();

// The booking of a delivery of `title` from G01, with every number box holding `text`.
std::unique_ptr<FrmBookDengJi> deliveryOf(const QString &title, const QString &text)
{
    // Set before the dialog opens, because the booking dialog shows what these hold when it loads
    // (firstAndSecondDelivery checks TxtGYS and TxtBook against them).
    Module1::GYSID = QStringLiteral("G01");
    Module1::BookID = title;
    auto dialog = opened<FrmBookDengJi>();
    // A dialog that failed to load comes back as null. Callers QVERIFY it before using it.
    if (dialog) {
        // setText goes past the key filter, as a paste would. With the text "1", the booking is 1
        // copy at 1 with discount 1 and amount 1, which passes every check.
        for (QLineEdit *box : {dialog->TxtShuLiang, dialog->TxtDanJia, dialog->TxtZheKou, dialog->TxtJinE})
            box->setText(text);
    }
    return dialog;
}

template<class Dialog>
std::unique_ptr<Dialog> opened()
{
    // The dialog is destroyed here when load() fails, so a dialog that cannot read its data is
    // never shown to a test.
    auto dialog = std::make_unique<Dialog>();
    if (!dialog->load())
        return nullptr;
    // Shown before the events are processed, so that the focus and activation handlers run before
    // the test touches the boxes.
    dialog->show();
    QCoreApplication::processEvents();   // the activation
    return dialog;
}

// Declared ahead for shownPrices, which picks combo entries before pick is defined.
void pick(QComboBox *combo, const QString &text);

// The 定价 of a title of 文学/小说 as the correction's look-up shows it, then as the title
// choice of stock-in shows it.
QStringList shownPrices(const QString &number)
{
    // Both forms are open at once. The correction's look-up is started by calling its lost-focus
    // handler directly, and the choice reaches the title through its three combos in order, each
    // pick filling the next list.
    auto memo = opened<FrmBookMemo>();
    auto choice = opened<FrmBook>();
    if (!memo || !choice)
        return {QStringLiteral("<not loaded>")};
    memo->TxtBianHao->setText(number);
    memo->TxtBianHao_LostFocus();
    pick(choice->ComboFuLei, QStringLiteral("文学"));
    pick(choice->ComboZiLei, QStringLiteral("小说"));
    pick(choice->ComboPinZhong, number);
    // Gives the correction's price box first and then the title choice's. Tests compare the result
    // with {shown, shown}.
    return {memo->TxtDingJia->text(), choice->TxtDingJia->text()};
}

// Every box a new title needs, for title `number`; the key words fill their 254 characters.
void fillTitle(FrmNewBook &dialog, const QString &number)
{
    // Fills only the boxes the new-title checks ask for. The category combos and the date are left
    // to each test.
    dialog.TxtBianHao->setText(number);
    dialog.TxtBook->setText(QStringLiteral("书 ") + number);
    dialog.TxtChuBanShe->setText(QStringLiteral("社"));
    dialog.TxtZuoZhe->setText(QStringLiteral("作者"));
    // "12.50" is stored and shown as 12.5, as titleGoesIntoTheShownCategory and
    // typedPriceIsOneFigure expect.
    dialog.TxtDingJia->setText(QStringLiteral("12.50"));
    // The 254 letters reach the box's limit. titleGoesIntoTheShownCategory shows that a 255th
    // letter is cut off.
    dialog.TxtGuanJianCi->setText(QString(254, QLatin1Char('k')));
}

void pick(QComboBox *combo, const QString &text)
{
    // Exact matching, so "文学" never picks "文学概论" or a longer name holding it.
    const int index = combo->findText(text, Qt::MatchExactly);
    // QVERIFY2 inside a void helper returns from pick only. The test is marked failed and the
    // combo keeps its entry, but the caller goes on.
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, the signal Qt keeps for a user's pick. The
    // dialogs react to a pick, so the signal is emitted by hand.
    Q_EMIT combo->activated(index);
}

// Stands in for exec() of every dialog of a chain: each shown dialog gets the next step of the
// script, which must be meant for it.
class ChainScript
{
public:
    using Action = std::function<void(QDialog &)>;
    // Installs the hook for the object's lifetime. Tests that expect nothing to be shown still
    // create a script with no steps, so that any exec() is logged instead of waiting for a user.
    ChainScript()
    {
        ui::setDialogExecForTesting([this](QDialog &dialog) {
            // Depth rises on entry and falls on exit. A dialog exec'd from inside another dialog's
            // step therefore raises m_maxDepth to 2.
            ++m_depth;
            m_maxDepth = std::max(m_maxDepth, m_depth);
            dialog.show();
            QCoreApplication::processEvents();   // the activation
            // Every dialog is logged, including one that has no step, so loadFailureEndsTheProgram
            // can prove that nothing was shown.
            shown << dialog.objectName();
            // With the script used up, the dialog gets no action and returns whatever result it
            // holds.
            if (m_steps.isEmpty()) {
                errors << QStringLiteral("no step for ") + dialog.objectName();
            } else {
                // Steps are taken strictly in order. On a name mismatch the step is dropped
                // without running, so every later step shifts and errors keeps the first mismatch.
                auto [name, action] = m_steps.takeFirst();
                if (name != dialog.objectName())
                    errors << QStringLiteral("%1 shown where %2 was expected").arg(dialog.objectName(), name);
                else
                    action(dialog);
            }
            // Hidden after the step, so each dialog is off screen when its result goes back to the
            // code that exec'd it.
            dialog.hide();
            --m_depth;
            // The step's button click sets this result, which decides what the calling chain does
            // next.
            return dialog.result();
        });
    }
    // Clears the hook so that a later test without a script does not use this object's steps.
    // cleanup clears it again for tests that never made one.
    ~ChainScript() { ui::setDialogExecForTesting(nullptr); }

    // The static_cast runs only after the hook has matched the object name. So the name given here
    // must belong to a Dialog, or the cast is invalid.
    template<class Dialog>
    void then(const char *name, std::function<void(Dialog &)> action)
    {
        // The typed action is wrapped into the common Action, so both overloads share one queue.
        m_steps.append({QString::fromLatin1(name), [action](QDialog &d) { action(static_cast<Dialog &>(d)); }});
    }
    // For steps that only need the QDialog, such as a click by button name.
    void then(const char *name, Action action) { m_steps.append({QString::fromLatin1(name), std::move(action)}); }
    // Steps not yet taken. Tests expect 0, meaning every scripted dialog really appeared.
    int left() const { return int(m_steps.size()); }
    int maxDepth() const { return m_maxDepth; }

    // Object names of every exec'd dialog in order, whether or not a step was meant for it.
    QStringList shown;
    // Steps with no dialog, or a dialog of the wrong name. Tests compare this with an empty list.
    QStringList errors;

private:
    // Each entry is the object name the next exec'd dialog must carry, paired with what to do to
    // it.
    QList<QPair<QString, Action>> m_steps;
    // The current nesting of exec calls. m_maxDepth is the deepest seen: 1 means each dialog
    // returned before the next one was exec'd.
    int m_depth = 0;
    int m_maxDepth = 0;
};

// The button is looked up by object name among all descendants. A missing button is skipped
// silently, so chainSteps then fails on the dialog's visibility instead.
void clickNamed(QDialog &dialog, const char *name)
{
    if (auto *b = dialog.findChild<QPushButton *>(QString::fromLatin1(name)))
        b->click();
}

// The pointer is captured, not the text. The literals passed in outlive every script.
ChainScript::Action click(const char *name)
{
    return [name](QDialog &d) { clickNamed(d, name); };
}

// A dialog of this folder by its name.
ui::DataDialog *makeDialog(const QString &name)
{
    // The keys are the dialogs' object names, the same names chainSteps expects of the next
    // dialog.
    const QHash<QString, std::function<ui::DataDialog *()>> make{
        {"FrmGYS", [] { return new FrmGYS; }},       {"FrmDJGYS", [] { return new FrmDJGYS; }},
        {"FrmBook", [] { return new FrmBook; }},     {"FrmNewLei", [] { return new FrmNewLei; }},
        {"FrmNewBook", [] { return new FrmNewBook; }}, {"FrmBookDengJi", [] { return new FrmBookDengJi; }},
        {"FrmBookMemo", [] { return new FrmBookMemo; }}};
    // value() of an unknown name gives an empty std::function, and calling it throws
    // std::bad_function_call, so the name must be one of the seven keys. The caller owns the
    // returned dialog.
    return make.value(name)();
}

} // namespace

// QtTest runs each private slot as a test. A _data slot feeds its rows to the slot of the same
// name, and init and cleanup run around every test.
class TestCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Delivery booking
    void proposedAmounts_data();
    void proposedAmounts();
    void deliveryChecksInOrder_data();
    void deliveryChecksInOrder();
    void firstAndSecondDelivery();
    void boxesFilledByTheProgramShowTheirStart();
    void deliveryToATitleWithoutStockHoldsItsCopies();
    void cancelledBookingKeepsTheRemarkDefault();
    void deliveryBookingRefusesNumbersNoBookingTakes_data();
    void deliveryBookingRefusesNumbersNoBookingTakes();
    void failedWriteLeavesNothingBehind_data();
    void failedWriteLeavesNothingBehind();
    void discountOutOfRangeOnEnteringTheAmount();
    void typedDeliveryBooksWhatItProposes_data();
    void typedDeliveryBooksWhatItProposes();

    // The chain
    void chainSteps_data();
    void chainSteps();
    void everyBoxIsNamedAndInsideItsFrame_data();
    void everyBoxIsNamedAndInsideItsFrame();
    void backAndForthDoesNotGrowTheStack();
    void wholeRoadOfOneDelivery();
    void loadFailureEndsTheProgram_data();
    void loadFailureEndsTheProgram();

    // Supplier choice and registration
    void emptySupplierTable();
    void typedSupplierNumberHandsOnItsOwnName();
    void supplierUpdateChecks_data();
    void supplierUpdateChecks();
    void supplierRegistrationChecks_data();
    void supplierRegistrationChecks();
    void supplierTextsAreStoredAsTyped();
    void largeSupplierListFillsQuickly();
    void supplierWindowsWalkInReadingOrder_data();
    void supplierWindowsWalkInReadingOrder();

    // Categories
    void categoryCreation_data();
    void categoryCreation();
    void saveAndContinueStartsAfresh();

    // Title choice
    void titleChoiceLists();
    void typedTitleNumberHandsOnItsOwnName();

    // Title registration and correction
    void titleRegistrationChecks_data();
    void titleRegistrationChecks();
    void titleGoesIntoTheShownCategory();
    void titleTextsAreStoredWhole_data();
    void titleTextsAreStoredWhole();
    void titleCorrection();
    void typedPriceIsOneFigure_data();
    void typedPriceIsOneFigure();
    void storedPriceShowsWithoutExponent_data();
    void storedPriceShowsWithoutExponent();
    void correctionLookUpFailures();

    // A check that cannot read
    void creationSaysAFailedCheckAlone_data();
    void creationSaysAFailedCheckAlone();
    void titleSelectionSaysAFailedCheckAlone();
};

void TestCatalogue::initTestCase()
{
    // Installed once for the whole run, so keys typed in any test pass through the program's own
    // filters. For example, the keypad comma arrives as a point in
    // typedDeliveryBooksWhatItProposes.
    ui::installKeyboardRules();
    // Every dialog reads the fixed time from the start, so stored times and the date box can be
    // compared exactly.
    platform::setClockForTesting([] { return Fixed; });
}

void TestCatalogue::init()
{
    // Tests set GYSID, BookID and their names directly or through a chain. Clearing them stops one
    // test's choice from satisfying the next; typedSupplierNumberHandsOnItsOwnName expects GYSID
    // empty.
    Module1::resetForTesting();
}

void TestCatalogue::cleanup()
{
    // loadFailureEndsTheProgram's hook captures a local counter by reference. Removing the hook
    // keeps a later program end from touching that dead variable.
    Module1::setProgramEndForTesting(nullptr);
    ui::setDialogExecForTesting(nullptr);
    // Objects handed to deleteLater are destroyed now, before the next test opens its database.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// --- Delivery booking ----------------------------------------------------------------------

void TestCatalogue::proposedAmounts_data()
{
    // Each row passes text exactly as the boxes hold it, so the parsing of the text is tested
    // along with the arithmetic.
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("amount");   // "-" when nothing is proposed
    // 3 × 12.5 × 0.8 = 30, written without a trailing ".0".
    QTest::newRow("3 x 12.5 x 0.8") << "3" << "12.5" << "0.8" << "30";
    // 10 × 8.6 × 0.75 = 64.5.
    QTest::newRow("10 x 8.6 x 0.75") << "10" << "8.6" << "0.75" << "64.5";
    // As doubles, 3 × 0.1 comes out a hair above 0.3. Rounding to four decimals removes that,
    // giving "0.3".
    QTest::newRow("no cents rounding") << "3" << "0.1" << "1" << "0.3";
    // A text that is not digits with at most one point proposes nothing, so the amount box is left
    // alone.
    QTest::newRow("lone point in the price") << "3" << "." << "1" << "-";
    QTest::newRow("two points") << "3" << "1.2.3" << "1" << "-";
    // A sign or an exponent can arrive only by pasting, and is still not a number here.
    QTest::newRow("pasted sign") << "-5" << "2" << "1" << "-";
    QTest::newRow("pasted exponent") << "1e3" << "2" << "1" << "-";
    // Rounded to the ten-thousandth, half away from zero, and never written with an exponent.
    QTest::newRow("3 x 0.00001 x 1") << "3" << "0.00001" << "1" << "0";
    // 3 × 0.00005 = 0.00015, exactly half a ten-thousandth, which rounds up to 0.0002.
    QTest::newRow("3 x 0.00005 x 1") << "3" << "0.00005" << "1" << "0.0002";
    // 3 × 0.0001 × 0.5 = 0.00015, which also becomes 0.0002.
    QTest::newRow("3 x 0.0001 x 0.5") << "3" << "0.0001" << "0.5" << "0.0002";
    // 7 × 0.0003 × 0.33 = 0.000693, which rounds to 0.0007.
    QTest::newRow("7 x 0.0003 x 0.33") << "7" << "0.0003" << "0.33" << "0.0007";
    // 3 × 1.2345 = 3.7035, and × 0.333 = 1.2332655, which rounds to 1.2333.
    QTest::newRow("3 x 1.2345 x 0.333") << "3" << "1.2345" << "0.333" << "1.2333";
    // Twenty nines become 1e20 as a double. It is written out in full digits, not as 1e+20.
    QTest::newRow("20 digits") << "1" << "99999999999999999999" << "1" << "100000000000000000000";
}

void TestCatalogue::proposedAmounts()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, discount);
    QFETCH(QString, amount);
    // No proposal is an empty optional, shown here as "-".
    QCOMPARE(proposedAmount(quantity, price, discount).value_or(QStringLiteral("-")), amount);
}

void TestCatalogue::deliveryChecksInOrder_data()
{
    // The checks run quantity, price, discount, amount. The first box that fails gives its message
    // and keeps the focus, and later boxes are not looked at.
    QTest::addColumn<QStringList>("boxes");   // quantity, price, discount, amount
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // The quantity must be a plain integer from 1 to 32767. An empty box has a message of its own,
    // separate from this one.
    const QString q = QStringLiteral("进书数量填写错误,请填写 1 至 32767 之间的整数.");
    const QString d = QStringLiteral("进书折扣填写错误,请在  0 与 1  之间选择.");
    const QString p = QStringLiteral("进书单价填写错误,请只填写数字和小数点.");
    const QString a = QStringLiteral("进书金额填写错误,请只填写数字和小数点.");
    // Every box is empty, yet only the quantity's message appears.
    QTest::newRow("all empty: the quantity first") << QStringList{"", "", "", ""} << "请填写进书的数量." << "TxtShuLiang";
    QTest::newRow("quantity -5") << QStringList{"-5", "1", "1", "1"} << q << "TxtShuLiang";
    QTest::newRow("quantity 0") << QStringList{"0", "1", "1", "1"} << q << "TxtShuLiang";
    QTest::newRow("quantity 1e3") << QStringList{"1e3", "1", "1", "1"} << q << "TxtShuLiang";
    QTest::newRow("quantity abc") << QStringList{"abc", "1", "1", "1"} << q << "TxtShuLiang";
    QTest::newRow("quantity 32768") << QStringList{"32768", "1", "1", "1"} << q << "TxtShuLiang";
    // A leading blank makes the quantity fail, although it is otherwise a number.
    QTest::newRow("quantity with blanks") << QStringList{" 3", "1", "1", "1"} << q << "TxtShuLiang";
    // The price is the first failure, so the empty discount and amount after it raise nothing.
    QTest::newRow("price empty") << QStringList{"3", "", "", ""} << "请填写进书的单价." << "TxtDanJia";
    QTest::newRow("price -5") << QStringList{"3", "-5", "1", "1"} << p << "TxtDanJia";
    QTest::newRow("price 1e3") << QStringList{"3", "1e3", "1", "1"} << p << "TxtDanJia";
    QTest::newRow("price lone point") << QStringList{"3", ".", "1", "1"} << p << "TxtDanJia";
    // Five decimals are refused for the price even though the amount proposed would be 0.
    QTest::newRow("price 0.00001") << QStringList{"3", "0.00001", "1", "0"} << p << "TxtDanJia";
    QTest::newRow("price 1.23456") << QStringList{"3", "1.23456", "1", "3.7037"} << p << "TxtDanJia";
    // 100000000000 is the first price refused for size. 99999999999.9999 is the largest that is
    // kept.
    QTest::newRow("price 100000000000") << QStringList{"1", "100000000000", "1", "1"} << p << "TxtDanJia";
    QTest::newRow("price of 20 digits") << QStringList{"1", "99999999999999999999", "1", "1"} << p << "TxtDanJia";
    QTest::newRow("discount empty") << QStringList{"3", "2", "", ""} << "请填写进书的折扣,没有折扣请填 1 ." << "TxtZheKou";
    // Rows further down reach the amount with a discount of 1, so 1 is accepted. 0 and 1.2 are
    // refused.
    QTest::newRow("discount 0") << QStringList{"3", "2", "0", "1"} << d << "TxtZheKou";
    QTest::newRow("discount 1.2") << QStringList{"3", "2", "1.2", "1"} << d << "TxtZheKou";
    QTest::newRow("discount lone point") << QStringList{"3", "2", ".", "1"} << d << "TxtZheKou";
    QTest::newRow("discount 1e-1") << QStringList{"3", "2", "1e-1", "1"} << d << "TxtZheKou";
    // The quantity, price and discount all pass, so the first three checks accept 3, 2 and 1.
    QTest::newRow("amount empty") << QStringList{"3", "2", "1", ""} << "请填写进书实际支付的金额." << "TxtJinE";
    QTest::newRow("amount abc") << QStringList{"3", "2", "1", "abc"} << a << "TxtJinE";
    QTest::newRow("amount -6") << QStringList{"3", "2", "1", "-6"} << a << "TxtJinE";
    // The amount is held to the ten-thousandth as the price is, whether written out or with an
    // exponent.
    QTest::newRow("amount 0.00003") << QStringList{"3", "2", "1", "0.00003"} << a << "TxtJinE";
    QTest::newRow("amount 3e-05") << QStringList{"3", "2", "1", "3e-05"} << a << "TxtJinE";
    QTest::newRow("amount 100000000000") << QStringList{"3", "2", "1", "100000000000"} << a << "TxtJinE";
}

void TestCatalogue::deliveryChecksInOrder()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    Module1::GYSID = QStringLiteral("G01");
    Module1::BookID = QStringLiteral("T1");
    // Opened through opened(), so the booking dialog's load and activation have both run.
    auto dialog = opened<FrmBookDengJi>();
    QVERIFY(dialog);
    // Filled as a paste would fill them, past the key filter.
    dialog->TxtShuLiang->setText(boxes[0]);
    dialog->TxtDanJia->setText(boxes[1]);
    dialog->TxtZheKou->setText(boxes[2]);
    dialog->TxtJinE->setText(boxes[3]);
    // The snapshot is taken after the boxes are filled and just before the click, so only the
    // click can change it.
    const QString before = deliveryTables(db.raw());
    dialog->CmdOK->click();
    // Exactly one message: a failing check comes before the confirmation question, which would be
    // a second message.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("新书入库"));
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().icon, Icon::Warning);
    QCOMPARE(focusName(dialog.get()), focus);
    // Nothing written: no delivery row, no stock change and no purchase price.
    QCOMPARE(deliveryTables(db.raw()), before);
    QVERIFY(dialog->isVisible());
}

// A box that the program fills shows its text from the start, however long: the locked supplier
// of a delivery, and a corrected title's publisher, which a second look-up fills with the same
// text again.
void TestCatalogue::boxesFilledByTheProgramShowTheirStart()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    // Both texts are wider than their boxes, so the check that the start is shown means something.
    const QString supplier = QStringLiteral("苏州新华书店图书音像发行集团股份有限公司华东物流配送中心");
    const QString publisher = QStringLiteral("青岚人民出版社少年儿童读物编辑部第二编辑室");
    // Every title gets this publisher, so the second look-up, of T2, fills the box with the same
    // text again.
    QVERIFY(exec(db.raw(), QStringLiteral("UPDATE Book SET 出版社 = ?"), {publisher}));
    ScriptedMessages messages;
    const auto showsItsStart = [](QLineEdit *box, const QString &text) {
        QCOMPARE(box->text(), text);
        // Proves the text overflows the box. Without that, a cursor at the left edge would show
        // nothing.
        QVERIFY(box->fontMetrics().horizontalAdvance(text) > box->width());
        // Painting makes QLineEdit compute its scroll. The cursor rectangle below is only
        // meaningful afterwards.
        box->grab();   // scrolls the text as the box paints it
        QCOMPARE(box->cursorPosition(), 0);
        const int cursorX = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        // A cursor within the left quarter of the box means the text is scrolled to its start, not
        // to its end.
        QVERIFY2(cursorX < box->width() / 4, qPrintable(QStringLiteral("the cursor at x = %1 of %2").arg(cursorX).arg(box->width())));
    };

    Module1::GYSID = QStringLiteral("G01");
    Module1::GYSName = supplier;
    Module1::BookID = QStringLiteral("T1");
    Module1::BookName = QStringLiteral("红楼梦");
    auto delivery = opened<FrmBookDengJi>();
    QVERIFY(delivery);
    showsItsStart(delivery->TxtGYS, supplier);
    // A failed QCOMPARE inside the lambda returns from the lambda only, so the test stops here by
    // hand.
    if (QTest::currentTestFailed())
        return;

    auto correction = opened<FrmBookMemo>();
    QVERIFY(correction);
    for (const QString &number : {QStringLiteral("T1"), QStringLiteral("T2")}) {
        correction->TxtBianHao->setText(number);
        correction->TxtBianHao_LostFocus();
        // The look-up succeeded, so the box was filled from the row and not left from before.
        QCOMPARE(correction->loadedNumber(), number);
        showsItsStart(correction->TxtChuBanShe, publisher);
        if (QTest::currentTestFailed())
            return;
    }
    // The look-ups and the booking dialog raised no message at all.
    QCOMPARE(messages.count(), 0);
}

void TestCatalogue::firstAndSecondDelivery()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    Module1::GYSID = QStringLiteral("G01");
    Module1::GYSName = QStringLiteral("新华书店");
    Module1::BookID = QStringLiteral("T1");
    Module1::BookName = QStringLiteral("红楼梦");

    struct Step {
        const char *quantity, *price, *discount, *amount;
        int stock;
    };
    // Stock 5 + 3 = 8, then 8 + 10 = 18. Amounts 3 × 12.5 × 0.8 = 30 and 10 × 8.6 × 0.75 = 64.5.
    const Step steps[] = {{"3", "12.5", "0.8", "30", 8}, {"10", "8.6", "0.75", "64.5", 18}};
    int day = 0;
    for (const Step &step : steps) {
        // Each delivery happens a day later. So the purchase-price row's time shows that the
        // second delivery rewrote the first row.
        const QDateTime when = Fixed.addDays(day++);
        platform::setClockForTesting([when] { return when; });
        ScriptedMessages messages;
        // OK answers the confirmation question, letting the booking go ahead.
        messages.answer(Answer::Ok);
        auto dialog = opened<FrmBookDengJi>();
        QVERIFY(dialog);
        // The read-only boxes show the names handed on through Module1, not ones looked up again.
        QCOMPARE(dialog->TxtGYS->text(), QStringLiteral("新华书店"));
        QCOMPARE(dialog->TxtBook->text(), QStringLiteral("红楼梦"));
        QVERIFY(dialog->TxtGYS->isReadOnly() && dialog->TxtBook->isReadOnly());
        dialog->TxtShuLiang->setText(QString::fromLatin1(step.quantity));
        dialog->TxtDanJia->setText(QString::fromLatin1(step.price));
        dialog->TxtZheKou->setText(QString::fromLatin1(step.discount));
        dialog->TxtJinE->setText(QStringLiteral("999"));   // a hand-typed amount is proposed anew
        // The handler is called directly, as if the amount box had just been entered. It replaces
        // the 999 with the proposal.
        dialog->TxtJinE_GotFocus();
        QCOMPARE(dialog->TxtJinE->text(), QString::fromLatin1(step.amount));
        dialog->CmdOK->click();
        QCOMPARE(messages.texts(), (QStringList{"确定入帐吗?", "本次入帐操作成功!"}));
        QCOMPARE(messages.titles(), (QStringList{"确认入帐", "操作成功"}));
        // The success message is shown with the wait cursor already gone.
        QCOMPARE(messages.messages().at(1).waitCursor, false);
        QVERIFY(!dialog->isVisible());
        // A finished booking leaves no next dialog to open.
        QVERIFY(!dialog->hasNext());
        QCOMPARE(scalarText(db.raw(), "SELECT 库存量 FROM Book WHERE 图书编号 = 'T1'"), QString::number(step.stock));
        // One row per title holds the latest purchase price and the time of the delivery that set
        // it.
        QCOMPARE(scalarText(db.raw(), "SELECT 进价 || '|' || 进书日期 FROM 图书进价表 WHERE 图书编号 = 'T1'"),
                 QString::fromLatin1(step.price) + QLatin1Char('|') + data::storedTime(when));
    }
    platform::setClockForTesting([] { return Fixed; });
    // Still one row after two deliveries: the second one updated the row rather than adding one.
    QCOMPARE(countRows(db.raw(), "图书进价表"), 1);
    QCOMPARE(scalarText(db.raw(), "SELECT group_concat(供应商编号 || ',' || 图书编号 || ',' || 数量 || ',' || 单价 || ',' || 折扣 "
                                  "|| ',' || 金额 || ',' || 备注, ';') FROM 进书记录"),
             QStringLiteral("G01,T1,3,12.5,0.8,30,无;G01,T1,10,8.6,0.75,64.5,无"));
    // The first stored row keeps 12.5 as a real and the whole amount 30 as an integer.
    QCOMPARE(scalarText(db.raw(), "SELECT typeof(单价) || typeof(金额) FROM 进书记录 LIMIT 1"), QStringLiteral("realinteger"));
    // A delivery of T1 leaves the other titles' stock alone.
    QCOMPARE(scalarText(db.raw(), "SELECT 库存量 FROM Book WHERE 图书编号 = 'T2'"), QStringLiteral("0"));
}

// A title whose stock is missing (a file edited by hand or imported) holds the copies
// delivered, so that they can be sold.
void TestCatalogue::deliveryToATitleWithoutStockHoldsItsCopies()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    // A null QVariant stores NULL for the stock. In SQL, NULL + 3 would stay NULL, so the booking
    // must count a missing stock as 0.
    rows::addTitle(db.raw(), {.number = "T4", .category = "A1", .name = "边城", .price = 18, .stock = QVariant()});
    data::DataSource source;
    // An invalid error means the source opened.
    QVERIFY(!source.open().isValid());
    // Supplier, title, quantity, price, discount, amount, remark and time, in that order. 3 × 12 ×
    // 1 = 36.
    QCOMPARE(bookDelivery(source, Delivery{"G01", "T4", 3, 12, 1, 36, "无", Fixed}).status, data::BookingStatus::Booked);
    // quote() tells the number 3 apart from NULL or text. A second delivery of 2 brings it to 5.
    QCOMPARE(scalarText(db.raw(), "SELECT quote(库存量) FROM Book WHERE 图书编号 = 'T4'"), QStringLiteral("3"));
    QCOMPARE(bookDelivery(source, Delivery{"G01", "T4", 2, 12, 1, 24, "无", Fixed}).status, data::BookingStatus::Booked);
    QCOMPARE(scalarText(db.raw(), "SELECT quote(库存量) FROM Book WHERE 图书编号 = 'T4'"), QStringLiteral("5"));
}

void TestCatalogue::cancelledBookingKeepsTheRemarkDefault()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    // Cancel declines the confirmation, so the booking must stop there.
    messages.answer(Answer::Cancel);
    auto dialog = deliveryOf(QStringLiteral("T1"), QStringLiteral("1"));
    QVERIFY(dialog);
    dialog->CmdOK->click();
    QCOMPARE(messages.texts(), QStringList{"确定入帐吗?"});
    // The remark box keeps its default 无 rather than being cleared or changed.
    QCOMPARE(dialog->TxtMemo->toPlainText(), QStringLiteral("无"));
    QCOMPARE(countRows(db.raw(), "进书记录"), 0);
    // The dialog stays open for another try.
    QVERIFY(dialog->isVisible());
}

// The plain booking checks its own numbers, whoever calls it: a refused delivery writes nothing.
void TestCatalogue::deliveryBookingRefusesNumbersNoBookingTakes_data()
{
    // The quantity is an int here because the plain booking takes a 16-bit integer, not text.
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("booked");
    // A price and amount of 0 are accepted: a free copy is still a booking.
    QTest::newRow("1 copy for nothing") << 1 << "0" << "1" << "0" << true;
    // 99999999999.9999 is the largest amount kept. Nothing requires it to equal 32767 × 12.5 × 0.8
    // = 327670.
    QTest::newRow("32767 copies, the largest amount") << 32767 << "12.5" << "0.8" << "99999999999.9999" << true;
    QTest::newRow("quantity 0") << 0 << "12.5" << "1" << "12.5" << false;
    QTest::newRow("quantity -2") << -2 << "12.5" << "1" << "12.5" << false;
    // A price or amount of more than four decimals is refused, the same rule the dialog's boxes
    // apply.
    QTest::newRow("price 0.00001") << 3 << "0.00001" << "1" << "0" << false;
    QTest::newRow("amount 0.00003") << 3 << "0.0001" << "0.1" << "0.00003" << false;
    // The discount is not held to four decimals, and 2 × 1.5 × 0.00001 gives the amount 0.
    QTest::newRow("discount 0.00001, a multiplier") << 2 << "1.5" << "0.00001" << "0" << true;
    // Each bad text is tried as price, as discount and as amount, giving 21 rows, all refused.
    for (const char *bad : {"-5", "1e308", "100000000000", "inf", "nan", "", "abc"}) {
        const QString text = QString::fromLatin1(bad);
        QTest::newRow(QByteArray("price ").append(bad).constData()) << 1 << text << "1" << "12.5" << false;
        QTest::newRow(QByteArray("discount ").append(bad).constData()) << 1 << "12.5" << text << "12.5" << false;
        QTest::newRow(QByteArray("amount ").append(bad).constData()) << 1 << "12.5" << "1" << text << false;
    }
}

void TestCatalogue::deliveryBookingRefusesNumbersNoBookingTakes()
{
    QFETCH(int, quantity);
    QFETCH(QString, price);
    QFETCH(QString, discount);
    QFETCH(QString, amount);
    QFETCH(bool, booked);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    data::DataSource source;
    QVERIFY(!source.open().isValid());
    // Taken before the call, so a refusal must leave all three tables as they were.
    const QString before = deliveryTables(db.raw());
    // A text that is no number reaches the booking as NaN, which no booking takes.
    const auto number = [](const QString &text) {
        return data::parseNumber(text).value_or(std::numeric_limits<double>::quiet_NaN());
    };
    // The title is T1, whose stock starts at 5. The quantity is narrowed to 16 bits, which 32767
    // still fits.
    const Delivery delivery{"G01", "T1", qint16(quantity), number(price), number(discount), number(amount), "无", Fixed};
    const data::BookingResult outcome = bookDelivery(source, delivery);
    if (booked) {
        QCOMPARE(outcome.status, data::BookingStatus::Booked);
        // For example, 32767 copies bring T1 to 5 + 32767 = 32772.
        QCOMPARE(scalarText(db.raw(), "SELECT 库存量 FROM Book WHERE 图书编号 = 'T1'"), QString::number(5 + quantity));
        return;
    }
    QCOMPARE(outcome.status, data::BookingStatus::Refused);
    // A refused booking must not write a delivery row, a stock change or a purchase price.
    QCOMPARE(deliveryTables(db.raw()), before);
}

void TestCatalogue::failedWriteLeavesNothingBehind_data()
{
    QTest::addColumn<QString>("trigger");   // "" for none
    QTest::addColumn<bool>("priceRowBefore");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    const QString failed = QStringLiteral("更新数据库失败!无法完成入库操作!");
    // Each trigger aborts a different write of the booking, so a failure at any point of the unit
    // is covered.
    QTest::newRow("delivery row") << "BEFORE INSERT ON 进书记录" << false << "更新失败" << failed;
    QTest::newRow("stock") << "BEFORE UPDATE ON Book" << false << "更新失败" << failed;
    QTest::newRow("first purchase price") << "BEFORE INSERT ON 图书进价表" << false << "更新失败" << failed;
    // A later delivery updates the price row instead of inserting one, so the row must already
    // exist for this trigger to fire.
    QTest::newRow("later purchase price") << "BEFORE UPDATE ON 图书进价表" << true << "更新失败" << failed;
    // With T1 deleted there is no title to book. This gives its own message under the dialog's
    // title rather than the update failure.
    QTest::newRow("title gone") << "" << false << "新书入库" << "图书资料丢失，请与程序员联系！";
}

void TestCatalogue::failedWriteLeavesNothingBehind()
{
    QFETCH(QString, trigger);
    QFETCH(bool, priceRowBefore);
    QFETCH(QString, title);
    QFETCH(QString, message);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    if (priceRowBefore)
        rows::addPurchasePrice(db.raw(), {.title = "T1", .price = 7, .when = "2026-01-01 08:00:00"});
    // RAISE(ABORT) makes the statement that fires the trigger fail. An empty trigger name means
    // the title is deleted instead.
    exec(db.raw(), trigger.isEmpty()
                       ? QStringLiteral("DELETE FROM Book WHERE 图书编号 = 'T1'")
                       : QStringLiteral("CREATE TRIGGER fail_here %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(trigger));
    ScriptedMessages messages;
    messages.answer(Answer::Ok);
    auto dialog = deliveryOf(QStringLiteral("T1"), QStringLiteral("1"));
    QVERIFY(dialog);
    // Taken after the trigger or deletion, so only the click can change the tables.
    const QString before = deliveryTables(db.raw());
    dialog->CmdOK->click();
    QCOMPARE(messages.last().title, title);
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().waitCursor, false);
    // Unchanged tables mean no part of the unit stays behind, for example a delivery row written
    // before the failing stock update.
    QCOMPARE(deliveryTables(db.raw()), before);
    // The dialog stays open and OK enabled, so the user can try again.
    QVERIFY(dialog->isVisible() && dialog->CmdOK->isEnabled());

    if (trigger.isEmpty())
        return;
    // The same booking through the plain function: the unit is undone, and the connection
    // books again once the fault is gone.
    exec(db.raw(), "DROP TRIGGER fail_here");
    const Delivery delivery{"G01", "T1", 2, 1, 1, 2, "无", Fixed};
    // Booked through the dialog's own data source, which proves the connection that failed can
    // book again.
    QCOMPARE(bookDelivery(*dialog->Adodc1, delivery).status, data::BookingStatus::Booked);
    // 5 + 2 = 7: the failed attempt added nothing to the stock.
    QCOMPARE(scalarText(db.raw(), "SELECT 库存量 FROM Book WHERE 图书编号 = 'T1'"), QStringLiteral("7"));
}

void TestCatalogue::discountOutOfRangeOnEnteringTheAmount()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    auto dialog = opened<FrmBookDengJi>();
    QVERIFY(dialog);
    // The window must be active for setFocus to send the focus events the amount box reacts to.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    dialog->TxtShuLiang->setText(QStringLiteral("3"));
    dialog->TxtDanJia->setText(QStringLiteral("2"));
    dialog->TxtZheKou->setText(QStringLiteral("1.2"));
    // Entering the amount box checks the discount before anything is proposed.
    dialog->TxtJinE->setFocus(Qt::TabFocusReason);
    QCOMPARE(messages.texts(), QStringList{"图书折扣填写错误，请在 0 与 1 之间选择！"});
    QCOMPARE(messages.last().title, QStringLiteral("填写错误"));
    // Focus goes back to the discount box so that it can be corrected.
    QCOMPARE(QApplication::focusWidget(), dialog->TxtZheKou);
    QCOMPARE(dialog->TxtJinE->text(), QString());

    // With an empty discount nothing is computed; with a good one, entering the box proposes.
    dialog->TxtZheKou->clear();
    // An empty discount raises no message and proposes nothing.
    dialog->TxtJinE->setFocus(Qt::TabFocusReason);
    QCOMPARE(dialog->TxtJinE->text(), QString());
    dialog->TxtZheKou->setFocus(Qt::TabFocusReason);
    dialog->TxtZheKou->setText(QStringLiteral("0.5"));
    // 3 × 2 × 0.5 = 3 is proposed on entry.
    dialog->TxtJinE->setFocus(Qt::TabFocusReason);
    QCOMPARE(dialog->TxtJinE->text(), QStringLiteral("3"));
    // Still only the first message: the two later entries raised none.
    QCOMPARE(messages.count(), 1);
}

// --- The chain -----------------------------------------------------------------------------

// Typed as the user types: the amount box proposes, on entry, an amount that 入帐 takes, or
// 入帐 refuses the unit price that no sum keeps, with the price box's own message.
void TestCatalogue::typedDeliveryBooksWhatItProposes_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("refusal");   // "" when booked
    // 3 × 0.00001 = 0.00003, proposed as 0. Yet 入帐 refuses the price for its five decimals, with
    // the price box's message.
    QTest::newRow("3 x 0.00001 x 1") << "3" << "0.00001" << "1" << "0"
                                     << "进书单价填写错误,请只填写数字和小数点.";
    // 3 × 0.0001 × 0.5 = 0.00015, proposed as 0.0002.
    QTest::newRow("3 x 0.0001 x 0.5") << "3" << "0.0001" << "0.5" << "0.0002" << "";
    // 7 × 0.0003 × 0.33 = 0.000693, proposed as 0.0007.
    QTest::newRow("7 x 0.0003 x 0.33") << "7" << "0.0003" << "0.33" << "0.0007" << "";
    // 3 × 12.5 × 0.00001 = 0.000375, proposed as 0.0004. The discount itself may have five
    // decimals.
    QTest::newRow("3 x 12.5 x 0.00001") << "3" << "12.5" << "0.00001" << "0.0004" << "";
    QTest::newRow("3 x 12.5 x 0.8") << "3" << "12.5" << "0.8" << "30" << "";
    // Typed with the keypad's decimal key of a layout where it writes a comma.
    QTest::newRow("3 x 12,5 x 0,8 on the keypad") << "3" << "12,5" << "0,8" << "30" << "";
}

void TestCatalogue::typedDeliveryBooksWhatItProposes()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, discount);
    QFETCH(QString, proposed);
    QFETCH(QString, refusal);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    messages.answer(Answer::Ok);
    Module1::GYSID = QStringLiteral("G01");
    Module1::BookID = QStringLiteral("T1");
    auto dialog = opened<FrmBookDengJi>();
    QVERIFY(dialog);
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // The booking dialog starts with the focus in the quantity box. Everything typed below depends
    // on that.
    QTRY_COMPARE(QApplication::focusWidget(), dialog->TxtShuLiang);
    // Each number is typed key by key into whatever box has the focus, then Tab moves on. Three
    // Tabs reach the amount box.
    for (const QString &text : {quantity, price, discount}) {
        for (const QChar c : text) {
            if (c == QLatin1Char(','))   // the keypad's decimal key, as such a layout sends it
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Comma, Qt::KeypadModifier);
            else
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The box holds a point where the keypad sent a comma. With "12,5" the price box reads "12.5".
    QCOMPARE(dialog->TxtDanJia->text(), QString(price).replace(QLatin1Char(','), QLatin1Char('.')));
    // After the discount's Tab, focus is in the amount box, whose entry made the proposal.
    QCOMPARE(QApplication::focusWidget(), dialog->TxtJinE);
    QCOMPARE(dialog->TxtJinE->text(), proposed);
    // Typing and tabbing raised no message.
    QCOMPARE(messages.count(), 0);
    const QString before = deliveryTables(db.raw());
    // The OK answered beforehand lets a booking that passes its checks go through.
    dialog->CmdOK->click();
    if (!refusal.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList{refusal});
        // The refusal puts the focus back in the price box.
        QCOMPARE(focusName(dialog.get()), QStringLiteral("TxtDanJia"));
        QCOMPARE(deliveryTables(db.raw()), before);
        return;
    }
    QCOMPARE(messages.texts(), (QStringList{"确定入帐吗?", "本次入帐操作成功!"}));
    // Stored as proposed; the sums count it as it is shown.
    QCOMPARE(data::valueText(scalar(db.raw(), "SELECT 金额 FROM 进书记录")), proposed);
    QCOMPARE(data::valueText(scalar(db.raw(), "SELECT 单价 FROM 进书记录")), dialog->TxtDanJia->text());
    // Multiplying by 10000, rounding, and dividing back gives the same value only when the stored
    // double has at most four decimals. For example, 0.0002 → 2 → 0.0002.
    QCOMPARE(scalarText(db.raw(), "SELECT CAST(round(金额 * 10000) AS INTEGER) / 10000.0 = 金额 FROM 进书记录"),
             QStringLiteral("1"));
}

void TestCatalogue::chainSteps_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("how");
    // "open" means the dialog must still be showing after the action.
    QTest::addColumn<QString>("next");   // "" when the chain ends
    // The supplier choice's CmdNewGYS leads to registration. Its closing ways end the chain.
    QTest::newRow("supplier choice: registration") << "FrmGYS" << "CmdNewGYS" << "FrmDJGYS";
    QTest::newRow("supplier choice: close") << "FrmGYS" << "CmdClose" << "";
    QTest::newRow("supplier choice: Esc") << "FrmGYS" << "Esc" << "";
    QTest::newRow("supplier choice: title bar") << "FrmGYS" << "title bar" << "";
    QTest::newRow("registration: return") << "FrmDJGYS" << "CmdReturn" << "FrmGYS";
    // Esc is ignored on supplier registration, unlike on the other dialogs.
    QTest::newRow("registration: Esc does nothing") << "FrmDJGYS" << "Esc" << "open";
    QTest::newRow("registration: title bar") << "FrmDJGYS" << "title bar" << "";
    QTest::newRow("title choice: new title") << "FrmBook" << "CmdNewGYS" << "FrmNewBook";
    // The title choice's CmdLei leads to a new category, and CmdNewGYS to a new title.
    QTest::newRow("title choice: new category") << "FrmBook" << "CmdLei" << "FrmNewLei";
    QTest::newRow("title choice: close") << "FrmBook" << "CmdClose" << "";
    QTest::newRow("title choice: Esc") << "FrmBook" << "Esc" << "";
    QTest::newRow("title choice: title bar") << "FrmBook" << "title bar" << "";
    // Closing a new category or a new title, or pressing Esc there, returns to the title choice.
    QTest::newRow("category: return") << "FrmNewLei" << "CmdClose" << "FrmBook";
    QTest::newRow("category: Esc") << "FrmNewLei" << "Esc" << "FrmBook";
    // Closing through the title bar ends the chain on every dialog listed with it.
    QTest::newRow("category: title bar") << "FrmNewLei" << "title bar" << "";
    QTest::newRow("new title: return") << "FrmNewBook" << "CmdClose" << "FrmBook";
    QTest::newRow("new title: Esc") << "FrmNewBook" << "Esc" << "FrmBook";
    QTest::newRow("new title: title bar") << "FrmNewBook" << "title bar" << "";
    QTest::newRow("booking: cancel") << "FrmBookDengJi" << "CmdCancel" << "";
    QTest::newRow("booking: title bar") << "FrmBookDengJi" << "title bar" << "";
    QTest::newRow("correction: close") << "FrmBookMemo" << "CmdClose" << "";
    QTest::newRow("correction: Esc") << "FrmBookMemo" << "Esc" << "";
}

void TestCatalogue::chainSteps()
{
    QFETCH(QString, from);
    QFETCH(QString, how);
    QFETCH(QString, next);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    // The dialog is built from its object name and owned here.
    std::unique_ptr<ui::DataDialog> dialog(makeDialog(from));
    QVERIFY(dialog->load());
    dialog->show();
    if (how == QLatin1String("Esc"))
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
    else if (how == QLatin1String("title bar"))
        dialog->close();
    else
        clickNamed(*dialog, how.toLatin1().constData());
    if (next == QLatin1String("open")) {
        QVERIFY(dialog->isVisible());
        return;
    }
    // A dialog whose action leads on must have hidden itself first.
    QVERIFY(!dialog->isVisible());
    // A false ChainStep means the chain ends here.
    ui::ChainStep step = dialog->takeNext();
    QCOMPARE(bool(step), !next.isEmpty());
    if (step) {
        // The step builds the next dialog with no parent. The test owns it and only reads its
        // object name.
        std::unique_ptr<QDialog> following(step(nullptr));
        QVERIFY(following);
        QCOMPARE(following->objectName(), next);
    }
}

void TestCatalogue::everyBoxIsNamedAndInsideItsFrame_data()
{
    QTest::addColumn<QString>("dialog");
    for (const char *dialog : {"FrmGYS", "FrmDJGYS", "FrmBook", "FrmNewLei", "FrmNewBook", "FrmBookDengJi", "FrmBookMemo"})
        QTest::newRow(dialog) << dialog;
}

// A screen reader names every box by a label of its own, and every control shows within the
// frame that holds it.
void TestCatalogue::everyBoxIsNamedAndInsideItsFrame()
{
    // No database is opened: the window is only built and polished, so the layout and style are in
    // place for the geometry checks.
    QFETCH(QString, dialog);
    ScriptedMessages messages;
    std::unique_ptr<ui::DataDialog> window(makeDialog(dialog));
    window->ensurePolished();
    // Both helpers return the names that fail, so an empty list means every box and control
    // passes.
    QCOMPARE(boxesWithoutLabels(window.get()), QStringList());
    QCOMPARE(controlsOutsideTheirFrames(window.get()), QStringList());
}

void TestCatalogue::backAndForthDoesNotGrowTheStack()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    ChainScript script;
    // 100 round trips between the supplier choice and registration: 201 steps in all with the
    // final close.
    for (int i = 0; i < 100; ++i) {
        script.then("FrmGYS", click("CmdNewGYS"));
        script.then("FrmDJGYS", click("CmdReturn"));
    }
    script.then("FrmGYS", click("CmdClose"));
    // The null parent starts stock-in from nowhere. Every dialog then goes through the script's
    // exec hook.
    openStockIn(nullptr);
    QCOMPARE(script.errors, QStringList());
    QCOMPARE(script.left(), 0);
    // Depth 1 means each dialog's exec returned before the next one was exec'd. The chain runs as
    // a loop, so 100 round trips do not pile up nested calls.
    QCOMPARE(script.maxDepth(), 1);
    QCOMPARE(messages.count(), 0);
}

void TestCatalogue::wholeRoadOfOneDelivery()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    messages.answer(Answer::Ok);
    ChainScript script;
    script.then<FrmGYS>("FrmGYS", [](FrmGYS &d) {
        // G02 is picked and selected, so G02 is the supplier handed on.
        pick(d.ComboDanWei, QStringLiteral("G02"));
        d.CmdSelect->click();
    });
    // A category and a title registered on the way, then the correction over the title choice.
    script.then("FrmBook", click("CmdLei"));
    // A2 is filed under 文学, and saving it returns to the title choice.
    script.then<FrmNewLei>("FrmNewLei", [](FrmNewLei &d) {
        d.TxtBianHao->setText(QStringLiteral("A2"));
        d.TxtLeiBie->setText(QStringLiteral("散文"));
        pick(d.ComboFuLei, QStringLiteral("文学"));
        d.CmdLei->click();
    });
    script.then("FrmBook", click("CmdNewGYS"));
    // The title is filed under 散文, the category created a step earlier, so the lists here must
    // already hold it.
    script.then<FrmNewBook>("FrmNewBook", [](FrmNewBook &d) {
        pick(d.ComboFuLei, QStringLiteral("文学"));
        pick(d.ComboZiLei, QStringLiteral("散文"));
        d.TxtBianHao->setText(QStringLiteral("T9"));
        d.TxtBook->setText(QStringLiteral("朝花夕拾"));
        d.TxtChuBanShe->setText(QStringLiteral("人民文学"));
        d.TxtZuoZhe->setText(QStringLiteral("鲁迅"));
        d.TxtDingJia->setText(QStringLiteral("18.5"));
        d.TxtGuanJianCi->setText(QStringLiteral("散文"));
        d.CmdLei->click();
    });
    script.then<FrmBook>("FrmBook", [](FrmBook &d) {
        pick(d.ComboFuLei, QStringLiteral("文学"));
        pick(d.ComboZiLei, QStringLiteral("散文"));
        pick(d.ComboPinZhong, QStringLiteral("T9"));
        // The correction is exec'd from inside this step, so the script's next step, the one for
        // FrmBookMemo, is taken there before CmdSelect runs.
        d.CmdUpdate->click();   // the correction opens over the title choice
        d.CmdSelect->click();
    });
    script.then("FrmBookMemo", click("CmdClose"));
    script.then<FrmBookDengJi>("FrmBookDengJi", [](FrmBookDengJi &d) {
        d.TxtShuLiang->setText(QStringLiteral("4"));
        d.TxtDanJia->setText(QStringLiteral("10"));
        d.TxtZheKou->setText(QStringLiteral("0.5"));
        // 4 × 10 × 0.5 = 20 is proposed before OK.
        d.TxtJinE_GotFocus();
        d.CmdOK->click();
    });
    openStockIn(nullptr);
    QCOMPARE(script.errors, QStringList());
    QCOMPARE(script.left(), 0);
    QCOMPARE(script.maxDepth(), 2);   // only the correction over the title choice
    QCOMPARE(Module1::GYSID, QStringLiteral("G02"));
    QCOMPARE(Module1::GYSName, QStringLiteral("青岛书城"));
    QCOMPARE(Module1::BookID, QStringLiteral("T9"));
    QCOMPARE(Module1::BookName, QStringLiteral("朝花夕拾"));
    // One message each for the category, the title, the confirmation and the booking, in that
    // order.
    QCOMPARE(messages.texts(), (QStringList{"创建分类成功！", "图书资料登记成功！", "确定入帐吗?", "本次入帐操作成功!"}));
    QCOMPARE(scalarText(db.raw(), "SELECT 所属父类编号 FROM 图书分类 WHERE 图书分类号 = 'A2'"), QStringLiteral("A"));
    // "A2" followed by the stock 4.
    QCOMPARE(scalarText(db.raw(), "SELECT 图书分类号 || 库存量 FROM Book WHERE 图书编号 = 'T9'"), QStringLiteral("A24"));
    // "G02" followed by the amount 20.
    QCOMPARE(scalarText(db.raw(), "SELECT 供应商编号 || 金额 FROM 进书记录"), QStringLiteral("G0220"));
}

void TestCatalogue::loadFailureEndsTheProgram_data()
{
    QTest::addColumn<QString>("door");
    QTest::newRow("stock-in") << "stock-in";
    QTest::newRow("title correction") << "correction";
}

void TestCatalogue::loadFailureEndsTheProgram()
{
    QFETCH(QString, door);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Without its file the database cannot be opened by either entry point.
    db.removeFile();
    int ended = 0;
    // Counts requests to end the program instead of ending the test run.
    Module1::setProgramEndForTesting([&] { ++ended; });
    ScriptedMessages messages;
    ChainScript script;   // no step: nothing may be shown
    if (door == QLatin1String("stock-in"))
        openStockIn(nullptr);
    else
        openTitleCorrection(nullptr);
    // Exactly one request to end the program, after the one message.
    QCOMPARE(ended, 1);
    // No dialog of the chain was exec'd.
    QCOMPARE(script.shown, QStringList());
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("打开数据库出错"));
    QCOMPARE(messages.last().text, QStringLiteral("连接数据库失败!"));
    QCOMPARE(messages.last().icon, Icon::Warning);
    // Puts the file back before the database object is destroyed.
    db.restoreFile();
}

// --- Supplier choice and registration ------------------------------------------------------

void TestCatalogue::emptySupplierTable()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    // No smallShop: the supplier table is empty.
    auto dialog = opened<FrmGYS>();
    QVERIFY(dialog);
    // The empty table is reported as soon as the dialog opens.
    QCOMPARE(messages.texts(), QStringList{"目前没有供应商，请先登记供应商情况！"});
    QCOMPARE(messages.last().title, QStringLiteral("没有记录"));
    // With no supplier there is nothing to select or update. New registration and close still
    // work.
    QVERIFY(!dialog->CmdSelect->isEnabled() && !dialog->CmdUpdate->isEnabled());
    QVERIFY(dialog->CmdNewGYS->isEnabled() && dialog->CmdClose->isEnabled());
    QCOMPARE(dialog->ComboDanWei->currentText(), QStringLiteral("请选择供应商"));
}

void TestCatalogue::typedSupplierNumberHandsOnItsOwnName()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmGYS>();
    QVERIFY(dialog);
    // Two suppliers. The placeholder is shown but is not one of the items.
    QCOMPARE(dialog->ComboDanWei->count(), 2);
    QCOMPARE(dialog->ComboDanWei->currentText(), QStringLiteral("请选择供应商"));

    // Nothing picked yet: there is no row to rewrite.
    for (QLineEdit *box : {dialog->TxtDanWei, dialog->TxtDiZhi, dialog->TxtDianHua, dialog->TxtLianXiRen})
        box->setText(QStringLiteral("x"));
    // Yes answers the update's confirmation, so the refusal below comes from the missing row and
    // not from a No.
    messages.answer(Answer::Yes);
    dialog->CmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("更新数据库失败!"));
    QCOMPARE(messages.last().title, QStringLiteral("数据库出错"));
    // No supplier was renamed to the typed "x".
    QCOMPARE(scalarText(db.raw(), "SELECT count(*) FROM 供应商 WHERE 供应商 = 'x'"), QStringLiteral("0"));

    // The placeholder and a blank are never looked up.
    for (const QString &text : {QStringLiteral("请选择供应商"), QString()}) {
        ui::setComboText(dialog->ComboDanWei, text);
        dialog->CmdSelect->click();
        QCOMPARE(messages.last().text, QStringLiteral("请选择供应商！"));
        QCOMPARE(messages.last().title, QStringLiteral("选择供应商"));
    }
    // "G0%" is not taken as a pattern, though it would match both suppliers as one.
    ui::setComboText(dialog->ComboDanWei, QStringLiteral("G0%"));
    dialog->CmdSelect->click();
    QCOMPARE(messages.last().text, QStringLiteral("该供应商不存在，请先选择或登记！"));
    QVERIFY(Module1::GYSID.isEmpty());

    pick(dialog->ComboDanWei, QStringLiteral("G01"));
    QCOMPARE(dialog->TxtDanWei->text(), QStringLiteral("新华书店"));
    // A picked supplier's name is shown from its start.
    QCOMPARE(dialog->TxtDanWei->cursorPosition(), 0);   // shown from its beginning
    QCOMPARE(dialog->TxtChuanZhen->text(), QStringLiteral("未知"));
    // The boxes still show G01's data. Selecting the typed G02 must hand on G02's own name.
    ui::setComboText(dialog->ComboDanWei, QStringLiteral("G02"));
    dialog->CmdSelect->click();
    QCOMPARE(Module1::GYSID, QStringLiteral("G02"));
    QCOMPARE(Module1::GYSName, QStringLiteral("青岛书城"));
    // A successful selection closes the dialog.
    QVERIFY(!dialog->isVisible());
}

void TestCatalogue::supplierUpdateChecks_data()
{
    QTest::addColumn<QString>("emptied");   // boxes emptied, by name, before the update
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // All boxes emptied: only the name's message appears, as the first check.
    QTest::newRow("every box: the name first") << "TxtDanWei TxtDiZhi TxtDianHua TxtChuanZhen TxtMail TxtLianXiRen TxtWeb"
                                               << "请输入单位名称！" << "TxtDanWei";
    QTest::newRow("address") << "TxtDiZhi" << "请输入供应商联系地址！" << "TxtDiZhi";
    QTest::newRow("telephone") << "TxtDianHua" << "请输入供应商联系电话！" << "TxtDianHua";
    // The fax and mail boxes are refilled with defaults before the contact check fails; the body
    // checks those defaults.
    QTest::newRow("contact after the defaults") << "TxtChuanZhen TxtMail TxtLianXiRen" << "请输入联系人姓名！" << "TxtLianXiRen";
    // Only optional boxes are empty, so the update succeeds and stores their defaults.
    QTest::newRow("optional boxes only") << "TxtChuanZhen TxtMail TxtWeb TxtJianJie" << "供应商资料修改成功！" << "";
}

void TestCatalogue::supplierUpdateChecks()
{
    QFETCH(QString, emptied);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmGYS>();
    QVERIFY(dialog);
    pick(dialog->ComboDanWei, QStringLiteral("G01"));
    // Renamed, so a successful update can be seen both in the table and in the name handed on.
    dialog->TxtDanWei->setText(QStringLiteral("新华书店二店"));
    for (const QString &name : emptied.split(QLatin1Char(' '))) {
        // Every name but TxtJianJie is a QLineEdit. TxtJianJie is a QPlainTextEdit, so it is
        // cleared in the else branch.
        if (auto *box = dialog->findChild<QLineEdit *>(name))
            box->clear();
        else
            dialog->TxtJianJie->clear();
    }
    // A snapshot of every supplier's texts, to prove a refused update writes nothing.
    const QString before = scalarText(db.raw(), "SELECT group_concat(供应商 || 地址 || 传真 || 电子邮件 || 网址 || 单位简介) FROM 供应商");

    // No answers Yes/No before any test.
    messages.answer(Answer::No);
    dialog->CmdUpdate->click();
    // The confirmation comes before any check, so No stops the update with no other message.
    QCOMPARE(messages.texts(), QStringList{"你确定要修改当前记录吗？"});
    QCOMPARE(messages.last().title, QStringLiteral("确认更新"));

    messages.clear();
    messages.answer(Answer::Yes);
    dialog->CmdUpdate->click();
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().title, QStringLiteral("供应商资料修改"));
    if (!focus.isEmpty()) {
        // A refusal is a warning, and leaves the focus in the failing box.
        QCOMPARE(messages.last().icon, Icon::Warning);
        QCOMPARE(focusName(dialog.get()), focus);
        QCOMPARE(scalarText(db.raw(), "SELECT group_concat(供应商 || 地址 || 传真 || 电子邮件 || 网址 || 单位简介) FROM 供应商"), before);
        if (emptied.contains(QLatin1String("TxtChuanZhen")) && focus == QLatin1String("TxtLianXiRen"))
            QCOMPARE(dialog->TxtChuanZhen->text() + dialog->TxtMail->text(), QStringLiteral("未知无"));
        return;
    }
    // Success is informational. The row holds the new name and every default.
    QCOMPARE(messages.last().icon, Icon::Information);
    QCOMPARE(scalarText(db.raw(), "SELECT 供应商 || '|' || 传真 || 电子邮件 || 网址 || 单位简介 FROM 供应商 WHERE 供应商编号 = 'G01'"),
             QStringLiteral("新华书店二店|未知无无无"));
    // The emptied profile box shows the default it was stored with.
    QCOMPARE(dialog->TxtJianJie->toPlainText(), QStringLiteral("无"));
    // Only the picked supplier's row changed.
    QCOMPARE(scalarText(db.raw(), "SELECT 供应商 FROM 供应商 WHERE 供应商编号 = 'G02'"), QStringLiteral("青岛书城"));
    // The new name is the one handed on.
    dialog->CmdSelect->click();
    QCOMPARE(Module1::GYSName, QStringLiteral("新华书店二店"));
}

void TestCatalogue::supplierRegistrationChecks_data()
{
    QTest::addColumn<QStringList>("boxes");   // number, name, address, telephone, contact
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // All five empty: only the number's message, the first check.
    QTest::newRow("all empty: only the number") << QStringList{"", "", "", "", ""} << "请输入供应商编号！" << "TxtBianHao";
    QTest::newRow("name") << QStringList{"G09", "", "a", "b", "c"} << "请输入单位名称！" << "TxtDanWei";
    QTest::newRow("address") << QStringList{"G09", "n", "", "b", "c"} << "请输入供应商联系地址！" << "TxtDiZhi";
    QTest::newRow("telephone") << QStringList{"G09", "n", "a", "", "c"} << "请输入供应商联系电话！" << "TxtDianHua";
    QTest::newRow("contact") << QStringList{"G09", "n", "a", "b", ""} << "请输入联系人姓名！" << "TxtLianXiRen";
    // A taken number is checked last, once every other box is filled.
    QTest::newRow("number taken") << QStringList{"G01", "n", "a", "b", "c"} << "供应商编号不唯一，请另选一个！" << "TxtBianHao";
}

void TestCatalogue::supplierRegistrationChecks()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmDJGYS>();
    QVERIFY(dialog);
    dialog->TxtBianHao->setText(boxes[0]);
    dialog->TxtDanWei->setText(boxes[1]);
    dialog->TxtDiZhi->setText(boxes[2]);
    dialog->TxtDianHua->setText(boxes[3]);
    dialog->TxtLianXiRen->setText(boxes[4]);
    // Save and return, the button that would lead back to the supplier choice on success.
    dialog->CmdSaveReturn->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QStringLiteral("供应商登记"));
    QCOMPARE(focusName(dialog.get()), focus);
    // Still two rows: the refusal added none.
    QCOMPARE(countRows(db.raw(), "供应商"), 2);
    // Refused, so the dialog stays and has no next step.
    QVERIFY(dialog->isVisible() && !dialog->hasNext());
    if (message == QLatin1String("供应商编号不唯一，请另选一个！")) {
        // The taken number is selected, so typing replaces it at once.
        QCOMPARE(dialog->TxtBianHao->selectedText(), QStringLiteral("G01"));
        // The defaults 未知 and 无 were written before the number check refused.
        QCOMPARE(dialog->TxtChuanZhen->text() + dialog->TxtWeb->text(), QStringLiteral("未知无"));
    }
}

void TestCatalogue::supplierTextsAreStoredAsTyped()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    auto dialog = opened<FrmDJGYS>();
    QVERIFY(dialog);
    // Quotes, % and _ in one text, 300 copies of one character, and blanks at both ends. Each must
    // come back exactly.
    const QString awkward[] = {QStringLiteral("O'Brien \"书\""), QStringLiteral("100%_"), QString(300, QChar(0x4E66)),
                               QStringLiteral(" 前后有空格 ")};
    for (const QString &number : awkward) {
        dialog->TxtBianHao->setText(number);
        dialog->TxtDanWei->setText(number);
        dialog->TxtDiZhi->setText(QStringLiteral("地址"));
        dialog->TxtDianHua->setText(QStringLiteral("电话"));
        dialog->TxtLianXiRen->setText(QStringLiteral("联系人"));
        // Save and continue keeps the dialog for the next supplier.
        dialog->CmdSaveContinue->click();
        QCOMPARE(messages.last().text, QStringLiteral("供应商情况登记成功！"));
        QCOMPARE(messages.last().title, QStringLiteral("登记成功"));
        // The number, name and profile boxes are cleared for the next entry.
        QCOMPARE(dialog->TxtBianHao->text() + dialog->TxtDanWei->text() + dialog->TxtJianJie->toPlainText(), QString());
        QCOMPARE(focusName(dialog.get()), QStringLiteral("TxtBianHao"));
        // The bound ? matches the stored number exactly, blanks and quotes included.
        QCOMPARE(scalarText(db.raw(), "SELECT 供应商 || 传真 || 电子邮件 || 网址 || 单位简介 FROM 供应商 WHERE 供应商编号 = ?", {number}),
                 number + QStringLiteral("未知无无无"));
    }
    // "100%_" is no pattern: another number of the same shape is still free.
    dialog->TxtBianHao->setText(QStringLiteral("1000_"));
    // checkGYSID reports Found::No for "1000_" even though it differs from a stored number only
    // where "_" would match any character.
    QCOMPARE(dialog->checkGYSID(QStringLiteral("1000_")), ui::Found::No);
    QCOMPARE(dialog->checkGYSID(QStringLiteral("100%_")), ui::Found::Yes);
    // Four suppliers, one for each text saved.
    QCOMPARE(countRows(db.raw(), "供应商"), 4);
}

void TestCatalogue::largeSupplierListFillsQuickly()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    QSqlDatabase raw = db.raw();
    // One transaction for all 10000 inserts keeps the setup itself quick.
    QVERIFY(raw.transaction());
    // G00000 to G09999: five digits padded with zeros.
    for (int i = 0; i < 10000; ++i)
        QVERIFY(rows::addSupplier(raw, {.number = QStringLiteral("G%1").arg(i, 5, 10, QLatin1Char('0')),
                                        .name = QStringLiteral("供应商%1").arg(i)}));
    QVERIFY(raw.commit());
    ScriptedMessages messages;
    QElapsedTimer clock;
    // Timed from opening to the pick, so both filling the list and looking up one entry count.
    clock.start();
    auto dialog = opened<FrmGYS>();
    QVERIFY(dialog);
    QCOMPARE(dialog->ComboDanWei->count(), 10000);
    pick(dialog->ComboDanWei, QStringLiteral("G09999"));
    QCOMPARE(dialog->TxtDanWei->text(), QStringLiteral("供应商9999"));
    // Both must finish within a second.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

void TestCatalogue::supplierWindowsWalkInReadingOrder_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("order");
    // The shared boxes in reading order. FrmGYS starts with its combo and FrmDJGYS with its number
    // box.
    const QStringList boxes{"TxtDanWei", "TxtDiZhi",     "TxtDianHua", "TxtChuanZhen",
                            "TxtMail",   "TxtLianXiRen", "TxtWeb",     "TxtJianJie"};
    QTest::newRow("FrmGYS") << "FrmGYS"
                            << QStringList{"ComboDanWei"} + boxes
                                   + QStringList{"CmdNewGYS", "CmdSelect", "CmdUpdate", "CmdClose"};
    QTest::newRow("FrmDJGYS") << "FrmDJGYS"
                              << QStringList{"TxtBianHao"} + boxes
                                     + QStringList{"CmdSaveContinue", "CmdSaveReturn", "CmdReturn"};
}

// The focus starts in the first box and Tab walks the screen in reading order; each supplier box
// has its caption on its own line, just before it.
void TestCatalogue::supplierWindowsWalkInReadingOrder()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, order);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    std::unique_ptr<ui::DataDialog> window;
    if (dialog == QLatin1String("FrmGYS"))
        window = opened<FrmGYS>();
    else
        window = opened<FrmDJGYS>();
    QVERIFY(window);
    // Tab only moves the focus in an active window.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Opening raised no message, so no message box took the focus.
    QVERIFY(messages.texts().isEmpty());

    // tabWalk's result for as many stops as there are expected names is compared with those names
    // in order.
    QCOMPARE(tabWalk(int(order.size())), order);

    const QList<std::pair<const char *, QString>> captions{
        {"TxtDanWei", "单位名称："}, {"TxtDiZhi", "单位地址："},  {"TxtDianHua", "电话："}, {"TxtChuanZhen", "传真："},
        {"TxtMail", "E-mail："},     {"TxtLianXiRen", "联系人："}, {"TxtWeb", "单位主页："}, {"TxtJianJie", "单位简介："}};
    for (const auto &[name, caption] : captions) {
        auto *box = window->findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(box, name);
        QLabel *label = nullptr;
        // The label whose buddy is the box. If several have it, the last one found is checked.
        for (QLabel *l : window->findChildren<QLabel *>())
            if (l->buddy() == box)
                label = l;
        QVERIFY2(label, name);
        QCOMPARE(label->text(), caption);
        // Same parent, same top edge, and the caption ends left of the box with at most 2 pixels
        // between them.
        QCOMPARE(label->parentWidget(), box->parentWidget());
        QCOMPARE(label->geometry().top(), box->geometry().top());
        QVERIFY2(label->geometry().right() < box->geometry().left(), name);
        QVERIFY2(box->geometry().left() - label->geometry().right() <= 2, name);
    }
}

// --- Categories ----------------------------------------------------------------------------

void TestCatalogue::categoryCreation_data()
{
    // A "pick:" value first picks 文学 and then the rest, so picking the blank entry changes from a
    // real parent.
    QTest::addColumn<QStringList>("boxes");   // number, name, parent text; "pick:" picks from the list
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("parent");      // the stored 所属父类编号; "" when nothing is stored
    QTest::newRow("number empty first") << QStringList{"", "", ""} << "请填写图书分类号!" << "创建分类" << "TxtBianHao" << "";
    QTest::newRow("name empty") << QStringList{"C", "", ""} << "请填写图书分类名称!" << "创建分类" << "TxtLeiBie" << "";
    // 小说 is already a sub-category's name. The name check comes before the parent check, so 无此类 is
    // never looked at.
    QTest::newRow("name of a sub-category, before the parent")
        << QStringList{"C", "小说", "无此类"} << "图书分类名称不唯一，请另选一个！" << "创建分类" << "TxtLeiBie" << "";
    // An unknown parent gets its own title and puts the focus in the combo.
    QTest::newRow("unknown parent") << QStringList{"C", "历史", "无此类"} << "所选父类不存在！请重试！" << "选择父类"
                                    << "ComboFuLei" << "";
    // 小说 exists but is not top level, so it cannot be a parent.
    QTest::newRow("sub-category as parent") << QStringList{"C", "历史", "小说"} << "所选父类不存在！请重试！" << "选择父类"
                                            << "ComboFuLei" << "";
    QTest::newRow("number taken") << QStringList{"A1", "历史", ""} << "图书分类编号不唯一，请另选一个！" << "创建分类"
                                  << "TxtBianHao" << "";
    // A new number equal to its parent's number is still taken.
    QTest::newRow("number of the parent") << QStringList{"A", "历史", "pick:文学"} << "图书分类编号不唯一，请另选一个！"
                                          << "创建分类" << "TxtBianHao" << "";
    // The placeholder typed as the parent means top level. The new category becomes its own
    // parent, C.
    QTest::newRow("top level, placeholder") << QStringList{"C", "历史", "选择父类"} << "创建分类成功！" << "创建分类" << ""
                                            << "C";
    QTest::newRow("top level, blank entry picked") << QStringList{"C", "历史", "pick:"} << "创建分类成功！" << "创建分类"
                                                   << "" << "C";
    // Picked 文学 is stored as its number, A.
    QTest::newRow("under a picked parent") << QStringList{"C", "历史", "pick:文学"} << "创建分类成功！" << "创建分类" << ""
                                           << "A";
    // The parent is typed by name and stored as B. Quotes and % in the name are stored as typed.
    QTest::newRow("under a typed parent") << QStringList{"C", "O'Neil 100%", "科技"} << "创建分类成功！" << "创建分类"
                                          << "" << "B";
}

void TestCatalogue::categoryCreation()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    QFETCH(QString, parent);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmNewLei>();
    QVERIFY(dialog);
    // The parent combo shows its placeholder and holds a blank entry first, then the two top-level
    // categories.
    QCOMPARE(dialog->ComboFuLei->currentText(), QStringLiteral("选择父类"));
    QCOMPARE(dialog->ComboFuLei->count(), 3);
    QCOMPARE(dialog->ComboFuLei->itemText(0), QString());
    dialog->TxtBianHao->setText(boxes[0]);
    dialog->TxtLeiBie->setText(boxes[1]);
    if (boxes[2].startsWith(QLatin1String("pick:"))) {
        pick(dialog->ComboFuLei, QStringLiteral("文学"));
        pick(dialog->ComboFuLei, boxes[2].mid(5));
    } else {
        // Typed text, with no activated signal, as if the user edited the combo.
        ui::setComboText(dialog->ComboFuLei, boxes[2]);
    }
    const int before = countRows(db.raw(), "图书分类");
    dialog->CmdLei->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, title);
    // An empty expected parent means a refusal: a warning, focus in the failing box, and no new
    // row.
    if (parent.isEmpty()) {
        QCOMPARE(messages.last().icon, Icon::Warning);
        QCOMPARE(focusName(dialog.get()), focus);
        QCOMPARE(countRows(db.raw(), "图书分类"), before);
        QVERIFY(dialog->isVisible());
        return;
    }
    QCOMPARE(scalarText(db.raw(), "SELECT 图书分类 || '|' || 所属父类编号 FROM 图书分类 WHERE 图书分类号 = 'C'"),
             boxes[1] + QLatin1Char('|') + parent);
    QVERIFY(!dialog->isVisible());
    // Saving leads back to the title choice.
    std::unique_ptr<QDialog> next(dialog->takeNext()(nullptr));
    QCOMPARE(next->objectName(), QStringLiteral("FrmBook"));
}

void TestCatalogue::saveAndContinueStartsAfresh()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmNewLei>();
    QVERIFY(dialog);
    dialog->TxtBianHao->setText(QStringLiteral("A3"));
    dialog->TxtLeiBie->setText(QStringLiteral("诗歌"));
    pick(dialog->ComboFuLei, QStringLiteral("文学"));
    // CmdNewGYS on this dialog saves and keeps it open for the next category.
    dialog->CmdNewGYS->click();
    QCOMPARE(messages.last().text, QStringLiteral("创建分类成功！"));
    QCOMPARE(dialog->TxtBianHao->text() + dialog->TxtLeiBie->text(), QString());
    // The parent goes back to its placeholder, so the next category is top level unless a parent
    // is picked.
    QCOMPARE(dialog->ComboFuLei->currentText(), QStringLiteral("选择父类"));
    QCOMPARE(focusName(dialog.get()), QStringLiteral("TxtBianHao"));
    // The next one is a top-level category, and the list of parents is not read again.
    dialog->TxtBianHao->setText(QStringLiteral("D"));
    dialog->TxtLeiBie->setText(QStringLiteral("艺术"));
    dialog->CmdNewGYS->click();
    // A3 is under A. D is top level and its own parent, hence "A3A,DD".
    QCOMPARE(scalarText(db.raw(), "SELECT group_concat(图书分类号 || 所属父类编号) FROM 图书分类 WHERE 图书分类号 IN ('A3', 'D')"),
             QStringLiteral("A3A,DD"));
    // The new top-level 艺术 does not appear in the parent list.
    QCOMPARE(dialog->ComboFuLei->findText(QStringLiteral("艺术")), -1);
    QVERIFY(dialog->isVisible());
}

// --- Title choice --------------------------------------------------------------------------

void TestCatalogue::titleChoiceLists()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    // B2 sits under B and has no titles, for the empty-list message below.
    addCategory(db.raw(), QStringLiteral("B2"), QStringLiteral("数学"), QStringLiteral("B"));
    ScriptedMessages messages;
    auto dialog = opened<FrmBook>();
    QVERIFY(dialog);
    QCOMPARE(dialog->ComboFuLei->currentText(), QStringLiteral("请选择图书分类"));
    QCOMPARE(dialog->ComboZiLei->currentText(), QStringLiteral("请选择子类"));
    QCOMPARE(dialog->ComboPinZhong->currentText(), QStringLiteral("请选择品种"));
    // Two top levels, A and B. Sub-categories are not listed here.
    QCOMPARE(dialog->ComboFuLei->count(), 2);

    // A top-level category lists itself among its own; titles filed directly under it show.
    pick(dialog->ComboFuLei, QStringLiteral("文学"));
    // Under 文学: 文学 itself and 小说.
    QCOMPARE(dialog->ComboZiLei->count(), 2);
    pick(dialog->ComboZiLei, QStringLiteral("文学"));
    // Only T2 is filed directly under 文学.
    QCOMPARE(dialog->ComboPinZhong->count(), 1);
    pick(dialog->ComboPinZhong, QStringLiteral("T2"));
    QCOMPARE(dialog->TxtBook->text(), QStringLiteral("文学概论"));
    // The default price 25 from addTitle, shown without decimals.
    QCOMPARE(dialog->TxtDingJia->text(), QStringLiteral("25"));

    // Another top level refills only the categories.
    pick(dialog->ComboFuLei, QStringLiteral("科技"));
    QCOMPARE(dialog->ComboPinZhong->itemText(0), QStringLiteral("T2"));
    QCOMPARE(dialog->TxtBook->text(), QStringLiteral("文学概论"));
    QCOMPARE(messages.count(), 0);

    pick(dialog->ComboZiLei, QStringLiteral("数学"));
    // 数学 has no titles, so the title list is emptied and back at its placeholder.
    QCOMPARE(messages.last().text, QStringLiteral("目前该类别没有图书资料，请先进行登记!或选择该类别的子类。"));
    QCOMPARE(messages.last().title, QStringLiteral("选择子类"));
    QCOMPARE(dialog->ComboPinZhong->count(), 0);
    QCOMPARE(dialog->ComboPinZhong->currentText(), QStringLiteral("请选择品种"));

    // Selecting with no title picked is refused under its own title.
    dialog->CmdSelect->click();
    QCOMPARE(messages.last().text, QStringLiteral("请选择图书品种！"));
    QCOMPARE(messages.last().title, QStringLiteral("选择品种"));
    ui::setComboText(dialog->ComboZiLei, QStringLiteral("请选择子类"));
    // The placeholder typed and activated with no index asks for a sub-category.
    Q_EMIT dialog->ComboZiLei->activated(-1);
    QCOMPARE(messages.last().text, QStringLiteral("请选择图书详细分类！"));
    QCOMPARE(messages.last().title, QStringLiteral("图书登记"));
}

void TestCatalogue::typedTitleNumberHandsOnItsOwnName()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmBook>();
    QVERIFY(dialog);
    pick(dialog->ComboFuLei, QStringLiteral("文学"));
    pick(dialog->ComboZiLei, QStringLiteral("小说"));
    pick(dialog->ComboPinZhong, QStringLiteral("T1"));
    // A sentinel: a refused selection must leave it as it is.
    Module1::BookID = QStringLiteral("before");
    // "T%" is taken as it stands, so it matches no title.
    ui::setComboText(dialog->ComboPinZhong, QStringLiteral("T%"));
    dialog->CmdSelect->click();
    QCOMPARE(messages.last().text, QStringLiteral("该图书编号不存在!"));
    QCOMPARE(messages.last().title, QStringLiteral("检索品种"));
    QCOMPARE(Module1::BookID, QStringLiteral("before"));
    QVERIFY(dialog->isVisible());

    // The boxes still show T1. Selecting the typed T3 hands on T3's own name.
    ui::setComboText(dialog->ComboPinZhong, QStringLiteral("T3"));
    dialog->CmdSelect->click();
    // The shown title is not refreshed by the typed number.
    QCOMPARE(dialog->TxtBook->text(), QStringLiteral("红楼梦"));
    QCOMPARE(Module1::BookID, QStringLiteral("T3"));
    QCOMPARE(Module1::BookName, QStringLiteral("C++ 程序设计"));
    QVERIFY(!dialog->isVisible());
}

// --- Title registration and correction -----------------------------------------------------

void TestCatalogue::titleRegistrationChecks_data()
{
    // The boxes: top level, sub-category, number, title, publisher, author, date, price, key words
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    // A full row passes every check. The date is left empty, and each row spoils one box.
    const QString full = QStringLiteral("文学|小说|T8|书|社|作者||12.5|词");
    // A copy of the full row with one of its nine boxes replaced.
    const auto with = [&](int box, const QString &text) {
        QStringList b = full.split(QLatin1Char('|'));
        b[box] = text;
        return b;
    };
    // Everything empty: the category's message comes first.
    QTest::newRow("all empty: the category first") << QStringList(9, QString()) << "请选择图书分类！" << "图书登记"
                                                   << "ComboFuLei";
    QTest::newRow("placeholder") << with(0, "请选择图书类别") << "请选择图书分类！" << "图书登记" << "ComboFuLei";
    QTest::newRow("unknown top level") << with(0, "无此类") << "所选分类不存在！" << "图书登记" << "ComboFuLei";
    QTest::newRow("no sub-category") << with(1, "请选择子类") << "请选择图书详细分类！" << "图书登记" << "ComboZiLei";
    QTest::newRow("unknown sub-category") << with(1, "无此类") << "所选详细分类不存在！" << "图书登记" << "ComboZiLei";
    // 计算机 exists but sits under 科技, not under the 文学 shown.
    QTest::newRow("sub-category of another top level") << with(1, "计算机") << "所选详细分类不在所选分类之下！"
                                                        << "图书登记" << "ComboZiLei";
    QTest::newRow("number") << with(2, "") << "请填写图书编号！" << "图书登记" << "TxtBianHao";
    QTest::newRow("title") << with(3, "") << "请填写图书名称！" << "图书登记" << "TxtBook";
    QTest::newRow("publisher") << with(4, "") << "请填写出版社名称！" << "图书登记" << "TxtChuBanShe";
    QTest::newRow("author") << with(5, "") << "请填写图书作者姓名！" << "图书登记" << "TxtZuoZhe";
    QTest::newRow("price") << with(7, "") << "请填写图书定价！" << "图书登记" << "TxtDingJia";
    // A pasted price that is not a number gets a title of its own, 定价错误.
    QTest::newRow("pasted price abc") << with(7, "abc") << "图书定价错误!" << "定价错误" << "TxtDingJia";
    QTest::newRow("pasted price 1.2.3") << with(7, "1.2.3") << "图书定价错误!" << "定价错误" << "TxtDingJia";
    QTest::newRow("pasted price -5") << with(7, "-5") << "图书定价错误!" << "定价错误" << "TxtDingJia";
    QTest::newRow("key words") << with(8, "") << "请填写图书关键词！" << "图书登记" << "TxtGuanJianCi";
    // A taken number is checked last, after every box has passed.
    QTest::newRow("number taken, last") << with(2, "T1") << "图书编号不唯一，请另选一个！" << "图书登记" << "TxtBianHao";
}

void TestCatalogue::titleRegistrationChecks()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmNewBook>();
    QVERIFY(dialog);
    QCOMPARE(dialog->ComboFuLei->currentText(), QStringLiteral("请选择图书类别"));
    // Both combos take typed text with no activated signal.
    ui::setComboText(dialog->ComboFuLei, boxes[0]);
    ui::setComboText(dialog->ComboZiLei, boxes[1]);
    // Seven boxes in the order of the row from its third entry: number, title, publisher, author,
    // date, price, key words.
    QLineEdit *texts[] = {dialog->TxtBianHao, dialog->TxtBook, dialog->TxtChuBanShe, dialog->TxtZuoZhe,
                          dialog->TxtChuBanRQ, dialog->TxtDingJia, dialog->TxtGuanJianCi};
    for (int i = 0; i < 7; ++i)
        texts[i]->setText(boxes[i + 2]);
    dialog->CmdLei->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, title);
    QCOMPARE(focusName(dialog.get()), focus);
    // Still the three titles of smallShop.
    QCOMPARE(countRows(db.raw(), "Book"), 3);
    QVERIFY(dialog->isVisible());
    // Defaults already written stay after a later refusal.
    if (focus == QLatin1String("TxtGuanJianCi") || focus == QLatin1String("TxtDingJia")) {
        // By the time the price or key words are checked, the empty date box has been filled with
        // the clock in the system locale's short format.
        QCOMPARE(dialog->TxtChuBanRQ->text(), QLocale::system().toString(Fixed, QLocale::ShortFormat));
        if (focus == QLatin1String("TxtGuanJianCi"))
            QCOMPARE(dialog->TxtBanCi->text() + dialog->TxtISBN->text() + dialog->TxtCongShu->text(),
                     QStringLiteral("未知未知无"));
    }
    if (message == QLatin1String("图书编号不唯一，请另选一个！"))
        QCOMPARE(dialog->TxtBianHao->selectedText(), QStringLiteral("T1"));
}

void TestCatalogue::titleGoesIntoTheShownCategory()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmNewBook>();
    QVERIFY(dialog);
    pick(dialog->ComboFuLei, QStringLiteral("文学"));
    // Under 文学: 文学 itself and 小说.
    QCOMPARE(dialog->ComboZiLei->count(), 2);
    pick(dialog->ComboZiLei, QStringLiteral("文学"));
    // A name typed over the pick decides: the title lands where the boxes say.
    ui::setComboText(dialog->ComboZiLei, QStringLiteral("小说"));
    const auto fill = [&](const QString &number) { fillTitle(*dialog, number); };
    fill(QStringLiteral("N1"));
    // Save and continue: the title is stored and the dialog stays open for the next one.
    dialog->CmdNewGYS->click();
    QCOMPARE(messages.last().text, QStringLiteral("图书资料登记成功！"));
    QCOMPARE(messages.last().title, QStringLiteral("登记成功"));
    QCOMPARE(scalarText(db.raw(), "SELECT 图书分类号 || '|' || 定价 || '|' || 库存量 || '|' || 入库时间 || '|' || 版次 || ISBN || 丛书 "
                                  "|| 内容简介 FROM Book WHERE 图书编号 = 'N1'"),
             QStringLiteral("A1|12.5|0|2026-12-16 09:30:00|未知未知无无"));
    QCOMPARE(dialog->TxtBianHao->text() + dialog->TxtBook->text() + dialog->TxtJianJie->toPlainText(), QString());
    QCOMPARE(focusName(dialog.get()), QStringLiteral("TxtBianHao"));
    // The sub-category typed over the pick stays for the next title.
    QCOMPARE(dialog->ComboZiLei->currentText(), QStringLiteral("小说"));
    QVERIFY(dialog->isVisible());

    // The next title goes into the same category without touching the lists.
    fill(QStringLiteral("N2"));
    dialog->CmdNewGYS->click();
    QCOMPARE(scalarText(db.raw(), "SELECT 图书分类号 FROM Book WHERE 图书编号 = 'N2'"), QStringLiteral("A1"));
    dialog->TxtGuanJianCi->setText(QString(255, QLatin1Char('k')));
    // The 255th letter is cut off by the box's limit.
    QCOMPARE(dialog->TxtGuanJianCi->text(), QString(254, QLatin1Char('k')));

    // After the correction closes, the top-level list is read anew and must be picked again.
    ChainScript script;
    script.then("FrmBookMemo", click("CmdClose"));
    fill(QStringLiteral("N3"));
    dialog->CmdUpdate->click();
    QCOMPARE(script.errors, QStringList());
    // The typed boxes survive the trip to the correction.
    QCOMPARE(dialog->TxtBianHao->text(), QStringLiteral("N3"));
    // The top-level combo is reset to its placeholder. The sub-category keeps 小说.
    QCOMPARE(dialog->ComboFuLei->currentText(), QStringLiteral("请选择图书类别"));
    QCOMPARE(dialog->ComboZiLei->currentText(), QStringLiteral("小说"));
    dialog->CmdNewGYS->click();
    // With the top level unpicked, the save is refused with the category's message.
    QCOMPARE(messages.last().text, QStringLiteral("请选择图书分类！"));
    // Three titles of smallShop plus N1 and N2: five.
    QCOMPARE(countRows(db.raw(), "Book"), 5);
}

// A character outside the basic plane at the last free place of 关键词 (254 characters) goes
// in whole or not at all; the title choice shows what was stored. A half of a character that a
// box still holds is never stored.
void TestCatalogue::titleTextsAreStoredWhole_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("before");   // the box's text before the entry
    QTest::addColumn<Entry>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");   // "" when the title is refused

    // 253 of one character leave one place of the 254. Adding one more character fills the box.
    const QString words253 = QString(253, QChar(u'词'));
    const QString words254 = words253 + QStringLiteral("语");
    const QString key = QStringLiteral("TxtGuanJianCi");
    const QString column = QStringLiteral("关键词");
    // The emoji takes two UTF-16 units but is one character. Typed at the last place, it is stored
    // whole.
    QTest::newRow("key words: typed at the last place") << key << column << words253 << Entry::Typed << "😀"
                                                        << words253 + QStringLiteral("😀");
    QTest::newRow("key words: pasted at the last place") << key << column << words253 << Entry::Pasted << "😀"
                                                         << words253 + QStringLiteral("😀");
    // 𠮷 fills the last place, and the x after it is cut off.
    QTest::newRow("key words: pasted, what fits") << key << column << words253 << Entry::Pasted << "𠮷x"
                                                  << words253 + QStringLiteral("𠮷");
    // A full box takes nothing more.
    QTest::newRow("key words: typed into a full box") << key << column << words254 << Entry::Typed << "𠮷" << words254;
    // 255 emoji pasted: 254 are kept, 508 UTF-16 units in all.
    QTest::newRow("key words: 254 wide characters") << key << column << QString() << Entry::Pasted
                                                    << QStringLiteral("😀").repeated(255)
                                                    << QStringLiteral("😀").repeated(254);
    // A lone high surrogate pasted into the title box makes the save fail with the database
    // message, and no row is added.
    QTest::newRow("title: a half character pasted") << "TxtBook" << "书名" << "书" << Entry::Pasted
                                                    << QString(QChar(0xD83D)) << "";
}

void TestCatalogue::titleTextsAreStoredWhole()
{
    QFETCH(QString, box);
    QFETCH(QString, column);
    QFETCH(QString, before);
    QFETCH(Entry, how);
    QFETCH(QString, text);
    QFETCH(QString, stored);

    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmNewBook>();
    QVERIFY(dialog);
    pick(dialog->ComboFuLei, QStringLiteral("文学"));
    pick(dialog->ComboZiLei, QStringLiteral("小说"));
    fillTitle(*dialog, QStringLiteral("N1"));
    // The box is found by object name, so one test body serves both boxes.
    auto *entered = dialog->findChild<QLineEdit *>(box);
    QVERIFY(entered);
    entered->setText(before);
    entered->setFocus();
    entered->end(false);   // the entry goes after the text the box holds
    // Typed or pasted, as the row says, after the cursor was put at the end.
    enterText(entered, text, how);
    dialog->CmdNewGYS->click();

    if (stored.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("更新数据库失败！无法添加记录！")});
        // No N1 row after the refusal.
        QCOMPARE(countRows(db.raw(), QStringLiteral("Book"), QStringLiteral("图书编号 = 'N1'")), 0);
        return;
    }
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("图书资料登记成功！")});
    // Compared as UTF-8 bytes, so a split surrogate or a lost character would show.
    QCOMPARE(scalarText(db.raw(), QStringLiteral("SELECT hex(%1) FROM Book WHERE 图书编号 = 'N1'").arg(column)),
             utf8Hex(stored));
    // The form is closed before the title choice opens.
    dialog.reset();

    auto choice = opened<FrmBook>();
    QVERIFY(choice);
    pick(choice->ComboFuLei, QStringLiteral("文学"));
    pick(choice->ComboZiLei, QStringLiteral("小说"));
    pick(choice->ComboPinZhong, QStringLiteral("N1"));
    // The title choice shows exactly the text that was stored.
    QCOMPARE(choice->findChild<QLineEdit *>(box)->text(), stored);
}

void TestCatalogue::titleCorrection()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmBookMemo>();
    QVERIFY(dialog);
    QCOMPARE(dialog->ComboFuLei->currentText(), QStringLiteral("请选择图书类别"));

    // Before any look-up, a correction that passes every test has no target.
    ui::setComboText(dialog->ComboFuLei, QStringLiteral("科技"));
    ui::setComboText(dialog->ComboZiLei, QStringLiteral("计算机"));
    for (QLineEdit *box : {dialog->TxtBook, dialog->TxtChuBanShe, dialog->TxtZuoZhe, dialog->TxtDingJia, dialog->TxtGuanJianCi})
        box->setText(QStringLiteral("1"));
    dialog->CmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("数据丢失，清重试！"));
    QCOMPARE(messages.last().title, QStringLiteral("资料更正"));

    // The look-up shows the record and the category the title is filed under.
    dialog->TxtBianHao->setText(QStringLiteral("T1"));
    // The look-up runs when the number box is left.
    dialog->TxtBianHao_LostFocus();
    QCOMPARE(dialog->loadedNumber(), QStringLiteral("T1"));
    QCOMPARE(dialog->TxtBook->text(), QStringLiteral("红楼梦"));
    QCOMPARE(dialog->ComboFuLei->currentText(), QStringLiteral("文学"));
    QCOMPARE(dialog->ComboZiLei->currentText(), QStringLiteral("小说"));
    // Under 文学: 文学 itself and 小说.
    QCOMPARE(dialog->ComboZiLei->count(), 2);

    // An unknown number keeps the loaded title as the target.
    dialog->TxtBianHao->setText(QStringLiteral("T%"));
    // An unknown number is reported and selected. The loaded T1 stays the target and its boxes are
    // kept.
    dialog->TxtBianHao_LostFocus();
    QCOMPARE(messages.last().text, QStringLiteral("该图书编号不存在!"));
    QCOMPARE(dialog->TxtBianHao->selectedText(), QStringLiteral("T%"));
    QCOMPARE(dialog->loadedNumber(), QStringLiteral("T1"));
    QCOMPARE(dialog->TxtBook->text(), QStringLiteral("红楼梦"));

    dialog->TxtBook->setText(QStringLiteral("红楼梦（校注本）"));
    dialog->TxtDingJia->setText(QStringLiteral("38"));
    // The correction rewrites T1, the title still loaded.
    dialog->CmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("图书资料修改成功！"));
    QCOMPARE(messages.last().title, QStringLiteral("修改成功"));
    QCOMPARE(scalarText(db.raw(), "SELECT 图书分类号 || '|' || 书名 || '|' || 定价 || '|' || 库存量 || '|' || 入库时间 FROM Book "
                                  "WHERE 图书编号 = 'T1'"),
             QStringLiteral("A1|红楼梦（校注本）|38|5|2026-12-16 09:30:00"));
    // After a successful correction, the number and title boxes are cleared for the next one.
    QCOMPARE(dialog->TxtBianHao->text() + dialog->TxtBook->text(), QString());
    QCOMPARE(focusName(dialog.get()), QStringLiteral("TxtBianHao"));

    // Filling the boxes again without a new look-up rewrites nothing.
    for (QLineEdit *box : {dialog->TxtBook, dialog->TxtChuBanShe, dialog->TxtZuoZhe, dialog->TxtDingJia, dialog->TxtGuanJianCi})
        box->setText(QStringLiteral("2"));
    // The loaded title was forgotten with the clearing, so refilled boxes have no target.
    dialog->CmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("数据丢失，清重试！"));
    QCOMPARE(scalarText(db.raw(), "SELECT 书名 FROM Book WHERE 图书编号 = 'T1'"), QStringLiteral("红楼梦（校注本）"));

    // Another category chosen: the sub-category must be under the shown top level.
    dialog->TxtBianHao->setText(QStringLiteral("T3"));
    dialog->TxtBianHao_LostFocus();
    // Looking up T3 shows its top level 科技.
    QCOMPARE(dialog->ComboFuLei->currentText(), QStringLiteral("科技"));
    // 小说 is under 文学, not under the 科技 shown.
    ui::setComboText(dialog->ComboZiLei, QStringLiteral("小说"));
    dialog->CmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("所选详细分类不在所选分类之下！"));
    dialog->TxtDingJia->setText(QStringLiteral("abc"));
    pick(dialog->ComboFuLei, QStringLiteral("文学"));
    // Picking 文学 twice files the title directly under the top level A, as T2 is.
    pick(dialog->ComboZiLei, QStringLiteral("文学"));
    dialog->CmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("图书定价错误!"));
    // T3 is unchanged, "B1" followed by "25".
    QCOMPARE(scalarText(db.raw(), "SELECT 图书分类号 || 定价 FROM Book WHERE 图书编号 = 'T3'"), QStringLiteral("B125"));
    dialog->TxtDingJia->setText(QStringLiteral("30"));
    dialog->CmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("图书资料修改成功！"));
    // Filed under A, price 30, stock 0: "A300".
    QCOMPARE(scalarText(db.raw(), "SELECT 图书分类号 || 定价 || 库存量 FROM Book WHERE 图书编号 = 'T3'"), QStringLiteral("A300"));
}

// A 定价 typed in either title form is kept as the sums keep it: a price of more than four
// decimals, or at or above 100000000000, is refused with the box's message before anything is
// written; a price that is kept is stored, shown in both forms and summed as one figure.
void TestCatalogue::typedPriceIsOneFigure_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");   // "" when refused
    // Each price is tried in both title forms, seven rows each.
    for (const char *dialog : {"FrmNewBook", "FrmBookMemo"}) {
        const auto row = [dialog](const char *typed, const char *shown) {
            QTest::newRow(QByteArray(dialog).append(": ").append(typed).constData())
                << QString::fromLatin1(dialog) << QString::fromLatin1(typed) << QString::fromLatin1(shown);
        };
        // Refused: five decimals twice, then 1e20, and 100000000000, the first price that is too
        // large.
        row("0.00001", "");
        row("1.23456", "");
        row("99999999999999999999", "");
        row("100000000000", "");
        row("0.0001", "0.0001");
        // "12.50" is stored and shown as 12.5.
        row("12.50", "12.5");
        // The largest price kept.
        row("99999999999.9999", "99999999999.9999");
    }
}

void TestCatalogue::typedPriceIsOneFigure()
{
    QFETCH(QString, dialog);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    // Both forms are used through their common base, which holds the two combos and TxtDingJia.
    std::unique_ptr<TitleForm> form;
    QString number = QStringLiteral("T1");
    // A new title needs its other boxes filled. The date is left empty.
    if (dialog == QLatin1String("FrmNewBook")) {
        auto newBook = opened<FrmNewBook>();
        QVERIFY(newBook);
        number = QStringLiteral("N1");
        newBook->TxtBianHao->setText(number);
        newBook->TxtBook->setText(QStringLiteral("书"));
        newBook->TxtChuBanShe->setText(QStringLiteral("社"));
        newBook->TxtZuoZhe->setText(QStringLiteral("作者"));
        newBook->TxtGuanJianCi->setText(QStringLiteral("词"));
        form = std::move(newBook);
    } else {
        auto memo = opened<FrmBookMemo>();
        QVERIFY(memo);
        // The correction needs T1 loaded, or it would refuse for want of a target.
        memo->TxtBianHao->setText(number);
        memo->TxtBianHao_LostFocus();
        QCOMPARE(memo->loadedNumber(), number);
        form = std::move(memo);
    }
    // Typed category names, so both forms pass the category checks and reach the price.
    ui::setComboText(form->ComboFuLei, QStringLiteral("文学"));
    ui::setComboText(form->ComboZiLei, QStringLiteral("小说"));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Cleared, then typed key by key through the box's filter, unlike the pasted prices of
    // titleRegistrationChecks.
    form->TxtDingJia->clear();
    form->TxtDingJia->setFocus();
    QTest::keyClicks(form->TxtDingJia, typed);
    QCOMPARE(form->TxtDingJia->text(), typed);   // every key passes the box's filter
    QCOMPARE(messages.count(), 0);
    const QString before = scalarText(db.raw(), "SELECT group_concat(图书编号 || '=' || 定价) FROM Book");
    // The save differs: CmdNewGYS for a new title, CmdUpdate for a correction. The cast follows
    // the row's dialog name.
    QPushButton *save = dialog == QLatin1String("FrmNewBook") ? static_cast<FrmNewBook *>(form.get())->CmdNewGYS
                                                              : static_cast<FrmBookMemo *>(form.get())->CmdUpdate;
    save->click();
    if (shown.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList{"图书定价错误!"});
        // The refusal has its own title, and the focus stays in the price box.
        QCOMPARE(messages.last().title, QStringLiteral("定价错误"));
        QCOMPARE(focusName(form.get()), QStringLiteral("TxtDingJia"));
        // No price of any title changed.
        QCOMPARE(scalarText(db.raw(), "SELECT group_concat(图书编号 || '=' || 定价) FROM Book"), before);
        return;
    }
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().icon, Icon::Information);
    // Stored, and counted in ten-thousandths as the statistics count it, as one figure.
    QCOMPARE(data::valueText(scalar(db.raw(), "SELECT 定价 FROM Book WHERE 图书编号 = ?", {number})), shown);
    // The same four-decimal check as the amounts. 12.5 → 125000 → 12.5 passes.
    QCOMPARE(scalarText(db.raw(), "SELECT CAST(round(定价 * 10000) AS INTEGER) / 10000.0 = 定价 FROM Book WHERE 图书编号 = ?",
                        {number}),
             QStringLiteral("1"));
    // The form is closed first. shownPrices opens fresh forms that read the stored value.
    form.reset();
    QCOMPARE(shownPrices(number), (QStringList{shown, shown}));
}

// A price stored before the boxes held prices to the ten-thousandth is still shown in digits
// and a decimal point.
void TestCatalogue::storedPriceShowsWithoutExponent_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    // Written straight into the table, around the boxes: values the boxes would refuse today.
    QTest::newRow("0.00001") << 0.00001 << "0.00001";
    // 1e20 shown in full digits, not as 1e+20.
    QTest::newRow("1e20") << 1e20 << "100000000000000000000";
    QTest::newRow("1e15") << 1e15 << "1000000000000000";
}

void TestCatalogue::storedPriceShowsWithoutExponent()
{
    QFETCH(double, stored);
    QFETCH(QString, shown);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    // Bound as a double, so the stored value is the exact double of the row.
    exec(db.raw(), "UPDATE Book SET 定价 = ? WHERE 图书编号 = 'T1'", {stored});
    ScriptedMessages messages;
    // The correction's look-up and the title choice show the same digits.
    QCOMPARE(shownPrices(QStringLiteral("T1")), (QStringList{shown, shown}));
    // Showing these prices raised no message.
    QCOMPARE(messages.count(), 0);
}

void TestCatalogue::correctionLookUpFailures()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmBookMemo>();
    QVERIFY(dialog);
    // Leaving an empty number box does nothing.
    dialog->TxtBianHao_LostFocus();
    QCOMPARE(messages.count(), 0);

    // A title deleted between its look-up and the correction.
    dialog->TxtBianHao->setText(QStringLiteral("T2"));
    dialog->TxtBianHao_LostFocus();
    // T2 is filed directly under 文学, so the sub-category shows 文学.
    QCOMPARE(dialog->ComboZiLei->currentText(), QStringLiteral("文学"));
    // Deleted after the look-up. The correction then finds no row and reports lost data.
    exec(db.raw(), "DELETE FROM Book WHERE 图书编号 = 'T2'");
    dialog->CmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("数据丢失，清重试！"));

    // A refused write keeps the row and the boxes.
    dialog->TxtBianHao->setText(QStringLiteral("T1"));
    dialog->TxtBianHao_LostFocus();
    // Aborts every update of Book, so the correction's write fails.
    exec(db.raw(), "CREATE TRIGGER no_change BEFORE UPDATE ON Book BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dialog->TxtBook->setText(QStringLiteral("新名"));
    dialog->CmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("更新数据库失败！无法修改记录！"));
    QCOMPARE(messages.last().title, QStringLiteral("数据库出错"));
    // The typed name is kept in its box for another try, and the row still holds the old name.
    QCOMPARE(dialog->TxtBook->text(), QStringLiteral("新名"));
    QCOMPARE(scalarText(db.raw(), "SELECT 书名 FROM Book WHERE 图书编号 = 'T1'"), QStringLiteral("红楼梦"));
}

// --- A check that cannot read --------------------------------------------------------------

void TestCatalogue::creationSaysAFailedCheckAlone_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("typed");    // box=text, typed in this order; every key is free
    QTest::addColumn<QStringList>("picked");   // combo=text, picked before the boxes are typed
    QTest::addColumn<char>("save");            // the access key of 保存并返回
    QTest::addColumn<QString>("check");        // what the failing check's statement holds
    QTest::addColumn<int>("nth");              // the how-manyth such statement of the save
    QTest::addColumn<QString>("title");        // the title its failure is said under
    QTest::addColumn<QString>("table");        // where the new row goes
    QTest::addColumn<QString>("done");         // the message once the disk is sound

    // Boxes typed in this order. The title's category combos are picked first.
    const QStringList title{"TxtBianHao=T8", "TxtBook=书", "TxtChuBanShe=社", "TxtZuoZhe=作者", "TxtDingJia=12.5",
                            "TxtGuanJianCi=词"};
    const QStringList supplier{"TxtBianHao=G09", "TxtDanWei=书店", "TxtDiZhi=青岛市", "TxtDianHua=0532-2",
                               "TxtLianXiRen=王五"};
    const QStringList category{"TxtBianHao=A3", "TxtLeiBie=诗歌"};
    // Alt+R saves and returns on the new-title and new-category dialogs, Alt+D on supplier
    // registration.
    QTest::newRow("title: its number") << "FrmNewBook" << title << QStringList{"ComboFuLei=文学", "ComboZiLei=小说"} << 'R'
                                       << "SELECT 图书编号 FROM Book WHERE" << 1 << "检查编号" << "Book"
                                       << "图书资料登记成功！";
    QTest::newRow("supplier: its number") << "FrmDJGYS" << supplier << QStringList() << 'D'
                                          << "SELECT 供应商编号 FROM 供应商 WHERE" << 1 << "供应商登记" << "供应商"
                                          << "供应商情况登记成功！";
    // The name and the parent are checked by the same statement, the name first.
    QTest::newRow("category: its name") << "FrmNewLei" << category << QStringList() << 'R'
                                        << "FROM 图书分类 WHERE 图书分类 =" << 1 << "创建类别" << "图书分类"
                                        << "创建分类成功！";
    // A parent is picked, so the second statement of this kind, the parent's, is the one that
    // fails.
    QTest::newRow("category: its parent") << "FrmNewLei" << category << QStringList{"ComboFuLei=文学"} << 'R'
                                          << "FROM 图书分类 WHERE 图书分类 =" << 2 << "创建类别" << "图书分类"
                                          << "创建分类成功！";
    QTest::newRow("category: its number") << "FrmNewLei" << category << QStringList() << 'R'
                                          << "FROM 图书分类 WHERE 图书分类号 =" << 1 << "创建类别" << "图书分类"
                                          << "创建分类成功！";
}

// A new record whose check cannot read says the database's message and nothing else: neither
// "taken", "does not exist" nor a success, and no row. Once the disk is sound, the same key saves.
void TestCatalogue::creationSaysAFailedCheckAlone()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, picked);
    QFETCH(char, save);
    QFETCH(QString, check);
    QFETCH(int, nth);
    QFETCH(QString, title);
    QFETCH(QString, table);
    QFETCH(QString, done);
    FailingDisk disk;
    // Without the disk hook no read can be made to fail, so the test stops here.
    QVERIFY(disk.isInstalled());
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    // The row count before, for proving that the failed save added none.
    const int before = countRows(db.raw(), table);
    ScriptedMessages messages;
    std::unique_ptr<ui::DataDialog> window(makeDialog(dialog));
    QVERIFY(window->load());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Combos are picked before typing, since a pick can refill or reset boxes.
    for (const QString &pair : picked) {
        auto *combo = window->findChild<QComboBox *>(pair.section(QLatin1Char('='), 0, 0));
        QVERIFY2(combo, qPrintable(pair));
        pick(combo, pair.section(QLatin1Char('='), 1));
    }
    for (const QString &pair : typed) {
        auto *box = window->findChild<QLineEdit *>(pair.section(QLatin1Char('='), 0, 0));
        QVERIFY2(box, qPrintable(pair));
        const QString text = pair.section(QLatin1Char('='), 1);
        // Each box gets the focus so the keys reach it.
        box->setFocus();
        // A key of its own for a Latin letter, digit or sign, as a keyboard gives it.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            QTest::keyClicks(box, text);
        else
            enterText(box, text, Entry::Typed);
    }
    // Typing raised no message.
    QCOMPARE(messages.count(), 0);
    // Key_A to Key_Z are consecutive. 'R' gives Key_A + 17 = Key_R, the key with Alt that triggers
    // the button.
    const Qt::Key key = Qt::Key(Qt::Key_A + (save - 'A'));

    // Only the nth statement of the save that holds the check's text fails.
    disk.failStatement(check, nth);
    QTest::keyClick(window.get(), key, Qt::AltModifier);
    // Healed at once, so the counts and the retry below read normally.
    disk.heal();
    // One message, under the dialog's own title, and none saying "taken", "does not exist" or a
    // success.
    QCOMPARE(messages.titles(), QStringList{title});
    QCOMPARE(messages.last().icon, Icon::Warning);
    // The shown text starts with the disk's error, so the failure is named as it is.
    QVERIFY2(messages.last().text.startsWith(FailingDisk::shownText()), qPrintable(messages.last().text));
    QCOMPARE(countRows(db.raw(), table), before);
    // The dialog stays, with no next step.
    QVERIFY(window->isVisible() && !window->hasNext());

    QTest::keyClick(window.get(), key, Qt::AltModifier);
    // The same key now saves: a second message, the success.
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.last().text, done);
    // Exactly one row added.
    QCOMPARE(countRows(db.raw(), table), before + 1);
}

// 选中该品种 whose check cannot read says so alone: no "does not exist", nothing handed on.
// Once the disk is sound, the same key hands the title on.
void TestCatalogue::titleSelectionSaysAFailedCheckAlone()
{
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    smallShop(db.raw());
    ScriptedMessages messages;
    auto dialog = opened<FrmBook>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    pick(dialog->ComboFuLei, QStringLiteral("文学"));
    pick(dialog->ComboZiLei, QStringLiteral("小说"));
    pick(dialog->ComboPinZhong, QStringLiteral("T1"));
    QCOMPARE(dialog->TxtBook->text(), QStringLiteral("红楼梦"));
    // A sentinel: the failed check must not hand a title on.
    Module1::BookID = QStringLiteral("before");

    // The first statement holding this text fails, the check behind the selection.
    disk.failStatement(QStringLiteral("SELECT * FROM Book WHERE"));
    QTest::keyClick(dialog.get(), Qt::Key_G, Qt::AltModifier);   // 选中该品种(&G)
    disk.heal();
    // Only the check's failure, not "does not exist".
    QCOMPARE(messages.texts(), QStringList{"检验品种失败！"});
    QCOMPARE(messages.last().title, QStringLiteral("数据库出错"));
    QCOMPARE(Module1::BookID, QStringLiteral("before"));
    // Nothing handed on, and the dialog stays.
    QVERIFY(dialog->isVisible() && !dialog->hasNext());

    QTest::keyClick(dialog.get(), Qt::Key_G, Qt::AltModifier);
    // Still one message: a successful selection shows none.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(Module1::BookID, QStringLiteral("T1"));
    // The title was handed on and the dialog closed.
    QVERIFY(!dialog->isVisible());
}

// Supplies main(), with the QApplication the widget tests need.
QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
