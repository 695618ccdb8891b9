#pragma once
#include "workspaces/RoleRouting.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class WorkspaceFrame;

// The maximised frame the logged-in user works in: the workspace of the role inside it, the
// status bar FrmMainSBar, the two menus of its own and the pop-up menu.
class FrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // Tests open a workspace of their own in place of the role's (makeWorkspace()); an empty
    // function puts makeWorkspace() back.
    static void setWorkspaceMakerForTesting(std::function<WorkspaceFrame *(Workspace)> maker);

    static FrmMain *instance();   // the open main window, or null
    // Creates the main window, opens the workspace of UserShenFen in it and shows it maximised;
    // when it is open already, only shows it. Null when the workspace could not load (the
    // program is ending then).
    static FrmMain *open();
    // Closes the main window without its close handling (the program is ending).
    static void closeQuietly();
    // Log off's steps, taken once whatever started them: the login dialog shows, the workspace
    // and the main window close, and the role and the logged-in flag are cleared.
    static void returnToLogIn();

    // The workspace of the routing: opened anew when closed, brought to the front when open.
    void openWorkspace();
    // Closes that workspace if it is open; nothing happens otherwise.
    void closeWorkspace(Workspace which);
    // The open workspace's window when it is the given one, else null.
    QMdiSubWindow *workspaceWindow(Workspace which) const;

    // Panel 1 of the status bar: the workspaces' message.
    void setStatusText(const QString &text);
    QString statusText() const;
    QLabel *statusPanel(int number) const;   // 1 to 5

    QMdiArea *mdiArea() const { return m_area; }
    QMenu *popMnu() const { return m_popMnu; }
    QList<QMenu *> ownMenus() const { return {m_sysMenu, m_helpMenu}; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FrmMain();
    ~FrmMain() override;
    void createMenus();
    void createStatusBar();
    void updateStatusPanels();
    void updateMenuBar();
    void showAbout();
    void showHelp();

    QMdiArea *m_area = nullptr;
    QMenu *m_sysMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_popMnu = nullptr;
    QList<QAction *> m_ownActions;
    QLabel *m_panels[5] = {};
    QTimer *m_clock = nullptr;
    QPointer<QMdiSubWindow> m_workspace;   // the one open workspace, if any
    Workspace m_workspaceKind = Workspace::Guest;
    bool m_quiet = false;
};
