#pragma once
#include "Layout.h"
#include "RoleRouting.h"

#include <QObject>

class QTableView;
class QWidget;
class TabControl;

namespace data {
class DataSource;
}
namespace workspace {
class Placement;
}

// The part of a workspace window that its tabs use: the window, the pages of its tab control,
// the placement of the controls, the grids by number, the showing of a tab and the layout of
// one. The frame makes it over its own parts and lays a tab out when asked; a tab knows the
// frame only through it.
class TabHost : public QObject
{
    Q_OBJECT
public:
    TabHost(QWidget *window, TabControl *tabs, workspace::Placement &placement, Workspace kind);

    // The window itself: the parent of a tab's messages and the context of its connections.
    QWidget *window() const { return m_window; }
    // The page of tab n, which the frame made with the tab strip.
    QWidget *tabPage(int tab) const;
    Workspace workspaceKind() const { return m_kind; }
    workspace::Placement &placement() const { return m_placement; }

    // DataGrid<number> (1 to 9) and its data source, as the tab that makes the grid gives them;
    // null for a grid not made yet.
    void registerGrid(int number, QTableView *view, data::DataSource *source);
    QTableView *registeredGrid(int number) const;
    data::DataSource *registeredSource(int number) const;

    // Makes tab n current; a change runs the entered tab's loader before this returns.
    void showTab(int tab);
    // Lays out (a part of) tab n by the rules, the window's sizes as they are now: the frame
    // does it, at once, when told by layOutAsked.
    void layOutTab(int tab, layout::Part part);
    // The status text of a tab, and the way back to the login dialog: the frame passes both on to
    // the main window, at once, when told by statusWritten and logInAsked.
    void writeStatus(const QString &text);
    void returnToLogIn();

Q_SIGNALS:
    void layOutAsked(int tab, layout::Part part);
    void statusWritten(const QString &text);
    void logInAsked();

private:
    QWidget *m_window;
    TabControl *m_tabs;
    workspace::Placement &m_placement;
    Workspace m_kind;
    QTableView *m_grids[10] = {};
    data::DataSource *m_gridSources[10] = {};
};
