#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace data {

// A unit of work on one connection: begins at construction, rolls back at destruction unless
// commit() succeeded, so every early return undoes the unit. A unit begun while another is open
// on the same connection is a savepoint inside it: its rollback undoes its own part only, and
// its commit keeps its part for the outer unit to commit or undo. A commit or a rollback the
// engine refuses is written to the database log. A data source's connection is its database().
class Transaction
{
public:
    explicit Transaction(QSqlDatabase db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    bool isNested() const { return !m_savepoint.isEmpty(); }
    QSqlError error() const { return m_error; }   // why it could not begin
    QSqlError commit();
    void rollback();

private:
    bool sameConnection() const;

    QSqlDatabase m_db;
    void *m_handle = nullptr;   // the engine's connection the unit began on
    qint64 m_opening = -1;      // and which opening of it
    QString m_savepoint;        // set for a unit inside another
    bool m_active = false;
    QSqlError m_error;
};

} // namespace data
