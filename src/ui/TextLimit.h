#pragma once
#include <QStringView>

class QLineEdit;

// Text limits count characters: Unicode code points, so that a character outside the basic plane
// (two 16-bit units, such as 😀 or 𠮷) counts once, like any other. A lone half of such a
// character counts as one as well.
namespace ui {

qsizetype characterCount(QStringView text);

// Gives `box` a limit of `most` characters in place of QLineEdit's own, which counts 16-bit
// units and cuts a character in half at the last free place. What the user puts in (a key, a
// paste, a drop, an input method) goes in as far as whole characters fit, the rest of it left
// out from its end; an edit of which nothing fits changes nothing. A text the program sets, and
// one already in the box, keeps its first characters that fit.
void limitCharacters(QLineEdit *box, int most);

} // namespace ui
