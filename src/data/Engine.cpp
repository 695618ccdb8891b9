/*
 * Reaches past Qt to the SQLite engine: the raw connection and statement handles, whether a
 * prepared statement writes, the engine's errors as QSqlError, and binding and reading values by
 * their engine types.
 */
#include "Engine.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

namespace data::engine {

sqlite3 *handleOf(const QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The type-name check guards the cast below: a connection whose driver is not SQLite answers
    // null here.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

bool writes(const QSqlQuery &prepared)
{
    const QVariant handle = prepared.result() ? prepared.result()->handle() : QVariant();
    // A statement the engine cannot be asked about counts as writing, so read() refuses it and
    // exec() still checks its text.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return true;
    auto *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
    return !statement || !sqlite3_stmt_readonly(statement);
}

QSqlError errorOf(sqlite3 *db, int code)
{
    // Without a connection only the result code's generic text is known.
    const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(code));
    // The code goes in as the native code so that errorMessage() can turn it into plain words.
    return QSqlError(QString(), text, QSqlError::StatementError, QString::number(code));
}

int bindValue(sqlite3_stmt *statement, int index, const QVariant &value)
{
    // Checked before the type, so a null number binds NULL and not 0.
    if (value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT has the engine copy the bytes, since the local array dies when this
        // returns.
        return sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        // Any other type, dates among them, is bound as its text in UTF-8.
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        // The length comes from the byte count, read after the text as the engine needs, so the
        // text is not cut at a zero byte.
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(statement, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(statement, column)));
    }
    default:
        return QVariant();
    }
}

} // namespace data::engine
