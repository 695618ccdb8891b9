#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

// Reading rows through the engine itself, for the walker and the grids: texts come as the file
// stores them (UTF-8), and a statement can be prepared once and run again. Also what the engine
// says of a statement Qt prepared.
namespace data::engine {

// The engine connection behind an open Qt connection; null when there is none.
sqlite3 *handleOf(const QSqlDatabase &db);

// Whether a prepared statement may change the file (an INSERT, UPDATE, DELETE, ...); a statement
// the engine cannot be asked about counts as one that does.
bool writes(const QSqlQuery &prepared);

// The engine's error as a QSqlError, its result code as the native code.
QSqlError errorOf(sqlite3 *db, int code);

// Binds a value to a statement's marker (counted from 1); answers the engine's result code.
int bindValue(sqlite3_stmt *statement, int index, const QVariant &value);

// A column of the statement's current row: whole numbers as qlonglong, decimals as double, texts
// as QString, a missing value as a null QVariant.
QVariant columnValue(sqlite3_stmt *statement, int column);

} // namespace data::engine
