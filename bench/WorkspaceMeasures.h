#pragma once
#include "Measures.h"
#include "RawWork.h"

// The workspaces' own work, through the workspace windows themselves: entering each list tab of
// each role's workspace, and the way from a passed password check to the workspace showing 就绪
// with the catalogue's first rows. Needs a QApplication (the windows are widgets).
namespace bench {

QList<Measure> workspaceMeasures(raw::Connection &db);

} // namespace bench
