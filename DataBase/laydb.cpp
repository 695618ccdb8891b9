// qlsw-laydb <file>: lays a new shop database from the SQL compiled into this tool, or brings an
// existing shop database of an earlier version of the schema up to date.
//
// A new file is laid into a temporary file beside it, in one transaction, switched to WAL,
// closed cleanly and only then renamed into place, so that the file either appears whole or not
// at all. It carries the version of its schema (data::SchemaVersion) as its user_version.
//
// An existing file is judged inside the transaction that would update it, which holds the write
// lock from its start, so that the judgement holds for the file it writes. A shop file of the
// current version is only read. One of an earlier version (a file laid before the version was
// kept holds 0, and is known by its tables) gets the views, triggers and indexes of the current
// schema in place of its earlier schema's, and the current version, in one transaction; no row of
// any table changes, its journal mode stays as it is, and the views, triggers and indexes that the
// shop made itself stay too. A file that is not the shop's (its tables say so, whatever its
// version; the engine's own sqlite_ tables do not count), one of a newer version, one this user
// may not write, and one whose own objects cannot stand beside the new schema are left untouched,
// with a failure status. Every outcome is said in one line. What a run stopped midway left beside
// the file (its temporary file) is removed by the next run.

#include "data/Connection.h"
#include "data/Engine.h"
#include "data/Password.h"
#include "data/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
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
#include <limits>
#include <optional>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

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
    data::Transaction unit(db);
    if (!unit.isActive())
        return data::errorMessage(unit.error());

    std::optional<QString> failure = runScript(db, QStringLiteral(":/sql/schema.sql"));
    if (!failure)
        failure = runScript(db, QStringLiteral(":/sql/firstrows.sql"));
    if (!failure)
        failure = addLogins(db);
    if (!failure)
        failure = setSchemaVersion(db);
    if (failure)
        return failure;   // the unit rolls back
    if (const QSqlError error = unit.commit(); error.isValid())
        return data::errorMessage(error);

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

// The engine's own tables (sqlite_sequence, and the sqlite_stat tables that ANALYZE makes) are
// no part of the shop's schema: any file may hold them.
bool isEnginesOwn(const QString &name)
{
    return name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

// Each table of a file with its columns (name, type, not null, default, part of the key); the
// engine's own tables left out.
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
        const QString table = query.value(0).toString();
        if (isEnginesOwn(table))
            continue;
        QStringList column;
        for (int i = 1; i <= 5; ++i)
            column << query.value(i).toString();
        tables[table] << column.join(QLatin1Char(' '));
    }
    if (query.lastError().isValid())
        return data::errorMessage(query.lastError());
    return std::nullopt;
}

// A view, trigger or index as the file keeps it.
struct Object {
    QString type;    // "view", "trigger" or "index"
    QString name;
    QString table;   // what a trigger or an index is made on
    QString sql;
};

std::optional<QString> readObjects(QSqlDatabase &db, QList<Object> &objects)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                   "WHERE type IN ('index', 'view', 'trigger') AND sql IS NOT NULL ORDER BY rowid")))
        return data::errorMessage(query.lastError());
    while (query.next())
        objects << Object{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString()};
    if (query.lastError().isValid())
        return data::errorMessage(query.lastError());
    return std::nullopt;
}

// What the tool decides on: the file's version, tables, views, triggers and indexes.
struct Contents {
    int version = 0;
    Tables tables;
    QList<Object> objects;
};

std::optional<QString> readContents(QSqlDatabase &db, Contents &contents)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return data::errorMessage(query.lastError());
    contents.version = query.value(0).toInt();
    query.finish();
    if (std::optional<QString> failure = readTables(db, contents.tables))
        return failure;
    return readObjects(db, contents.objects);
}

// The current schema as a new file holds it, laid in memory from the same script. Its views,
// triggers and indexes are the shop's schema's: every one that an earlier schema of this system
// made bears a name that the current one still uses. (Should a later schema give one up, its
// name has to stay known here, so that an older file's copy is not kept as the shop's own.)
std::optional<QString> layInMemory(QSqlDatabase &memory, Contents &schema)
{
    if (std::optional<QString> failure = runScript(memory, QStringLiteral(":/sql/schema.sql")))
        return failure;
    return readContents(memory, schema);
}

// What tells by its tables that a file is not the shop's; "" for a shop file. Its tables are the
// same in every version of the schema so far.
QString notTheShops(const Tables &file, const Tables &shop)
{
    const auto shared = [&file](const QString &table) { return file.contains(table); };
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

QString kindOf(const Object &object)
{
    if (object.type == QLatin1String("view"))
        return QStringLiteral("视图");
    if (object.type == QLatin1String("trigger"))
        return QStringLiteral("触发器");
    return QStringLiteral("索引");
}

QString namedObjects(const QList<Object> &objects)
{
    QStringList names;
    for (const Object &object : objects)
        names << QStringLiteral("%1“%2”").arg(kindOf(object), object.name);
    return names.join(QStringLiteral("、"));
}

// Whether a view can be read: preparing a statement over it resolves everything it names.
std::optional<QString> readable(QSqlDatabase &db, const QString &view)
{
    sqlite3 *engine = data::engine::handleOf(db);
    const QByteArray sql = QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(data::quoted(view)).toUtf8();
    sqlite3_stmt *statement = nullptr;
    const int rc = sqlite3_prepare_v2(engine, sql.constData(), int(sql.size()), &statement, nullptr);
    sqlite3_finalize(statement);
    if (rc == SQLITE_OK)
        return std::nullopt;
    return QString::fromUtf8(sqlite3_errmsg(engine));
}

// The views, triggers and indexes of the current schema in place of those of the file's earlier
// schema; no table and no row is touched. One that the file holds as the current schema makes it
// stays as it is (an index is not built again, and the engine keeps what ANALYZE learnt of it).
// What the shop made itself stays: its indexes and the triggers on its tables as they are, a
// trigger it made on one of the schema's views that is made anew (the trigger goes with the view)
// made again over the new view, and its views checked against the new schema. Answers the
// failure, with the shop's object it concerns where there is one.
struct Refusal {
    QString text;
    bool shopsOwn = false;   // the text names one of the shop's own objects
};

std::optional<Refusal> replaceObjects(QSqlDatabase &db, const Contents &file, const Contents &shop,
                                      QList<Object> &kept)
{
    QMap<QString, const Object *> current;
    for (const Object &object : shop.objects)
        current.insert(object.name, &object);
    const auto asCurrent = [&current](const Object &object) {
        const Object *made = current.value(object.name);
        return made && made->type == object.type && made->sql == object.sql;
    };

    // The schema's views that change, and with them every trigger on them.
    QSet<QString> remadeViews;
    for (const Object &object : file.objects)
        if (object.type == QLatin1String("view") && current.contains(object.name) && !asCurrent(object))
            remadeViews << object.name;
    QSet<QString> standing;   // the schema's objects that stay as they are
    for (const Object &object : file.objects) {
        if (!current.contains(object.name))
            kept << object;
        else if (asCurrent(object) && !(object.type == QLatin1String("trigger") && remadeViews.contains(object.table)))
            standing << object.name;
    }

    // A view's triggers go with it, so triggers are dropped first, then views, then indexes.
    QStringList statements;
    for (const char *type : {"trigger", "view", "index"})
        for (const Object &object : file.objects)
            if (object.type == QLatin1String(type) && current.contains(object.name) && !standing.contains(object.name))
                statements << QStringLiteral("DROP %1 %2").arg(object.type.toUpper(), data::quoted(object.name));
    for (const Object &object : shop.objects)
        if (!standing.contains(object.name))
            statements << object.sql;
    for (const QString &statement : std::as_const(statements))
        if (std::optional<QString> failure = runStatements(db, statement.toUtf8()))
            return Refusal{*failure};

    for (const Object &object : std::as_const(kept)) {
        std::optional<QString> failure;
        if (object.type == QLatin1String("trigger") && remadeViews.contains(object.table))
            failure = runStatements(db, object.sql.toUtf8());
        else if (object.type == QLatin1String("view"))
            failure = readable(db, object.name);
        if (failure)
            return Refusal{QStringLiteral("书店自建的%1“%2”与新的结构不能并存（%3）")
                               .arg(kindOf(object), object.name, oneLine(*failure)),
                           true};
    }
    return std::nullopt;
}

struct Outcome {
    int status = 1;
    QString line;
};

// Decides on an open existing file and brings it up to date where it is a shop file of an
// earlier version. The decision is taken inside the transaction that writes the file, which holds
// the write lock from its start: what the tool read still holds when it writes, even when another
// program changed the file while the tool waited for the lock.
Outcome decideAndUpdate(QSqlDatabase &db, bool writable, const Contents &shop, const QString &shown)
{
    // A file nobody may write cannot change under the tool; it is read as it lies.
    std::optional<data::Transaction> unit;
    if (writable) {
        unit.emplace(db);
        if (!unit->isActive())
            return {1, QStringLiteral("无法锁定数据库 %1，保持原样：%2").arg(shown, oneLine(data::errorMessage(unit->error())))};
    }
    Contents file;
    if (std::optional<QString> failure = readContents(db, file))
        return {1, QStringLiteral("无法读取数据库 %1，保持原样：%2").arg(shown, oneLine(*failure))};
    if (file.version > data::SchemaVersion)
        return {1, QStringLiteral("数据库 %1 的结构是较新版本（第 %2 版）的，本工具只认识到第 %3 版，保持原样。")
                       .arg(shown, QString::number(file.version), QString::number(data::SchemaVersion))};
    if (const QString why = notTheShops(file.tables, shop.tables); !why.isEmpty())
        return {1, QStringLiteral("文件 %1 不是本书店的数据库：%2，保持原样。").arg(shown, why)};
    if (file.version == data::SchemaVersion)
        return {0, QStringLiteral("数据库已是最新的结构（第 %1 版），保持原样：%2").arg(QString::number(file.version), shown)};
    if (!writable)
        return {1, QStringLiteral("无权写入数据库 %1（该文件或其所在的文件夹不可写），保持原样：请以能写它们的用户运行本工具。")
                       .arg(shown)};

    QList<Object> kept;
    std::optional<Refusal> refusal = replaceObjects(db, file, shop, kept);
    if (!refusal)
        if (std::optional<QString> failure = setSchemaVersion(db))
            refusal = Refusal{*failure};
    if (!refusal)
        if (const QSqlError error = unit->commit(); error.isValid())
            refusal = Refusal{data::errorMessage(error)};
    if (refusal) {
        unit->rollback();
        return {1, refusal->shopsOwn ? QStringLiteral("数据库 %1 未更新，保持原样：%2。").arg(shown, refusal->text)
                                     : QStringLiteral("更新数据库 %1 失败，保持原样：%2").arg(shown, oneLine(refusal->text))};
    }
    const QString done = QStringLiteral("已把数据库 %1 更新到第 %2 版的结构，各表的数据保持原样")
                             .arg(shown, QString::number(data::SchemaVersion));
    if (kept.isEmpty())
        return {0, done + QStringLiteral("。")};
    return {0, done + QStringLiteral("；书店自建的%1也保持原样。").arg(namedObjects(kept))};
}

// An existing file: brought up to date, or left as it is; see the top of this file.
Outcome updateExisting(const QFileInfo &info, const QString &shown)
{
    if (!info.isFile())
        return {1, QStringLiteral("%1 不是数据库文件，保持原样。").arg(shown)};
    Contents shop;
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
                             outcome = decideAndUpdate(db, writable, shop, shown);
                             return std::nullopt;
                         }))
        outcome = {1, QStringLiteral("无法打开数据库 %1，保持原样：%2").arg(shown, oneLine(*failure))};
    return outcome;
}

// The name of a file the tool lays before it is renamed into place: the target's name, the
// process and a random number. One call fills every place, so that a % in the target's path
// (QLSW_PREFIX=/opt/店%1) stays as it is.
QString layingName(const QString &target, qint64 process, quint32 random)
{
    return QStringLiteral("%1.laying-%2-%3")
        .arg(target, QString::number(process), QString::number(random, 16).rightJustified(8, QLatin1Char('0')));
}

// Removes what a run of the tool that was stopped midway left beside the target: its temporary
// file and the engine's side files of it, once the process that laid it has ended.
void sweepStoppedLayings(const QFileInfo &target)
{
    const QRegularExpression laying(QStringLiteral("^%1\\.laying-([0-9]+)-[0-9a-f]{8}(-journal|-wal|-shm)?$")
                                               .arg(QRegularExpression::escape(target.fileName())));
    const QDir folder = target.absoluteDir();
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = laying.match(name);
        if (!match.hasMatch())
            continue;
        bool number = false;
        const qint64 process = match.captured(1).toLongLong(&number);
        if (number && process > 0 && process <= std::numeric_limits<pid_t>::max()
            && ::kill(pid_t(process), 0) != 0 && errno == ESRCH)
            QFile::remove(folder.absoluteFilePath(name));
    }
}

int lay(const QString &target)
{
    const QFileInfo info(target);
    if (QFileInfo(info.absolutePath()).isWritable())
        sweepStoppedLayings(info);
    if (info.exists() || info.isSymLink()) {
        const Outcome outcome = updateExisting(info, QDir::toNativeSeparators(target));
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
            reserve.setFileName(layingName(info.absoluteFilePath(), QCoreApplication::applicationPid(),
                                           QRandomGenerator::global()->generate()));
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
        data::removeDatabaseFiles(temporary);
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
    // A failure is said in the tool's one line, with the engine's words; the data layer's own
    // log of it would only say it twice.
    QLoggingCategory::setFilterRules(QStringLiteral("qlsw.db.warning=false"));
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
