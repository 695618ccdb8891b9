#pragma once
#include "Outcome.h"

#include <QString>

// The measures that need a process of their own.
namespace bench::process {

// Starts a program and answers the milliseconds until its first window is mapped on the X
// display (DISPLAY; run under xvfb-run), then ends it.
Outcome timeUntilFirstWindow(const QString &program);

// Runs `self --memory-child <side> <file>` and answers its peak memory (MB) with the sales grid
// open, and how many rows the grid showed. side: "program" or "raw".
Outcome peakMemory(const QString &self, const QString &side, const QString &file);

// The child's own work: opens the sales list the program's way (a grid in a window) or the
// library's way (the first screenful read), prints its peak memory and the rows, answers the
// exit code.
int memoryChild(int argc, char **argv, const QString &side, const QString &file);

} // namespace bench::process
