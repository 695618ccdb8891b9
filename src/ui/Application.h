#pragma once
#include <QIcon>

class QApplication;

namespace ui {

// The application's look, set once right after the QApplication is made:
// - Qt's own zh_CN translation (qtbase_zh_CN from Qt's translations folder, package
//   qt6-translations-l10n), so that standard buttons read 确定 / 取消 / 是 / 否;
// - the application font WenQuanYi Micro Hei, 9 pt (package fonts-wqy-microhei);
// - the program's icon as the default icon of every window;
// - the program's picture set (useIconTheme());
// - zh_CN as the default locale;
// - the keyboard and focus rules of every window (installKeyboardRules(), KeyboardRules.h).
// Answers false when the translation could not be loaded (the program still runs, with English
// button texts); everything else is always set.
bool setupApplication(QApplication &app);

// Makes the freedesktop icon theme Oxygen (package oxygen-icon-theme) the one in which
// QIcon::fromTheme() looks, in the system's icon folders (XDG_DATA_DIRS), whatever platform plug-in
// runs the program: the offscreen one, for one, looks in none. The workspaces' toolbars take their
// pictures from it by name.
void useIconTheme();

// The program's icon, a closed book, drawn for every size and screen scale it is shown at.
QIcon programIcon();

} // namespace ui
