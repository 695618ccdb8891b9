// qlsw-laydb <file>: lays a new shop database from the SQL compiled into this tool, or brings an
// existing shop database of an earlier version of the schema up to date.
//
// A new file is laid into a temporary file beside it, in one transaction, switched to WAL,
// closed cleanly and only then renamed into place, so that the file either appears whole or not
// at all. It carries the version of its schema (data::SchemaVersion) as its user_version.
//
// An existing file of the current version is only read. One of an earlier version (a file laid
// before the version was kept holds 0, and is known by its tables) gets the views, triggers and
// indexes of the current schema in place of its own, and the current version, in one
// transaction; no row of any table changes, and its journal mode stays as it is. A file that is
// not the shop's, one of a newer version, and one this user may not write are left untouched,
// with a failure status. Every outcome is said in one line.

#include "data/Connection.h"
#include "data/Engine.h"
#include "data/Password.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QStringList>
#include <QRandomGenerator>
#include <QTextStream>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>

#include <sqlite3.h>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Runs statements (one or several, a trigger's body included) through the engine's own script
// execution. Answers the engine's words on failure.
std::optional<QString> runStatements(QSqlDatabase &db, const QByteArray &statements)
{
    sqlite3 *engine = data::engine::handleOf(db);
    if (!engine)
        return QStringLiteral("数据库驱动不是 SQLite");
    char *message = nullptr;
    if (sqlite3_exec(engine, statements.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString why = QString::fromUtf8(message ? message : sqlite3_errmsg(engine));
        sqlite3_free(message);
        return why;
    }
    return std::nullopt;
}

// Runs one script compiled into the tool through the engine's own script execution, which
// knows where each statement (a trigger's body included) ends. Answers the failure, if any.
std::optional<QString> runScript(QSqlDatabase &db, const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QStringLiteral("%1 不可读：%2").arg(QFileInfo(resource).fileName(), file.errorString());
    const QByteArray script = file.readAll();
    if (script.trimmed().isEmpty())
        return QStringLiteral("%1 中没有语句").arg(QFileInfo(resource).fileName());

    if (std::optional<QString> failure = runStatements(db, script))
        return QStringLiteral("%1：%2").arg(QFileInfo(resource).fileName(), *failure);
    return std::nullopt;
}

// The version of the schema, set in the transaction that lays or updates the rest.
std::optional<QString> setSchemaVersion(QSqlDatabase &db)
{
    return runStatements(db, QStringLiteral("PRAGMA user_version = %1").arg(data::SchemaVersion).toUtf8());
}

// The two logins that come with the file; their passwords are stored as hashes only.
std::optional<QString> addLogins(QSqlDatabase &db)
{
    QString managerPassword = qEnvironmentVariable("QLSW_ADMIN_PASSWORD");
    if (managerPassword.isEmpty())
        managerPassword = QStringLiteral("admin");

    struct Login { QString account, password, role; };
    const Login logins[] = {
        {QStringLiteral("admin"), managerPassword, QStringLiteral("经理")},
        {QStringLiteral("Guest"), QStringLiteral("Guest"), QStringLiteral("游客")},
    };

    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("INSERT INTO Admin (用户ID, 用户密码, 用户身份) VALUES (?, ?, ?)")))
        return data::errorMessage(query.lastError());
    for (const Login &login : logins) {
        QString hashed;
        try {
            hashed = data::password::hash(login.password);
        } catch (const std::exception &e) {
            return QStringLiteral("账号 %1 的密码无法加密：%2").arg(login.account, QString::fromUtf8(e.what()));
        }
        query.bindValue(0, login.account);
        query.bindValue(1, hashed);
        query.bindValue(2, login.role);
        if (!query.exec())
            return QStringLiteral("账号 %1：%2").arg(login.account, data::errorMessage(query.lastError()));
    }
    return std::nullopt;
}

// Schema, first rows and logins in one transaction, then the WAL journal.
std::optional<QString> layContents(QSqlDatabase &db)
{
    {
        QSqlQuery pragma(db);
        if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
            return data::errorMessage(pragma.lastError());
    }
    if (!db.transaction())
        return data::errorMessage(db.lastError());

    std::optional<QString> failure = runScript(db, QStringLiteral(":/sql/schema.sql"));
    if (!failure)
        failure = runScript(db, QStringLiteral(":/sql/firstrows.sql"));
    if (!failure)
        failure = addLogins(db);
    if (!failure)
        failure = setSchemaVersion(db);
    if (failure) {
        db.rollback();
        return failure;
    }
    if (!db.commit()) {
        const QString message = data::errorMessage(db.lastError());
        db.rollback();
        return message;
    }

    QSqlQuery journal(db);
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
        return data::errorMessage(journal.lastError());
    if (!journal.next() || journal.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("无法把数据库设为 WAL 日志模式");
    return std::nullopt;
}

// Opens `name` (a file, or a URI with the options that say so) on a connection of its own, runs
// `work` on it and closes it again. Answers the failure, if any.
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

// Lays the database into the given (new, empty) file and closes it again.
std::optional<QString> layInto(const QString &file)
{
    return onConnection(file, QString(), layContents);
}

// A message of the engine's on the one line the tool prints.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Each table of a file with its columns (name, type, not null, default, part of the key).
using Tables = QMap<QString, QStringList>;

std::optional<QString> readTables(QSqlDatabase &db, Tables &tables)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT m.name, c.name, c.type, c.\"notnull\", c.dflt_value, c.pk "
                                   "FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                                   "WHERE m.type = 'table' ORDER BY m.name, c.cid")))
        return data::errorMessage(query.lastError());
    while (query.next()) {
        QStringList column;
        for (int i = 1; i <= 5; ++i)
            column << query.value(i).toString();
        tables[query.value(0).toString()] << column.join(QLatin1Char(' '));
    }
    if (query.lastError().isValid())
        return data::errorMessage(query.lastError());
    return std::nullopt;
}

std::optional<QString> readVersion(QSqlDatabase &db, int &version)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return data::errorMessage(query.lastError());
    version = query.value(0).toInt();
    return std::nullopt;
}

// The current schema as a new file holds it: its tables, and the statements of its views,
// triggers and indexes in the order they were made. Laid in memory from the same script.
struct Schema {
    Tables tables;
    QStringList objects;
};

std::optional<QString> layInMemory(QSqlDatabase &memory, Schema &schema)
{
    if (std::optional<QString> failure = runScript(memory, QStringLiteral(":/sql/schema.sql")))
        return failure;
    if (std::optional<QString> failure = readTables(memory, schema.tables))
        return failure;
    QSqlQuery query(memory);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'view', 'trigger') "
                                   "AND sql IS NOT NULL ORDER BY rowid")))
        return data::errorMessage(query.lastError());
    while (query.next())
        schema.objects << query.value(0).toString();
    return std::nullopt;
}

// What tells by its tables that a file is not the shop's; "" for a shop file. Its tables are the
// same in every version of the schema so far.
QString notTheShops(const Tables &file, const Tables &shop)
{
    const auto shared = [&file](const QString &table) {
        return table != QLatin1String("sqlite_sequence") && file.contains(table);
    };
    if (std::none_of(shop.keyBegin(), shop.keyEnd(), shared))
        return QStringLiteral("其中没有本系统的数据表");
    QStringList names = shop.keys() + file.keys();
    names.sort();
    names.removeDuplicates();
    for (const QString &name : std::as_const(names))
        if (file.value(name) != shop.value(name))
            return QStringLiteral("其中的数据表“%1”与本系统的不同").arg(name);
    return QString();
}

// The views, triggers and indexes of the current schema in place of the file's own, and the
// current version, in one transaction: no table and no row is touched.
std::optional<QString> update(QSqlDatabase &db, const QStringList &objects)
{
    if (std::optional<QString> failure = runStatements(db, "BEGIN IMMEDIATE"))
        return failure;
    QStringList statements;
    {
        // A view's triggers go with it, so triggers are dropped first.
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view', 'index') "
                                       "AND sql IS NOT NULL "
                                       "ORDER BY CASE type WHEN 'trigger' THEN 0 WHEN 'view' THEN 1 ELSE 2 END"))) {
            runStatements(db, "ROLLBACK");
            return data::errorMessage(query.lastError());
        }
        while (query.next())
            statements << QStringLiteral("DROP %1 %2").arg(query.value(0).toString().toUpper(),
                                                           data::quoted(query.value(1).toString()));
    }
    statements += objects;
    std::optional<QString> failure;
    for (const QString &statement : std::as_const(statements))
        if ((failure = runStatements(db, statement.toUtf8())))
            break;
    if (!failure)
        failure = setSchemaVersion(db);
    if (!failure)
        failure = runStatements(db, "COMMIT");
    if (failure)
        runStatements(db, "ROLLBACK");
    return failure;
}

struct Outcome {
    int status = 1;
    QString line;
};

Outcome bringUpToDate(QSqlDatabase &db, bool writable, const Schema &shop, const QString &shown)
{
    int version = 0;
    Tables tables;
    std::optional<QString> failure = readVersion(db, version);
    if (!failure)
        failure = readTables(db, tables);
    if (failure)
        return {1, QStringLiteral("无法读取数据库 %1，保持原样：%2").arg(shown, oneLine(*failure))};
    if (version == data::SchemaVersion)
        return {0, QStringLiteral("数据库已是最新的结构（第 %1 版），保持原样：%2").arg(QString::number(version), shown)};
    if (version > data::SchemaVersion)
        return {1, QStringLiteral("数据库 %1 的结构是较新版本（第 %2 版）的，本工具只认识到第 %3 版，保持原样。")
                       .arg(shown, QString::number(version), QString::number(data::SchemaVersion))};
    if (const QString why = notTheShops(tables, shop.tables); !why.isEmpty())
        return {1, QStringLiteral("文件 %1 不是本书店的数据库：%2，保持原样。").arg(shown, why)};
    if (!writable)
        return {1, QStringLiteral("无权写入数据库 %1（该文件或其所在的文件夹不可写），保持原样：请以能写它们的用户运行本工具。")
                       .arg(shown)};
    if ((failure = update(db, shop.objects)))
        return {1, QStringLiteral("更新数据库 %1 失败，保持原样：%2").arg(shown, oneLine(*failure))};
    return {0, QStringLiteral("已把数据库 %1 更新到第 %2 版的结构，各表的数据保持原样。")
                   .arg(shown, QString::number(data::SchemaVersion))};
}

// An existing file: brought up to date, or left as it is; see the top of this file.
Outcome bringUpToDate(const QFileInfo &info, const QString &shown)
{
    if (!info.isFile())
        return {1, QStringLiteral("%1 不是数据库文件，保持原样。").arg(shown)};
    Schema shop;
    if (std::optional<QString> failure = onConnection(QStringLiteral(":memory:"), QString(),
                                                      [&shop](QSqlDatabase &memory) { return layInMemory(memory, shop); }))
        return {1, QStringLiteral("更新数据库 %1 失败，保持原样：%2").arg(shown, oneLine(*failure))};

    // A file this user may not write (nor anybody, on a read-only mount) is read as it lies, with
    // no side files beside it. Any other is opened as the program opens it (never created), and
    // only read unless it is brought up to date.
    const bool writable = data::mayWriteFile(info) && QFileInfo(info.absolutePath()).isWritable()
                          && !QStorageInfo(info.absolutePath()).isReadOnly();
    QUrl uri = QUrl::fromLocalFile(info.absoluteFilePath());
    uri.setQuery(writable ? QStringLiteral("mode=rw") : QStringLiteral("mode=ro&immutable=1"));
    Outcome outcome;
    if (std::optional<QString> failure =
            onConnection(uri.toString(QUrl::FullyEncoded), QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"),
                         [&](QSqlDatabase &db) -> std::optional<QString> {
                             outcome = bringUpToDate(db, writable, shop, shown);
                             return std::nullopt;
                         }))
        outcome = {1, QStringLiteral("无法打开数据库 %1，保持原样：%2").arg(shown, oneLine(*failure))};
    return outcome;
}

void removeWithCompanions(const QString &file)
{
    for (const char *suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(suffix));
}

int lay(const QString &target)
{
    const QFileInfo info(target);
    if (info.exists() || info.isSymLink()) {
        const Outcome outcome = bringUpToDate(info, QDir::toNativeSeparators(target));
        (outcome.status == 0 ? out() : err()) << outcome.line << Qt::endl;
        return outcome.status;
    }

    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        err() << QStringLiteral("无法建立文件夹 %1").arg(QDir::toNativeSeparators(folder)) << Qt::endl;
        return 1;
    }

    // Reserve a name of our own beside the target; SQLite takes the empty file as a new database.
    // The file is created as any new file of the user is (umask), unlike a QTemporaryFile.
    QString temporary;
    {
        QFile reserve;
        for (int attempt = 0; attempt < 5 && temporary.isEmpty(); ++attempt) {
            reserve.setFileName(QStringLiteral("%1.laying-%2-%3")
                                    .arg(info.absoluteFilePath())
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
            if (reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                reserve.close();
                temporary = reserve.fileName();
            }
        }
        if (temporary.isEmpty()) {
            err() << QStringLiteral("无法在 %1 中建立临时文件：%2")
                         .arg(QDir::toNativeSeparators(folder), reserve.errorString())
                  << Qt::endl;
            return 1;
        }
    }

    std::optional<QString> failure = layInto(temporary);
    if (!failure && (QFile::exists(temporary + QStringLiteral("-wal"))
                     || QFile::exists(temporary + QStringLiteral("-shm"))))
        failure = QStringLiteral("数据库未能完整关闭");
    if (!failure) {
        // QFile::rename never replaces an existing file, so a file that appeared meanwhile stays.
        QFile laid(temporary);
        if (!laid.rename(info.absoluteFilePath()))
            failure = QStringLiteral("无法把 %1 改名为 %2：%3")
                          .arg(QDir::toNativeSeparators(temporary), QDir::toNativeSeparators(target),
                               laid.errorString());
    }
    if (failure) {
        removeWithCompanions(temporary);
        err() << QStringLiteral("建立数据库 %1 失败：%2").arg(QDir::toNativeSeparators(target), oneLine(*failure))
              << Qt::endl;
        return 1;
    }
    out() << QStringLiteral("已建立数据库：%1").arg(QDir::toNativeSeparators(target)) << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString usage = QStringLiteral("用法：qlsw-laydb <数据库文件>\n"
                                         "文件不存在时建立新的书店数据库；管理员 admin 的初始密码取自环境变量 "
                                         "QLSW_ADMIN_PASSWORD（未设置时为 admin）。\n"
                                         "文件已存在时，把旧版本的书店数据库更新到本版本的结构，各表的数据保持原样；"
                                         "已是本版本的文件保持原样。");
    if (args.size() == 2 && (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h"))) {
        out() << usage << Qt::endl;
        return 0;
    }
    // An option is never taken for a file name: a file named "-x" is given as "./-x".
    if (args.size() != 2 || args[1].startsWith(QLatin1Char('-'))) {
        err() << usage << Qt::endl;
        return 2;
    }
    return lay(args[1]);
}
