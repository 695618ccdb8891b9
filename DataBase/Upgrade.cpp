#include "Upgrade.h"

#include "Steps.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/Engine.h"
#include "data/Transaction.h"

#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <iterator>

#include <sqlite3.h>

namespace laydb {
namespace {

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

// Why a step did not bring the file up to date.
struct Refusal {
    QString text;
    bool shopsOwn = false;   // the text names one of the shop's own objects
};

// The views, triggers and indexes of the current schema in place of those of the file's earlier
// schema; no table and no row is touched. One that the file holds as the current schema makes it
// stays as it is (an index is not built again, and the engine keeps what ANALYZE learnt of it).
// What the shop made itself stays (in `kept`): its indexes and the triggers on its tables as they
// are, a trigger it made on one of the schema's views that is made anew (the trigger goes with the
// view) made again over the new view, and its views checked against the new schema. Answers the
// failure, with the shop's object it concerns where there is one.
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

// A step of the update: it brings the file from the version it starts from to the next one, given
// the file's contents as the step before left them and the current schema's; the shop's own
// objects that it kept go to `kept`. Answers the failure.
using Step = std::optional<Refusal> (*)(QSqlDatabase &db, const Contents &file, const Contents &shop,
                                        QList<Object> &kept);

// The steps by the version each starts from: the one at index v brings a file of version v to
// version v + 1, its rows as they are. A file runs every step from its own version on. Where no
// table changes, replaceObjects is the whole step; a step that changes a table ends with it.
//  0: a file laid before the version was kept; its tables are the current ones.
const Step Steps[] = {replaceObjects};
static_assert(std::size(Steps) == data::SchemaVersion, "a step for every version before the current one");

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
    std::optional<Refusal> refusal;
    const int from = std::max(file.version, 0);
    for (int version = from; version < data::SchemaVersion && !refusal; ++version) {
        if (version > from) {
            file = Contents{};
            if (std::optional<QString> failure = readContents(db, file)) {
                refusal = Refusal{*failure};
                break;
            }
        }
        kept.clear();
        refusal = Steps[version](db, file, shop, kept);
    }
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

} // namespace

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

} // namespace laydb
