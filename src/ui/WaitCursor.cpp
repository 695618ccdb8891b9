/*
 * Pushes the wait cursor in the constructor and pops it exactly once, from restore() or else from
 * the destructor.
 */
#include "WaitCursor.h"

#include <QApplication>
#include <QCursor>

namespace ui {

WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    if (!m_active)
        return;
    m_active = false;
    QApplication::restoreOverrideCursor();
}

} // namespace ui
