#include "Connection.h"

#include "ProgramFolder.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>

namespace data {

QString uniqueConnectionName(const QString &prefix)
{
    static QAtomicInt counter;
    return QStringLiteral("%1-%2").arg(prefix).arg(counter.fetchAndAddRelaxed(1));
}

QSqlError openDatabase(const QString &connectionName, OpenMode mode)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return QSqlError(QStringLiteral("QSQLITE"),
                         QStringLiteral("SQLite 数据库驱动不可用"), QSqlError::ConnectionError);

    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (db.isOpen())
        db.close();

    // A URI with mode=rw / mode=ro opens an existing file only: SQLite never creates it then.
    QUrl uri = QUrl::fromLocalFile(QFileInfo(databasePath()).absoluteFilePath());
    uri.setQuery(mode == OpenMode::ReadOnly ? QStringLiteral("mode=ro") : QStringLiteral("mode=rw"));
    db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000");
    if (mode == OpenMode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);

    if (!db.open())
        return db.lastError();

    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"))) {
        QSqlError error = pragma.lastError();
        db.close();
        return error;
    }
    // Touch the schema so that a file that is not a database fails here, not later.
    if (!pragma.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        QSqlError error = pragma.lastError();
        db.close();
        return error;
    }
    return {};
}

void closeDatabase(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QString errorMessage(const QSqlError &error)
{
    if (!error.databaseText().isEmpty())
        return error.databaseText();
    if (!error.driverText().isEmpty())
        return error.driverText();
    return error.text();
}

QString quoted(const QString &identifier)
{
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace data
