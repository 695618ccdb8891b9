#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace data {

enum class OpenMode { ReadWrite, ReadOnly };

// Opens the shop's database (databasePath(), built anew) on a connection of the given name.
// The file is never created: a missing file is an error. Every connection gets foreign keys on
// and a busy timeout. Answers an invalid error on success.
QSqlError openDatabase(const QString &connectionName, OpenMode mode);

// Closes and removes the named connection; nothing happens when it does not exist.
void closeDatabase(const QString &connectionName);

// A connection name no other connection of the process uses.
QString uniqueConnectionName(const QString &prefix);

// The text to show for a database error: the engine's own words where it gave any.
QString errorMessage(const QSqlError &error);

// An identifier quoted for SQL. Only names the program itself chooses (or that were checked
// against a fixed list) may be given.
QString quoted(const QString &identifier);

} // namespace data
