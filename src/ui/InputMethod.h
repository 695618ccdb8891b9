#pragma once

class QEvent;
class QInputMethodEvent;
class QInputMethodQueryEvent;
class QWidget;

// Boxes that take no input method: number boxes (NumberBox.h) and locked boxes. Qt tells an
// input method (fcitx5, ibus) that every enabled widget takes its text, a read-only one too and
// whatever Qt::WA_InputMethodEnabled says, and a read-only box inserts what the input method
// commits; such a box answers for itself.
namespace ui {

// Answers `query` as `box` answers it, except Qt::ImEnabled, which is false: the input method
// then composes nothing in the box and hands the keys to it as plain keys.
void answerNoInputMethod(const QWidget *box, QInputMethodQueryEvent *query);

// Sends `box` the part of `event` that composes nothing: with `keepCommit` the text committed
// (and the text it replaces) alone, otherwise nothing but the end of a composition the box may
// still show.
void sendWithoutComposition(QWidget *box, const QInputMethodEvent *event, bool keepCommit);

// The rule of locked boxes in every window (installed with installKeyboardRules(),
// KeyboardRules.h). A locked box is a read-only QLineEdit (the line of an editable combo box
// too), QPlainTextEdit or QTextEdit: it tells the input method that it takes none, takes no
// commit and shows no composition. A box that is unlocked again takes the input method again
// (the input method asks again at each key).
// Answers whether `event`, sent to `widget`, was taken.
bool lockedBoxRule(QWidget *widget, QEvent *event);

} // namespace ui
