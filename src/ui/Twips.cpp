/*
 * Converts twips, 1440 to the inch, into pixels with the logical dots per inch of a screen,
 * horizontal and vertical apart: the given widget's screen, the primary screen when no widget is
 * given, and 96 when no screen is found. setGeometryTwips() converts a whole rectangle and, inside
 * a group box, keeps it within the box's contents.
 */
#include "Twips.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

QScreen *screenOf(const QWidget *context)
{
    if (context)
        return context->screen();
    return QGuiApplication::primaryScreen();
}

constexpr qreal fallbackDpi = 96.0;

qreal dpiX(const QWidget *context)
{
    const QScreen *screen = screenOf(context);
    return screen ? screen->logicalDotsPerInchX() : fallbackDpi;
}

qreal dpiY(const QWidget *context)
{
    const QScreen *screen = screenOf(context);
    return screen ? screen->logicalDotsPerInchY() : fallbackDpi;
}

} // namespace

int twipsToPixels(int twips, qreal dpi)
{
    // Rounds to the nearest pixel: 720 twips at 96 dpi is 720 × 96 / 1440 = 48; 8 twips is 0.53,
    // so 1.
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

int twipsX(int twips, const QWidget *context)
{
    return twipsToPixels(twips, dpiX(context));
}

int twipsY(int twips, const QWidget *context)
{
    return twipsToPixels(twips, dpiY(context));
}

QSize twipsSize(int width, int height, const QWidget *context)
{
    return QSize(twipsX(width, context), twipsY(height, context));
}

QRect twipsRect(int left, int top, int width, int height, const QWidget *context)
{
    return QRect(twipsX(left, context), twipsY(top, context), twipsX(width, context),
                 twipsY(height, context));
}

QRect keptInFrame(const QWidget *container, const QRect &rect)
{
    const auto *frame = qobject_cast<const QGroupBox *>(container);
    if (!frame)
        return rect;
    const QRect inside = frame->contentsRect();
    QRect kept = rect;
    // The corner is pushed inside first, then the far edges are cut, never below zero: contents
    // (10,20)-(109,119) and a rect at (80,30) 50 wide give width 109 − 80 + 1 = 30.
    kept.moveTo(std::max(rect.left(), inside.left()), std::max(rect.top(), inside.top()));
    kept.setWidth(std::max(0, std::min(kept.right(), inside.right()) - kept.left() + 1));
    kept.setHeight(std::max(0, std::min(kept.bottom(), inside.bottom()) - kept.top() + 1));
    return kept;
}

void setGeometryTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(keptInFrame(widget->parentWidget(), twipsRect(left, top, width, height, widget)));
}

} // namespace ui
