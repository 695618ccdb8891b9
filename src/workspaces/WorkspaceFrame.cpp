#include "WorkspaceFrame.h"

#include "CatalogueSearch.h"
#include "MemberPolicy.h"
#include "MemberRegistration.h"
#include "ShopProfile.h"

#include "data/Connection.h"
#include "feedback/FeedbackStore.h"
#include "login/AboutHelp.h"
#include "login/Module1.h"
#include "platform/Clock.h"
#include "platform/Launcher.h"
#include "ui/Messages.h"
#include "ui/Twips.h"
#include "ui/WaitCursor.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

#include <cmath>

namespace workspace {

WorkspaceAction showTab(int tab)
{
    return [tab](WorkspaceFrame &frame) { frame.showTab(tab); };
}

WorkspaceAction logOff()
{
    return [](WorkspaceFrame &) { Module1::UserLogOff(); };
}

WorkspaceAction openModal(std::function<void(QWidget *)> open)
{
    return [open = std::move(open)](WorkspaceFrame &frame) { open(&frame); };
}

} // namespace workspace

namespace {

// The feedback records as the feedback tab lists them: the store's eight columns.
QString feedbackListing()
{
    return QStringLiteral("反馈信息");
}

const QString DatabaseError = QStringLiteral("数据库错误");
const QString SearchTitle = QStringLiteral("图书检索");

// A combo box of the policy frame. Locked, it shows its text and nothing else: the text cannot
// be changed and no entry of its list can be picked.
class PolicyCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    void setLocked(bool locked)
    {
        m_locked = locked;
        if (lineEdit())
            lineEdit()->setReadOnly(locked);
    }
    void showPopup() override
    {
        if (!m_locked)
            QComboBox::showPopup();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (m_locked && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
            event->ignore();
            return;
        }
        QComboBox::keyPressEvent(event);
    }
    void wheelEvent(QWheelEvent *event) override
    {
        if (m_locked) {
            event->ignore();
            return;
        }
        QComboBox::wheelEvent(event);
    }

private:
    bool m_locked = false;
};

// Sets a combo's list and then the text it shows (adding to an empty editable combo box would
// otherwise show the first entry).
void fillCombo(QComboBox *combo, const QStringList &entries, const QString &text)
{
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

int toTwipsX(int pixels, const QWidget *w)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / w->logicalDpiX()));
}

int toTwipsY(int pixels, const QWidget *w)
{
    return static_cast<int>(std::lround(pixels * 1440.0 / w->logicalDpiY()));
}

int pixelsX(double twips, const QWidget *w)
{
    return static_cast<int>(std::lround(twips * w->logicalDpiX() / 1440.0));
}

int pixelsY(double twips, const QWidget *w)
{
    return static_cast<int>(std::lround(twips * w->logicalDpiY() / 1440.0));
}

} // namespace

WorkspaceFrame::WorkspaceFrame(WorkspaceRole role)
    : m_role(std::move(role))
{
    setObjectName(QString::fromLatin1(m_role.windowName));
    setWindowTitle(m_role.caption);
    build();
    load();
}

WorkspaceFrame::~WorkspaceFrame()
{
    // The grids let go of their models before the data sources delete them.
    for (QTableView *view : m_grids)
        if (view)
            view->setModel(nullptr);
}

// --- Building the window ------------------------------------------------------------------------

void WorkspaceFrame::build()
{
    m_geometry = layout::fixedGeometry(m_role.kind);
    m_adodc1 = std::make_unique<data::DataSource>();
    if (m_role.hasAdodc2)
        m_adodc2 = std::make_unique<data::DataSource>();
    m_profile = std::make_unique<data::DataSource>();

    buildToolbar();

    SSTabGuest = new QTabWidget(this);
    SSTabGuest->setObjectName(QStringLiteral("SSTabGuest"));
    SSTabGuest->setUsesScrollButtons(false);
    SSTabGuest->setElideMode(Qt::ElideNone);
    m_placed.insert(SSTabGuest->objectName(), SSTabGuest);

    DataGrid1 = makeGrid(addPage(QStringLiteral("浏览书目")), 1);
    buildSearchTab(addPage(QStringLiteral("检索书目")));
    buildPolicyTab(addPage(m_role.tab2Caption));
    buildFeedbackTab(addPage(QStringLiteral("信息反馈")));
    buildProfileTab(addPage(QStringLiteral("书店简介")));
    for (int i = 0; i < m_role.gridTabs.size() && 5 + i <= 9; ++i)
        makeGrid(addPage(m_role.gridTabs.at(i).caption), 5 + i);
    // Tab 0 is current from the window's creation; from here on a change of tab loads the tab.
    SSTabGuest->setCurrentIndex(0);
    connect(SSTabGuest, &QTabWidget::currentChanged, this, &WorkspaceFrame::tabChanged);

    // The controls that take their own width or height (captions, combo boxes) keep following it.
    for (auto it = m_geometry.cbegin(); it != m_geometry.cend(); ++it) {
        if (it->width < 0)
            m_ownWidth.insert(it.key());
        if (it->height < 0)
            m_ownHeight.insert(it.key());
    }
    applyGeometry();
    buildMenus();
}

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
    auto makeMenu = [this](const char *name, const QString &caption) {
        auto *menu = new QMenu(caption, this);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    auto addItem = [this](QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut,
                          std::function<void()> click) {
        QAction *action = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        if (click)
            connect(action, &QAction::triggered, this, std::move(click));
    };
    auto addRoleMenus = [&](const QList<RoleMenu> &menus) {
        for (const RoleMenu &own : menus) {
            QMenu *menu = makeMenu(own.name, own.caption);
            for (const MenuItem &item : own.items) {
                WorkspaceAction click = item.click;
                addItem(menu, item.name, item.caption, item.shortcut,
                        click ? std::function<void()>([this, click] { click(*this); }) : std::function<void()>());
            }
            m_menus << menu;
        }
    };

    const auto &s = m_role.systemNames;
    QMenu *system = makeMenu(s[0], QStringLiteral("系统(&S)"));
    addItem(system, s[1], QStringLiteral("记事本"), {},
            [this] { startProgram(int(platform::Program::Notepad), QStringLiteral("无法打开记事本！")); });
    addItem(system, s[2], QStringLiteral("计算器"), {},
            [this] { startProgram(int(platform::Program::Calculator), QStringLiteral("无法打开计算器！")); });
    addItem(system, s[3], QStringLiteral("-"), {}, {});
    addItem(system, s[4], QStringLiteral("注销(&Q)   "), QKeySequence(Qt::CTRL | Qt::Key_Q),
            [] { Module1::UserLogOff(); });
    addItem(system, s[5], QStringLiteral("-"), {}, {});
    addItem(system, s[6], QStringLiteral("退出(&X)"), {}, [] { Module1::ExitSystem(); });
    m_menus << system;

    addRoleMenus(m_role.menusBeforeSearch);

    const auto &f = m_role.findNames;
    QMenu *find = makeMenu(f[0], QStringLiteral("图书检索(&F)"));
    const QList<int> order = m_role.authorBeforeCategory ? QList<int>{0, 1, 3, 2, 4} : QList<int>{0, 1, 2, 3, 4};
    const QString captions[5] = {QStringLiteral("按图书编号检索   "), QStringLiteral("按书名检索"),
                                 QStringLiteral("按分类检索"), QStringLiteral("按作者检索"),
                                 QStringLiteral("按关键词检索")};
    for (int item : order)
        addItem(find, f[1 + item], captions[item], {}, [this, item] { menuSearch(item); });
    addItem(find, f[6], QStringLiteral("-"), {}, {});
    addItem(find, f[7], QStringLiteral("浏览全部"), {}, [this] { showTab(0); });
    m_menus << find;

    addRoleMenus(m_role.menusAfterSearch);

    const auto &h = m_role.helpNames;
    QMenu *help = makeMenu(h[0], QStringLiteral("系统帮助(&H)"));
    addItem(help, h[1], QStringLiteral("关于青岚书屋图书管理系统...   "), {}, [this] { openAboutBox(this); });
    addItem(help, h[2], QStringLiteral("帮助"), QKeySequence(Qt::Key_F1), [this] { openHelpBox(this); });
    addItem(help, h[3], QStringLiteral("-"), {}, {});
    addItem(help, h[4], QStringLiteral("联机帮助"), {},
            [this] { startProgram(int(platform::Program::Browser), m_role.webHelpFailure); });
    m_menus << help;
}

QWidget *WorkspaceFrame::addPage(const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tab%1").arg(SSTabGuest->count()));
    SSTabGuest->addTab(page, caption);
    return page;
}

QTableView *WorkspaceFrame::makeGrid(QWidget *parent, int number)
{
    // Every grid has a data source of its own.
    m_sources[number] = std::make_unique<data::DataSource>();
    auto *view = new QTableView(parent);
    view->setObjectName(QStringLiteral("DataGrid%1").arg(number));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setModel(m_sources[number]->model());
    m_placed.insert(view->objectName(), view);
    m_grids[number] = view;
    return view;
}

namespace {

template<class W>
W *place(QHash<QString, QWidget *> &placed, QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    placed.insert(w->objectName(), w);
    return w;
}

QLabel *label(QHash<QString, QWidget *> &placed, QWidget *parent, const char *name, const QString &caption)
{
    QLabel *l = place<QLabel>(placed, parent, name);
    l->setText(caption);
    return l;
}

QPushButton *button(QHash<QString, QWidget *> &placed, QWidget *parent, const char *name, const QString &caption)
{
    QPushButton *b = place<QPushButton>(placed, parent, name);
    b->setText(caption);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QGroupBox *frame(QHash<QString, QWidget *> &placed, QWidget *parent, const char *name, const QString &caption)
{
    QGroupBox *f = place<QGroupBox>(placed, parent, name);
    f->setTitle(caption);
    return f;
}

} // namespace

void WorkspaceFrame::buildSearchTab(QWidget *page)
{
    Label1 = label(m_placed, page, "Label1", QStringLiteral("关键词:"));
    TxtKeyWords = place<QLineEdit>(m_placed, page, "TxtKeyWords");
    TxtKeyWords->setText(QStringLiteral("关键词"));
    TxtKeyWords->installEventFilter(this);
    Label2 = label(m_placed, page, "Label2", QStringLiteral("类别:"));
    ComboLeiBie = place<QComboBox>(m_placed, page, "ComboLeiBie");
    ComboLeiBie->setEditable(true);
    ComboLeiBie->setInsertPolicy(QComboBox::NoInsert);
    ComboLeiBie->setEditText(QStringLiteral("选择分类"));
    CmdSearch = button(m_placed, page, "CmdSearch", QStringLiteral("检索&G"));
    LabResult = label(m_placed, page, "LabResult", m_role.resultCaption);
    DataGrid2 = makeGrid(page, 2);
    connect(CmdSearch, &QPushButton::clicked, this, &WorkspaceFrame::CmdSearch_Click);
}

void WorkspaceFrame::buildPolicyTab(QWidget *page)
{
    const bool guest = m_role.secondFrame == WorkspaceRole::SecondFrame::Registration;
    Frame1 = frame(m_placed, page, "Frame1", guest ? m_role.secondFrameCaption : m_role.policyFrameCaption);
    Frame2 = frame(m_placed, page, "Frame2", guest ? m_role.policyFrameCaption : m_role.secondFrameCaption);
    QGroupBox *policyFrame = guest ? Frame2 : Frame1;

    if (guest) {
        label(m_placed, Frame1, "Label31", QStringLiteral("会员帐(卡)号:"));
        TxtCard = place<QLineEdit>(m_placed, Frame1, "TxtCard");
        label(m_placed, Frame1, "Label3", QStringLiteral("姓名："));
        TxtUName = place<QLineEdit>(m_placed, Frame1, "TxtUName");
        label(m_placed, Frame1, "Label4", QStringLiteral("性别："));
        OptionMan = place<QRadioButton>(m_placed, Frame1, "OptionMan");
        OptionMan->setText(QStringLiteral("男"));
        OptionMan->setChecked(true);
        OptionFemail = place<QRadioButton>(m_placed, Frame1, "OptionFemail");
        OptionFemail->setText(QStringLiteral("女"));
        label(m_placed, Frame1, "Label5", QStringLiteral("单位："));
        TxtUDanWei = place<QLineEdit>(m_placed, Frame1, "TxtUDanWei");
        label(m_placed, Frame1, "Label6", QStringLiteral("地址："));
        TxtUDiZhi = place<QLineEdit>(m_placed, Frame1, "TxtUDiZhi");
        label(m_placed, Frame1, "Label7", QStringLiteral("E-mail:"));
        TxtUMail = place<QLineEdit>(m_placed, Frame1, "TxtUMail");
        label(m_placed, Frame1, "Label29", QStringLiteral("电话："));
        TxtUDianHua = place<QLineEdit>(m_placed, Frame1, "TxtUDianHua");
        label(m_placed, Frame1, "Label30", QStringLiteral("人生格言："));
        TxtUMemo = place<QPlainTextEdit>(m_placed, Frame1, "TxtUMemo");
        TxtUMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        CmdRegMe = button(m_placed, Frame1, "CmdRegMe", QStringLiteral("确定"));
        connect(CmdRegMe, &QPushButton::clicked, this, &WorkspaceFrame::CmdRegMe_Click);
    }

    const char *const guestLabels[8] = {"Label25", "Label24", "Label23", "Label26",
                                        "Label22", "Label21", "Label27", "Label28"};
    const char *const staffLabels[8] = {"Label3", "Label4", "Label5", "Label21",
                                        "Label6", "Label7", "Label22", "Label23"};
    const char *const *names = guest ? guestLabels : staffLabels;
    const QString captions[8] = {QStringLiteral("会员等级:"), QStringLiteral("会员标准:"), QStringLiteral("累计购书"),
                                 QStringLiteral("元"),        QStringLiteral("享受打折:"), QStringLiteral("折"),
                                 QStringLiteral("赠送礼品:"), QStringLiteral("其他:")};
    for (int i = 0; i < 8; ++i)
        label(m_placed, policyFrame, names[i], captions[i]);

    const bool editor = m_role.policyEditor;
    auto policyCombo = [&](const char *name, bool locked) {
        auto *combo = new PolicyCombo(policyFrame);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setLocked(locked);
        m_placed.insert(combo->objectName(), combo);
        return combo;
    };
    ComboDengJi = policyCombo("ComboDengJi", false);
    ComboDengJi->setEditText(policy::levelPlaceholder());
    ComboJinE = policyCombo("ComboJinE", !editor);
    ComboJinE->setEditText(QStringLiteral("金额"));
    ComboDaZhe = policyCombo("ComboDaZhe", !editor);
    ComboDaZhe->setEditText(editor ? QStringLiteral("请选择打折比率") : QStringLiteral("打折比率"));
    TxtLiPin = place<QLineEdit>(m_placed, policyFrame, "TxtLiPin");
    TxtLiPin->setReadOnly(!editor);
    TxtQT = place<QPlainTextEdit>(m_placed, policyFrame, "TxtQT");
    TxtQT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtQT->setReadOnly(!editor);
    connect(ComboDengJi, &QComboBox::activated, this, &WorkspaceFrame::ComboDengJi_Click);
    if (editor) {
        TxtLiPin->setToolTip(QStringLiteral("没有礼品请留空"));
        CmdOK = button(m_placed, policyFrame, "CmdOK", QStringLiteral("确定(&K)"));
        connect(CmdOK, &QPushButton::clicked, this, &WorkspaceFrame::CmdOK_Click);
    }

    if (!guest) {
        DataGrid4 = makeGrid(Frame2, 4);
    }
}

void WorkspaceFrame::buildFeedbackTab(QWidget *page)
{
    Frame3 = frame(m_placed, page, "Frame3", QStringLiteral("我的看法"));
    Frame4 = frame(m_placed, page, "Frame4", QStringLiteral("反馈信息"));
    label(m_placed, Frame3, "Label8", QStringLiteral("姓名："));
    TxtName = place<QLineEdit>(m_placed, Frame3, "TxtName");
    label(m_placed, Frame3, "Label9", QStringLiteral("性别："));
    SexMan = place<QRadioButton>(m_placed, Frame3, "SexMan");
    SexMan->setText(QStringLiteral("男"));
    SexMan->setChecked(true);
    SexFemail = place<QRadioButton>(m_placed, Frame3, "SexFemail");
    SexFemail->setText(QStringLiteral("女"));
    label(m_placed, Frame3, "Label10", QStringLiteral("单位："));
    TxtDanWei = place<QLineEdit>(m_placed, Frame3, "TxtDanWei");
    label(m_placed, Frame3, "Label11", QStringLiteral("地址："));
    TxtDiZhi = place<QLineEdit>(m_placed, Frame3, "TxtDiZhi");
    label(m_placed, Frame3, "Label12", QStringLiteral("E-mail："));
    TxtEmail = place<QLineEdit>(m_placed, Frame3, "TxtEmail");
    label(m_placed, Frame3, "Label13", QStringLiteral("反馈信息："));
    TxtInfo = place<QPlainTextEdit>(m_placed, Frame3, "TxtInfo");
    TxtInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CmdSubmit = button(m_placed, Frame3, "CmdSubmit", QStringLiteral("确 定(&D)"));
    CmdReset = button(m_placed, Frame3, "CmdReset", QStringLiteral("取 消(&C)"));
    DataGrid3 = makeGrid(Frame4, 3);
    connect(CmdSubmit, &QPushButton::clicked, this, &WorkspaceFrame::CmdSubmit_Click);
    connect(CmdReset, &QPushButton::clicked, this, &WorkspaceFrame::CmdReset_Click);
}

void WorkspaceFrame::buildProfileTab(QWidget *page)
{
    Frame5 = frame(m_placed, page, "Frame5", QStringLiteral("书店简介"));
    Frame6 = frame(m_placed, page, "Frame6", QStringLiteral("联系方式"));
    TxtShopName = place<QLineEdit>(m_placed, Frame5, "TxtShopName");
    TxtShopName->setFont(QFont(QStringLiteral("宋体"), 12));
    TxtShopJianJie = place<QPlainTextEdit>(m_placed, Frame5, "TxtShopJianJie");
    TxtShopJianJie->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtShopJianJie->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtShopJianJie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const char *const labels[7] = {"Label14", "Label15", "Label16", "Label17", "Label18", "Label19", "Label20"};
    const QString captions[7] = {QStringLiteral("电话:"),     QStringLiteral("手机:"),     QStringLiteral("E-mail:"),
                                 QStringLiteral("书店网址:"), QStringLiteral("书店地址:"), QStringLiteral("联系人:"),
                                 QStringLiteral("其他:")};
    for (int i = 0; i < 7; ++i)
        label(m_placed, Frame6, labels[i], captions[i]);
    TxtDianHua = place<QLineEdit>(m_placed, Frame6, "TxtDianHua");
    TxtShouJi = place<QLineEdit>(m_placed, Frame6, "TxtShouJi");
    TxtMail = place<QLineEdit>(m_placed, Frame6, "TxtMail");
    TxtShopWeb = place<QLineEdit>(m_placed, Frame6, "TxtShopWeb");
    TxtShopDiZhi = place<QLineEdit>(m_placed, Frame6, "TxtShopDiZhi");
    TxtLianXiRen = place<QLineEdit>(m_placed, Frame6, "TxtLianXiRen");
    TxtQiT = place<QPlainTextEdit>(m_placed, Frame6, "TxtQiT");
    TxtQiT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const bool locked = !m_role.profileEditor;
    for (QLineEdit *box : {TxtShopName, TxtDianHua, TxtShouJi, TxtMail, TxtShopWeb, TxtShopDiZhi, TxtLianXiRen})
        box->setReadOnly(locked);
    TxtShopJianJie->setReadOnly(locked);
    TxtQiT->setReadOnly(locked);
    if (m_role.profileEditor) {
        CmdSet = button(m_placed, Frame6, "CmdSet", QStringLiteral("确认更新(&U)"));
        connect(CmdSet, &QPushButton::clicked, this, &WorkspaceFrame::CmdSet_Click);
    }
}

// --- Load, activation and the tab loaders ---------------------------------------------------------

void WorkspaceFrame::load()
{
    // The data sources are connected to the shop's database; nothing is read yet.
    QList<data::DataSource *> sources{m_adodc1.get()};
    if (m_adodc2)
        sources << m_adodc2.get();
    for (const auto &source : m_sources)
        if (source)
            sources << source.get();
    sources << m_profile.get();
    for (data::DataSource *source : std::as_const(sources)) {
        if (source->open().isValid()) {
            ui::warning(this, QStringLiteral("打开数据库出错"), QStringLiteral("连接数据库失败!"));
            Module1::EndProgram(Module1::DatabaseFailureStatus);
            return;
        }
    }
    if (!m_role.tab0OnActivation)
        showTab(0);
    writeStatus(QStringLiteral("就绪"));
    m_loaded = true;
}

void WorkspaceFrame::activate()
{
    if (!m_loaded)
        return;
    layOutWindow();
    if (m_role.tab0OnActivation)
        showTab(0);
    data::DataSource &catalogue = *m_sources[1];
    catalogue.setTable(catalogueSearch::catalogueView());
    if (QSqlError e = catalogue.refresh(); e.isValid())
        ui::warning(this, DatabaseError, data::errorMessage(e));
}

void WorkspaceFrame::showTab(int tab)
{
    SSTabGuest->setCurrentIndex(tab);
}

void WorkspaceFrame::writeStatus(const QString &text)
{
    FrmMain::setStatusText(text);
}

bool WorkspaceFrame::failed(const QSqlError &error)
{
    if (!error.isValid())
        return false;
    ui::warning(this, DatabaseError, data::errorMessage(error));
    return true;
}

void WorkspaceFrame::tabChanged(int)
{
    // Compared with each tab in turn, the current tab read afresh for each comparison.
    const int last = SSTabGuest->count() - 1;
    for (int tab = 0; tab <= last; ++tab) {
        if (SSTabGuest->currentIndex() == tab) {
            loadTab(tab);
            return;
        }
    }
}

bool WorkspaceFrame::loadTab(int tab)
{
    switch (tab) {
    case 0: return loadCatalogue();
    case 1: return loadSearchTab();
    case 2: return loadPolicyTab();
    case 3: return loadFeedbackTab();
    case 4: return loadProfileTab();
    default: return loadGridTab(tab);
    }
}

bool WorkspaceFrame::loadCatalogue()
{
    layOutTab(0);
    data::DataSource &source = *m_sources[1];
    source.setTable(catalogueSearch::catalogueView());
    if (failed(source.refresh()))
        return false;
    writeStatus(QStringLiteral("浏览本店全部书目"));
    return true;
}

bool WorkspaceFrame::loadSearchTab()
{
    layOutTab(1);
    fillCombo(ComboLeiBie, catalogueSearch::searchColumns(), QStringLiteral("选择分类"));
    data::DataSource &source = *m_sources[2];
    source.setTable(catalogueSearch::catalogueView());
    if (failed(source.refresh()))
        return false;
    writeStatus(QStringLiteral("检索书目"));
    return true;
}

bool WorkspaceFrame::loadPolicyTab()
{
    const bool guest = m_role.secondFrame == WorkspaceRole::SecondFrame::Registration;
    layOutTab(2, guest ? layout::Part::Whole : layout::Part::First);
    fillCombo(ComboDengJi, policy::levels(), policy::levelPlaceholder());
    if (m_role.policyEditor) {
        fillCombo(ComboJinE, policy::enteringAmounts(), QStringLiteral("金额"));
        fillCombo(ComboDaZhe, policy::enteringRatios(), QStringLiteral("请选择打折比率"));
    } else {
        ComboJinE->setCurrentIndex(-1);
        ComboJinE->setEditText(QStringLiteral("金额"));
        ComboDaZhe->setCurrentIndex(-1);
        ComboDaZhe->setEditText(QStringLiteral("打折比率"));
    }
    if (!guest) {
        layOutTab(2, layout::Part::Second);
        data::DataSource &source = *m_sources[4];
        if (m_role.secondFrame == WorkspaceRole::SecondFrame::OwnPurchases)
            source.setSql(QStringLiteral("SELECT * FROM 售书查询 WHERE 会员卡号 = ?"), {Module1::UserID});
        else
            source.setTable(QStringLiteral("会员表"));
        if (failed(source.refresh()))
            return false;
    }
    writeStatus(m_role.tab2Status);
    return true;
}

bool WorkspaceFrame::loadFeedbackTab()
{
    layOutTab(3);
    data::DataSource &source = *m_sources[3];
    source.setTable(feedbackListing());
    if (failed(source.refresh()))
        return false;
    writeStatus(QStringLiteral("读者反馈信息"));
    return true;
}

bool WorkspaceFrame::loadProfileTab()
{
    layOutTab(4, layout::Part::First);
    if (m_role.tab4StatusBeforeRead)
        writeStatus(m_role.tab4Status);
    layOutTab(4, layout::Part::Second);
    QStringList values;
    if (failed(profile::load(*m_profile, values)))
        return false;
    QWidget *boxes[9] = {TxtShopName, TxtShopJianJie, TxtDianHua, TxtShouJi, TxtMail,
                         TxtLianXiRen, TxtShopDiZhi, TxtShopWeb, TxtQiT};
    for (int i = 0; i < 9; ++i) {
        if (auto *line = qobject_cast<QLineEdit *>(boxes[i]))
            line->setText(values.at(i));
        else
            static_cast<QPlainTextEdit *>(boxes[i])->setPlainText(values.at(i));
    }
    if (!m_role.tab4StatusBeforeRead)
        writeStatus(m_role.tab4Status);
    return true;
}

bool WorkspaceFrame::loadGridTab(int tab)
{
    const int index = tab - 5;
    if (index < 0 || index >= m_role.gridTabs.size() || !m_sources[tab])
        return false;
    layOutTab(tab);
    data::DataSource &source = *m_sources[tab];
    source.setTable(m_role.gridTabs.at(index).source);
    if (failed(source.refresh()))
        return false;
    writeStatus(m_role.gridTabs.at(index).status);
    return true;
}

data::DataSource *WorkspaceFrame::gridSource(int grid) const
{
    return grid >= 1 && grid <= 9 ? m_sources[grid].get() : nullptr;
}

QTableView *WorkspaceFrame::grid(int grid) const
{
    return grid >= 1 && grid <= 9 ? m_grids[grid] : nullptr;
}

// --- Toolbar and menus ----------------------------------------------------------------------------

QList<QMenu *> WorkspaceFrame::menuBarMenus() const
{
    return m_menus;
}

void WorkspaceFrame::Toolbar1_ButtonClick(const QString &key)
{
    for (const ToolbarButton &button : std::as_const(m_role.toolbar)) {
        if (button.key == key) {
            if (button.click)
                button.click(*this);   // it may log off: nothing of this window is used after it
            return;
        }
    }
}

void WorkspaceFrame::startProgram(int program, const QString &failure)
{
    if (!platform::startProgram(static_cast<platform::Program>(program)))
        ui::warning(this, QStringLiteral("打开程序出错"), failure);
}

// --- Tab 1: the search ----------------------------------------------------------------------------

bool WorkspaceFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TxtKeyWords && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // After the box has handled the click itself, which may move the cursor.
        QTimer::singleShot(0, TxtKeyWords, [box = TxtKeyWords] {
            box->setSelection(0, int(box->text().size()));
            box->setFocus();
        });
    }
    return WorkspaceWindow::eventFilter(watched, event);
}

void WorkspaceFrame::menuSearch(int item)
{
    struct SearchItem {
        QString prompt;
        QString defaultText;
        QString column;
        bool defaultDoesNothing;
    };
    static const SearchItem items[5] = {
        {QStringLiteral("请输入你要检索的图书的编号，可以使用模糊检索。"), QStringLiteral("图书编号"), QStringLiteral("图书编号"), true},
        {QStringLiteral("请输入你要检索的书名，可以使用模糊检索。"), QStringLiteral("书名"), QStringLiteral("书名"), false},
        {QStringLiteral("请输入你要检索的图书的分类名，可以使用模糊检索。"), QStringLiteral("图书分类名"), QStringLiteral("图书分类"), true},
        {QStringLiteral("请输入你要检索的图书的作者名，可以使用模糊检索。"), QStringLiteral("作者"), QStringLiteral("作者"), false},
        {QStringLiteral("请输入你要检索的图书的关键词，可以使用模糊检索。"), QStringLiteral("关键词"), QStringLiteral("关键词"), false},
    };
    const SearchItem &s = items[item];
    const QString answer = ui::inputText(this, s.prompt, SearchTitle, s.defaultText);
    if (answer.isEmpty() || (s.defaultDoesNothing && answer == s.defaultText))
        return;
    searchBook(answer, s.column);
}

void WorkspaceFrame::searchBook(const QString &keywords, const QString &column)
{
    showTab(1);
    runSearch(keywords, column, QStringLiteral("没有找到你要的相关记录!"), QStringLiteral(" 条相关记录"));
}

void WorkspaceFrame::CmdSearch_Click()
{
    const QString keywords = TxtKeyWords->text();
    if (keywords == QStringLiteral("关键词"))
        runSearch(QString(), ComboLeiBie->currentText(), m_role.buttonNoHit, m_role.buttonCountEnding);
    else
        runSearch(keywords, ComboLeiBie->currentText(), m_role.buttonNoHit, m_role.buttonCountEnding);
}

void WorkspaceFrame::runSearch(const QString &keywords, const QString &column, const QString &noHit,
                               const QString &ending)
{
    if (keywords.isEmpty()) {
        ui::warning(this, SearchTitle, QStringLiteral("请输入检索的关键词！"));
        TxtKeyWords->setSelection(0, int(TxtKeyWords->text().size()));
        TxtKeyWords->setFocus();
        return;
    }
    if (column == QStringLiteral("选择分类") || column.isEmpty()) {
        ui::warning(this, SearchTitle, QStringLiteral("请输入检索的依据！"));
        ComboLeiBie->setFocus();
        return;
    }
    ui::WaitCursor hourglass;
    data::DataSource &source = *m_sources[2];
    if (QSqlError e = catalogueSearch::search(source, column, keywords); e.isValid()) {
        hourglass.restore();
        ui::warning(this, QStringLiteral("检索错误"), data::errorMessage(e));
        return;
    }
    const int rows = source.rowCount();
    hourglass.restore();
    if (rows == 0)
        ui::information(this, SearchTitle, noHit);
    LabResult->setText(catalogueSearch::countText(rows, ending));
    LabResult->resize(LabResult->sizeHint());
}

// --- Tab 2: the member policy and the registration ------------------------------------------------

void WorkspaceFrame::ComboDengJi_Click()
{
    const QString level = ComboDengJi->currentText();
    if (level == policy::levelPlaceholder())
        return;
    data::DataSource &source = m_adodc2 ? *m_adodc2 : *m_adodc1;
    std::optional<policy::Level> row;
    if (QSqlError e = policy::lookUp(source, level, row); e.isValid()) {
        ui::warning(this, DatabaseError, data::errorMessage(e));
        return;
    }
    if (!row) {
        ui::warning(this, DatabaseError, QStringLiteral("数据丢失！请与程序员联系！"));
        return;
    }
    if (m_role.policyEditor) {
        fillCombo(ComboJinE, policy::pickedAmounts(), row->amount);
        fillCombo(ComboDaZhe, policy::pickedRatios(), row->ratio);
    } else {
        fillCombo(ComboJinE, {row->amount}, row->amount);
        fillCombo(ComboDaZhe, {row->ratio}, row->ratio);
    }
    TxtLiPin->setText(row->gift);
    TxtQT->setPlainText(row->remark);
}

void WorkspaceFrame::CmdOK_Click()
{
    const QString title = QStringLiteral("会员标准");
    const policy::Refusal refusal =
        policy::checkLevel(ComboDengJi->currentText(), ComboJinE->currentText(), ComboDaZhe->currentText());
    switch (refusal) {
    case policy::Refusal::None:
        break;
    case policy::Refusal::RatioNotNumber:
        ui::warning(this, QStringLiteral("更新错误"), policy::refusalMessage(refusal));
        return;
    default: {
        ui::warning(this, title, policy::refusalMessage(refusal));
        QComboBox *box = refusal == policy::Refusal::NoLevel    ? ComboDengJi
                         : refusal == policy::Refusal::NoAmount ? ComboJinE
                                                                : ComboDaZhe;
        box->setFocus();
        return;
    }
    }
    if (TxtLiPin->text().isEmpty())
        TxtLiPin->setText(QStringLiteral("无"));
    if (TxtQT->toPlainText().isEmpty())
        TxtQT->setPlainText(QStringLiteral("无"));
    data::DataSource &source = m_adodc2 ? *m_adodc2 : *m_adodc1;
    if (QSqlError e = policy::save(source, ComboDengJi->currentText(), ComboJinE->currentText(),
                                   ComboDaZhe->currentText(), TxtLiPin->text(), TxtQT->toPlainText());
        e.isValid()) {
        ui::warning(this, QStringLiteral("更新错误"), data::errorMessage(e));
        return;
    }
    ui::information(this, QStringLiteral("会员政策"), QStringLiteral("当前等级标准更新成功！"));
}

bool WorkspaceFrame::checkUserID(const QString &account)
{
    return registration::accountExists(this, account);
}

void WorkspaceFrame::CmdRegMe_Click()
{
    const QString title = QStringLiteral("会员注册");
    const std::pair<QLineEdit *, QString> required[4] = {
        {TxtCard, QStringLiteral("请填写你所选择的会员卡号！")},
        {TxtUName, QStringLiteral("请填写你的姓名！")},
        {TxtUDanWei, QStringLiteral("请填写你所在单位！")},
        {TxtUDiZhi, QStringLiteral("请填写你的地址！")},
    };
    for (const auto &[box, message] : required) {
        if (box->text().isEmpty()) {
            ui::warning(this, title, message);
            box->setFocus();
            return;
        }
    }
    for (QLineEdit *box : {TxtUMail, TxtUDianHua})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("无"));
    if (TxtUMemo->toPlainText().isEmpty())
        TxtUMemo->setPlainText(QStringLiteral("无"));

    if (checkUserID(TxtCard->text())) {
        ui::warning(this, title, QStringLiteral("这个会员卡号已经被注册！请另选一个！"));
        TxtCard->selectAll();
        TxtCard->setFocus();
        return;
    }
    const registration::Form form{TxtCard->text(),
                                  TxtUName->text(),
                                  OptionMan->isChecked() ? QStringLiteral("男") : QStringLiteral("女"),
                                  TxtUDanWei->text(),
                                  TxtUDiZhi->text(),
                                  TxtUMail->text(),
                                  TxtUDianHua->text(),
                                  TxtUMemo->toPlainText(),
                                  platform::now()};
    if (registration::registerMember(*m_adodc1, form).isValid()) {
        ui::warning(this, QStringLiteral("注册失败"), QStringLiteral("注册失败，请与书店人员联系！"));
        return;
    }
    const bool now = ui::askYesNo(this, QStringLiteral("注册成功"),
                                  QStringLiteral("恭喜你，注册成功！\n你的帐号和密码就是你填写的会员卡号！\n"
                                                 "请立即登陆，更改密码！现在登陆吗？"));
    if (!now) {
        CmdRegMe->setEnabled(false);
        return;
    }
    // Back to the login dialog: this window closes (it is deleted later) and nothing of it is
    // used after this call.
    FrmMain::returnToLogIn();
}

// --- Tab 3: feedback ------------------------------------------------------------------------------

void WorkspaceFrame::CmdSubmit_Click()
{
    const QString title = QStringLiteral("信息反馈");
    if (TxtName->text().isEmpty()) {
        ui::warning(this, title, QStringLiteral("请输入你的姓名!"));
        TxtName->setFocus();
        return;
    }
    for (QLineEdit *box : {TxtDanWei, TxtDiZhi, TxtEmail})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("未知"));
    if (TxtInfo->toPlainText().isEmpty()) {
        ui::warning(this, title, QStringLiteral("请填写反馈信息!"));
        TxtInfo->setFocus();
        return;
    }
    feedback::Entry entry;
    entry.name = TxtName->text();
    entry.male = SexMan->isChecked();
    entry.danWei = TxtDanWei->text();
    entry.diZhi = TxtDiZhi->text();
    entry.email = TxtEmail->text();
    entry.info = TxtInfo->toPlainText();
    data::DataSource &source = *m_sources[3];
    if (failed(feedback::append(source, entry, Module1::UserShenFen, platform::now())))
        return;
    // The list shows the new record at once.
    if (source.table() == feedbackListing())
        source.refresh();
    ui::information(this, title, QStringLiteral("感谢你的意见或建议！"));
    CmdReset_Click();
}

void WorkspaceFrame::CmdReset_Click()
{
    TxtName->setText(QString());
    TxtDanWei->setText(QString());
    TxtDiZhi->setText(QString());
    TxtEmail->setText(QString());
    TxtInfo->setPlainText(QString());
}

// --- Tab 4: the shop profile ----------------------------------------------------------------------

void WorkspaceFrame::CmdSet_Click()
{
    const QString title = QStringLiteral("书店简介");
    auto refuse = [&](QWidget *box, const QString &message) {
        ui::warning(this, title, message);
        box->setFocus();
    };
    auto fillDefault = [](QLineEdit *box) {
        if (box->text().isEmpty())
            box->setText(QStringLiteral("无"));
    };
    if (TxtShopName->text().isEmpty())
        return refuse(TxtShopName, QStringLiteral("请输入您的书店名称！"));
    if (TxtShopJianJie->toPlainText().isEmpty())
        return refuse(TxtShopJianJie, QStringLiteral("请输入您的书店简介！"));
    if (TxtDianHua->text().isEmpty())
        return refuse(TxtDianHua, QStringLiteral("请输入您的电话！"));
    fillDefault(TxtShouJi);
    fillDefault(TxtMail);
    if (TxtLianXiRen->text().isEmpty())
        return refuse(TxtLianXiRen, QStringLiteral("请输入书店的联系人！"));
    if (TxtShopDiZhi->text().isEmpty())
        return refuse(TxtShopDiZhi, QStringLiteral("请输入您的书店地址！"));
    fillDefault(TxtShopWeb);
    if (TxtQiT->toPlainText().isEmpty())
        TxtQiT->setPlainText(QStringLiteral("无"));

    const QStringList values{TxtShopName->text(),  TxtShopJianJie->toPlainText(), TxtDianHua->text(),
                             TxtShouJi->text(),    TxtMail->text(),               TxtLianXiRen->text(),
                             TxtShopDiZhi->text(), TxtShopWeb->text(),            TxtQiT->toPlainText()};
    if (failed(profile::update(*m_profile, values)))
        return;
    ui::information(this, title, QStringLiteral("书店简介更新成功！"));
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
    return layout::Sizes{double(toTwipsX(width(), this)), double(toTwipsY(height(), this)),
                         double(toTwipsY(Toolbar1->height(), this)), mainState()};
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
    const layout::Sizes s = sizes();
    layout::layTabControl(s, m_geometry);
    applyGeometry();
    const int tab = SSTabGuest->currentIndex();
    layout::layTab(m_role.kind, tab, s, m_geometry, layout::Part::Whole);
    applyGeometry();
}

void WorkspaceFrame::layOutTab(int tab, layout::Part part)
{
    layout::layTab(m_role.kind, tab, sizes(), m_geometry, part);
    applyGeometry();
}

void WorkspaceFrame::applyGeometry()
{
    // A control directly on a tab is placed from the tab control's top-left corner, the tab strip
    // included; one inside a frame from the frame's corner.
    QWidget *page = SSTabGuest->currentWidget();
    const QPoint pageOffset = page ? page->mapTo(SSTabGuest, QPoint(0, 0)) : QPoint();
    for (auto it = m_geometry.begin(); it != m_geometry.end(); ++it) {
        QWidget *w = m_placed.value(it.key());
        if (!w)
            continue;
        layout::Rect &r = it.value();
        if (m_ownWidth.contains(it.key()))
            r.width = toTwipsX(w->sizeHint().width(), this);
        if (m_ownHeight.contains(it.key()))
            r.height = toTwipsY(w->sizeHint().height(), this);
        QRect px(pixelsX(r.left, this), pixelsY(r.top, this), std::max(0, pixelsX(r.width, this)),
                 std::max(0, pixelsY(r.height, this)));
        if (w != SSTabGuest && w->parentWidget() && w->parentWidget()->parentWidget()
            && w->parentWidget()->parentWidget()->parentWidget() == SSTabGuest)
            px.translate(-pageOffset);
        if (w->geometry() != px)
            w->setGeometry(px);
    }
}
