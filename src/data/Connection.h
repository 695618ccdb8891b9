#pragma once
// errorMessage() (EngineErrors.h), the text shown for any database error, comes with this header.
#include "EngineErrors.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace data {

enum class OpenMode { ReadWrite, ReadOnly };

// The driver property that numbers each opening of a connection (see Transaction).
inline constexpr char OpeningProperty[] = "qlsw_opening";

// Opens the shop's database (databasePath(), built anew) on a connection of the given name.
// The file is never created: a missing file is an error, and so is a folder the program cannot
// write (the engine keeps its journal beside the file). Every connection gets foreign keys on,
// a busy timeout, a page cache fit for a large shop and the search's folded_like (FoldedLike.h). A read-only connection refuses every
// write (query_only); it opens the file as a writer would, so that the last connection to close
// can fold the journal back into the file and leave no side files behind. A file this user may
// not write is opened read-only and still sees what other programs write later; the journal and
// its index then stay beside it after the program closes, since a reader may neither fold them
// back nor remove them. Only a file on a read-only mount, which nobody can write, is read as it
// lies, without side files; there the folder need not be writable. A file without the shop's
// tables is refused with a message that names it, and so is a shop file of another version of
// the schema (Schema.h): the program never changes the schema itself. Answers an
// invalid error on success; every failure is also written to the database log.
QSqlError openDatabase(const QString &connectionName, OpenMode mode);

// Whether this user may write the file: for root too, only where the file's mode lets anyone
// write it (a file marked read-only is read-only for everybody).
bool mayWriteFile(const QFileInfo &file);

// Removes a database file together with the engine's side files of it (-journal, -wal, -shm).
void removeDatabaseFiles(const QString &file);

// Closes and removes the named connection; nothing happens when it does not exist. A close the
// engine refuses is written to the database log.
void closeDatabase(const QString &connectionName);

// A connection name no other connection of the process uses.
QString uniqueConnectionName(const QString &prefix);

// The page cache of every connection, in KiB (SQLite's negative cache_size).
inline constexpr int CacheKiB = 65536;

// The size the write-ahead log is cut back to once it is folded into the file.
inline constexpr int JournalLimitBytes = 4 * 1024 * 1024;

// An identifier quoted for SQL. Only names the program itself chooses (or that were checked
// against a fixed list) may be given.
QString quoted(const QString &identifier);

} // namespace data
