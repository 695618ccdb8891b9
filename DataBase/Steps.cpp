/*
 * Helpers shared by laying a new file and updating an old one, each reporting failure as text and
 * success as nullopt. Statements go straight to SQLite's sqlite3_exec on the driver's handle
 * rather than through QSqlQuery. runScript feeds a compiled-in resource to runStatements.
 * onConnection opens a connection, runs the given work on it and always closes and removes it.
 */
#include "Steps.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Engine.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>

#include <sqlite3.h>

namespace laydb {

QTextStream &out()
{
    // A function-local static is built on its first use and shared by every later call.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

std::optional<QString> runStatements(QSqlDatabase &db, const QByteArray &statements)
{
    sqlite3 *engine = data::engine::handleOf(db);
    if (!engine)
        return QStringLiteral("数据库驱动不是 SQLite");
    char *message = nullptr;
    // sqlite3_exec runs the statements in turn and stops at the first failure; its message is
    // allocated by the engine and freed here, with sqlite3_errmsg used when it gives none.
    if (sqlite3_exec(engine, statements.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString why = QString::fromUtf8(message ? message : sqlite3_errmsg(engine));
        sqlite3_free(message);
        return why;
    }
    return std::nullopt;
}

std::optional<QString> runScript(QSqlDatabase &db, const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("%1 不可读：%2").arg(QFileInfo(resource).fileName(), file.errorString());
    const QByteArray script = file.readAll();
    // A whitespace-only script would run as a silent success, so it is refused.
    if (script.trimmed().isEmpty())
        return QStringLiteral("%1 中没有语句").arg(QFileInfo(resource).fileName());

    if (std::optional<QString> failure = runStatements(db, script))
        return QStringLiteral("%1：%2").arg(QFileInfo(resource).fileName(), *failure);
    return std::nullopt;
}

std::optional<QString> setSchemaVersion(QSqlDatabase &db)
{
    return runStatements(db, QStringLiteral("PRAGMA user_version = %1").arg(data::SchemaVersion).toUtf8());
}

std::optional<QString> onConnection(const QString &name, const QString &options,
                                    const std::function<std::optional<QString>(QSqlDatabase &)> &work)
{
    const QString connection = data::uniqueConnectionName(QStringLiteral("laydb"));
    std::optional<QString> failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        if (!db.isValid()) {
            failure = data::errorMessage(db.lastError());
        } else {
            db.setDatabaseName(name);
            db.setConnectOptions(options);
            if (!db.open())
                failure = data::errorMessage(db.lastError());
            else
                failure = work(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return failure;
}

QString oneLine(QString text)
{
    // Each newline becomes a space: "a\nb" gives "a b".
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace laydb
