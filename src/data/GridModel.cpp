/*
 * Serves one query's rows to a table view in blocks of FetchRows. setStatement() resets the model,
 * prepares m_reader and reads the first block, and fetchMore() appends each later block only after
 * it has been read. Both go through readBlock(), which continues a keyed row set from m_lastKey
 * and any other row set from the number of rows held, and which sets m_atEnd on a short block.
 * After a block fails, m_failed stops further fetches until allowFetchAgain() clears it.
 */
#include "GridModel.h"
#include "ValueText.h"

namespace data {

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

GridModel::~GridModel() = default;

QSqlError GridModel::setStatement(sqlite3 *db, const QString &sql, const QVariantList &params,
                                  const BlockStatements &blocks)
{
    // Every field is cleared inside the reset, so a failed prepare below still leaves an empty
    // model with no columns.
    beginResetModel();
    m_rows.clear();
    m_firstKey.clear();
    m_lastKey.clear();
    m_columns.clear();
    m_atEnd = true;
    m_failed = false;

    QSqlError error = m_reader.prepare(db, sql, params, blocks);
    BlockReader::Block block;
    if (!error.isValid()) {
        // Cleared before the read because readBlock() only ever sets m_atEnd, and only on a block
        // shorter than FetchRows.
        m_atEnd = false;
        error = readBlock(block);
    }
    if (error.isValid()) {
        m_reader.clear();
        m_atEnd = true;
    } else {
        m_columns = m_reader.columns();
        if (!block.keys.isEmpty())
            m_firstKey = block.keys.constFirst();
        m_rows = std::move(block.rows);
    }
    endResetModel();
    return error;
}

QSqlError GridModel::readBlock(BlockReader::Block &block)
{
    // On an error the end is not known: the next fetch tries again from the last row held.
    if (QSqlError e = m_reader.hasKey() ? m_reader.readAfter(m_lastKey, FetchRows, block)
                                        : m_reader.readAt(int(m_rows.size()), FetchRows, block);
        e.isValid())
        return e;
    if (!block.keys.isEmpty() && m_reader.hasKey())
        m_lastKey = block.keys.constLast();
    // For example, a query of 300 rows gives 256 then 44, and the 44 end it; exactly 256 rows take
    // one more fetch, which comes back empty.
    if (block.rows.size() < FetchRows)
        m_atEnd = true;
    return {};
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &item, int role) const
{
    if (!item.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    if (item.row() >= m_rows.size() || item.column() >= m_columns.size())
        return QVariant();
    const QVariant &value = m_rows.at(item.row()).at(item.column());
    // A null value stays null under DisplayRole, so an empty text and a missing value differ;
    // EditRole always gives the value as stored.
    return role == Qt::DisplayRole && !value.isNull() ? QVariant(valueText(value)) : value;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool GridModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd && !m_failed;
}

void GridModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // Read first, then announce: the rows a view learns of are all there.
    BlockReader::Block block;
    if (const QSqlError e = readBlock(block); e.isValid()) {
        // Set before the failure is shown, which may run an event loop in which the view asks again.
        m_failed = true;
        Q_EMIT blockReadFailed(e);
        return;
    }
    if (block.rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    // The block starts at the old row count: with 256 rows held and 256 read, rows 256 to 511 are
    // announced.
    beginInsertRows(QModelIndex(), first, first + int(block.rows.size()) - 1);
    m_rows << block.rows;
    endInsertRows();
}

void GridModel::clear()
{
    beginResetModel();
    m_reader.clear();
    m_rows.clear();
    m_firstKey.clear();
    m_lastKey.clear();
    m_columns.clear();
    m_atEnd = true;
    m_failed = false;
    endResetModel();
}

} // namespace data
