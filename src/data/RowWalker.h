#pragma once
#include "BlockReader.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace data {

class DataSource;

// The walker of a data source's row set: the current row, read in the order the grid shows
// (BlockReader), each move a short read of its own, so that no read transaction is held between
// moves. It reads through its source's connection. It walks the row set it was last given by
// walk(), until stop() or close(); before that, and after, it counts no rows and reads none.
//
// A row set with a key (a table, a view, an SQL text with key columns: BlockReader) is walked
// from the key of the current row: the next and the previous row are those that follow and
// precede it now, whatever another program added or removed meanwhile, and the last row is read
// from the end. A row set without a key is walked by position.
//
// Every read is a call that answers its error: the moves, countRows() and rereadRow(). A read
// that fails leaves the walker where it stood, on the row it held. What the walker holds (the
// current row, where it stands, whether the row set had a row) is asked without reading.
class RowWalker
{
public:
    explicit RowWalker(const DataSource &source);

    // Walks `select` with `params` bound in order (read by `blocks`, BlockStatements.h), from
    // before its first row; nothing is read yet.
    void walk(const QString &select, const QVariantList &params, const BlockStatements &blocks);
    // The grid has read the first `fetched` rows of the row set walk() gave (all of them when
    // `whole`), the first of them `row` with its key `key` and the shown columns `columns`: the
    // walker stands on it.
    void standOnFetched(const QStringList &columns, const QVariantList &row, const QVariantList &key, int fetched,
                        bool whole);
    // Walks no row set until the next walk(); the current row stays as it was read.
    void stop();
    // Starts again before the first row, with no row set, and reads the row set anew when the
    // next walk() gives it.
    void reset();
    // Finishes the walker's statements (before its connection closes) and starts again before
    // the first row, with no row set.
    void close();
    bool isWalking() const { return m_walking; }

    // A write changed the rows: the count is read again when next asked, and the row held stays
    // as it was read until rereadRow() or a move.
    void forgetRows();

    // How many rows the row set holds now, counted once and again after each forgetRows().
    QSqlError countRows(int &rows);
    // The current row read again (after a write): a row removed meanwhile gives its place to the
    // row after it.
    QSqlError rereadRow();
    QSqlError moveFirst();
    QSqlError moveLast();
    QSqlError moveNext();
    QSqlError movePrevious();
    // Makes row `row` (counted from 0) current; out of range leaves bof()/eof() set.
    QSqlError moveTo(int row);
    // The current row's place counted from 0 (-1 before the first row, the row count past the
    // last), as the moves since the last moveTo(), moveFirst() or moveLast() have counted it; the
    // rows are counted when the walker stands on a row it reached from the end.
    QSqlError position(int &place);

    // Whether the last refresh or move found the row set without a row.
    bool isEmpty() const { return m_empty.value_or(false); }
    bool bof() const { return m_standing == Standing::BeforeFirst || isEmpty(); }
    bool eof() const { return m_standing == Standing::PastEnd || isEmpty(); }

    // A column of the current row by name: as boxes show it (valueText(), ValueText.h), "" for a
    // missing value, an unknown name or no current row; and as read, null then.
    QString field(const QString &name) const;
    QVariant value(const QString &name) const;
    // The current row and its key; empty and null when there is none.
    QSqlRecord record() const;
    const QVariantList *currentKey() const;

private:
    // Where the walker stands: before the first row, on a row (the current row) or past the last.
    enum class Standing { BeforeFirst, OnRow, PastEnd };
    enum class Move { First, Last, Next, Previous, Reread };
    void clearWalk();   // no current row
    QSqlError prepareReader();
    QSqlError read(Move move, BlockReader::Block &block);
    bool makeCurrent(const BlockReader::Block &block, Standing without);
    const QVariantList *currentRow() const;

    const DataSource &m_source;
    bool m_walking = false;   // walk() gave the row set, and no stop() came since
    QString m_select;
    QVariantList m_params;
    BlockStatements m_blocks;
    QStringList m_columns;
    BlockReader m_reader;
    bool m_readerStale = true;   // the reader takes the row set anew
    Standing m_standing = Standing::BeforeFirst;
    QVariantList m_row;          // the current row's shown columns
    QVariantList m_key;          // and its key; empty without one
    int m_pos = -1;              // counted from the last row when m_fromEnd
    bool m_fromEnd = false;
    std::optional<int> m_count;   // known row count
    std::optional<bool> m_empty;  // known emptiness
};

} // namespace data
