#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// What a user sees of a window as a whole, whichever window it is.

// The name a screen reader gives a box. A combo box is named on this platform by its text and
// read with the label that labels it, so its name is its accessible name where a label labels
// it, and "" where none does.
QString spokenName(QWidget *box);

// The boxes of `window` (one-line, several-line and combo boxes) that a screen reader reads
// without a label of their own (at most with the caption of the frame they stand in) or without
// a name, each as "box=name".
QStringList boxesWithoutLabels(QWidget *window);

// The controls of `window` that reach over the border or the caption of the frame that holds
// them, each as "frame/control".
QStringList controlsOutsideTheirFrames(QWidget *window);
