#include "Lookup.h"

#include "Connection.h"
#include "DatabaseLog.h"
#include "Schema.h"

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
        result.wrongSchema = isSchemaVersionFailure(error);
        closeDatabase(name);
        return result;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        // The query itself gives the first row, and a key look-up ends there: a second row is
        // looked for, and only when there is one does the engine count them all, so that a
        // look-up over many rows walks none of them here.
        QSqlQuery row(db);
        int seen = 0;   // rows stepped, at most two
        if (bindAndRun(row, sql, params) && row.next()) {
            result.first = row.record();
            seen = row.next() ? 2 : 1;
        }
        if (row.lastError().isValid()) {
            result.first = QSqlRecord();
            result.error = errorMessage(logged(row.lastError(), sql));
        } else if (seen < 2) {
            result.rows = seen;
            result.ok = true;
        } else {
            row.finish();
            QSqlQuery count(db);
            if (!bindAndRun(count, QStringLiteral("SELECT count(*) FROM (%1)").arg(sql), params) || !count.next()) {
                result.first = QSqlRecord();
                result.error = errorMessage(logged(count.lastError(), sql));
            } else {
                result.rows = count.value(0).toInt();
                result.ok = true;
            }
        }
    }
    closeDatabase(name);
    return result;
}

} // namespace data
