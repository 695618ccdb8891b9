#include "DataSource.h"

#include "Connection.h"
#include "Engine.h"
#include "GridModel.h"
#include "Transaction.h"
#include "ValueText.h"

#include <QSqlField>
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
    finishWalk();
    if (m_model)
        m_model->clear();
    delete m_model;
    closeDatabase(m_gridConnection);
    closeDatabase(m_connection);
}

QSqlError DataSource::open()
{
    finishWalk();
    if (m_model)
        m_model->clear();
    closeDatabase(m_gridConnection);
    clearWalk();
    m_ready = false;
    return fail(openDatabase(m_connection, m_access == Access::ReadOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite));
}

bool DataSource::isOpen() const
{
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

QSqlDatabase DataSource::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

void DataSource::setTable(const QString &tableOrView, const OwnBlocks &own)
{
    m_table = tableOrView;
    m_sql.clear();
    m_params.clear();
    m_own = own;
    m_ready = false;
}

void DataSource::setSql(const QString &sql, const QVariantList &params, const OwnBlocks &own)
{
    m_table.clear();
    m_sql = sql;
    m_params = params;
    m_own = own;
    m_ready = false;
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

QSqlError DataSource::fail(const QSqlError &error)
{
    m_lastError = error;
    return error;
}

QSqlError DataSource::readFailure(const QSqlError &error) const
{
    m_readError = error;
    return error;
}

QSqlError DataSource::exec(QSqlQuery &query, const QString &sql, const QVariantList &params) const
{
    query = QSqlQuery(database());
    if (!isOpen())
        return refusal(QStringLiteral("数据库连接未打开"));
    if (!query.prepare(sql))
        return logged(query.lastError(), sql);
    // No box hands a half character to the file: a statement that writes one is refused.
    if (holdsBrokenText(params) && engine::writes(query))
        return refusal(brokenTextMessage());
    for (const QVariant &p : params)
        query.addBindValue(p);
    if (!query.exec())
        return logged(query.lastError(), sql);
    return {};
}

QSqlError DataSource::scalar(QVariant &result, const QString &sql, const QVariantList &params) const
{
    result = QVariant();
    QSqlQuery query;
    if (QSqlError e = exec(query, sql, params); e.isValid())
        return e;
    if (query.next())
        result = query.value(0);
    else if (query.lastError().isValid())
        return logged(query.lastError(), sql);
    query.finish();
    return {};
}

void DataSource::forgetRows() const
{
    m_rowStale = true;
    m_count.reset();
    m_empty.reset();
}

void DataSource::clearWalk()
{
    forgetRows();
    m_place = Place::BeforeFirst;
    m_row.clear();
    m_key.clear();
    m_rowStale = false;
    m_pos = -1;
    m_fromEnd = false;
}

void DataSource::finishWalk() const
{
    m_walker.clear();
}

bool DataSource::prepareWalker() const
{
    if (!m_ready)
        return false;
    sqlite3 *db = engine::handleOf(database());
    if (!db) {
        readFailure(refusal(QStringLiteral("数据库连接未打开")));
        return false;
    }
    if (m_walkerStale || m_walker.connection() != db) {
        if (QSqlError e = m_walker.prepare(db, selectText(), m_params, m_own); e.isValid()) {
            readFailure(e);
            return false;
        }
        m_columns = m_walker.columns();
        m_walkerStale = false;
    }
    return true;
}

// The row a move lands on: with a key, read from the key of the current row (Again: that row
// itself, or the one after it when it is gone); without one, by position. No row when there is
// none there, or when the read failed (m_readError says why).
BlockReader::Block DataSource::read(Move move) const
{
    m_readError = QSqlError();
    BlockReader::Block block;
    if (!prepareWalker())
        return block;
    QSqlError e;
    if (m_walker.hasKey()) {
        switch (move) {
        case Move::First: e = m_walker.readAfter({}, 1, block); break;
        case Move::Last: e = m_walker.readBefore({}, 1, block); break;
        case Move::Next: e = m_walker.readAfter(m_key, 1, block); break;
        case Move::Previous: e = m_walker.readBefore(m_key, 1, block); break;
        case Move::Again: e = m_key.isEmpty() ? m_walker.readAfter({}, 1, block) : m_walker.readRow(m_key, block); break;
        }
    } else {
        int row = m_pos;
        switch (move) {
        case Move::First: row = 0; break;
        case Move::Last: row = rowCount() - 1; break;
        case Move::Next: ++row; break;
        case Move::Previous: --row; break;
        case Move::Again: break;
        }
        if (row >= 0)
            e = m_walker.readAt(row, 1, block);
    }
    if (e.isValid())
        readFailure(e);
    return block;
}

// Makes the row read the current row; without one, the walker stands at `none`.
bool DataSource::land(const BlockReader::Block &block, Place none) const
{
    m_rowStale = false;
    if (block.rows.isEmpty()) {
        m_place = none;
        m_row.clear();
        m_key.clear();
        return false;
    }
    m_place = Place::OnRow;
    m_row = block.rows.first();
    m_key = block.keys.first();
    m_empty = false;
    return true;
}

// The current row, read again first when a write may have changed it (a row removed meanwhile
// gives its place to the row after it); null when there is none.
const QVariantList *DataSource::currentRow() const
{
    if (m_place != Place::OnRow)
        return nullptr;
    if (m_rowStale && !land(read(Move::Again), Place::PastEnd))
        return nullptr;
    return &m_row;
}

QSqlError DataSource::refresh()
{
    m_walkerStale = true;
    clearWalk();
    m_readError = QSqlError();
    m_ready = false;
    const QString select = selectText();
    if (select.isEmpty())
        return fail(refusal(QStringLiteral("数据源没有记录源")));
    if (!isOpen())
        return fail(refusal(QStringLiteral("数据库连接未打开")));
    m_tableIsView = !m_table.isEmpty() && isView(m_table);

    if (m_model) {
        // The grid's first fetch is the refresh's one read: the walker reads its block only when
        // asked, so a view that is computed whole before its first row is computed once.
        if (QSqlError e = runGridQuery(); e.isValid()) {
            m_model->clear();
            return fail(e);
        }
        m_ready = true;
        const int fetched = m_model->rowCount();
        m_empty = fetched == 0;
        if (!m_model->canFetchMore())
            m_count = fetched;
        if (fetched > 0) {
            // The first row, read by the walker when it is first asked for.
            m_place = Place::OnRow;
            m_pos = 0;
            m_rowStale = true;
        }
    } else {
        m_ready = true;
        moveFirst();
        if (m_readError.isValid()) {
            m_ready = false;
            return fail(m_readError);
        }
    }
    m_lastError = QSqlError();
    Q_EMIT refreshed();
    return {};
}

QSqlError DataSource::runGridQuery()
{
    // The grid's connection is opened once and kept, with its page cache.
    if (m_access == Access::ReadOnly)
        return m_model->setStatement(engine::handleOf(database()), selectText(), m_params, m_own);
    if (!QSqlDatabase::database(m_gridConnection, false).isOpen())
        if (QSqlError e = openDatabase(m_gridConnection, OpenMode::ReadOnly); e.isValid())
            return e;
    return m_model->setStatement(engine::handleOf(QSqlDatabase::database(m_gridConnection, false)), selectText(),
                                 m_params, m_own);
}

GridModel *DataSource::model()
{
    if (!m_model) {
        m_model = new GridModel;
        if (m_ready)
            runGridQuery();
    }
    return m_model;
}

int DataSource::rowCount() const
{
    if (!m_ready)
        return 0;
    if (!m_count) {
        QVariant rows;
        if (QSqlError e = scalar(rows, QStringLiteral("SELECT count(*) FROM (%1)").arg(selectText()), m_params);
            e.isValid()) {
            m_readError = e;
            return 0;
        }
        m_count = rows.toInt();
    }
    return *m_count;
}

bool DataSource::isEmpty() const
{
    if (!m_ready)
        return true;
    if (!m_empty) {
        if (m_count) {
            m_empty = *m_count == 0;
        } else {
            // Asked without moving the walker's block away from the current row.
            QVariant any;
            if (QSqlError e = scalar(any, QStringLiteral("SELECT 1 FROM (%1) LIMIT 1").arg(selectText()), m_params);
                e.isValid()) {
                m_readError = e;
                return true;
            }
            m_empty = any.isNull();
        }
    }
    return *m_empty;
}

bool DataSource::bof() const
{
    return m_place == Place::BeforeFirst || isEmpty();
}

bool DataSource::eof() const
{
    return isEmpty() || m_place == Place::PastEnd || (m_place == Place::OnRow && !currentRow());
}

int DataSource::position() const
{
    switch (m_place) {
    case Place::BeforeFirst:
        return -1;
    case Place::OnRow:
        return m_fromEnd ? rowCount() - 1 - m_pos : m_pos;
    case Place::PastEnd:
        break;
    }
    return rowCount();
}

void DataSource::moveTo(int row)
{
    BlockReader::Block block;
    if (row >= 0 && prepareWalker())
        if (QSqlError e = m_walker.readAt(row, 1, block); e.isValid())
            readFailure(e);
    if (land(block, Place::PastEnd)) {
        m_pos = row;
        m_fromEnd = false;
    } else if (row < 0 || isEmpty()) {
        m_place = Place::BeforeFirst;
    }
}

void DataSource::moveFirst()
{
    if (land(read(Move::First), Place::BeforeFirst)) {
        m_pos = 0;
        m_fromEnd = false;
    } else if (m_ready && !m_readError.isValid()) {
        m_empty = true;
        m_count = 0;
    }
}

void DataSource::moveLast()
{
    if (land(read(Move::Last), Place::BeforeFirst)) {
        // A row set with a key is read from its end, uncounted.
        m_fromEnd = m_walker.hasKey();
        m_pos = m_fromEnd ? 0 : rowCount() - 1;
    } else if (m_ready && !m_readError.isValid()) {
        m_empty = true;
        m_count = 0;
    }
}

void DataSource::moveNext()
{
    if (m_place == Place::OnRow && m_key.isEmpty())
        currentRow();   // the first row, not read yet since the refresh
    switch (m_place) {
    case Place::BeforeFirst:
        moveFirst();
        break;
    case Place::OnRow:
        if (land(read(Move::Next), Place::PastEnd))
            m_pos += m_fromEnd ? -1 : 1;
        break;
    case Place::PastEnd:
        break;
    }
}

void DataSource::movePrevious()
{
    if (m_place == Place::OnRow && m_key.isEmpty())
        currentRow();
    switch (m_place) {
    case Place::BeforeFirst:
        break;
    case Place::OnRow:
        if (land(read(Move::Previous), Place::BeforeFirst))
            m_pos += m_fromEnd ? 1 : -1;
        break;
    case Place::PastEnd:
        moveLast();
        break;
    }
}

QSqlRecord DataSource::record() const
{
    const QVariantList *values = currentRow();
    if (!values)
        return {};
    QSqlRecord row;
    for (int col = 0; col < m_columns.size(); ++col) {
        QSqlField field(m_columns.at(col), values->at(col).metaType());
        field.setValue(values->at(col));
        row.append(field);
    }
    return row;
}

QVariant DataSource::value(const QString &name) const
{
    const QVariantList *values = currentRow();
    if (!values)
        return {};
    const int index = int(m_columns.indexOf(name));
    return index < 0 ? QVariant() : values->at(index);
}

QString DataSource::field(const QString &name) const
{
    return valueText(value(name));
}

std::optional<qint64> DataSource::currentRowId() const
{
    if (!walksRowIds() || !currentRow())
        return std::nullopt;
    return m_key.value(0).toLongLong();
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
    forgetRows();

    Transaction unit(database());
    if (!unit.isActive())
        return fail(unit.error());
    const bool view = isView(table);
    if (view) {
        // Changes made by a view's trigger are not counted: count the key's rows first.
        QVariant rows;
        const QString count = QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoted(table), keyClause(key));
        if (QSqlError e = scalar(rows, count, valuesOf(key)); e.isValid())
            return fail(e);
        if (rows.toLongLong() == 0)
            return fail(refusal(vanishedRowMessage()));
        if (rows.toLongLong() > 1)
            return fail(refusal(severalRowsMessage()));
    }
    QSqlQuery q;
    if (QSqlError e = exec(q, sql, params); e.isValid())
        return fail(e);
    if (!view) {
        const int hit = q.numRowsAffected();
        if (hit == 0)
            return fail(refusal(vanishedRowMessage()));
        if (hit != 1)
            return fail(refusal(severalRowsMessage()));   // the unit undoes them all
    }
    q.finish();
    return fail(unit.commit());
}

QSqlError DataSource::append(const QString &table, const Values &values)
{
    if (values.isEmpty())
        return fail(refusal(QStringLiteral("没有要写入的字段")));
    forgetRows();
    const QString marks = QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "));
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(table), joinedColumns(values, QStringLiteral("%1"), QStringLiteral(", ")), marks);
    QSqlQuery q;
    if (QSqlError e = exec(q, sql, valuesOf(values)); e.isValid())
        return fail(e);
    // A row appended through a view lands by its trigger, which the engine does not count.
    if (!isView(table) && q.numRowsAffected() != 1)
        return fail(refusal(QStringLiteral("记录未能写入")));
    return fail({});
}

QSqlError DataSource::update(const QString &table, const Values &values, const Values &key)
{
    if (values.isEmpty() || key.isEmpty())
        return fail(refusal(QStringLiteral("没有要修改的字段")));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                            .arg(quoted(table), joinedColumns(values, QStringLiteral("%1 = ?"), QStringLiteral(", ")),
                                 keyClause(key));
    return keyedWrite(table, sql, valuesOf(values) + valuesOf(key), key);
}

QSqlError DataSource::remove(const QString &table, const Values &key)
{
    if (key.isEmpty())
        return fail(refusal(QStringLiteral("没有指定要删除的记录")));
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoted(table), keyClause(key));
    return keyedWrite(table, sql, valuesOf(key), key);
}

QSqlError DataSource::updateCurrent(const Values &values)
{
    const std::optional<qint64> id = currentRowId();
    if (!id)
        return fail(refusal(walksRowIds() ? vanishedRowMessage() : QStringLiteral("数据源不是一张表，无法按行修改")));
    if (values.isEmpty())
        return fail(refusal(QStringLiteral("没有要修改的字段")));
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                            .arg(quoted(m_table), joinedColumns(values, QStringLiteral("%1 = ?"), QStringLiteral(", ")));
    return keyedWrite(m_table, sql, valuesOf(values) << *id, {});
}

QSqlError DataSource::removeCurrent()
{
    const std::optional<qint64> id = currentRowId();
    if (!id)
        return fail(refusal(walksRowIds() ? vanishedRowMessage() : QStringLiteral("数据源不是一张表，无法按行删除")));
    return keyedWrite(m_table, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_table)), {*id}, {});
}

} // namespace data
