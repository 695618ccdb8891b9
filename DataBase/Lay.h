#pragma once
#include <QFileInfo>
#include <QString>

// Laying a new shop file.
//
// A new file is laid into a temporary file beside it, in one transaction, switched to WAL,
// closed cleanly and only then renamed into place, so that the file either appears whole or not
// at all. It carries the version of its schema (data::SchemaVersion) as its user_version. What a
// run stopped midway left beside the file (its temporary file) is removed by the next run.
namespace laydb {

// Removes what a run of the tool that was stopped midway left beside the target: its temporary
// file and the engine's side files of it, once the process that laid it has ended.
void sweepStoppedLayings(const QFileInfo &target);

// Lays the shop's database into `target` (`info`), which does not exist yet, and says so in one
// line. Answers the tool's exit status.
int layNew(const QFileInfo &info, const QString &target);

} // namespace laydb
