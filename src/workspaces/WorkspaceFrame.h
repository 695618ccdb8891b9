#pragma once
#include "Layout.h"

#include "data/DataSource.h"
#include "login/FrmMain.h"

#include <QKeySequence>
#include <QList>
#include <QSet>
#include <QStyle>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolBar;

class WorkspaceFrame;

// What a toolbar button or a menu item of a workspace does.
using WorkspaceAction = std::function<void(WorkspaceFrame &)>;

namespace workspace {
WorkspaceAction showTab(int tab);    // makes the tab current, which loads it
WorkspaceAction logOff();            // UserLogOff
WorkspaceAction openModal(std::function<void(QWidget *parent)> open);   // a dialog over the workspace
} // namespace workspace

struct ToolbarButton {
    QString key;       // what the dispatch compares, exactly and with letter case
    QString caption;
    QString tooltip;
    QStyle::StandardPixmap icon;
    WorkspaceAction click;
};

struct MenuItem {
    const char *name;
    QString caption;   // "-" is a separator line
    QKeySequence shortcut;
    WorkspaceAction click;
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

    Workspace kind;
    const char *windowName;
    QString caption;

    // Tab 2: the registration beside the policy (guest), the member's own purchases, or the
    // members; the policy editor (manager) or the read-only policy. Tab 4: the editor (manager).
    SecondFrame secondFrame;
    QString tab2Caption;
    QString tab2Status;
    QString policyFrameCaption;
    QString secondFrameCaption;
    bool policyEditor;
    bool profileEditor;
    QString tab4Status;
    bool tab4StatusBeforeRead;   // the guest's tab 4 shows its status text before it reads

    bool hasAdodc2;              // the policy look-up has a data source of its own
    bool tab0OnActivation;       // the manager's workspace shows tab 0 at every activation

    // The search texts that differ.
    QString resultCaption;       // LabResult before the first search
    QString buttonNoHit;         // no-hit message of CmdSearch
    QString buttonCountEnding;   // end of CmdSearch's count text
    bool authorBeforeCategory;   // the member's search menu order

    QString webHelpFailure;

    // Names of the menus 系统 (menu and six items), 图书检索 (menu; by number, title, category,
    // author, key word, the line, all) and 系统帮助 (menu and four items).
    std::array<const char *, 7> systemNames;
    std::array<const char *, 8> findNames;
    std::array<const char *, 5> helpNames;

    // The role's own menus, before and after 图书检索; its toolbar; its tabs from 5 on.
    QList<RoleMenu> menusBeforeSearch;
    QList<RoleMenu> menusAfterSearch;
    QList<ToolbarButton> toolbar;
    QList<GridTab> gridTabs;
};

// The table of each of the five workspaces.
WorkspaceRole roleTable(Workspace kind);

// The frame the five role workspaces share: toolbar, tab control SSTabGuest with the catalogue,
// the search, the member policy, the feedback and the shop profile, the tabs of one grid each,
// and the menus 系统, 图书检索 and 系统帮助. Every grid has a data source of its own.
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
    // Shows tab 1 and searches `column` for `keywords` (the search menu's procedure).
    void searchBook(const QString &keywords, const QString &column);
    // Whether Admin holds the account.
    bool checkUserID(const QString &account);

    // Lays out the window and its current tab by the main window's state at this moment.
    void layOutWindow();
    const layout::Geometry &geometryTwips() const { return m_geometry; }
    layout::MainState mainState() const;

    data::DataSource &Adodc1() { return *m_adodc1; }
    data::DataSource *Adodc2() { return m_adodc2.get(); }
    // The data source behind a grid: DataGrid1 .. DataGrid9.
    data::DataSource *gridSource(int grid) const;
    QTableView *grid(int grid) const;

    QToolBar *Toolbar1 = nullptr;
    QTabWidget *SSTabGuest = nullptr;
    QTableView *DataGrid1 = nullptr;
    QTableView *DataGrid2 = nullptr;
    QTableView *DataGrid3 = nullptr;
    QTableView *DataGrid4 = nullptr;   // staff and member only

    // Tab 1.
    QLabel *Label1 = nullptr;
    QLineEdit *TxtKeyWords = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *ComboLeiBie = nullptr;
    QPushButton *CmdSearch = nullptr;
    QLabel *LabResult = nullptr;

    // Tab 2: the policy frame (Frame2 in the guest's window, Frame1 in the others) and the
    // registration (guest) or DataGrid4.
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QComboBox *ComboDengJi = nullptr;
    QComboBox *ComboJinE = nullptr;
    QComboBox *ComboDaZhe = nullptr;
    QLineEdit *TxtLiPin = nullptr;
    QPlainTextEdit *TxtQT = nullptr;
    QPushButton *CmdOK = nullptr;      // manager only
    QLineEdit *TxtCard = nullptr;      // the registration, guest only
    QLineEdit *TxtUName = nullptr;
    QRadioButton *OptionMan = nullptr;
    QRadioButton *OptionFemail = nullptr;
    QLineEdit *TxtUDanWei = nullptr;
    QLineEdit *TxtUDiZhi = nullptr;
    QLineEdit *TxtUMail = nullptr;
    QLineEdit *TxtUDianHua = nullptr;
    QPlainTextEdit *TxtUMemo = nullptr;
    QPushButton *CmdRegMe = nullptr;

    // Tab 3.
    QGroupBox *Frame3 = nullptr;
    QGroupBox *Frame4 = nullptr;
    QLineEdit *TxtName = nullptr;
    QRadioButton *SexMan = nullptr;
    QRadioButton *SexFemail = nullptr;
    QLineEdit *TxtDanWei = nullptr;
    QLineEdit *TxtDiZhi = nullptr;
    QLineEdit *TxtEmail = nullptr;
    QPlainTextEdit *TxtInfo = nullptr;
    QPushButton *CmdSubmit = nullptr;
    QPushButton *CmdReset = nullptr;

    // Tab 4.
    QGroupBox *Frame5 = nullptr;
    QGroupBox *Frame6 = nullptr;
    QLineEdit *TxtShopName = nullptr;
    QPlainTextEdit *TxtShopJianJie = nullptr;
    QLineEdit *TxtDianHua = nullptr;
    QLineEdit *TxtShouJi = nullptr;
    QLineEdit *TxtMail = nullptr;
    QLineEdit *TxtShopWeb = nullptr;
    QLineEdit *TxtShopDiZhi = nullptr;
    QLineEdit *TxtLianXiRen = nullptr;
    QPlainTextEdit *TxtQiT = nullptr;
    QPushButton *CmdSet = nullptr;     // manager only

protected:
    explicit WorkspaceFrame(WorkspaceRole role);
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildToolbar();
    void buildMenus();
    QWidget *addPage(const QString &caption);
    void buildSearchTab(QWidget *page);
    void buildPolicyTab(QWidget *page);
    void buildFeedbackTab(QWidget *page);
    void buildProfileTab(QWidget *page);
    QTableView *makeGrid(QWidget *parent, int number);   // DataGrid<number> with its own source
    void load();

    void writeStatus(const QString &text);
    void layOutTab(int tab, layout::Part part = layout::Part::Whole);
    void applyGeometry();
    layout::Sizes sizes() const;

    void tabChanged(int tab);
    bool loadTab(int tab);
    bool loadCatalogue();
    bool loadSearchTab();
    bool loadPolicyTab();
    bool loadFeedbackTab();
    bool loadProfileTab();
    bool loadGridTab(int tab);
    bool failed(const QSqlError &error);

    void CmdSearch_Click();
    void runSearch(const QString &keywords, const QString &column, const QString &noHit, const QString &ending);
    void menuSearch(int item);
    void ComboDengJi_Click();
    void CmdOK_Click();
    void CmdRegMe_Click();
    void CmdSubmit_Click();
    void CmdReset_Click();
    void CmdSet_Click();
    void startProgram(int program, const QString &failure);

    WorkspaceRole m_role;
    bool m_loaded = false;
    layout::Geometry m_geometry;
    QHash<QString, QWidget *> m_placed;   // the controls the geometry table places, by name
    QSet<QString> m_ownWidth;             // those that take their own width
    QSet<QString> m_ownHeight;            // and their own height
    QList<QMenu *> m_menus;

    std::unique_ptr<data::DataSource> m_adodc1;
    std::unique_ptr<data::DataSource> m_adodc2;
    std::unique_ptr<data::DataSource> m_sources[10];   // the source of each grid DataGrid1 .. DataGrid9
    std::unique_ptr<data::DataSource> m_profile;
    QTableView *m_grids[10] = {};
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

// Makes the main window open these windows for the five workspaces.
void registerWorkspaces();
