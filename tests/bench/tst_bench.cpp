// A small generated shop, and every measure of the benchmark run on it once: each shows the
// same rows the program's way as the library's way. Timings are not judged here.

#include "Measures.h"
#include "ShopGenerator.h"

#include "Sql.h"
#include "TestDatabase.h"

#include "data/ProgramFolder.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The same scale feeds both the generator in initTestCase and the expected row counts from
// bench::shopSize, so changing it moves the shop and its expectations together.
constexpr double Scale = 0.01;

// The titles whose stock is not their deliveries less their sales and returns, or is below 0.
const char *const StockFaults =
    "SELECT count(*) FROM Book b "
    "WHERE b.库存量 < 0 OR b.库存量 <> (SELECT coalesce(sum(数量), 0) FROM 进书记录 WHERE 图书编号 = b.图书编号)"
    " - (SELECT coalesce(sum(数量), 0) FROM 售书记录 WHERE 图书编号 = b.图书编号)"
    " - (SELECT coalesce(sum(退货数量), 0) FROM 退货记录 WHERE 图书编号 = b.图书编号)";

} // namespace

// Builds one shop in initTestCase and shares it across every test; the tests run in declaration
// order, so bookingsKeepTheLedger, which writes to the shop, comes after those that read it
// unchanged.
class TestBench : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void generatedShopKeepsEveryRule_data();
    void generatedShopKeepsEveryRule();
    void generatorRefusesAnExistingFile();
    void eachMeasureShowsTheRowsOfItsRawTwin_data();
    void eachMeasureShowsTheRowsOfItsRawTwin();
    void processMeasuresRun_data();
    void processMeasuresRun();
    void bookingsKeepTheLedger();

private:
    // Returns the one named connection to the generated file, adding it on first use.
    QSqlDatabase shop();

    QTemporaryDir m_dir;
    QString m_file;
    bench::ShopFacts m_facts;
    std::unique_ptr<bench::Workbench> m_workbench;
    QList<bench::Measure> m_data;
    QList<bench::Measure> m_processes;
    // Stays not running when Xvfb is missing; cleanupTestCase checks its state before stopping it.
    QProcess m_display;   // an X server of the test's own, for the start measure
};

void TestBench::initTestCase()
{
    // A skip in initTestCase skips every test of the class.
    if (!TestDatabase::driverAvailable())
        QSKIP("Qt's SQLite driver (package libqt6sql6-sqlite) is not installed");
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("DataBase")));
    // The file sits in a DataBase folder inside the temporary directory, which is removed with the
    // test object.
    m_file = m_dir.filePath(QStringLiteral("DataBase/QLSWDataBase.mdb"));
    bench::GeneratorOptions options;
    options.file = m_file;
    options.scale = Scale;
    options.seed = 7;
    options.lastDay = QDate(2026, 3, 5);
    options.layTool = QStringLiteral(QLSW_LAYDB);
    // An empty optional means success; otherwise it holds the message shown by QVERIFY2.
    const auto failure = bench::generateShop(options);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));

    data::setProgramFolderOverride(bench::shopFolder(m_file));
    // Fills m_facts; its title is checked again in bookingsKeepTheLedger.
    const auto unread = bench::readFacts(m_file, m_facts);
    QVERIFY2(!unread, qPrintable(unread.value_or(QString())));
    m_workbench = std::make_unique<bench::Workbench>(m_facts);
    const auto unopened = m_workbench->open();
    QVERIFY2(!unopened, qPrintable(unopened.value_or(QString())));
    // The measure lists are built once here, and the _data functions below turn each entry into a
    // row, so they depend on this having run.
    m_data = m_workbench->dataMeasures();
    m_processes = m_workbench->processMeasures(
        {QStringLiteral(QLSW_BENCH), QStringLiteral(QLSW_PROGRAM), QStringLiteral(QLSW_MINIMAL)});

    // The start is measured on an X server of the test's own, never on the display of whoever
    // runs the test: run through sudo from a desktop, that would be root's program on it. The
    // server does not reset when a client's look at the display closes, so that the next client
    // never meets it in its reset.
    qunsetenv("DISPLAY");
    // DISPLAY is already unset, so if Xvfb is missing or does not start, DISPLAY stays empty and
    // processMeasuresRun skips the start measures.
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (!xvfb.isEmpty()) {
        m_display.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-noreset")});
        // With -displayfd 1, Xvfb writes its display number on standard output once it is ready;
        // the colon turns that number into a DISPLAY value such as ":1".
        if (m_display.waitForStarted(10000) && m_display.waitForReadyRead(10000))
            qputenv("DISPLAY", ":" + m_display.readLine().trimmed());
    }
}

void TestBench::cleanupTestCase()
{
    // The workbench goes first, then the named connection; Qt's removeDatabase expects no open use
    // of that connection to remain.
    m_workbench.reset();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-shop"));
    if (m_display.state() != QProcess::NotRunning) {
        m_display.terminate();
        m_display.waitForFinished(5000);
    }
}

QSqlDatabase TestBench::shop()
{
    const QString name = QStringLiteral("bench-shop");
    // Later calls reuse the connection, so every test reads the same open file.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(m_file);
    db.open();
    return db;
}

// Each rule of the schema and of the shop's ledger, as a query that counts what breaks it.
void TestBench::generatedShopKeepsEveryRule_data()
{
    // Row counts are derived from Scale, the same value that generated the shop.
    const bench::ShopSize size = bench::shopSize(Scale);
    QTest::addColumn<QString>("sql");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("titles") << "SELECT count(*) FROM Book" << size.titles;
    QTest::newRow("sales") << "SELECT count(*) FROM 售书记录" << size.sales;
    QTest::newRow("deliveries") << "SELECT count(*) FROM 进书记录" << size.deliveries;
    QTest::newRow("returns") << "SELECT count(*) FROM 退货记录" << size.returns;
    // The walk-in card 'Guest' is not a member, so it is left out of the count.
    QTest::newRow("members besides the walk-in card") << "SELECT count(*) FROM 会员表 WHERE 会员卡号 <> 'Guest'" << size.members;
    QTest::newRow("foreign keys") << "SELECT count(*) FROM pragma_foreign_key_check" << qint64(0);
    QTest::newRow("integrity") << "SELECT count(*) FROM pragma_integrity_check WHERE integrity_check <> 'ok'" << qint64(0);
    // The comparison yields 1 only when the file is in WAL mode.
    QTest::newRow("journal") << "SELECT journal_mode = 'wal' FROM pragma_journal_mode" << qint64(1);
    // A top-level category names itself as its parent; any sub-category whose parent is not like
    // that counts as a fault.
    QTest::newRow("sub-categories name a top level that names itself")
        << "SELECT count(*) FROM 图书分类 c JOIN 图书分类 p ON p.图书分类号 = c.所属父类编号 "
           "WHERE p.所属父类编号 <> p.图书分类号" << qint64(0);
    QTest::newRow("titles sit in sub-categories")
        << "SELECT count(*) FROM Book b JOIN 图书分类 c USING (图书分类号) WHERE c.所属父类编号 = c.图书分类号" << qint64(0);
    // The GLOB matches any name that contains a Latin letter; empty names are counted too.
    QTest::newRow("titles are Chinese") << "SELECT count(*) FROM Book WHERE 书名 GLOB '*[A-Za-z]*' OR 书名 = ''" << qint64(0);
    // For a title with 10 copies delivered, 3 sold and 2 returned, the stock must be exactly 5.
    QTest::newRow("stock is deliveries less sales and returns, never below 0") << StockFaults << qint64(0);
    // IS NOT also catches NULL: a title with no price row fails unless it has no delivery either;
    // rowid DESC picks the last delivery inserted.
    QTest::newRow("the purchase price is the latest delivery's unit price")
        << "SELECT count(*) FROM Book b LEFT JOIN 图书进价表 p USING (图书编号) "
           "WHERE p.进价 IS NOT (SELECT 单价 FROM 进书记录 WHERE 图书编号 = b.图书编号 ORDER BY rowid DESC LIMIT 1)"
        << qint64(0);
    // The four patterns cover one- and two-digit months and days with a trailing dot, for example
    // '2024-3-7.' or '2025-11-23.'.
    QTest::newRow("sale dates: year-month-day. without leading zeros")
        << "SELECT count(*) FROM 售书记录 WHERE NOT (日期 GLOB '202[3-6]-[1-9]-[1-9].' "
           "OR 日期 GLOB '202[3-6]-[1-9]-[1-3][0-9].' OR 日期 GLOB '202[3-6]-1[0-2]-[1-9].' "
           "OR 日期 GLOB '202[3-6]-1[0-2]-[1-3][0-9].')" << qint64(0);
    // The last date matches lastDay in initTestCase; the first lies three years before it.
    QTest::newRow("sales run in date order over three years to the last day")
        << "SELECT (SELECT 日期 FROM 售书记录 ORDER BY rowid LIMIT 1) = '2023-3-6.' "
           "AND (SELECT 日期 FROM 售书记录 ORDER BY rowid DESC LIMIT 1) = '2026-3-5.'" << qint64(1);
    // Integer arithmetic truncates: 33 member sales out of 100 give 33, which lies inside the
    // range.
    QTest::newRow("about a third of the sales go to members")
        << "SELECT sum(会员卡号 <> 'Guest') * 100 / count(*) BETWEEN 28 AND 39 FROM 售书记录" << qint64(1);
    QTest::newRow("member sales carry known cards")
        << "SELECT count(*) FROM 售书记录 s LEFT JOIN 会员表 m USING (会员卡号) WHERE m.会员卡号 IS NULL" << qint64(0);
    // Amounts are rounded to cents: list price 39.8, 2 copies at 0.9 gives 71.64, and at most half
    // a cent of difference is allowed.
    QTest::newRow("the amount is the list price times copies and discount")
        << "SELECT count(*) FROM 售书记录 s JOIN Book b USING (图书编号) "
           "WHERE abs(s.实收金额 - round(b.定价 * s.数量 * s.实际打折, 2)) > 0.005" << qint64(0);
    // A member's level is the highest policy level whose threshold is at or below the member's
    // rounded total; a member who reaches no threshold must have '☆☆☆☆☆'.
    QTest::newRow("the member level is the one the purchases reach")
        << "SELECT count(*) FROM 会员表 m WHERE 会员卡号 <> 'Guest' AND 会员等级 IS NOT coalesce("
           "(SELECT 会员级别 FROM 会员政策 WHERE 会员标准 <= (SELECT round(coalesce(sum(实收金额), 0)) FROM 售书记录 "
           "WHERE 会员卡号 = m.会员卡号) ORDER BY 会员标准 DESC LIMIT 1), '☆☆☆☆☆')" << qint64(0);
    // A member needs a login whose role is 会员, and IS NOT also counts a missing login; an employee
    // only needs a login row.
    QTest::newRow("every member and employee has a login with the role")
        << "SELECT (SELECT count(*) FROM 会员表 m LEFT JOIN Admin a ON a.用户ID = m.会员卡号 "
           "WHERE a.用户身份 IS NOT '会员' AND m.会员卡号 <> 'Guest') "
           "+ (SELECT count(*) FROM 员工表 e LEFT JOIN Admin a ON a.用户ID = e.员工帐号 WHERE a.用户ID IS NULL)" << qint64(0);
    QTest::newRow("a title came in with its first delivery")
        << "SELECT count(*) FROM Book b WHERE 入库时间 IS NOT (SELECT min(进书日期) FROM 进书记录 WHERE 图书编号 = b.图书编号)"
        << qint64(0);
    // The return date must not precede the earliest delivery of that title from the same supplier.
    QTest::newRow("a return follows the delivery it returns from")
        << "SELECT count(*) FROM 退货记录 r WHERE 退货日期 < (SELECT min(进书日期) FROM 进书记录 d "
           "WHERE d.图书编号 = r.图书编号 AND d.供应商编号 = r.供应商编号)" << qint64(0);
    QTest::newRow("returns come from a supplier that delivered the title")
        << "SELECT count(*) FROM 退货记录 r WHERE NOT EXISTS (SELECT 1 FROM 进书记录 d "
           "WHERE d.供应商编号 = r.供应商编号 AND d.图书编号 = r.图书编号)" << qint64(0);
    QTest::newRow("feedback") << "SELECT count(*) > 0 FROM 反馈信息" << qint64(1);
}

void TestBench::generatedShopKeepsEveryRule()
{
    QFETCH(QString, sql);
    QFETCH(qint64, expected);
    QCOMPARE(scalar(shop(), sql), QVariant(expected));
}

void TestBench::generatorRefusesAnExistingFile()
{
    bench::GeneratorOptions options;
    options.file = m_file;
    options.scale = Scale;
    options.lastDay = QDate(2026, 3, 5);
    options.layTool = QStringLiteral(QLSW_LAYDB);
    const qint64 sales = countRows(shop(), QStringLiteral("售书记录"));
    // The existing file must be refused, and the sales count must stay the same, so the file is
    // left as it was.
    QVERIFY(bench::generateShop(options).has_value());
    QCOMPARE(countRows(shop(), QStringLiteral("售书记录")), sales);
}

void TestBench::eachMeasureShowsTheRowsOfItsRawTwin_data()
{
    QTest::addColumn<int>("index");
    // Each row is tagged with the measure's name, so a failure names the measure.
    for (int i = 0; i < m_data.size(); ++i)
        QTest::newRow(qPrintable(m_data.at(i).name)) << i;
}

void TestBench::eachMeasureShowsTheRowsOfItsRawTwin()
{
    QFETCH(int, index);
    const bench::Measure &m = m_data.at(index);
    if (m.before)
        m.before();
    const bench::Outcome program = m.program(true);
    if (m.before)
        m.before();
    const bench::Outcome raw = m.raw(true);
    QVERIFY2(program.ok(), qPrintable(program.error));
    QVERIFY2(raw.ok(), qPrintable(raw.error));
    // An empty result on both sides is not accepted as agreement.
    QVERIFY(!program.rows.isEmpty() || program.count > 0);
    QCOMPARE(program.rows.size(), raw.rows.size());
    QCOMPARE(program.rows, raw.rows);
    QCOMPARE(program.count, raw.count);
    QCOMPARE(program.totals, raw.totals);
}

void TestBench::processMeasuresRun_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < m_processes.size(); ++i)
        QTest::newRow(qPrintable(m_processes.at(i).name)) << i;
}

void TestBench::processMeasuresRun()
{
    QFETCH(int, index);
    const bench::Measure &m = m_processes.at(index);
    // Start measures need the test's own X server; the other process measures run without it.
    if (m.name.startsWith(QLatin1String("start")) && qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("no X server of the test's own: Xvfb (package xvfb) is not installed or did not start");
    const bench::Outcome program = m.program(true);
    const bench::Outcome raw = m.raw(true);
    QVERIFY2(program.ok(), qPrintable(program.error));
    QVERIFY2(raw.ok(), qPrintable(raw.error));
    // Each way must report a positive figure.
    QVERIFY(program.reported > 0);
    QVERIFY(raw.reported > 0);
    QCOMPARE(program.count, raw.count);
}

// A sale and a delivery booked both ways, as their measures book them: the ledger still adds up.
void TestBench::bookingsKeepTheLedger()
{
    const qint64 sales = countRows(shop(), QStringLiteral("售书记录"));
    for (const char *name : {"FrmSell sale booking", "FrmBookDengJi delivery booking"}) {
        const auto m = std::find_if(m_data.cbegin(), m_data.cend(),
                                    [name](const bench::Measure &measure) { return measure.name == QLatin1String(name); });
        QVERIFY2(m != m_data.cend(), name);
        // Both ways book, so the sale booking adds two sales rows, and the delivery booking is
        // booked twice as well.
        for (const auto &way : {m->program, m->raw}) {
            const bench::Outcome outcome = way(false);
            QVERIFY2(outcome.ok(), qPrintable(outcome.error));
        }
    }
    // Only the sale booking adds to this table: one row each from the program's way and the raw
    // way.
    QCOMPARE(countRows(shop(), QStringLiteral("售书记录")), sales + 2);
    // The bookings must keep the stock rule that held for the freshly generated shop.
    QCOMPARE(scalar(shop(), QString::fromUtf8(StockFaults)), QVariant(qint64(0)));
    // Exactly one purchase-price row for the facts' title must hold 20.5 after the two delivery
    // bookings.
    QCOMPARE(countRows(shop(), QStringLiteral("图书进价表"), QStringLiteral("图书编号 = ? AND 进价 = 20.5"), {m_facts.title}), 1);
}

QTEST_MAIN(TestBench)
#include "tst_bench.moc"
