#pragma once
#include <QString>

class QWidget;

// Chinese typed through an input method (fcitx5, ibus), as it reaches a box.

// What the input method sends while a word is spelt: the composition, drawn in the box at its
// cursor.
void compose(QWidget *target, const QString &composition);
// What it sends when a word is chosen (Space) or the spelling is taken as it stands (Enter): the
// text, which ends the composition.
void commit(QWidget *target, const QString &text);
