#include "Connection.h"

#include "DatabaseLog.h"
#include "Engine.h"
#include "FoldedLike.h"
#include "ProgramFolder.h"
#include "Schema.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QStorageInfo>
#include <QUrl>

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

namespace data {

QString uniqueConnectionName(const QString &prefix)
{
    static QAtomicInt counter;
    return QStringLiteral("%1-%2").arg(prefix).arg(counter.fetchAndAddRelaxed(1));
}

namespace {
QSqlError openFailure(const QString &text)
{
    return QSqlError(QStringLiteral("QSQLITE"), text, QSqlError::ConnectionError);
}

// The first column of the one row of a statement, as a whole number. Answers the engine's result
// code: SQLITE_ROW when the value was read.
int wholeNumber(sqlite3 *handle, const QByteArray &sql, int &value)
{
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW)
        value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return rc;
}

// The account the program runs under, by name where it has one.
QString accountName()
{
    const passwd *entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(::geteuid());
}

// Whether a file or folder is a group's to write (as the install lays the shop's), so that
// membership of that group is what an account lacks that may not write it.
bool groupWrites(const QFileInfo &path)
{
    return (path.permissions() & QFile::WriteGroup) && !path.group().isEmpty() && path.groupId() != 0;
}

// What the staff are told of a path the shop's group alone may use, which this account cannot
// `what` (write, or read and write): it is no member, or has not logged in to the desktop since
// it became one.
QString notInGroup(const QString &failed, const QFileInfo &path, const QString &what)
{
    return QStringLiteral("%1：只有组 %2 的成员可以使用本系统，当前用户 %3 不能%4（不是该组的成员，或加入该组后还没有重新登录桌面）。"
                          "请管理员以 root 运行“usermod -aG %2 %3”，然后 %3 重新登录桌面。")
        .arg(failed, path.group(), accountName(), what);
}

// What the staff are told of a database folder they may not write. Where the folder is the
// shop's group's to write (as the install lays it), the remedy is that account's membership.
QString unwritableFolder(const QFileInfo &folder)
{
    const QString shown = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (groupWrites(folder))
        return notInGroup(QStringLiteral("无法在数据库文件夹“%1”中写入").arg(shown), folder, QStringLiteral("写入"));
    return QStringLiteral("无法在数据库文件夹“%1”中写入：本系统要在该文件夹中读写数据库及其日志，"
                          "请让管理员为当前用户开放该文件夹的写权限。")
        .arg(shown);
}

// A failed opening of `file`, said in the shop's words where the engine's side files beside it
// are the shop's group's and this account may not read and write them: another member's program
// made them, and this account does not hold the group (the account that ran the install, in the
// desktop session it had before, say). Otherwise the engine's error as it is.
QSqlError failedOpening(const QSqlError &error, const QString &file)
{
    for (const char *suffix : {"-wal", "-shm"}) {
        const QFileInfo side(file + QLatin1String(suffix));
        if (side.exists() && !(side.isReadable() && side.isWritable()) && groupWrites(side))
            return logged(openFailure(notInGroup(QStringLiteral("无法读写数据库的日志文件“%1”")
                                                     .arg(QDir::toNativeSeparators(side.absoluteFilePath())),
                                                 side, QStringLiteral("读写"))),
                          side.absoluteFilePath());
    }
    return error;
}

// The shop's file holds the version of the schema it was laid with (or brought up to date to);
// the program reads no other, and never changes it: the lay tool does.
QSqlError checkSchemaVersion(sqlite3 *handle, const QString &file)
{
    const QByteArray pragma("PRAGMA user_version");
    int version = 0;
    if (const int rc = wholeNumber(handle, pragma, version); rc != SQLITE_ROW)
        return logged(engine::errorOf(handle, rc), QString::fromLatin1(pragma));
    if (version == SchemaVersion)
        return {};
    return logged(schemaVersionFailure(version, file), file);
}

// Runs the connection's set-up statements and checks that the file is the shop's database, of
// the program's version.
QSqlError setUp(QSqlDatabase &db, OpenMode mode, const QString &file)
{
    // The pragmas in one call to the engine.
    QStringList pragmas{QStringLiteral("PRAGMA foreign_keys = ON"),
                        QStringLiteral("PRAGMA cache_size = -%1").arg(CacheKiB),
                        // The log is folded back into the file every thousand pages; once folded,
                        // it is cut back to this size, so that it never stays large.
                        QStringLiteral("PRAGMA journal_size_limit = %1").arg(JournalLimitBytes)};
    if (mode == OpenMode::ReadOnly)
        pragmas << QStringLiteral("PRAGMA query_only = ON");
    const QString script = pragmas.join(QStringLiteral("; "));
    sqlite3 *handle = engine::handleOf(db);
    if (!handle)
        return logged(openFailure(QStringLiteral("数据库驱动不是 SQLite")), file);
    if (const int rc = sqlite3_exec(handle, script.toUtf8().constData(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return logged(engine::errorOf(handle, rc), script);
    // The catalogue search's match, on every connection: a grid's connection and the count run the
    // search's statement too.
    if (const int rc = addFoldedLike(handle); rc != SQLITE_OK)
        return logged(engine::errorOf(handle, rc), QString::fromLatin1(FoldedLikeName));
    // Reading the schema makes a file that is no database at all fail here, not later. The login
    // table answers for the shop's file at the cost of a look-up in the schema the engine reads
    // anyway; only a file without it is asked for the other tables.
    const int admin = sqlite3_table_column_metadata(handle, "main", "Admin", nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr);
    if (admin != SQLITE_OK) {
        if (admin != SQLITE_ERROR)   // SQLITE_ERROR: no such table; anything else: the file is unreadable
            return logged(engine::errorOf(handle, admin), file);
        // The names are the program's own constants, written as literals.
        QStringList names;
        for (const QString &name : shopTables())
            names << QLatin1Char('\'') + name + QLatin1Char('\'');
        const QByteArray check = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (%1)")
                                     .arg(names.join(QStringLiteral(", ")))
                                     .toUtf8();
        int found = 0;
        if (const int rc = wholeNumber(handle, check, found); rc != SQLITE_ROW)
            return logged(engine::errorOf(handle, rc), QString::fromUtf8(check));
        if (found == 0)
            return logged(openFailure(QStringLiteral("文件“%1”不是本书店的数据库：其中没有本系统的数据表。")
                                          .arg(QDir::toNativeSeparators(file))),
                          file);
    }
    return checkSchemaVersion(handle, file);
}
} // namespace

QSqlError openDatabase(const QString &connectionName, OpenMode mode)
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return logged(openFailure(QStringLiteral("SQLite 数据库驱动不可用")), connectionName);

    const QFileInfo file(databasePath());
    const QString path = file.absoluteFilePath();
    // The engine keeps its side files in the folder, except on a file system mounted read-only,
    // where nobody can write the file at all and it is read as it lies (below).
    const bool writableFolder = QFileInfo(file.absolutePath()).isWritable();
    const bool readOnlyMount = file.exists() && !writableFolder && QStorageInfo(file.absolutePath()).isReadOnly();
    if (file.exists() && !writableFolder && !readOnlyMount)
        return logged(openFailure(unwritableFolder(QFileInfo(file.absolutePath()))), path);

    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    if (db.isOpen())
        db.close();

    // A URI with mode=rw opens an existing file only: SQLite never creates it then. A file marked
    // read-only (for everyone, or for this user) is opened read-only, not immutable: another
    // program (another account's, on a shared folder) may still write it, and the engine sees its
    // commits only through its locks, the log (-wal) and the log's index (-shm). Only on a
    // read-only mount is the file read as it lies, unless a log of an earlier writer lies beside
    // it, which is read as well.
    QUrl uri = QUrl::fromLocalFile(path);
    if (readOnlyMount && !QFileInfo::exists(path + QStringLiteral("-wal")))
        uri.setQuery(QStringLiteral("mode=ro&immutable=1"));
    else if (file.exists() && !mayWriteFile(file))
        uri.setQuery(QStringLiteral("mode=ro"));
    else
        uri.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));

    if (!db.open())
        return failedOpening(logged(db.lastError(), path), path);
    static QAtomicInteger<qint64> openings;
    if (db.driver())
        db.driver()->setProperty(OpeningProperty, openings.fetchAndAddRelaxed(1) + 1);

    if (QSqlError error = setUp(db, mode, path); error.isValid()) {
        db.close();
        return failedOpening(error, path);
    }
    return {};
}

bool mayWriteFile(const QFileInfo &file)
{
    // The file's own mode bits count too: for root the user's right to write is always there.
    const QFile::Permissions writers = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return file.isWritable() && (file.permissions() & writers);
}

void removeDatabaseFiles(const QString &file)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

void closeDatabase(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        // A connection the engine cannot close (a statement prepared on the engine itself, past
        // the driver, still open on it) stays open with its locks until the program ends: it is
        // written to the database log. The driver keeps its last error until the next one, so
        // only an error that the close brought is the close's.
        sqlite3 *handle = engine::handleOf(db);
        const QString file = handle ? QString::fromUtf8(sqlite3_db_filename(handle, "main")) : QString();
        const QSqlError before = db.lastError();
        db.close();
        const QSqlError after = db.lastError();
        if (handle && after.isValid() && !(after == before && after.text() == before.text()))
            logged(after, file);
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QString quoted(const QString &identifier)
{
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace data
