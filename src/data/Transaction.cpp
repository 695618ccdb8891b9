#include "Transaction.h"

#include "Connection.h"
#include "DatabaseLog.h"
#include "Engine.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlQuery>

#include <sqlite3.h>

namespace data {

namespace {

// Which opening of a connection this is: every open gives the driver a new number, so that a
// unit begun before a reconnect never acts on the connection opened after it.
qint64 openingOf(const QSqlDatabase &db)
{
    return db.driver() ? db.driver()->property(OpeningProperty).toLongLong() : -1;
}

} // namespace

Transaction::Transaction(QSqlDatabase db)
    : m_db(db)
{
    sqlite3 *handle = engine::handleOf(m_db);
    if (!handle) {
        m_error = refusal(notOpenText());
        return;
    }
    QSqlQuery begin(m_db);
    if (sqlite3_get_autocommit(handle)) {
        // Take the write lock at once, so that a unit never fails half-way for want of it.
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            m_error = logged(begin.lastError(), QStringLiteral("BEGIN IMMEDIATE"));
            return;
        }
    } else {
        static QAtomicInt counter;
        const QString name = QStringLiteral("qlsw_unit_%1").arg(counter.fetchAndAddRelaxed(1));
        if (!begin.exec(QStringLiteral("SAVEPOINT ") + name)) {
            m_error = logged(begin.lastError(), QStringLiteral("SAVEPOINT"));
            return;
        }
        m_savepoint = name;
    }
    m_handle = handle;
    m_opening = openingOf(m_db);
    m_active = true;
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::sameConnection() const
{
    return m_handle && engine::handleOf(m_db) == m_handle && openingOf(m_db) == m_opening;
}

QSqlError Transaction::commit()
{
    if (!m_active)
        return m_error.isValid() ? m_error : refusal(QStringLiteral("事务未开始"));
    if (!sameConnection()) {
        m_active = false;
        return refusal(QStringLiteral("数据库连接已重新打开，这项操作未能完成"));
    }
    QSqlQuery q(m_db);
    const QString sql = isNested() ? QStringLiteral("RELEASE ") + m_savepoint : QStringLiteral("COMMIT");
    if (!q.exec(sql)) {
        const QSqlError e = logged(q.lastError(), sql);
        rollback();
        return e;
    }
    m_active = false;
    return {};
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (!sameConnection())
        return;   // the connection the unit began on is gone, and its unit with it
    // A rollback that fails may leave the unit's writes, and the write lock with them, on the
    // connection, locking the other tills out: it is written to the database log.
    const auto run = [this](const QString &sql) {
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            logged(q.lastError(), sql);
    };
    if (isNested()) {
        run(QStringLiteral("ROLLBACK TO ") + m_savepoint);
        run(QStringLiteral("RELEASE ") + m_savepoint);
    } else {
        run(QStringLiteral("ROLLBACK"));
    }
}

} // namespace data
