#pragma once
#include <QFileInfo>
#include <QString>

// Bringing an existing shop file up to date.
//
// An existing file is judged inside the transaction that would update it, which holds the write
// lock from its start, so that the judgement holds for the file it writes. A shop file of the
// current version is only read. One of an earlier version (a file laid before the version was
// kept holds 0, and is known by its tables) gets the views, triggers and indexes of the current
// schema in place of its earlier schema's, and the current version, in one transaction; no row of
// any table changes, its journal mode stays as it is, and the views, triggers and indexes that the
// shop made itself stay too. A file that is not the shop's (its tables say so, whatever its
// version; the engine's own sqlite_ tables do not count), one of a newer version, one this user
// may not write, and one whose own objects cannot stand beside the new schema are left untouched,
// with a failure status.
namespace laydb {

// The tool's exit status and its one line.
struct Outcome {
    int status = 1;
    QString line;
};

// An existing file (`info`, shown in the line as `shown`): brought up to date, or left as it is.
Outcome updateExisting(const QFileInfo &info, const QString &shown);

} // namespace laydb
