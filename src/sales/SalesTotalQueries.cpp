#include "SalesTotalQueries.h"

#include "data/DataSource.h"
#include "data/ValueText.h"

#include <QSqlQuery>

namespace sales {

namespace {
// A day's text holds no letters, so the engine's LIKE (which ignores case) selects exactly the
// texts it matches; it is what lets the date index serve the selection.
QString periodWhere(const Period &period, const QString &column = QStringLiteral("日期"))
{
    return period.pattern ? QStringLiteral(" WHERE %1 LIKE ?").arg(column) : QString();
}

QVariantList periodParams(const Period &period)
{
    return period.pattern ? QVariantList{*period.pattern} : QVariantList{};
}
} // namespace

std::optional<QString> periodPattern(const QString &year, const QString &month, const QString &day)
{
    if (month.isEmpty() && day.isEmpty())
        return year + QStringLiteral("-%");
    if (day.isEmpty())
        return year + QLatin1Char('-') + month + QStringLiteral("-%");
    if (month.isEmpty())
        return std::nullopt;
    return year + QLatin1Char('-') + month + QLatin1Char('-') + day + QLatin1Char('.');
}

Period dayPeriod(const QString &saleDateText)
{
    return Period{saleDateText};
}

namespace {
// The first (`min`, `ASC`) or the last (`max`, `DESC`) sale of the period as booked, from the
// index of the days: the period's first day is sought, each next day after the one before (a
// period's days lie together in the index, since its pattern is a fixed beginning), and each
// day's first or last sale is read from the index's order of the sales within a day.
QString periodBound(const char *pick, const char *order)
{
    return QStringLiteral(
               "(WITH RECURSIVE 日(d) AS ("
               "SELECT (SELECT 日期 FROM 售书记录 WHERE 日期 LIKE ?1 ORDER BY 日期 COLLATE NOCASE LIMIT 1) "
               "UNION ALL "
               "SELECT (SELECT 日期 FROM 售书记录 WHERE 日期 COLLATE NOCASE > d ORDER BY 日期 COLLATE NOCASE LIMIT 1) "
               "FROM 日 WHERE d LIKE ?1) "
               "SELECT %1((SELECT rowid FROM 售书记录 WHERE 日期 COLLATE NOCASE = d ORDER BY rowid %2 LIMIT 1)) "
               "FROM 日 WHERE d LIKE ?1)")
        .arg(QLatin1String(pick), QLatin1String(order));
}
} // namespace

namespace {
// The sales of a period as booked, to its last sale: read by the key (the sale's rowid), the
// rows between that are not the period's passed over. The sales of a period lie together as
// they were booked, so that a block costs its own rows, however deep it lies.
QString periodSalesTo(const QString &from)
{
    return QStringLiteral("SELECT * FROM 基本统计 WHERE 日期 LIKE ?1 AND %1 AND qlsw_key <= %2")
        .arg(from, periodBound("max", "DESC"));
}
} // namespace

QString periodSalesSelect(const Period &period)
{
    if (!period.pattern)
        return QStringLiteral("SELECT * FROM 基本统计");
    static const QString select = periodSalesTo(QStringLiteral("qlsw_key >= ") + periodBound("min", "ASC"));
    return select;
}

data::BlockStatements periodSalesBlocks()
{
    // The first block from the period's first sale; a block after a key seeks the key itself.
    static const data::BlockStatements blocks{
        periodSalesSelect(Period{QString()}) + QStringLiteral(" ORDER BY qlsw_key LIMIT ?2"),
        periodSalesTo(QStringLiteral("qlsw_key > ?2")) + QStringLiteral(" ORDER BY qlsw_key LIMIT ?3")};
    return blocks;
}

void selectSales(data::DataSource &source, const Period &period)
{
    if (period.pattern)
        source.setSql(periodSalesSelect(period), periodParams(period), periodSalesBlocks());
    else
        source.setTable(QStringLiteral("基本统计"));
}

QString tenThousandths(const QString &column)
{
    return QStringLiteral("CAST(round(%1 * 10000) AS INTEGER)").arg(column);
}

QString moneyText(const QVariant &tenThousandthsSum)
{
    if (tenThousandthsSum.isNull())
        return QString();
    return data::tenThousandthsText(tenThousandthsSum.toLongLong());
}

QSqlError salesTotals(const data::DataSource &source, const Period &period, Totals &totals, Sums sums)
{
    // Summed over the ledger itself (the view's join to Book gives no column the totals need),
    // in whole ten-thousandths so that the sums are exact. The profit sums each title's copies
    // and amounts first and joins its purchase price once per title, not once per sale; a title
    // without a purchase price adds nothing to it.
    const bool withProfit = sums == Sums::WithProfit;
    const QString amount = tenThousandths(QStringLiteral("实收金额"));
    const QString sql = withProfit
        ? QStringLiteral("SELECT sum(t.数量) AS 总数量, sum(t.金额) AS 总金额, sum(t.金额 - %1 * t.数量) AS 总盈利 "
                         "FROM (SELECT 图书编号, sum(数量) AS 数量, sum(%2) AS 金额 FROM 售书记录%3 GROUP BY 图书编号) AS t "
                         "LEFT JOIN 图书进价表 AS p ON p.图书编号 = t.图书编号")
              .arg(tenThousandths(QStringLiteral("p.进价")), amount, periodWhere(period))
        : QStringLiteral("SELECT sum(数量) AS 总数量, sum(%1) AS 总金额, NULL AS 总盈利 FROM 售书记录").arg(amount)
              + periodWhere(period);
    QSqlQuery query;
    if (QSqlError e = source.read(query, sql, periodParams(period)); e.isValid())
        return e;
    if (!query.next())
        return query.lastError();
    const QVariant quantity = query.value(0);
    const QVariant received = query.value(1);
    const QVariant profit = query.value(2);
    query.finish();
    if (quantity.isNull() && received.isNull() && (profit.isNull() || !withProfit)) {
        totals = Totals{QStringLiteral("0"), QStringLiteral("0"), withProfit ? QStringLiteral("0") : QString()};
        return {};
    }
    totals = Totals{data::valueText(quantity), moneyText(received), moneyText(profit)};
    return {};
}

} // namespace sales
