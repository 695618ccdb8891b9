#include "FrmMain.h"

#include "FrmLogIn.h"
#include "Module1.h"

#include "platform/Clock.h"
#include "platform/LockKeys.h"
#include "ui/AboutHelp.h"
#include "ui/Messages.h"
#include "ui/Twips.h"
#include "workspaces/ProgramStart.h"
#include "workspaces/WorkspaceFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {
std::function<WorkspaceFrame *(Workspace)> &testMaker()
{
    static std::function<WorkspaceFrame *(Workspace)> maker;
    return maker;
}

QPointer<FrmMain> &openMain()
{
    static QPointer<FrmMain> main;
    return main;
}

QAction *addItem(QWidget *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    menu->addAction(action);
    return action;
}

QAction *addSeparator(QMenu *menu, const char *name)
{
    QAction *line = menu->addSeparator();
    line->setObjectName(QString::fromLatin1(name));
    return line;
}
} // namespace

void FrmMain::setWorkspaceMakerForTesting(std::function<WorkspaceFrame *(Workspace)> maker)
{
    testMaker() = std::move(maker);
}

FrmMain *FrmMain::instance()
{
    return openMain().data();
}

FrmMain *FrmMain::open()
{
    if (FrmMain *main = instance()) {
        main->showMaximized();
        main->raise();
        return main;
    }
    Module1::installWindowCloser();
    auto *main = new FrmMain;
    openMain() = main;
    // While it opens, the main window opens the workspace of the role inside itself.
    main->openWorkspace();
    if (instance() != main)
        return nullptr;   // the workspace could not load, and the program is ending
    main->updateMenuBar();
    main->showMaximized();
    return main;
}

void FrmMain::closeQuietly()
{
    if (FrmMain *main = instance()) {
        main->m_quiet = true;
        main->closeWorkspace(main->m_workspaceKind);
        main->close();
    }
}

void FrmMain::returnToLogIn()
{
    FrmLogIn::showLogIn();
    if (FrmMain *main = instance()) {
        main->m_quiet = true;   // these are the close handling's steps: do not take them twice
        main->closeWorkspace(routeRole(Module1::UserShenFen));
        main->close();
    }
    Module1::UserShenFen.clear();
    Module1::IsLogIn = false;
}

FrmMain::FrmMain()
{
    setObjectName(QStringLiteral("FrmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("青岚书屋图书管理系统 V1.0 Beta 测试版"));

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MDIClient"));
    m_area->setBackground(Qt::white);
    m_area->viewport()->installEventFilter(this);
    setCentralWidget(m_area);

    createMenus();
    createStatusBar();

    // The restored size, centred on the screen; the window opens maximised.
    resize(ui::twipsSize(9375, 6885, this));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

FrmMain::~FrmMain() = default;

void FrmMain::createMenus()
{
    m_sysMenu = new QMenu(QStringLiteral("系统(&S)"), this);
    m_sysMenu->setObjectName(QStringLiteral("frmMain_sys"));
    QAction *notepad = addItem(m_sysMenu, "MfrmMainS_notepad", QStringLiteral("记事本"));
    QAction *calculator = addItem(m_sysMenu, "FrmMnuS_jsq", QStringLiteral("计算器"));
    addSeparator(m_sysMenu, "FrmMnu_lin");
    QAction *back = addItem(m_sysMenu, "FrmMainS_return", QStringLiteral("返回工作环境   "), QKeySequence(Qt::CTRL | Qt::Key_H));
    QAction *logOff = addItem(m_sysMenu, "frmMainS_logOff", QStringLiteral("注销(&Q)"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    addSeparator(m_sysMenu, "FMS_line");
    QAction *exit = addItem(m_sysMenu, "FrmMainS_exit", QStringLiteral("退出(&X)"));

    m_helpMenu = new QMenu(QStringLiteral("系统帮助(&H)"), this);
    m_helpMenu->setObjectName(QStringLiteral("frmMain_help"));
    QAction *about = addItem(m_helpMenu, "frmMainH_about", QStringLiteral("关于青岚书屋图书管理系统...   "));
    QAction *help = addItem(m_helpMenu, "FrmMainH_hlp", QStringLiteral("帮助"), QKeySequence(Qt::Key_F1));
    addSeparator(m_helpMenu, "FMH_line");
    QAction *web = addItem(m_helpMenu, "FMH_webHlp", QStringLiteral("联机帮助"));

    m_popMnu = new QMenu(QStringLiteral("POPUPMNU"), this);
    m_popMnu->setObjectName(QStringLiteral("popMnu"));
    QAction *popNotepad = addItem(m_popMnu, "POP_jsb", QStringLiteral("记事本"));
    QAction *popCalculator = addItem(m_popMnu, "POP_jsq", QStringLiteral("计算器"));
    addSeparator(m_popMnu, "POP_line");
    QAction *popBack = addItem(m_popMnu, "pop_retuHome", QStringLiteral("返回我的工作环境   "), QKeySequence(Qt::Key_F12));
    QAction *popLogOff = addItem(m_popMnu, "pop_zhuXiao", QStringLiteral("注销"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    addSeparator(m_popMnu, "pop_lin2");
    QAction *popAbout = addItem(m_popMnu, "pop_about", QStringLiteral("关于青岚书屋图书管理系统..."), QKeySequence(Qt::Key_F2));
    QAction *popHelp = addItem(m_popMnu, "pop_hlp", QStringLiteral("帮助(&H)"));
    addSeparator(m_popMnu, "pop_iline");
    QAction *popWeb = addItem(m_popMnu, "pop_webHlp", QStringLiteral("联机帮助"), QKeySequence(Qt::Key_F3));
    // The pop-up menu's shortcuts act while it is not shown, as the menu bar's do.
    addActions(m_popMnu->actions());

    for (QAction *a : {notepad, popNotepad})
        connect(a, &QAction::triggered, this, [this] { workspace::startProgram(this, platform::Program::Notepad); });
    for (QAction *a : {calculator, popCalculator})
        connect(a, &QAction::triggered, this, [this] { workspace::startProgram(this, platform::Program::Calculator); });
    for (QAction *a : {web, popWeb})
        connect(a, &QAction::triggered, this, [this] { workspace::startProgram(this, platform::Program::Browser); });
    for (QAction *a : {back, popBack})
        connect(a, &QAction::triggered, this, &FrmMain::openWorkspace);
    for (QAction *a : {logOff, popLogOff})
        connect(a, &QAction::triggered, this, [] { Module1::UserLogOff(); });
    connect(exit, &QAction::triggered, this, [] { Module1::ExitSystem(); });
    for (QAction *a : {about, popAbout})
        connect(a, &QAction::triggered, this, &FrmMain::showAbout);
    for (QAction *a : {help, popHelp})
        connect(a, &QAction::triggered, this, &FrmMain::showHelp);

    // The menu bar is filled once the workspace has opened (or could not): open() sees to it.
    m_ownActions = m_sysMenu->actions() + m_helpMenu->actions() + m_popMnu->actions();
}

void FrmMain::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("FrmMainSBar"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(ui::twipsY(375, this));
    const char *keys[5] = {"frmMainSbar1", "sbar2", "sbar3", "sbar4", "sbar5"};
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QString::fromLatin1(keys[i]));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setMinimumWidth(ui::twipsX(1440, this));
        if (i == 0) {
            panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            bar->addPermanentWidget(panel, 1);
        } else {
            panel->setAlignment(Qt::AlignCenter);
            panel->setFixedWidth(ui::twipsX(1440, this));
            bar->addPermanentWidget(panel);
        }
        m_panels[i] = panel;
    }
    m_panels[1]->setText(QStringLiteral("CAPS"));
    m_panels[2]->setText(QStringLiteral("NUM"));

    m_clock = new QTimer(this);
    m_clock->setInterval(250);
    connect(m_clock, &QTimer::timeout, this, &FrmMain::updateStatusPanels);
    m_clock->start();
    updateStatusPanels();
}

void FrmMain::updateStatusPanels()
{
    const platform::LockKeyState locks = platform::lockKeyState();
    m_panels[1]->setEnabled(locks.capsLock);
    m_panels[2]->setEnabled(locks.numLock);
    const QDateTime now = platform::now();
    const QLocale system = QLocale::system();
    m_panels[3]->setText(system.toString(now.date(), QLocale::ShortFormat));
    m_panels[4]->setText(system.toString(now.time(), QLocale::ShortFormat));
}

void FrmMain::setStatusText(const QString &text)
{
    m_panels[0]->setText(text);
}

QString FrmMain::statusText() const
{
    return m_panels[0]->text();
}

QLabel *FrmMain::statusPanel(int number) const
{
    return number >= 1 && number <= 5 ? m_panels[number - 1] : nullptr;
}

QMdiSubWindow *FrmMain::workspaceWindow(Workspace which) const
{
    QMdiSubWindow *window = m_workspace.data();
    return window && m_workspaceKind == which && !window->isHidden() ? window : nullptr;
}

void FrmMain::openWorkspace()
{
    const Workspace which = routeRole(Module1::UserShenFen);
    if (QMdiSubWindow *open = workspaceWindow(which)) {
        m_area->setActiveSubWindow(open);
        open->showMaximized();
        open->raise();
        if (auto *content = qobject_cast<WorkspaceFrame *>(open->widget()))
            content->activate();
        return;
    }
    // Another role's workspace may still stand here (the role changed under it): it goes.
    if (m_workspace)
        closeWorkspace(m_workspaceKind);
    WorkspaceFrame *content = testMaker() ? testMaker()(which) : makeWorkspace(which);
    if (!content)
        return;
    if (instance() != this) {
        // Its load failed and ended the program, which closed this window.
        delete content;
        return;
    }
    // What the workspace asks of this window. The text it wrote while it loaded, before it could
    // be connected, shows at once.
    connect(content, &WorkspaceFrame::statusWritten, this, &FrmMain::setStatusText);
    connect(content, &WorkspaceFrame::logOffAsked, this, [] { Module1::UserLogOff(); });
    connect(content, &WorkspaceFrame::exitAsked, this, [] { Module1::ExitSystem(); });
    connect(content, &WorkspaceFrame::logInAsked, this, &FrmMain::returnToLogIn);
    if (const QString written = content->statusText(); !written.isEmpty())
        setStatusText(written);
    auto *window = m_area->addSubWindow(content, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                                     | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                                                     | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(content->windowTitle());
    window->installEventFilter(this);
    m_workspace = window;
    m_workspaceKind = which;
    window->showMaximized();
    m_area->setActiveSubWindow(window);
    updateMenuBar();
    content->activate();
}

void FrmMain::closeWorkspace(Workspace which)
{
    if (QMdiSubWindow *window = workspaceWindow(which)) {
        window->close();
        updateMenuBar();
    }
}

void FrmMain::updateMenuBar()
{
    QList<QMenu *> menus;
    bool workspaceOpen = false;
    if (m_workspace && !m_workspace->isHidden()) {
        workspaceOpen = true;
        if (auto *content = qobject_cast<WorkspaceFrame *>(m_workspace->widget()))
            menus = content->menuBarMenus();
    }
    // The main window's own menus serve only while no workspace is open; a workspace that has
    // no menus of its own leaves them in place.
    const bool own = !workspaceOpen || menus.isEmpty();
    if (own)
        menus = ownMenus();
    for (QAction *a : std::as_const(m_ownActions))
        a->setEnabled(own);
    QList<QMenu *> shown;
    for (QAction *a : menuBar()->actions())
        shown << a->menu();
    if (shown == menus)
        return;
    menuBar()->clear();
    for (QMenu *menu : std::as_const(menus))
        menuBar()->addMenu(menu);
}

bool FrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Only over the empty area: a release that a workspace left unhandled reaches the
        // viewport too, and a workspace covers the area it stands on.
        if (mouse->button() == Qt::RightButton && !m_area->viewport()->childAt(mouse->position().toPoint())) {
            m_popMnu->popup(mouse->globalPosition().toPoint());
            return true;
        }
    } else if (event->type() == QEvent::Hide && qobject_cast<QMdiSubWindow *>(watched)) {
        // A workspace closed by its own close box: the main window's menus come back.
        QTimer::singleShot(0, this, &FrmMain::updateMenuBar);
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::showAbout()
{
    openAboutBox(this);
}

void FrmMain::showHelp()
{
    openHelpBox(this);
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    // Whatever closes the main window: back to the login dialog, never asking, never refusing.
    // Each step does nothing when its work is done already.
    if (!m_quiet)
        returnToLogIn();
    if (openMain() == this)
        openMain() = nullptr;
    event->accept();
}
