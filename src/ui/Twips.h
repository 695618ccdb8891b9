#pragma once
#include <QRect>
#include <QSize>

class QWidget;

// Places and sizes of the screens are given in twips, 1440 to the inch. A pixel length is
// twips × logical DPI / 1440, rounded to the nearest pixel: 15 twips a pixel at 96 dpi.
// Horizontal lengths use the horizontal DPI, vertical ones the vertical DPI, of the screen of
// `context` (the primary screen when it is null; 96 dpi when there is no screen at all).
// Rectangles convert each of left, top, width and height on its own.
namespace ui {

int twipsToPixels(int twips, qreal dpi);   // the rule itself

int twipsX(int twips, const QWidget *context = nullptr);
int twipsY(int twips, const QWidget *context = nullptr);
QSize twipsSize(int width, int height, const QWidget *context = nullptr);
QRect twipsRect(int left, int top, int width, int height, const QWidget *context = nullptr);

// A rectangle of a control in `container`, in pixels, as it shows there. Inside a frame
// (QGroupBox) a control stays within the frame's border and below its caption, as the style
// draws them (the frame's contents rectangle): a rectangle that reaches over the caption or the
// left border moves in by as much, and one that reaches over the right or the bottom border
// is shortened. In any other container the rectangle stands as it is.
QRect keptInFrame(const QWidget *container, const QRect &rect);

// Places a control in its container: the rectangle is in twips from the container's top-left,
// kept in its frame.
void setGeometryTwips(QWidget *widget, int left, int top, int width, int height);

} // namespace ui
