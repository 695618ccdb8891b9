/*
 * Wraps one SQLite prepared statement. The constructor prepares the text and binds any given
 * values in order, and the typed binders fill placeholders left to right through a running
 * counter. next() steps through rows, while run() steps once, then resets and unbinds so the same
 * prepared text can run again with fresh values. A failed prepare or step keeps the engine's
 * message. execute() runs value-free SQL in a single call.
 */
#include "Statement.h"

#include <QByteArray>

#include <sqlite3.h>

namespace bench {

Statement::Statement(sqlite3 *db, const QString &sql, const QVariantList &params) : m_db(db)
{
    const QByteArray text = sql.toUtf8();
    // On a failed prepare m_stmt stays null and nothing is bound; next() then answers false at
    // once, and finalize accepts the null.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(db));
        return;
    }
    for (const QVariant &p : params)
        bind(p);
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement &Statement::text(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // Placeholders count from 1, so the pre-increment turns 0 into 1 for the first value.
    // SQLITE_TRANSIENT makes SQLite copy the text, because utf8 dies when this method returns.
    sqlite3_bind_text(m_stmt, ++m_arg, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement &Statement::whole(qint64 value)
{
    sqlite3_bind_int64(m_stmt, ++m_arg, value);
    return *this;
}

Statement &Statement::decimal(double value)
{
    sqlite3_bind_double(m_stmt, ++m_arg, value);
    return *this;
}

Statement &Statement::bind(const QVariant &value)
{
    // Example: QVariant(5) binds the integer 5, QVariant(2.5) a double, and a bool falls to the
    // default and binds the text "true" or "false".
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return whole(value.toLongLong());
    case QMetaType::Double:
        return decimal(value.toDouble());
    default:
        return text(value.toString());
    }
}

bool Statement::next()
{
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

bool Statement::run()
{
    // Only the first step counts: a row it lands on is dropped. Resetting m_arg lets the next
    // text/whole/decimal fill placeholder 1 again.
    next();
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_arg = 0;
    return m_error.isEmpty();
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_NULL: return QVariant();
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    }
}

int Statement::columns() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::name(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

int Statement::changes() const
{
    // Counts the rows changed by the connection's latest finished INSERT, UPDATE or DELETE, not
    // just this statement's.
    return sqlite3_changes(m_db);
}

bool execute(sqlite3 *db, const char *sql, QString &error)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    // sqlite3_exec can leave message null, hence the fallback to the connection's message;
    // sqlite3_free accepts null.
    error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return false;
}

} // namespace bench
