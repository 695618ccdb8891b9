#pragma once
#include <QList>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

class QSqlQueryModel;

namespace data {

// Column names with their values, in the order the program writes them.
using Values = QList<QPair<QString, QVariant>>;

// The window data source: the one way a window reads and writes rows. It owns a connection of
// its own (opened by connect() when the window loads), holds one row set at a time — a table or
// view opened whole, or an SQL text with bound values — and walks it one row at a time. Grids
// show the same row set through model(), which fetches its rows lazily.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    // Opens the shop's database read-write (never creating it). Answers an invalid error on success.
    QSqlError connect();
    bool isConnected() const;
    QSqlDatabase database() const;

    // What the next refresh() reads. A table or view name is quoted, never pasted.
    void setTable(const QString &tableOrView);
    void setSql(const QString &sql, const QVariantList &params = {});

    // Reads the row set anew; the first row (if any) becomes the current row.
    QSqlError refresh();

    int rowCount() const { return m_rowCount; }
    bool bof() const { return m_rowCount == 0 || m_pos < 0; }
    bool eof() const { return m_rowCount == 0 || m_pos >= m_rowCount; }
    int position() const { return m_pos; }
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Makes row `row` (counted from 0) current; out of range leaves bof()/eof() set.
    void moveTo(int row);

    // A field of the current row by name; "" for a missing value, an unknown name or no current row.
    QString field(const QString &name) const;
    QVariant value(const QString &name) const;

    // The grid model of this row set, refreshed with it. Owned by the data source.
    QSqlQueryModel *model();

    // One-row writes. update() and remove() name the row by its key and fail when no row (or
    // more than one) was hit, so that a vanished row is reported instead of ignored.
    QSqlError append(const QString &table, const Values &values);
    QSqlError update(const QString &table, const Values &values, const Values &key);
    QSqlError remove(const QString &table, const Values &key);

    // Runs one statement with bound values on this connection (for sums and other single answers).
    QSqlError exec(QSqlQuery &query, const QString &sql, const QVariantList &params = {}) const;

    QSqlError lastError() const { return m_lastError; }

Q_SIGNALS:
    void refreshed();

private:
    QString selectText() const;
    QSqlError fail(const QSqlError &error);
    bool isView(const QString &name) const;
    QSqlError checkOneRow(const QString &table, const Values &key);

    QString m_connection;
    QString m_table;
    QString m_sql;
    QVariantList m_params;
    QSqlQuery m_rows;
    int m_rowCount = 0;
    int m_pos = -1;
    QSqlQueryModel *m_model = nullptr;
    QSqlError m_lastError;
};

// A unit of work on one connection: begins at construction, rolls back at destruction unless
// commit() succeeded, so every early return undoes the unit.
class Transaction
{
public:
    explicit Transaction(const DataSource &source);
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    QSqlError error() const { return m_error; }   // why it could not begin
    QSqlError commit();
    void rollback();

private:
    QSqlDatabase m_db;
    bool m_active = false;
    bool m_joined = false;
    QSqlError m_error;
};

// The text a missing key row is reported with.
QString vanishedRowMessage();

} // namespace data
