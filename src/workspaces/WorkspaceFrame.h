#pragma once
#include "Layout.h"
#include "Placement.h"
#include "TabControl.h"
#include "TabHost.h"
#include "WorkspaceRoles.h"

#include "data/DataSource.h"

#include <QList>
#include <QWidget>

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

// The frame the five role workspaces share: the toolbar, the tab control SSTabGuest with its tabs,
// the menu bar, the status text, the load and the activation, and the dispatch of every item.
// The main window holds it as a child window; what the workspace asks of the main window it
// tells by its signals, which the main window connects.
class WorkspaceFrame : public QWidget
{
    Q_OBJECT
public:
    ~WorkspaceFrame() override;

    Workspace kind() const { return m_role.kind; }
    const WorkspaceRole &role() const { return m_role; }

    // The menus that stand in the main window's menu bar in place of its own while the workspace
    // is open.
    QList<QMenu *> menuBarMenus() const;
    // The activation: the main window calls it when the workspace first shows and again when its
    // return items bring the workspace to the front. Message boxes, dialogs closing over the
    // workspace and other programs do not count. It lays the window out, (manager) shows tab 0,
    // and reads the catalogue into DataGrid1.
    void activate();
    // The status text the workspace wrote last: the load writes its own before the main window
    // can connect statusWritten.
    QString statusText() const { return m_statusText; }

    // Makes tab n current; a change runs the entered tab's loader before this returns.
    void showTab(int tab);
    // The toolbar's dispatch: the first button of the table whose key equals `key`.
    void Toolbar1_ButtonClick(const QString &key);
    // Does what a toolbar button or menu item does. A log off or exit may close this window: the
    // caller uses nothing of it afterwards.
    void run(const WorkspaceAction &action);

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

Q_SIGNALS:
    // Panel 1 of the main window's status bar: the text of the workspace or of its current tab.
    void statusWritten(const QString &text);
    // Log off and exit, from the toolbar or the menus (the main window asks first).
    void logOffAsked();
    void exitAsked();
    // Back to the login dialog, without asking (a guest who has just registered logs in).
    void logInAsked();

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
    void dialogClosed();   // a dialog opened by run() has closed
    void writeStatus(const QString &text);
    layout::Sizes sizes() const;

    WorkspaceRole m_role;
    bool m_loaded = false;
    QString m_statusText;
    workspace::Placement m_placement;
    std::unique_ptr<TabHost> m_host;   // what the tabs see of this window; outlives them
    QList<QMenu *> m_menus;

    std::unique_ptr<data::DataSource> m_adodc1;
    std::unique_ptr<data::DataSource> m_adodc2;
    std::vector<std::unique_ptr<WorkspaceTab>> m_tabs;   // by number; empty until built
    BrowseTab *m_browse = nullptr;
    SearchTab *m_search = nullptr;
    PolicyTab *m_policy = nullptr;
    FeedbackTab *m_feedback = nullptr;
    ProfileTab *m_profile = nullptr;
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
