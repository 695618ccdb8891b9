#pragma once
#include "BlockStatements.h"
#include "GridModel.h"
#include "RowWalker.h"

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

namespace data {

// Column names with their values, in the order the program writes them.
using Values = QList<QPair<QString, QVariant>>;

// The window data source: the one way a window reads and writes rows. It owns a connection of
// its own (opened by open() when the window loads) and holds one row set at a time — a table or
// view opened whole, or an SQL text with bound values — and walks it one row at a time (its
// walker, RowWalker.h, which the source's reads and moves below stand for).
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
//
// A read that fails once the row set was read (a count, a step of the walk, the grid's next
// block) is the source's error, lastError(), as every failure of its own is: the walker stays on
// the row it held, and the grid keeps the rows it shows and reads the rest at the user's next
// move in it (GridModel.h). The
// windows learn of it by a ReadCheck around their own steps, and of a grid's block, which the
// grid fetches as it scrolls, by gridReadFailed().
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
    // the walker read the row set by the block statements given with it (BlockStatements.h), and
    // by the generic block without them.
    void setTable(const QString &tableOrView, const BlockStatements &blocks = {});
    void setSql(const QString &sql, const QVariantList &params = {}, const BlockStatements &blocks = {});
    QString table() const { return m_table; }

    // Reads the row set anew; the first row (if any) becomes the current row, and the grid model
    // (when there is one) is re-queried. The rows are counted only when rowCount() needs it: once
    // after the refresh, and once more after each write through this source, which drops the count.
    QSqlError refresh();

    // The walk through the row set (RowWalker.h): its counts, the current row and the moves.
    int rowCount() const { return m_walker.rowCount(); }
    bool isEmpty() const { return m_walker.isEmpty(); }
    bool bof() const { return m_walker.bof(); }
    bool eof() const { return m_walker.eof(); }
    int position() const { return m_walker.position(); }
    void moveFirst() { m_walker.moveFirst(); }
    void moveLast() { m_walker.moveLast(); }
    void moveNext() { m_walker.moveNext(); }
    void movePrevious() { m_walker.movePrevious(); }
    void moveTo(int row) { m_walker.moveTo(row); }
    QString field(const QString &name) const { return m_walker.field(name); }
    QVariant value(const QString &name) const { return m_walker.value(name); }
    QSqlRecord record() const { return m_walker.record(); }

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

    // Runs one statement with bound values on this connection: the writes of a booking. Let the
    // query go (or finish() it) before handing control back to the user.
    QSqlError exec(QSqlQuery &query, const QString &sql, const QVariantList &params = {});
    // The same for a statement that only reads (sums and other single answers, lists); a statement
    // that would change the file is refused.
    QSqlError read(QSqlQuery &query, const QString &sql, const QVariantList &params = {}) const;
    // The first column of the first row of a reading query, the statement finished; null when no row.
    QSqlError scalar(QVariant &result, const QString &sql, const QVariantList &params = {}) const;

    QSqlError lastError() const { return m_lastError; }
    // How many reads of the source have failed so far (ReadCheck).
    quint64 readFailures() const { return m_readFailures; }

Q_SIGNALS:
    // The grid could not read its next block; it keeps the rows it shows.
    void gridReadFailed(const QSqlError &error);

private:
    // Prepares a statement on this connection for exec() and read().
    QSqlError prepare(QSqlQuery &query, const QString &sql) const;
    QString selectText() const;
    bool walksRowIds() const;
    QSqlError recordError(const QSqlError &error);
    // A read of the walker or the grid failed: the source's error.
    void readFailed(const QSqlError &error) const;
    friend class RowWalker;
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
    BlockStatements m_blocks;

    // The walk through the row set. The const reads move it too: what it holds of the rows (the
    // current row, the counts) is read from the file when first asked for, and again after a write.
    mutable RowWalker m_walker{*this};

    GridModel *m_model = nullptr;
    // The const reads fail too: the error of the last failure, which they also record.
    mutable QSqlError m_lastError;
    mutable quint64 m_readFailures = 0;
    mutable QHash<QString, bool> m_viewNames;   // which names are views
};

// Whether a read of the source failed between its making and failed(): around a window's step
// (a move, a count), which then shows error() and nothing else.
class ReadCheck
{
public:
    explicit ReadCheck(const DataSource &source) : m_source(source), m_failures(source.readFailures()) {}
    bool failed() const { return m_source.readFailures() != m_failures; }
    QSqlError error() const { return m_source.lastError(); }

private:
    const DataSource &m_source;
    quint64 m_failures;
};

// The texts a keyed write that did not hit exactly one row is reported with.
QString vanishedRowMessage();
QString severalRowsMessage();
// The refusal of a write whose text holds half a character.
QString brokenTextMessage();

} // namespace data
