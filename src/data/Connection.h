#pragma once
// errorMessage() (EngineErrors.h), the text shown for any database error, comes with this header.
#include "EngineErrors.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace data {

// Every database failure is written to this category ("qlsw.db", on stderr), with the engine's
// own words, whatever the window then shows, so that whoever supports a shop can see what went
// wrong. Bound values (passwords and their hashes among them) are never written.
Q_DECLARE_LOGGING_CATEGORY(databaseLog)

// Writes a failure (an invalid error writes nothing) with what was being done: the SQL text or
// the file. Answers the error.
QSqlError logged(const QSqlError &error, const QString &context);
// A failure the data layer finds itself (no engine error: a closed connection, a unit that did
// not begin), written to the database log as the data source's. Answers the error.
QSqlError refusal(const QString &text);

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
// the schema (schemaVersionFailure()): the program never changes the schema itself. Answers an
// invalid error on success; every failure is also written to the database log.
QSqlError openDatabase(const QString &connectionName, OpenMode mode);

// The version of the schema (DataBase/schema.sql) that this program reads and qlsw-laydb lays,
// kept in the file as its user_version; a file laid before the version was kept holds 0.
// Raise it with every change to a table, view, trigger or index of schema.sql (its comments
// are no part of a file), together with the step that brings a file of the previous version up
// to date in qlsw-laydb (DataBase/Upgrade.cpp), and record the new schema's SchemaDigest (below).
// That step lays the views, triggers and indexes of the current schema anew over the rows, which
// is the whole step as long as no table changes; a change to a table needs a step of its own there.
inline constexpr int SchemaVersion = 1;

// The schema that SchemaVersion names, as a new file holds it: the SHA-256, in hex, of each
// table, view, trigger and index of sqlite_master (its type, name, tbl_name and sql, ordered by
// type and name; the engine's own sqlite_ objects left out). Nothing of a file's path, time or
// page size goes into it. The tests of tests/database fail on a laid schema of another digest
// and print the digest it has: record it here once SchemaVersion is raised for it.
inline constexpr char SchemaDigest[] = "f25d58c675ed9737bd9d2522f5ea951b918dca3cadfa15db11db195bd0971ea4";

// Whether an opening failed because the shop's file holds another version of the schema. Its
// message names the remedy: qlsw-laydb brings an older file up to date.
bool isSchemaVersionFailure(const QSqlError &error);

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
