#pragma once
#include "RoleRouting.h"

#include <QHash>
#include <QString>

// Where everything of a workspace window stands, in twips, and how it follows the window's size
// and the main window's state. Pure rules: they read the sizes they are given and the places
// held in a geometry table, and write their results back into that table, each result at once,
// so a later rule reads what an earlier one set. The window keeps one such table for its
// controls (keyed by the controls' names) and applies what the rules wrote.
namespace layout {

enum class MainState { Maximised, Normal, Minimised };

// x \ n: x rounded to a whole number (a half to the even neighbour), then divided by n with the
// remainder dropped (toward zero).
int div(double x, int n);

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect &) const = default;
};

// Width or height -1: the control takes its own size (a label's caption, a combo box's height).
using Geometry = QHash<QString, Rect>;

struct Sizes {
    double W = 0;    // inner width of the workspace window
    double H = 0;    // inner height of the workspace window
    double B = 0;    // height of Toolbar1
    MainState state = MainState::Maximised;
};

// The design places of every control of the five tabs that all workspaces have.
Geometry fixedGeometry(Workspace window);

// The window layout's own rule: SSTabGuest under the toolbar, over the whole width.
void layTabControl(const Sizes &sizes, Geometry &g);

// Two tab entries lay out in two parts with a step of their own between them: tab 2 of the
// staff's and the member's windows (the policy lists are filled between the policy frame and
// Frame2) and tab 4 of the guest's (the status text is written after Frame6 is placed and before
// the boxes inside it). Every other tab lays out whole in its first part.
enum class Part { Whole, First, Second };

// The tab layout of tab `tab`, reading TW and TH from SSTabGuest in the table. Touches only the
// controls of that tab. Tab 0 and every tab from 5 on hold one grid that fills the tab.
void layTab(Workspace window, int tab, const Sizes &sizes, Geometry &g, Part part = Part::Whole);

// The name of the grid that fills tab `tab` alone (tab 0, and 5 and up): DataGrid1, DataGrid5...
QString gridOfTab(int tab);

} // namespace layout
