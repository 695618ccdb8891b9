/*
 * Exercises the sales, returns and statistics parts of the program against a fresh test database.
 * It runs their booking functions directly and drives their dialogs, then checks the stored rows,
 * the stock, the member levels, the messages, the focus and the keys. init() gives each test its
 * own database, clears Module1's hand-over values and fixes the clock. cleanup() clears the clock,
 * dialog-exec and program-end hooks before it drops the database. Dialog chains run through
 * ExecStandIn, which replaces each modal exec() with a scripted drive, while ScriptedMessages
 * records and answers every message box. FailingDisk makes chosen reads fail, so tests can check
 * what is said and what stays shown.
 */
#include "FailingDisk.h"
#include "FocusWalk.h"
#include "GridWidths.h"
#include "Rows.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"
#include "WindowChecks.h"

#include "data/DataSource.h"
#include "data/GridModel.h"
#include "data/ValueText.h"
#include "platform/Clock.h"
#include "sales/ReturnBooking.h"
#include "sales/ReturnChain.h"
#include "sales/ReturnStatisticsQueries.h"
#include "sales/SaleBooking.h"
#include "sales/SaleChain.h"
#include "sales/Sales.h"
#include "sales/SalesTotalQueries.h"
#include "sales/Statistics.h"
#include "session/MemberLevels.h"
#include "session/Session.h"
#include "ui/KeyboardRules.h"

#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <limits>

#include <sqlite3.h>

using ui::Answer;

namespace {

// Every statement that a connection opened while it lives runs, as the caller wrote it: the
// engine hands each new connection of the process to it.
class StatementTrace
{
public:
    // Clears the shared list first, so a test sees only the statements run since its own trace
    // began. It then registers traceConnection for every connection the engine opens from here on;
    // connections opened before this point are not traced.
    StatementTrace()
    {
        ran().clear();
        // sqlite3_auto_extension declares its argument as a plain void function pointer, so the
        // callback is cast to that type; the engine calls it back with the connection and the two
        // further arguments that traceConnection takes.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&StatementTrace::traceConnection));
    }
    // Cancelling the registration only stops tracing of connections opened later; a connection
    // traced while the object lived keeps its callback until it closes, and that callback still
    // writes to the static list.
    ~StatementTrace() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&StatementTrace::traceConnection)); }
    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    // The list is a function-local static because the engine callbacks receive no pointer to a
    // StatementTrace object; both the constructor and traceStatement reach the same list through
    // this function.
    static QStringList &ran()
    {
        static QStringList statements;
        return statements;
    }

private:
    static int traceConnection(sqlite3 *db, char **, const void *)
    {
        // SQLITE_TRACE_STMT reports each statement as it starts to run. Returning SQLITE_OK
        // matters, because a failing auto extension makes the connection's open itself fail.
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementTrace::traceStatement, nullptr);
        return SQLITE_OK;
    }
    static int traceStatement(unsigned, void *, void *statement, void *)
    {
        // sqlite3_sql gives the text the statement was prepared from, with its parameter
        // placeholders and not the bound values. That text is what can be compared with the
        // statements returnStatisticsBlocks() hands out.
        ran() << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(statement)));
        return 0;
    }
};


// The rows of these tests: the values they share, each test giving the rest.
void addTitle(QSqlDatabase db, const QString &number, const QString &name, const QVariant &price, const QVariant &stock,
              rows::Caller caller = rows::Caller::current())
{
    // Every title gets the same publisher, author, edition and other texts, so only the number,
    // name, price and stock differ between rows. The summary text is what the sale chain checks in
    // TxtJianJie. The caller default is evaluated where the wrapper is called, and it is passed on
    // to rows:: unchanged.
    rows::addTitle(db,
                   {.number = number, .name = name, .publisher = QStringLiteral("青岚出版社"), .author = QStringLiteral("张三"),
                    .published = QStringLiteral("2002-5"), .price = price, .edition = QStringLiteral("第1版"),
                    .isbn = QStringLiteral("7-111-1"), .series = QStringLiteral("无"), .keyWords = QStringLiteral("小说"),
                    .summary = QStringLiteral("简介"), .stock = stock},
                   caller);
}

// Name and sex default so that most tests only choose the card and the level. A null level is
// allowed and stays null in the row. The motto is what memberChoice reads back from TxtUMemo.
void addMember(QSqlDatabase db, const QString &card, const QVariant &level, const QString &name = QStringLiteral("李四"),
               const QVariant &sex = QStringLiteral("男"), rows::Caller caller = rows::Caller::current())
{
    rows::addMember(db,
                    {.card = card, .level = level, .name = name, .sex = sex, .address = QStringLiteral("青岚路2号"),
                     .employer = QStringLiteral("青岚中学"), .email = QStringLiteral("li@example.com"),
                     .phone = QStringLiteral("12345"), .motto = QStringLiteral("读书好"),
                     .registered = QStringLiteral("2003-01-01 08:00:00")},
                    caller);
}

void addSupplier(QSqlDatabase db, const QString &number, const QString &name, rows::Caller caller = rows::Caller::current())
{
    // The profile text is the one the return chain checks in the supplier dialog's TxtJianJie
    // after a supplier is picked.
    rows::addSupplier(db,
                      {.number = number, .name = name, .address = QStringLiteral("书城路1号"),
                       .web = QStringLiteral("http://s.example.com"), .contact = QStringLiteral("王五"),
                       .phone = QStringLiteral("8888"), .fax = QStringLiteral("8889"), .email = QStringLiteral("s@example.com"),
                       .profile = QStringLiteral("老牌书商")},
                      caller);
}

void addDelivery(QSqlDatabase db, const QString &supplier, const QString &book, const QVariant &price,
                 const QString &when, rows::Caller caller = rows::Caller::current())
{
    // The quantity, discount and amount of a delivery are fixed whatever the price. Only the unit
    // price and the booking time vary, and those are what the purchase-price look-ups read.
    rows::addDelivery(db,
                      {.supplier = supplier, .title = book, .quantity = 10, .unitPrice = price, .discount = 1, .amount = 100,
                       .when = when, .note = QStringLiteral("无")},
                      caller);
}

void addSale(QSqlDatabase db, const QString &book, int quantity, const QString &card, const QVariant &amount,
             const QString &date, rows::Caller caller = rows::Caller::current())
{
    // The discount is always 1 and the note is always "无". The date text is stored exactly as
    // passed, trailing point included, because the day and period filters match on that text.
    rows::addSale(db,
                  {.title = book, .quantity = quantity, .card = card, .discount = 1, .amount = amount, .date = date,
                   .note = QStringLiteral("无")},
                  caller);
}

void setPrice(QSqlDatabase db, const QString &book, const QVariant &price, rows::Caller caller = rows::Caller::current())
{
    // The purchase price row gets a fixed time. The profit columns of the statistics subtract this
    // price per copy; a title without such a row contributes no profit.
    rows::addPurchasePrice(db, {.title = book, .price = price, .when = QStringLiteral("2003-01-01 08:00:00")}, caller);
}

QString levelOf(QSqlDatabase db, const QString &card)
{
    // Returns the level as text. A member whose level is null reads back as an empty string.
    return scalar(db, QStringLiteral("SELECT 会员等级 FROM 会员表 WHERE 会员卡号 = ?"), {card}).toString();
}

qint64 stockOfTitle(QSqlDatabase db, const QString &book)
{
    return scalar(db, QStringLiteral("SELECT 库存量 FROM Book WHERE 图书编号 = ?"), {book}).toLongLong();
}

// What a failed booking must leave as it was: the sales, the stock and the members.
QString saleTables(QSqlDatabase db)
{
    // Snapshots the sales, stock and levels as one text, so one QCOMPARE covers all three tables.
    // total() is used because it yields 0.0 on no rows, where sum() would give NULL and blank the
    // whole concatenation. coalesce keeps a null level from doing the same.
    return scalar(db, QStringLiteral("SELECT (SELECT count(*) || '/' || total(实收金额) FROM 售书记录) || '|' || "
                                     "(SELECT group_concat(图书编号 || '=' || 库存量) FROM Book) || '|' || "
                                     "(SELECT group_concat(会员卡号 || '=' || coalesce(会员等级, '-')) FROM 会员表)"))
        .toString();
}

QString returnTables(QSqlDatabase db)
{
    // Counts the return rows and lists the stock of each title: everything a return booking
    // touches.
    return scalar(db, QStringLiteral("SELECT (SELECT count(*) FROM 退货记录) || '|' || "
                                     "(SELECT group_concat(图书编号 || '=' || 库存量) FROM Book)"))
        .toString();
}

void fixClock(const QDate &day)
{
    // The time of day is fixed at 10:30 as well as the date. returnChainHandsOnTheChoices reads
    // that exact time back from the stored return date.
    platform::setClockForTesting([day] { return QDateTime(day, QTime(10, 30, 0)); });
}

// The hand-over values of a sale as the first two steps leave them.
void handOverSale(const QString &book, const QString &name, const QString &price, const QString &card,
                  const QString &buyer, const QString &level)
{
    // Sets the Module1 values that the title and member steps leave after their confirms, so that
    // FrmSell can be opened and tested on its own.
    Module1::BookID = book;
    Module1::BookName = name;
    Module1::BookDingJia = price;
    Module1::HYCard = card;
    Module1::HYName = buyer;
    Module1::HYDengJi = level;
}

void fillCheckout(FrmSell &sell, const QString &quantity, const QString &discount, const QString &amount)
{
    // Calls the leave handlers directly, as leaving each box would. The quantity's handler runs
    // before the discount is set, and the discount's handler then proposes an amount received. A
    // null amount keeps that proposal; any other text overwrites it afterwards.
    sell.TxtShuLiang->setText(quantity);
    sell.TxtShuLiang_LostFocus();
    sell.TxtZheKou->setText(discount);
    sell.TxtZheKou_LostFocus();
    if (!amount.isNull())
        sell.TxtSJJinE->setText(amount);
}

// The checkout shown as a till shows it: the quantity typed, then the discount box clicked into.
void typeQuantityThenEnterTheDiscount(FrmSell &sell, const QString &quantity)
{
    // QVERIFY and QCOMPARE only return from this helper when they fail. That is why each caller
    // checks QTest::currentTestFailed() before going on.
    sell.show();
    QVERIFY(QTest::qWaitForWindowActive(&sell));
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), sell.TxtShuLiang);
    QTest::keyClicks(sell.TxtShuLiang, quantity);
    QTest::keyClick(sell.TxtShuLiang, Qt::Key_Tab);
    // Tab leaves the quantity box through the real focus path; the mouse click then puts the focus
    // into the discount box, as a clerk's click would.
    QTest::mouseClick(sell.TxtZheKou, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), sell.TxtZheKou);
}

// Every message shown, as "title|text".
QStringList titledTexts(const ScriptedMessages &messages)
{
    // Joins each title and text with a bar so that one list comparison checks both.
    QStringList list;
    for (const auto &m : messages.messages())
        list << m.title + QLatin1Char('|') + m.text;
    return list;
}

// Stands in for every modal dialog's exec(): records the dialog's name and lets `drive` act in
// it; the answer is the dialog's result after the drive (Rejected unless a handler closed it).
class ExecStandIn
{
public:
    explicit ExecStandIn(std::function<void(QDialog &)> drive)
        : m_drive(std::move(drive))
    {
        // The hook replaces every modal exec() until the destructor or cleanup() clears it. It
        // captures this, so the object must outlive every exec() that runs while it is installed.
        ui::setDialogExecForTesting([this](QDialog &dialog) {
            m_names << dialog.objectName();
            // Preset to Rejected so that a drive that neither accepts nor closes the dialog
            // answers as a cancelled dialog would.
            dialog.setResult(QDialog::Rejected);
            dialog.show();
            QCoreApplication::processEvents();   // the activation
            m_drive(dialog);
            // Hides the dialog after the drive, so a chain can go on to its next step without the
            // previous window still shown.
            dialog.hide();
            return dialog.result();
        });
    }
    ~ExecStandIn() { ui::setDialogExecForTesting(nullptr); }
    QStringList names() const { return m_names; }

private:
    std::function<void(QDialog &)> m_drive;
    QStringList m_names;
};

// A dialog of this folder by its name.
ui::DataDialog *makeDialog(const QString &name)
{
    // The map is rebuilt on each call. at() throws std::out_of_range for a name not listed here.
    // The three statistics names all build one StatisticsGrid class, told apart by the list it is
    // given.
    const std::map<QString, std::function<ui::DataDialog *()>> make{
        {"FrmBookSell", [] { return new FrmBookSell; }}, {"FrmHuiYuan", [] { return new FrmHuiYuan; }},
        {"FrmSell", [] { return new FrmSell; }},         {"FrmTuiHuo", [] { return new FrmTuiHuo; }},
        {"FrmTHBook", [] { return new FrmTHBook; }},     {"FrmTHGYS", [] { return new FrmTHGYS; }},
        {"FrmToday", [] { return new FrmToday; }},       {"FrmTongJi", [] { return new FrmTongJi; }},
        {"FrmKuCun", [] { return new sales::StatisticsGrid(sales::StatisticsList::Stock); }},
        {"FrmSellBook", [] { return new sales::StatisticsGrid(sales::StatisticsList::Sales); }},
        {"FrmTHTJ", [] { return new sales::StatisticsGrid(sales::StatisticsList::Returns); }}};
    return make.at(name)();
}

// `count` titles, each delivered by one supplier and sold once on the tests' day (2003-3-5.), so
// that every statistics list has `count` rows.
void addSoldTitles(QSqlDatabase db, int count)
{
    // Only the number and the name are given, so every other supplier field keeps whatever rows::
    // supplies by default.
    rows::addSupplier(db, {.number = QStringLiteral("G1"), .name = QStringLiteral("青岚图书批发")});
    // The recursive CTE counts from 1 to `count`. printf pads the numbers to four digits, giving
    // T0001, T0002 and so on, each title with a stock of 1.
    exec(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                            "INSERT INTO Book (图书编号, 书名, 库存量) SELECT printf('T%04d', i), '书' || i, 1 FROM n"),
         {count});
    // One delivery of one copy from G1 for every title, so the stock and return statistics have a
    // row for each title.
    exec(db, QStringLiteral("INSERT INTO 进书记录 (供应商编号, 图书编号, 数量) SELECT 'G1', 图书编号, 1 FROM Book"));
    // One Guest sale of one copy for 10 on the day text that the fixed clock's day uses, so the
    // day's and the period's lists also have `count` rows.
    exec(db, QStringLiteral("INSERT INTO 售书记录 (图书编号, 数量, 会员卡号, 实收金额, 日期) "
                            "SELECT 图书编号, 1, 'Guest', 10, '2003-3-5.' FROM Book"));
}

// The rows an opened window lists: a statistics window's grid, the return's list of suppliers;
// none before the window first read them.
QAbstractItemModel *listedRows(ui::DataDialog &window)
{
    // FrmTuiHuo lists its suppliers in its combo box's model. Every other window is looked up by
    // its DataGrid1 table.
    if (auto *supplier = qobject_cast<FrmTuiHuo *>(&window))
        return supplier->ComboDanWei->model();
    return window.findChild<QTableView *>(QStringLiteral("DataGrid1"))->model();
}

} // namespace

// QtTest runs each private slot as a test in declaration order; a slot ending in _data fills the
// rows that its namesake then reads with QFETCH.
class TestSales : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The keyboard and focus rules of every window, as the program installs them where it starts.
    void initTestCase() { ui::installKeyboardRules(); }
    void init();
    void cleanup();

    void totalsRoundHalfToEven_data();
    void totalsRoundHalfToEven();
    void memberLevelFollowsTheTotal_data();
    void memberLevelFollowsTheTotal();
    void memberLevelNeedsEveryPolicyRow_data();
    void memberLevelNeedsEveryPolicyRow();
    void twoTillsNeverOversell();
    void bookingsRefuseNumbersNoBookingTakes_data();
    void bookingsRefuseNumbersNoBookingTakes();

    void saleChainHandsOnTheChoices();
    void escapeEndsTheChain_data();
    void escapeEndsTheChain();
    void titleChoiceRefusals_data();
    void titleChoiceRefusals();
    void handOverValuesBelongToTheConfirmedChoice();
    void titleConfirmSaysAFailedCheckAlone_data();
    void titleConfirmSaysAFailedCheckAlone();
    void supplierListSaysABlockItCannotRead();
    void memberChoice_data();
    void memberChoice();
    void checkoutComputesAmounts_data();
    void checkoutComputesAmounts();
    void typedCheckoutBooksWhatItProposes_data();
    void typedCheckoutBooksWhatItProposes();
    void checkoutRefusesInOrder_data();
    void checkoutRefusesInOrder();
    void checkoutDiscountIsADecimalText_data();
    void checkoutDiscountIsADecimalText();
    void checkoutBooksWholeOrNothing_data();
    void checkoutBooksWholeOrNothing();

    void returnChainHandsOnTheChoices();
    void supplierChoiceRefusals_data();
    void supplierChoiceRefusals();
    void noSupplierLeavesOnlyClosing();
    void purchasePriceIsTheSuppliersLatest_data();
    void purchasePriceIsTheSuppliersLatest();
    void returnBookingRefusesInOrder_data();
    void returnBookingRefusesInOrder();
    void returnBooksWholeOrNothing_data();
    void returnBooksWholeOrNothing();

    void statisticsGridsShowTheirStoredQuery_data();
    void statisticsGridsShowTheirStoredQuery();
    void returnStatisticsGridReadsItsBlockStatements();
    void todayShowsTodaysSalesOnly();
    void totalsAreExactSums_data();
    void totalsAreExactSums();
    void periodSelection_data();
    void periodSelection();
    void salesListInBookingOrder_data();
    void salesListInBookingOrder();
    void periodGridGoesOnWhileOthersBook();
    void failedStatisticsKeepThePreviousAnswer_data();
    void failedStatisticsKeepThePreviousAnswer();
    void statisticsSayABlockTheyCannotRead_data();
    void statisticsSayABlockTheyCannotRead();
    void openingsSayEveryFailedRead_data();
    void openingsSayEveryFailedRead();
    void loadFailures_data();
    void loadFailures();

    void tabOrderAndEnterFollowTheScreens_data();
    void tabOrderAndEnterFollowTheScreens();
    void gridIsOneStopOfTheTabOrder_data();
    void gridIsOneStopOfTheTabOrder();
    void leavingABoxCountsOnlyForTheUsersMoves();
    void boxesAreNamedByTheirLabels_data();
    void boxesAreNamedByTheirLabels();
    void everyBoxIsNamedAndInsideItsFrame_data();
    void everyBoxIsNamedAndInsideItsFrame();

private:
    // Owns the database of the running test only: made in init() and reset in cleanup().
    std::unique_ptr<TestDatabase> m_db;
};

void TestSales::init()
{
    // A new database for every test slot and data row, so rows added by one test never reach the
    // next.
    m_db = std::make_unique<TestDatabase>();
    REQUIRE_TEST_DATABASE(*m_db);
    // Clears the static hand-over values, which would otherwise carry a title, member or supplier
    // over from an earlier test.
    Module1::resetForTesting();
    // The fixed day is the one whose date text the sale rows use, so that today's filters and
    // stored return dates are predictable.
    fixClock(QDate(2003, 3, 5));
}

void TestSales::cleanup()
{
    // Clears the hooks before the database goes, so that nothing later reaches a hook holding
    // references to a finished test.
    platform::setClockForTesting({});
    ui::setDialogExecForTesting(nullptr);
    Module1::setProgramEndForTesting({});
    m_db.reset();
}

// --- rules ---------------------------------------------------------------------------------

void TestSales::totalsRoundHalfToEven_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("rounded");   // invalid: no number
    // Halves go to the even neighbour. 99.5 goes up to 100, 100.5 goes down to 100, 101.5 goes up
    // to 102, and -0.5 goes to 0.
    QTest::newRow("99.5") << QVariant(99.5) << QVariant(qint64(100));
    QTest::newRow("100.5") << QVariant(100.5) << QVariant(qint64(100));
    QTest::newRow("101.5") << QVariant(101.5) << QVariant(qint64(102));
    QTest::newRow("-0.5") << QVariant(-0.5) << QVariant(qint64(0));
    // Whole numbers past 32 bits pass through unchanged, and a text holding a number is parsed
    // like a number (250.5 becomes 250).
    QTest::newRow("beyond 32 bits") << QVariant(qint64(5000000000)) << QVariant(qint64(5000000000));
    QTest::newRow("text number") << QVariant(QStringLiteral("250.5")) << QVariant(qint64(250));
    QTest::newRow("missing") << QVariant() << QVariant();
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << QVariant();
    // 1e19 is above the largest qint64, about 9.22e18, so it has no whole value. Like a missing
    // value or a text that is not a number, it yields no result.
    QTest::newRow("beyond 64 bits") << QVariant(1e19) << QVariant();
}

void TestSales::totalsRoundHalfToEven()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, rounded);
    const std::optional<qint64> got = sales::roundedWhole(value);
    // Checks first that a result exists exactly when one is expected, and only then compares the
    // values.
    QCOMPARE(got.has_value(), rounded.isValid());
    if (got)
        QCOMPARE(*got, rounded.toLongLong());
}

// The thresholds of the first rows are 100, 300, 500, 800 and 1000.
void TestSales::memberLevelFollowsTheTotal_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QVariantList>("thresholds");   // empty: the first rows' policy
    QTest::addColumn<QVariantList>("amounts");      // the card's sales
    QTest::addColumn<QString>("after");

    // An empty list writes no threshold, so the row keeps the database's first-row policy of 100,
    // 300, 500, 800 and 1000.
    const QVariantList policy;
    QTest::newRow("total equal to a threshold") << "☆☆☆☆☆" << policy << QVariantList{300} << "★★☆☆☆";
    // 60 + 39.5 = 99.5, which rounds to 100 and reaches the first threshold: one star.
    QTest::newRow("99.5 counts as 100") << "☆☆☆☆☆" << policy << QVariantList{60, 39.5} << "★☆☆☆☆";
    QTest::newRow("below the first threshold keeps no level") << "☆☆☆☆☆" << policy << QVariantList{99.4} << "☆☆☆☆☆";
    // With 100 and 101 as the first thresholds, only the rounding decides this row. Half to even
    // makes 100.5 into 100, which reaches only the first level.
    QTest::newRow("100.5 counts as 100")
        << "☆☆☆☆☆" << QVariantList{100, 101, 500, 800, 1000} << QVariantList{100.5} << "★☆☆☆☆";
    // 101.5 rounds to the even 102, which reaches a second threshold set to 102.
    QTest::newRow("101.5 counts as 102")
        << "☆☆☆☆☆" << QVariantList{100, 102, 500, 800, 1000} << QVariantList{101.5} << "★★☆☆☆";
    // A level above what the total earns is lowered too: 350 lies between 300 and 500, so five
    // stars become two.
    QTest::newRow("a higher level is lowered") << "★★★★★" << policy << QVariantList{350} << "★★☆☆☆";
    // With every threshold at 200, a total of 200 reaches all five levels and the highest is kept.
    QTest::newRow("all thresholds equal, reached")
        << "★☆☆☆☆" << QVariantList{200, 200, 200, 200, 200} << QVariantList{200} << "★★★★★";
    // 199 is below every threshold, so the level is left as it was, three stars. A total below the
    // first threshold never changes the level.
    QTest::newRow("all thresholds equal, not reached")
        << "★★★☆☆" << QVariantList{200, 200, 200, 200, 200} << QVariantList{199} << "★★★☆☆";
    // Two sales of 3e9 make 6e9, above every default threshold, so the total has to be summed past
    // 32 bits.
    QTest::newRow("total beyond 32 bits")
        << "☆☆☆☆☆" << policy << QVariantList{qint64(3000000000), qint64(3000000000)} << "★★★★★";
    // 5.5e9 reaches the first two thresholds but not 6e9, so the level is two stars.
    QTest::newRow("thresholds beyond 32 bits")
        << "☆☆☆☆☆" << QVariantList{100, qint64(5000000000), qint64(6000000000), qint64(7000000000), qint64(8000000000)}
        << QVariantList{qint64(5500000000)} << "★★☆☆☆";
}

void TestSales::memberLevelFollowsTheTotal()
{
    QFETCH(QString, before);
    QFETCH(QVariantList, thresholds);
    QFETCH(QVariantList, amounts);
    QFETCH(QString, after);

    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("书"), 10, 5);
    addMember(db, QStringLiteral("M1"), before);
    // Threshold i is written to the policy row of the i-th star level, so the list follows the
    // order of members::starLevels().
    for (int i = 0; i < thresholds.size(); ++i)
        exec(db, QStringLiteral("UPDATE 会员政策 SET 会员标准 = ? WHERE 会员级别 = ?"), {thresholds[i], members::starLevels()[i]});
    for (const QVariant &amount : amounts)
        addSale(db, QStringLiteral("B1"), 1, QStringLiteral("M1"), amount, QStringLiteral("2003-3-5."));

    data::DataSource source;
    // open() returns an error object that is invalid when the connection succeeded.
    QVERIFY(!source.open().isValid());
    const sales::LevelResult result = sales::upgradeMemberLevel(source, QStringLiteral("M1"));
    QVERIFY(result.ok);
    QCOMPARE(levelOf(db, QStringLiteral("M1")), after);
}

void TestSales::memberLevelNeedsEveryPolicyRow_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("ok");
    // Each damage leaves the policy incomplete in a different way: a level's row removed, or a row
    // whose threshold is null.
    const QString noRow = QStringLiteral("DELETE FROM 会员政策 WHERE 会员级别 = '★★★☆☆'");
    const QString noValue = QStringLiteral("UPDATE 会员政策 SET 会员标准 = NULL WHERE 会员级别 = '★★★★★'");
    QTest::newRow("missing policy row") << noRow << "M1" << false;
    QTest::newRow("threshold without value") << noValue << "M1" << false;
    // The Guest card is not checked against the policy at all, so even a missing row does not fail
    // its upgrade.
    QTest::newRow("walk-in buyer is not checked") << noRow << "Guest" << true;
    // A card with sales but no member row succeeds with nothing to change, on an undamaged policy.
    QTest::newRow("card without member row") << QString() << "M9" << true;
}

void TestSales::memberLevelNeedsEveryPolicyRow()
{
    QFETCH(QString, damage);
    QFETCH(QString, card);
    QFETCH(bool, ok);

    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("书"), 10, 5);
    addMember(db, QStringLiteral("M1"), QStringLiteral("☆☆☆☆☆"));
    addSale(db, QStringLiteral("B1"), 1, card, 2000, QStringLiteral("2003-3-5."));
    // A null damage text runs no statement, so the card-without-member row meets a complete
    // policy.
    if (!damage.isEmpty())
        exec(db, damage);
    const QString before = saleTables(db);

    data::DataSource source;
    QVERIFY(!source.open().isValid());
    QCOMPARE(sales::upgradeMemberLevel(source, card).ok, ok);
    QCOMPARE(saleTables(db), before);   // nothing written: a failure, Guest, or no member row
}

// Two tills, each on a connection of its own in a thread of its own, sell one title until it is
// gone: every booking lands whole or reports itself, and the stock never goes below 0.
void TestSales::twoTillsNeverOversell()
{
    QSqlDatabase db = m_db->raw();
    const int stock = 300;
    const int attempts = 200;   // per till: 400 in all for 300 copies
    addTitle(db, QStringLiteral("B1"), QStringLiteral("最后几本"), 10, stock);
    addMember(db, QStringLiteral("M1"), QStringLiteral("☆☆☆☆☆"));
    // The test's own connection is closed while the two tills run and is taken again after both
    // end.
    db.close();

    // The counters are atomic because both till threads increment them.
    std::atomic<int> booked{0}, short_{0}, failed{0};
    auto till = [&] {
        // Each till opens its own DataSource inside its thread, so each connection is used only by
        // the thread that opened it.
        data::DataSource source;
        // A till that cannot connect counts all its attempts as failures, which the check against
        // 0 failures then reports.
        if (source.open().isValid()) {
            failed += attempts;
            return;
        }
        for (int i = 0; i < attempts; ++i) {
            // One copy at discount 1 for an amount of 10. 300 such sales make 3000 for the card,
            // above the top threshold of 1000.
            const sales::Sale sale{QStringLiteral("B1"), 1, QStringLiteral("M1"), 1, 10, QStringLiteral("2003-3-5."),
                                   QStringLiteral("无")};
            switch (sales::bookSale(source, sale).status) {
            case data::BookingStatus::Booked: ++booked; break;
            case data::BookingStatus::StockShort: ++short_; break;
            default: ++failed; break;
            }
            // A till books as a clerk does, never back to back: the engine's wait for the write
            // lock polls, and a till that took the lock again the moment it let go could keep the
            // other one waiting past its busy timeout on a loaded machine.
            QThread::msleep(2);
        }
    };
    // QThread::create wraps the lambda in a thread. The unique_ptr deletes each thread only after
    // the waits below, and a wait of 120 seconds that runs out fails the test.
    std::unique_ptr<QThread> one(QThread::create(till));
    std::unique_ptr<QThread> two(QThread::create(till));
    one->start();
    two->start();
    QVERIFY(one->wait(120000));
    QVERIFY(two->wait(120000));

    db = m_db->raw();
    QCOMPARE(failed.load(), 0);
    // Each of the 400 attempts lands in exactly one counter: 300 booked, one per copy, and the
    // remaining 100 refused as short of stock.
    QCOMPARE(booked.load(), stock);
    QCOMPARE(short_.load(), 2 * attempts - stock);
    QCOMPARE(countRows(db, QStringLiteral("售书记录")), int(stock));
    QCOMPARE(stockOfTitle(db, QStringLiteral("B1")), qint64(0));
    QCOMPARE(levelOf(db, QStringLiteral("M1")), QStringLiteral("★★★★★"));   // 3000 paid
}

// --- the sale chain --------------------------------------------------------------------------

// The plain booking functions check their own numbers, whoever calls them: a refused sale or
// return writes nothing and leaves the stock as it was.
void TestSales::bookingsRefuseNumbersNoBookingTakes_data()
{
    QTest::addColumn<QString>("booking");   // sale or return
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("discount");   // the sale's
    QTest::addColumn<QString>("price");     // the return's
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("booked");

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const char *booking : {"sale", "return"}) {
        // Names each row after its booking, such as "sale, quantity 0", and puts that booking kind
        // in the first column; the caller streams the remaining columns.
        const auto row = [booking](const char *name) -> QTestData & {
            return QTest::newRow(QByteArray(booking).append(", ").append(name).constData()) << QString::fromLatin1(booking);
        };
        // An amount of 0 is taken: a copy given away is still a booking.
        row("1 copy for nothing") << 1 << 1.0 << "10" << 0.0 << true;
        // The largest amount with four decimals below 1e11, with all 15 copies and a discount of
        // 0.001. The stock drops from 15 to 0.
        row("all 15 copies at the largest amount") << 15 << 0.001 << "99999999999.9999" << 99999999999.9999 << true;
        row("quantity 0") << 0 << 1.0 << "10" << 25.5 << false;
        row("quantity -2") << -2 << 1.0 << "10" << 25.5 << false;
        // 32768 is refused like 0 and -2, so the quantity's upper bound is at most this value.
        row("quantity 32768") << 32768 << 1.0 << "10" << 25.5 << false;
        row("amount -5") << 1 << 1.0 << "10" << -5.0 << false;
        row("amount 1e308") << 1 << 1.0 << "10" << 1e308 << false;
        // 1e11 itself is refused, so amounts must stay below it. The previous row shows that
        // 99999999999.9999 is still taken.
        row("amount 1e11") << 1 << 1.0 << "10" << 1e11 << false;
        row("amount infinite") << 1 << 1.0 << "10" << inf << false;
        row("amount NaN") << 1 << 1.0 << "10" << nan << false;
        // 0.00003 needs a fifth decimal and is refused. The next row shows that 0.0001, the
        // ten-thousandth itself, is taken.
        row("amount 0.00003") << 1 << 1.0 << "10" << 0.00003 << false;
        row("amount 0.0001") << 1 << 1.0 << "10" << 0.0001 << true;
    }
    QTest::newRow("sale, discount -0.1") << "sale" << 1 << -0.1 << "" << 25.5 << false;
    QTest::newRow("sale, discount infinite") << "sale" << 1 << inf << "" << 25.5 << false;
    QTest::newRow("sale, discount NaN") << "sale" << 1 << nan << "" << 25.5 << false;
    // A sale's discount of 0.00001 is taken: the booking limits the discount's range, not its
    // decimals.
    QTest::newRow("sale, discount 0.00001") << "sale" << 1 << 0.00001 << "" << 0.0 << true;
    // The return's price is carried over as its delivery stored it, so its decimals are not limited.
    QTest::newRow("return, price 0.00001") << "return" << 1 << 1.0 << "0.00001" << 0.0 << true;
    // Every price text here is refused. "", "abc" and "nan" all become NaN through the parse
    // fallback below.
    for (const char *price : {"-5", "inf", "nan", "1e308", "", "abc"})
        QTest::newRow(QByteArray("return, price ").append(price).constData())
            << "return" << 1 << 1.0 << QString::fromLatin1(price) << 10.0 << false;
}

void TestSales::bookingsRefuseNumbersNoBookingTakes()
{
    QFETCH(QString, booking);
    QFETCH(int, quantity);
    QFETCH(double, discount);
    QFETCH(QString, price);
    QFETCH(double, amount);
    QFETCH(bool, booked);
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addSupplier(db, QStringLiteral("G1"), QStringLiteral("新华书店"));
    addMember(db, QStringLiteral("M1"), QStringLiteral("☆☆☆☆☆"));
    data::DataSource source;
    QVERIFY(!source.open().isValid());
    // Both snapshots are taken together, so one comparison shows that a refused sale or return
    // changed nothing at all.
    const QString before = saleTables(db) + returnTables(db);

    // A price text that is no number reaches the booking as NaN, which no booking takes.
    const double purchasePrice = data::parseNumber(price).value_or(std::numeric_limits<double>::quiet_NaN());
    // Both bookings use the same quantity and amount. The sale also takes the row's discount, and
    // the return takes the price parsed from the row's text.
    const data::BookingResult result = booking == QStringLiteral("sale")
        ? sales::bookSale(source, sales::Sale{QStringLiteral("B1"), quantity, QStringLiteral("M1"), discount, amount,
                                              QStringLiteral("2003-3-5."), QStringLiteral("无")})
        : sales::bookReturn(source, sales::Return{QStringLiteral("G1"), QStringLiteral("B1"), purchasePrice, quantity, amount,
                                                  QStringLiteral("破损"), QStringLiteral("无"), platform::now()});
    if (booked) {
        QCOMPARE(result.status, data::BookingStatus::Booked);
        // A booked sale and a booked return both take their copies out of the stock of 15.
        QCOMPARE(stockOfTitle(db, QStringLiteral("B1")), 15 - quantity);
        return;
    }
    QCOMPARE(result.status, data::BookingStatus::Refused);
    QVERIFY(!result.error.text().isEmpty());
    QCOMPARE(saleTables(db) + returnTables(db), before);
}

void TestSales::saleChainHandsOnTheChoices()
{
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addMember(db, QStringLiteral("M1"), QStringLiteral("★★☆☆☆"));
    // An earlier sale of 450 on another day is left out of the row read back below, which is
    // picked by the day, but it counts toward the level. 450 + 68.85 = 518.85 reaches 500, not
    // 800.
    addSale(db, QStringLiteral("B1"), 1, QStringLiteral("M1"), 450, QStringLiteral("2003-1-5."));
    ScriptedMessages messages;
    // One Ok answer is queued for the confirm question; the success message that follows asks for
    // none.
    messages.answer(Answer::Ok);

    ExecStandIn standIn([](QDialog &dialog) {
        if (auto *title = qobject_cast<FrmBookSell *>(&dialog)) {
            title->TxtBianHao->setText(QStringLiteral("B1"));
            // The leave handler looks the number up and fills the title's boxes, which the two
            // checks then read.
            title->TxtBianHao_LostFocus();
            QCOMPARE(title->TxtBook->text(), QStringLiteral("红楼梦"));
            QCOMPARE(title->TxtJianJie->toPlainText(), QStringLiteral("简介"));
            title->CmdUpdate->click();
        } else if (auto *buyer = qobject_cast<FrmHuiYuan *>(&dialog)) {
            buyer->TxtCard->setText(QStringLiteral("M1"));
            buyer->TxtCard_LostFocus();
            QCOMPARE(buyer->TxtDengJi->text(), QStringLiteral("★★☆☆☆"));
            buyer->CmdRegMe->click();
        } else if (auto *sell = qobject_cast<FrmSell *>(&dialog)) {
            QCOMPARE(sell->TxtShuMing->text(), QStringLiteral("红楼梦"));
            QCOMPARE(sell->TxtDingJia->text(), QStringLiteral("25.5"));
            QCOMPARE(sell->TxtHYXingMing->text(), QStringLiteral("李四"));
            QCOMPARE(sell->TxtHYDengJi->text(), QStringLiteral("★★☆☆☆"));
            // The member discount 0.9 is the one the policy gives to two stars.
            QCOMPARE(sell->TxtYouHui->text(), QStringLiteral("0.9"));
            // No amount is given, so the proposal stands: 3 × 25.5 × 0.9 = 68.85, the amount
            // stored below.
            fillCheckout(*sell, QStringLiteral("3"), QStringLiteral("0.9"), QString());
            sell->CmdOK->click();
        }
    });
    // openSale runs the whole chain: each step's exec() goes through standIn, and each confirm
    // hands on to the next step.
    sales::openSale(nullptr);

    QCOMPARE(standIn.names(), (QStringList{"FrmBookSell", "FrmHuiYuan", "FrmSell"}));
    QCOMPARE(messages.texts(), (QStringList{"确定入帐吗?", "恭喜您,交易成功!"}));
    QCOMPARE(messages.last().title, QStringLiteral("交易成功"));
    QCOMPARE(messages.last().icon, ui::Icon::Information);
    QSqlQuery row(db);
    QVERIFY(row.exec(QStringLiteral("SELECT 图书编号, 数量, 会员卡号, 实际打折, 实收金额, 日期, 备注 FROM 售书记录 WHERE 日期 = '2003-3-5.'")));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("B1"));
    QCOMPARE(row.value(1).toInt(), 3);
    QCOMPARE(row.value(2).toString(), QStringLiteral("M1"));
    QCOMPARE(row.value(3).toDouble(), 0.9);
    QCOMPARE(row.value(4).toDouble(), 68.85);
    QCOMPARE(row.value(6).toString(), QStringLiteral("无"));
    QVERIFY(!row.next());
    row.finish();
    // The stock of 15 less the 3 copies sold.
    QCOMPARE(stockOfTitle(db, QStringLiteral("B1")), qint64(12));
    QCOMPARE(levelOf(db, QStringLiteral("M1")), QStringLiteral("★★★☆☆"));   // 400 + 68.85
}

void TestSales::escapeEndsTheChain_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("title") << "FrmBookSell" << QStringList{"FrmBookSell"};
    QTest::newRow("buyer") << "FrmHuiYuan" << QStringList{"FrmBookSell", "FrmHuiYuan"};
    QTest::newRow("checkout") << "FrmSell" << QStringList{"FrmBookSell", "FrmHuiYuan", "FrmSell"};
}

void TestSales::escapeEndsTheChain()
{
    QFETCH(QString, step);
    QFETCH(QStringList, shown);
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    ScriptedMessages messages;

    ExecStandIn standIn([&](QDialog &dialog) {
        if (dialog.objectName() == step) {
            // Esc closes the step as Rejected, and the chain shows no later dialog: no further
            // name, no message and no sale row.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(!dialog.isVisible());
        } else if (auto *title = qobject_cast<FrmBookSell *>(&dialog)) {
            title->TxtBianHao->setText(QStringLiteral("B1"));
            // The number is confirmed without leaving its box, so the confirm has to look the
            // title up on its own.
            title->CmdUpdate->click();
        } else if (auto *buyer = qobject_cast<FrmHuiYuan *>(&dialog)) {
            // An empty card is confirmed, which goes on as the walk-in Guest buyer.
            buyer->CmdRegMe->click();
        }
    });
    sales::openSale(nullptr);
    QCOMPARE(standIn.names(), shown);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(countRows(db, QStringLiteral("售书记录")), 0);
}

void TestSales::titleChoiceRefusals_data()
{
    QTest::addColumn<bool>("forReturn");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("leaveBox");   // the look-up runs before the confirm
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("confirmed");

    for (const bool forReturn : {false, true}) {
        const char *chain = forReturn ? "return: " : "sale: ";
        // An empty number is refused before any look-up.
        QTest::newRow(QByteArray(chain).append("empty number").constData())
            << forReturn << QString() << true << QStringList{"图书销售|请填写图书编号！"} << false;
        // Leaving the box looks the number up first and says it does not exist; the confirm then
        // says so again with its own text.
        QTest::newRow(QByteArray(chain).append("unknown number left").constData())
            << forReturn << "B9" << true << QStringList{"图书销售|该图书编号不存在!", "图书销售|该图书编号不存在,请重试!"} << false;
        QTest::newRow(QByteArray(chain).append("unknown number confirmed").constData())
            << forReturn << "B9" << false << QStringList{"图书销售|该图书编号不存在,请重试!"} << false;
        // The look-up matches the number exactly, case included: b1 is not B1.
        QTest::newRow(QByteArray(chain).append("case counts").constData())
            << forReturn << "b1" << false << QStringList{"图书销售|该图书编号不存在,请重试!"} << false;
        // Quotes and % are matched as literal characters, so the text finds no title.
        QTest::newRow(QByteArray(chain).append("quote and wildcard").constData())
            << forReturn << "B1' OR '%" << false << QStringList{"图书销售|该图书编号不存在,请重试!"} << false;
    }
    QTest::newRow("sale: any title") << false << "B2" << true << QStringList{} << true;
    // G1 delivered B1, and the return's title choice only takes titles that its chosen supplier
    // delivered.
    QTest::newRow("return: title of the supplier") << true << "B1" << true << QStringList{} << true;
    QTest::newRow("return: title delivered by another supplier only")
        << true << "B2" << true << QStringList{"没有进货记录|所选供应商没有该品种的相关进书记录！"} << false;
}

void TestSales::titleChoiceRefusals()
{
    QFETCH(bool, forReturn);
    QFETCH(QString, number);
    QFETCH(bool, leaveBox);
    QFETCH(QStringList, messages);
    QFETCH(bool, confirmed);

    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addTitle(db, QStringLiteral("B2"), QStringLiteral("围城"), 33.3, 15);
    addSupplier(db, QStringLiteral("G1"), QStringLiteral("新华书店"));
    addSupplier(db, QStringLiteral("G2"), QStringLiteral("青岚批发"));
    addDelivery(db, QStringLiteral("G1"), QStringLiteral("B1"), 12.5, QStringLiteral("2003-01-01 08:00:00"));
    addDelivery(db, QStringLiteral("G2"), QStringLiteral("B2"), 20, QStringLiteral("2003-01-01 08:00:00"));
    // Only the return's title choice reads the chosen supplier; the sale's ignores it.
    Module1::GYSID = QStringLiteral("G1");

    ScriptedMessages shown;
    // Both windows are TitleChoice, so one code path drives the sale's and the return's number box
    // and confirm.
    std::unique_ptr<sales::TitleChoice> dialog;
    if (forReturn)
        dialog = std::make_unique<FrmTHBook>();
    else
        dialog = std::make_unique<FrmBookSell>();
    QVERIFY(dialog->load());
    dialog->TxtBianHao->setText(number);
    if (leaveBox)
        dialog->TxtBianHao_LostFocus();
    // Calls the confirm handler directly, without a click, so only its own checks run.
    dialog->CmdUpdate_Click();

    const QStringList got = titledTexts(shown);
    QCOMPARE(got, messages);
    QCOMPARE(dialog->hasNext(), confirmed);
    QCOMPARE(dialog->result(), confirmed ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // On a refusal the focus goes back to the number box with the whole text selected, ready to be
    // typed over.
    if (!confirmed) {
        QCOMPARE(dialog->focusWidget(), dialog->TxtBianHao);
        QCOMPARE(dialog->TxtBianHao->selectedText(), number);
    } else {
        QCOMPARE(Module1::BookID, number);
    }
}

// The values handed on are those of the rows found at the confirm: stale values of an earlier
// title, member or sale never reach the next step.
void TestSales::handOverValuesBelongToTheConfirmedChoice()
{
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addTitle(db, QStringLiteral("B0"), QStringLiteral("无定价"), QVariant(), 15);
    addMember(db, QStringLiteral("M1"), QVariant());
    addMember(db, QStringLiteral("M2"), QStringLiteral("★☆☆☆☆"), QStringLiteral("王二"));
    // Stale values from an earlier chain fill every hand-over field, so any field the confirms
    // fail to overwrite would show up.
    handOverSale(QStringLiteral("OLD"), QStringLiteral("旧书"), QStringLiteral("9"), QStringLiteral("OLD"),
                 QStringLiteral("旧人"), QStringLiteral("★★★★★"));
    ScriptedMessages messages;

    FrmBookSell title;

    QVERIFY(title.load());
    title.TxtBianHao->setText(QStringLiteral("B1"));
    // The look-up of B1 fills the boxes; B0 is then typed without leaving the box, so the boxes
    // still show B1 when the confirm runs.
    title.TxtBianHao_LostFocus();
    title.TxtBianHao->setText(QStringLiteral("B0"));   // typed again, the box not left
    title.CmdUpdate_Click();
    QCOMPARE(Module1::BookID, QStringLiteral("B0"));
    QCOMPARE(Module1::BookName, QStringLiteral("无定价"));
    // B0 has no list price, so the price handed on is empty and not B1's or the stale value.
    QCOMPARE(Module1::BookDingJia, QString());

    FrmHuiYuan buyer;
    buyer.TxtCard->setText(QStringLiteral("M2"));
    buyer.TxtCard_LostFocus();
    buyer.TxtCard->setText(QStringLiteral("M1"));
    // M1's level is null, so the level handed on is empty even though the boxes were last filled
    // for M2.
    buyer.CmdRegMe_Click();
    QCOMPARE(Module1::HYCard, QStringLiteral("M1"));
    QCOMPARE(Module1::HYName, QStringLiteral("李四"));
    QCOMPARE(Module1::HYDengJi, QString());

    FrmHuiYuan walkIn;
    walkIn.TxtCard->setText(QStringLiteral("M2"));
    walkIn.TxtCard_LostFocus();
    // A cleared card makes the buyer the walk-in Guest, with a zero-star level and no message.
    walkIn.TxtCard->clear();
    walkIn.CmdRegMe_Click();
    QCOMPARE(Module1::HYCard, QStringLiteral("Guest"));
    QCOMPARE(Module1::HYName, QStringLiteral("Guest"));
    QCOMPARE(Module1::HYDengJi, QStringLiteral("☆☆☆☆☆"));
    QVERIFY(walkIn.hasNext());
    QCOMPARE(messages.count(), 0);
}

void TestSales::titleConfirmSaysAFailedCheckAlone_data()
{
    QTest::addColumn<bool>("forReturn");
    QTest::addColumn<QString>("check");   // what the failing check's statement holds; "" when every read fails
    QTest::addColumn<QString>("title");   // the title its failure is said under
    QTest::addColumn<QString>("said");    // what the message says before the database's own words
    // The sale's check fails with every read, and the message goes under the title-choice heading
    // with the database text alone.
    QTest::newRow("sale: the title's check") << false << "" << "图书销售" << "";
    // Only the statement holding this text fails, which is the return's delivery check; its
    // message starts with its own words.
    QTest::newRow("return: the delivery check") << true << "SELECT 图书编号 FROM 进书记录" << "检索错误" << "检索失败！";
}

// The title's confirm whose check cannot read says the database's message and nothing else: no
// "does not exist", no "no delivery", and no next step. Once the disk is sound, the same confirm
// goes on.
void TestSales::titleConfirmSaysAFailedCheckAlone()
{
    QFETCH(bool, forReturn);
    QFETCH(QString, check);
    QFETCH(QString, title);
    QFETCH(QString, said);
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    addTitle(m_db->raw(), QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addSupplier(m_db->raw(), QStringLiteral("G1"), QStringLiteral("新华书店"));
    addDelivery(m_db->raw(), QStringLiteral("G1"), QStringLiteral("B1"), 12.5, QStringLiteral("2003-01-01 08:00:00"));
    Module1::GYSID = QStringLiteral("G1");
    ScriptedMessages messages;
    std::unique_ptr<sales::TitleChoice> choice;
    if (forReturn)
        choice = std::make_unique<FrmTHBook>();
    else
        choice = std::make_unique<FrmBookSell>();
    QVERIFY(choice->load());
    choice->show();
    QVERIFY(QTest::qWaitForWindowActive(choice.get()));
    QTest::keyClicks(choice->TxtBianHao, QStringLiteral("B1"));
    // The look-up runs on a sound disk, so B1 is found and only the confirm meets the failure.
    QTest::keyClick(choice->TxtBianHao, Qt::Key_Tab);   // the look-up, on a sound disk
    QCOMPARE(messages.count(), 0);

    if (check.isEmpty())
        disk.fail();
    else
        disk.failStatement(check);
    // Alt+D is the confirm button's mnemonic, so the confirm goes through the dialog's keys.
    QTest::keyClick(choice.get(), Qt::Key_D, Qt::AltModifier);   // 选中图书(&D)
    disk.heal();
    QCOMPARE(messages.titles(), QStringList(title));
    QCOMPARE(messages.last().icon, ui::Icon::Warning);
    QVERIFY2(messages.last().text.startsWith(said + FailingDisk::shownText()), qPrintable(messages.last().text));
    QVERIFY(!choice->hasNext());
    // The typed number is kept, so that the same confirm can be repeated.
    QCOMPARE(choice->TxtBianHao->text(), QStringLiteral("B1"));

    QTest::keyClick(choice.get(), Qt::Key_D, Qt::AltModifier);
    // After healing, the same confirm passes without another message and hands on B1.
    QCOMPARE(messages.count(), 1);
    QVERIFY(choice->hasNext());
    QCOMPARE(Module1::BookID, QStringLiteral("B1"));
}

// The return's list of suppliers reads its numbers as it scrolls: a block it cannot read is said as
// the list's own failure is, the numbers shown stay, and the user's next move in the list reads on
// once the disk is sound.
void TestSales::supplierListSaysABlockItCannotRead()
{
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    // 600 suppliers numbered G0001 to G0600, more than the first block the list reads.
    exec(m_db->raw(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                                     "INSERT INTO 供应商 (供应商编号, 供应商) SELECT printf('G%04d', i), '书店' || i FROM n"));
    ScriptedMessages shown;
    FrmTuiHuo supplier;
    QVERIFY(supplier.load());
    supplier.Form_Activate();
    supplier.show();
    QVERIFY(QTest::qWaitForWindowExposed(&supplier));
    supplier.ComboDanWei->setFocus();
    // Alt+Down opens the combo's popup, whose view then holds only the first block.
    QTest::keyClick(supplier.ComboDanWei, Qt::Key_Down, Qt::AltModifier);   // the list opens
    QAbstractItemView *list = supplier.ComboDanWei->view();
    QVERIFY(list->isVisible());
    QCOMPARE(list->model()->rowCount(), data::GridModel::FetchRows);

    disk.fail();
    // Ctrl+End asks for the list's end, which needs the next block read on a failing disk.
    QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    disk.heal();
    QCOMPARE(titledTexts(shown), QStringList{"数据库出错|检索数据库失败!"});
    QCOMPARE(list->model()->rowCount(), data::GridModel::FetchRows);

    // At most four more presses, stopping once the last row is current, to reach all 600 rows on a
    // sound disk.
    for (int key = 0; key < 4 && list->currentIndex().row() < 599; ++key)
        QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(list->model()->rowCount(), 600);
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("G0600"));
    QCOMPARE(shown.count(), 1);
    QTest::keyClick(list, Qt::Key_Escape);
}

void TestSales::memberChoice_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QVariant>("sex");
    QTest::addColumn<QString>("message");   // "" when the member is shown
    QTest::addColumn<bool>("male");
    QTest::newRow("男") << "M1" << QVariant(QStringLiteral("男")) << QString() << true;
    QTest::newRow("女") << "M1" << QVariant(QStringLiteral("女")) << QString() << false;
    // Only the exact text 男 checks the man option. Any other text, or none, checks the woman
    // option.
    QTest::newRow("other text") << "M1" << QVariant(QStringLiteral("m")) << QString() << false;
    QTest::newRow("missing") << "M1" << QVariant() << QString() << false;
    // An unknown card leaves the default man option checked and shows the refusal.
    QTest::newRow("unknown card") << "M9" << QVariant(QStringLiteral("男")) << "选择会员|该会员帐号不存在！" << true;
    // A trailing blank is kept in the card, so "M1 " matches no member.
    QTest::newRow("blank counts") << "M1 " << QVariant(QStringLiteral("女")) << "选择会员|该会员帐号不存在！" << true;
}

void TestSales::memberChoice()
{
    QFETCH(QString, card);
    QFETCH(QVariant, sex);
    QFETCH(QString, message);
    QFETCH(bool, male);
    addMember(m_db->raw(), QStringLiteral("M1"), QStringLiteral("★☆☆☆☆"), QStringLiteral("李四"), sex);
    ScriptedMessages messages;

    FrmHuiYuan buyer;
    // The man option is checked before any look-up, which the refusal rows rely on.
    QVERIFY(buyer.OptionMan->isChecked());
    buyer.TxtCard->setText(card);
    buyer.TxtCard_LostFocus();
    QCOMPARE(buyer.OptionMan->isChecked(), male);
    QCOMPARE(buyer.OptionFemail->isChecked(), !male);
    if (message.isEmpty()) {
        QCOMPARE(messages.count(), 0);
        QCOMPARE(buyer.TxtUName->text(), QStringLiteral("李四"));
        QCOMPARE(buyer.TxtUMemo->toPlainText(), QStringLiteral("读书好"));
        QCOMPARE(Module1::HYCard, QStringLiteral("M1"));
        return;
    }
    QCOMPARE(titledTexts(messages).last(), message);
    QCOMPARE(buyer.focusWidget(), buyer.TxtCard);
    QCOMPARE(buyer.TxtCard->selectedText(), card);
    QVERIFY(buyer.TxtUName->text().isEmpty());
    QVERIFY(Module1::HYCard.isEmpty());
    // Confirming after a refusal adds a second message and goes no further.
    buyer.CmdRegMe_Click();
    QCOMPARE(messages.count(), 2);
    QVERIFY(!buyer.hasNext());
}

void TestSales::checkoutComputesAmounts_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("memberDiscount");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("received");
    QTest::addColumn<QStringList>("messages");
    // The due amount uses the member discount: 25.5 × 3 × 0.9 = 68.85. The amount received uses
    // the typed discount: 25.5 × 3 × 1 = 76.5.
    QTest::newRow("0.9 × 25.5 × 3") << "★★☆☆☆" << "25.5" << "3" << "1" << "0.9" << "68.85" << "76.5" << QStringList{};
    // No member discount, so due = 33.3 × 3 = 99.9, and received = 99.9 × 0.7 = 69.93.
    QTest::newRow("0.7 × 33.3 × 3") << "☆☆☆☆☆" << "33.3" << "3" << "0.7" << "1" << "99.9" << "69.93" << QStringList{};
    // An empty level has no policy row, so a message is shown and the member discount falls back
    // to 1: due 10 × 2 = 20, received 20 × 0.5 = 10.
    QTest::newRow("level without policy row")
        << "" << "10" << "2" << "0.5" << "1" << "20" << "10" << QStringList{"检索错误|会员政策数据丢失,请与经理联系!"};
    // Without a list price neither amount can be computed, and both boxes stay empty.
    QTest::newRow("title without list price") << "☆☆☆☆☆" << "" << "2" << "0.5" << "1" << "" << "" << QStringList{};
    // Proposals are rounded to the ten-thousandth and never written with an exponent.
    QTest::newRow("0.00001 × 1.5 × 2") << "☆☆☆☆☆" << "1.5" << "2" << "0.00001" << "1" << "3" << "0" << QStringList{};
    // 76.5 × 0.33333 = 25.499745, which rounds to 25.4997.
    QTest::newRow("0.33333 × 25.5 × 3") << "☆☆☆☆☆" << "25.5" << "3" << "0.33333" << "1" << "76.5" << "25.4997"
                                        << QStringList{};
}

void TestSales::checkoutComputesAmounts()
{
    QFETCH(QString, level);
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, discount);
    QFETCH(QString, memberDiscount);
    QFETCH(QString, due);
    QFETCH(QString, received);
    QFETCH(QStringList, messages);
    handOverSale(QStringLiteral("B1"), QStringLiteral("书"), price, QStringLiteral("M1"), QStringLiteral("李四"), level);
    ScriptedMessages shown;

    FrmSell sell;
    // Form_Activate reads the member discount for the handed-on level before any box is filled.
    sell.Form_Activate();
    QCOMPARE(sell.TxtYouHui->text(), memberDiscount);
    fillCheckout(sell, quantity, discount, QString());
    QCOMPARE(sell.TxtJinE->text(), due);
    QCOMPARE(sell.TxtSJJinE->text(), received);

    // A quantity changed after the discount box was left leaves the amount received as it was.
    sell.TxtShuLiang->setText(QStringLiteral("100"));
    sell.TxtShuLiang_LostFocus();
    QCOMPARE(sell.TxtSJJinE->text(), received);

    const QStringList got = titledTexts(shown);
    QCOMPARE(got, messages);
}

// Typed as the user types: leaving the discount box proposes an amount received that 入帐
// takes, and it is stored, shown and summed as one figure.
void TestSales::typedCheckoutBooksWhatItProposes_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("received");
    // Through the real keys, 0.00003 is proposed as 0 and stored as 0.
    QTest::newRow("2 × 1.5 × 0.00001") << "1.5" << "2" << "0.00001" << "0";
    QTest::newRow("3 × 25.5 × 0.33333") << "25.5" << "3" << "0.33333" << "25.4997";
    // 7 × 0.0003 = 0.0021, and 0.0021 × 0.33 = 0.000693, which rounds to 0.0007.
    QTest::newRow("7 × 0.0003 × 0.33") << "0.0003" << "7" << "0.33" << "0.0007";
    QTest::newRow("3 × 25.5 × 0.9") << "25.5" << "3" << "0.9" << "68.85";
}

void TestSales::typedCheckoutBooksWhatItProposes()
{
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, discount);
    QFETCH(QString, received);
    QSqlDatabase db = m_db->raw();
    // The stored list price is the number; the hand-over keeps the price's text.
    addTitle(db, QStringLiteral("B1"), QStringLiteral("书"), price.toDouble(), 15);
    handOverSale(QStringLiteral("B1"), QStringLiteral("书"), price, QStringLiteral("Guest"), QStringLiteral("Guest"),
                 QStringLiteral("☆☆☆☆☆"));
    ScriptedMessages shown;
    shown.answer(Answer::Ok);

    FrmSell sell;
    typeQuantityThenEnterTheDiscount(sell, quantity);
    if (QTest::currentTestFailed())
        return;
    QTest::keyClicks(sell.TxtZheKou, discount);
    QTest::keyClick(sell.TxtZheKou, Qt::Key_Tab);
    QCOMPARE(sell.TxtSJJinE->text(), received);
    QCOMPARE(shown.count(), 0);
    // The click goes through CmdOK's own signal, and the one queued Ok answers the question.
    sell.CmdOK->click();
    QCOMPARE(shown.texts(), (QStringList{"确定入帐吗?", "恭喜您,交易成功!"}));

    // The stored amount, the summed total and the sales statistics view all give the same text as
    // the proposal shown in the box.
    QCOMPARE(data::valueText(scalar(db, QStringLiteral("SELECT 实收金额 FROM 售书记录"))), received);
    data::DataSource source;
    QVERIFY(!source.open().isValid());
    sales::Totals totals;
    // An empty Period selects every sale.
    QVERIFY(!sales::salesTotals(source, sales::Period{}, totals).isValid());
    QCOMPARE(totals.amount, received);
    QCOMPARE(data::valueText(scalar(db, QStringLiteral("SELECT 实收金额合计 FROM 售书统计 WHERE 图书编号 = 'B1'"))),
             received);
}

void TestSales::checkoutRefusesInOrder_data()
{
    QTest::addColumn<QVariant>("stock");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");   // title|text of the refusal; "" when booked
    QTest::addColumn<QString>("focus");

    // Refusals found by the booking itself share this heading, followed by their own text.
    const QString failed = QStringLiteral("操作数据库出错 交易失败|");
    const QString stockShort = QStringLiteral("库存不足|该类图书库存量不足,请与仓库管理员联系!");
    const QString range = QStringLiteral("填写折扣|实际折扣率填写错误!请在 0 与 1 之间选择.");
    QTest::newRow("stock 15, quantity 3") << QVariant(15) << "3" << "1" << "76.5" << "" << "";
    QTest::newRow("stock equal to the quantity") << QVariant(3) << "3" << "1" << "76.5" << "" << "";
    // Discount 0.001 is within the range, and the amount typed, 0.08, is taken as typed.
    QTest::newRow("discount 0.001") << QVariant(15) << "3" << "0.001" << "0.08" << "" << "";
    QTest::newRow("discount 0.00001, a multiplier") << QVariant(15) << "3" << "0.00001" << "0" << "" << "";
    QTest::newRow("no quantity") << QVariant(15) << "" << "1" << "76.5" << "填写数量|请输入交易的数量!" << "TxtShuLiang";
    // Each text is not a whole quantity from 1 up, or too large, and is refused by the booking
    // with the focus put back on the quantity box.
    for (const char *bad : {"0", "-2", "2.5", "1e3", "abc", "40000"})
        QTest::newRow(QByteArray("quantity ").append(bad).constData())
            << QVariant(15) << bad << "1" << "76.5" << failed + QStringLiteral("图书数量填写错误!") << "TxtShuLiang";
    QTest::newRow("stock 3, quantity 15") << QVariant(3) << "15" << "1" << "76.5" << stockShort << "TxtShuLiang";
    QTest::newRow("stock 0") << QVariant(0) << "1" << "1" << "25.5" << stockShort << "TxtShuLiang";
    // A negative stock is refused like a stock of 0.
    QTest::newRow("stock below 0") << QVariant(-2) << "1" << "1" << "25.5" << stockShort << "TxtShuLiang";
    // A null stock is refused with its own text, not as a shortage.
    QTest::newRow("stock missing") << QVariant() << "1" << "1" << "25.5"
                                   << failed + QStringLiteral("读取库存量失败，交易未能进行。") << "TxtShuLiang";
    QTest::newRow("no discount") << QVariant(15) << "3" << "" << "76.5" << "填写折扣|请输入交易的实际折扣率!" << "TxtZheKou";
    QTest::newRow("discount 0") << QVariant(15) << "3" << "0" << "76.5" << range << "TxtZheKou";
    QTest::newRow("discount 1.01") << QVariant(15) << "3" << "1.01" << "76.5" << range << "TxtZheKou";
    QTest::newRow("discount abc") << QVariant(15) << "3" << "abc" << "76.5" << range << "TxtZheKou";
    QTest::newRow("no amount") << QVariant(15) << "3" << "1" << "" << "填写金额|请输入交易的实际金额!" << "TxtSJJinE";
    // Pasted texts meet the box's own rule, digits and one point.
    for (const char *bad : {"abc", "1'", "-5", "1e3", "+5", " 5", ".", "1.2.3", "100000000000", "0.00001", "3e-05",
                            "1.23456", "99999999999999999999"})
        QTest::newRow(QByteArray("amount ").append(bad).constData())
            << QVariant(15) << "3" << "1" << bad << QStringLiteral("填写错误|图书金额填写错误!") << "TxtSJJinE";
}

void TestSales::checkoutRefusesInOrder()
{
    QFETCH(QVariant, stock);
    QFETCH(QString, quantity);
    QFETCH(QString, discount);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("书"), 25.5, stock);
    handOverSale(QStringLiteral("B1"), QStringLiteral("书"), QStringLiteral("25.5"), QStringLiteral("Guest"),
                 QStringLiteral("Guest"), QStringLiteral("☆☆☆☆☆"));
    ScriptedMessages shown;
    shown.answer(Answer::Ok);

    FrmSell sell;
    sell.Form_Activate();
    // The boxes are set without their leave handlers, so no amount is proposed; CmdOK_Click checks
    // each box in its own order.
    sell.TxtShuLiang->setText(quantity);
    sell.TxtZheKou->setText(discount);
    sell.TxtSJJinE->setText(amount);
    sell.CmdOK_Click();

    if (message.isEmpty()) {
        QCOMPARE(shown.last().text, QStringLiteral("恭喜您,交易成功!"));
        QCOMPARE(countRows(db, QStringLiteral("售书记录")), 1);
        QCOMPARE(stockOfTitle(db, QStringLiteral("B1")), stock.toLongLong() - quantity.toLongLong());
        QCOMPARE(scalar(db, QStringLiteral("SELECT 会员卡号 FROM 售书记录")).toString(), QStringLiteral("Guest"));
        return;
    }
    QCOMPARE(titledTexts(shown).last(), message);
    QCOMPARE(shown.last().icon, ui::Icon::Warning);
    QCOMPARE(shown.pending(), 1);   // the question was never asked
    QCOMPARE(sell.focusWidget()->objectName(), focus);
    QVERIFY(sell.CmdOK->isEnabled());
    // The memo is only filled with 无 once the checks pass, so a refusal leaves it empty.
    QVERIFY(sell.TxtMemo->toPlainText().isEmpty());
    QCOMPARE(countRows(db, QStringLiteral("售书记录")), 0);
}

// A discount that reaches its box past the keys (pasted from the box's own menu) meets the rule
// of the other decimal boxes: digits and one point, no sign, exponent or blank.
void TestSales::checkoutDiscountIsADecimalText_data()
{
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("message");   // title|text of the refusal; "" when booked
    const QString range = QStringLiteral("填写折扣|实际折扣率填写错误!请在 0 与 1 之间选择.");
    QTest::newRow("0.1") << "0.1" << "";
    // Each form means a number but breaks the decimal rule: an exponent, a sign, or a leading or
    // trailing blank.
    for (const char *bad : {"1e-1", "5E-1", "+0.5", " 0.5", "0.5 "})
        QTest::newRow(QByteArray("discount '").append(bad).append('\'').constData()) << bad << range;
}

void TestSales::checkoutDiscountIsADecimalText()
{
    QFETCH(QString, discount);
    QFETCH(QString, message);
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("书"), 25.5, 15);
    handOverSale(QStringLiteral("B1"), QStringLiteral("书"), QStringLiteral("25.5"), QStringLiteral("Guest"),
                 QStringLiteral("Guest"), QStringLiteral("☆☆☆☆☆"));
    ScriptedMessages shown;
    shown.answer(Answer::Ok);

    FrmSell sell;
    typeQuantityThenEnterTheDiscount(sell, QStringLiteral("3"));
    if (QTest::currentTestFailed())
        return;
    // Pasting bypasses the key-by-key rule of the box, so the confirm has to check the text
    // itself.
    QGuiApplication::clipboard()->setText(discount);
    sell.TxtZheKou->paste();
    QCOMPARE(sell.TxtZheKou->text(), discount);
    QTest::keyClick(sell.TxtZheKou, Qt::Key_Tab);
    // Alt+D goes to whichever control holds the focus after the Tab, as the mnemonic would from
    // anywhere in the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);   // 入帐(&D)

    if (message.isEmpty()) {
        QCOMPARE(shown.texts(), (QStringList{"确定入帐吗?", "恭喜您,交易成功!"}));
        QCOMPARE(scalar(db, QStringLiteral("SELECT 实际打折 FROM 售书记录")).toDouble(), 0.1);
        return;
    }
    QCOMPARE(titledTexts(shown).last(), message);
    QCOMPARE(shown.pending(), 1);   // the question was never asked
    QCOMPARE(QApplication::focusWidget(), sell.TxtZheKou);
    QCOMPARE(countRows(db, QStringLiteral("售书记录")), 0);
}

// Every way a booking can fail after the question leaves the sales, the stock and the members as
// they were, with the message of that failure; CmdOK is enabled again and the dialog stays.
void TestSales::checkoutBooksWholeOrNothing_data()
{
    QTest::addColumn<QString>("setUp");    // SQL run before the booking
    QTest::addColumn<QString>("atQuestion");   // SQL run while the question shows
    QTest::addColumn<bool>("ok");          // the answer to the question
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");     // contained in the message

    const QString failed = QStringLiteral("操作数据库出错 交易失败");
    QTest::newRow("booked") << QString() << QString() << true << "交易成功" << "恭喜您,交易成功!";
    QTest::newRow("cancelled at the question") << QString() << QString() << false << "确认入帐" << "确定入帐吗?";
    // The trigger aborts the insert of the sale row; its raise text must appear in the message.
    QTest::newRow("sales row refused")
        << "CREATE TRIGGER refuse BEFORE INSERT ON 售书记录 BEGIN SELECT RAISE(ABORT, '售书记录被拒绝'); END"
        << QString() << true << failed << "售书记录被拒绝";
    QTest::newRow("stock change refused")
        << "CREATE TRIGGER refuse BEFORE UPDATE ON Book BEGIN SELECT RAISE(ABORT, '库存被拒绝'); END" << QString() << true
        << failed << "库存被拒绝";
    // The member update is refused after the sale and the stock change, and the whole booking is
    // still undone under the sales heading.
    QTest::newRow("level change refused")
        << "CREATE TRIGGER refuse BEFORE UPDATE ON 会员表 BEGIN SELECT RAISE(ABORT, '会员被拒绝'); END" << QString()
        << true << "图书销售" << "检查会员是否应升级时操作失败！";
    // Without the top policy row the level cannot be checked, and the sale is undone in the same
    // way.
    QTest::newRow("policy row missing") << "DELETE FROM 会员政策 WHERE 会员级别 = '★★★★★'" << QString() << true << "图书销售"
                                        << "检查会员是否应升级时操作失败！";
    // The title is deleted while the question shows, as another till could, and the booking says
    // the title's data is gone.
    QTest::newRow("title removed before the booking")
        << QString() << "DELETE FROM Book WHERE 图书编号 = 'B1'" << true << "交易失败" << "图书资料丢失，请与仓库管理员联系！";
    // While the question shows the stock drops to 2, below the 3 being sold, so the booking
    // reports a shortage.
    QTest::newRow("copies sold by another till meanwhile")
        << QString() << "UPDATE Book SET 库存量 = 2 WHERE 图书编号 = 'B1'" << true << "库存不足"
        << "该类图书库存量不足,请与仓库管理员联系!";
}

void TestSales::checkoutBooksWholeOrNothing()
{
    QFETCH(QString, setUp);
    QFETCH(QString, atQuestion);
    QFETCH(bool, ok);
    QFETCH(QString, title);
    QFETCH(QString, text);

    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addMember(db, QStringLiteral("M1"), QStringLiteral("★☆☆☆☆"));
    handOverSale(QStringLiteral("B1"), QStringLiteral("红楼梦"), QStringLiteral("25.5"), QStringLiteral("M1"),
                 QStringLiteral("李四"), QStringLiteral("★☆☆☆☆"));
    ScriptedMessages shown;
    FrmSell sell;
    sell.Form_Activate();
    if (!setUp.isEmpty())
        exec(db, setUp);
    const QString before = saleTables(db);
    // The hook runs each time a message is shown, but only the OK/Cancel question runs the row's
    // statement, between the checks and the booking.
    shown.onShow([&](const ScriptedMessages::Message &m) {
        if (m.buttons == ui::Buttons::OkCancel && !atQuestion.isEmpty())
            exec(db, atQuestion);
    });
    shown.answer(ok ? Answer::Ok : Answer::Cancel);
    // 3 copies at discount 1 for a typed 300.
    fillCheckout(sell, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("300"));
    sell.CmdOK_Click();

    QCOMPARE(shown.last().title, title);
    QVERIFY2(shown.last().text.contains(text), qPrintable(shown.last().text));
    QVERIFY(!shown.last().waitCursor);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // The memo shows 无 in every row, the cancel included, so it is filled before the question is
    // asked.
    QCOMPARE(sell.TxtMemo->toPlainText(), QStringLiteral("无"));
    if (title == QStringLiteral("交易成功")) {
        QCOMPARE(sell.result(), int(QDialog::Accepted));
        QCOMPARE(stockOfTitle(db, QStringLiteral("B1")), qint64(12));
        // The 300 paid reaches the 300 threshold, so one star becomes two.
        QCOMPARE(levelOf(db, QStringLiteral("M1")), QStringLiteral("★★☆☆☆"));
        return;
    }
    QCOMPARE(shown.texts().count(QStringLiteral("恭喜您,交易成功!")), 0);
    QCOMPARE(sell.result(), int(QDialog::Rejected));
    QVERIFY(sell.CmdOK->isEnabled());
    // The statement run at the question changed the tables itself, so only the absence of a sale
    // row is checked there.
    if (atQuestion.isEmpty())
        QCOMPARE(saleTables(db), before);
    else
        QCOMPARE(countRows(db, QStringLiteral("售书记录")), 0);
}

// --- the return chain ------------------------------------------------------------------------

void TestSales::returnChainHandsOnTheChoices()
{
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addSupplier(db, QStringLiteral("G1"), QStringLiteral("新华书店"));
    addSupplier(db, QStringLiteral("G2"), QStringLiteral("青岚批发"));
    addDelivery(db, QStringLiteral("G2"), QStringLiteral("B1"), 12.5, QStringLiteral("2003-01-01 08:00:00"));
    ScriptedMessages messages;
    messages.answer(Answer::Ok);

    ExecStandIn standIn([](QDialog &dialog) {
        if (auto *supplier = qobject_cast<FrmTuiHuo *>(&dialog)) {
            // The combo starts on its placeholder text, with the two suppliers listed in number
            // order.
            QCOMPARE(supplier->ComboDanWei->currentText(), QStringLiteral("请选择供应商"));
            QCOMPARE(supplier->ComboDanWei->count(), 2);
            QCOMPARE(supplier->ComboDanWei->itemText(0), QStringLiteral("G1"));
            supplier->ComboDanWei->setCurrentIndex(0);
            supplier->ComboDanWei_Click();
            QCOMPARE(supplier->TxtDanWei->text(), QStringLiteral("新华书店"));
            QCOMPARE(supplier->TxtJianJie->toPlainText(), QStringLiteral("老牌书商"));
            // G2 is typed over the clicked G1, and the confirm takes the text, so the chain goes
            // on with G2.
            supplier->ComboDanWei->setEditText(QStringLiteral("G2"));   // typed, never clicked
            supplier->CmdSelect->click();
        } else if (auto *title = qobject_cast<FrmTHBook *>(&dialog)) {
            title->TxtBianHao->setText(QStringLiteral("B1"));
            title->CmdUpdate->click();
        } else if (auto *booking = qobject_cast<FrmTHGYS *>(&dialog)) {
            QCOMPARE(booking->TxtGYS->text(), QStringLiteral("青岚批发"));
            QCOMPARE(booking->TxtBook->text(), QStringLiteral("红楼梦"));
            // The purchase price is G2's delivery price, as the title step finds it.
            QCOMPARE(booking->TxtJinJia->text(), QStringLiteral("12.5"));
            booking->TxtShuLiang->setText(QStringLiteral("5"));
            booking->TxtShuLiang_LostFocus();
            // Leaving the quantity box proposes 5 × 12.5 = 62.5.
            QCOMPARE(booking->TxtJinE->text(), QStringLiteral("62.5"));
            booking->TxtYuanYin->setPlainText(QStringLiteral("破损"));
            booking->CmdOK->click();
        }
    });
    sales::openReturn(nullptr);

    QCOMPARE(standIn.names(), (QStringList{"FrmTuiHuo", "FrmTHBook", "FrmTHGYS"}));
    QCOMPARE(messages.texts(), (QStringList{"确定入帐吗?", "本次退货操作成功!"}));
    QCOMPARE(messages.last().title, QStringLiteral("操作成功"));
    QSqlQuery row(db);
    QVERIFY(row.exec(QStringLiteral("SELECT 供应商编号, 图书编号, 进价, 退货数量, 金额, 退货原因, 退货日期, 备注 FROM 退货记录")));
    QVERIFY(row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("G2"));
    QCOMPARE(row.value(1).toString(), QStringLiteral("B1"));
    QCOMPARE(row.value(2).toDouble(), 12.5);
    QCOMPARE(row.value(3).toInt(), 5);
    QCOMPARE(row.value(4).toDouble(), 62.5);
    QCOMPARE(row.value(5).toString(), QStringLiteral("破损"));
    // The return date is the fixed clock's day and time.
    QCOMPARE(row.value(6).toString(), QStringLiteral("2003-03-05 10:30:00"));
    QCOMPARE(row.value(7).toString(), QStringLiteral("无"));
    row.finish();
    QCOMPARE(stockOfTitle(db, QStringLiteral("B1")), qint64(10));
}

void TestSales::supplierChoiceRefusals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("nothing chosen") << "请选择供应商" << QStringList{"选择供应商|请选择供应商！"};
    QTest::newRow("empty") << "" << QStringList{"选择供应商|请选择供应商！"};
    QTest::newRow("unknown number") << "G9" << QStringList{"选择供应商|该供应商不存在，请先选择或登记！"};
    QTest::newRow("quote") << "G1'" << QStringList{"选择供应商|该供应商不存在，请先选择或登记！"};
    QTest::newRow("wildcard") << "G%" << QStringList{"选择供应商|该供应商不存在，请先选择或登记！"};
    // A long text is looked up like any other and is simply not found.
    QTest::newRow("300 characters") << QString(300, QLatin1Char('G')) << QStringList{"选择供应商|该供应商不存在，请先选择或登记！"};
}

void TestSales::supplierChoiceRefusals()
{
    QFETCH(QString, text);
    QFETCH(QStringList, messages);
    addSupplier(m_db->raw(), QStringLiteral("G1"), QStringLiteral("新华书店"));
    Module1::GYSID = QStringLiteral("OLD");
    ScriptedMessages shown;

    FrmTuiHuo supplier;

    QVERIFY(supplier.load());
    supplier.Form_Activate();
    supplier.ComboDanWei->setEditText(text);
    supplier.CmdSelect_Click();
    const QStringList got = titledTexts(shown);
    QCOMPARE(got, messages);
    QCOMPARE(supplier.focusWidget(), supplier.ComboDanWei);
    QVERIFY(!supplier.hasNext());
    // A refused choice leaves the previous supplier number in place.
    QCOMPARE(Module1::GYSID, QStringLiteral("OLD"));
}

void TestSales::noSupplierLeavesOnlyClosing()
{
    ScriptedMessages shown;
    FrmTuiHuo supplier;
    QVERIFY(supplier.load());
    supplier.Form_Activate();
    // With no supplier at all the activation says so, and the select button is disabled.
    QCOMPARE(shown.texts(), QStringList{"目前没有供应商，请先登记供应商情况！"});
    QCOMPARE(shown.last().title, QStringLiteral("没有记录"));
    QVERIFY(!supplier.CmdSelect->isEnabled());
    QCOMPARE(supplier.ComboDanWei->currentText(), QStringLiteral("请选择供应商"));
    supplier.show();
    // Esc still closes the window, which is all that remains to do.
    QTest::keyClick(&supplier, Qt::Key_Escape);
    QVERIFY(!supplier.isVisible());
}

void TestSales::purchasePriceIsTheSuppliersLatest_data()
{
    QTest::addColumn<QStringList>("deliveries");   // supplier|price|when, in the order booked
    QTest::addColumn<QString>("price");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("one delivery") << QStringList{"G1|10|2003-01-01 08:00:00"} << "10" << QStringList{};
    // The latest of G1's own deliveries, 12.5, wins over G2's deliveries, earlier or later.
    QTest::newRow("latest of the supplier, not another's first")
        << QStringList{"G2|20|2003-01-01 08:00:00", "G1|10|2003-01-02 08:00:00", "G1|12.5|2003-02-01 08:00:00",
                       "G2|30|2003-03-01 08:00:00"}
        << "12.5" << QStringList{};
    // Two deliveries at the same time: the one booked later gives the price.
    QTest::newRow("booked later on the same date")
        << QStringList{"G1|10|2003-01-02 08:00:00", "G1|11|2003-01-02 08:00:00"} << "11" << QStringList{};
    // The stored times are local: a clock set back by hand (or at a daylight-saving change)
    // between two deliveries makes the later one look older. The purchase price of the
    // statistics is the last one booked, and so is the return's.
    QTest::newRow("booked later at an earlier time, the clock set back")
        << QStringList{"G1|10|2003-11-02 01:45:00", "G1|20|2003-11-02 01:15:00"} << "20" << QStringList{};
    // G1 delivered nothing, so the price box stays empty and a message says the data is lost.
    QTest::newRow("no delivery of the supplier")
        << QStringList{"G2|20|2003-01-01 08:00:00"} << "" << QStringList{"办理退货|数据丢失，清重试！"};
}

void TestSales::purchasePriceIsTheSuppliersLatest()
{
    QFETCH(QStringList, deliveries);
    QFETCH(QString, price);
    QFETCH(QStringList, messages);
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addSupplier(db, QStringLiteral("G1"), QStringLiteral("新华书店"));
    addSupplier(db, QStringLiteral("G2"), QStringLiteral("青岚批发"));
    for (const QString &d : deliveries) {
        // Each delivery text holds the supplier, the price and the time, split on the bar.
        const QStringList f = d.split(QLatin1Char('|'));
        addDelivery(db, f[0], QStringLiteral("B1"), f[1].toDouble(), f[2]);
    }
    Module1::GYSID = QStringLiteral("G1");
    Module1::BookID = QStringLiteral("B1");
    ScriptedMessages shown;
    FrmTHGYS booking;
    QVERIFY(booking.load());
    booking.Form_Activate();
    QCOMPARE(booking.TxtJinJia->text(), price);
    const QStringList got = titledTexts(shown);
    QCOMPARE(got, messages);
}

void TestSales::returnBookingRefusesInOrder_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");     // as the delivery stored it and the price box shows it; "": none
    QTest::addColumn<QString>("amount");    // null: the amount proposed
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("proposed");  // what leaving the quantity box proposes; null: not looked at
    QTest::addColumn<QString>("message");   // title|text; "" when booked
    QTest::addColumn<QString>("focus");

    const QString failed = QStringLiteral("更新失败|更新数据库失败!无法完成退货操作!");
    const QString none;
    QTest::newRow("5 at 12.5") << "5" << "12.5" << none << "破损" << "62.5" << "" << "";
    QTest::newRow("3 at 10") << "3" << "10" << none << "破损" << "30" << "" << "";
    QTest::newRow("all copies in stock") << "15" << "10" << none << "破损" << "150" << "" << "";
    // With no quantity no amount is proposed, so the row types 30 itself.
    QTest::newRow("no quantity") << "" << "10" << "30" << "破损" << none << "办理退货|请填写退货的数量." << "TxtShuLiang";
    // 16 copies are one more than the 15 in stock.
    QTest::newRow("one more than in stock")
        << "16" << "10" << none << "破损" << "160" << "库存不足|库存不足，没有足够的图书可以退回！" << "TxtShuLiang";
    for (const char *bad : {"0", "-2", "2.5", "abc", "40000"})
        QTest::newRow(QByteArray("quantity ").append(bad).constData())
            << bad << "10" << "30" << "破损" << none << failed << "TxtShuLiang";
    // A null delivery price leaves the price box and the proposal empty; the refusal puts the
    // focus on the quantity box.
    QTest::newRow("no purchase price") << "3" << "" << "30" << "破损" << ""
                                       << "办理退货|图书进价信息丢失，无法完成退货操作！" << "TxtShuLiang";
    QTest::newRow("no amount") << "3" << "10" << "" << "破损" << "30" << "办理退货|请填写退货金额." << "TxtJinE";
    // 7 × 0.0003 = 0.0021.
    QTest::newRow("7 at 0.0003") << "7" << "0.0003" << none << "破损" << "0.0021" << "" << "";
    // A purchase price delivered before prices were kept to the ten-thousandth: carried over as it
    // is stored, the amount proposed to the ten-thousandth.
    QTest::newRow("2 at a stored 12.34567") << "2" << "12.34567" << none << "破损" << "24.6913" << "" << "";
    for (const char *bad : {"abc", "-5", "1e3", "+5", ".", "100000000000", "0.00001", "1.23456"})
        QTest::newRow(QByteArray("amount ").append(bad).constData())
            << "3" << "10" << bad << "破损" << "30" << "填写错误|退货金额填写错误!" << "TxtJinE";
    QTest::newRow("no reason") << "3" << "10" << none << "" << "30" << "办理退货|请填写退货原因." << "TxtYuanYin";
    // Quotes and percent signs are stored as typed, all 300 of them.
    QTest::newRow("reason of 300 characters with quotes")
        << "3" << "10" << none << QString(150, QLatin1Char('\'')) + QString(150, QLatin1Char('%')) << "30" << "" << "";
}

void TestSales::returnBookingRefusesInOrder()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    QFETCH(QString, reason);
    QFETCH(QString, proposed);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addSupplier(db, QStringLiteral("G1"), QStringLiteral("新华书店"));
    Module1::GYSID = QStringLiteral("G1");
    Module1::GYSName = QStringLiteral("新华书店");
    Module1::BookID = QStringLiteral("B1");
    Module1::BookName = QStringLiteral("红楼梦");
    ScriptedMessages shown;
    shown.answer(Answer::Ok);

    // An empty price text stores a null purchase price.
    addDelivery(db, QStringLiteral("G1"), QStringLiteral("B1"), price.isEmpty() ? QVariant() : QVariant(price.toDouble()),
                QStringLiteral("2003-01-01 08:00:00"));

    FrmTHGYS booking;

    QVERIFY(booking.load());
    booking.Form_Activate();
    QCOMPARE(booking.TxtJinJia->text(), price);
    booking.TxtShuLiang->setText(quantity);
    booking.TxtShuLiang_LostFocus();
    // A null proposal means the proposed amount is not compared.
    if (!proposed.isNull())
        QCOMPARE(booking.TxtJinE->text(), proposed);
    if (!amount.isNull())
        booking.TxtJinE->setText(amount);
    booking.TxtYuanYin->setPlainText(reason);
    booking.CmdOK_Click();

    if (message.isEmpty()) {
        QCOMPARE(shown.last().text, QStringLiteral("本次退货操作成功!"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT 退货原因 FROM 退货记录")).toString(), reason);
        QCOMPARE(stockOfTitle(db, QStringLiteral("B1")), 15 - quantity.toLongLong());
        return;
    }
    QCOMPARE(titledTexts(shown).last(), message);
    QCOMPARE(shown.pending(), 1);   // the question was never asked
    QCOMPARE(booking.focusWidget()->objectName(), focus);
    QVERIFY(booking.CmdOK->isEnabled());
    QCOMPARE(countRows(db, QStringLiteral("退货记录")), 0);
    QCOMPARE(stockOfTitle(db, QStringLiteral("B1")), qint64(15));
}

void TestSales::returnBooksWholeOrNothing_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("atQuestion");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString failed = QStringLiteral("更新数据库失败!无法完成退货操作!");
    QTest::newRow("cancelled at the question") << QString() << QString() << false << "确认入帐" << "确定入帐吗?";
    QTest::newRow("return row refused")
        << "CREATE TRIGGER refuse BEFORE INSERT ON 退货记录 BEGIN SELECT RAISE(ABORT, '退货被拒绝'); END" << QString()
        << true << "更新失败" << failed;
    QTest::newRow("stock change refused")
        << "CREATE TRIGGER refuse BEFORE UPDATE ON Book BEGIN SELECT RAISE(ABORT, '库存被拒绝'); END" << QString() << true
        << "更新失败" << failed;
    // Deleting the deliveries and then the title while the question shows makes the booking say
    // the data is lost.
    QTest::newRow("title removed before the booking")
        << QString() << "DELETE FROM 进书记录; DELETE FROM Book WHERE 图书编号 = 'B1'" << true << "办理退货" << "数据丢失，清重试！";
    // The stock drops to 2 while the question shows, below the 3 being returned.
    QTest::newRow("copies sold meanwhile")
        << QString() << "UPDATE Book SET 库存量 = 2 WHERE 图书编号 = 'B1'" << true << "库存不足"
        << "库存不足，没有足够的图书可以退回！";
}

void TestSales::returnBooksWholeOrNothing()
{
    QFETCH(QString, setUp);
    QFETCH(QString, atQuestion);
    QFETCH(bool, ok);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addSupplier(db, QStringLiteral("G1"), QStringLiteral("新华书店"));
    addDelivery(db, QStringLiteral("G1"), QStringLiteral("B1"), 10, QStringLiteral("2003-01-01 08:00:00"));
    if (!setUp.isEmpty())
        exec(db, setUp);
    Module1::GYSID = QStringLiteral("G1");
    Module1::BookID = QStringLiteral("B1");
    const QString before = returnTables(db);
    ScriptedMessages shown;
    shown.onShow([&](const ScriptedMessages::Message &m) {
        if (m.buttons == ui::Buttons::OkCancel && !atQuestion.isEmpty())
            for (const QString &statement : atQuestion.split(QStringLiteral("; ")))
                exec(db, statement);
    });
    shown.answer(ok ? Answer::Ok : Answer::Cancel);

    FrmTHGYS booking;

    QVERIFY(booking.load());
    booking.Form_Activate();
    booking.TxtShuLiang->setText(QStringLiteral("3"));
    booking.TxtShuLiang_LostFocus();
    booking.TxtYuanYin->setPlainText(QStringLiteral("破损"));
    booking.CmdOK_Click();

    QCOMPARE(shown.last().title, title);
    QCOMPARE(shown.last().text, text);
    QVERIFY(!shown.last().waitCursor);
    QCOMPARE(booking.TxtMemo->toPlainText(), QStringLiteral("无"));
    QVERIFY(booking.CmdOK->isEnabled());
    QCOMPARE(booking.result(), int(QDialog::Rejected));
    QCOMPARE(countRows(db, QStringLiteral("退货记录")), 0);
    // A row that changed tables at the question is only checked for the absence of a return row.
    if (atQuestion.isEmpty())
        QCOMPARE(returnTables(db), before);

    // Enter and Esc press nothing here.
    booking.show();
    QTest::keyClick(&booking, Qt::Key_Escape);
    QTest::keyClick(&booking, Qt::Key_Return);
    QVERIFY(booking.isVisible());
}

// --- statistics ----------------------------------------------------------------------------

void TestSales::statisticsGridsShowTheirStoredQuery_data()
{
    // Each row names the door that opens its grid, the dialog's expected name and title, and the
    // view the grid lists.
    QTest::addColumn<QString>("open");   // which door
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("view");
    QTest::newRow("stock") << "stock" << "FrmKuCun" << "库存统计" << "库存统计";
    QTest::newRow("sales") << "sales" << "FrmSellBook" << "售书统计" << "售书统计";
    QTest::newRow("returns") << "returns" << "FrmTHTJ" << "退货统计" << "退货统计";
}

void TestSales::statisticsGridsShowTheirStoredQuery()
{
    QFETCH(QString, open);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, view);
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addSupplier(db, QStringLiteral("G1"), QStringLiteral("青岚图书文化传播有限责任公司"));
    addDelivery(db, QStringLiteral("G1"), QStringLiteral("B1"), 10, QStringLiteral("2003-01-01 08:00:00"));
    ScriptedMessages shown;
    // Every column shows its head and its texts whole (a supplier's name among them), when the
    // dialog opens and after 刷新.
    const auto columnsShowTheirTexts = [](QTableView *grid) {
        // wholeColumnWidth gives the width a column needs for its head and every text it holds.
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const int whole = wholeColumnWidth(grid, column);
            QVERIFY2(grid->columnWidth(column) >= whole,
                     qPrintable(QStringLiteral("%1: %2 wide for %3")
                                    .arg(grid->model()->headerData(column, Qt::Horizontal).toString())
                                    .arg(grid->columnWidth(column))
                                    .arg(whole)));
        }
    };
    // Every column but the key the grid is read by.
    const int columns = scalar(db, QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name NOT LIKE 'qlsw_key%'"),
                               {view}).toInt();

    // Stays -1 unless the drive ran to its refresh, which the check after the chain relies on.
    int shownRows = -1;
    ExecStandIn standIn([&](QDialog &dialog) {
        auto *grid = qobject_cast<sales::StatisticsGrid *>(&dialog);
        QVERIFY(grid);
        QCOMPARE(grid->objectName(), name);
        QCOMPARE(grid->windowTitle(), caption);
        // The column count excludes the view's key columns, as the grid does not show them.
        QCOMPARE(grid->DataGrid1->model()->columnCount(), columns);
        const int before = grid->DataGrid1->model()->rowCount();
        QCOMPARE(before, countRows(db, view));
        columnsShowTheirTexts(grid->DataGrid1);
        // A new title (and its delivery) shows after 刷新, pressed by Enter.
        addTitle(db, QStringLiteral("B2"), QStringLiteral("围城"), 33.3, 4);
        addDelivery(db, QStringLiteral("G1"), QStringLiteral("B2"), 20, QStringLiteral("2003-01-02 08:00:00"));
        // The new rows do not show until a refresh.
        QCOMPARE(grid->DataGrid1->model()->rowCount(), before);
        // Enter presses the refresh button.
        QTest::keyClick(grid, Qt::Key_Return);
        shownRows = grid->DataGrid1->model()->rowCount();
        QCOMPARE(shownRows, countRows(db, view));
        QVERIFY(shownRows > before);
        columnsShowTheirTexts(grid->DataGrid1);
        // A stored query that fails: the database's message, an empty grid, the dialog stays.
        exec(db, QStringLiteral("DROP VIEW ") + view);
        // After the view is dropped, a refresh gives the database's message naming the view, and
        // the grid empties.
        grid->CmdOK->click();
        QCOMPARE(shown.last().title, QStringLiteral("打开数据库出错"));
        QVERIFY2(shown.last().text.contains(view), qPrintable(shown.last().text));
        QCOMPARE(grid->DataGrid1->model()->rowCount(), 0);
        QVERIFY(grid->isVisible());
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!grid->isVisible());
    });
    if (open == QStringLiteral("stock"))
        sales::openStockStatistics(nullptr);
    else if (open == QStringLiteral("sales"))
        sales::openSalesStatistics(nullptr);
    else
        sales::openReturnStatistics(nullptr);
    QCOMPARE(standIn.names().size(), 1);
    QVERIFY(shownRows > 0);
    // The only message is the one for the dropped view.
    QCOMPARE(shown.count(), 1);
}

// 退货统计 reads its grid block by block through its own statements, which take only the pairs of
// the block, never through the generic block over the whole view (the same rows, computed whole).
void TestSales::returnStatisticsGridReadsItsBlockStatements()
{
    QSqlDatabase db = m_db->raw();
    // The 300 titles and deliveries are written in one transaction.
    QVERIFY(exec(db, QStringLiteral("BEGIN")));
    rows::addSupplier(db, {.number = QStringLiteral("G1"), .name = QStringLiteral("青岚图书批发")});
    const int pairs = 300;   // more than a grid's first block
    for (int i = 0; i < pairs; ++i) {
        const QString number = QStringLiteral("T%1").arg(1000 + i);
        rows::addTitle(db, {.number = number, .name = QStringLiteral("书%1").arg(i), .stock = 1});
        rows::addDelivery(db, {.supplier = QStringLiteral("G1"), .title = number, .quantity = 1});
    }
    QVERIFY(exec(db, QStringLiteral("COMMIT")));

    // The trace is set up after the rows are written, before the grid is built, so it records what
    // the grid runs from here on.
    StatementTrace trace;
    sales::StatisticsGrid grid(sales::StatisticsList::Returns);
    grid.Form_Activate();
    QAbstractItemModel *model = grid.DataGrid1->model();
    // The first block holds fewer rows than the 300 pairs.
    QVERIFY(model->rowCount() < pairs);
    // Reads block after block until the model says nothing is left.
    while (model->canFetchMore({}))
        model->fetchMore({});
    QCOMPARE(model->rowCount(), pairs);

    const data::BlockStatements blocks = sales::returnStatisticsBlocks();
    const QStringList &ran = StatementTrace::ran();
    QVERIFY2(ran.contains(blocks.first), qPrintable(ran.join(QLatin1Char('\n'))));
    QVERIFY2(ran.contains(blocks.after), qPrintable(ran.join(QLatin1Char('\n'))));
    // This is the generic block statement over the whole view, which must never run for this grid.
    const QStringList generic = ran.filter(QStringLiteral("FROM (SELECT * FROM \"退货统计\")"));
    QVERIFY2(generic.isEmpty(), qPrintable(generic.join(QLatin1Char('\n'))));
}

void TestSales::todayShowsTodaysSalesOnly()
{
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addSale(db, QStringLiteral("B1"), 3, QStringLiteral("Guest"), 68.85, QStringLiteral("2003-3-5."));
    addSale(db, QStringLiteral("B1"), 3, QStringLiteral("Guest"), 69.93, QStringLiteral("2003-3-5."));
    // Only date texts equal to the fixed day's text count. A day of 15 or 50, or a text with
    // leading zeros, does not match.
    addSale(db, QStringLiteral("B1"), 1, QStringLiteral("Guest"), 25.5, QStringLiteral("2003-3-15."));
    addSale(db, QStringLiteral("B1"), 1, QStringLiteral("Guest"), 25.5, QStringLiteral("2003-3-50."));
    addSale(db, QStringLiteral("B1"), 1, QStringLiteral("Guest"), 25.5, QStringLiteral("2003-03-05."));
    ScriptedMessages shown;

    FrmToday today;
    today.Form_Activate();
    QCOMPARE(today.DataGrid1->model()->rowCount(), 2);
    QCOMPARE(today.TxtNUM->text(), QStringLiteral("6"));
    // 3 + 3 = 6 copies, and 68.85 + 69.93 = 138.78.
    QCOMPARE(today.TxtMoney->text(), QStringLiteral("138.78"));

    // A sale booked meanwhile shows after 刷新 (Enter), not before.
    addSale(db, QStringLiteral("B1"), 2, QStringLiteral("Guest"), 51, QStringLiteral("2003-3-5."));
    QCOMPARE(today.DataGrid1->model()->rowCount(), 2);
    today.show();
    QTest::keyClick(&today, Qt::Key_Return);
    QCOMPARE(today.DataGrid1->model()->rowCount(), 3);
    // The added 2 copies make 8.
    QCOMPARE(today.TxtNUM->text(), QStringLiteral("8"));

    // Nothing sold on the day: an empty grid, "0" and "0", no message.
    fixClock(QDate(2003, 3, 6));
    // The refresh reads the day from the clock again.
    today.CmdNew_Click();
    QCOMPARE(today.DataGrid1->model()->rowCount(), 0);
    QCOMPARE(today.TxtNUM->text(), QStringLiteral("0"));
    QCOMPARE(today.TxtMoney->text(), QStringLiteral("0"));
    QCOMPARE(shown.count(), 0);
}

// The totals are summed exactly, however many sales add up: binary fractions would show noise
// such as 9.99999999999998 for a hundred sales of 0.1.
void TestSales::totalsAreExactSums_data()
{
    QTest::addColumn<QStringList>("sales");    // copies|title|quantity|amount, each sale `copies` times
    QTest::addColumn<QStringList>("prices");   // title|purchase price
    QTest::addColumn<QStringList>("totals");   // copies, amount, profit
    // 100 × 0.1 = 10. The profit is 10 − 100 × 0.07 = 3.
    QTest::newRow("a hundred sales of 0.1") << QStringList{"100|B1|1|0.1"} << QStringList{"B1|0.07"}
                                            << QStringList{"100", "10", "3"};
    // B1 makes 100 × 0.7 = 70 with profit 70 − 100 × 0.5 = 20. B2's three sales of 2 copies add 6
    // copies and 135 but no profit, giving totals of 106 copies and 205.
    QTest::newRow("a title without a purchase price adds nothing to the profit")
        << QStringList{"100|B1|1|0.7", "3|B2|2|45"} << QStringList{"B1|0.5"} << QStringList{"106", "205", "20"};
    // B1: 2 × 12.3456 = 24.6912, profit 4.6912. B2: 0.0001 for 3 copies at 0.0002 each, profit
    // −0.0005. Totals: 5 copies, 24.6913, profit 4.6907.
    QTest::newRow("fractions of a cent are kept") << QStringList{"2|B1|1|12.3456", "1|B2|3|0.0001"}
                                                  << QStringList{"B1|10", "B2|0.0002"} << QStringList{"5", "24.6913", "4.6907"};
    // 6 copies for 60.3 that cost 6 × 10.2 = 61.2, a loss of 0.9.
    QTest::newRow("a loss") << QStringList{"3|B1|2|20.1"} << QStringList{"B1|10.2"} << QStringList{"6", "60.3", "-0.9"};
    // Without any purchase price the profit total is empty, not 0.
    QTest::newRow("no purchase price at all") << QStringList{"2|B1|1|5"} << QStringList{} << QStringList{"2", "10", ""};
    // With no sale every total is 0.
    QTest::newRow("no sale") << QStringList{} << QStringList{"B1|6"} << QStringList{"0", "0", "0"};
    // Each amount below the booking limit; their sum beyond 15 significant digits.
    QTest::newRow("sums beyond 10^11 to the ten-thousandth")
        << QStringList{"2|B1|1|99999999999.9999"} << QStringList{"B1|0.0001"}
        << QStringList{"2", "199999999999.9998", "199999999999.9996"};
}

void TestSales::totalsAreExactSums()
{
    QFETCH(QStringList, sales);
    QFETCH(QStringList, prices);
    QFETCH(QStringList, totals);
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addTitle(db, QStringLiteral("B2"), QStringLiteral("围城"), 33.3, 15);
    for (const QString &price : prices)
        setPrice(db, price.section(QLatin1Char('|'), 0, 0), price.section(QLatin1Char('|'), 1).toDouble());
    for (const QString &sale : sales) {
        const QStringList f = sale.split(QLatin1Char('|'));
        // Adds the same sale as many times as the first field says.
        for (int copy = 0; copy < f[0].toInt(); ++copy)
            addSale(db, f[1], f[2].toInt(), QStringLiteral("Guest"), f[3].toDouble(), QStringLiteral("2003-3-5."));
    }
    data::DataSource source;
    QVERIFY(!source.open().isValid());

    sales::Totals every;
    QVERIFY(!sales::salesTotals(source, sales::Period{}, every).isValid());
    QCOMPARE((QStringList{every.quantity, every.amount, every.profit}), totals);
    // The day's two sums (FrmToday's) are the same sums.
    sales::Totals day;
    // The day's period with only the copies and the amount summed, as 今日售书统计 asks for them.
    QVERIFY(!sales::salesTotals(source, sales::dayPeriod(QStringLiteral("2003-3-5.")), day,
                                sales::Sums::QuantityAndAmount)
                 .isValid());
    QCOMPARE((QStringList{day.quantity, day.amount}), totals.mid(0, 2));
}

void TestSales::periodSelection_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("rows");         // -1: refused, the grid as it was
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QString>("message");  // title|text

    const QString none = QStringLiteral("没有记录|该时段没有销售记录，或日期填写错误！");
    const QStringList zero{"0", "0", "0"};
    // The sales: 2003-3-3. 2 × 10 at 6; 2003-3-30. 1 × 20 at 6; 2003-11-5. 1 × 30 at 6;
    // 2003-1-5. 3 × 15 without purchase price; 2004-3-3. 1 × 5 at 6.
    QTest::newRow("every sale of 2003") << "2003" << "" << "" << 4 << QStringList{"7", "115", "46"} << "";
    // Only B2's sale, which has no purchase price, so the profit is empty.
    QTest::newRow("January only") << "2003" << "1" << "" << 1 << QStringList{"3", "45", ""} << "";
    // Two B1 sales: 20 − 2 × 6 = 8 and 20 − 6 = 14, so 3 copies, 40 and a profit of 22.
    QTest::newRow("March") << "2003" << "3" << "" << 2 << QStringList{"3", "40", "22"} << "";
    QTest::newRow("the 3rd, not the 30th") << "2003" << "3" << "3" << 1 << QStringList{"2", "20", "8"} << "";
    // Month 03 does not match the stored month 3, so no row is found and the refusal is shown.
    QTest::newRow("month 03") << "2003" << "03" << "" << 0 << zero << none;
    QTest::newRow("year 03") << "03" << "" << "" << 0 << zero << none;
    QTest::newRow("year 99999") << "99999" << "" << "" << 0 << zero << none;
    // A period without a year is refused before any read.
    QTest::newRow("no year") << "" << "3" << "" << -1 << QStringList{} << "统计分析|请填写统计年份！";
    QTest::newRow("day without month") << "2003" << "" << "5" << -1 << QStringList{} << "统计分析|统计时段填写错误，无法进行统计！";
    QTest::newRow("wildcard pasted into the year") << "%" << "" << "" << -1 << QStringList{} << "填写错误|统计年份填写错误!";
    // A pasted wildcard character is refused rather than matched.
    QTest::newRow("underscore pasted into the month") << "2003" << "_" << "" << -1 << QStringList{} << "填写错误|统计月份填写错误!";
    QTest::newRow("blank pasted into the day") << "2003" << "3" << " 3" << -1 << QStringList{} << "填写错误|统计日期填写错误!";
}

void TestSales::periodSelection()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(int, rows);
    QFETCH(QStringList, totals);
    QFETCH(QString, message);
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addTitle(db, QStringLiteral("B2"), QStringLiteral("无进价"), 25.5, 15);
    setPrice(db, QStringLiteral("B1"), 6);
    addSale(db, QStringLiteral("B1"), 2, QStringLiteral("Guest"), 20, QStringLiteral("2003-3-3."));
    addSale(db, QStringLiteral("B1"), 1, QStringLiteral("Guest"), 20, QStringLiteral("2003-3-30."));
    addSale(db, QStringLiteral("B1"), 1, QStringLiteral("Guest"), 30, QStringLiteral("2003-11-5."));
    addSale(db, QStringLiteral("B2"), 3, QStringLiteral("Guest"), 45, QStringLiteral("2003-1-5."));
    addSale(db, QStringLiteral("B1"), 1, QStringLiteral("Guest"), 5, QStringLiteral("2004-3-3."));
    ScriptedMessages shown;

    FrmTongJi stats;
    // Every sale: 8 copies and 120. The profit is 8 + 14 + 24 − 1 = 45, B2 adding nothing.
    stats.Form_Activate();   // every sale
    QCOMPARE(stats.DataGrid1->model()->rowCount(), 5);
    QCOMPARE((QStringList{stats.TxtNUM->text(), stats.TxtMoney->text(), stats.TxtYingLi->text()}),
             (QStringList{"8", "120", "45"}));

    stats.TxtYear->setText(year);
    stats.TxtMonth->setText(month);
    stats.TxtDay->setText(day);
    stats.CmdTJ_Click();
    const QStringList got = titledTexts(shown);
    QCOMPARE(got, message.isEmpty() ? QStringList{} : QStringList{message});
    // A refused period leaves the grid and the totals as they were.
    if (rows < 0) {
        QCOMPARE(stats.DataGrid1->model()->rowCount(), 5);
        QCOMPARE(stats.TxtNUM->text(), QStringLiteral("8"));
        return;
    }
    QCOMPARE(stats.DataGrid1->model()->rowCount(), rows);
    QCOMPARE((QStringList{stats.TxtNUM->text(), stats.TxtMoney->text(), stats.TxtYingLi->text()}), totals);
    // A period with no sale puts the focus back on the year box.
    if (!message.isEmpty())
        QCOMPARE(stats.focusWidget(), stats.TxtYear);
    // 刷新 shows every sale again and keeps the period's boxes.
    stats.CmdNew_Click();
    QCOMPARE(stats.DataGrid1->model()->rowCount(), 5);
    QCOMPARE(stats.TxtYear->text(), year);
}

// One column of every row a grid holds, as text.
QStringList columnTexts(const QAbstractItemModel *model, const QString &column)
{
    // Takes the last column whose head matches, and reads only the rows the model has fetched so
    // far.
    int at = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == column)
            at = c;
    QStringList texts;
    for (int r = 0; r < model->rowCount(); ++r)
        texts << model->data(model->index(r, at)).toString();
    return texts;
}

// 基本统计 lists the sales as they were booked, which is date order, however their date texts
// sort as text.
void TestSales::salesListInBookingOrder_data()
{
    QTest::addColumn<QString>("year");    // "": every sale, as the dialog opens
    QTest::addColumn<QString>("month");
    QTest::addColumn<QStringList>("dates");
    QTest::newRow("every sale") << "" << ""
                                << QStringList{"2003-2-1.", "2003-9-1.", "2003-10-1.", "2003-10-2.", "2003-10-10.",
                                               "2003-12-25.", "2004-1-1."};
    QTest::newRow("a year") << "2003" << ""
                            << QStringList{"2003-2-1.", "2003-9-1.", "2003-10-1.", "2003-10-2.", "2003-10-10.", "2003-12-25."};
    QTest::newRow("a month") << "2003" << "10" << QStringList{"2003-10-1.", "2003-10-2.", "2003-10-10."};
}

void TestSales::salesListInBookingOrder()
{
    QFETCH(QString, year);
    QFETCH(QString, month);
    QFETCH(QStringList, dates);
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    const QStringList booked{"2003-2-1.", "2003-9-1.", "2003-10-1.", "2003-10-2.", "2003-10-10.", "2003-12-25.", "2004-1-1."};
    for (const QString &date : booked)
        addSale(db, QStringLiteral("B1"), 1, QStringLiteral("Guest"), 10, date);
    ScriptedMessages shown;

    FrmTongJi stats;
    stats.Form_Activate();
    if (!year.isEmpty()) {
        stats.TxtYear->setText(year);
        stats.TxtMonth->setText(month);
        stats.CmdTJ_Click();
    }
    QCOMPARE(columnTexts(stats.DataGrid1->model(), QStringLiteral("日期")), dates);
    QCOMPARE(shown.count(), 0);
}

// A period longer than a block goes on from the last sale shown while another till books and
// removes sales: no sale twice, none left out, in booking order.
void TestSales::periodGridGoesOnWhileOthersBook()
{
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    // 600 sales over October in date order (each with its own amount), a sale of November
    // between them.
    exec(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                            "INSERT INTO 售书记录 (图书编号, 数量, 会员卡号, 实收金额, 日期) "
                            "SELECT 'B1', 1, 'Guest', i, CASE WHEN i = 300 THEN '2003-11-1.' "
                            "ELSE '2003-10-' || (1 + (i - 1) * 31 / 600) || '.' END FROM n"));
    // For the October sales the day is 1 + (i − 1) × 31 / 600 in integer division, going from 1
    // for i = 1 to 31 for i = 600 and never decreasing. Sale 300 falls in November instead.
    ScriptedMessages shown;
    FrmTongJi stats;
    stats.TxtYear->setText(QStringLiteral("2003"));
    stats.TxtMonth->setText(QStringLiteral("10"));
    stats.CmdTJ_Click();
    QAbstractItemModel *grid = stats.DataGrid1->model();
    // The first block is read before the other till acts.
    QCOMPARE(grid->rowCount(), data::GridModel::FetchRows);

    // The other till removes sales shown and sales not shown yet, and books more of October.
    exec(db, QStringLiteral("DELETE FROM 售书记录 WHERE 实收金额 <= 10 OR 实收金额 BETWEEN 400 AND 410"));
    // The sales of 1001 and 1003 fall in October and must appear; the 1002 sale falls in November
    // and must not.
    rows::addSale(db, {.title = "B1", .quantity = 1, .card = "Guest", .amount = 1001, .date = "2003-10-31."});
    rows::addSale(db, {.title = "B1", .quantity = 1, .card = "Guest", .amount = 1002, .date = "2003-11-2."});
    rows::addSale(db, {.title = "B1", .quantity = 1, .card = "Guest", .amount = 1003, .date = "2003-10-31."});
    while (grid->canFetchMore(QModelIndex()))
        grid->fetchMore(QModelIndex());

    // Amounts 1 to 10 stay because the first block had shown them before they were deleted; 400 to
    // 410 are gone because they were deleted before the grid reached them.
    QStringList expected;
    for (int i = 1; i <= 600; ++i)
        if (i != 300 && (i < 400 || i > 410))
            expected << QString::number(i);
    expected << QStringLiteral("1001") << QStringLiteral("1003");
    QCOMPARE(columnTexts(grid, QStringLiteral("实收金额")), expected);
    QCOMPARE(shown.count(), 0);
}

void TestSales::failedStatisticsKeepThePreviousAnswer_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("failing");   // the statement that fails alone; "": every read
    for (const char *dialog : {"FrmToday", "FrmTongJi"}) {
        // Every read fails, or only the statement holding 总数量, which computes the totals.
        QTest::addRow("%s, the disk", dialog) << dialog << QString();
        QTest::addRow("%s, the totals alone", dialog) << dialog << "总数量";
    }
}

// A 统计 (or 刷新 of 今日售书统计) that cannot read says so once and changes nothing: the grid
// and the totals still show the previous answer, together. With the disk sound, the same
// 统计 shows its own answer.
void TestSales::failedStatisticsKeepThePreviousAnswer()
{
    QFETCH(QString, dialog);
    QFETCH(QString, failing);
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    QSqlDatabase db = m_db->raw();
    addTitle(db, QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    addSale(db, QStringLiteral("B1"), 2, QStringLiteral("Guest"), 20, QStringLiteral("2003-3-5."));
    addSale(db, QStringLiteral("B1"), 1, QStringLiteral("Guest"), 30, QStringLiteral("2003-3-5."));
    addSale(db, QStringLiteral("B1"), 4, QStringLiteral("Guest"), 50, QStringLiteral("2004-3-5."));
    ScriptedMessages shown;
    std::unique_ptr<ui::DataDialog> window(makeDialog(dialog));
    // The answer of a year: its 统计, or 今日售书统计's 刷新 on a day of it.
    const auto answer = [&window](int year) {
        if (auto *stats = qobject_cast<FrmTongJi *>(window.get())) {
            stats->TxtYear->setText(QString::number(year));
            stats->CmdTJ->click();
            return;
        }
        // 今日售书统计 answers for a year through the clock's day and its refresh.
        fixClock(QDate(year, 3, 5));
        qobject_cast<FrmToday *>(window.get())->CmdNew->click();
    };
    // The dates of the rows shown, and the copies and the amount of the totals.
    const auto shownAnswer = [&window] {
        const auto box = [&window](const char *name) { return window->findChild<QLineEdit *>(name)->text(); };
        // The dates of the listed rows, followed by the copies and the amount boxes.
        return columnTexts(listedRows(*window), QStringLiteral("日期")) << box("TxtNUM") << box("TxtMoney");
    };

    answer(2003);
    // The first year has two sales on its day: 2 + 1 = 3 copies for 20 + 30 = 50.
    const QStringList first{"2003-3-5.", "2003-3-5.", "3", "50"};
    QCOMPARE(shownAnswer(), first);
    if (failing.isEmpty())
        disk.fail();
    else
        disk.failStatement(failing);
    answer(2004);
    disk.heal();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.last().title, QStringLiteral("检索数据库出错"));
    QVERIFY2(shown.last().text.startsWith(QStringLiteral("统计失败，") + FailingDisk::shownText()),
             qPrintable(shown.last().text));
    // After the failure, the grid and the totals both still show the first year's answer.
    QCOMPARE(shownAnswer(), first);

    answer(2004);
    // The next year's single sale: 4 copies for 50.
    QCOMPARE(shownAnswer(), (QStringList{"2004-3-5.", "4", "50"}));
    QCOMPARE(shown.count(), 1);
}

void TestSales::statisticsSayABlockTheyCannotRead_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");     // of the block's message
    QTest::addColumn<QString>("refresh");   // the button
    for (const char *dialog : {"FrmKuCun", "FrmSellBook", "FrmTHTJ"})
        QTest::newRow(dialog) << dialog << "打开数据库出错" << "CmdOK";
    for (const char *dialog : {"FrmToday", "FrmTongJi"})
        QTest::newRow(dialog) << dialog << "检索数据库出错" << "CmdNew";
}

// A statistics grid that cannot read its next block as it is scrolled to its end says so once
// under the window's own title, after its opening and after each 刷新 alike, and keeps the rows it
// shows; once the disk is sound, the same move reads the rest.
void TestSales::statisticsSayABlockTheyCannotRead()
{
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(QString, refresh);
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    // 100 rows more than the first block, so the end of the grid needs a second read.
    const int rows = data::GridModel::FetchRows + 100;
    addSoldTitles(m_db->raw(), rows);
    ScriptedMessages shown;
    std::unique_ptr<ui::DataDialog> window(makeDialog(dialog));
    QVERIFY(window->load());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *grid = window->findChild<QTableView *>(QStringLiteral("DataGrid1"));
    // QTRY_COMPARE waits for the activation that fills the grid after the window shows.
    QTRY_COMPARE(grid->model()->rowCount(), data::GridModel::FetchRows);   // the activation
    QCOMPARE(shown.count(), 0);

    // Once after the opening and once after a refresh, each failure adds exactly one message.
    for (int tries = 1; tries <= 2; ++tries) {
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        disk.fail();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        disk.heal();
        QCOMPARE(shown.count(), tries);
        QCOMPARE(shown.last().title, title);
        QCOMPARE(shown.last().icon, ui::Icon::Warning);
        QVERIFY2(shown.last().text.startsWith(FailingDisk::shownText()), qPrintable(shown.last().text));
        QCOMPARE(grid->model()->rowCount(), data::GridModel::FetchRows);
        QVERIFY(grid->model()->index(data::GridModel::FetchRows - 1, 0).data().isValid());
        // The refresh reads the first block again and keeps no rows from before.
        window->findChild<QPushButton *>(refresh)->click();
        QCOMPARE(grid->model()->rowCount(), data::GridModel::FetchRows);
    }
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // At most four presses, stopping once the last row is current.
    for (int key = 0; key < 4 && grid->currentIndex().row() < rows - 1; ++key)
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->model()->rowCount(), rows);
    QCOMPARE(shown.count(), 2);
}

void TestSales::openingsSayEveryFailedRead_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("list");    // what it lists
    QTest::addColumn<QString>("where");   // of the rows it lists
    QTest::newRow("FrmKuCun") << "FrmKuCun" << "库存统计" << "";
    QTest::newRow("FrmSellBook") << "FrmSellBook" << "售书统计" << "";
    QTest::newRow("FrmTHTJ") << "FrmTHTJ" << "退货统计" << "";
    QTest::newRow("FrmToday") << "FrmToday" << "基本统计" << "日期 = '2003-3-5.'";
    QTest::newRow("FrmTongJi") << "FrmTongJi" << "基本统计" << "";
    QTest::newRow("FrmTuiHuo") << "FrmTuiHuo" << "供应商" << "";
}

// A window opened while its reads fail, from the nth on or the nth alone, for every read its
// opening makes: each time a message, or every row it lists.
void TestSales::openingsSayEveryFailedRead()
{
    QFETCH(QString, dialog);
    QFETCH(QString, list);
    QFETCH(QString, where);
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    addSoldTitles(m_db->raw(), 3);
    // A sale on an earlier day, so 今日售书统计 lists fewer rows than the others.
    addSale(m_db->raw(), QStringLiteral("T0001"), 1, QStringLiteral("Guest"), 10, QStringLiteral("2003-3-4."));
    const int whole = countRows(m_db->raw(), list, where);
    int ended = 0;
    // Each program end that an opening asks for is counted, so the test can go on.
    Module1::setProgramEndForTesting([&ended] { ++ended; });
    ScriptedMessages shown;
    // The opening: the load, and the activation when the load holds.
    const auto open = [&dialog] {
        std::unique_ptr<ui::DataDialog> window(makeDialog(dialog));
        if (window->load())
            window->Form_Activate();
        return window;
    };

    // The first opening runs on a sound disk, to count the reads an opening makes.
    disk.heal();
    int reads = 0;
    {
        const std::unique_ptr<ui::DataDialog> window = open();
        // The reads of one sound opening; each one is then made to fail in turn.
        reads = disk.statements();
        QCOMPARE(listedRows(*window)->rowCount(), whole);
    }
    QCOMPARE(shown.count(), 0);
    QVERIFY(reads > 0);
    for (int nth = 1; nth <= reads; ++nth) {
        for (const bool alone : {false, true}) {
            shown.clear();
            // Either only the nth read fails, or the nth and every read after it.
            if (alone)
                disk.failStatement({}, nth);
            else
                disk.failFrom(nth);
            const std::unique_ptr<ui::DataDialog> window = open();
            disk.heal();
            // A window whose load failed lists no rows.
            const QAbstractItemModel *rows = window->loaded() ? listedRows(*window) : nullptr;
            const int listed = rows ? rows->rowCount() : 0;
            // A failed opening must show a message; if none was shown, every row must have been
            // listed.
            QVERIFY2(shown.count() > 0 || listed == whole,
                     qPrintable(QStringLiteral("read %1 of %2 failing%3: no message, %4 rows of %5")
                                    .arg(nth)
                                    .arg(reads)
                                    .arg(alone ? QStringLiteral(" alone") : QStringLiteral(" on"))
                                    .arg(listed)
                                    .arg(whole)));
        }
    }
}

// A dialog that cannot reach the database while it loads: the first steps of the chains end the
// program, the others show the database's message and stay open.
void TestSales::loadFailures_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("ends");
    for (const char *name : {"FrmBookSell", "FrmTuiHuo", "FrmTHBook", "FrmTHGYS"})
        QTest::newRow(name) << name << true;
    for (const char *name : {"FrmHuiYuan", "FrmSell", "FrmKuCun", "FrmToday", "FrmTongJi"})
        QTest::newRow(name) << name << false;
}

void TestSales::loadFailures()
{
    QFETCH(QString, dialog);
    QFETCH(bool, ends);
    // With the database file gone, no dialog can load.
    m_db->removeFile();
    int ended = 0;
    Module1::setProgramEndForTesting([&] { ++ended; });
    ScriptedMessages shown;

    const std::map<QString, std::function<ui::DataDialog *()>> make{
        {"FrmBookSell", [] { return new FrmBookSell; }}, {"FrmTuiHuo", [] { return new FrmTuiHuo; }},
        {"FrmTHBook", [] { return new FrmTHBook; }},     {"FrmTHGYS", [] { return new FrmTHGYS; }},
        {"FrmHuiYuan", [] { return new FrmHuiYuan; }},   {"FrmSell", [] { return new FrmSell; }},
        {"FrmToday", [] { return new FrmToday; }},       {"FrmTongJi", [] { return new FrmTongJi; }},
        {"FrmKuCun", [] { return new sales::StatisticsGrid(sales::StatisticsList::Stock); }}};
    std::unique_ptr<ui::DataDialog> window(make.at(dialog)());
    QCOMPARE(window->load(), !ends);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.last().title, QStringLiteral("打开数据库出错"));
    QCOMPARE(shown.last().icon, ui::Icon::Warning);
    // Only the first steps of the chains end the program, each exactly once.
    QCOMPARE(ended, ends ? 1 : 0);
    QCOMPARE(window->loaded(), !ends);
    if (ends)
        QCOMPARE(shown.last().text, QStringLiteral("连接数据库失败!"));
    else
        QVERIFY(shown.last().text.contains(QStringLiteral("无法打开数据库文件")));
    m_db->restoreFile();
}

// --- keys and focus --------------------------------------------------------------------------

void TestSales::tabOrderAndEnterFollowTheScreens_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("FrmBookSell") << "FrmBookSell"
                                 << QStringList{"TxtBianHao", "TxtBook", "TxtChuBanShe", "TxtZuoZhe", "TxtChuBanRQ",
                                                "TxtDingJia", "TxtBanCi", "TxtISBN", "TxtCongShu", "TxtGuanJianCi",
                                                "TxtJianJie", "CmdUpdate", "CmdClose"};
    QTest::newRow("FrmHuiYuan") << "FrmHuiYuan"
                                << QStringList{"TxtCard", "TxtDengJi", "TxtUName", "OptionMan", "TxtUDanWei", "TxtUDiZhi",
                                               "TxtUMail", "TxtUDianHua", "TxtUMemo", "CmdRegMe", "CmdClose"};
    QTest::newRow("FrmSell") << "FrmSell"
                             << QStringList{"TxtShuLiang", "TxtHYXingMing", "TxtHYDengJi", "TxtYouHui", "TxtZheKou",
                                            "TxtJinE", "TxtSJJinE", "TxtMemo", "CmdOK", "CmdCancel", "TxtShuMing",
                                            "TxtDingJia"};
    QTest::newRow("FrmTuiHuo") << "FrmTuiHuo"
                               << QStringList{"ComboDanWei", "TxtDanWei", "TxtDiZhi", "TxtDianHua", "TxtChuanZhen",
                                              "TxtMail", "TxtLianXiRen", "TxtWeb", "TxtJianJie", "CmdSelect", "CmdClose"};
    QTest::newRow("FrmTHGYS") << "FrmTHGYS"
                              << QStringList{"TxtShuLiang", "TxtJinE", "TxtYuanYin", "TxtMemo", "CmdOK", "CmdCancel",
                                             "TxtGYS", "TxtBook", "TxtJinJia"};
    QTest::newRow("FrmTongJi") << "FrmTongJi"
                               << QStringList{"TxtYear", "TxtMonth", "TxtDay", "CmdTJ", "DataGrid1", "TxtNUM",
                                              "TxtMoney", "TxtYingLi", "CmdNew", "CmdClose"};
}

// The focus starts in the first box to fill and Tab walks the screen in reading order; Enter
// presses nothing in a dialog without a default button.
void TestSales::tabOrderAndEnterFollowTheScreens()
{
    QFETCH(QString, dialog);
    QFETCH(QStringList, order);
    // A supplier, so that FrmTuiHuo's select button is enabled.
    addSupplier(m_db->raw(), QStringLiteral("G1"), QStringLiteral("新华书店"));
    ScriptedMessages shown;
    std::unique_ptr<ui::DataDialog> window(makeDialog(dialog));
    QVERIFY(window->load());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCoreApplication::processEvents();
    // Messages from the opening are dropped, so only those from Enter count.
    shown.clear();

    // tabWalk presses Tab and collects the name of each control the focus reaches.
    QCOMPARE(tabWalk(int(order.size())), order);

    // Enter in the last control reached presses nothing: the dialog stays, Rejected and silent.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Rejected));
    QCOMPARE(shown.count(), 0);
}

void TestSales::gridIsOneStopOfTheTabOrder_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("before");   // the control before the grid in the tab order
    QTest::addColumn<QString>("after");    // and the one after it
    QTest::newRow("FrmKuCun") << "FrmKuCun" << "CmdClose" << "CmdOK";
    QTest::newRow("FrmSellBook") << "FrmSellBook" << "CmdClose" << "CmdOK";
    QTest::newRow("FrmTHTJ") << "FrmTHTJ" << "CmdClose" << "CmdOK";
    QTest::newRow("FrmToday") << "FrmToday" << "CmdClose" << "TxtNUM";
    QTest::newRow("FrmTongJi") << "FrmTongJi" << "CmdTJ" << "TxtNUM";
}

// A grid full of rows is one stop of the tab order: Tab and Shift+Tab pass over it to the next
// and the previous control; the arrow keys, Page Up/Down, Home and End move within it.
void TestSales::gridIsOneStopOfTheTabOrder()
{
    QFETCH(QString, dialog);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QSqlDatabase db = m_db->raw();
    addSupplier(db, QStringLiteral("G1"), QStringLiteral("新华书店"));
    // Three titles, each delivered, priced and sold, so every grid has three rows.
    for (const QString &book : {QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("B3")}) {
        addTitle(db, book, QStringLiteral("红楼梦"), 25.5, 15);
        addDelivery(db, QStringLiteral("G1"), book, 12, QStringLiteral("2003-01-01 08:00:00"));
        setPrice(db, book, 12);
        addSale(db, book, 1, QStringLiteral("Guest"), 25.5, QStringLiteral("2003-3-5."));
    }
    ScriptedMessages shown;
    std::unique_ptr<ui::DataDialog> window(makeDialog(dialog));
    QVERIFY(window->load());
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCoreApplication::processEvents();   // the activation fills the grid
    auto *grid = window->findChild<QTableView *>(QStringLiteral("DataGrid1"));
    QVERIFY(grid && grid->model());
    const int rows = grid->model()->rowCount();
    const int columns = grid->model()->columnCount();
    QVERIFY2(rows == 3 && columns > 1, qPrintable(QStringLiteral("%1 × %2").arg(rows).arg(columns)));
    QCOMPARE(shown.count(), 0);

    // Tab from the control before the grid stops on the grid once and then leaves it.
    window->findChild<QWidget *>(before)->setFocus(Qt::TabFocusReason);
    QCOMPARE(tabWalk(3), (QStringList{before, "DataGrid1", after}));
    window->findChild<QWidget *>(after)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), before);

    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The moves trace a path: Down to (1, 0), Right to (1, 1), End to the last column, Home back
    // to 0, Page Down to the last row, Page Up to the first, Ctrl+End to the last cell, and Up one
    // row.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row, column;
    } moves[] = {{Qt::Key_Down, {}, 1, 0},          {Qt::Key_Right, {}, 1, 1},
                 {Qt::Key_End, {}, 1, columns - 1}, {Qt::Key_Home, {}, 1, 0},
                 {Qt::Key_PageDown, {}, rows - 1, 0}, {Qt::Key_PageUp, {}, 0, 0},
                 {Qt::Key_End, Qt::ControlModifier, rows - 1, columns - 1}, {Qt::Key_Up, {}, rows - 2, columns - 1}};
    for (const auto &move : moves) {
        QTest::keyClick(grid, move.key, move.modifiers);
        QCOMPARE(QApplication::focusWidget(), grid);
        QCOMPARE(grid->currentIndex().row(), move.row);
        QCOMPARE(grid->currentIndex().column(), move.column);
    }
}

void TestSales::leavingABoxCountsOnlyForTheUsersMoves()
{
    addTitle(m_db->raw(), QStringLiteral("B1"), QStringLiteral("红楼梦"), 25.5, 15);
    ScriptedMessages shown;
    FrmBookSell title;
    QVERIFY(title.load());
    title.show();
    QVERIFY(QTest::qWaitForWindowActive(&title));
    title.TxtBianHao->setFocus();
    QTest::keyClicks(title.TxtBianHao, QStringLiteral("B9"));

    // Another window taking the focus is not a move within the dialog.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(shown.count(), 0);
    title.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&title));
    QCOMPARE(QApplication::focusWidget(), title.TxtBianHao);

    // Tab is: the look-up refuses the number and the focus comes back with the text selected.
    QTest::keyClick(title.TxtBianHao, Qt::Key_Tab);
    QCOMPARE(shown.texts(), QStringList{"该图书编号不存在!"});
    QCOMPARE(QApplication::focusWidget(), title.TxtBianHao);
    QCOMPARE(title.TxtBianHao->selectedText(), QStringLiteral("B9"));

    // The next Tab looks B1 up and fills the title, with no further message.
    title.TxtBianHao->setText(QStringLiteral("B1"));
    QTest::keyClick(title.TxtBianHao, Qt::Key_Tab);
    QCOMPARE(title.TxtBook->text(), QStringLiteral("红楼梦"));
    QCOMPARE(Module1::BookID, QStringLiteral("B1"));
    QCOMPARE(shown.count(), 1);
}

void TestSales::boxesAreNamedByTheirLabels_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    // Names each row after its dialog and box.
    const auto rows = [](const char *dialog, std::initializer_list<std::pair<const char *, const char *>> boxes) {
        for (const auto &[box, name] : boxes)
            QTest::addRow("%s %s", dialog, box) << dialog << box << name;
    };
    rows("FrmBookSell", {{"TxtBianHao", "图书编号"}, {"TxtBook", "图书名称"}, {"TxtChuBanShe", "出版社"},
                         {"TxtZuoZhe", "作者"}, {"TxtChuBanRQ", "出版日期"}, {"TxtDingJia", "定价"}, {"TxtBanCi", "版次"},
                         {"TxtISBN", "ISBN"}, {"TxtCongShu", "丛书"}, {"TxtGuanJianCi", "关键词"},
                         {"TxtJianJie", "内容简介"}});
    rows("FrmHuiYuan", {{"TxtCard", "会员帐(卡)号"}, {"TxtDengJi", "等级"}, {"TxtUName", "姓名"}, {"TxtUDanWei", "单位"},
                        {"TxtUDiZhi", "地址"}, {"TxtUMail", "E-mail"}, {"TxtUDianHua", "电话"}, {"TxtUMemo", "人生格言"}});
    rows("FrmSell", {{"TxtShuLiang", "数量*"}, {"TxtZheKou", "实际优惠*"}, {"TxtSJJinE", "实收金额*"}, {"TxtMemo", "原因或其他"}});
    rows("FrmTHGYS", {{"TxtShuLiang", "数量"}, {"TxtYuanYin", "退货原因"}, {"TxtMemo", "备注信息"}});
    rows("FrmTongJi", {{"TxtYear", "年"}, {"TxtNUM", "交易总数量"}});
}

// A screen reader names each box by the words of its label, not by the frame it stands in.
void TestSales::boxesAreNamedByTheirLabels()
{
    QFETCH(QString, dialog);
    QFETCH(QString, box);
    QFETCH(QString, name);
    ScriptedMessages shown;
    std::unique_ptr<ui::DataDialog> window(makeDialog(dialog));
    // The box must exist in the dialog for its name to be checked.
    QWidget *control = window->findChild<QWidget *>(box);
    QVERIFY(control);
    QCOMPARE(spokenName(control), name);
}

void TestSales::everyBoxIsNamedAndInsideItsFrame_data()
{
    QTest::addColumn<QString>("dialog");
    for (const char *dialog : {"FrmBookSell", "FrmHuiYuan", "FrmSell", "FrmTuiHuo", "FrmTHBook", "FrmTHGYS", "FrmToday",
                               "FrmTongJi"})
        QTest::newRow(dialog) << dialog;
}

void TestSales::everyBoxIsNamedAndInsideItsFrame()
{
    QFETCH(QString, dialog);
    ScriptedMessages shown;
    std::unique_ptr<ui::DataDialog> window(makeDialog(dialog));
    // Polishing applies the style and layout before the labels and frames are checked.
    window->ensurePolished();
    QCOMPARE(boxesWithoutLabels(window.get()), QStringList());
    QCOMPARE(controlsOutsideTheirFrames(window.get()), QStringList());
}

// QTEST_MAIN starts an application and runs every test slot. The moc include is needed because
// TestSales declares Q_OBJECT in this .cpp file.
QTEST_MAIN(TestSales)
#include "tst_sales.moc"
