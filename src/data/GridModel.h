#pragma once
#include <QList>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace data {

// The grid model of a data source: the rows of one query, fetched 256 at a time as the grid
// scrolls. It reads through the engine itself, taking texts as the file stores them (UTF-8), so
// that a screenful costs what the query costs. Its statement stays open between fetches on the
// grid's own read-only connection (which never blocks a writer) and is finished once the last
// row is read, when the model is cleared, or when it is given a new query.
// It is a QSqlQueryModel so that views and callers see the usual model; record() and query() of
// the base class are not used: the column names are the model's horizontal header.
class GridModel : public QSqlQueryModel
{
    Q_OBJECT
public:
    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    // Runs `sql` with `params` bound in order on the engine connection `db` and fetches the first
    // rows. On failure the model is empty and the engine's error is answered (and lastError()).
    QSqlError setStatement(sqlite3 *db, const QString &sql, const QVariantList &params);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &item, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;
    void clear() override;

    QStringList columnNames() const { return m_columns; }

    static constexpr int FetchRows = 256;

private:
    void finish();
    int readRows(int most);   // steps up to `most` rows into m_rows; answers how many

    sqlite3_stmt *m_statement = nullptr;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    bool m_atEnd = true;
};

} // namespace data
