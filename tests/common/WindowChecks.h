#pragma once
#include <QStringList>

class QWidget;

// What a user sees of a window as a whole, whichever window it is.

// The controls of `window` that reach over the border or the caption of the frame that holds
// them, each as "frame/control".
QStringList controlsOutsideTheirFrames(QWidget *window);
