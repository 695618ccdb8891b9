#pragma once

class QWidget;

namespace ui {

// Makes `window` a fixed-size dialog window: its client area is clientWidthTwips ×
// clientHeightTwips (converted as in Twips.h) and cannot be resized; its title bar has the
// close box only (no minimise, maximise or help button); and every time it is shown it is
// centred on its screen (not over its parent, as QDialog would place it). The parent, if any, is
// kept, so a QDialog stays a dialog of its parent and exec() still works. Call it while the
// window is hidden, before its first show. Controls are placed with setGeometryTwips (Twips.h).
void makeFixedDialog(QWidget *window, int clientWidthTwips, int clientHeightTwips);

// Moves a window so that it stands in the middle of the available area of its screen.
void centerOnScreen(QWidget *window);

} // namespace ui
