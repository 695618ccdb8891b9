#include "Sql.h"

#include "data/Connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

bool prepareAndRun(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    if (!query.prepare(sql))
        return false;
    for (const QVariant &p : params)
        query.addBindValue(p);
    return query.exec();
}

QString messageOf(const QSqlQuery &query, const QString &sql)
{
    const QString text = data::errorMessage(query.lastError());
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
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    QSqlQuery query(db);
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
