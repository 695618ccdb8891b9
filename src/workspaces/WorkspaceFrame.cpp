#include "WorkspaceFrame.h"

#include "ProgramStart.h"

#include "CatalogueTabs.h"
#include "FeedbackTab.h"
#include "PolicyTab.h"
#include "ProfileTab.h"
#include "SourceGridTab.h"

#include "data/Connection.h"
#include "session/Session.h"
#include "ui/AboutHelp.h"
#include "ui/Messages.h"

#include <QAction>
#include <QIcon>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QToolBar>

#include <algorithm>
#include <cmath>

WorkspaceFrame::WorkspaceFrame(WorkspaceRole role)
    : m_role(std::move(role))
    , m_placement(m_role.kind, this)
{
    setObjectName(QString::fromLatin1(m_role.windowName));
    setWindowTitle(m_role.caption);
    m_adodc1 = std::make_unique<data::DataSource>();
    if (m_role.hasAdodc2)
        m_adodc2 = std::make_unique<data::DataSource>();

    buildToolbar();
    SSTabGuest = new TabControl(this);
    SSTabGuest->setObjectName(QStringLiteral("SSTabGuest"));
    m_placement.setTabControl(SSTabGuest);
    m_host = std::make_unique<TabHost>(this, SSTabGuest, m_placement, m_role.kind);
    connect(m_host.get(), &TabHost::layOutAsked, this, [this](int tab, layout::Part part) {
        layout::layTab(m_role.kind, tab, sizes(), m_placement.geometry(), part);
        m_placement.apply();
    });
    connect(m_host.get(), &TabHost::statusWritten, this, &WorkspaceFrame::writeStatus);
    connect(m_host.get(), &TabHost::logInAsked, this, &WorkspaceFrame::logInAsked);

    // The whole tab strip stands from the start, every tab with its empty page. A tab builds its
    // controls on that page when it is first needed: tab 0 here, as the first screen shows it,
    // every other tab at its first entry (or when its controls are asked for).
    const int tabs = 5 + int(std::min<qsizetype>(m_role.gridTabs.size(), 5));
    for (int i = 0; i < tabs; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("tab%1").arg(i));
        SSTabGuest->addTab(page, tabCaption(i));
    }
    m_tabs.resize(std::size_t(tabs));
    // Tab 0 is current from the window's creation; from here on a change of tab loads the tab.
    SSTabGuest->setCurrentIndex(0);
    tab(0);
    connect(SSTabGuest, &QTabWidget::currentChanged, this, &WorkspaceFrame::tabChanged);

    buildMenus();
    load();
}

WorkspaceFrame::~WorkspaceFrame()
{
    // The grids let go of their models before the data sources delete them.
    for (int grid = 1; grid <= 9; ++grid)
        if (QTableView *view = m_host->registeredGrid(grid))
            view->setModel(nullptr);
}

QString WorkspaceFrame::tabCaption(int index) const
{
    switch (index) {
    case 0: return QStringLiteral("浏览书目");
    case 1: return QStringLiteral("检索书目");
    case 2: return m_role.tab2Caption;
    case 3: return QStringLiteral("信息反馈");
    case 4: return QStringLiteral("书店简介");
    default: return m_role.gridTabs.at(index - 5).caption;
    }
}

std::unique_ptr<WorkspaceTab> WorkspaceFrame::makeTab(int index)
{
    // The typed pointer of tabs 0 to 4 is kept for their accessors.
    auto keep = [](auto tab, auto *&typed) -> std::unique_ptr<WorkspaceTab> {
        typed = tab.get();
        return tab;
    };
    switch (index) {
    case 0: return keep(std::make_unique<BrowseTab>(*m_host), m_browse);
    case 1:
        return keep(std::make_unique<SearchTab>(*m_host, m_role.resultCaption, m_role.buttonNoHit, m_role.buttonCountEnding),
                    m_search);
    case 2: {
        const auto beside = m_role.secondFrame == WorkspaceRole::SecondFrame::Registration ? PolicyTab::Beside::Registration
                            : m_role.secondFrame == WorkspaceRole::SecondFrame::OwnPurchases ? PolicyTab::Beside::OwnPurchases
                                                                                             : PolicyTab::Beside::Members;
        return keep(std::make_unique<PolicyTab>(*m_host,
                                                PolicyTab::Variant{beside, m_role.tab2Status,
                                                                   m_role.policyFrameCaption, m_role.secondFrameCaption,
                                                                   m_role.policyEditor},
                                                m_adodc2 ? *m_adodc2 : *m_adodc1, *m_adodc1),
                    m_policy);
    }
    case 3: return keep(std::make_unique<FeedbackTab>(*m_host), m_feedback);
    case 4:
        return keep(std::make_unique<ProfileTab>(
                        *m_host, ProfileTab::Variant{m_role.tab4Status, m_role.tab4StatusBeforeRead, m_role.profileEditor}),
                    m_profile);
    default: {
        const GridTab &t = m_role.gridTabs.at(index - 5);
        return std::make_unique<SourceGridTab>(*m_host, index, t.status, t.source);
    }
    }
}

WorkspaceTab *WorkspaceFrame::tab(int index)
{
    if (index < 0 || index >= int(m_tabs.size()))
        return nullptr;
    std::unique_ptr<WorkspaceTab> &slot = m_tabs[std::size_t(index)];
    if (!slot) {
        slot = makeTab(index);
        // Built at its entry, the page shows already, and controls made inside a shown widget
        // stay hidden until shown; those the tab hid itself stay hidden.
        if (QWidget *page = slot->page(); page->isVisible())
            for (QWidget *control : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                    control->show();
        // The new controls take their places from the table at once, by what the layouts have
        // written into it so far; the tab's own layout runs when it is entered.
        m_placement.apply();
    }
    return slot.get();
}

bool WorkspaceFrame::isBuilt(int index) const
{
    return index >= 0 && index < int(m_tabs.size()) && m_tabs[std::size_t(index)];
}

QStringList WorkspaceFrame::unmatchedPlaces()
{
    for (int i = 0; i < int(m_tabs.size()); ++i)
        tab(i);
    return m_placement.unmatched();
}

// --- Toolbar and menus ----------------------------------------------------------------------------

namespace {
constexpr int ToolbarPictureSize = 32;   // pixels, square
} // namespace

void WorkspaceFrame::buildToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // ImageList1: every picture at one size, from the icon theme, which has each of them drawn at
    // that size (ui::useIconTheme()). A picture the theme lacks leaves its button with its caption.
    Toolbar1->setIconSize(QSize(ToolbarPictureSize, ToolbarPictureSize));
    for (const ToolbarButton &button : std::as_const(m_role.toolbar)) {
        QAction *action = Toolbar1->addAction(QIcon::fromTheme(button.picture), button.caption);
        // The button shows its action's icon text, which Qt makes from the text trimmed; set, it
        // is shown as written ("反馈 " keeps its blank).
        action->setIconText(button.caption);
        action->setObjectName(button.key);
        action->setToolTip(button.tooltip);
        action->setData(button.key);
    }
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction *action) { Toolbar1_ButtonClick(action->data().toString()); });
}

void WorkspaceFrame::buildMenus()
{
    for (const RoleMenu &own : std::as_const(m_role.menus)) {
        auto *menu = new QMenu(own.caption, this);
        menu->setObjectName(QString::fromLatin1(own.name));
        for (const MenuItem &item : own.items) {
            QAction *action = item.caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(item.caption);
            action->setObjectName(QString::fromLatin1(item.name));
            if (!item.shortcut.isEmpty())
                action->setShortcut(item.shortcut);
            if (item.action.kind != WorkspaceAction::Kind::Nothing)
                connect(action, &QAction::triggered, this, [this, a = item.action] { run(a); });
        }
        m_menus << menu;
    }
}

QList<QMenu *> WorkspaceFrame::menuBarMenus() const
{
    return m_menus;
}

void WorkspaceFrame::Toolbar1_ButtonClick(const QString &key)
{
    for (const ToolbarButton &button : std::as_const(m_role.toolbar)) {
        if (button.key == key) {
            run(button.action);   // it may log off: nothing of this window is used after it
            return;
        }
    }
}

void WorkspaceFrame::run(const WorkspaceAction &action)
{
    using Kind = WorkspaceAction::Kind;
    switch (action.kind) {
    case Kind::Nothing: return;
    case Kind::ShowTab: return showTab(action.index);
    case Kind::Open:
        if (action.open) {
            const QPointer<WorkspaceFrame> self(this);
            action.open(this);
            if (self)
                self->dialogClosed();
        }
        return;
    case Kind::Search: return searchTab()->menuSearch(action.index);
    case Kind::LogOff: Q_EMIT logOffAsked(); return;
    case Kind::Exit: Q_EMIT exitAsked(); return;
    case Kind::About: return openAboutBox(this);
    case Kind::Help: return openHelpBox(this);
    case Kind::Notepad: return workspace::startProgram(this, platform::Program::Notepad);
    case Kind::Calculator: return workspace::startProgram(this, platform::Program::Calculator);
    case Kind::WebHelp: return workspace::startProgram(this, platform::Program::Browser, m_role.webHelpFailure);
    }
}

// --- Load, activation and the tab loaders ---------------------------------------------------------

void WorkspaceFrame::load()
{
    // The catalogue's source, which the first screen reads, is connected to the shop's database:
    // that tells whether the database can be reached. Adodc1, Adodc2 and the other tabs' sources
    // connect when they are first used; nothing is read yet.
    if (m_browse->connectSource().isValid()) {
        ui::warning(this, QStringLiteral("打开数据库出错"), QStringLiteral("连接数据库失败!"));
        Module1::EndProgram(Module1::DatabaseFailureStatus);
        return;
    }
    if (!m_role.tab0OnActivation)
        showTab(0);
    writeStatus(QStringLiteral("就绪"));
    m_loaded = true;
}

void WorkspaceFrame::writeStatus(const QString &text)
{
    m_statusText = text;
    Q_EMIT statusWritten(text);
}

void WorkspaceFrame::activate()
{
    if (!m_loaded)
        return;
    layOutWindow();
    if (m_role.tab0OnActivation)
        showTab(0);
    if (QSqlError e = browseTab()->readCatalogue(); e.isValid())
        ui::databaseError(this, QStringLiteral("数据库错误"), e);
}

void WorkspaceFrame::showTab(int tab)
{
    m_host->showTab(tab);
}

void WorkspaceFrame::tabChanged()
{
    // A tab entered for the first time builds its controls before its loader runs.
    if (WorkspaceTab *current = tab(SSTabGuest->currentIndex()))
        current->enter();
}

void WorkspaceFrame::dialogClosed()
{
    // The dialog may have written what the tab showing lists.
    if (WorkspaceTab *current = tab(SSTabGuest->currentIndex()))
        current->dialogClosed();
}

namespace {
// The tab on which DataGrid<grid> stands.
int tabOfGrid(int grid)
{
    switch (grid) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 3;
    case 4: return 2;
    default: return grid;
    }
}
} // namespace

data::DataSource *WorkspaceFrame::gridSource(int grid)
{
    if (grid < 1 || grid > 9)
        return nullptr;
    tab(tabOfGrid(grid));
    return m_host->registeredSource(grid);
}

QTableView *WorkspaceFrame::grid(int grid)
{
    if (grid < 1 || grid > 9)
        return nullptr;
    tab(tabOfGrid(grid));
    return m_host->registeredGrid(grid);
}

// --- Layout ---------------------------------------------------------------------------------------

layout::MainState WorkspaceFrame::mainState() const
{
    // The main window is the window the workspace stands in; a workspace made outside any main
    // window is laid out as in a maximised one.
    const QWidget *main = window();
    const Qt::WindowStates state = main != this ? main->windowState() : Qt::WindowMaximized;
    if (state & Qt::WindowMinimized)
        return layout::MainState::Minimised;
    if (state & Qt::WindowMaximized)
        return layout::MainState::Maximised;
    return layout::MainState::Normal;
}

layout::Sizes WorkspaceFrame::sizes() const
{
    auto twipsX = [this](int px) { return double(std::lround(px * 1440.0 / logicalDpiX())); };
    auto twipsY = [this](int px) { return double(std::lround(px * 1440.0 / logicalDpiY())); };
    return layout::Sizes{twipsX(width()), twipsY(height()), twipsY(Toolbar1->height()), mainState()};
}

void WorkspaceFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutWindow();
}

void WorkspaceFrame::layOutWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()); sub && sub->isVisible() && !sub->isMaximized())
        sub->showMaximized();
    // The toolbar keeps itself along the top edge over the whole width.
    Toolbar1->setGeometry(0, 0, width(), Toolbar1->sizeHint().height());
    layout::layTabControl(sizes(), m_placement.geometry());
    m_placement.apply();
    if (WorkspaceTab *current = tab(SSTabGuest->currentIndex()))
        current->layOut();
}

// --- The five windows ----------------------------------------------------------------------------

FrmGuestMain::FrmGuestMain()
    : WorkspaceFrame(roleTable(Workspace::Guest))
{
}

FrmAdminMain::FrmAdminMain()
    : WorkspaceFrame(roleTable(Workspace::Admin))
{
}

FrmMemberMain::FrmMemberMain()
    : WorkspaceFrame(roleTable(Workspace::Member))
{
}

FrmCangGuanMain::FrmCangGuanMain()
    : WorkspaceFrame(roleTable(Workspace::CangGuan))
{
}

FrmBookSellerMain::FrmBookSellerMain()
    : WorkspaceFrame(roleTable(Workspace::BookSeller))
{
}

WorkspaceFrame *makeWorkspace(Workspace kind)
{
    switch (kind) {
    case Workspace::Admin: return new FrmAdminMain;
    case Workspace::CangGuan: return new FrmCangGuanMain;
    case Workspace::BookSeller: return new FrmBookSellerMain;
    case Workspace::Member: return new FrmMemberMain;
    case Workspace::Guest: return new FrmGuestMain;
    }
    return nullptr;
}
