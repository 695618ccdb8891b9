/*
 * Holds what the tabs can reach of the window and turns their requests for layout, status text and
 * the login dialog into signals that the frame handles.
 */
#include "TabHost.h"

#include "TabControl.h"

TabHost::TabHost(QWidget *window, TabControl *tabs, workspace::Placement &placement, Workspace kind)
    : m_window(window)
    , m_tabs(tabs)
    , m_placement(placement)
    , m_kind(kind)
{
}

QWidget *TabHost::tabPage(int tab) const
{
    return m_tabs->widget(tab);
}

void TabHost::registerGrid(int number, QTableView *view, data::DataSource *source)
{
    // Slot 0 of both arrays stays unused; numbers outside 1 to 9 are ignored here and read back as
    // null.
    if (number >= 1 && number <= 9) {
        m_grids[number] = view;
        m_gridSources[number] = source;
    }
}

QTableView *TabHost::registeredGrid(int number) const
{
    return number >= 1 && number <= 9 ? m_grids[number] : nullptr;
}

data::DataSource *TabHost::registeredSource(int number) const
{
    return number >= 1 && number <= 9 ? m_gridSources[number] : nullptr;
}

void TabHost::showTab(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

void TabHost::layOutTab(int tab, layout::Part part)
{
    Q_EMIT layOutAsked(tab, part);
}

void TabHost::writeStatus(const QString &text)
{
    Q_EMIT statusWritten(text);
}

void TabHost::returnToLogIn()
{
    Q_EMIT logInAsked();
}
