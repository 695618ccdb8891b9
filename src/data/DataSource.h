#pragma once
#include "BlockReader.h"
#include "GridModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <optional>

struct sqlite3_stmt;

namespace data {

// Column names with their values, in the order the program writes them.
using Values = QList<QPair<QString, QVariant>>;

// The window data source: the one way a window reads and writes rows. It owns a connection of
// its own (opened by open() when the window loads) and holds one row set at a time — a table or
// view opened whole, or an SQL text with bound values — and walks it one row at a time.
//
// Reading never holds a statement open across user time: the walker reads the row it moves to
// and finishes each statement at once, so the connection keeps no old snapshot and can always
// write after another connection commits. Grids show the row set through model(), which
// fetches lazily, is re-queried on refresh() and never reads on a connection that writes: a
// source's grid has a read-only connection of its own, apart from the source's.
//
// A source that only ever reads (a list the user browses) is made ReadOnly: its one connection
// is read-only, and its grid reads through it, since there is no writer on it to keep apart from
// the grid. That is one connection to open instead of two when the list first shows.
class DataSource : public QObject
{
    Q_OBJECT
public:
    enum class Access { ReadWrite, ReadOnly };

    explicit DataSource(QObject *parent = nullptr);
    explicit DataSource(Access access, QObject *parent = nullptr);
    ~DataSource() override;

    // Opens the shop's database (never creating it), read-write unless the source is ReadOnly.
    // Answers an invalid error on success.
    QSqlError open();
    bool isOpen() const;
    // Opens the database when it is not open yet, for a source that connects at its first use.
    QSqlError openIfClosed() { return isOpen() ? QSqlError() : open(); }
    QSqlDatabase database() const;

    // What the next refresh() reads. A table or view name is quoted, never pasted. The grid and
    // the walker read the row set by the block statements of its own given with it (OwnBlocks.h),
    // and by the generic block without them.
    void setTable(const QString &tableOrView, const OwnBlocks &own = {});
    void setSql(const QString &sql, const QVariantList &params = {}, const OwnBlocks &own = {});
    QString table() const { return m_table; }

    // Reads the row set anew; the first row (if any) becomes the current row, and the grid model
    // (when there is one) is re-queried. The rows are counted only when rowCount() needs it, at
    // most once per refresh.
    QSqlError refresh();

    int rowCount() const;
    bool isEmpty() const;
    bool bof() const;
    bool eof() const;
    // The current row's place counted from 0 (-1 before the first row, rowCount() past the last),
    // as the moves since the last moveTo(), moveFirst() or moveLast() have counted it.
    int position() const;
    // A row set with a key (a table, a view, an SQL text with key columns: BlockReader) is walked
    // from the key of the current row: the next and the previous row are those that follow and
    // precede it now, whatever another program added or removed meanwhile, and the last row is
    // read from the end. A row set without a key is walked by position.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Makes row `row` (counted from 0) current; out of range leaves bof()/eof() set.
    void moveTo(int row);

    // A field of the current row by name, as boxes show it (valueText(), ValueText.h); "" for a
    // missing value, an unknown name or no current row.
    QString field(const QString &name) const;
    QVariant value(const QString &name) const;
    QSqlRecord record() const;   // the current row; empty when there is none

    // The grid model of this row set, re-queried with it. Owned by the data source. Its rows are
    // fetched as the grid scrolls, on a read-only connection that never blocks a writer; its
    // column names are its horizontal header (GridModel.h).
    GridModel *model();

    // One-row writes. update() and remove() name the row by its key and run in a unit that is
    // undone unless exactly one row was hit: a vanished row and a key that matches several rows
    // are each reported with their own message, and the database is left as it was.
    QSqlError append(const QString &table, const Values &values);
    QSqlError update(const QString &table, const Values &values, const Values &key);
    QSqlError remove(const QString &table, const Values &key);

    // The current row of a source set to a table (not a view), named by its rowid: edits and
    // removes exactly the row the window shows, for tables without a key of their own.
    QSqlError updateCurrent(const Values &values);
    QSqlError removeCurrent();
    std::optional<qint64> currentRowId() const;

    // Runs one statement with bound values on this connection (for sums and other single
    // answers). Let the query go (or finish() it) before handing control back to the user.
    QSqlError exec(QSqlQuery &query, const QString &sql, const QVariantList &params = {}) const;
    // The first column of the first row of a query, the statement finished; null when no row.
    QSqlError scalar(QVariant &result, const QString &sql, const QVariantList &params = {}) const;

    QSqlError lastError() const { return m_lastError; }

Q_SIGNALS:
    void refreshed();

private:
    QString selectText() const;
    bool walksRowIds() const;
    QSqlError fail(const QSqlError &error);
    QSqlError readFailure(const QSqlError &error) const;
    bool isView(const QString &name) const;
    QSqlError runGridQuery();
    QSqlError keyedWrite(const QString &table, const QString &sql, const QVariantList &params,
                         const Values &key);

    Access m_access = Access::ReadWrite;
    QString m_connection;
    QString m_gridConnection;   // a ReadOnly source's grid reads through m_connection
    QString m_table;
    bool m_tableIsView = false;
    QString m_sql;
    QVariantList m_params;
    OwnBlocks m_own;
    bool m_ready = false;              // refreshed since the record source was set

    // The walker: the current row, read in the order the grid shows (BlockReader), each move a
    // short read of its own, so that no read transaction is held between moves.
    enum class Place { BeforeFirst, OnRow, PastEnd };
    enum class Move { First, Last, Next, Previous, Again };
    void finishWalk() const;
    void forgetRows() const;   // the current row and the counts are read again when next asked
    void clearWalk();          // no current row
    bool prepareWalker() const;
    BlockReader::Block read(Move move) const;
    bool land(const BlockReader::Block &block, Place none) const;
    const QVariantList *currentRow() const;
    mutable QStringList m_columns;
    mutable BlockReader m_walker;
    mutable bool m_walkerStale = true;   // set by refresh(): the walker takes the row set anew
    mutable Place m_place = Place::BeforeFirst;
    mutable QVariantList m_row;          // the current row's shown columns
    mutable QVariantList m_key;          // and its key; empty without one, or before the first read
    mutable bool m_rowStale = false;     // the current row is read again from its key
    int m_pos = -1;                      // counted from the last row when m_fromEnd
    bool m_fromEnd = false;
    mutable std::optional<int> m_count;   // known row count
    mutable std::optional<bool> m_empty;  // known emptiness
    mutable QSqlError m_readError;

    GridModel *m_model = nullptr;
    QSqlError m_lastError;
    mutable QHash<QString, bool> m_viewNames;   // which names are views
};

// The texts a keyed write that did not hit exactly one row is reported with.
QString vanishedRowMessage();
QString severalRowsMessage();
// The refusal of a write whose text holds half a character.
QString brokenTextMessage();

} // namespace data
