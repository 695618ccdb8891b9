#include "WorkspaceFrame.h"

#include "CatalogueTabs.h"
#include "FeedbackTab.h"
#include "PolicyTab.h"
#include "ProfileTab.h"
#include "SourceGridTab.h"

#include "data/Connection.h"
#include "login/AboutHelp.h"
#include "login/Module1.h"
#include "platform/Launcher.h"
#include "ui/Messages.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableView>
#include <QToolBar>

#include <cmath>

namespace workspace {

WorkspaceAction showTab(int tab)
{
    return WorkspaceAction{WorkspaceAction::Kind::ShowTab, tab, nullptr};
}

WorkspaceAction open(void (*entry)(QWidget *))
{
    return WorkspaceAction{WorkspaceAction::Kind::Open, -1, entry};
}

WorkspaceAction search(int item)
{
    return WorkspaceAction{WorkspaceAction::Kind::Search, item, nullptr};
}

WorkspaceAction act(WorkspaceAction::Kind kind)
{
    return WorkspaceAction{kind, -1, nullptr};
}

} // namespace workspace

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

    auto add = [this](auto tab) {
        auto *raw = tab.get();
        m_tabs.push_back(std::move(tab));
        return raw;
    };
    m_browse = add(std::make_unique<BrowseTab>(*this));
    m_search = add(std::make_unique<SearchTab>(*this, m_role.resultCaption, m_role.buttonNoHit, m_role.buttonCountEnding));
    const auto beside = m_role.secondFrame == WorkspaceRole::SecondFrame::Registration ? PolicyTab::Beside::Registration
                        : m_role.secondFrame == WorkspaceRole::SecondFrame::OwnPurchases ? PolicyTab::Beside::OwnPurchases
                                                                                         : PolicyTab::Beside::Members;
    m_policy = add(std::make_unique<PolicyTab>(
        *this,
        PolicyTab::Variant{beside, m_role.tab2Caption, m_role.tab2Status, m_role.policyFrameCaption,
                           m_role.secondFrameCaption, m_role.policyEditor},
        m_adodc2 ? *m_adodc2 : *m_adodc1, *m_adodc1));
    m_feedback = add(std::make_unique<FeedbackTab>(*this));
    m_profile = add(std::make_unique<ProfileTab>(
        *this, ProfileTab::Variant{m_role.tab4Status, m_role.tab4StatusBeforeRead, m_role.profileEditor}));
    for (int i = 0; i < m_role.gridTabs.size() && 5 + i <= 9; ++i) {
        const GridTab &t = m_role.gridTabs.at(i);
        add(std::make_unique<SourceGridTab>(*this, 5 + i, t.caption, t.status, t.source));
    }
    // Tab 0 is current from the window's creation; from here on a change of tab loads the tab.
    SSTabGuest->setCurrentIndex(0);
    connect(SSTabGuest, &QTabWidget::currentChanged, this, &WorkspaceFrame::tabChanged);

    m_placement.apply();
    buildMenus();
    load();
}

WorkspaceFrame::~WorkspaceFrame()
{
    // The grids let go of their models before the data sources delete them.
    for (QTableView *view : m_grids)
        if (view)
            view->setModel(nullptr);
}

void WorkspaceFrame::registerGrid(int number, QTableView *view, data::DataSource *source)
{
    if (number >= 1 && number <= 9) {
        m_grids[number] = view;
        m_gridSources[number] = source;
    }
}

// --- Toolbar and menus ----------------------------------------------------------------------------

void WorkspaceFrame::buildToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ToolbarButton &button : std::as_const(m_role.toolbar)) {
        QAction *action = Toolbar1->addAction(style()->standardIcon(button.icon), button.caption);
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
    case Kind::ShowTab: return showTab(action.tab);
    case Kind::Open:
        if (action.open)
            action.open(this);
        return;
    case Kind::Search: return m_search->menuSearch(action.tab);
    case Kind::LogOff: return Module1::UserLogOff();
    case Kind::Exit: return Module1::ExitSystem();
    case Kind::About: return openAboutBox(this);
    case Kind::Help: return openHelpBox(this);
    case Kind::Notepad: return startProgram(int(platform::Program::Notepad), QStringLiteral("无法打开记事本！"));
    case Kind::Calculator:
        return startProgram(int(platform::Program::Calculator), QStringLiteral("无法打开计算器！"));
    case Kind::WebHelp: return startProgram(int(platform::Program::Browser), m_role.webHelpFailure);
    }
}

void WorkspaceFrame::startProgram(int program, const QString &failure)
{
    if (!platform::startProgram(static_cast<platform::Program>(program)))
        ui::warning(this, QStringLiteral("打开程序出错"), failure);
}

void WorkspaceFrame::searchBook(const QString &keywords, const QString &column)
{
    m_search->searchBook(keywords, column);
}

// --- Load, activation and the tab loaders ---------------------------------------------------------

void WorkspaceFrame::load()
{
    // Adodc1 and Adodc2 are connected to the shop's database; nothing is read yet. The tabs'
    // own sources connect when they are first used.
    QList<data::DataSource *> sources{m_adodc1.get()};
    if (m_adodc2)
        sources << m_adodc2.get();
    for (data::DataSource *source : std::as_const(sources)) {
        if (source->open().isValid()) {
            ui::warning(this, QStringLiteral("打开数据库出错"), QStringLiteral("连接数据库失败!"));
            Module1::EndProgram(Module1::DatabaseFailureStatus);
            return;
        }
    }
    if (!m_role.tab0OnActivation)
        showTab(0);
    FrmMain::setStatusText(QStringLiteral("就绪"));
    m_loaded = true;
}

void WorkspaceFrame::activate()
{
    if (!m_loaded)
        return;
    layOutWindow();
    if (m_role.tab0OnActivation)
        showTab(0);
    if (QSqlError e = m_browse->readCatalogue(); e.isValid())
        ui::warning(this, QStringLiteral("数据库错误"), data::errorMessage(e));
}

void WorkspaceFrame::showTab(int tab)
{
    SSTabGuest->setCurrentIndex(tab);
}

void WorkspaceFrame::tabChanged()
{
    // Compared with each tab in turn, the current tab read afresh for each comparison.
    for (const auto &tab : m_tabs) {
        if (SSTabGuest->currentIndex() == tab->index()) {
            tab->enter();
            return;
        }
    }
}

data::DataSource *WorkspaceFrame::gridSource(int grid) const
{
    return grid >= 1 && grid <= 9 ? m_gridSources[grid] : nullptr;
}

QTableView *WorkspaceFrame::grid(int grid) const
{
    return grid >= 1 && grid <= 9 ? m_grids[grid] : nullptr;
}

// --- Layout ---------------------------------------------------------------------------------------

layout::MainState WorkspaceFrame::mainState() const
{
    const FrmMain *main = FrmMain::instance();
    const Qt::WindowStates state = main ? main->windowState() : Qt::WindowMaximized;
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
    WorkspaceWindow::resizeEvent(event);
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
    const int current = SSTabGuest->currentIndex();
    for (const auto &tab : m_tabs)
        if (tab->index() == current)
            tab->layOut();
}

void WorkspaceFrame::layOutTab(int tab, layout::Part part)
{
    layout::layTab(m_role.kind, tab, sizes(), m_placement.geometry(), part);
    m_placement.apply();
}
