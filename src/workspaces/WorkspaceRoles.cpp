/*
 * Builds the configuration table for each of five workspaces: its caption, its tab 2 and tab 4
 * settings, its search texts, its toolbar buttons, its menu bar and the grid tabs from 5 on.
 * roleTable starts from the defaults in staffRole, stamps the kind, then calls one per-role
 * function that overwrites what differs and fills the three lists. Shared builders (systemMenu,
 * searchMenu, helpMenu and the common buttons) give every workspace the same captions and actions
 * under that window's own names. pictureOf chooses a button's icon from its caption alone. Every
 * action is a plain value: a kind, plus a tab or search number in index, or an entry function for
 * Open.
 */
#include "WorkspaceRoles.h"

#include "accounts/Accounts.h"
#include "catalogue/Catalogue.h"
#include "feedback/Feedback.h"
#include "sales/Sales.h"

#include <QHash>

#include <array>

namespace workspace {

WorkspaceAction showTab(int tab)
{
    // The tab number goes into index; the entry pointer stays null because only Open carries one.
    return WorkspaceAction{WorkspaceAction::Kind::ShowTab, tab, nullptr};
}

WorkspaceAction open(void (*entry)(QWidget *))
{
    // index stays -1 because an Open action names no tab or search item; the entry function alone
    // says what runs.
    return WorkspaceAction{WorkspaceAction::Kind::Open, -1, entry};
}

// Used for the kinds that need neither a number nor an entry (LogOff, Exit, About, Help, Notepad,
// Calculator, WebHelp). A ShowTab or Search built here would carry index -1.
WorkspaceAction act(WorkspaceAction::Kind kind)
{
    return WorkspaceAction{kind, -1, nullptr};
}

} // namespace workspace

namespace {

using Kind = WorkspaceAction::Kind;

// Defaults that the three staff workspaces keep unchanged; only the manager changes the editor
// flags. Guest and member also start from these and keep every field they do not overwrite. For
// example, the member keeps tab2Caption, hasAdodc2 and all three search texts.
WorkspaceRole staffRole()
{
    WorkspaceRole r;
    r.secondFrame = WorkspaceRole::SecondFrame::Members;
    r.tab2Caption = QStringLiteral("会员政策");
    r.tab2Status = QStringLiteral("会员政策及会员信息");
    r.policyFrameCaption = QStringLiteral("会员优惠政策");
    r.secondFrameCaption = QStringLiteral("会员信息");
    r.policyEditor = false;
    r.profileEditor = false;
    r.tab4Status = QStringLiteral("书店简介");
    r.tab4StatusBeforeRead = false;
    // Only guest() turns this off; every other workspace keeps the data source of the policy
    // look-up.
    r.hasAdodc2 = true;
    r.tab0OnActivation = false;
    r.resultCaption = QStringLiteral("检索结果数");
    r.buttonNoHit = QStringLiteral("没有找到你要的相关记录");
    r.buttonCountEnding = QStringLiteral(" 条记录");
    return r;
}

WorkspaceAction search(int item)
{
    // item is the search kind (0 number … 4 key word), not the item's position in the menu.
    // searchMenu passes the caption index here, so reordering the menu does not change which
    // search runs.
    return WorkspaceAction{WorkspaceAction::Kind::Search, item, nullptr};
}

// The menus that stand in every workspace, under the names the window gives them: 系统 (menu and
// its six items), 图书检索 (menu; by number, title, category, author, key word, the line, all) and
// 系统帮助 (menu and its four items).
RoleMenu systemMenu(const std::array<const char *, 7> &n)
{
    // n[0] names the menu and n[1]..n[6] name its six items in order. n[3] and n[5] are separators
    // whose action keeps the default Nothing. Only log-off has a shortcut (Ctrl+Q).
    return RoleMenu{n[0], QStringLiteral("系统(&S)"),
                    {{n[1], QStringLiteral("记事本"), {}, workspace::act(Kind::Notepad)},
                     {n[2], QStringLiteral("计算器"), {}, workspace::act(Kind::Calculator)},
                     {n[3], QStringLiteral("-"), {}, {}},
                     {n[4], QStringLiteral("注销(&Q)   "), QKeySequence(Qt::CTRL | Qt::Key_Q), workspace::act(Kind::LogOff)},
                     {n[5], QStringLiteral("-"), {}, {}},
                     {n[6], QStringLiteral("退出(&X)"), {}, workspace::act(Kind::Exit)}}};
}

// n holds eight names: n[0] for the menu, n[1]..n[5] for the five searches by search number, n[6]
// for the separator and n[7] for browse-all.
RoleMenu searchMenu(const std::array<const char *, 8> &n, bool authorBeforeCategory)
{
    RoleMenu menu{n[0], QStringLiteral("图书检索(&F)"), {}};
    const QString captions[5] = {QStringLiteral("按图书编号检索   "), QStringLiteral("按书名检索"),
                                 QStringLiteral("按分类检索"), QStringLiteral("按作者检索"),
                                 QStringLiteral("按关键词检索")};
    // Only the member workspace passes true. The list fixes where each search stands in the menu;
    // the captions array keeps the search-number order.
    const QList<int> order = authorBeforeCategory ? QList<int>{0, 1, 3, 2, 4} : QList<int>{0, 1, 2, 3, 4};
    // Name, caption and action all follow the search number, so only the position moves. With
    // order 0,1,3,2,4, the third entry is item 3: name n[4], caption 按作者检索, Search index 3.
    for (int item : order)
        menu.items << MenuItem{n[std::size_t(1 + item)], captions[item], {}, search(item)};
    // Browse-all shows tab 0, the same action as the browse toolbar button, rather than a Search
    // action.
    menu.items << MenuItem{n[6], QStringLiteral("-"), {}, {}}
               << MenuItem{n[7], QStringLiteral("浏览全部"), {}, workspace::showTab(0)};
    return menu;
}

RoleMenu helpMenu(const std::array<const char *, 5> &n)
{
    // n[0] names the menu, n[1] about, n[2] help (F1), n[3] the separator and n[4] web help.
    return RoleMenu{n[0], QStringLiteral("系统帮助(&H)"),
                    {{n[1], QStringLiteral("关于青岚书屋图书管理系统...   "), {}, workspace::act(Kind::About)},
                     {n[2], QStringLiteral("帮助"), QKeySequence(Qt::Key_F1), workspace::act(Kind::Help)},
                     {n[3], QStringLiteral("-"), {}, {}},
                     {n[4], QStringLiteral("联机帮助"), {}, workspace::act(Kind::WebHelp)}}};
}

WorkspaceAction tab(int n)
{
    // Thin alias so the role tables read tab(n); it adds nothing to workspace::showTab.
    return workspace::showTab(n);
}

WorkspaceAction opens(void (*entry)(QWidget *))
{
    // Thin alias of workspace::open for the role tables.
    return workspace::open(entry);
}

// The picture of a button follows its caption, so that a caption shows the same picture in every
// workspace: a picture of the program's icon theme, by its freedesktop name.
QString pictureOf(const QString &caption)
{
    // Function-local static, so the hash is built once on the first call. Lookup is by exact
    // caption, so "反馈 " with a trailing space needs its own entry for the manager's feedback
    // button. 注册 and 创建 share one picture.
    static const QHash<QString, QString> pictures{
        {QStringLiteral("注销"), QStringLiteral("system-log-out")},
        {QStringLiteral("浏览"), QStringLiteral("accessories-dictionary")},
        {QStringLiteral("检索"), QStringLiteral("edit-find")},
        {QStringLiteral("注册"), QStringLiteral("list-add-user")},
        {QStringLiteral("创建"), QStringLiteral("list-add-user")},
        {QStringLiteral("反馈"), QStringLiteral("mail-message-new")},
        {QStringLiteral("反馈 "), QStringLiteral("mail-message-new")},
        {QStringLiteral("信息"), QStringLiteral("mail-read")},
        {QStringLiteral("书店"), QStringLiteral("go-home")},
        {QStringLiteral("关于"), QStringLiteral("help-about")},
        {QStringLiteral("帮助"), QStringLiteral("help-contents")},
        {QStringLiteral("资料"), QStringLiteral("user-properties")},
        {QStringLiteral("记录"), QStringLiteral("document-open-recent")},
        {QStringLiteral("政策"), QStringLiteral("view-certificate")},
        {QStringLiteral("帐号"), QStringLiteral("dialog-password")},
        {QStringLiteral("联系"), QStringLiteral("x-office-address-book")},
        {QStringLiteral("统计"), QStringLiteral("view-statistics")},
        {QStringLiteral("员工"), QStringLiteral("system-users")},
        {QStringLiteral("会员"), QStringLiteral("user-group-properties")},
        {QStringLiteral("进书"), QStringLiteral("package-x-generic")},
        {QStringLiteral("售书"), QStringLiteral("wallet-open")},
    };
    // A caption missing from the table gets a default-constructed QString from QHash::value, so
    // such a button carries no picture name.
    return pictures.value(caption);
}

ToolbarButton button(const char *key, const QString &caption, const QString &tooltip, WorkspaceAction action)
{
    // The key is converted as Latin-1, so every key passed here is plain ASCII text. The picture
    // comes from the caption and not the key: the same caption under different keys shows one
    // icon.
    return ToolbarButton{QString::fromLatin1(key), caption, tooltip, pictureOf(caption), action};
}

MenuItem item(const char *name, const QString &caption, WorkspaceAction action, QKeySequence shortcut = {})
{
    // Takes the shortcut last, with a default, so most calls omit it. MenuItem stores it before
    // the action, so this helper reorders the fields.
    return MenuItem{name, caption, shortcut, action};
}

MenuItem line(const char *name)
{
    // A "-" caption marks a separator, and the action stays Nothing.
    return MenuItem{name, QStringLiteral("-"), {}, {}};
}

// Buttons that stand in every toolbar, under the window's own keys.
ToolbarButton logOffButton(const char *key)
{
    // The key is a parameter because windows spell it differently ("LogOff" for the guest,
    // "logoff" for the others), and the dispatch compares case exactly.
    return button(key, QStringLiteral("注销"), QStringLiteral("注销当前用户"), workspace::act(Kind::LogOff));
}
ToolbarButton browseButton(const char *key)
{
    // Browsing shows tab 0. The key differs only in case between the guest ("findAll") and the
    // others ("findall").
    return button(key, QStringLiteral("浏览"), QStringLiteral("浏览书目"), tab(0));
}
ToolbarButton searchButton()
{
    // The search button only shows tab 1. It does not start a search; that happens from the search
    // menu's Search actions.
    return button("find", QStringLiteral("检索"), QStringLiteral("检索书目"), tab(1));
}
ToolbarButton shopButton()
{
    // Tab 4 holds the shop profile in every workspace; the manager's copy is the editor
    // (profileEditor).
    return button("BookShop", QStringLiteral("书店"), QStringLiteral("书店简介"), tab(4));
}
ToolbarButton aboutButton()
{
    return button("aboutMe", QStringLiteral("关于"), QStringLiteral("关于青岚书屋图书管理系统..."), workspace::act(Kind::About));
}
ToolbarButton helpButton()
{
    return button("sys_hlp", QStringLiteral("帮助"), QStringLiteral("系统帮助"), workspace::act(Kind::Help));
}

// One string serves as the staff grid's caption, status text and source, and as the staff button
// tooltip and a menu caption. Changing it changes all of them together.
const QString StaffList = QStringLiteral("员工信息");

GridTab staffTab()
{
    // Listed first in each staff workspace's gridTabs, so the staff grid is always tab 5; every
    // tab(5) in those tables relies on that position.
    return GridTab{StaffList, StaffList, StaffList};
}

void guest(WorkspaceRole &r)
{
    // The guest overwrites nearly every text of staffRole. Its tab 2 pairs the policy with a
    // registration frame, and it leaves the editor flags and tab0OnActivation at false.
    r.windowName = "FrmGuestMain";
    r.caption = QStringLiteral("欢迎光临本店  欢迎参观  欢迎访问");
    r.secondFrame = WorkspaceRole::SecondFrame::Registration;
    r.tab2Caption = QStringLiteral("会员注册");
    r.tab2Status = QStringLiteral("注册成为本店会员");
    r.policyFrameCaption = QStringLiteral("优惠政策");
    r.secondFrameCaption = QStringLiteral("会员注册");
    r.tab4Status = QStringLiteral("本店简介");
    r.tab4StatusBeforeRead = true;
    r.hasAdodc2 = false;
    r.resultCaption = QStringLiteral("检索结果");
    r.buttonNoHit = QStringLiteral("没有找到你要的相关记录!");
    r.buttonCountEnding = QStringLiteral(" 条相关记录");
    // Nine buttons. Only here are the log-off and browse keys capitalised, matching the guest
    // window's own keys.
    r.toolbar = {logOffButton("LogOff"),
                 browseButton("findAll"),
                 searchButton(),
                 button("regMe", QStringLiteral("注册"), QStringLiteral("会员注册"), tab(2)),
                 button("Fankui", QStringLiteral("反馈"), QStringLiteral("信息反馈"), tab(3)),
                 button("info", QStringLiteral("信息"), QStringLiteral("查看反馈信息"), opens(feedback::openUserFeedback)),
                 shopButton(),
                 aboutButton(),
                 helpButton()};
    // Menu order on the bar: system, search (category before author), member scheme, shop,
    // feedback, help. Every tab used in the guest's lists lies within 0–4, since the guest has no
    // grid tabs.
    r.menus = {
        systemMenu({"MGuest_sys", "MGuestS_notepad", "MGuestS_jsq", "MGuestS_lin", "MGuestS_logoff", "MGS_LINE0",
                    "MGuestS_exit"}),
        searchMenu({"MGuest_find", "MGuestF_bianhao", "MGuestF_shuMing", "MGuestF_fenLei", "MGuestF_zuoZhe",
                    "MGuestF_guanJianCi", "MGuestF_Line", "MGuestF_all"},
                   false),
        {"MGuest_Member",
         QStringLiteral("会员制度(&M)"),
         {item("MGuestM_zhengCe", QStringLiteral("会员优惠政策   "), tab(2)),
          item("MGuestM_reg", QStringLiteral("会员注册"), tab(2))}},
        {"MGuest_bookShop",
         QStringLiteral("书店简介(&B)"),
         {item("MGuestB_jianJie", QStringLiteral("书店简介   "), tab(4)),
          item("MGuestB_lianXi", QStringLiteral("联系方式"), tab(4))}},
        {"MGuest_Info",
         QStringLiteral("信息反馈(&I)"),
         {item("MGuestI_jianYi", QStringLiteral("意见或建议   "), tab(3)),
          item("MGuestI_touSu", QStringLiteral("读者投诉"), tab(3)), line("MGI_line"),
          item("MIGuest_XX", QStringLiteral("查看详细信息   "), opens(feedback::openUserFeedback))}},
        helpMenu({"MGuest_Help", "MGuestH_about", "MGuestH_hlp", "MGH_line", "MGuestH_lianJi"}),
    };
}

void member(WorkspaceRole &r)
{
    // The member shows its own purchases beside the read-only policy. It keeps the staff tab 2
    // caption, the policy data source and the staff search texts.
    r.windowName = "FrmMemberMain";
    r.caption = QStringLiteral("会员环境 书店全体员工热烈欢迎您的加入！");
    r.secondFrame = WorkspaceRole::SecondFrame::OwnPurchases;
    r.tab2Status = QStringLiteral("会员政策及购书记录");
    r.policyFrameCaption = QStringLiteral("优惠政策");
    r.secondFrameCaption = QStringLiteral("购书记录");
    r.tab4Status = QStringLiteral("本店简介");
    // Both 记录 and 政策 show tab 2, where the policy and the purchase record share one page.
    r.toolbar = {logOffButton("logoff"),
                 button("ziliao", QStringLiteral("资料"), QStringLiteral("个人资料"), opens(accounts::openUserMemo)),
                 button("histry", QStringLiteral("记录"), QStringLiteral("购书记录"), tab(2)),
                 browseButton("findall"),
                 searchButton(),
                 button("fankui", QStringLiteral("反馈"), QStringLiteral("信息反馈"), tab(3)),
                 button("info", QStringLiteral("信息"), QStringLiteral("查看反馈信息"), opens(feedback::openUserFeedback)),
                 button("ZhengCe", QStringLiteral("政策"), QStringLiteral("会员政策"), tab(2)),
                 shopButton(),
                 aboutButton(),
                 helpButton()};
    // Here search is the third menu and the only one built with author before category.
    r.menus = {
        systemMenu({"MMember_sys", "MMemberS_notepad", "MMemberS_jsq", "MMember_lin", "MMemberS_Logoff", "MMLine",
                    "MMemberS_exit"}),
        {"MMember_Member",
         QStringLiteral("会员资料(&M)"),
         {item("MMemberM_ziLiao", QStringLiteral("个人资料   "), opens(accounts::openUserMemo)),
          item("MMemberM_passwd", QStringLiteral("修改密码"), opens(accounts::openChgPasswd)), line("MMM_line"),
          item("MMemberM_jiLu", QStringLiteral("购书记录"), tab(2))}},
        searchMenu({"MMember_find", "MMemberF_bianHao", "MMemberF_shuMing", "MMemberF_FenLei", "MMemberF_zuoZhe",
                    "MMemberF_guanJianC", "MMF_line", "MMemberF_all"},
                   true),
        {"MMember_zhiDu", QStringLiteral("会员制度(&Z)"), {item("MMemberZ_zhengCe", QStringLiteral("优惠政策   "), tab(2))}},
        {"MMember_bookShop",
         QStringLiteral("书店简介(&B)"),
         {item("MMemberB_jianJie", QStringLiteral("书店简介   "), tab(4)),
          item("MMemberB_lianXi", QStringLiteral("联系方式"), tab(4))}},
        {"MMember_Info",
         QStringLiteral("信息反馈(&I)"),
         {item("MMemberI_jianYi", QStringLiteral("意见或建议   "), tab(3)),
          item("MMemberI_touSu", QStringLiteral("读者投诉"), tab(3)), line("MMI_line"),
          item("MMI_XX", QStringLiteral("查看详细信息   "), opens(feedback::openUserFeedback))}},
        helpMenu({"MMember_help", "MMemberH_about", "MMemberH_help", "MMemberH_line", "MMemberH_webHelp"}),
    };
}

void manager(WorkspaceRole &r)
{
    // The only workspace with editable policy and profile tabs, a return to tab 0 at every
    // activation, and its own web-help failure message.
    r.windowName = "FrmAdminMain";
    r.caption = QStringLiteral("书店经理工作环境");
    r.policyEditor = true;
    r.profileEditor = true;
    r.tab0OnActivation = true;
    // Only the manager sets this text; the other four leave it unset.
    r.webHelpFailure = QStringLiteral("无法打开IE浏览器！");
    // The feedback caption "反馈 " carries a trailing space, which pictureOf matches through its own
    // entry.
    r.toolbar = {logOffButton("logoff"),
                 button("zhanghao", QStringLiteral("帐号"), QStringLiteral("员工帐号管理"), opens(accounts::openUserAdmin)),
                 button("ziliao", QStringLiteral("资料"), QStringLiteral("个人资料 "), opens(accounts::openAdminMemo)),
                 button("lianxi", QStringLiteral("联系"), QStringLiteral("供应商情况"), tab(6)),
                 button("tongji", QStringLiteral("统计"), QStringLiteral("库存统计"), tab(9)),
                 browseButton("findall"),
                 searchButton(),
                 button("fankui", QStringLiteral("反馈 "), QStringLiteral("客户反馈信息"), tab(3)),
                 button("ZhengCe", QStringLiteral("政策"), QStringLiteral("制定会员政策"), tab(2)),
                 shopButton(),
                 button("YGXX", QStringLiteral("员工"), StaffList, tab(5)),
                 button("HuiYuan", QStringLiteral("会员"), QStringLiteral("会员管理"), opens(accounts::openHYMemo)),
                 aboutButton(),
                 helpButton()};
    // Seven menus in bar order; the search menu comes after statistics and keeps category before
    // author.
    r.menus = {
        systemMenu({"MAdmin_sys", "MAdminS_notepad", "MAdminS_jsq", "MAS_lin", "MAdminS_logOff", "MAdminS_line",
                    "MAdminS_exit"}),
        {"MAdmin_mange",
         QStringLiteral("员工管理(&M)"),
         {item("MAdminM_newUser", QStringLiteral("创建员工帐号   "), opens(accounts::openNewUser)),
          item("MAdminM_modify", QStringLiteral("修改员工资料"), opens(accounts::openChgUserMemo)),
          item("MAdminM_chgPasswd", QStringLiteral("修改员工密码"), opens(accounts::openChgUserPasswd)),
          line("MAdminM_lin2"), item("MMAdminM_YuanGinfo", StaffList, tab(5)),
          item("MAdminM_delUser", QStringLiteral("员工帐号管理"), opens(accounts::openUserAdmin))}},
        {"MAdmin_ZiLiao",
         QStringLiteral("个人资料(&Z)"),
         {item("MAdminZ_jiBen", QStringLiteral("基本资料   "), opens(accounts::openAdminMemo)),
          item("MAdminZ_chgPasswd", QStringLiteral("修改密码"), opens(accounts::openChgPasswd))}},
        {"MAdmin_zhengCe",
         QStringLiteral("会员政策(&P)"),
         {item("MAdminC_zc", QStringLiteral("制定会员优惠政策   "), tab(2)),
          item("MAdminC_BiaoZhun", QStringLiteral("制定会员等级标准"), tab(2)), line("LINMAD"),
          item("MADHY_info", QStringLiteral("会员信息"), tab(2)),
          item("MADC_HY", QStringLiteral("会员管理"), opens(accounts::openHYMemo))}},
        {"MAdmin_tongJi",
         QStringLiteral("统计分析(&T)"),
         {item("MAdminT_month", QStringLiteral("基本统计分析"), tab(9)),
          item("MAdminT_year", QStringLiteral("详细统计分析   "), opens(sales::openDetailedStatistics)),
          line("MAdminT_line2"), item("MAdminT_KuCun", QStringLiteral("库存统计"), opens(sales::openStockStatistics)),
          item("MAdminT_Sell", QStringLiteral("售书统计"), opens(sales::openSalesStatistics)),
          item("MAdminT_tuiHuo", QStringLiteral("退货统计"), opens(sales::openReturnStatistics))}},
        searchMenu({"MAdmin_find", "MAdminF_bianHao", "MAdminF_shuMing", "MAdminF_fenLei", "MAdminF_zuoZhe",
                    "MAdminF_guanJianCi", "MAdminF_line", "MAdminF_all"},
                   false),
        {"MAdmin_BookShop",
         QStringLiteral("书店情况(&B)"),
         {item("MAdminB_jianJie", QStringLiteral("制定书店简介   "), tab(4)), line("MMadminB_line"),
          item("MMadminB_lianXi", QStringLiteral("制定书店联系方式   "), tab(4)), line("MBj"),
          item("MB_JINshu", QStringLiteral("进书记录"), tab(7)), item("MB_shouShu", QStringLiteral("售书记录"), tab(8))}},
        {"MAdmin_info",
         QStringLiteral("客户反馈(&I)"),
         {item("MAdminI_jianYi", QStringLiteral("读者意见或建议   "), tab(3)),
          item("MAdminI_touSu", QStringLiteral("读者投诉"), tab(3)), line("MAdminI_line"),
          item("MAdminI_guanLi", QStringLiteral("反馈信息管理   "), opens(feedback::openFeedbackManager))}},
        helpMenu({"MAdmin_help", "MAdminH_about", "MAdminH_hlp", "MAdminH_line", "MAdminH_webHlp"}),
    };
    // Order fixes the tab numbers: 5 staff, 6 suppliers, 7 stock-in records, 8 sales records, 9
    // basic statistics. The toolbar's tab(6) and tab(9) and the menus' tab(7) and tab(8) point at
    // these positions, so reordering this list means renumbering them.
    r.gridTabs = {staffTab(),
                  {QStringLiteral("供应商"), QStringLiteral("供应商信息"), QStringLiteral("供应商")},
                  {QStringLiteral("进书记录"), QStringLiteral("进书记录"), QStringLiteral("进书查询")},
                  {QStringLiteral("售书记录"), QStringLiteral("售书记录"), QStringLiteral("售书查询")},
                  {QStringLiteral("基本统计"), QStringLiteral("基本统计与分析"), QStringLiteral("基本统计")}};
}

void warehouseKeeper(WorkspaceRole &r)
{
    // Keeps all of staffRole's defaults and sets only the caption, lists and window name.
    r.windowName = "FrmCangGuanMain";
    r.caption = QStringLiteral("仓库管理员工作环境");
    // The suppliers button shows tab 7 here but tab 6 for the manager, because this workspace
    // lists stock-in records before suppliers.
    r.toolbar = {logOffButton("logoff"),
                 button("ruku", QStringLiteral("进书"), QStringLiteral("入库登记"), opens(catalogue::openStockIn)),
                 button("ziliao", QStringLiteral("资料"), QStringLiteral("个人资料"), opens(accounts::openAdminMemo)),
                 browseButton("findall"),
                 searchButton(),
                 button("fankui", QStringLiteral("反馈"), QStringLiteral("信息反馈"), tab(3)),
                 button("YGXX", QStringLiteral("员工"), StaffList, tab(5)),
                 shopButton(),
                 button("lianxi", QStringLiteral("联系"), QStringLiteral("供应商情况"), tab(7)),
                 button("HuiYuan", QStringLiteral("会员"), QStringLiteral("会员管理"), opens(accounts::openHYMemo)),
                 button("ZhengCe", QStringLiteral("政策"), QStringLiteral("会员政策"), tab(2)),
                 aboutButton(),
                 helpButton()};
    // The two feedback items show the feedback tab, as in the other workspaces.
    r.menus = {
        systemMenu({"MCangGuan_sys", "MCangGuanS_notepad", "MCangGuanS_jsq", "MCGS_lin", "MCangGuanS_logoff",
                    "MCGS_line", "MCangGuanS_exit"}),
        {"MCangGuan_Book",
         QStringLiteral("书库管理(&B)"),
         {item("MCangGuanB_dengJi", QStringLiteral("入库登记"), opens(catalogue::openStockIn)),
          item("MCangGuanB_gengZheng", QStringLiteral("图书资料更正   "), opens(catalogue::openTitleCorrection)),
          line("MCGB_line"), item("MCGB_KuCun", QStringLiteral("库存统计"), opens(sales::openStockStatistics)),
          item("MCangGuanB_jinHuo", QStringLiteral("进货记录"), tab(6)), line("MCGB_line2"),
          item("MCangGuanB_tuiHuo", QStringLiteral("办理退货"), opens(sales::openReturn)),
          item("MCGT_tuiHuo", QStringLiteral("退货统计"), opens(sales::openReturnStatistics)),
          item("MCangGuanB_tuiHuoJiLu", QStringLiteral("退货记录"), tab(8))}},
        searchMenu({"MCangGuan_find", "MCGF_bianHao", "MCGF_shuMing", "MCGF_fenLei", "MCGF_zuoZhe", "MCGF_guanJianCi",
                    "MCGF_line", "MCGF_all"},
                   false),
        {"MCG_ziLiao",
         QStringLiteral("个人资料(&Z)"),
         {item("MCGZ_jiBenZL", QStringLiteral("基本资料   "), opens(accounts::openAdminMemo)),
          item("MCGZ_chgPasswd", QStringLiteral("修改密码"), opens(accounts::openChgPasswd))}},
        {"MCG_info",
         QStringLiteral("信息反馈(&I)"),
         {item("MCGI_jianYi", QStringLiteral("意见或建议   "), tab(3)), item("MCGI_touSu", QStringLiteral("读者投诉"), tab(3)),
          line("MCGI_line"), item("MCGI_GanLi", QStringLiteral("反馈信息管理   "), opens(feedback::openFeedbackManager))}},
        {"MCG_bookShop",
         QStringLiteral("书店情况(&M)"),
         {item("MCGBS_JJ", QStringLiteral("书店简介"), tab(4)), line("MCGBS_line"),
          item("MCGBS_YGXX", QStringLiteral("员工信息   "), tab(5)), item("MCGB_HY", QStringLiteral("会员信息"), tab(2)),
          line("line"), item("MCGS_HYGL", QStringLiteral("会员管理"), opens(accounts::openHYMemo))}},
        helpMenu({"MCG_Help", "MCGH_about", "MCGH_hlp", "MCGH_line", "MCGH_webHlp"}),
    };
    // Tabs: 5 staff, 6 stock-in records (tab(6) in the stock menu), 7 suppliers (the 联系 button), 8
    // return records (tab(8)).
    r.gridTabs = {staffTab(),
                  {QStringLiteral("进书记录"), QStringLiteral("进书记录"), QStringLiteral("进书查询")},
                  {QStringLiteral("供应商"), QStringLiteral("供应商信息"), QStringLiteral("供应商")},
                  {QStringLiteral("退货记录"), QStringLiteral("退货记录"), QStringLiteral("退货查询")}};
}

void salesClerk(WorkspaceRole &r)
{
    // Like the warehouse keeper, this role only adds its own caption, lists and window name to the
    // staff defaults.
    r.windowName = "FrmBookSellerMain";
    r.caption = QStringLiteral("书店售书员工作环境");
    // Fourteen buttons; sales and member account creation open their dialogs directly.
    r.toolbar = {logOffButton("logoff"),
                 button("sellbook", QStringLiteral("售书"), QStringLiteral("销售图书"), opens(sales::openSale)),
                 button("HuiYuan", QStringLiteral("会员"), QStringLiteral("会员管理"), opens(accounts::openHYMemo)),
                 button("regme", QStringLiteral("创建"), QStringLiteral("创建会员帐号"), opens(accounts::openRegMe)),
                 browseButton("findall"),
                 searchButton(),
                 button("ziliao", QStringLiteral("资料"), QStringLiteral("个人资料"), opens(accounts::openAdminMemo)),
                 button("fankui", QStringLiteral("反馈"), QStringLiteral("信息反馈"), tab(3)),
                 button("info", QStringLiteral("信息"), QStringLiteral("反馈信息管理"), opens(feedback::openFeedbackManager)),
                 button("ZHengCe", QStringLiteral("政策"), QStringLiteral("会员政策"), tab(2)),
                 shopButton(),
                 button("YGXX", QStringLiteral("员工"), StaffList, tab(5)),
                 aboutButton(),
                 helpButton()};
    // The sale item is the only menu entry besides log-off and help that carries a shortcut
    // (Ctrl+M).
    r.menus = {
        systemMenu({"MBookSeller_sys", "MBookSellerS_notepad", "MBookSellerS_jsq", "MBSS_line1", "MBookSellerS_logOff",
                    "MBSS_lin2", "MBookSellerS_exit"}),
        {"MBS_manger",
         QStringLiteral("销售管理(&E)"),
         {item("MBSM_sell", QStringLiteral("图书销售   "), opens(sales::openSale), QKeySequence(Qt::CTRL | Qt::Key_M)),
          item("MBSM_tongJi", QStringLiteral("售书记录"), tab(6)), line("MBSE_line"),
          item("MBSL_TJ", QStringLiteral("本日售书统计   "), opens(sales::openTodaySales)),
          item("MBSE_tongJi", QStringLiteral("基本售书统计   "), opens(sales::openSalesStatistics))}},
        {"MBS_huiYuan",
         QStringLiteral("会员管理(&M)"),
         {item("MBSM_nreUser", QStringLiteral("创建会员帐号   "), opens(accounts::openRegMe)),
          item("MBSM_modify", QStringLiteral("修改会员资料"), opens(accounts::openChgHYMemo)),
          item("MBSM_chgPasswd", QStringLiteral("更改会员密码"), opens(accounts::openChgHYPasswd)),
          line("MBSHM_line"), item("MBSHM_GL", QStringLiteral("会员管理"), opens(accounts::openHYMemo))}},
        searchMenu({"MBS_find", "MBSF_BianHao", "MBSF_shuMing", "MBSF_fenLei", "MBSF_zuoZhe", "MBSF_guanJianCi",
                    "MBSF_line", "MBSF_all"},
                   false),
        {"MBS_ziLiao",
         QStringLiteral("个人资料(&Z)"),
         {item("MBSZ_ziLiao", QStringLiteral("基本资料   "), opens(accounts::openAdminMemo)),
          item("MBSZ_chgPasswd", QStringLiteral("修改密码"), opens(accounts::openChgPasswd))}},
        {"MBS_zhiDu",
         QStringLiteral("会员制度(&P)"),
         {item("MBSD_zhengCe", QStringLiteral("优惠政策   "), tab(2)),
          item("MBSD_reg", QStringLiteral("会员信息   "), tab(2))}},
        {"MBS_info",
         QStringLiteral("信息反馈(&I)"),
         {item("MBSI_jianYi", QStringLiteral("意见或建议   "), tab(3)), item("MBSI_touSu", QStringLiteral("读者投诉"), tab(3)),
          line("MBSIG_line"),
          item("MBookSeller_GL", QStringLiteral("反馈信息管理   "), opens(feedback::openFeedbackManager))}},
        {"MBS_bookShop",
         QStringLiteral("书店情况(&B)"),
         {item("MBSB_shopJianJie", QStringLiteral("书店简介   "), tab(4)),
          item("MBSB_LianXi", QStringLiteral("联系方式"), tab(4)), line("MMBBSS"), item("MBSMB_YGXX", StaffList, tab(5))}},
        helpMenu({"MBS_help", "MBSH_about", "MBSH_help", "MBSH_line", "MBSH_webHlp"}),
    };
    // Only two grid tabs: 5 staff and 6 sales records, which the sales menu's tab(6) shows.
    r.gridTabs = {staffTab(), {QStringLiteral("售书记录"), QStringLiteral("售书记录"), QStringLiteral("售书查询")}};
}

} // namespace

WorkspaceRole roleTable(Workspace kind)
{
    // The defaults come first so the per-role functions need to write only what differs. Filling
    // them after the switch would wipe those changes.
    WorkspaceRole r = staffRole();
    // No per-role function sets kind, so it is stamped here once for all.
    r.kind = kind;
    // A Workspace value outside these five cases returns only staffRole's defaults: no window
    // name, caption, menus, toolbar or grid tabs.
    switch (kind) {
    case Workspace::Guest: guest(r); break;
    case Workspace::Admin: manager(r); break;
    case Workspace::Member: member(r); break;
    case Workspace::CangGuan: warehouseKeeper(r); break;
    case Workspace::BookSeller: salesClerk(r); break;
    }
    return r;
}
