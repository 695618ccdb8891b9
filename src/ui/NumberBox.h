#pragma once
#include <QString>
#include <Qt>

class QLineEdit;

namespace ui {

// Whole boxes take digits only; decimal boxes (prices, amounts, discounts) also a decimal point.
enum class NumberKind { Whole, Decimal };

// The judgement of one key: the digits 0 to 9 of the main row and of the keypad, Enter (Return
// and keypad Enter), Backspace and Delete pass; in decimal boxes also the period of the main row
// and the decimal key of the keypad (Key_Period, or Key_Comma on layouts whose keypad key is a
// comma, with KeypadModifier; the box writes a point for it). Every other key fails, modifier keys and shifted digits such as
// '!' included: the Qt key decides, not the character typed.
bool numberKeyPasses(int qtKey, Qt::KeyboardModifiers modifiers, NumberKind kind);

// Makes `box` a number box. Every key released in the box whose press the box also received is
// judged by numberKeyPasses() with the key and modifiers of that press; a key that fails shows
// a warning with `message` and `title` through the message service (Messages.h), then the box is
// emptied and keeps the focus. Auto-repeat counts as one key, judged once at its final release.
// A release whose press went elsewhere (Tab pressed in the previous box, released after the
// focus moved in) is not judged, nor are the keys of an access-key chord: Alt, and every key
// pressed while Alt is held; such a chord that no access key takes types nothing either.
// In a decimal box the keypad's decimal key writes a decimal point, on a layout that makes it
// a comma too.
// The box takes no input-method composition (InputMethod.h): the input method leaves the keys
// to it. Text that an input method commits there all the same is judged as typed text: digits,
// and in decimal boxes the decimal point, go in; anything else is refused as a failing key is.
// Installing again on the same box replaces kind, message and title.
void installNumberBox(QLineEdit *box, NumberKind kind, const QString &message,
                      const QString &title = QStringLiteral("填写错误"));

} // namespace ui
