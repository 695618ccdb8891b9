#include "DataSource.h"

#include "Connection.h"
#include "DatabaseLog.h"
#include "Engine.h"
#include "GridModel.h"
#include "Transaction.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>

namespace data {

namespace {

// The key column of a table's rows: its rowid.
const QString RowIdColumn = QLatin1String(KeyColumnPrefix);

QString joinedColumns(const Values &values, const QString &format, const QString &separator)
{
    QStringList parts;
    parts.reserve(values.size());
    for (const auto &v : values)
        parts << format.arg(quoted(v.first));
    return parts.join(separator);
}

QVariantList valuesOf(const Values &values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const auto &v : values)
        list << v.second;
    return list;
}

QString keyClause(const Values &key)
{
    return joinedColumns(key, QStringLiteral("%1 = ?"), QStringLiteral(" AND "));
}

// A text value with half a character in it (a 16-bit unit of a character outside the basic plane
// without its other half): the engine would store bytes that are not UTF-8.
bool holdsBrokenText(const QVariantList &params)
{
    return std::any_of(params.begin(), params.end(), [](const QVariant &p) {
        return p.typeId() == QMetaType::QString && !p.toString().isValidUtf16();
    });
}


} // namespace

QString vanishedRowMessage()
{
    return QStringLiteral("该记录已不存在，可能已被删除。");
}

QString severalRowsMessage()
{
    return QStringLiteral("有多条记录符合条件，无法确定要修改哪一条，未作任何改动。");
}

QString brokenTextMessage()
{
    return QStringLiteral("要写入的文本含有不完整的字符，未作任何改动。");
}

DataSource::DataSource(QObject *parent)
    : DataSource(Access::ReadWrite, parent)
{
}

DataSource::DataSource(Access access, QObject *parent)
    : QObject(parent)
    , m_access(access)
    , m_connection(uniqueConnectionName(QStringLiteral("source")))
    , m_gridConnection(access == Access::ReadOnly ? QString() : uniqueConnectionName(QStringLiteral("grid")))
{
}

DataSource::~DataSource()
{
    m_walker.close();
    if (m_model)
        m_model->clear();
    delete m_model;
    closeDatabase(m_gridConnection);
    closeDatabase(m_connection);
}

QSqlError DataSource::open()
{
    m_walker.close();
    if (m_model)
        m_model->clear();
    closeDatabase(m_gridConnection);
    return openDatabase(m_connection, m_access == Access::ReadOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite);
}

bool DataSource::isOpen() const
{
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

QSqlDatabase DataSource::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

void DataSource::setTable(const QString &tableOrView, const BlockStatements &blocks)
{
    m_table = tableOrView;
    m_sql.clear();
    m_params.clear();
    m_blocks = blocks;
    m_walker.stop();
}

void DataSource::setSql(const QString &sql, const QVariantList &params, const BlockStatements &blocks)
{
    m_table.clear();
    m_sql = sql;
    m_params = params;
    m_blocks = blocks;
    m_walker.stop();
}

QString DataSource::selectText() const
{
    if (walksRowIds())
        return QStringLiteral("SELECT rowid AS %1, * FROM %2").arg(quoted(RowIdColumn), quoted(m_table));
    if (!m_table.isEmpty())
        return QStringLiteral("SELECT * FROM %1").arg(quoted(m_table));
    return m_sql;
}

bool DataSource::walksRowIds() const
{
    return !m_table.isEmpty() && !m_tableIsView;
}

QSqlError DataSource::prepare(QSqlQuery &query, const QString &sql) const
{
    query = QSqlQuery(database());
    if (!isOpen())
        return refusal(notOpenText());
    if (!query.prepare(sql))
        return logged(query.lastError(), sql);
    return {};
}

namespace {
QSqlError bindAndRun(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    for (const QVariant &p : params)
        query.addBindValue(p);
    if (!query.exec())
        return logged(query.lastError(), sql);
    return {};
}
} // namespace

QSqlError DataSource::exec(QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    if (QSqlError e = prepare(query, sql); e.isValid())
        return e;
    // No box hands a half character to the file: a statement that writes one is refused.
    if (holdsBrokenText(params) && engine::writes(query))
        return refusal(brokenTextMessage());
    return bindAndRun(query, sql, params);
}

QSqlError DataSource::read(QSqlQuery &query, const QString &sql, const QVariantList &params) const
{
    if (QSqlError e = prepare(query, sql); e.isValid())
        return e;
    if (engine::writes(query))
        return refusal(QStringLiteral("这条语句会修改数据库，不能作为查询运行"));
    return bindAndRun(query, sql, params);
}

QSqlError DataSource::scalar(QVariant &result, const QString &sql, const QVariantList &params) const
{
    result = QVariant();
    QSqlQuery query;
    if (QSqlError e = read(query, sql, params); e.isValid())
        return e;
    if (query.next())
        result = query.value(0);
    else if (query.lastError().isValid())
        return logged(query.lastError(), sql);
    query.finish();
    return {};
}

QSqlError DataSource::refresh()
{
    m_walker.reset();
    const QString select = selectText();
    if (select.isEmpty())
        return refusal(QStringLiteral("数据源没有记录源"));
    if (!isOpen())
        return refusal(notOpenText());
    m_tableIsView = !m_table.isEmpty() && isView(m_table);

    if (m_model) {
        // The grid's first fetch is the refresh's one read: the walker stands on the grid's first
        // row, so that a view that is computed whole before its first row is computed once.
        if (QSqlError e = runGridQuery(); e.isValid()) {
            m_model->clear();
            return e;
        }
        m_walker.walk(selectText(), m_params, m_blocks);
        m_walker.standOnFetched(m_model->columnNames(), m_model->firstRow(), m_model->firstKey(),
                                m_model->rowCount(), !m_model->canFetchMore());
    } else {
        m_walker.walk(selectText(), m_params, m_blocks);
        if (QSqlError e = m_walker.moveFirst(); e.isValid()) {
            m_walker.stop();
            return e;
        }
    }
    return {};
}

QSqlError DataSource::runGridQuery()
{
    // The grid's connection is opened once and kept, with its page cache.
    if (m_access == Access::ReadOnly)
        return m_model->setStatement(engine::handleOf(database()), selectText(), m_params, m_blocks);
    if (!QSqlDatabase::database(m_gridConnection, false).isOpen())
        if (QSqlError e = openDatabase(m_gridConnection, OpenMode::ReadOnly); e.isValid())
            return e;
    return m_model->setStatement(engine::handleOf(QSqlDatabase::database(m_gridConnection, false)), selectText(),
                                 m_params, m_blocks);
}

GridModel *DataSource::model()
{
    // Made after a refresh, the grid would stay empty until the next one.
    Q_ASSERT(m_model || !m_walker.isWalking());
    if (!m_model)
        m_model = new GridModel;
    return m_model;
}

std::optional<qint64> DataSource::currentRowId() const
{
    if (!walksRowIds())
        return std::nullopt;
    const QVariantList *key = m_walker.currentKey();
    if (!key)
        return std::nullopt;
    return key->value(0).toLongLong();
}

bool DataSource::isView(const QString &name) const
{
    // The program never changes the schema: a name's kind is asked once, of the schema the
    // engine has read anyway. It names tables only; a name it does not know as a table is a view
    // (or no table at all, which the statement then reports in the engine's words).
    if (const auto known = m_viewNames.constFind(name); known != m_viewNames.cend())
        return *known;
    sqlite3 *db = engine::handleOf(database());
    if (!db)
        return false;
    const bool view = sqlite3_table_column_metadata(db, "main", name.toUtf8().constData(), nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr)
                      != SQLITE_OK;
    m_viewNames.insert(name, view);
    return view;
}

QSqlError DataSource::keyedWrite(const QString &table, const QString &sql, const QVariantList &params,
                                 const Values &key)
{
    // The rows read so far may change: the walker reads them again when next asked.
    m_walker.forgetRows();

    Transaction unit(database());
    if (!unit.isActive())
        return unit.error();
    const bool view = isView(table);
    if (view) {
        // Changes made by a view's trigger are not counted: count the key's rows first.
        QVariant rows;
        const QString count = QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoted(table), keyClause(key));
        if (QSqlError e = scalar(rows, count, valuesOf(key)); e.isValid())
            return e;
        if (rows.toLongLong() == 0)
            return refusal(vanishedRowMessage());
        if (rows.toLongLong() > 1)
            return refusal(severalRowsMessage());
    }
    QSqlQuery q;
    if (QSqlError e = exec(q, sql, params); e.isValid())
        return e;
    if (!view) {
        const int hit = q.numRowsAffected();
        if (hit == 0)
            return refusal(vanishedRowMessage());
        if (hit != 1)
            return refusal(severalRowsMessage());   // the unit undoes them all
    }
    q.finish();
    return unit.commit();
}

QSqlError DataSource::append(const QString &table, const Values &values)
{
    if (values.isEmpty())
        return refusal(QStringLiteral("没有要写入的字段"));
    m_walker.forgetRows();
    const QString marks = QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), joinedColumns(values, QStringLiteral("%1"), QStringLiteral(", ")), marks);
    QSqlQuery q;
    if (QSqlError e = exec(q, sql, valuesOf(values)); e.isValid())
        return e;
    // A row appended through a view lands by its trigger, which the engine does not count.
    if (!isView(table) && q.numRowsAffected() != 1)
        return refusal(QStringLiteral("记录未能写入"));
    return {};
}

QSqlError DataSource::update(const QString &table, const Values &values, const Values &key)
{
    if (values.isEmpty() || key.isEmpty())
        return refusal(QStringLiteral("没有要修改的字段"));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(quoted(table), joinedColumns(values, QStringLiteral("%1 = ?"), QStringLiteral(", ")),
                                 keyClause(key));
    return keyedWrite(table, sql, valuesOf(values) + valuesOf(key), key);
}

QSqlError DataSource::remove(const QString &table, const Values &key)
{
    if (key.isEmpty())
        return refusal(QStringLiteral("没有指定要删除的记录"));
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), keyClause(key));
    return keyedWrite(table, sql, valuesOf(key), key);
}

QSqlError DataSource::updateCurrent(const Values &values)
{
    const std::optional<qint64> id = currentRowId();
    if (!id)
        return refusal(walksRowIds() ? vanishedRowMessage() : QStringLiteral("数据源不是一张表，无法按行修改"));
    if (values.isEmpty())
        return refusal(QStringLiteral("没有要修改的字段"));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(quoted(m_table), joinedColumns(values, QStringLiteral("%1 = ?"), QStringLiteral(", ")));
    return keyedWrite(m_table, sql, valuesOf(values) << *id, {});
}

QSqlError DataSource::removeCurrent()
{
    const std::optional<qint64> id = currentRowId();
    if (!id)
        return refusal(walksRowIds() ? vanishedRowMessage() : QStringLiteral("数据源不是一张表，无法按行删除"));
    return keyedWrite(m_table, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_table)), {*id}, {});
}

} // namespace data
