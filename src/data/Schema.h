#pragma once
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace data {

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

// The shop's tables. A file that holds none of them is not the shop's database, whatever the
// engine thinks of it (an empty file is an empty database to it). A shop file that lost one of
// them opens, and the step that needs the missing table fails with the engine's words.
const QStringList &shopTables();

// The refusal of the shop's file `file`, which holds version `version` of the schema instead of
// SchemaVersion. Its message names the remedy: qlsw-laydb brings an older file up to date; a
// newer one needs the newer program.
QSqlError schemaVersionFailure(int version, const QString &file);

// Whether an opening failed because the shop's file holds another version of the schema.
bool isSchemaVersionFailure(const QSqlError &error);

} // namespace data
