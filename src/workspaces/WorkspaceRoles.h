#pragma once
#include "RoleRouting.h"

#include <QKeySequence>
#include <QList>
#include <QString>

class QWidget;

// The tables of the five role workspaces: what a role's caption, tabs, toolbar and menus are,
// each item with its action. The frame (WorkspaceFrame.h) builds whatever a table lists.

// What a toolbar button or a menu item of a workspace does.
struct WorkspaceAction {
    enum class Kind {
        Nothing,
        ShowTab,      // makes tab `index` current, which loads it
        Open,         // runs the entry function `open` of a subsystem: a dialog or chain, modal
        Search,       // the search menu's item `index` (0 by number, 1 title, 2 category, 3 author, 4 key word)
        LogOff,       // UserLogOff: asks first
        Exit,         // ExitSystem: asks first
        About,
        Help,
        Notepad,
        Calculator,
        WebHelp,
    };
    Kind kind = Kind::Nothing;
    int index = -1;   // the tab of ShowTab, the item of Search
    void (*open)(QWidget *parent) = nullptr;
};

namespace workspace {
WorkspaceAction showTab(int tab);
WorkspaceAction open(void (*entry)(QWidget *parent));
WorkspaceAction act(WorkspaceAction::Kind kind);
} // namespace workspace

struct ToolbarButton {
    QString key;       // what the dispatch compares, exactly and with letter case
    QString caption;
    QString tooltip;
    QString picture;   // the freedesktop name of its picture in the program's icon theme
    WorkspaceAction action;
};

struct MenuItem {
    const char *name;
    QString caption;   // "-" is a separator line
    QKeySequence shortcut;
    WorkspaceAction action;
};

struct RoleMenu {
    const char *name;
    QString caption;
    QList<MenuItem> items;
};

// A tab from 5 on: one grid over a table or stored query, read afresh at every entry.
struct GridTab {
    QString caption;
    QString status;
    QString source;
};

// Everything in which the five workspaces differ.
struct WorkspaceRole {
    enum class SecondFrame { Registration, OwnPurchases, Members };

    Workspace kind = Workspace::Guest;
    const char *windowName = "";
    QString caption;

    // Tab 2: the registration beside the policy (guest), the member's own purchases, or the
    // members; the policy editor (manager) or the read-only policy. Tab 4: the editor (manager).
    SecondFrame secondFrame = SecondFrame::Members;
    QString tab2Caption;
    QString tab2Status;
    QString policyFrameCaption;
    QString secondFrameCaption;
    bool policyEditor = false;
    bool profileEditor = false;
    QString tab4Status;
    bool tab4StatusBeforeRead = false;   // the guest's tab 4 shows its status text before it reads

    bool hasAdodc2 = true;               // the policy look-up has a data source of its own
    bool tab0OnActivation = false;       // the manager's workspace shows tab 0 at every activation

    // The search texts that differ.
    QString resultCaption;               // LabResult before the first search
    QString buttonNoHit;                 // no-hit message of CmdSearch
    QString buttonCountEnding;           // end of CmdSearch's count text

    QString webHelpFailure;   // what 联机帮助 says when no browser starts; "" for the program's own text

    // The menu bar, menu by menu in its order; the toolbar; the tabs from 5 on.
    QList<RoleMenu> menus;
    QList<ToolbarButton> toolbar;
    QList<GridTab> gridTabs;
};

// The table of each of the five workspaces.
WorkspaceRole roleTable(Workspace kind);
