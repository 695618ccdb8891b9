#include "TabControl.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

TabControl::TabControl(QWidget *parent)
    : QTabWidget(parent)
{
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
}

QRect TabControl::pageArea() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}

void TabControl::paintEvent(QPaintEvent *)
{
    // The pane under the tab strip, drawn here in the style's colours: a fill as light as the
    // current tab, so that the tab runs on into it, a dark outline and a faint light line inside
    // it. The style draws that light line with a translucent pen, which costs a window-sized pane
    // milliseconds at every painting; the same line mixed with the fill beforehand costs nothing.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    const QRect pane = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
    if (pane.isEmpty())
        return;
    const QColor window = palette().color(QPalette::Window);
    const QColor fill = window.lighter(104);
    auto light = [](int channel) { return (channel * 225 + 255 * 30 + 127) / 255; };   // white at 30 of 255
    QPainter painter(this);
    painter.fillRect(pane, fill);
    const QRect edge = pane.adjusted(0, 0, -1, -1);
    painter.setPen(window.darker(140));
    painter.drawRect(edge);
    painter.setPen(QColor(light(fill.red()), light(fill.green()), light(fill.blue())));
    painter.drawRect(edge.adjusted(1, 1, -1, -1));
}
