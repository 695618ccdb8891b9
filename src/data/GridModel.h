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
// The column names are the model's horizontal header. A block that cannot be read is said by
// readFailed(): the rows held stay, and the model fetches nothing more until retryFetch(), which
// the grid calls at the user's next move in it, so that one move says one failure and the view's
// own fetches, which follow one another within a move, do not repeat it.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    // Runs `sql` with `params` bound in order on the engine connection `db` and fetches the first
    // rows; a row set with block statements of its own is read by them (BlockStatements.h). On
    // failure the model is empty and the engine's error is answered (and lastError()).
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
    // After a block that could not be read: the next fetch tries it again.
    void retryFetch() { m_failed = false; }

    QStringList columnNames() const { return m_columns; }
    // Why the last read failed; invalid when it read.
    QSqlError lastError() const { return m_lastError; }

    static constexpr int FetchRows = 256;

Q_SIGNALS:
    // fetchMore() could not read the next block (also lastError()).
    void readFailed(const QSqlError &error);

private:
    bool readBlock(BlockReader::Block &block);   // the block after the rows held

    BlockReader m_reader;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    QVariantList m_lastKey;   // the key of the last row held
    bool m_atEnd = true;
    bool m_failed = false;   // the last fetch could not read its block
    QSqlError m_lastError;
};

} // namespace data
