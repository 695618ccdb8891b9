#pragma once
#include "BlockReader.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSqlError>
#include <QStringList>
#include <QVariant>

struct sqlite3;

namespace data {

// The grid model of a data source: the rows of one query, fetched 256 at a time as the grid
// scrolls. It reads through the engine itself, taking texts as the file stores them (UTF-8), so
// that a screenful costs what the query costs. Every fetch is a short read of its own
// (BlockReader): between fetches the grid's connection holds no statement and no snapshot, so
// an open grid never keeps the engine from folding its log back into the file. A query with key
// columns is shown in the order of its key and continued from the last key shown: rows that
// another program adds after it appear as the grid scrolls to them, rows removed meanwhile stay
// shown until the next refresh, and no row is shown twice. The key columns are not shown.
// A cell's display data is the value's text as boxes show it (valueText(), ValueText.h), so that
// a grid paints, reads out and copies the one text; a missing value stays null. Its edit data is
// the value as stored.
// The column names are the model's horizontal header. The first block is read by setStatement(),
// which answers its error; a later block, which the view fetches as it scrolls, is said by
// blockReadFailed(), the one signal of a failed read that no caller answers: the rows held stay,
// and the model fetches nothing more until allowFetchAgain(), which the grid's watch of the
// user's moves calls (ui::showRows), so that one move says one failure and the view's own
// fetches, which follow one another within a move, do not repeat it.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    // Runs `sql` with `params` bound in order on the engine connection `db` and fetches the first
    // rows; a row set with block statements of its own is read by them (BlockStatements.h). On
    // failure the model is empty and the engine's error is answered.
    QSqlError setStatement(sqlite3 *db, const QString &sql, const QVariantList &params,
                           const BlockStatements &blocks = {});

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;
    // Empties the model and finishes its reads.
    void clear();
    // After a block that could not be read: lifts the latch that holds further fetches back, so
    // that the next fetch reads the block again.
    void allowFetchAgain() { m_failed = false; }

    QStringList columnNames() const { return m_columns; }
    // The first row held, as read, and its key (empty without a key or a row).
    QVariantList firstRow() const { return m_rows.isEmpty() ? QVariantList() : m_rows.constFirst(); }
    QVariantList firstKey() const { return m_firstKey; }

    static constexpr int FetchRows = 256;

Q_SIGNALS:
    // fetchMore() could not read the next block; the rows held stay.
    void blockReadFailed(const QSqlError &error);

private:
    QSqlError readBlock(BlockReader::Block &block);   // the block after the rows held

    BlockReader m_reader;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    QVariantList m_firstKey;  // the key of the first row held
    QVariantList m_lastKey;   // the key of the last row held
    bool m_atEnd = true;
    bool m_failed = false;   // the last fetch could not read its block
};

} // namespace data
