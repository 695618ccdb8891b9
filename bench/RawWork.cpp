#include "RawWork.h"

#include "Statement.h"

#include "data/BlockReader.h"
#include "data/Connection.h"
#include "sales/SalesTotalQueries.h"
#include "session/Logins.h"
#include "session/MemberLevels.h"

#include <QByteArray>
#include <QVariantList>

#include <sqlite3.h>

#include <cmath>
#include <optional>
#include <vector>

namespace bench::raw {

namespace {

// A row's values as both ways show them: the columns named, or all of them.
QStringList rowTexts(const Statement &q, const QList<int> &columns)
{
    QStringList texts;
    texts.reserve(columns.size());
    for (int c : columns)
        texts << cellText(q.value(c));
    return texts;
}

QStringList rowTexts(const Statement &q)
{
    QList<int> all;
    for (int c = 0; c < q.columns(); ++c)
        all << c;
    return rowTexts(q, all);
}

QString quotedName(const QString &name)
{
    return data::quoted(name);
}

Outcome failed(const QString &why)
{
    Outcome outcome;
    outcome.error = why;
    return outcome;
}

// The rows a grid shows first, read as values (as a model caches them), the statement finished
// after them; `fetched` says how many there were. A row set with key columns (qlsw_key…) is read
// in the order of its key, which is not shown, as the grid reads it.
Outcome screen(sqlite3 *db, const QString &sql, const QVariantList &params, bool collect, int *fetched = nullptr)
{
    QStringList keys;
    QList<int> shown;
    {
        const Statement probe(db, sql, params);
        if (!probe.error().isEmpty())
            return failed(probe.error());
        for (int c = 0; c < probe.columns(); ++c) {
            if (data::isKeyColumn(probe.name(c)))
                keys << quotedName(probe.name(c));
            else
                shown << c;
        }
    }
    const QString ordered = keys.isEmpty() ? sql
                                           : QStringLiteral("SELECT * FROM (%1) ORDER BY %2 LIMIT %3")
                                                 .arg(sql, keys.join(QStringLiteral(", ")), QString::number(ScreenRows));
    Statement q(db, ordered, params);
    Outcome outcome;
    std::vector<QVariantList> values;
    values.reserve(ScreenRows);
    while (int(values.size()) < ScreenRows && q.next()) {
        if (collect)
            outcome.rows << rowTexts(q, shown);
        QVariantList row;
        for (int c : std::as_const(shown))
            row << q.value(c);
        values.push_back(std::move(row));
    }
    if (fetched)
        *fetched = int(values.size());
    outcome.error = q.error();
    return outcome;
}

QVariant single(sqlite3 *db, const QString &sql, const QVariantList &params, QString &error)
{
    Statement q(db, sql, params);
    const QVariant value = q.next() ? q.value(0) : QVariant();
    error = q.error();
    return value;
}

// The totals as the total boxes show them: "0" in each when the period holds no sale, else the
// copies in full and each amount, summed in ten-thousandths, divided once and written with at
// most 15 significant digits; "" for a sum without a value.
bool totals(sqlite3 *db, const QString &sql, const QVariantList &params, Outcome &outcome)
{
    Statement q(db, sql, params);
    if (q.next()) {
        bool none = true;
        for (int c = 0; c < q.columns(); ++c) {
            const QVariant v = q.value(c);
            none = none && v.isNull();
            if (v.isNull())
                outcome.totals << QString();
            else if (c == 0)
                outcome.totals << cellText(v);
            else
                outcome.totals << cellText(double(v.toLongLong()) / 10000 + 0.0);
        }
        if (none)
            outcome.totals = QStringList(q.columns(), QStringLiteral("0"));
    }
    outcome.error = q.error();
    return outcome.ok();
}

// BEGIN IMMEDIATE at construction, ROLLBACK at destruction unless committed.
class Unit
{
public:
    explicit Unit(sqlite3 *db) : m_db(db) { m_active = execute(db, "BEGIN IMMEDIATE", m_error); }
    ~Unit()
    {
        QString ignored;
        if (m_active)
            execute(m_db, "ROLLBACK", ignored);
    }
    bool isActive() const { return m_active; }
    QString error() const { return m_error; }
    bool commit()
    {
        m_active = false;
        return execute(m_db, "COMMIT", m_error);
    }

private:
    sqlite3 *m_db;
    bool m_active = false;
    QString m_error;
};

// The first writes of a booking inside its unit: the ledger row, then the title's stock moved
// by `change`. Answers the failure, if any.
std::optional<QString> bookLedgerRow(sqlite3 *h, const QString &insertSql, const QVariantList &row,
                                     const QString &title, qint64 change)
{
    Statement insert(h, insertSql, row);
    if (!insert.run())
        return insert.error();
    QString error;
    const qint64 stock = single(h, QStringLiteral("SELECT 库存量 FROM Book WHERE 图书编号 = ?"), {title}, error)
                             .toLongLong() + change;
    if (!error.isEmpty())
        return error;
    Statement move(h, QStringLiteral("UPDATE Book SET 库存量 = ? WHERE 图书编号 = ?"), {stock, title});
    if (!move.run())
        return move.error();
    return std::nullopt;
}

} // namespace

Connection::Connection(const QString &file, bool readOnly)
{
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_db, 5000);
    const QByteArray pragmas = QStringLiteral("PRAGMA foreign_keys = ON; PRAGMA cache_size = -%1; PRAGMA journal_size_limit = %2;")
                                   .arg(data::CacheKiB).arg(data::JournalLimitBytes).toUtf8();
    if (!execute(m_db, pragmas.constData(), m_error)) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

Connection::~Connection()
{
    sqlite3_close(m_db);
}

Outcome openGrid(Connection &db, const QString &tableOrView, bool collect)
{
    return screen(db.handle(), QStringLiteral("SELECT * FROM %1").arg(quotedName(tableOrView)), {}, collect);
}

// The yardstick of the search is SQLite's own LIKE over the same column, which folds ASCII
// letters alone; the benchmark's words are Chinese, so both find the same titles.
Outcome searchCatalogue(Connection &db, const QString &column, const QString &words, bool collect)
{
    const QString where = QStringLiteral("FROM 读者查询 WHERE %1 LIKE ?").arg(quotedName(column));
    const QVariantList pattern{QStringLiteral("%") + words + QStringLiteral("%")};
    int fetched = 0;
    Outcome outcome = screen(db.handle(), QStringLiteral("SELECT * ") + where, pattern, collect, &fetched);
    if (!outcome.ok())
        return outcome;
    // The titles the screenful holds are all there are when it is not full.
    if (fetched < ScreenRows) {
        outcome.count = fetched;
        return outcome;
    }
    QString error;
    outcome.count = single(db.handle(), QStringLiteral("SELECT count(*) ") + where, pattern, error).toLongLong();
    outcome.error = error;
    return outcome;
}

// The totals read the ledger, not 基本统计 (they need no column of Book), in whole
// ten-thousandths; each title's sales are summed first and its purchase price joined once.
QString ledgerTotals(const QString &where)
{
    return QStringLiteral("SELECT sum(t.q), sum(t.a), sum(t.a - CAST(round(p.进价 * 10000) AS INTEGER) * t.q) "
                          "FROM (SELECT 图书编号, sum(数量) AS q, sum(CAST(round(实收金额 * 10000) AS INTEGER)) AS a "
                          "FROM 售书记录%1 GROUP BY 图书编号) AS t "
                          "LEFT JOIN 图书进价表 AS p ON p.图书编号 = t.图书编号")
        .arg(where);
}

// The sales of a period in booking order: the rows between the period's first and last sale
// (the program's select, which is plain SQL; the naive select sorts the whole period).
Outcome periodGrid(Connection &db, const QString &pattern, bool collect)
{
    return screen(db.handle(), sales::periodSalesSelect(sales::Period{pattern}), {pattern}, collect);
}

Outcome periodStatistics(Connection &db, const QString &pattern, bool collect)
{
    Outcome outcome = periodGrid(db, pattern, collect);
    if (outcome.ok())
        totals(db.handle(), ledgerTotals(QStringLiteral(" WHERE 日期 LIKE ?")), {pattern}, outcome);
    return outcome;
}

Outcome allSales(Connection &db, bool collect)
{
    Outcome outcome = screen(db.handle(), QStringLiteral("SELECT * FROM 基本统计"), {}, collect);
    if (outcome.ok())
        totals(db.handle(), ledgerTotals(QString()), {}, outcome);
    return outcome;
}

Outcome naivePeriodTotals(Connection &db, const QString &pattern)
{
    Outcome outcome;
    totals(db.handle(),
           QStringLiteral("SELECT sum(s.数量), sum(CAST(round(s.实收金额 * 10000) AS INTEGER)), "
                          "sum(CAST(round(s.实收金额 * 10000) AS INTEGER) - CAST(round(p.进价 * 10000) AS INTEGER) * s.数量) "
                          "FROM 售书记录 AS s LEFT JOIN 图书进价表 AS p ON p.图书编号 = s.图书编号 WHERE s.日期 LIKE ?"),
           {pattern}, outcome);
    outcome.rows << outcome.totals;
    return outcome;
}

// A date text holds no letter and no wildcard, so LIKE selects exactly the rows that equal it,
// and it can take the date index (which ignores case, as LIKE does).
Outcome todaysSales(Connection &db, const QString &dateText, bool collect)
{
    Outcome outcome = periodGrid(db, dateText, collect);
    if (outcome.ok())
        totals(db.handle(),
               QStringLiteral("SELECT sum(数量), sum(CAST(round(实收金额 * 10000) AS INTEGER)) FROM 售书记录 WHERE 日期 LIKE ?"),
               {dateText}, outcome);
    return outcome;
}

Outcome memberPurchases(Connection &db, const QString &card, bool collect)
{
    return screen(db.handle(), QStringLiteral("SELECT * FROM 售书查询 WHERE 会员卡号 = ?"), {card}, collect);
}

// A row looked up by its key, as the sale's steps show it: a missing value is "".
Outcome keyedRow(Connection &db, const QString &sql, const QString &key)
{
    Statement q(db.handle(), sql, {key});
    Outcome outcome;
    if (q.next()) {
        QStringList texts;
        for (int c = 0; c < q.columns(); ++c)
            texts << q.value(c).toString();
        outcome.rows << texts;
    }
    outcome.error = q.error();
    return outcome;
}

Outcome lookUpTitle(Connection &db, const QString &number)
{
    return keyedRow(db, QStringLiteral("SELECT 图书编号, 书名, 出版社, 作者, 出版日期, 定价, 版次, ISBN, 丛书, 关键词, 内容简介 "
                                       "FROM Book WHERE 图书编号 = ?"), number);
}

Outcome lookUpMember(Connection &db, const QString &card)
{
    return keyedRow(db, QStringLiteral("SELECT 会员卡号, 姓名, 性别, 地址, 会员等级, 单位, 电子邮件, 电话, 人生格言 "
                                       "FROM 会员表 WHERE 会员卡号 = ?"), card);
}

Outcome checkTitle(const QString &file, const QString &number)
{
    Connection db(file, true);
    if (!db.isOpen())
        return failed(db.error());
    Statement q(db.handle(), QStringLiteral("SELECT * FROM Book WHERE 图书编号 = ?"), {number});
    Outcome outcome;
    outcome.count = 0;
    while (q.next()) {
        if (outcome.count++ == 0)
            outcome.rows << rowTexts(q);
    }
    outcome.error = q.error();
    return outcome;
}

Outcome lastMember(Connection &db)
{
    QString error;
    const qint64 rows = single(db.handle(), QStringLiteral("SELECT count(*) FROM 会员表"), {}, error).toLongLong();
    if (!error.isEmpty())
        return failed(error);
    Statement q(db.handle(), QStringLiteral("SELECT * FROM 会员表 LIMIT 1 OFFSET ?"), {rows - 1});
    Outcome outcome;
    outcome.count = rows;
    if (q.next())
        outcome.rows << rowTexts(q);
    outcome.error = q.error();
    return outcome;
}

// The same writes as the checkout: the stock lowered where it suffices, the sales row, the level
// the member's total reaches.
Outcome bookSale(Connection &db, const screen::SaleInput &sale)
{
    sqlite3 *h = db.handle();
    Unit unit(h);
    if (!unit.isActive())
        return failed(unit.error());
    Statement take(h, QStringLiteral("UPDATE Book SET 库存量 = 库存量 - ? WHERE 图书编号 = ? AND 库存量 >= ?"),
               {sale.quantity, sale.title, sale.quantity});
    if (!take.run())
        return failed(take.error());
    if (take.changes() != 1)
        return failed(QStringLiteral("not booked (stock)"));
    Statement insert(h, QStringLiteral("INSERT INTO 售书记录 (图书编号, 数量, 会员卡号, 实际打折, 实收金额, 日期, 备注) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {sale.title, sale.quantity, sale.card, sale.discount, sale.amount, sale.dateText, QStringLiteral("无")});
    if (!insert.run())
        return failed(insert.error());

    if (sale.card != logins::guestAccount()) {
        QString error;
        const qint64 total = qint64(std::nearbyint(
            single(h, QStringLiteral("SELECT sum(实收金额) FROM 售书记录 WHERE 会员卡号 = ?"), {sale.card}, error).toDouble()));
        if (!error.isEmpty())
            return failed(error);
        QString reached;
        for (const QString &each : members::starLevels()) {
            const QVariant threshold = single(h, QStringLiteral("SELECT 会员标准 FROM 会员政策 WHERE 会员级别 = ?"), {each}, error);
            if (!error.isEmpty() || threshold.isNull())
                return failed(error.isEmpty() ? QStringLiteral("会员政策数据丢失") : error);
            if (total >= qint64(std::nearbyint(threshold.toDouble())))
                reached = each;
        }
        if (!reached.isEmpty()) {
            Statement raise(h, QStringLiteral("UPDATE 会员表 SET 会员等级 = ? WHERE 会员卡号 = ?"), {reached, sale.card});
            if (!raise.run())
                return failed(raise.error());
        }
    }
    if (!unit.commit())
        return failed(unit.error());
    Outcome outcome;
    outcome.rows << QStringList{QStringLiteral("booked")};
    return outcome;
}

Outcome bookDelivery(Connection &db, const screen::DeliveryInput &delivery)
{
    sqlite3 *h = db.handle();
    Unit unit(h);
    if (!unit.isActive())
        return failed(unit.error());
    if (auto failure = bookLedgerRow(h, QStringLiteral("INSERT INTO 进书记录 (供应商编号, 图书编号, 数量, 单价, 折扣, 金额, 进书日期, 备注) "
                                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                     {delivery.supplier, delivery.title, delivery.quantity, delivery.unitPrice,
                                      delivery.discount, delivery.amount, delivery.stamp, QStringLiteral("无")},
                                     delivery.title, delivery.quantity))
        return failed(*failure);
    Statement price(h, QStringLiteral("UPDATE 图书进价表 SET 进价 = ?, 进书日期 = ? WHERE 图书编号 = ?"),
                {delivery.unitPrice, delivery.stamp, delivery.title});
    if (!price.run())
        return failed(price.error());
    if (price.changes() == 0) {
        Statement first(h, QStringLiteral("INSERT INTO 图书进价表 (图书编号, 进价, 进书日期) VALUES (?, ?, ?)"),
                    {delivery.title, delivery.unitPrice, delivery.stamp});
        if (!first.run())
            return failed(first.error());
    }
    if (!unit.commit())
        return failed(unit.error());
    Outcome outcome;
    outcome.rows << QStringList{QString::number(delivery.quantity)} << QStringList{cellText(delivery.unitPrice)};
    return outcome;
}

} // namespace bench::raw
