#include "SourceReads.h"

#include <QSqlQuery>

namespace data {

QSqlError firstColumn(const DataSource &source, QStringList &values, const QString &sql, const QVariantList &params)
{
    values.clear();
    QSqlQuery query;
    if (QSqlError e = source.read(query, sql, params); e.isValid())
        return e;
    while (query.next())
        values << query.value(0).toString();
    const QSqlError error = query.lastError();
    query.finish();
    if (error.isValid())
        values.clear();
    return error;
}

ValueLookup firstValue(DataSource &source, const QString &sql, const QVariantList &params, const QString &column,
                       bool missingFails)
{
    ValueLookup answer;
    source.setSql(sql, params);
    if (QSqlError e = source.refresh(); e.isValid()) {
        answer.error = e;
        return answer;
    }
    if (source.isEmpty()) {
        answer.status = ValueLookup::NoRow;
        return answer;
    }
    const QVariant v = source.value(column);
    if (v.isNull() && missingFails) {
        answer.error = QSqlError(QString(), QStringLiteral("%1 没有值").arg(column), QSqlError::StatementError);
        return answer;
    }
    answer.status = ValueLookup::Found;
    answer.value = v;
    return answer;
}

} // namespace data
