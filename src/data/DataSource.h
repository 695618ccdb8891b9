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
// Every read answers its error where it is called: open(), refresh(), the moves, countRows(),
// rereadRow(), read() and scalar(), as every write does; what the source holds (the current row,
// where it stands, whether the row set had a row) is asked without reading. A move or a count
// that fails leaves the walker on the row it held. The one read that no caller answers is the
// grid's next block, which the view fetches as it scrolls: its model says it by
// GridModel::blockReadFailed(), which ui::showRows() connects where the grid is given its rows,
// and the grid keeps the rows it shows and reads the rest at the user's next move in it.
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

    // The walk through the row set (RowWalker.h): the count, the moves and the current row read
    // again, each a read that answers its error, and what the walker holds, read by none.
    QSqlError countRows(int &rows) { return m_walker.countRows(rows); }
    QSqlError moveFirst() { return m_walker.moveFirst(); }
    QSqlError moveLast() { return m_walker.moveLast(); }
    QSqlError moveNext() { return m_walker.moveNext(); }
    QSqlError movePrevious() { return m_walker.movePrevious(); }
    QSqlError moveTo(int row) { return m_walker.moveTo(row); }
    QSqlError rereadRow() { return m_walker.rereadRow(); }
    QSqlError position(int &place) { return m_walker.position(place); }
    bool isEmpty() const { return m_walker.isEmpty(); }
    bool bof() const { return m_walker.bof(); }
    bool eof() const { return m_walker.eof(); }
    QString field(const QString &name) const { return m_walker.field(name); }
    QVariant value(const QString &name) const { return m_walker.value(name); }
    QSqlRecord record() const { return m_walker.record(); }

    // The grid model of this row set, re-queried with it. Owned by the data source. Its rows are
    // fetched as the grid scrolls, on a read-only connection that never blocks a writer; its
    // column names are its horizontal header (GridModel.h). Making it reads nothing: a source's
    // grid is made before the source's first refresh(), which reads its first block and answers
    // its error.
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

private:
    // Prepares a statement on this connection for exec() and read().
    QSqlError prepare(QSqlQuery &query, const QString &sql) const;
    QString selectText() const;
    bool walksRowIds() const;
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

    RowWalker m_walker{*this};

    GridModel *m_model = nullptr;
    mutable QHash<QString, bool> m_viewNames;   // which names are views
};

// The texts a keyed write that did not hit exactly one row is reported with.
QString vanishedRowMessage();
QString severalRowsMessage();
// The refusal of a write whose text holds half a character.
QString brokenTextMessage();

} // namespace data
