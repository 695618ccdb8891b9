/*
 * Keeps a current row of a data source's row set and moves it one row at a time. walk() only
 * records the statement; prepareReader() prepares m_reader on the first read after that, and again
 * when reset() marked it stale or the source's connection handle changed. Every move reads through
 * read(), which follows the current key where the row set has one and a position otherwise, and
 * makeCurrent() then takes the row or sets where the walker stands. m_pos may count from the last
 * row (m_fromEnd), which position() turns back into a count from the first, and a count once read
 * stays in m_count until forgetRows().
 */
#include "RowWalker.h"

#include "Connection.h"
#include "DatabaseLog.h"
#include "DataSource.h"
#include "Engine.h"
#include "ValueText.h"

#include <QSqlField>

namespace data {

RowWalker::RowWalker(const DataSource &source)
    : m_source(source)
{
}

void RowWalker::walk(const QString &select, const QVariantList &params, const BlockStatements &blocks)
{
    reset();
    m_select = select;
    m_params = params;
    m_blocks = blocks;
    m_walking = true;
}

void RowWalker::standOnFetched(const QStringList &columns, const QVariantList &row, const QVariantList &key,
                               int fetched, bool whole)
{
    // Only a whole fetch fixes the count: 100 rows read whole give 100, while 256 rows read from a
    // longer set leave it unknown; zero rows leave the walker standing where it was.
    m_empty = fetched == 0;
    if (whole)
        m_count = fetched;
    if (fetched > 0) {
        m_columns = columns;
        m_standing = Standing::OnRow;
        m_row = row;
        m_key = key;
        m_pos = 0;
    }
}

void RowWalker::stop()
{
    m_walking = false;
}

void RowWalker::reset()
{
    // Unlike close(), this keeps the reader's statement and only marks it to be prepared again.
    m_readerStale = true;
    clearWalk();
    m_walking = false;
}

void RowWalker::close()
{
    m_reader.clear();
    clearWalk();
    m_walking = false;
}

void RowWalker::forgetRows()
{
    m_count.reset();
    m_empty.reset();
}

void RowWalker::clearWalk()
{
    forgetRows();
    m_standing = Standing::BeforeFirst;
    m_row.clear();
    m_key.clear();
    m_pos = -1;
}

QSqlError RowWalker::prepareReader()
{
    if (!m_walking)
        return {};
    sqlite3 *db = engine::handleOf(m_source.database());
    if (!db)
        return refusal(notOpenText());
    // A statement belongs to one connection, so a new handle from the source needs a fresh
    // prepare.
    if (m_readerStale || m_reader.connection() != db) {
        if (QSqlError e = m_reader.prepare(db, m_select, m_params, m_blocks); e.isValid())
            return e;
        m_columns = m_reader.columns();
        m_readerStale = false;
    }
    return {};
}

// The row a move lands on: with a key, read from the key of the current row (Reread: that row
// itself, or the one after it when it is gone); without one, by position. No row when there is
// none there; on an error the caller leaves the walker where it stood.
QSqlError RowWalker::read(Move move, BlockReader::Block &block)
{
    // When the walker is not walking, nothing is read and the block stays empty, which the moves
    // take as no row.
    if (QSqlError e = prepareReader(); e.isValid() || !m_walking)
        return e;
    if (m_reader.hasKey()) {
        switch (move) {
        case Move::First: return m_reader.readAfter({}, 1, block);
        case Move::Last: return m_reader.readBefore({}, 1, block);
        case Move::Next: return m_reader.readAfter(m_key, 1, block);
        case Move::Previous: return m_reader.readBefore(m_key, 1, block);
        case Move::Reread: return m_key.isEmpty() ? m_reader.readAfter({}, 1, block) : m_reader.readRow(m_key, block);
        }
        return {};
    }
    int row = m_pos;
    switch (move) {
    case Move::First: row = 0; break;
    case Move::Last: {
        int rows = 0;
        if (QSqlError e = countRows(rows); e.isValid())
            return e;
        // For example, 10 rows give readAt(9); no rows give -1, which reads nothing.
        row = rows - 1;
        break;
    }
    case Move::Next: ++row; break;
    case Move::Previous: --row; break;
    case Move::Reread: break;
    }
    // Previous from row 0 gives -1 and so an empty block, which leaves the walker before the first
    // row.
    return row >= 0 ? m_reader.readAt(row, 1, block) : QSqlError();
}

// Makes the row read the current row; without one, the walker stands `without`.
bool RowWalker::makeCurrent(const BlockReader::Block &block, Standing without)
{
    if (block.rows.isEmpty()) {
        m_standing = without;
        m_row.clear();
        m_key.clear();
        return false;
    }
    m_standing = Standing::OnRow;
    m_row = block.rows.first();
    m_key = block.keys.first();
    // A row found proves the set is not empty, whatever an earlier read had said.
    m_empty = false;
    return true;
}

const QVariantList *RowWalker::currentRow() const
{
    return m_standing == Standing::OnRow ? &m_row : nullptr;
}

QSqlError RowWalker::countRows(int &rows)
{
    rows = 0;
    if (!m_walking)
        return {};
    if (!m_count) {
        QVariant counted;
        if (QSqlError e = m_source.scalar(counted, QStringLiteral("SELECT count(*) FROM (%1)").arg(m_select), m_params);
            e.isValid())
            return e;
        m_count = counted.toInt();
        m_empty = *m_count == 0;
    }
    rows = *m_count;
    return {};
}

QSqlError RowWalker::rereadRow()
{
    if (m_standing != Standing::OnRow)
        return {};
    BlockReader::Block block;
    if (QSqlError e = read(Move::Reread, block); e.isValid())
        return e;
    // When the row is gone and none follows it, the walker stands past the end.
    makeCurrent(block, Standing::PastEnd);
    return {};
}

QSqlError RowWalker::moveTo(int row)
{
    BlockReader::Block block;
    if (row >= 0) {
        if (QSqlError e = prepareReader(); e.isValid())
            return e;
        if (m_walking)
            if (QSqlError e = m_reader.readAt(row, 1, block); e.isValid())
                return e;
    }
    // A row past the end finds nothing and the walker stands past the end; a negative row is never
    // read and the walker stands before the first; in both cases m_pos is unchanged.
    if (makeCurrent(block, Standing::PastEnd)) {
        m_pos = row;
        m_fromEnd = false;
    } else if (row < 0)
        m_standing = Standing::BeforeFirst;
    return {};
}

QSqlError RowWalker::moveFirst()
{
    BlockReader::Block block;
    if (QSqlError e = read(Move::First, block); e.isValid())
        return e;
    if (makeCurrent(block, Standing::BeforeFirst)) {
        m_pos = 0;
        m_fromEnd = false;
    } else if (m_walking) {
        // A first read that finds nothing proves the set empty, so the count is known as 0 without
        // counting.
        m_empty = true;
        m_count = 0;
    }
    return {};
}

QSqlError RowWalker::moveLast()
{
    BlockReader::Block block;
    if (QSqlError e = read(Move::Last, block); e.isValid())
        return e;
    if (makeCurrent(block, Standing::BeforeFirst)) {
        // A row set with a key is read from its end, uncounted; one without is counted to be read.
        m_fromEnd = m_reader.hasKey();
        // read(Move::Last) has already counted a set without a key, so m_count is set here; a
        // keyed set counts from the end, with the last row as 0.
        m_pos = m_fromEnd ? 0 : *m_count - 1;
    } else if (m_walking) {
        m_empty = true;
        m_count = 0;
    }
    return {};
}

QSqlError RowWalker::moveNext()
{
    switch (m_standing) {
    case Standing::BeforeFirst:
        return moveFirst();
    case Standing::OnRow: {
        BlockReader::Block block;
        if (QSqlError e = read(Move::Next, block); e.isValid())
            return e;
        if (makeCurrent(block, Standing::PastEnd))
            m_pos += m_fromEnd ? -1 : 1;
        break;
    }
    case Standing::PastEnd:
        break;
    }
    return {};
}

QSqlError RowWalker::movePrevious()
{
    switch (m_standing) {
    case Standing::BeforeFirst:
        break;
    case Standing::OnRow: {
        BlockReader::Block block;
        if (QSqlError e = read(Move::Previous, block); e.isValid())
            return e;
        if (makeCurrent(block, Standing::BeforeFirst))
            m_pos += m_fromEnd ? 1 : -1;
        break;
    }
    case Standing::PastEnd:
        return moveLast();
    }
    return {};
}

QSqlError RowWalker::position(int &place)
{
    place = -1;
    if (m_standing == Standing::BeforeFirst)
        return {};
    int rows = 0;
    if (m_standing == Standing::PastEnd || m_fromEnd)
        if (QSqlError e = countRows(rows); e.isValid())
            return e;
    if (m_standing == Standing::PastEnd)
        place = rows;
    else
        place = m_fromEnd ? rows - 1 - m_pos : m_pos;
    return {};
}

QSqlRecord RowWalker::record() const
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

QVariant RowWalker::value(const QString &name) const
{
    const QVariantList *values = currentRow();
    if (!values)
        return {};
    const int index = int(m_columns.indexOf(name));
    return index < 0 || index >= values->size() ? QVariant() : values->at(index);
}

QString RowWalker::field(const QString &name) const
{
    return valueText(value(name));
}

const QVariantList *RowWalker::currentKey() const
{
    return currentRow() ? &m_key : nullptr;
}

} // namespace data
