#pragma once
#include <functional>

class QWidget;

namespace ui {

// The keyboard and focus rules of every window of the program, for every button and box,
// installed once where the application starts (setupApplication(), Application.h):
// - A button's access key (Alt+letter) moves the focus to the button first, as a mouse click
//   does, so that the box being left runs its lost-focus step; then it presses the button, when
//   the focus is still on it. A step that refuses the box and sends the focus back to it leaves
//   the button unpressed, by its access key and by the mouse alike: a mouse press on a button
//   whose focus move a step refused (the focus went back to the box while the press was on its
//   way) presses nothing either.
// - A step that sends the focus to a box while a message box stands over the window moves it
//   as it would in an active window: once the window has the focus back, the control left runs
//   its lost-focus step and the box entered its got-focus step. The window only giving the
//   focus back to the control that had it is no move.
// - A locked (read-only) box takes nothing from an input method (lockedBoxRule(), InputMethod.h).
// - A line box shows a text that the program puts into it from its start, from the moment it is
//   first polished, before it first shows: the program's text leaves the cursor before the first
//   character, and a box without the focus whose text the user has not edited keeps it there
//   (once the user leaves it, and when the program sets the text it already shows); what the
//   user types, pastes, drops or composes leaves the cursor where the edit ends.
// Installing them again does nothing.
void installKeyboardRules();

// Runs `handler` when the user moves the focus out of `box` (onLostFocus) or into it
// (onGotFocus) within its window, or a step of the window moves it (see installKeyboardRules()).
// Focus that a message box or another window takes or gives back, or that a pop-up moves, does
// not count. The box finishes its own part of the move first, so that what the handler does to
// it (select its text, send the focus elsewhere) stays.
void onLostFocus(QWidget *box, std::function<void()> handler);
void onGotFocus(QWidget *box, std::function<void()> handler);

} // namespace ui
