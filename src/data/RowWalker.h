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
// A read that fails (a move, a count, the current row read again) leaves the walker where it
// stood, on the row it held, and is handed to the source, which keeps it as its error.
class RowWalker
{
public:
    explicit RowWalker(const DataSource &source);

    // Walks `select` with `params` bound in order (read by `blocks`, BlockStatements.h), from
    // before its first row; nothing is read yet.
    void walk(const QString &select, const QVariantList &params, const BlockStatements &blocks);
    // The grid has fetched the first `fetched` rows of the row set walk() gave (all of them when
    // `whole`): the walker stands on the first, which it reads when it is first asked for.
    void standOnFetched(int fetched, bool whole);
    // Walks no row set until the next walk(); the current row stays as it was read.
    void stop();
    // Starts again before the first row, with no row set, and reads the row set anew when the
    // next walk() gives it.
    void reset();
    // Finishes the walker's statements (before its connection closes) and starts again before
    // the first row, with no row set.
    void close();
    bool isWalking() const { return m_walking; }

    // Why the last read failed; invalid when it read.
    QSqlError readError() const { return m_readError; }
    // The current row and the counts are read again when next asked (the rows may have changed).
    void forgetRows();

    int rowCount();
    bool isEmpty();
    bool bof();
    bool eof();
    // The current row's place counted from 0 (-1 before the first row, rowCount() past the last),
    // as the moves since the last moveTo(), moveFirst() or moveLast() have counted it.
    int position();
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Makes row `row` (counted from 0) current; out of range leaves bof()/eof() set.
    void moveTo(int row);

    // A column of the current row by name: as boxes show it (valueText(), ValueText.h), "" for a
    // missing value, an unknown name or no current row; and as read, null then.
    QString field(const QString &name);
    QVariant value(const QString &name);
    // The current row and its key; empty and null when there is none.
    QSqlRecord record();
    const QVariantList *currentKey();

private:
    // Where the walker stands: before the first row, on a row (the current row) or past the last.
    enum class Standing { BeforeFirst, OnRow, PastEnd };
    enum class Move { First, Last, Next, Previous, Reread };
    void clearWalk();   // no current row
    QSqlError recordReadError(const QSqlError &error);
    bool prepareReader();
    BlockReader::Block read(Move move);
    bool makeCurrent(const BlockReader::Block &block, Standing without);
    bool keyRead();
    const QVariantList *currentRow();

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
    QVariantList m_key;          // and its key; empty without one, or before the first read
    bool m_rowStale = false;     // the current row is read again from its key
    int m_pos = -1;              // counted from the last row when m_fromEnd
    bool m_fromEnd = false;
    std::optional<int> m_count;   // known row count
    std::optional<bool> m_empty;  // known emptiness
    QSqlError m_readError;
};

} // namespace data
