#include "Lookup.h"

#include "Connection.h"

#include <QSqlQuery>

namespace data {

namespace {
bool bindAndRun(QSqlQuery &query, const QString &sql, const QStringList &params)
{
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return false;
    for (const QString &p : params)
        query.addBindValue(p);
    return query.exec();
}
} // namespace

LookupResult readOnlyLookup(const QString &sql, const QStringList &params)
{
    LookupResult result;
    const QString name = uniqueConnectionName(QStringLiteral("lookup"));
    if (const QSqlError error = openDatabase(name, OpenMode::ReadOnly); error.isValid()) {
        result.error = errorMessage(error);
        closeDatabase(name);
        return result;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        // The count comes from the engine, so that a look-up over many rows walks none of them here.
        QSqlQuery count(db);
        if (!bindAndRun(count, QStringLiteral("SELECT count(*) FROM (%1)").arg(sql), params) || !count.next()) {
            result.error = errorMessage(logged(count.lastError(), sql));
        } else {
            result.rows = count.value(0).toInt();
            result.ok = true;
            if (result.rows > 0) {
                QSqlQuery row(db);
                if (bindAndRun(row, sql, params) && row.next()) {
                    result.first = row.record();
                } else {
                    result.ok = false;
                    result.error = errorMessage(logged(row.lastError(), sql));
                }
            }
        }
    }
    closeDatabase(name);
    return result;
}

} // namespace data
