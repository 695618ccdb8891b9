#pragma once
#include <QMetaType>
#include <QString>

class QWidget;

// How a text reaches a box in a test, as a user gives it.
enum class Entry {
    Typed,    // one key a character, each key carrying its whole character (a character outside the
              // basic plane too), as a keyboard or an input method delivers it; QTest::keyClicks
              // sends Latin-1 only
    Pasted,   // put on the clipboard and pasted with Ctrl+V
};
Q_DECLARE_METATYPE(Entry)

// Gives `box` the focus and enters `text` at its cursor, replacing what is selected.
void enterText(QWidget *box, const QString &text, Entry how);

// The UTF-8 bytes of a text in hex, as SQL's hex() writes them: what a stored text must read.
QString utf8Hex(const QString &text);
