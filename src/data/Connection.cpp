#include "Connection.h"

#include "ProgramFolder.h"

#include <QAtomicInt>
#include <QDir>
#include <QSqlDriver>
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

    const QFileInfo file(databasePath());
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    if (file.exists() && !QFileInfo(file.absolutePath()).isWritable())
        return QSqlError(QStringLiteral("QSQLITE"),
                         QStringLiteral("无法在数据库文件夹“%1”中写入：本系统要在该文件夹中读写数据库及其日志，"
                                        "请让管理员为当前用户开放该文件夹的写权限。").arg(folder),
                         QSqlError::ConnectionError);

    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (db.isOpen())
        db.close();

    // A URI with mode=rw opens an existing file only: SQLite never creates it then.
    QUrl uri = QUrl::fromLocalFile(file.absoluteFilePath());
    uri.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));

    if (!db.open())
        return db.lastError();
    static QAtomicInteger<qint64> openings;
    if (db.driver())
        db.driver()->setProperty(OpeningProperty, openings.fetchAndAddRelaxed(1) + 1);

    QSqlQuery pragma(db);
    QStringList pragmas{QStringLiteral("PRAGMA foreign_keys = ON"),
                        QStringLiteral("PRAGMA cache_size = -%1").arg(CacheKiB)};
    if (mode == OpenMode::ReadOnly)
        pragmas << QStringLiteral("PRAGMA query_only = ON");
    for (const QString &statement : std::as_const(pragmas)) {
        if (!pragma.exec(statement)) {
            QSqlError error = pragma.lastError();
            pragma = QSqlQuery();
            db.close();
            return error;
        }
    }
    // Touch the schema so that a file that is not a database fails here, not later.
    if (!pragma.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        QSqlError error = pragma.lastError();
        pragma = QSqlQuery();
        db.close();
        return error;
    }
    pragma.finish();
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

namespace {
QString engineWords(const QSqlError &error)
{
    if (!error.databaseText().isEmpty())
        return error.databaseText();
    if (!error.driverText().isEmpty())
        return error.driverText();
    return error.text();
}

// What the engine's primary result codes mean to the shop's staff.
QString plainWords(int code)
{
    switch (code) {
    case 3:   // SQLITE_PERM
    case 23:  // SQLITE_AUTH
        return QStringLiteral("没有访问数据库的权限。");
    case 5:   // SQLITE_BUSY
    case 6:   // SQLITE_LOCKED
        return QStringLiteral("数据库正被另一个程序使用（已锁定），请稍后再试。");
    case 8:   // SQLITE_READONLY
        return QStringLiteral("数据库是只读的，无法写入。");
    case 10:  // SQLITE_IOERR
        return QStringLiteral("读写数据库文件时出错。");
    case 11:  // SQLITE_CORRUPT
    case 26:  // SQLITE_NOTADB
        return QStringLiteral("数据库文件已损坏，或不是本系统的数据库。");
    case 13:  // SQLITE_FULL
        return QStringLiteral("磁盘已满，数据库无法写入。");
    case 14:  // SQLITE_CANTOPEN
        return QStringLiteral("无法打开数据库文件：文件不存在或无法读取。");
    case 19:  // SQLITE_CONSTRAINT
        return QStringLiteral("数据不符合数据库的规则（例如编号已存在、引用的记录不存在或数值无效）。");
    default:
        return {};
    }
}
} // namespace

QString errorMessage(const QSqlError &error)
{
    const QString words = engineWords(error);
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    const QString plain = numeric ? plainWords(code & 0xff) : QString();
    if (plain.isEmpty())
        return words;
    return plain + QLatin1Char('\n') + words;
}

QString quoted(const QString &identifier)
{
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace data
