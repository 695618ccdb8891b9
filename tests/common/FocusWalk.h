#pragma once
#include <QStringList>

// The object names of the controls the focus stands in, from the one that has it now, pressing
// Tab after each: `steps` names. A combo box's own line edit stands for the combo box. A step
// without a focus fails the test and ends the walk.
QStringList tabWalk(int steps);
