#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

void setGeometryTwips(QWidget *widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height, widget));
}

} // namespace ui
