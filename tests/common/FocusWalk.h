#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The object name of the control of `window` that has (or last had) its focus; "" for none.
QString focusName(QWidget *window);

// The object names of the controls the focus stands in, from the one that has it now, pressing
// Tab after each: `steps` names. A combo box's own line edit stands for the combo box. A step
// without a focus fails the test and ends the walk.
QStringList tabWalk(int steps);
