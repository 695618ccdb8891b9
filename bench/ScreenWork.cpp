#include "ScreenWork.h"

#include "MemberLevels.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/Lookup.h"

#include <QSqlQuery>
#include <QSqlQueryModel>

#include <cmath>
#include <optional>

namespace bench::screen {

namespace {

Outcome failed(const QSqlError &error)
{
    Outcome outcome;
    outcome.error = data::errorMessage(error);
    return outcome;
}

// What the grid shows before the user scrolls: the rows the lazy model fetched first.
void readScreen(data::DataSource &grid, Outcome &outcome, bool collect)
{
    QSqlQueryModel *model = grid.model();
    const int rows = model->rowCount();
    if (!collect)
        return;
    const int columns = model->columnCount();
    outcome.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << cellText(model->data(model->index(r, c)));
        outcome.rows << row;
    }
    if (model->lastError().isValid())
        outcome.error = data::errorMessage(model->lastError());
}

Outcome showGrid(data::DataSource &grid, bool collect)
{
    grid.model();   // the grid is bound from the window's creation on
    if (const QSqlError e = grid.refresh(); e.isValid())
        return failed(e);
    Outcome outcome;
    readScreen(grid, outcome, collect);
    return outcome;
}

// The totals of a selection, read back as text from the totals' own source.
bool readTotals(data::DataSource &totals, const QString &sql, const QVariantList &params, int columns, Outcome &outcome)
{
    totals.setSql(sql, params);
    if (const QSqlError e = totals.refresh(); e.isValid()) {
        outcome.error = data::errorMessage(e);
        return false;
    }
    const QSqlRecord row = totals.record();
    for (int i = 0; i < columns; ++i)
        outcome.totals << cellText(row.value(i));
    return true;
}

Outcome statistics(data::DataSource &grid, data::DataSource &totals, const QString &where, const QString &sums,
                   int columns, const QString &value, bool collect)
{
    grid.setSql(QStringLiteral("SELECT * FROM 基本统计 WHERE %1").arg(where), {value});
    Outcome outcome = showGrid(grid, collect);
    if (!outcome.ok())
        return outcome;
    readTotals(totals, QStringLiteral("SELECT %1 FROM 基本统计 WHERE %2").arg(sums, where), {value}, columns, outcome);
    return outcome;
}

Outcome keyedRow(data::DataSource &source, const QString &sql, const QString &key)
{
    source.setSql(sql, {key});
    if (const QSqlError e = source.refresh(); e.isValid())
        return failed(e);
    Outcome outcome;
    if (!source.isEmpty())
        outcome.rows << recordTexts(source.record());
    return outcome;
}

// The first writes of a booking inside its unit: the ledger row, then the title's stock moved
// by `change`. Answers the failure, if any.
std::optional<Outcome> bookLedgerRow(data::DataSource &source, const QString &ledger, const data::Values &row,
                                     const QString &title, qint64 change)
{
    if (const QSqlError e = source.append(ledger, row); e.isValid())
        return failed(e);
    source.setSql(QStringLiteral("SELECT * FROM Book WHERE 图书编号 = ?"), {title});
    if (const QSqlError e = source.refresh(); e.isValid())
        return failed(e);
    if (source.isEmpty()) {
        Outcome outcome;
        outcome.error = QStringLiteral("图书资料丢失");
        return outcome;
    }
    const qint64 stock = source.value(QStringLiteral("库存量")).toLongLong() + change;
    if (const QSqlError e = source.update(QStringLiteral("Book"), {{QStringLiteral("库存量"), stock}},
                                          {{QStringLiteral("图书编号"), title}});
        e.isValid())
        return failed(e);
    return std::nullopt;
}

} // namespace

Outcome openGrid(data::DataSource &grid, const QString &tableOrView, bool collect)
{
    grid.setTable(tableOrView);
    return showGrid(grid, collect);
}

Outcome searchCatalogue(data::DataSource &grid, const QString &column, const QString &words, bool collect)
{
    grid.setSql(QStringLiteral("SELECT * FROM 读者查询 WHERE %1 LIKE ?").arg(data::quoted(column)),
                {QStringLiteral("%") + words + QStringLiteral("%")});
    Outcome outcome = showGrid(grid, collect);
    if (outcome.ok())
        outcome.count = grid.rowCount();
    return outcome;
}

Outcome periodStatistics(data::DataSource &grid, data::DataSource &totals, const QString &pattern, bool collect)
{
    return statistics(grid, totals, QStringLiteral("日期 LIKE ?"),
                      QStringLiteral("sum(数量) AS 总数量, sum(实收金额) AS 总金额, sum(实收金额 - 进价 * 数量) AS 总盈利"),
                      3, pattern, collect);
}

Outcome todaysSales(data::DataSource &grid, data::DataSource &totals, const QString &dateText, bool collect)
{
    return statistics(grid, totals, QStringLiteral("日期 = ?"),
                      QStringLiteral("sum(数量) AS 总数量, sum(实收金额) AS 总金额"), 2, dateText, collect);
}

Outcome memberPurchases(data::DataSource &grid, const QString &card, bool collect)
{
    grid.setSql(QStringLiteral("SELECT * FROM 售书查询 WHERE 会员卡号 = ?"), {card});
    return showGrid(grid, collect);
}

Outcome lookUpTitle(data::DataSource &source, const QString &number)
{
    return keyedRow(source, QStringLiteral("SELECT * FROM Book WHERE 图书编号 = ?"), number);
}

Outcome lookUpMember(data::DataSource &source, const QString &card)
{
    return keyedRow(source, QStringLiteral("SELECT * FROM 会员表 WHERE 会员卡号 = ?"), card);
}

Outcome checkTitle(const QString &number)
{
    const data::LookupResult found = data::readOnlyLookup(QStringLiteral("SELECT * FROM Book WHERE 图书编号 = ?"), {number});
    Outcome outcome;
    if (!found.ok) {
        outcome.error = found.error;
        return outcome;
    }
    outcome.count = found.rows;
    if (found.rows > 0)
        outcome.rows << recordTexts(found.first);
    return outcome;
}

Outcome lastMember(data::DataSource &browser)
{
    browser.moveLast();
    Outcome outcome;
    if (browser.lastError().isValid())
        return failed(browser.lastError());
    outcome.count = browser.rowCount();
    outcome.rows << recordTexts(browser.record());
    return outcome;
}

Outcome bookSale(data::DataSource &source, const SaleInput &sale)
{
    data::Transaction unit(source);
    if (!unit.isActive())
        return failed(unit.error());
    if (auto failure = bookLedgerRow(source, QStringLiteral("售书记录"),
                                     {{QStringLiteral("图书编号"), sale.title},
                                      {QStringLiteral("数量"), sale.quantity},
                                      {QStringLiteral("会员卡号"), sale.card},
                                      {QStringLiteral("实际打折"), sale.discount},
                                      {QStringLiteral("实收金额"), sale.amount},
                                      {QStringLiteral("日期"), sale.dateText},
                                      {QStringLiteral("备注"), QStringLiteral("无")}},
                                     sale.title, -sale.quantity))
        return *failure;

    // The member's level from the purchase total, the sale just booked included.
    QString level;
    if (sale.card != QLatin1String("Guest")) {
        source.setSql(QStringLiteral("SELECT sum(实收金额) AS 总金额 FROM 售书记录 WHERE 会员卡号 = ?"), {sale.card});
        if (const QSqlError e = source.refresh(); e.isValid())
            return failed(e);
        const qint64 total = qint64(std::nearbyint(source.value(QStringLiteral("总金额")).toDouble()));
        for (const QString &each : memberLevels()) {
            source.setSql(QStringLiteral("SELECT 会员标准 FROM 会员政策 WHERE 会员级别 = ?"), {each});
            if (const QSqlError e = source.refresh(); e.isValid())
                return failed(e);
            if (source.isEmpty()) {
                Outcome outcome;
                outcome.error = QStringLiteral("会员政策数据丢失");
                return outcome;
            }
            if (total < qint64(std::nearbyint(source.value(QStringLiteral("会员标准")).toDouble())))
                continue;
            if (const QSqlError e = source.update(QStringLiteral("会员表"), {{QStringLiteral("会员等级"), each}},
                                                  {{QStringLiteral("会员卡号"), sale.card}});
                e.isValid() && e.text() != data::vanishedRowMessage())
                return failed(e);
            level = each;
        }
    }
    if (const QSqlError e = unit.commit(); e.isValid())
        return failed(e);
    Outcome outcome;
    outcome.rows << QStringList{QString::number(-sale.quantity)} << QStringList{level};
    return outcome;
}

Outcome bookDelivery(data::DataSource &source, const DeliveryInput &delivery)
{
    data::Transaction unit(source);
    if (!unit.isActive())
        return failed(unit.error());
    if (auto failure = bookLedgerRow(source, QStringLiteral("进书记录"),
                                     {{QStringLiteral("供应商编号"), delivery.supplier},
                                      {QStringLiteral("图书编号"), delivery.title},
                                      {QStringLiteral("数量"), delivery.quantity},
                                      {QStringLiteral("单价"), delivery.unitPrice},
                                      {QStringLiteral("折扣"), delivery.discount},
                                      {QStringLiteral("金额"), delivery.amount},
                                      {QStringLiteral("进书日期"), delivery.stamp},
                                      {QStringLiteral("备注"), QStringLiteral("无")}},
                                     delivery.title, delivery.quantity))
        return *failure;

    source.setSql(QStringLiteral("SELECT * FROM 图书进价表 WHERE 图书编号 = ?"), {delivery.title});
    if (const QSqlError e = source.refresh(); e.isValid())
        return failed(e);
    const QSqlError priced = source.isEmpty()
        ? source.append(QStringLiteral("图书进价表"), {{QStringLiteral("图书编号"), delivery.title},
                                                      {QStringLiteral("进价"), delivery.unitPrice},
                                                      {QStringLiteral("进书日期"), delivery.stamp}})
        : source.update(QStringLiteral("图书进价表"), {{QStringLiteral("进价"), delivery.unitPrice},
                                                      {QStringLiteral("进书日期"), delivery.stamp}},
                        {{QStringLiteral("图书编号"), delivery.title}});
    if (priced.isValid())
        return failed(priced);
    if (const QSqlError e = unit.commit(); e.isValid())
        return failed(e);
    Outcome outcome;
    outcome.rows << QStringList{QString::number(delivery.quantity)} << QStringList{cellText(delivery.unitPrice)};
    return outcome;
}

} // namespace bench::screen
