#include "ScriptedMessages.h"
#include "TestDatabase.h"

#include "data/DataSource.h"
#include "platform/Clock.h"
#include "sales/ReturnBooking.h"
#include "sales/ReturnChain.h"
#include "sales/SaleBooking.h"
#include "sales/SaleChain.h"
#include "sales/Sales.h"
#include "sales/SalesTotals.h"
#include "sales/Statistics.h"
#include "session/Session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QThread>
#include <QtTest>

#include <atomic>

using ui::Answer;

namespace {

// One statement of the test's own set-up, its values bound in order.
void run(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text() + QStringLiteral(" in ") + sql));
    for (const QVariant &v : values)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text() + QStringLiteral(" in ") + sql));
}

QVariant valueOf(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return QVariant();
    return q.value(0);
}

void addTitle(QSqlDatabase db, const QString &number, const QString &name, const QVariant &price, const QVariant &stock)
{
    run(db,
        QStringLiteral("INSERT INTO Book (图书编号, 书名, 出版社, 作者, 出版日期, 定价, 版次, ISBN, 丛书, 关键词, 内容简介, 库存量) "
                       "VALUES (?, ?, '青岚出版社', '张三', '2002-5', ?, '第1版', '7-111-1', '无', '小说', '简介', ?)"),
        {number, name, price, stock});
}

void addMember(QSqlDatabase db, const QString &card, const QVariant &level, const QString &name = QStringLiteral("李四"),
               const QVariant &sex = QStringLiteral("男"))
{
    run(db,
        QStringLiteral("INSERT INTO 会员表 (会员卡号, 会员等级, 姓名, 性别, 地址, 单位, 电子邮件, 电话, 人生格言, 注册日期) "
                       "VALUES (?, ?, ?, ?, '青岚路2号', '青岚中学', 'li@example.com', '12345', '读书好', '2003-01-01 08:00:00')"),
        {card, level, name, sex});
}

void addSupplier(QSqlDatabase db, const QString &number, const QString &name)
{
    run(db,
        QStringLiteral("INSERT INTO 供应商 (供应商编号, 供应商, 地址, 网址, 联系人, 电话, 传真, 电子邮件, 单位简介) "
                       "VALUES (?, ?, '书城路1号', 'http://s.example.com', '王五', '8888', '8889', 's@example.com', '老牌书商')"),
        {number, name});
}

void addDelivery(QSqlDatabase db, const QString &supplier, const QString &book, const QVariant &price,
                 const QString &when)
{
    run(db,
        QStringLiteral("INSERT INTO 进书记录 (供应商编号, 图书编号, 数量, 单价, 折扣, 金额, 进书日期, 备注) "
                       "VALUES (?, ?, 10, ?, 1, 100, ?, '无')"),
        {supplier, book, price, when});
}

void addSale(QSqlDatabase db, const QString &book, int quantity, const QString &card, const QVariant &amount,
             const QString &date)
{
    run(db,
        QStringLiteral("INSERT INTO 售书记录 (图书编号, 数量, 会员卡号, 实际打折, 实收金额, 日期, 备注) VALUES (?, ?, ?, 1, ?, ?, '无')"),
        {book, quantity, card, amount, date});
}

void setPrice(QSqlDatabase db, const QString &book, const QVariant &price)
{
    run(db, QStringLiteral("INSERT OR REPLACE INTO 图书进价表 (图书编号, 进价, 进书日期) VALUES (?, ?, '2003-01-01 08:00:00')"),
        {book, price});
}

QString levelOf(QSqlDatabase db, const QString &card)
{
    return valueOf(db, QStringLiteral("SELECT 会员等级 FROM 会员表 WHERE 会员卡号 = ?"), {card}).toString();
}

qint64 stockOfTitle(QSqlDatabase db, const QString &book)
{
    return valueOf(db, QStringLiteral("SELECT 库存量 FROM Book WHERE 图书编号 = ?"), {book}).toLongLong();
}

qint64 rowsOf(QSqlDatabase db, const QString &table)
{
    return valueOf(db, QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

// What a failed booking must leave as it was: the sales, the stock and the members.
QString saleTables(QSqlDatabase db)
{
    return valueOf(db, QStringLiteral("SELECT (SELECT count(*) || '/' || total(实收金额) FROM 售书记录) || '|' || "
                                      "(SELECT group_concat(图书编号 || '=' || 库存量) FROM Book) || '|' || "
                                      "(SELECT group_concat(会员卡号 || '=' || coalesce(会员等级, '-')) FROM 会员表)"))
        .toString();
}

QString returnTables(QSqlDatabase db)
{
    return valueOf(db, QStringLiteral("SELECT (SELECT count(*) FROM 退货记录) || '|' || "
                                      "(SELECT group_concat(图书编号 || '=' || 库存量) FROM Book)"))
        .toString();
}

void fixClock(const QDate &day)
{
    platform::setClockForTesting([day] { return QDateTime(day, QTime(10, 30, 0)); });
}

// The hand-over values of a sale as the first two steps leave them.
void handOverSale(const QString &book, const QString &name, const QString &price, const QString &card,
                  const QString &buyer, const QString &level)
{
    Module1::BookID = book;
    Module1::BookName = name;
    Module1::BookDingJia = price;
    Module1::HYCard = card;
    Module1::HYName = buyer;
    Module1::HYDengJi = level;
}

void fillCheckout(FrmSell &sell, const QString &quantity, const QString &discount, const QString &amount)
{
    sell.TxtShuLiang->setText(quantity);
    sell.TxtShuLiang_LostFocus();
    sell.TxtZheKou->setText(discount);
    sell.TxtZheKou_LostFocus();
    if (!amount.isNull())
        sell.TxtSJJinE->setText(amount);
}

// Stands in for every modal dialog's exec(): records the dialog's name and lets `drive` act in
// it; the answer is the dialog's result after the drive (Rejected unless a handler closed it).
class ExecStandIn
{
public:
    explicit ExecStandIn(std::function<void(QDialog &)> drive)
        : m_drive(std::move(drive))
    {
        ui::setDialogExecForTesting([this](QDialog &dialog) {
            m_names << dialog.objectName();
            dialog.setResult(QDialog::Rejected);
            dialog.show();
            QCoreApplication::processEvents();   // the activation
            m_drive(dialog);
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

} // namespace

class TestSales : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void saleDateTextHasNoLeadingZeros_data();
    void saleDateTextHasNoLeadingZeros();
    void quantityIsAWholeNumberFromOneTo32767_data();
    void quantityIsAWholeNumberFromOneTo32767();
    void totalsRoundHalfToEven_data();
    void totalsRoundHalfToEven();
    void memberLevelFollowsTheTotal_data();
    void memberLevelFollowsTheTotal();
    void memberLevelNeedsEveryPolicyRow_data();
    void memberLevelNeedsEveryPolicyRow();
    void twoTillsNeverOversell();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TestSales::init()
{
    m_db = std::make_unique<TestDatabase>();
    REQUIRE_TEST_DATABASE(*m_db);
    Module1::resetForTesting();
    fixClock(QDate(2003, 3, 5));
}

void TestSales::cleanup()
{
    platform::setClockForTesting({});
    ui::setDialogExecForTesting(nullptr);
    Module1::setProgramEndForTesting({});
    m_db.reset();
}

// --- rules ---------------------------------------------------------------------------------

void TestSales::saleDateTextHasNoLeadingZeros_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("text");
    QTest::newRow("5 March") << QDate(2003, 3, 5) << QStringLiteral("2003-3-5.");
    QTest::newRow("30 March") << QDate(2003, 3, 30) << QStringLiteral("2003-3-30.");
    QTest::newRow("16 December") << QDate(2026, 12, 16) << QStringLiteral("2026-12-16.");
}

void TestSales::saleDateTextHasNoLeadingZeros()
{
    QFETCH(QDate, day);
    QFETCH(QString, text);
    QCOMPARE(sales::saleDateText(day), text);
}

void TestSales::quantityIsAWholeNumberFromOneTo32767_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("quantity");   // 0: refused
    QTest::newRow("1") << QStringLiteral("1") << 1;
    QTest::newRow("32767") << QStringLiteral("32767") << 32767;
    QTest::newRow("leading zero") << QStringLiteral("03") << 3;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("-2") << QStringLiteral("-2") << 0;
    QTest::newRow("2.5") << QStringLiteral("2.5") << 0;
    QTest::newRow("1e3") << QStringLiteral("1e3") << 0;
    QTest::newRow("abc") << QStringLiteral("abc") << 0;
    QTest::newRow("blank before") << QStringLiteral(" 3") << 0;
    QTest::newRow("32768") << QStringLiteral("32768") << 0;
    QTest::newRow("full-width digit") << QStringLiteral("３") << 0;
}

void TestSales::quantityIsAWholeNumberFromOneTo32767()
{
    QFETCH(QString, text);
    QFETCH(int, quantity);
    QCOMPARE(sales::parseQuantity(text).value_or(0), quantity);
}

void TestSales::totalsRoundHalfToEven_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("rounded");   // invalid: no number
    QTest::newRow("99.5") << QVariant(99.5) << QVariant(qint64(100));
    QTest::newRow("100.5") << QVariant(100.5) << QVariant(qint64(100));
    QTest::newRow("101.5") << QVariant(101.5) << QVariant(qint64(102));
    QTest::newRow("-0.5") << QVariant(-0.5) << QVariant(qint64(0));
    QTest::newRow("beyond 32 bits") << QVariant(qint64(5000000000)) << QVariant(qint64(5000000000));
    QTest::newRow("text number") << QVariant(QStringLiteral("250.5")) << QVariant(qint64(250));
    QTest::newRow("missing") << QVariant() << QVariant();
    QTest::newRow("text") << QVariant(QStringLiteral("abc")) << QVariant();
    QTest::newRow("beyond 64 bits") << QVariant(1e19) << QVariant();
}

void TestSales::totalsRoundHalfToEven()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, rounded);
    const std::optional<qint64> got = sales::roundedWhole(value);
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

    const QVariantList policy;
    QTest::newRow("total equal to a threshold") << "☆☆☆☆☆" << policy << QVariantList{300} << "★★☆☆☆";
    QTest::newRow("99.5 counts as 100") << "☆☆☆☆☆" << policy << QVariantList{60, 39.5} << "★☆☆☆☆";
    QTest::newRow("below the first threshold keeps no level") << "☆☆☆☆☆" << policy << QVariantList{99.4} << "☆☆☆☆☆";
    QTest::newRow("100.5 counts as 100")
        << "☆☆☆☆☆" << QVariantList{100, 101, 500, 800, 1000} << QVariantList{100.5} << "★☆☆☆☆";
    QTest::newRow("101.5 counts as 102")
        << "☆☆☆☆☆" << QVariantList{100, 102, 500, 800, 1000} << QVariantList{101.5} << "★★☆☆☆";
    QTest::newRow("a higher level is lowered") << "★★★★★" << policy << QVariantList{350} << "★★☆☆☆";
    QTest::newRow("all thresholds equal, reached")
        << "★☆☆☆☆" << QVariantList{200, 200, 200, 200, 200} << QVariantList{200} << "★★★★★";
    QTest::newRow("all thresholds equal, not reached")
        << "★★★☆☆" << QVariantList{200, 200, 200, 200, 200} << QVariantList{199} << "★★★☆☆";
    QTest::newRow("total beyond 32 bits")
        << "☆☆☆☆☆" << policy << QVariantList{qint64(3000000000), qint64(3000000000)} << "★★★★★";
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
    for (int i = 0; i < thresholds.size(); ++i)
        run(db, QStringLiteral("UPDATE 会员政策 SET 会员标准 = ? WHERE 会员级别 = ?"), {thresholds[i], sales::starLevels()[i]});
    for (const QVariant &amount : amounts)
        addSale(db, QStringLiteral("B1"), 1, QStringLiteral("M1"), amount, QStringLiteral("2003-3-5."));

    data::DataSource source;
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
    const QString noRow = QStringLiteral("DELETE FROM 会员政策 WHERE 会员级别 = '★★★☆☆'");
    const QString noValue = QStringLiteral("UPDATE 会员政策 SET 会员标准 = NULL WHERE 会员级别 = '★★★★★'");
    QTest::newRow("missing policy row") << noRow << "M1" << false;
    QTest::newRow("threshold without value") << noValue << "M1" << false;
    QTest::newRow("walk-in buyer is not checked") << noRow << "Guest" << true;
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
    if (!damage.isEmpty())
        run(db, damage);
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
    db.close();

    std::atomic<int> booked{0}, short_{0}, failed{0};
    auto till = [&] {
        data::DataSource source;
        if (source.open().isValid()) {
            failed += attempts;
            return;
        }
        for (int i = 0; i < attempts; ++i) {
            const sales::Sale sale{QStringLiteral("B1"), 1, QStringLiteral("M1"), 1, 10, QStringLiteral("2003-3-5."),
                                   QStringLiteral("无")};
            switch (sales::bookSale(source, sale).status) {
            case sales::BookingStatus::Booked: ++booked; break;
            case sales::BookingStatus::StockShort: ++short_; break;
            default: ++failed; break;
            }
        }
    };
    std::unique_ptr<QThread> one(QThread::create(till));
    std::unique_ptr<QThread> two(QThread::create(till));
    one->start();
    two->start();
    QVERIFY(one->wait(120000));
    QVERIFY(two->wait(120000));

    db = m_db->raw();
    QCOMPARE(failed.load(), 0);
    QCOMPARE(booked.load(), stock);
    QCOMPARE(short_.load(), 2 * attempts - stock);
    QCOMPARE(rowsOf(db, QStringLiteral("售书记录")), qint64(stock));
    QCOMPARE(stockOfTitle(db, QStringLiteral("B1")), qint64(0));
    QCOMPARE(levelOf(db, QStringLiteral("M1")), QStringLiteral("★★★★★"));   // 3000 paid
}

QTEST_MAIN(TestSales)
#include "tst_sales.moc"
