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

void RowWalker::standOnFetched(int fetched, bool whole)
{
    m_empty = fetched == 0;
    if (whole)
        m_count = fetched;
    if (fetched > 0) {
        m_standing = Standing::OnRow;
        m_pos = 0;
        m_rowStale = true;
    }
}

void RowWalker::stop()
{
    m_walking = false;
}

void RowWalker::reset()
{
    m_readerStale = true;
    clearWalk();
    m_readError = QSqlError();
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
    m_rowStale = true;
    m_count.reset();
    m_empty.reset();
}

void RowWalker::clearWalk()
{
    forgetRows();
    m_standing = Standing::BeforeFirst;
    m_row.clear();
    m_key.clear();
    m_rowStale = false;
    m_pos = -1;
    m_fromEnd = false;
}

QSqlError RowWalker::recordReadError(const QSqlError &error)
{
    m_readError = error;
    m_source.readFailed(error);
    return error;
}

bool RowWalker::prepareReader()
{
    if (!m_walking)
        return false;
    sqlite3 *db = engine::handleOf(m_source.database());
    if (!db) {
        recordReadError(refusal(notOpenText()));
        return false;
    }
    if (m_readerStale || m_reader.connection() != db) {
        if (QSqlError e = m_reader.prepare(db, m_select, m_params, m_blocks); e.isValid()) {
            recordReadError(e);
            return false;
        }
        m_columns = m_reader.columns();
        m_readerStale = false;
    }
    return true;
}

// The row a move lands on: with a key, read from the key of the current row (Reread: that row
// itself, or the one after it when it is gone); without one, by position. No row when there is
// none there, or when the read failed (readError() says why: the caller then leaves the walker
// where it stood).
BlockReader::Block RowWalker::read(Move move)
{
    m_readError = QSqlError();
    BlockReader::Block block;
    if (!prepareReader())
        return block;
    QSqlError e;
    if (m_reader.hasKey()) {
        switch (move) {
        case Move::First: e = m_reader.readAfter({}, 1, block); break;
        case Move::Last: e = m_reader.readBefore({}, 1, block); break;
        case Move::Next: e = m_reader.readAfter(m_key, 1, block); break;
        case Move::Previous: e = m_reader.readBefore(m_key, 1, block); break;
        case Move::Reread: e = m_key.isEmpty() ? m_reader.readAfter({}, 1, block) : m_reader.readRow(m_key, block); break;
        }
    } else {
        int row = m_pos;
        switch (move) {
        case Move::First: row = 0; break;
        case Move::Last: row = rowCount() - 1; break;
        case Move::Next: ++row; break;
        case Move::Previous: --row; break;
        case Move::Reread: break;
        }
        if (row >= 0)
            e = m_reader.readAt(row, 1, block);
    }
    if (e.isValid())
        recordReadError(e);
    return block;
}

// Makes the row read the current row; without one, the walker stands `without`.
bool RowWalker::makeCurrent(const BlockReader::Block &block, Standing without)
{
    m_rowStale = false;
    if (block.rows.isEmpty()) {
        m_standing = without;
        m_row.clear();
        m_key.clear();
        return false;
    }
    m_standing = Standing::OnRow;
    m_row = block.rows.first();
    m_key = block.keys.first();
    m_empty = false;
    return true;
}

// The current row, read again first when a write may have changed it (a row removed meanwhile
// gives its place to the row after it); null when there is none.
const QVariantList *RowWalker::currentRow()
{
    if (m_standing != Standing::OnRow)
        return nullptr;
    if (m_rowStale) {
        const BlockReader::Block block = read(Move::Reread);
        // A failed read keeps the row held, and it is read again when next asked for.
        if (m_readError.isValid())
            return m_row.isEmpty() ? nullptr : &m_row;
        if (!makeCurrent(block, Standing::PastEnd))
            return nullptr;
    }
    return &m_row;
}

int RowWalker::rowCount()
{
    if (!m_walking)
        return 0;
    if (!m_count) {
        QVariant rows;
        if (QSqlError e = m_source.scalar(rows, QStringLiteral("SELECT count(*) FROM (%1)").arg(m_select), m_params);
            e.isValid()) {
            recordReadError(e);
            return 0;
        }
        m_count = rows.toInt();
    }
    return *m_count;
}

bool RowWalker::isEmpty()
{
    if (!m_walking)
        return true;
    if (!m_empty) {
        if (m_count) {
            m_empty = *m_count == 0;
        } else {
            // Asked without moving the reader's block away from the current row.
            QVariant any;
            if (QSqlError e = m_source.scalar(any, QStringLiteral("SELECT 1 FROM (%1) LIMIT 1").arg(m_select), m_params);
                e.isValid()) {
                recordReadError(e);
                return true;
            }
            m_empty = any.isNull();
        }
    }
    return *m_empty;
}

bool RowWalker::bof()
{
    return m_standing == Standing::BeforeFirst || isEmpty();
}

bool RowWalker::eof()
{
    return isEmpty() || m_standing == Standing::PastEnd || (m_standing == Standing::OnRow && !currentRow());
}

int RowWalker::position()
{
    switch (m_standing) {
    case Standing::BeforeFirst:
        return -1;
    case Standing::OnRow:
        return m_fromEnd ? rowCount() - 1 - m_pos : m_pos;
    case Standing::PastEnd:
        break;
    }
    return rowCount();
}

void RowWalker::moveTo(int row)
{
    m_readError = QSqlError();
    BlockReader::Block block;
    if (row >= 0 && prepareReader())
        if (QSqlError e = m_reader.readAt(row, 1, block); e.isValid())
            recordReadError(e);
    if (m_readError.isValid())
        return;
    if (makeCurrent(block, Standing::PastEnd)) {
        m_pos = row;
        m_fromEnd = false;
    } else if (row < 0 || isEmpty()) {
        m_standing = Standing::BeforeFirst;
    }
}

void RowWalker::moveFirst()
{
    const BlockReader::Block block = read(Move::First);
    if (m_readError.isValid())
        return;
    if (makeCurrent(block, Standing::BeforeFirst)) {
        m_pos = 0;
        m_fromEnd = false;
    } else if (m_walking) {
        m_empty = true;
        m_count = 0;
    }
}

void RowWalker::moveLast()
{
    const BlockReader::Block block = read(Move::Last);
    if (m_readError.isValid())
        return;
    if (makeCurrent(block, Standing::BeforeFirst)) {
        // A row set with a key is read from its end, uncounted.
        m_fromEnd = m_reader.hasKey();
        m_pos = m_fromEnd ? 0 : rowCount() - 1;
    } else if (m_walking) {
        m_empty = true;
        m_count = 0;
    }
}

// Steps from the key of the current row, which is read first when the refresh has not read it.
// False when that read failed: the walker stays where it stood.
bool RowWalker::keyRead()
{
    if (m_standing == Standing::OnRow && m_key.isEmpty()) {
        currentRow();
        return !m_readError.isValid();
    }
    return true;
}

void RowWalker::moveNext()
{
    m_readError = QSqlError();
    if (!keyRead())
        return;
    switch (m_standing) {
    case Standing::BeforeFirst:
        moveFirst();
        break;
    case Standing::OnRow:
        if (const BlockReader::Block block = read(Move::Next);
            !m_readError.isValid() && makeCurrent(block, Standing::PastEnd))
            m_pos += m_fromEnd ? -1 : 1;
        break;
    case Standing::PastEnd:
        break;
    }
}

void RowWalker::movePrevious()
{
    m_readError = QSqlError();
    if (!keyRead())
        return;
    switch (m_standing) {
    case Standing::BeforeFirst:
        break;
    case Standing::OnRow:
        if (const BlockReader::Block block = read(Move::Previous);
            !m_readError.isValid() && makeCurrent(block, Standing::BeforeFirst))
            m_pos += m_fromEnd ? 1 : -1;
        break;
    case Standing::PastEnd:
        moveLast();
        break;
    }
}

QSqlRecord RowWalker::record()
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

QVariant RowWalker::value(const QString &name)
{
    const QVariantList *values = currentRow();
    if (!values)
        return {};
    const int index = int(m_columns.indexOf(name));
    return index < 0 ? QVariant() : values->at(index);
}

QString RowWalker::field(const QString &name)
{
    return valueText(value(name));
}

const QVariantList *RowWalker::currentKey()
{
    return currentRow() ? &m_key : nullptr;
}

} // namespace data
