#pragma once
#include "Layout.h"
#include "Placement.h"

#include "data/DataSource.h"
#include "login/FrmMain.h"

#include <QKeySequence>
#include <QList>

#include <array>
#include <memory>
#include <vector>

class QMenu;
class QSqlError;
class QTableView;
class QToolBar;

class BrowseTab;
class FeedbackTab;
class PolicyTab;
class ProfileTab;
class SearchTab;
class WorkspaceTab;

// What a toolbar button or a menu item of a workspace does.
struct WorkspaceAction {
    enum class Kind {
        Nothing,
        ShowTab,      // makes tab `tab` current, which loads it
        Open,         // runs the entry function `open` of a subsystem: a dialog or chain, modal
        Search,       // the search menu's item `tab` (0 by number, 1 title, 2 category, 3 author, 4 key word)
        LogOff,       // UserLogOff: asks first
        Exit,         // ExitSystem: asks first
        About,
        Help,
        Notepad,
        Calculator,
        WebHelp,
    };
    Kind kind = Kind::Nothing;
    int tab = -1;
    void (*open)(QWidget *parent) = nullptr;
};

namespace workspace {
WorkspaceAction showTab(int tab);
WorkspaceAction open(void (*entry)(QWidget *parent));
WorkspaceAction search(int item);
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

    QString webHelpFailure;

    // The menu bar, menu by menu in its order; the toolbar; the tabs from 5 on.
    QList<RoleMenu> menus;
    QList<ToolbarButton> toolbar;
    QList<GridTab> gridTabs;
};

// The table of each of the five workspaces.
WorkspaceRole roleTable(Workspace kind);

// The menus that stand in every workspace, under the names the window gives them: 系统 (menu and
// its six items), 图书检索 (menu; by number, title, category, author, key word, the line, all) and
// 系统帮助 (menu and its four items).
RoleMenu systemMenu(const std::array<const char *, 7> &names);
RoleMenu searchMenu(const std::array<const char *, 8> &names, bool authorBeforeCategory);
RoleMenu helpMenu(const std::array<const char *, 5> &names);

// The frame the five role workspaces share: the toolbar, the tab control SSTabGuest with its tabs,
// the menu bar, the status text, the load and the activation, and the dispatch of every item.
class WorkspaceFrame : public WorkspaceWindow
{
    Q_OBJECT
public:
    ~WorkspaceFrame() override;

    Workspace kind() const { return m_role.kind; }
    const WorkspaceRole &role() const { return m_role; }
    bool isLoaded() const { return m_loaded; }

    QList<QMenu *> menuBarMenus() const override;
    // Lays the window out, (manager) shows tab 0, and reads the catalogue into DataGrid1.
    void activate() override;

    // Makes tab n current; a change runs the entered tab's loader before this returns.
    void showTab(int tab);
    // The toolbar's dispatch: the first button of the table whose key equals `key`.
    void Toolbar1_ButtonClick(const QString &key);
    // Does what a toolbar button or menu item does. A log off or exit may close this window: the
    // caller uses nothing of it afterwards.
    void run(const WorkspaceAction &action);
    // Shows tab 1 and searches `column` for `keywords` (the search menu's procedure).
    void searchBook(const QString &keywords, const QString &column);

    // Lays out the window and its current tab by the main window's state at this moment.
    void layOutWindow();
    const layout::Geometry &geometryTwips() const { return m_placement.geometry(); }
    // Names of the layout's table that no control of this window carries (every tab built first).
    QStringList unmatchedPlaces();
    layout::MainState mainState() const;

    data::DataSource &Adodc1() { return *m_adodc1; }
    data::DataSource *Adodc2() { return m_adodc2.get(); }
    // The grids DataGrid1 .. DataGrid9 and their data sources; the tab of the grid is built first.
    data::DataSource *gridSource(int grid);
    QTableView *grid(int grid);

    // Tabs 0 to 4, each built first when it has not been built yet.
    BrowseTab *browseTab() { return built(0, m_browse); }
    SearchTab *searchTab() { return built(1, m_search); }
    PolicyTab *policyTab() { return built(2, m_policy); }
    FeedbackTab *feedbackTab() { return built(3, m_feedback); }
    ProfileTab *profileTab() { return built(4, m_profile); }
    // Whether tab n has built its controls (tab 0 from the creation, the others at first need).
    bool isBuilt(int tab) const;

    QToolBar *Toolbar1 = nullptr;
    TabControl *SSTabGuest = nullptr;

    // For the tabs.
    void layOutTab(int tab, layout::Part part = layout::Part::Whole);
    workspace::Placement &placement() { return m_placement; }
    void registerGrid(int number, QTableView *view, data::DataSource *source);

protected:
    explicit WorkspaceFrame(WorkspaceRole role);
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildToolbar();
    void buildMenus();
    QString tabCaption(int index) const;   // in the strip from the start, before the tab is built
    std::unique_ptr<WorkspaceTab> makeTab(int index);
    // Tab n, its controls built at the first call; null beyond the last tab.
    WorkspaceTab *tab(int index);
    template<class T>
    T *built(int index, T *const &typed)
    {
        tab(index);
        return typed;
    }
    void load();
    void tabChanged();
    layout::Sizes sizes() const;
    void startProgram(int program, const QString &failure);

    WorkspaceRole m_role;
    bool m_loaded = false;
    workspace::Placement m_placement;
    QList<QMenu *> m_menus;

    std::unique_ptr<data::DataSource> m_adodc1;
    std::unique_ptr<data::DataSource> m_adodc2;
    std::vector<std::unique_ptr<WorkspaceTab>> m_tabs;   // by number; empty until built
    BrowseTab *m_browse = nullptr;
    SearchTab *m_search = nullptr;
    PolicyTab *m_policy = nullptr;
    FeedbackTab *m_feedback = nullptr;
    ProfileTab *m_profile = nullptr;
    QTableView *m_grids[10] = {};
    data::DataSource *m_gridSources[10] = {};
};

class FrmGuestMain : public WorkspaceFrame
{
    Q_OBJECT
public:
    FrmGuestMain();
};

class FrmAdminMain : public WorkspaceFrame
{
    Q_OBJECT
public:
    FrmAdminMain();
};

class FrmMemberMain : public WorkspaceFrame
{
    Q_OBJECT
public:
    FrmMemberMain();
};

class FrmCangGuanMain : public WorkspaceFrame
{
    Q_OBJECT
public:
    FrmCangGuanMain();
};

class FrmBookSellerMain : public WorkspaceFrame
{
    Q_OBJECT
public:
    FrmBookSellerMain();
};

// A new window of the workspace: FrmAdminMain, FrmCangGuanMain, ... (loaded, not yet shown).
WorkspaceFrame *makeWorkspace(Workspace kind);

// Makes the main window open these windows for the five workspaces.
void registerWorkspaces();
