#pragma once
#include "Outcome.h"

#include <QString>

// The measures that need a process of their own.
namespace bench::process {

// Starts a program and answers the milliseconds until its first window is mapped on the X
// display (DISPLAY; run under xvfb-run), then ends it.
Outcome timeUntilFirstWindow(const QString &program);

// Runs `self --memory-child <side> <file>` and answers its peak memory (MB) with the sales grid
// and the detailed statistics over every sale open, and how many rows they showed.
// side: "program" or "raw".
Outcome peakMemory(const QString &self, const QString &side, const QString &file);

// The child's own work. The program's way, in the program's own windows: the manager's
// workspace in the main window, the sales listed in a grid (the workspace's sales tab where it
// has one, else a grid window over the same data source), and FrmTongJi over every sale. The
// library's way: the first screenful of each read. Prints its peak memory and the rows, answers
// the exit code.
int memoryChild(int argc, char **argv, const QString &side, const QString &file);

// Runs `self --booking-child <file> <sales>`, a second program that books that many sales
// through the sale's own booking function, each followed by the delivery of the copy sold (so
// that the reused shop keeps its stock). Answers an outcome whose error says a failure.
Outcome bookInAnotherProgram(const QString &self, const QString &file, int sales);
int bookingChild(const QString &file, int sales);

} // namespace bench::process
