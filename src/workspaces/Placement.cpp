#include "Placement.h"

#include "TabControl.h"

#include "ui/Twips.h"

#include <QGroupBox>

#include <cmath>

namespace workspace {

namespace {

int toTwips(int pixels, int dpi)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / dpi));
}

int toPixels(double twips, int dpi)
{
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

} // namespace

Placement::Placement(Workspace kind, QWidget *window)
    : m_window(window)
    , m_geometry(layout::fixedGeometry(kind))
{
    // Width or height -1 in the design table: the control keeps following its own.
    for (auto it = m_geometry.cbegin(); it != m_geometry.cend(); ++it) {
        if (it->width < 0)
            m_ownWidth.insert(it.key());
        if (it->height < 0)
            m_ownHeight.insert(it.key());
    }
}

void Placement::add(QWidget *control)
{
    m_controls.insert(control->objectName(), control);
}

void Placement::setTabControl(TabControl *tabs)
{
    m_tabs = tabs;
    add(tabs);
}

void Placement::apply()
{
    const int dpiX = m_window->logicalDpiX();
    const int dpiY = m_window->logicalDpiY();
    // A control directly on a tab is placed from the tab control's top-left corner, the tab strip
    // included; its page starts below the strip. One inside a frame is placed from the frame's,
    // and kept within the frame's border as the frame stands now: the frames are placed first. A
    // frame that no rule has placed yet (its tab not entered so far) holds its controls as the
    // table stands.
    const QPoint pageOffset = m_tabs ? m_tabs->pageArea().topLeft() : QPoint();
    for (const bool inFrame : {false, true}) {
        for (auto it = m_geometry.begin(); it != m_geometry.end(); ++it) {
            QWidget *w = m_controls.value(it.key());
            if (!w)
                continue;   // not built yet, or carried by no control: unmatched() tells
            const QWidget *container = w->parentWidget();
            if (bool(qobject_cast<const QGroupBox *>(container)) != inFrame)
                continue;
            layout::Rect &r = it.value();
            if (m_ownWidth.contains(it.key()))
                r.width = toTwips(w->sizeHint().width(), dpiX);
            if (m_ownHeight.contains(it.key()))
                r.height = toTwips(w->sizeHint().height(), dpiY);
            QRect px(toPixels(r.left, dpiX), toPixels(r.top, dpiY), std::max(0, toPixels(r.width, dpiX)),
                     std::max(0, toPixels(r.height, dpiY)));
            if (m_tabs && w != m_tabs && container && container->parentWidget()
                && container->parentWidget()->parentWidget() == m_tabs)
                px.translate(-pageOffset);
            if (inFrame && m_geometry.contains(container->objectName()))
                px = ui::keptInFrame(container, px);
            if (w->geometry() != px)
                w->setGeometry(px);
        }
    }
}

QStringList Placement::unmatched() const
{
    QStringList names;
    for (auto it = m_geometry.cbegin(); it != m_geometry.cend(); ++it)
        if (!m_controls.contains(it.key()))
            names << it.key();
    names.sort();
    return names;
}

} // namespace workspace
