#include "SalesTotals.h"

#include "data/DataSource.h"
#include "ui/NumberText.h"

#include <QSqlQuery>

namespace sales {

namespace {
// A day's text holds no letters, so the engine's LIKE (which ignores case) selects exactly the
// texts it matches; it is what lets the date index serve the selection.
QString periodWhere(const Period &period)
{
    return period.pattern ? QStringLiteral(" WHERE 日期 LIKE ?") : QString();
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

void selectSales(data::DataSource &source, const Period &period)
{
    if (period.pattern)
        source.setSql(QStringLiteral("SELECT * FROM 基本统计") + periodWhere(period), periodParams(period));
    else
        source.setTable(QStringLiteral("基本统计"));
}

QString totalText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double)
        return ui::amountText(value.toDouble());
    return value.toString();
}

QSqlError salesTotals(const data::DataSource &source, const Period &period, Totals &totals)
{
    QSqlQuery query;
    const QString sql = QStringLiteral("SELECT sum(数量) AS 总数量, sum(实收金额) AS 总金额, "
                                       "sum(实收金额 - 进价 * 数量) AS 总盈利 FROM 基本统计")
                        + periodWhere(period);
    if (QSqlError e = source.exec(query, sql, periodParams(period)); e.isValid())
        return e;
    if (!query.next())
        return query.lastError();
    const QVariant quantity = query.value(0);
    const QVariant amount = query.value(1);
    const QVariant profit = query.value(2);
    query.finish();
    if (quantity.isNull() && amount.isNull() && profit.isNull()) {
        totals = Totals{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
        return {};
    }
    totals = Totals{totalText(quantity), totalText(amount), totalText(profit)};
    return {};
}

} // namespace sales
