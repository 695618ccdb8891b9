#include "Sql.h"

#include "data/Connection.h"
#include "data/DataSource.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

bool prepareAndRun(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    // A failed prepare leaves the error on the query, which messageOf then reads.
    if (!query.prepare(sql))
        return false;
    for (const QVariant &p : params)
        query.addBindValue(p);
    return query.exec();
}

QString messageOf(const QSqlQuery &query, const QString &sql)
{
    const QString text = data::errorMessage(query.lastError());
    // Falls back to naming the statement when the error has no text, so a failure never yields the
    // empty string that execError's callers read as success.
    return text.isEmpty() ? QStringLiteral("statement failed: ") + sql : text;
}

// Fails the running test at the caller's line, naming the statement and the engine's message.
void failAt(const std::source_location &caller, const QString &error, const QString &sql)
{
    QTest::qFail(qPrintable(error + QStringLiteral(" in ") + sql), caller.file_name(), int(caller.line()));
}

} // namespace

QString execError(QSqlDatabase db, const QString &sql, const QVariantList &params)
{
    QSqlQuery query(db);
    return prepareAndRun(query, sql, params) ? QString() : messageOf(query, sql);
}

bool exec(QSqlDatabase db, const QString &sql, const QVariantList &params, std::source_location caller)
{
    const QString error = execError(db, sql, params);
    if (error.isEmpty())
        return true;
    failAt(caller, error, sql);
    return false;
}

QVariant scalar(QSqlDatabase db, const QString &sql, const QVariantList &params, std::source_location caller)
{
    QSqlQuery query(db);
    if (!prepareAndRun(query, sql, params)) {
        const QString error = messageOf(query, sql);
        failAt(caller, error, sql);
        return QStringLiteral("<error: %1 in %2>").arg(error, sql);
    }
    // A statement that runs but returns nothing answers the text "<no row>", distinct from a null
    // value, which scalarText shows as "<null>".
    if (!query.next())
        return QStringLiteral("<no row>");
    return query.value(0);
}

QString scalarText(QSqlDatabase db, const QString &sql, const QVariantList &params, std::source_location caller)
{
    const QVariant value = scalar(db, sql, params, caller);
    return value.isNull() ? QStringLiteral("<null>") : value.toString();
}

int countRows(QSqlDatabase db, const QString &table, const QString &where, const QVariantList &params,
              std::source_location caller)
{
    QString sql = QStringLiteral("SELECT count(*) FROM ") + table;
    // The condition is pasted in as text while its values still bind, so callers write
    // placeholders in it: countRows(db, "Book", "库存量 > ?", {3}).
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    QSqlQuery query(db);
    // The second test catches a count that ran but gave no row; its message then falls back to
    // naming the statement.
    if (!prepareAndRun(query, sql, params) || !query.next()) {
        failAt(caller, messageOf(query, sql), sql);
        return -1;
    }
    return query.value(0).toInt();
}

void onFile(const QString &file, const std::function<void(QSqlDatabase &)> &work, std::source_location caller)
{
    const QString connection = data::uniqueConnectionName(QStringLiteral("tst-file"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        if (db.open())
            work(db);
        else
            QTest::qFail(qPrintable(db.lastError().text()), caller.file_name(), int(caller.line()));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QStringList columnsOf(QSqlDatabase db, const QString &name)
{
    QStringList columns;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(data::quoted(name))))
        while (query.next())
            columns << query.value(QStringLiteral("name")).toString();
    return columns;
}

QStringList everyRow(QSqlDatabase db)
{
    QStringList rows;
    QSqlQuery tables(db);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        return {tables.lastError().text()};
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    for (const QString &table : std::as_const(names)) {
        // Each value goes through quote() and is joined with '|' in SQL, so a row comes back as
        // one text such as 1|'红楼梦'|NULL, keeping NULL apart from the text 'NULL'.
        QStringList quoted{QStringLiteral("quote(rowid)")};
        for (const QString &column : columnsOf(db, table))
            quoted << QStringLiteral("quote(%1)").arg(data::quoted(column));
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted.join(QStringLiteral(" || '|' || ")),
                                                                              data::quoted(table))))
            return {query.lastError().text()};
        while (query.next())
            rows << table + QLatin1Char(':') + query.value(0).toString();
    }
    return rows;
}

namespace {
// Returns -2 on failure, a value no row count can take.
int sourceRead(const QSqlError &error, int value, const char *what, const std::source_location &caller)
{
    if (!error.isValid())
        return value;
    failAt(caller, data::errorMessage(error), QString::fromLatin1(what));
    return -2;
}
} // namespace

int sourceRows(data::DataSource &source, std::source_location caller)
{
    int rows = 0;
    const QSqlError error = source.countRows(rows);
    return sourceRead(error, rows, "the source's count", caller);
}

int sourcePosition(data::DataSource &source, std::source_location caller)
{
    int place = 0;
    const QSqlError error = source.position(place);
    return sourceRead(error, place, "the source's position", caller);
}
