/*
 * Drives the bookshop program's role workspaces end to end against a test database, mostly one
 * seeded by seed(). Most tests open the main window as a role through the login globals, then work
 * tabs, toolbar buttons, menu items and boxes, and check the status text, grid rows, stored rows
 * and the messages that ScriptedMessages captures. Table-driven tests compare every toolbar button
 * and menu item with per-role tables built here, and ModalCloser closes each modal dialog that
 * opens, recording it. init and cleanup bracket every test so it starts with no main window and
 * clean globals; the layout arithmetic and the stores are also tested directly, without windows.
 */
#include "Composing.h"
#include "FailingDisk.h"
#include "GridWidths.h"
#include "Rows.h"
#include "ScriptedMessages.h"
#include "Sql.h"
#include "TestDatabase.h"
#include "WindowChecks.h"

#include "data/BlockReader.h"
#include "data/GridModel.h"
#include "data/Password.h"
#include "login/FrmLogIn.h"
#include "login/FrmMain.h"
#include "login/Module1.h"
#include "platform/Clock.h"
#include "platform/LockKeys.h"
#include "session/Logins.h"
#include "workspaces/CatalogueSearchQueries.h"
#include "feedback/FeedbackStore.h"
#include "workspaces/MemberPolicyStore.h"
#include "workspaces/MemberRegistrationStore.h"
#include "workspaces/ShopProfileStore.h"
#include "workspaces/Layout.h"
#include "workspaces/WorkspaceFrame.h"
#include "workspaces/CatalogueTabs.h"
#include "workspaces/FeedbackTab.h"
#include "workspaces/PolicyTab.h"
#include "workspaces/ProfileTab.h"
#include "accounts/AccountCreation.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlRecord>
#include <QtTest>

#include "ui/Application.h"
#include "ui/KeyboardRules.h"
#include "ui/Twips.h"

using ui::Answer;
using ui::Icon;
using layout::MainState;
using layout::Rect;

// Registered so that QTest::addColumn and QFETCH can carry these types in data rows; without them
// the data functions would not compile.
Q_DECLARE_METATYPE(Workspace)
Q_DECLARE_METATYPE(layout::MainState)
Q_DECLARE_METATYPE(layout::Rect)

namespace {

// The instant the clock hook returns for the whole run. Stored timestamps, such as a submitted
// feedback's date or a new member's registration date, are compared with its text, and the store
// tests pass it in directly.
const QDateTime FixedNow(QDate(2004, 3, 5), QTime(9, 7, 30));

// Three titles in two categories, two members with sales, one supplier.
void seed(QSqlDatabase db)
{
    // Each category's parent is its own number. The second category, 计算机, holds two titles, which
    // the category search rows count.
    rows::addCategory(db, {.number = QStringLiteral("01"), .name = QStringLiteral("文学"), .parent = QStringLiteral("01")});
    rows::addCategory(db, {.number = QStringLiteral("02"), .name = QStringLiteral("计算机"), .parent = QStringLiteral("02")});
    // B001 is the only title in category 01 and the only one with the 古典 key word. B002's summary
    // holds %, _ and brackets, which the search rows look for as plain characters, and B003's key
    // word holds an apostrophe.
    rows::addTitle(db, {.number = QStringLiteral("B001"), .category = QStringLiteral("01"), .name = QStringLiteral("红楼梦"),
                        .publisher = QStringLiteral("人民文学出版社"), .author = QStringLiteral("曹雪芹"), .price = 30,
                        .isbn = QStringLiteral("978-1"), .keyWords = QStringLiteral("小说 古典"),
                        .summary = QStringLiteral("贾府兴衰"), .stock = 5});
    rows::addTitle(db, {.number = QStringLiteral("B002"), .category = QStringLiteral("02"), .name = QStringLiteral("C++ Primer"),
                        .publisher = QStringLiteral("电子工业出版社"), .author = QStringLiteral("Lippman"), .price = 99,
                        .isbn = QStringLiteral("978-2"), .keyWords = QStringLiteral("编程"),
                        .summary = QStringLiteral("100% C++_入门 [经典]"), .stock = 2});
    rows::addTitle(db, {.number = QStringLiteral("B003"), .category = QStringLiteral("02"), .name = QStringLiteral("c++ 实践"),
                        .publisher = QStringLiteral("电子工业出版社"), .author = QStringLiteral("王某"), .price = 45,
                        .isbn = QStringLiteral("978-3"), .keyWords = QStringLiteral("O'Reilly"),
                        .summary = QStringLiteral("练习"), .stock = 1});
    // Two members at different levels. m001 is the account that openAs uses when it is given none.
    rows::addMember(db, {.card = QStringLiteral("m001"), .level = QStringLiteral("★☆☆☆☆"), .name = QStringLiteral("张三")});
    rows::addMember(db, {.card = QStringLiteral("m002"), .level = QStringLiteral("☆☆☆☆☆"), .name = QStringLiteral("李四")});
    // Two of the three sales are on card m001 (B001 and B003), so the member's own purchase list
    // shows 2 rows. The date texts are stored exactly as written, trailing dot included.
    rows::addSale(db, {.title = QStringLiteral("B001"), .quantity = 1, .card = QStringLiteral("m001"), .discount = 0.95,
                       .amount = 28.5, .date = QStringLiteral("2004-3-5.")});
    rows::addSale(db, {.title = QStringLiteral("B002"), .quantity = 1, .card = QStringLiteral("m002"), .discount = 1,
                       .amount = 99, .date = QStringLiteral("2004-3-5.")});
    rows::addSale(db, {.title = QStringLiteral("B003"), .quantity = 2, .card = QStringLiteral("m001"), .discount = 0.95,
                       .amount = 85.5, .date = QStringLiteral("2004-3-6.")});
    // One feedback row, so every feedback grid starts with 1 row and a stored submission makes it
    // 2.
    rows::addFeedback(db, {.name = QStringLiteral("王五"), .standing = QStringLiteral("会员"), .sex = QStringLiteral("男"),
                           .employer = QStringLiteral("未知"), .address = QStringLiteral("未知"), .email = QStringLiteral("未知"),
                           .text = QStringLiteral("多进计算机书"), .when = QStringLiteral("2004-03-01 12:00:00")});
    // Two suppliers, so a supplier grid starts with 2 rows and one more write makes 3.
    rows::addSupplier(db, {.number = QStringLiteral("G01"), .name = QStringLiteral("新华书店")});
    rows::addSupplier(db, {.number = QStringLiteral("G02"), .name = QStringLiteral("青岚图书公司")});
}

// Titles N000001 to N<count>, named 书1 to 书<count>.
void addNumberedTitles(QSqlDatabase db, int count)
{
    // A recursive common table expression counts i from 1 to count and inserts one Book row per
    // value, setting only the number and the name. printf pads to six digits, so i = 42 gives the
    // number N000042 named 书42. One statement takes the place of count separate inserts.
    exec(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                            "INSERT INTO Book (图书编号, 书名) SELECT printf('N%06d', i), '书' || i FROM n"),
         {count});
}

int modelRows(QTableView *view)
{
    // Only a data::GridModel can be drained here. Any other model, or no model at all, gives -1,
    // which no expected count in these tests equals.
    auto *model = qobject_cast<data::GridModel *>(view->model());
    // Grid models fetch their rows in blocks. Fetching until canFetchMore turns false makes the
    // count cover every row of the source, not only those read so far.
    while (model && model->canFetchMore())
        model->fetchMore();
    // rowCount is read only after the loop, so it is the full count.
    return model ? model->rowCount() : -1;
}

// The control that has the focus in the main window (the window need not be the active one).
QString focusedName()
{
    // Reads the main window's own focus widget. QApplication::focusWidget is null whenever the
    // window is not the active one, which happens under some test runners.
    QWidget *focus = FrmMain::instance() ? FrmMain::instance()->focusWidget() : nullptr;
    return focus ? focus->objectName() : QString();
}

QString statusText()
{
    // Empty when there is no main window, for instance after the program has ended.
    return FrmMain::instance() ? FrmMain::instance()->statusText() : QString();
}

// The workspace the main window holds.
WorkspaceFrame *openedFrame()
{
    FrmMain *main = FrmMain::instance();
    // Null when there is no main window or no active subwindow. The cast also gives null when the
    // active subwindow holds something other than a WorkspaceFrame.
    if (!main || !main->mdiArea()->activeSubWindow())
        return nullptr;
    return qobject_cast<WorkspaceFrame *>(main->mdiArea()->activeSubWindow()->widget());
}

WorkspaceFrame *openAs(const QString &role, const QString &account = QStringLiteral("m001"))
{
    // The login globals are written before FrmMain::open, so the window that opens belongs to this
    // role and this account. IsLogIn marks the session as logged in.
    Module1::UserShenFen = role;
    Module1::UserID = account;
    Module1::IsLogIn = true;
    FrmMain::open();
    // Null if open showed no workspace, as happens when the database cannot be reached.
    return openedFrame();
}

QString roleOf(Workspace kind)
{
    // The role text that roleRoutedTo pairs with the kind, given the guest role as its second
    // argument. Tests hand this text to openAs so that it opens the workspace they name.
    return roleRoutedTo(kind, logins::guestRole());
}

// The rows of 会员政策 in the order of their level, each as 会员级别|会员标准|打折|赠送礼品|备注.
QStringList policyRows(QSqlDatabase db)
{
    QStringList all;
    QSqlQuery q(db);
    // Ordered by level so two reads can be compared position by position. The exec result is not
    // checked; an unreadable table simply gives an empty list.
    q.exec(QStringLiteral("SELECT 会员级别, 会员标准, 打折, 赠送礼品, 备注 FROM 会员政策 ORDER BY 会员级别"));
    while (q.next())
        all << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()}.join(QLatin1Char('|'));
    return all;
}

void pickLevel(WorkspaceFrame *w, const QString &level)
{
    // findText matches the whole text exactly, so a level that is not in the box gives -1 and
    // fails the check.
    const int index = w->policyTab()->ComboDengJi->findText(level);
    // A QVERIFY inside a helper returns from the helper only. The test is still recorded as
    // failed, but the code after the call runs on.
    QVERIFY(index >= 0);
    w->policyTab()->ComboDengJi->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt emits only for choices the user makes. The
    // signal is therefore emitted by hand, so the tab's pick handler runs as it would after a
    // mouse pick.
    Q_EMIT w->policyTab()->ComboDengJi->activated(index);
}

QStringList menuItems(QMenu *menu)
{
    QStringList items;
    // Each action becomes name=text, or name=- for a separator, with any shortcut added in
    // brackets. For example, an item X with caption '注销(&Q)   ' and shortcut Ctrl+Q gives
    // 'X=注销(&Q)    [Ctrl+Q]': the caption's three trailing blanks plus the one before the bracket.
    for (QAction *a : menu->actions())
        items << QStringLiteral("%1=%2%3").arg(a->objectName(), a->isSeparator() ? QStringLiteral("-") : a->text(),
                                              a->shortcut().isEmpty() ? QString() : QStringLiteral(" [") + a->shortcut().toString() + QStringLiteral("]"));
    return items;
}

// Counts calls of countOpening, the opener that the custom toolbar passes to workspace::open. The
// only test that reads it sets it to 0 first.
int openings = 0;
void countOpening(QWidget *)
{
    ++openings;
}

// What a scripted dialog opened from a workspace writes before it closes.
std::function<void()> dialogWrites;
// An opener for workspace::open that shows no dialog. It runs whatever write the test put into
// dialogWrites, so the workspace reacts as it would after a real dialog closed over it.
void writingDialog(QWidget *)
{
    // The hook is empty outside the one test that sets it, and then this opener does nothing.
    if (dialogWrites)
        dialogWrites();
}

// A workspace made from a table of the test's own.
class TestFrame : public WorkspaceFrame
{
public:
    // Builds a workspace straight from a role table. A test can then add buttons or grid tabs and
    // hand the frame to FrmMain::setWorkspaceMakerForTesting, or lay it out while it is not
    // attached to the main window.
    explicit TestFrame(WorkspaceRole role)
        : WorkspaceFrame(std::move(role))
    {
    }
};

} // namespace

// --- Every toolbar button and menu item ------------------------------------------------------------

namespace {

// One entry of a workspace's toolbar or menu bar as its table gives it. A menu stands as an entry
// with the outcome "menu" before its items. `tip` is a button's tooltip or an item's shortcut.
// Outcomes: "tab N"; "dialog <object name>|<caption>" for the first (only) dialog that shows;
// "ask <question>" for log off and exit (answered Cancel); "input <prompt>" for the search items
// (answered Cancel); "warn <message>" for programs that cannot start; "-" for a separator.
struct Entry {
    QString name;
    QString caption;
    QString tip;
    // The first word names the kind of outcome and the rest, blanks included, is the detail that
    // everyItemDoesWhatItsTableSays compares. A dialog's detail is objectName|windowTitle, the
    // same form ModalCloser records.
    QString outcome;
};

// Outcome strings that several roles' tables share. Each starts with its kind word followed by one
// blank, which is where the test splits it.
const QString LogOffQuestion = QStringLiteral("ask 你确定要注销吗？");
const QString ExitQuestion = QStringLiteral("ask 你确定要退出吗？");
const QString About = QStringLiteral("dialog frmAbout|关于青岚书屋图书管理系统");
const QString Help = QStringLiteral("dialog FrmHelp|青岚书屋图书管理系统  系统帮助");
const QString UserFeedback = QStringLiteral("dialog FrmUserInfo|反馈信息");
const QString FeedbackManager = QStringLiteral("dialog FrmInfo|反馈信息管理");
const QString MemberBrowser = QStringLiteral("dialog FrmHYMemo|会员资料管理与维护");
const QString OwnPassword = QStringLiteral("dialog FrmChgPasswd|修改用户密码");

QString tabOutcome(int n)
{
    return QStringLiteral("tab %1").arg(n);
}

// The 系统 menu, header first. n gives the seven object names in menu order. The 记事本 and 计算器 items
// warn because the tests point those programs at paths that do not exist.
QList<Entry> systemEntries(QStringList n)
{
    return {{n[0], "系统(&S)", "", "menu"},
            {n[1], "记事本", "", "warn 无法打开记事本！"},
            {n[2], "计算器", "", "warn 无法打开计算器！"},
            {n[3], "-", "", "-"},
            {n[4], "注销(&Q)   ", "Ctrl+Q", LogOffQuestion},
            {n[5], "-", "", "-"},
            {n[6], "退出(&X)", "", ExitQuestion}};
}

// n gives eight names, the header's first. The header is added only after the optional swap, so
// indexes 2 and 3 are the category and author items; for a member the author item comes first, and
// each item keeps its own object name.
QList<Entry> searchEntries(QStringList n, bool member)
{
    QList<Entry> items{{n[1], "按图书编号检索   ", "", "input 请输入你要检索的图书的编号，可以使用模糊检索。"},
                       {n[2], "按书名检索", "", "input 请输入你要检索的书名，可以使用模糊检索。"},
                       {n[3], "按分类检索", "", "input 请输入你要检索的图书的分类名，可以使用模糊检索。"},
                       {n[4], "按作者检索", "", "input 请输入你要检索的图书的作者名，可以使用模糊检索。"},
                       {n[5], "按关键词检索", "", "input 请输入你要检索的图书的关键词，可以使用模糊检索。"},
                       {n[6], "-", "", "-"},
                       {n[7], "浏览全部", "", tabOutcome(0)}};
    if (member)
        items.swapItemsAt(2, 3);
    items.prepend({n[0], "图书检索(&F)", "", "menu"});
    return items;
}

// The warning text of 联机帮助 differs between roles, so the caller passes it in.
QList<Entry> helpEntries(QStringList n, const QString &webFailure)
{
    return {{n[0], "系统帮助(&H)", "", "menu"},
            {n[1], "关于青岚书屋图书管理系统...   ", "", About},
            {n[2], "帮助", "F1", Help},
            {n[3], "-", "", "-"},
            {n[4], "联机帮助", "", "warn " + webFailure}};
}

struct Table {
    QList<Entry> toolbar;
    QList<Entry> menus;
};

// The expected toolbar, then every menu in menu-bar order with its header entry first. Tab numbers
// follow each role's own tab order, which is why one number names different tabs in different
// roles.
Table tableOf(Workspace kind)
{
    const QString browse = tabOutcome(0), search = tabOutcome(1), policy = tabOutcome(2), feedback = tabOutcome(3),
                  shop = tabOutcome(4), staff = tabOutcome(5);
    // Buttons whose key, caption, tip and outcome are the same in several roles. The guest's
    // log-off and browse keys are spelt differently (LogOff, findAll), so its table writes them
    // out in full.
    const Entry logOff{"logoff", "注销", "注销当前用户", LogOffQuestion};
    const Entry findAll{"findall", "浏览", "浏览书目", browse};
    const Entry find{"find", "检索", "检索书目", search};
    const Entry bookShop{"BookShop", "书店", "书店简介", shop};
    const Entry aboutMe{"aboutMe", "关于", "关于青岚书屋图书管理系统...", About};
    const Entry sysHlp{"sys_hlp", "帮助", "系统帮助", Help};
    switch (kind) {
    case Workspace::Guest:
        // The guest's registration button and its member items lead to tab 2, which is
        // registration for a guest.
        return {{{"LogOff", "注销", "注销当前用户", LogOffQuestion},
                 {"findAll", "浏览", "浏览书目", browse},
                 find,
                 {"regMe", "注册", "会员注册", policy},
                 {"Fankui", "反馈", "信息反馈", feedback},
                 {"info", "信息", "查看反馈信息", UserFeedback},
                 bookShop,
                 aboutMe,
                 sysHlp},
                systemEntries({"MGuest_sys", "MGuestS_notepad", "MGuestS_jsq", "MGuestS_lin", "MGuestS_logoff", "MGS_LINE0", "MGuestS_exit"})
                    + searchEntries({"MGuest_find", "MGuestF_bianhao", "MGuestF_shuMing", "MGuestF_fenLei", "MGuestF_zuoZhe",
                                     "MGuestF_guanJianCi", "MGuestF_Line", "MGuestF_all"}, false)
                    + QList<Entry>{{"MGuest_Member", "会员制度(&M)", "", "menu"},
                                   {"MGuestM_zhengCe", "会员优惠政策   ", "", policy},
                                   {"MGuestM_reg", "会员注册", "", policy},
                                   {"MGuest_bookShop", "书店简介(&B)", "", "menu"},
                                   {"MGuestB_jianJie", "书店简介   ", "", shop},
                                   {"MGuestB_lianXi", "联系方式", "", shop},
                                   {"MGuest_Info", "信息反馈(&I)", "", "menu"},
                                   {"MGuestI_jianYi", "意见或建议   ", "", feedback},
                                   {"MGuestI_touSu", "读者投诉", "", feedback},
                                   {"MGI_line", "-", "", "-"},
                                   {"MIGuest_XX", "查看详细信息   ", "", UserFeedback}}
                    + helpEntries({"MGuest_Help", "MGuestH_about", "MGuestH_hlp", "MGH_line", "MGuestH_lianJi"}, "无法打开浏览器！")};
    case Workspace::Member: {
        // The member's profile editor, reached from both the toolbar and the menu.
        const QString ownProfile = QStringLiteral("dialog FrmUserMemo|会员资料维护");
        return {{logOff,
                 {"ziliao", "资料", "个人资料", ownProfile},
                 {"histry", "记录", "购书记录", policy},
                 findAll,
                 find,
                 {"fankui", "反馈", "信息反馈", feedback},
                 {"info", "信息", "查看反馈信息", UserFeedback},
                 {"ZhengCe", "政策", "会员政策", policy},
                 bookShop,
                 aboutMe,
                 sysHlp},
                systemEntries({"MMember_sys", "MMemberS_notepad", "MMemberS_jsq", "MMember_lin", "MMemberS_Logoff", "MMLine", "MMemberS_exit"})
                    + QList<Entry>{{"MMember_Member", "会员资料(&M)", "", "menu"},
                                   {"MMemberM_ziLiao", "个人资料   ", "", ownProfile},
                                   {"MMemberM_passwd", "修改密码", "", OwnPassword},
                                   {"MMM_line", "-", "", "-"},
                                   {"MMemberM_jiLu", "购书记录", "", policy}}
                    + searchEntries({"MMember_find", "MMemberF_bianHao", "MMemberF_shuMing", "MMemberF_FenLei", "MMemberF_zuoZhe",
                                     "MMemberF_guanJianC", "MMF_line", "MMemberF_all"}, true)
                    + QList<Entry>{{"MMember_zhiDu", "会员制度(&Z)", "", "menu"},
                                   {"MMemberZ_zhengCe", "优惠政策   ", "", policy},
                                   {"MMember_bookShop", "书店简介(&B)", "", "menu"},
                                   {"MMemberB_jianJie", "书店简介   ", "", shop},
                                   {"MMemberB_lianXi", "联系方式", "", shop},
                                   {"MMember_Info", "信息反馈(&I)", "", "menu"},
                                   {"MMemberI_jianYi", "意见或建议   ", "", feedback},
                                   {"MMemberI_touSu", "读者投诉", "", feedback},
                                   {"MMI_line", "-", "", "-"},
                                   {"MMI_XX", "查看详细信息   ", "", UserFeedback}}
                    + helpEntries({"MMember_help", "MMemberH_about", "MMemberH_help", "MMemberH_line", "MMemberH_webHelp"}, "无法打开浏览器！")};
    }
    case Workspace::Admin: {
        const QString accounts = QStringLiteral("dialog FrmUserAdmin|员工资料管理与维护");
        const QString ownProfile = QStringLiteral("dialog FrmAdminMemo|经理资料维护");
        return {{logOff,
                 {"zhanghao", "帐号", "员工帐号管理", accounts},
                 {"ziliao", "资料", "个人资料 ", ownProfile},
                 {"lianxi", "联系", "供应商情况", tabOutcome(6)},
                 {"tongji", "统计", "库存统计", tabOutcome(9)},
                 findAll,
                 find,
                 {"fankui", "反馈 ", "客户反馈信息", feedback},
                 {"ZhengCe", "政策", "制定会员政策", policy},
                 bookShop,
                 {"YGXX", "员工", "员工信息", staff},
                 {"HuiYuan", "会员", "会员管理", MemberBrowser},
                 aboutMe,
                 sysHlp},
                systemEntries({"MAdmin_sys", "MAdminS_notepad", "MAdminS_jsq", "MAS_lin", "MAdminS_logOff", "MAdminS_line", "MAdminS_exit"})
                    + QList<Entry>{{"MAdmin_mange", "员工管理(&M)", "", "menu"},
                                   {"MAdminM_newUser", "创建员工帐号   ", "", "dialog FrmNewUser|创建员工帐号"},
                                   {"MAdminM_modify", "修改员工资料", "", "dialog FrmChgUserMemo|用户资料维护"},
                                   {"MAdminM_chgPasswd", "修改员工密码", "", "dialog FrmChgUserPasswd|修改、查看用户密码"},
                                   {"MAdminM_lin2", "-", "", "-"},
                                   {"MMAdminM_YuanGinfo", "员工信息", "", staff},
                                   {"MAdminM_delUser", "员工帐号管理", "", accounts},
                                   {"MAdmin_ZiLiao", "个人资料(&Z)", "", "menu"},
                                   {"MAdminZ_jiBen", "基本资料   ", "", ownProfile},
                                   {"MAdminZ_chgPasswd", "修改密码", "", OwnPassword},
                                   {"MAdmin_zhengCe", "会员政策(&P)", "", "menu"},
                                   {"MAdminC_zc", "制定会员优惠政策   ", "", policy},
                                   {"MAdminC_BiaoZhun", "制定会员等级标准", "", policy},
                                   {"LINMAD", "-", "", "-"},
                                   {"MADHY_info", "会员信息", "", policy},
                                   {"MADC_HY", "会员管理", "", MemberBrowser},
                                   {"MAdmin_tongJi", "统计分析(&T)", "", "menu"},
                                   {"MAdminT_month", "基本统计分析", "", tabOutcome(9)},
                                   {"MAdminT_year", "详细统计分析   ", "", "dialog FrmTongJi|详细统计分析"},
                                   {"MAdminT_line2", "-", "", "-"},
                                   {"MAdminT_KuCun", "库存统计", "", "dialog FrmKuCun|库存统计"},
                                   {"MAdminT_Sell", "售书统计", "", "dialog FrmSellBook|售书统计"},
                                   {"MAdminT_tuiHuo", "退货统计", "", "dialog FrmTHTJ|退货统计"}}
                    + searchEntries({"MAdmin_find", "MAdminF_bianHao", "MAdminF_shuMing", "MAdminF_fenLei", "MAdminF_zuoZhe",
                                     "MAdminF_guanJianCi", "MAdminF_line", "MAdminF_all"}, false)
                    + QList<Entry>{{"MAdmin_BookShop", "书店情况(&B)", "", "menu"},
                                   {"MAdminB_jianJie", "制定书店简介   ", "", shop},
                                   {"MMadminB_line", "-", "", "-"},
                                   {"MMadminB_lianXi", "制定书店联系方式   ", "", shop},
                                   {"MBj", "-", "", "-"},
                                   {"MB_JINshu", "进书记录", "", tabOutcome(7)},
                                   {"MB_shouShu", "售书记录", "", tabOutcome(8)},
                                   {"MAdmin_info", "客户反馈(&I)", "", "menu"},
                                   {"MAdminI_jianYi", "读者意见或建议   ", "", feedback},
                                   {"MAdminI_touSu", "读者投诉", "", feedback},
                                   {"MAdminI_line", "-", "", "-"},
                                   {"MAdminI_guanLi", "反馈信息管理   ", "", FeedbackManager}}
                    + helpEntries({"MAdmin_help", "MAdminH_about", "MAdminH_hlp", "MAdminH_line", "MAdminH_webHlp"}, "无法打开IE浏览器！")};
    }
    case Workspace::CangGuan: {
        // The stock-in dialog's caption has several blanks inside it. The outcome split keeps
        // them, since the detail runs to the end of the string.
        const QString stockIn = QStringLiteral("dialog FrmGYS|新书入库   选择供应商");
        const QString ownProfile = QStringLiteral("dialog FrmAdminMemo|仓库管理员资料维护");
        return {{logOff,
                 {"ruku", "进书", "入库登记", stockIn},
                 {"ziliao", "资料", "个人资料", ownProfile},
                 findAll,
                 find,
                 {"fankui", "反馈", "信息反馈", feedback},
                 {"YGXX", "员工", "员工信息", staff},
                 bookShop,
                 {"lianxi", "联系", "供应商情况", tabOutcome(7)},
                 {"HuiYuan", "会员", "会员管理", MemberBrowser},
                 {"ZhengCe", "政策", "会员政策", policy},
                 aboutMe,
                 sysHlp},
                systemEntries({"MCangGuan_sys", "MCangGuanS_notepad", "MCangGuanS_jsq", "MCGS_lin", "MCangGuanS_logoff", "MCGS_line", "MCangGuanS_exit"})
                    + QList<Entry>{{"MCangGuan_Book", "书库管理(&B)", "", "menu"},
                                   {"MCangGuanB_dengJi", "入库登记", "", stockIn},
                                   {"MCangGuanB_gengZheng", "图书资料更正   ", "", "dialog FrmBookMemo|图书资料更正"},
                                   {"MCGB_line", "-", "", "-"},
                                   {"MCGB_KuCun", "库存统计", "", "dialog FrmKuCun|库存统计"},
                                   {"MCangGuanB_jinHuo", "进货记录", "", tabOutcome(6)},
                                   {"MCGB_line2", "-", "", "-"},
                                   {"MCangGuanB_tuiHuo", "办理退货", "", "dialog FrmTuiHuo|办理退货  选择供应商"},
                                   {"MCGT_tuiHuo", "退货统计", "", "dialog FrmTHTJ|退货统计"},
                                   {"MCangGuanB_tuiHuoJiLu", "退货记录", "", tabOutcome(8)}}
                    + searchEntries({"MCangGuan_find", "MCGF_bianHao", "MCGF_shuMing", "MCGF_fenLei", "MCGF_zuoZhe",
                                     "MCGF_guanJianCi", "MCGF_line", "MCGF_all"}, false)
                    + QList<Entry>{{"MCG_ziLiao", "个人资料(&Z)", "", "menu"},
                                   {"MCGZ_jiBenZL", "基本资料   ", "", ownProfile},
                                   {"MCGZ_chgPasswd", "修改密码", "", OwnPassword},
                                   {"MCG_info", "信息反馈(&I)", "", "menu"},
                                   {"MCGI_jianYi", "意见或建议   ", "", feedback},
                                   {"MCGI_touSu", "读者投诉", "", feedback},
                                   {"MCGI_line", "-", "", "-"},
                                   {"MCGI_GanLi", "反馈信息管理   ", "", FeedbackManager},
                                   {"MCG_bookShop", "书店情况(&M)", "", "menu"},
                                   {"MCGBS_JJ", "书店简介", "", shop},
                                   {"MCGBS_line", "-", "", "-"},
                                   {"MCGBS_YGXX", "员工信息   ", "", staff},
                                   {"MCGB_HY", "会员信息", "", policy},
                                   {"line", "-", "", "-"},
                                   {"MCGS_HYGL", "会员管理", "", MemberBrowser}}
                    + helpEntries({"MCG_Help", "MCGH_about", "MCGH_hlp", "MCGH_line", "MCGH_webHlp"}, "无法打开浏览器！")};
    }
    case Workspace::BookSeller: {
        // Ctrl+M on the sale menu item is the shortcut saleShortcutFromAnyControl presses.
        const QString sale = QStringLiteral("dialog FrmBookSell|图书销售  选择图书");
        const QString newMember = QStringLiteral("dialog FrmRegMe|创建会员帐号");
        const QString ownProfile = QStringLiteral("dialog FrmAdminMemo|售书员资料维护");
        return {{logOff,
                 {"sellbook", "售书", "销售图书", sale},
                 {"HuiYuan", "会员", "会员管理", MemberBrowser},
                 {"regme", "创建", "创建会员帐号", newMember},
                 findAll,
                 find,
                 {"ziliao", "资料", "个人资料", ownProfile},
                 {"fankui", "反馈", "信息反馈", feedback},
                 {"info", "信息", "反馈信息管理", FeedbackManager},
                 {"ZHengCe", "政策", "会员政策", policy},
                 bookShop,
                 {"YGXX", "员工", "员工信息", staff},
                 aboutMe,
                 sysHlp},
                systemEntries({"MBookSeller_sys", "MBookSellerS_notepad", "MBookSellerS_jsq", "MBSS_line1", "MBookSellerS_logOff", "MBSS_lin2", "MBookSellerS_exit"})
                    + QList<Entry>{{"MBS_manger", "销售管理(&E)", "", "menu"},
                                   {"MBSM_sell", "图书销售   ", "Ctrl+M", sale},
                                   {"MBSM_tongJi", "售书记录", "", tabOutcome(6)},
                                   {"MBSE_line", "-", "", "-"},
                                   {"MBSL_TJ", "本日售书统计   ", "", "dialog FrmToday|今日售书统计"},
                                   {"MBSE_tongJi", "基本售书统计   ", "", "dialog FrmSellBook|售书统计"},
                                   {"MBS_huiYuan", "会员管理(&M)", "", "menu"},
                                   {"MBSM_nreUser", "创建会员帐号   ", "", newMember},
                                   {"MBSM_modify", "修改会员资料", "", "dialog FrmChgHYMemo|修改会员资料  请输入会员卡号"},
                                   {"MBSM_chgPasswd", "更改会员密码", "", "dialog FrmChgHYPasswd|修改、查看会员密码"},
                                   {"MBSHM_line", "-", "", "-"},
                                   {"MBSHM_GL", "会员管理", "", MemberBrowser}}
                    + searchEntries({"MBS_find", "MBSF_BianHao", "MBSF_shuMing", "MBSF_fenLei", "MBSF_zuoZhe",
                                     "MBSF_guanJianCi", "MBSF_line", "MBSF_all"}, false)
                    + QList<Entry>{{"MBS_ziLiao", "个人资料(&Z)", "", "menu"},
                                   {"MBSZ_ziLiao", "基本资料   ", "", ownProfile},
                                   {"MBSZ_chgPasswd", "修改密码", "", OwnPassword},
                                   {"MBS_zhiDu", "会员制度(&P)", "", "menu"},
                                   {"MBSD_zhengCe", "优惠政策   ", "", policy},
                                   {"MBSD_reg", "会员信息   ", "", policy},
                                   {"MBS_info", "信息反馈(&I)", "", "menu"},
                                   {"MBSI_jianYi", "意见或建议   ", "", feedback},
                                   {"MBSI_touSu", "读者投诉", "", feedback},
                                   {"MBSIG_line", "-", "", "-"},
                                   {"MBookSeller_GL", "反馈信息管理   ", "", FeedbackManager},
                                   {"MBS_bookShop", "书店情况(&B)", "", "menu"},
                                   {"MBSB_shopJianJie", "书店简介   ", "", shop},
                                   {"MBSB_LianXi", "联系方式", "", shop},
                                   {"MMBBSS", "-", "", "-"},
                                   {"MBSMB_YGXX", "员工信息", "", staff}}
                    + helpEntries({"MBS_help", "MBSH_about", "MBSH_help", "MBSH_line", "MBSH_webHlp"}, "无法打开浏览器！")};
    }
    }
    // Reached only for a kind outside the five; both lists are then empty.
    return {};
}

// The five kinds, in the order the data functions emit their rows.
const QList<Workspace> AllWorkspaces{Workspace::Guest, Workspace::Member, Workspace::Admin, Workspace::CangGuan,
                                     Workspace::BookSeller};

// Prefixes for data-row tags. An unknown kind gives an empty prefix.
QString rowPrefix(Workspace kind)
{
    switch (kind) {
    case Workspace::Guest: return QStringLiteral("guest");
    case Workspace::Member: return QStringLiteral("member");
    case Workspace::Admin: return QStringLiteral("manager");
    case Workspace::CangGuan: return QStringLiteral("warehouse keeper");
    case Workspace::BookSeller: return QStringLiteral("sales clerk");
    }
    return QString();
}

// An account of the role that the first rows or the seed hold.
QString accountOf(Workspace kind)
{
    switch (kind) {
    case Workspace::Guest: return QStringLiteral("Guest");
    case Workspace::Member: return QStringLiteral("m001");
    // Every staff role uses the admin account.
    default: return QStringLiteral("admin");
    }
}

// Closes every modal dialog that shows while it lives, recording each by its object name and
// caption as they stand once its activation has run. A dialog that does not close when rejected
// is ended after a time-out and recorded as such, so a test fails instead of hanging. With a
// patience, it leaves a dialog alone for that long first (the guard against strays).
class ModalCloser final : public QObject
{
public:
    // A patience of 0 closes dialogs at once, for tests that expect them. init uses 5000 ms, so a
    // test's own closer always acts first and the guard sees only dialogs nobody expected.
    explicit ModalCloser(int patienceMs = 0)
        : m_patience(patienceMs)
    {
        // Polls every 15 ms. A modal dialog's exec runs a nested event loop that still delivers
        // timer events, so the closer keeps working while the test is blocked inside trigger or
        // click.
        m_timer.setInterval(15);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }
    // One entry per dialog closed, as objectName|windowTitle, plus a "timed out" entry for any
    // dialog still showing long after it was rejected.
    QStringList seen;

private:
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The first sight only starts the clock, so a caption or name set during activation is in
        // place before the dialog is recorded.
        if (modal != m_current) {
            // Seen for the first time: let its activation run before looking at it.
            m_current = modal;
            m_since.start();
            return;
        }
        // Within the patience the dialog is left to whatever else handles it, such as a closer the
        // test made itself.
        if (m_since.elapsed() < m_patience)
            return;
        auto *dialog = qobject_cast<QDialog *>(modal);
        // Each dialog is recorded and rejected once. Later ticks for the same widget only watch
        // for the time-out.
        if (m_recorded != modal) {
            seen << modal->objectName() + QLatin1Char('|') + modal->windowTitle();
            m_recorded = modal;
            if (dialog)
                dialog->reject();
            else
                modal->close();
            return;
        }
        // A dialog still modal 3000 ms after its patience ran out is forced shut. The qualified
        // QDialog::done call skips any override of done, and a widget that is not a QDialog is
        // hidden. exec then returns, and the recorded entry fails the test.
        if (m_since.elapsed() > m_patience + 3000) {
            seen << QStringLiteral("timed out: ") + modal->objectName();
            if (dialog)
                dialog->QDialog::done(QDialog::Rejected);
            else
                modal->hide();
        }
    }

    int m_patience;
    QTimer m_timer;
    // QPointers turn null when their widget is deleted. A new dialog created at a reused address
    // therefore differs from the stored null and is treated as new.
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_recorded;
    QElapsedTimer m_since;
};

// Matches each menu-bar menu's own name, returning its menu action, then the object names of its
// direct actions. Actions inside nested submenus are not looked at.
QAction *menuAction(WorkspaceFrame *w, const QString &name)
{
    for (QMenu *menu : w->menuBarMenus()) {
        if (menu->objectName() == name)
            return menu->menuAction();
        for (QAction *a : menu->actions())
            if (a->objectName() == name)
                return a;
    }
    return nullptr;
}

QMenu *menuNamed(WorkspaceFrame *w, const QString &name)
{
    for (QMenu *menu : w->menuBarMenus())
        if (menu->objectName() == name)
            return menu;
    return nullptr;
}

// Toolbar buttons are found by the key stored in the action's data, not by object name.
QAction *toolbarAction(WorkspaceFrame *w, const QString &key)
{
    for (QAction *a : w->Toolbar1->actions())
        if (a->data().toString() == key)
            return a;
    return nullptr;
}

} // namespace

class TestWorkspaces : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void loadShowsReadyAndTheCatalogue_data();
    void loadShowsReadyAndTheCatalogue();
    void catalogueGridWritesPricesInDigits();
    void activationRereadsTheCatalogueOnly_data();
    void activationRereadsTheCatalogueOnly();
    void tabBuiltLaterFollowsTheMainWindowThen();
    void tabsLoadWithTheirStatusTexts_data();
    void tabsLoadWithTheirStatusTexts();
    void gridsReadLazily();
    void searchSaysACountItCannotRead();
    void failuresOfLoadersAndActivation();
    void unreachableDatabaseEndsTheProgram();
    void menusOfTheFrame_data();
    void menusOfTheFrame();
    void toolbarDispatchAndGridTab();
    void toolbarsAndMenuBarsInOrder_data();
    void toolbarsAndMenuBarsInOrder();
    void everyItemDoesWhatItsTableSays_data();
    void everyItemDoesWhatItsTableSays();
    void gridTabsListTheirSources_data();
    void gridTabsListTheirSources();
    void gridsShowDatesIsbnsAndSuppliersWhole_data();
    void gridsShowDatesIsbnsAndSuppliersWhole();
    void staffTabShowsTheEmployeeCreated();
    void tabShowingWhenADialogCloses_data();
    void tabShowingWhenADialogCloses();
    void saleShortcutFromAnyControl_data();
    void saleShortcutFromAnyControl();
    void dialogThatCannotLoadEndsTheProgramCleanly_data();
    void dialogThatCannotLoadEndsTheProgramCleanly();
    void firstShowingPlacesTheCatalogueGridByTheRules_data();
    void firstShowingPlacesTheCatalogueGridByTheRules();

    void searchByButton_data();
    void searchByButton();
    void searchFromTheMenu_data();
    void searchFromTheMenu();
    void searchTabKeepsWordsAndCountAcrossEntries();
    void searchCountsWidthAndCaseAlike_data();
    void searchCountsWidthAndCaseAlike();

    void readOnlyPolicyLookUp();
    void policyEditor_data();
    void policyEditor();
    void policyPickThatCannotReadKeepsTheLevelShown_data();
    void policyPickThatCannotReadKeepsTheLevelShown();

    void feedbackSubmit_data();
    void feedbackSubmit();
    void feedbackStoreFailureKeepsTheTexts();
    void multiLineBoxesPassTabOn_data();
    void multiLineBoxesPassTabOn();
    void gridsAreOneStopOfTheTabOrder_data();
    void gridsAreOneStopOfTheTabOrder();
    void gridSaysABlockItCannotRead_data();
    void gridSaysABlockItCannotRead();
    void gridSaysABlockOnceAMove_data();
    void gridSaysABlockOnceAMove();

    void shopProfileUpdate_data();
    void shopProfileUpdate();
    void shopProfileLockedAndFailures();

    void registrationChecks_data();
    void registrationChecks();
    void registrationWritesBothRowsOrNeither();
    void registrationSaysAFailedCheckAlone();
    void registrationYesReturnsToTheLogin();

    void storesWriteTheirOwnRowsWhateverTheSourceHeld();

    void arithmetic_data();
    void arithmetic();
    void layoutRules_data();
    void layoutRules();
    void layoutFollowsTheWindow();
    void controlsStayInsideTheirFrames_data();
    void controlsStayInsideTheirFrames();
    void boxesAreNamedByTheirLabels_data();
    void boxesAreNamedByTheirLabels();

private:
    // How many times the program-end hook fired in the current test; cleanup sets it back to 0.
    int m_ended = 0;
    // The guard against unexpected dialogs, made anew by init for every test.
    std::unique_ptr<ModalCloser> m_strays;
};

void TestWorkspaces::initTestCase()
{
    // Installed once for the whole run: the keyboard rules and the icon theme apply to every
    // window the tests open.
    ui::installKeyboardRules();
    ui::useIconTheme();
    // Ending the program only bumps m_ended, so a test can check that the program would end
    // without the test process quitting.
    Module1::setProgramEndForTesting([this] { ++m_ended; });
    // The lock keys always report a default state, whatever the real keyboard holds.
    platform::setLockKeysForTesting([] { return platform::LockKeyState{}; });
    // Every clock read gives FixedNow, so each stored timestamp is known in advance.
    platform::setClockForTesting([] { return FixedNow; });
}

void TestWorkspaces::init()
{
    // A dialog that a test did not expect fails it, after a while, instead of hanging it.
    m_strays = std::make_unique<ModalCloser>(5000);
}

void TestWorkspaces::cleanup()
{
    // The list is copied before the closer is destroyed. It is checked only at the end, so the
    // rest of the cleanup still runs when strays were seen.
    const QStringList strays = m_strays->seen;
    m_strays.reset();
    // Windows are closed without questions, then pending deletions run, so FrmMain::instance is
    // null before the next test opens its own.
    FrmMain::closeQuietly();
    FrmLogIn::closeIfOpen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Puts the login globals and the end status back to their starting values.
    Module1::resetForTesting();
    // An empty maker brings back the normal workspaces after a test that substituted a TestFrame.
    FrmMain::setWorkspaceMakerForTesting({});
    m_ended = 0;
    // The program paths that some tests point at files that do not exist.
    for (const char *program : {"QLSW_NOTEPAD", "QLSW_CALCULATOR", "QLSW_BROWSER"})
        qunsetenv(program);
    QVERIFY2(strays.isEmpty(), qPrintable(QStringLiteral("unexpected dialogs: ") + strays.join(QStringLiteral(", "))));
}

// --- The frame ------------------------------------------------------------------------------------

void TestWorkspaces::loadShowsReadyAndTheCatalogue_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("tabs");
    const QStringList common{QStringLiteral("浏览书目"), QStringLiteral("检索书目"), QStringLiteral("会员政策"),
                             QStringLiteral("信息反馈"), QStringLiteral("书店简介")};
    QStringList guest = common;
    // A guest's third tab is registration instead of the member policy.
    guest[2] = QStringLiteral("会员注册");
    QTest::newRow("guest") << Workspace::Guest << "FrmGuestMain" << guest;
    QTest::newRow("member") << Workspace::Member << "FrmMemberMain" << common;
    QTest::newRow("manager") << Workspace::Admin << "FrmAdminMain"
                             << common + QStringList{"员工信息", "供应商", "进书记录", "售书记录", "基本统计"};
    QTest::newRow("warehouse keeper") << Workspace::CangGuan << "FrmCangGuanMain"
                                      << common + QStringList{"员工信息", "进书记录", "供应商", "退货记录"};
    QTest::newRow("sales clerk") << Workspace::BookSeller << "FrmBookSellerMain"
                                 << common + QStringList{"员工信息", "售书记录"};
}

void TestWorkspaces::loadShowsReadyAndTheCatalogue()
{
    QFETCH(Workspace, kind);
    QFETCH(QString, window);
    QFETCH(QStringList, tabs);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind));
    // Null would mean open showed no workspace.
    QVERIFY(w);
    QCOMPARE(w->objectName(), window);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(statusText(), QStringLiteral("就绪"));
    QCOMPARE(w->SSTabGuest->currentIndex(), 0);
    QStringList captions;
    for (int i = 0; i < w->SSTabGuest->count(); ++i)
        captions << w->SSTabGuest->tabText(i);
    QCOMPARE(captions, tabs);
    // The load builds the first screen only; every other tab builds at its first need, which
    // runs no loader and leaves the tab strip as it stood.
    for (int i = 0; i < w->SSTabGuest->count(); ++i)
        QCOMPARE(w->isBuilt(i), i == 0);
    // unmatchedPlaces is called after the isBuilt checks because it builds every tab, as the loop
    // that follows shows.
    QCOMPARE(w->unmatchedPlaces(), QStringList());
    for (int i = 0; i < w->SSTabGuest->count(); ++i) {
        QVERIFY(w->isBuilt(i));
        QCOMPARE(w->SSTabGuest->tabText(i), tabs.at(i));
    }
    QCOMPARE(w->SSTabGuest->currentIndex(), 0);
    QCOMPARE(statusText(), QStringLiteral("就绪"));
    // The three seeded titles.
    QCOMPARE(modelRows(w->browseTab()->DataGrid1), 3);
    QCOMPARE(w->browseTab()->DataGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("图书编号"));
    // The guest's result label starts with a shorter caption than the other roles'.
    QCOMPARE(w->searchTab()->LabResult->text(), kind == Workspace::Guest ? QStringLiteral("检索结果") : QStringLiteral("检索结果数"));
    QCOMPARE(w->searchTab()->TxtKeyWords->text(), QStringLiteral("关键词"));
    QCOMPARE(w->searchTab()->ComboLeiBie->currentText(), QStringLiteral("选择分类"));
    // Only the workspaces other than the guest's have the second record source.
    QCOMPARE(bool(w->Adodc2()), kind != Workspace::Guest);
}

// A stored 定价 far below a fen or far above any shop's price is shown, read out and copied in
// digits and a decimal point.
void TestWorkspaces::catalogueGridWritesPricesInDigits()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    // Prices far outside any real one, chosen so that the grid would show exponent notation if it
    // used it. 1e20 must appear as twenty zeros after the 1.
    exec(db.raw(), QStringLiteral("UPDATE Book SET 定价 = ? WHERE 图书编号 = 'B001'"), {0.00001});
    exec(db.raw(), QStringLiteral("UPDATE Book SET 定价 = ? WHERE 图书编号 = 'B002'"), {1e20});
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::Admin));
    QVERIFY(w);
    const QAbstractItemModel *model = w->browseTab()->DataGrid1->model();
    int column = -1;
    // The price column is found by its heading, not by a fixed position.
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("定价"))
            column = c;
    QVERIFY(column >= 0);
    QStringList shown;
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, 0).data().toString() + QLatin1Char('=') + model->index(row, column).data().toString();
    // Sorted because the grid's row order is not what this test checks.
    shown.sort();
    QCOMPARE(shown, (QStringList{"B001=0.00001", "B002=100000000000000000000", "B003=45"}));
    QCOMPARE(messages.count(), 0);
}

void TestWorkspaces::activationRereadsTheCatalogueOnly_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<int>("tabAfter");
    QTest::addColumn<QString>("statusAfter");
    // Only the manager's activation returns to the first tab with its status; the member and the
    // guest stay on tab 3 with its status.
    QTest::newRow("manager: back to tab 0") << Workspace::Admin << 0 << "浏览本店全部书目";
    QTest::newRow("member: stays") << Workspace::Member << 3 << "读者反馈信息";
    QTest::newRow("guest: stays") << Workspace::Guest << 3 << "读者反馈信息";
}

void TestWorkspaces::activationRereadsTheCatalogueOnly()
{
    QFETCH(Workspace, kind);
    QFETCH(int, tabAfter);
    QFETCH(QString, statusAfter);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind));
    // The feedback tab is entered first, so the later check shows that the activation's reread
    // leaves that tab's own rows alone.
    w->showTab(3);
    QCOMPARE(modelRows(w->feedbackTab()->DataGrid3), 1);
    // A fourth title is added behind the workspace's back; only a reread can show it.
    rows::addTitle(db.raw(), {.number = "B004", .name = "新书"});

    // What the main window's return items do: bring the workspace to the front, an activation.
    FrmMain::instance()->openWorkspace();
    QCOMPARE(w->SSTabGuest->currentIndex(), tabAfter);
    QCOMPARE(statusText(), statusAfter);
    // The activation reread the catalogue: 3 seeded titles plus B004 make 4.
    QCOMPARE(modelRows(w->browseTab()->DataGrid1), 4);
    // The feedback list and its writer keep their own record set.
    QCOMPARE(modelRows(w->feedbackTab()->DataGrid3), 1);
    QCOMPARE(w->gridSource(3)->table(), QStringLiteral("反馈信息"));
    QCOMPARE(messages.count(), 0);
}

void TestWorkspaces::tabsLoadWithTheirStatusTexts_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<int>("grid4Rows");
    const QString browse = QStringLiteral("浏览本店全部书目"), search = QStringLiteral("检索书目"),
                  feedback = QStringLiteral("读者反馈信息");
    QTest::newRow("guest") << Workspace::Guest
                           << QStringList{browse, search, QStringLiteral("注册成为本店会员"), feedback, QStringLiteral("本店简介")} << -1;
    QTest::newRow("member: own purchases") << Workspace::Member
                                           << QStringList{browse, search, QStringLiteral("会员政策及购书记录"), feedback, QStringLiteral("本店简介")} << 2;
    QTest::newRow("manager: all members") << Workspace::Admin
                                          << QStringList{browse, search, QStringLiteral("会员政策及会员信息"), feedback, QStringLiteral("书店简介")} << 3;
    QTest::newRow("warehouse keeper") << Workspace::CangGuan
                                      << QStringList{browse, search, QStringLiteral("会员政策及会员信息"), feedback, QStringLiteral("书店简介")} << 3;
    QTest::newRow("sales clerk") << Workspace::BookSeller
                                 << QStringList{browse, search, QStringLiteral("会员政策及会员信息"), feedback, QStringLiteral("书店简介")} << 3;
}

void TestWorkspaces::tabsLoadWithTheirStatusTexts()
{
    QFETCH(Workspace, kind);
    QFETCH(QStringList, statuses);
    QFETCH(int, grid4Rows);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind));
    // The loop ends on tab 0, so the out-of-range call below can be seen to leave tab 0 current
    // with its status.
    for (int tab : {1, 2, 3, 4, 0}) {
        w->showTab(tab);
        QCOMPARE(w->SSTabGuest->currentIndex(), tab);
        QCOMPARE(statusText(), statuses.at(tab));
    }
    // Every place that the layout gave found its control by name.
    QCOMPARE(w->unmatchedPlaces(), QStringList());
    // A tab number beyond the last runs nothing.
    w->showTab(w->SSTabGuest->count());
    QCOMPARE(w->SSTabGuest->currentIndex(), 0);
    QCOMPARE(statusText(), statuses.at(0));
    QCOMPARE(messages.count(), 0);
    if (grid4Rows < 0) {
        QVERIFY(!w->policyTab()->DataGrid4);
    } else {
        QCOMPARE(modelRows(w->policyTab()->DataGrid4), grid4Rows);
        if (kind == Workspace::Member) {
            // The member's purchases: the logged-in card's sales and no other.
            auto *model = w->policyTab()->DataGrid4->model();
            // The card column is found by name in the grid source's record, not by position.
            const int card = w->gridSource(4)->record().indexOf(QStringLiteral("会员卡号"));
            for (int row = 0; row < model->rowCount(); ++row)
                QCOMPARE(model->index(row, card).data().toString(), QStringLiteral("m001"));
        }
    }
    // These profile values come from the test database's own 书店简介 row; seed writes none.
    QCOMPARE(w->profileTab()->TxtShopName->text(), QStringLiteral("青岚书屋"));
    QCOMPARE(w->profileTab()->TxtLianXiRen->text(), QStringLiteral("店长"));
    QCOMPARE(w->profileTab()->TxtShopDiZhi->text(), QStringLiteral("青岚路1号"));
}

void TestWorkspaces::gridsReadLazily()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Far more rows than one block, so right after the load the grid must hold some but not all of
    // them.
    addNumberedTitles(db.raw(), 50000);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::CangGuan));
    auto *model = qobject_cast<data::GridModel *>(w->browseTab()->DataGrid1->model());
    QVERIFY(model->rowCount() > 0);
    QVERIFY(model->rowCount() < 50000);
    QVERIFY(model->canFetchMore());
    w->showTab(1);
    // 书4999 is found as a contained text: the title 书4999 itself and the ten titles 书49990 to
    // 书49999, so 1 + 10 = 11.
    w->searchTab()->TxtKeyWords->setText(QStringLiteral("书4999"));
    // setEditText types the column name in; nothing is picked from the list.
    w->searchTab()->ComboLeiBie->setEditText(QStringLiteral("书名"));
    w->searchTab()->CmdSearch->click();
    QCOMPARE(w->searchTab()->LabResult->text(), QStringLiteral("共找到 11 条记录"));
    QCOMPARE(messages.count(), 0);
}

// A search whose hits fill more than the grid's first block counts them by a read of its own: when
// that read fails, the search says so as a failed search does, and neither "nothing found" nor a
// count of 0 stands for it.
void TestWorkspaces::searchSaysACountItCannotRead()
{
    // FailingDisk makes chosen statements fail as a disk error would; heal turns that off again.
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // 600 hits fill more than the grid's first block, so the count comes from a read of its own.
    addNumberedTitles(db.raw(), 600);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::CangGuan));
    w->showTab(1);
    const QString before = w->searchTab()->LabResult->text();
    w->searchTab()->TxtKeyWords->setText(QStringLiteral("书"));
    w->searchTab()->ComboLeiBie->setEditText(QStringLiteral("书名"));
    // Only the count statement fails; the rows themselves are still read.
    disk.failStatement(QStringLiteral("SELECT count(*)"));
    w->searchTab()->CmdSearch->click();
    disk.heal();
    QCOMPARE(messages.titles(), QStringList(QStringLiteral("检索错误")));
    QVERIFY2(messages.last().text.startsWith(FailingDisk::shownText()), qPrintable(messages.last().text));
    // The label keeps the text it had before the search rather than showing 0 or "not found".
    QCOMPARE(w->searchTab()->LabResult->text(), before);

    // The same search again, with the disk sound, reads the count and adds no message.
    w->searchTab()->CmdSearch->click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(w->searchTab()->LabResult->text(), QStringLiteral("共找到 600 条记录"));
}

void TestWorkspaces::failuresOfLoadersAndActivation()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    // Dropping the feedback view makes tab 3's loader fail. Emptying 书店简介 makes tab 4's loader
    // fail with its own message.
    exec(db.raw(), QStringLiteral("DROP VIEW 反馈信息"));
    exec(db.raw(), QStringLiteral("DELETE FROM 书店简介"));

    // Sales clerk: the failing tab stays current and the status text is not written.
    WorkspaceFrame *w = openAs(roleOf(Workspace::BookSeller));
    // Tab 1 comes first, so the status text is 检索书目 when the failing tabs are tried, and it must
    // stay so.
    w->showTab(1);
    w->showTab(3);
    QCOMPARE(w->SSTabGuest->currentIndex(), 3);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("数据库错误"));
    QCOMPARE(messages.last().icon, Icon::Warning);
    QVERIFY(messages.last().text.contains(QStringLiteral("反馈信息")));
    QCOMPARE(statusText(), QStringLiteral("检索书目"));
    w->showTab(4);
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.last().text, QStringLiteral("书店简介表中没有记录。"));
    QCOMPARE(statusText(), QStringLiteral("检索书目"));
    QCOMPARE(w->profileTab()->TxtShopName->text(), QString());
    // Closed and flushed so that openAs builds a fresh guest workspace.
    FrmMain::closeQuietly();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Guest: its tab 4 shows its status text before it reads.
    messages.clear();
    w = openAs(roleOf(Workspace::Guest));
    // Unlike the sales clerk's, the guest's tab 4 writes its status before it reads, so the status
    // changes although the read fails.
    w->showTab(4);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("书店简介表中没有记录。")});
    QCOMPARE(statusText(), QStringLiteral("本店简介"));

    // The activation's catalogue read failing: a warning, and the workspace goes on.
    messages.clear();
    // Dropping the catalogue view makes the activation's reread fail.
    exec(db.raw(), QStringLiteral("DROP VIEW 读者查询"));
    w->activate();
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("数据库错误")});
    QCOMPARE(openedFrame(), w);
    QCOMPARE(m_ended, 0);
}

void TestWorkspaces::unreachableDatabaseEndsTheProgram()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // The database file is taken away, so opening the connection fails.
    db.removeFile();
    ScriptedMessages messages;
    Module1::UserShenFen = logins::memberRole();
    QVERIFY(!FrmMain::open());
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("打开数据库出错"));
    QCOMPARE(messages.last().text, QStringLiteral("连接数据库失败!"));
    QCOMPARE(messages.last().icon, Icon::Warning);
    // The end hook fired exactly once, and the recorded status names a database failure.
    QCOMPARE(m_ended, 1);
    QCOMPARE(Module1::endStatus(), Module1::DatabaseFailureStatus);
    // Runs pending deletions so the check sees the main window gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FrmMain::instance());
    db.restoreFile();
}

void TestWorkspaces::menusOfTheFrame_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QStringList>("find");
    QTest::addColumn<QStringList>("help");
    QTest::addColumn<QString>("webFailure");
    // Each lambda builds the expected menuItems list and appends the menu's own name last,
    // matching what the test appends; n[0] is the menu's name.
    auto system = [](QStringList n) {
        return QStringList{n[1] + QStringLiteral("=记事本"), n[2] + QStringLiteral("=计算器"), n[3] + QStringLiteral("=-"),
                           n[4] + QStringLiteral("=注销(&Q)    [Ctrl+Q]"), n[5] + QStringLiteral("=-"),
                           n[6] + QStringLiteral("=退出(&X)")} << n[0];
    };
    auto find = [](QStringList n, bool member) {
        QStringList items{n[1] + QStringLiteral("=按图书编号检索   "), n[2] + QStringLiteral("=按书名检索"),
                          n[3] + QStringLiteral("=按分类检索"), n[4] + QStringLiteral("=按作者检索"),
                          n[5] + QStringLiteral("=按关键词检索"), n[6] + QStringLiteral("=-"),
                          n[7] + QStringLiteral("=浏览全部")};
        // The same member swap as in searchEntries. There is no header in this list, so indexes 2
        // and 3 are the category and author items.
        if (member)
            items.swapItemsAt(2, 3);
        return items << n[0];
    };
    auto help = [](QStringList n) {
        return QStringList{n[1] + QStringLiteral("=关于青岚书屋图书管理系统...   "), n[2] + QStringLiteral("=帮助 [F1]"),
                           n[3] + QStringLiteral("=-"), n[4] + QStringLiteral("=联机帮助")} << n[0];
    };
    QTest::newRow("guest")
        << Workspace::Guest
        << system({"MGuest_sys", "MGuestS_notepad", "MGuestS_jsq", "MGuestS_lin", "MGuestS_logoff", "MGS_LINE0", "MGuestS_exit"})
        << find({"MGuest_find", "MGuestF_bianhao", "MGuestF_shuMing", "MGuestF_fenLei", "MGuestF_zuoZhe", "MGuestF_guanJianCi", "MGuestF_Line", "MGuestF_all"}, false)
        << help({"MGuest_Help", "MGuestH_about", "MGuestH_hlp", "MGH_line", "MGuestH_lianJi"}) << "无法打开浏览器！";
    QTest::newRow("manager")
        << Workspace::Admin
        << system({"MAdmin_sys", "MAdminS_notepad", "MAdminS_jsq", "MAS_lin", "MAdminS_logOff", "MAdminS_line", "MAdminS_exit"})
        << find({"MAdmin_find", "MAdminF_bianHao", "MAdminF_shuMing", "MAdminF_fenLei", "MAdminF_zuoZhe", "MAdminF_guanJianCi", "MAdminF_line", "MAdminF_all"}, false)
        << help({"MAdmin_help", "MAdminH_about", "MAdminH_hlp", "MAdminH_line", "MAdminH_webHlp"}) << "无法打开IE浏览器！";
    QTest::newRow("member")
        << Workspace::Member
        << system({"MMember_sys", "MMemberS_notepad", "MMemberS_jsq", "MMember_lin", "MMemberS_Logoff", "MMLine", "MMemberS_exit"})
        << find({"MMember_find", "MMemberF_bianHao", "MMemberF_shuMing", "MMemberF_FenLei", "MMemberF_zuoZhe", "MMemberF_guanJianC", "MMF_line", "MMemberF_all"}, true)
        << help({"MMember_help", "MMemberH_about", "MMemberH_help", "MMemberH_line", "MMemberH_webHelp"}) << "无法打开浏览器！";
    QTest::newRow("warehouse keeper")
        << Workspace::CangGuan
        << system({"MCangGuan_sys", "MCangGuanS_notepad", "MCangGuanS_jsq", "MCGS_lin", "MCangGuanS_logoff", "MCGS_line", "MCangGuanS_exit"})
        << find({"MCangGuan_find", "MCGF_bianHao", "MCGF_shuMing", "MCGF_fenLei", "MCGF_zuoZhe", "MCGF_guanJianCi", "MCGF_line", "MCGF_all"}, false)
        << help({"MCG_Help", "MCGH_about", "MCGH_hlp", "MCGH_line", "MCGH_webHlp"}) << "无法打开浏览器！";
    QTest::newRow("sales clerk")
        << Workspace::BookSeller
        << system({"MBookSeller_sys", "MBookSellerS_notepad", "MBookSellerS_jsq", "MBSS_line1", "MBookSellerS_logOff", "MBSS_lin2", "MBookSellerS_exit"})
        << find({"MBS_find", "MBSF_BianHao", "MBSF_shuMing", "MBSF_fenLei", "MBSF_zuoZhe", "MBSF_guanJianCi", "MBSF_line", "MBSF_all"}, false)
        << help({"MBS_help", "MBSH_about", "MBSH_help", "MBSH_line", "MBSH_webHlp"}) << "无法打开浏览器！";
}

void TestWorkspaces::menusOfTheFrame()
{
    QFETCH(Workspace, kind);
    QFETCH(QStringList, system);
    QFETCH(QStringList, find);
    QFETCH(QStringList, help);
    QFETCH(QString, webFailure);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind));
    // 系统 first, 系统帮助 last, 图书检索 among the role's own menus.
    const QList<QMenu *> all = w->menuBarMenus();
    // At least 系统, 图书检索 and 系统帮助.
    QVERIFY(all.size() >= 3);
    // The search menu is found by name because its position differs between roles.
    QMenu *findMenu = nullptr;
    for (QMenu *menu : all)
        if (menu->objectName() == find.last())
            findMenu = menu;
    QVERIFY(findMenu);
    const QList<QMenu *> menus{all.first(), findMenu, all.last()};
    QCOMPARE(menuItems(menus[0]) << menus[0]->objectName(), system);
    QCOMPARE(menuItems(menus[1]) << menus[1]->objectName(), find);
    QCOMPARE(menuItems(menus[2]) << menus[2]->objectName(), help);

    // A browser path that cannot start, so 联机帮助, the help menu's last item, warns.
    qputenv("QLSW_BROWSER", "/nonexistent/qlsw-no-such-browser");
    menus[2]->actions().last()->trigger();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("打开程序出错"));
    QCOMPARE(messages.last().text, webFailure);

    // 浏览全部 shows tab 0 from any tab.
    w->showTab(3);
    // The search menu's last action is 浏览全部.
    menus[1]->actions().last()->trigger();
    QCOMPARE(w->SSTabGuest->currentIndex(), 0);

    // Ctrl+Q is the workspace's log off (the main window's own item is out of the menu bar).
    messages.clear();
    messages.answer(Answer::Cancel);
    // Shortcuts reach only an active window, so the test waits until the main window is active.
    QVERIFY(QTest::qWaitForWindowActive(FrmMain::instance()));
    QTest::keySequence(FrmMain::instance(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("你确定要注销吗？")});
    QCOMPARE(openedFrame(), w);
}

void TestWorkspaces::toolbarDispatchAndGridTab()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    WorkspaceRole role = roleTable(Workspace::BookSeller);
    // Two grid tabs after the five common ones make seven tabs: tab 5 lists 供应商, tab 6 a table
    // that does not exist.
    role.gridTabs = {GridTab{QStringLiteral("供应商"), QStringLiteral("供应商信息"), QStringLiteral("供应商")},
                     GridTab{QStringLiteral("坏表"), QStringLiteral("坏表信息"), QStringLiteral("没有这张表")}};
    // Reset because the counter is shared with other tests.
    openings = 0;
    role.toolbar = {ToolbarButton{QStringLiteral("logoff"), QStringLiteral("注销"), QStringLiteral("注销当前用户"),
                                  QStringLiteral("system-log-out"), workspace::act(WorkspaceAction::Kind::LogOff)},
                    ToolbarButton{QStringLiteral("lianxi"), QStringLiteral("联系"), QStringLiteral("供应商情况"),
                                  QStringLiteral("x-office-address-book"), workspace::showTab(5)},
                    ToolbarButton{QStringLiteral("info"), QStringLiteral("信息"), QStringLiteral("查看"),
                                  QStringLiteral("mail-read"), workspace::open(&countOpening)}};
    // Every workspace made from now on is this custom one, until cleanup clears the maker.
    FrmMain::setWorkspaceMakerForTesting([role](Workspace) -> WorkspaceFrame * { return new TestFrame(role); });
    WorkspaceFrame *w = openAs(roleOf(Workspace::BookSeller));
    QCOMPARE(w->SSTabGuest->count(), 7);
    QCOMPARE(w->SSTabGuest->tabText(5), QStringLiteral("供应商"));

    // A key differing only in letter case, and an unknown key, do nothing.
    for (const QString &key : {QStringLiteral("LianXi"), QStringLiteral("lianxi "), QStringLiteral("")})
        w->Toolbar1_ButtonClick(key);
    QCOMPARE(w->SSTabGuest->currentIndex(), 0);
    QCOMPARE(messages.count(), 0);

    // A click hands over the button's key.
    QAction *lianxi = w->Toolbar1->actions().at(1);
    QCOMPARE(lianxi->text(), QStringLiteral("联系"));
    QCOMPARE(lianxi->toolTip(), QStringLiteral("供应商情况"));
    lianxi->trigger();
    QCOMPARE(w->SSTabGuest->currentIndex(), 5);
    QCOMPARE(statusText(), QStringLiteral("供应商信息"));
    // The two seeded suppliers.
    QCOMPARE(modelRows(w->grid(5)), 2);
    QCOMPARE(w->grid(5)->objectName(), QStringLiteral("DataGrid5"));
    // Dispatch by key runs the opener once.
    w->Toolbar1_ButtonClick(QStringLiteral("info"));
    QCOMPARE(openings, 1);

    // Each entry reads afresh; a missing source leaves the tab current with the old status.
    rows::addSupplier(db.raw(), {.number = "G03", .name = "第三家"});
    // Leaving and re-entering tab 5 rereads it: 2 seeded suppliers plus G03 make 3.
    w->showTab(0);
    w->showTab(5);
    QCOMPARE(modelRows(w->grid(5)), 3);
    w->showTab(6);
    QCOMPARE(w->SSTabGuest->currentIndex(), 6);
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("数据库错误")});
    QCOMPARE(statusText(), QStringLiteral("供应商信息"));

    // Log off from the toolbar asks first; Cancel leaves everything as it was.
    messages.clear();
    messages.answer(Answer::Cancel);
    w->Toolbar1_ButtonClick(QStringLiteral("logoff"));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("你确定要注销吗？")});
    QCOMPARE(openedFrame(), w);
}

void TestWorkspaces::toolbarsAndMenuBarsInOrder_data()
{
    QTest::addColumn<Workspace>("kind");
    for (Workspace kind : AllWorkspaces)
        QTest::newRow(qPrintable(rowPrefix(kind))) << kind;
}

void TestWorkspaces::toolbarsAndMenuBarsInOrder()
{
    QFETCH(Workspace, kind);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind), accountOf(kind));
    QVERIFY(w);
    const Table table = tableOf(kind);

    // Each button as drawn: its caption as the table writes it (trailing blanks too) and a
    // picture that the theme has at the toolbar's size, so that every picture is drawn at one
    // size and every caption sits at one height.
    QStringList expected, actual;
    for (const Entry &e : table.toolbar)
        expected << e.name + QLatin1Char('=') + e.caption + QLatin1Char('|') + e.tip;
    const QSize pictureSize = w->Toolbar1->iconSize();
    for (QAction *a : w->Toolbar1->actions()) {
        // The button the toolbar made for the action holds the caption as it is drawn.
        auto *drawn = qobject_cast<QToolButton *>(w->Toolbar1->widgetForAction(a));
        QVERIFY(drawn);
        actual << a->data().toString() + QLatin1Char('=') + drawn->text() + QLatin1Char('|') + a->toolTip();
        QVERIFY(!a->isSeparator());
        const QIcon picture = drawn->icon();
        QVERIFY2(!picture.isNull(), qPrintable(a->text()));
        // The icon must offer exactly the toolbar's icon size, not merely be scaled to it, and
        // actualSize must give that size back.
        QVERIFY2(picture.availableSizes().contains(pictureSize), qPrintable(a->text()));
        QCOMPARE(picture.actualSize(pictureSize), pictureSize);
    }
    QCOMPARE(actual, expected);

    expected.clear();
    actual.clear();
    for (const Entry &e : table.menus)
        expected << e.name + QLatin1Char('=') + e.caption + (e.tip.isEmpty() ? QString() : QStringLiteral(" [") + e.tip + QLatin1Char(']'));
    for (QMenu *menu : w->menuBarMenus())
        actual << menu->objectName() + QLatin1Char('=') + menu->title() << menuItems(menu);
    QCOMPARE(actual, expected);
    // The main window's menu bar carries the workspace's menus, in that order.
    QStringList bar, titles;
    // The main window's menu-bar titles, compared in order with the captions of the table's menu
    // headers.
    for (QAction *a : FrmMain::instance()->menuBar()->actions())
        bar << a->text();
    for (const Entry &e : table.menus)
        if (e.outcome == QLatin1String("menu"))
            titles << e.caption;
    QCOMPARE(bar, titles);
}

void TestWorkspaces::everyItemDoesWhatItsTableSays_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<bool>("onToolbar");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("outcome");
    for (Workspace kind : AllWorkspaces) {
        const Table table = tableOf(kind);
        for (const Entry &e : table.toolbar)
            QTest::addRow("%s toolbar %s", qPrintable(rowPrefix(kind)), qPrintable(e.name)) << kind << true << e.name << e.outcome;
        // Menu headers and separators do nothing of their own, so they get no row.
        for (const Entry &e : table.menus)
            if (e.outcome != QLatin1String("menu") && e.outcome != QLatin1String("-"))
                QTest::addRow("%s menu %s", qPrintable(rowPrefix(kind)), qPrintable(e.name)) << kind << false << e.name << e.outcome;
    }
}

void TestWorkspaces::everyItemDoesWhatItsTableSays()
{
    QFETCH(Workspace, kind);
    QFETCH(bool, onToolbar);
    QFETCH(QString, name);
    QFETCH(QString, outcome);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    // Every external program points at a missing path, so each warn outcome shows its failure
    // message.
    for (const char *program : {"QLSW_NOTEPAD", "QLSW_CALCULATOR", "QLSW_BROWSER"})
        qputenv(program, "/nonexistent/qlsw-no-such-program");
    WorkspaceFrame *w = openAs(roleOf(kind), accountOf(kind));
    QVERIFY(w);
    QAction *action = onToolbar ? toolbarAction(w, name) : menuAction(w, name);
    QVERIFY2(action, qPrintable(name));

    // section splits off the first word. section from 1 to the end keeps the rest, blanks
    // included, so a caption such as '新书入库   选择供应商' stays whole.
    const QString what = outcome.section(QLatin1Char(' '), 0, 0);
    const QString detail = outcome.section(QLatin1Char(' '), 1);
    if (what == QLatin1String("tab")) {
        const int tab = detail.toInt();
        // Starts from another tab than the target (1 when the target is 0), so the switch can be
        // seen.
        w->showTab(tab == 0 ? 1 : 0);
        action->trigger();
        QCOMPARE(w->SSTabGuest->currentIndex(), tab);
        QCOMPARE(messages.count(), 0);
        return;
    }
    if (what == QLatin1String("dialog")) {
        // Something typed on the profile tab: a dialog opened and closed over the workspace keeps
        // it, and the workspace stays on its tab (no activation, whatever the role).
        w->showTab(4);
        // Half-typed text on the profile tab shows whether the dialog's return rebuilt or reloaded
        // that tab.
        w->profileTab()->TxtShopName->setText(QStringLiteral("改了一半"));
        // A closer with no patience records and rejects the dialog long before the stray guard
        // would.
        ModalCloser closer;
        action->trigger();
        QCOMPARE(closer.seen, QStringList{detail});
        QCOMPARE(openedFrame(), w);
        QCOMPARE(w->SSTabGuest->currentIndex(), 4);
        QCOMPARE(w->profileTab()->TxtShopName->text(), QStringLiteral("改了一半"));
        QCOMPARE(m_ended, 0);
        return;
    }
    if (what == QLatin1String("ask")) {
        messages.answer(Answer::Cancel);
        action->trigger();
        QCOMPARE(messages.texts(), QStringList{detail});
        QCOMPARE(messages.last().buttons, ui::Buttons::OkCancel);
        QCOMPARE(openedFrame(), w);
        QCOMPARE(m_ended, 0);
        return;
    }
    if (what == QLatin1String("input")) {
        // Tab 3 is shown first, so the Cancel answer can be seen to leave it current.
        w->showTab(3);
        action->trigger();
        QCOMPARE(messages.inputs().size(), 1);
        QCOMPARE(messages.inputs().last().prompt, detail);
        QCOMPARE(messages.inputs().last().title, QStringLiteral("图书检索"));
        QCOMPARE(w->SSTabGuest->currentIndex(), 3);   // Cancel: nothing happens
        return;
    }
    if (what == QLatin1String("warn")) {
        action->trigger();
        QCOMPARE(messages.texts(), QStringList{detail});
        QCOMPARE(messages.last().title, QStringLiteral("打开程序出错"));
        QCOMPARE(messages.last().icon, Icon::Warning);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("unknown outcome ") + outcome));
}

void TestWorkspaces::gridTabsListTheirSources_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("source");
    // caption is the tab text, status the status text on entry, and source the table or view whose
    // rows the grid lists.
    const struct {
        Workspace kind;
        int tab;
        const char *caption, *status, *source;
    } rows[] = {
        {Workspace::Admin, 5, "员工信息", "员工信息", "员工信息"},
        {Workspace::Admin, 6, "供应商", "供应商信息", "供应商"},
        {Workspace::Admin, 7, "进书记录", "进书记录", "进书查询"},
        {Workspace::Admin, 8, "售书记录", "售书记录", "售书查询"},
        {Workspace::Admin, 9, "基本统计", "基本统计与分析", "基本统计"},
        {Workspace::CangGuan, 5, "员工信息", "员工信息", "员工信息"},
        {Workspace::CangGuan, 6, "进书记录", "进书记录", "进书查询"},
        {Workspace::CangGuan, 7, "供应商", "供应商信息", "供应商"},
        {Workspace::CangGuan, 8, "退货记录", "退货记录", "退货查询"},
        {Workspace::BookSeller, 5, "员工信息", "员工信息", "员工信息"},
        {Workspace::BookSeller, 6, "售书记录", "售书记录", "售书查询"},
    };
    for (const auto &r : rows)
        QTest::addRow("%s tab %d", qPrintable(rowPrefix(r.kind)), r.tab)
            << r.kind << r.tab << QString::fromUtf8(r.caption) << QString::fromUtf8(r.status) << QString::fromUtf8(r.source);
}

void TestWorkspaces::gridTabsListTheirSources()
{
    QFETCH(Workspace, kind);
    QFETCH(int, tab);
    QFETCH(QString, caption);
    QFETCH(QString, status);
    QFETCH(QString, source);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind), accountOf(kind));
    QCOMPARE(w->SSTabGuest->tabText(tab), caption);
    w->showTab(tab);
    QCOMPARE(statusText(), status);
    QTableView *grid = w->grid(tab);
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("DataGrid%1").arg(tab));
    // The grid sits directly on its tab's page.
    QCOMPARE(grid->parentWidget(), w->SSTabGuest->widget(tab));

    // Every column of the source in its order, every row of it.
    QSqlQuery q(db.raw());
    QVERIFY(q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(source)));
    QStringList columns, headings;
    for (int i = 0; i < q.record().count(); ++i) {
        if (!data::isKeyColumn(q.record().fieldName(i)))   // the views' row keys stay hidden
            columns << q.record().fieldName(i);
    }
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        headings << grid->model()->headerData(i, Qt::Horizontal).toString();
    QCOMPARE(headings, columns);
    // The row count is read from the source directly and compared with the fully fetched grid.
    const int rows = scalar(db.raw(), QStringLiteral("SELECT count(*) FROM \"%1\"").arg(source)).toInt();
    QCOMPARE(modelRows(grid), rows);

    // What changes meanwhile shows at the next entry.
    rows::addEmployee(db.raw(), {.account = "clerk9", .name = "新员工"});
    rows::addLogin(db.raw(), {.account = "clerk9", .password = "x", .role = "售书员"});
    rows::addSupplier(db.raw(), {.number = "G09", .name = "新供应商"});
    rows::addSale(db.raw(), {.title = "B001", .quantity = 1, .card = "Guest", .discount = 1, .amount = 30, .date = "2004-3-7."});
    rows::addDelivery(db.raw(), {.supplier = "G01", .title = "B001", .quantity = 3, .unitPrice = 20, .discount = 1, .amount = 60,
                                 .when = "2004-03-07 10:00:00"});
    rows::addReturn(db.raw(), {.supplier = "G01", .title = "B001", .price = 20, .quantity = 1, .amount = 20, .reason = "破损",
                               .when = "2004-03-07 11:00:00"});
    const int now = scalar(db.raw(), QStringLiteral("SELECT count(*) FROM \"%1\"").arg(source)).toInt();
    QVERIFY(now > rows);
    // Leaving and re-entering the tab makes it read again.
    w->showTab(0);
    w->showTab(tab);
    QCOMPARE(modelRows(grid), now);
    QCOMPARE(messages.count(), 0);
}

void TestWorkspaces::gridsShowDatesIsbnsAndSuppliersWhole_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("column");
    QTest::newRow("catalogue ISBN") << Workspace::Guest << 0 << "ISBN";
    QTest::newRow("deliveries supplier") << Workspace::Admin << 7 << "供应商名称";
    QTest::newRow("deliveries date") << Workspace::Admin << 7 << "进书日期";
    QTest::newRow("returns supplier") << Workspace::CangGuan << 8 << "供应商名称";
    QTest::newRow("returns date") << Workspace::CangGuan << 8 << "退货日期";
    QTest::newRow("staff created") << Workspace::BookSeller << 5 << "创建日期";
}

// A grid tab shows a date with its time, an ISBN and a supplier's name whole: each column is as
// wide as its head and its texts need.
void TestWorkspaces::gridsShowDatesIsbnsAndSuppliersWhole()
{
    QFETCH(Workspace, kind);
    QFETCH(int, tab);
    QFETCH(QString, column);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    // A long supplier name, a hyphenated ISBN, and timestamps with times, covering each source in
    // the data.
    rows::addSupplier(db.raw(), {.number = "G07", .name = "青岚图书文化传播有限责任公司"});
    rows::addTitle(db.raw(), {.number = "B007", .category = "02", .name = "算法导论", .isbn = "978-7-111-40701-0",
                              .stock = 3});
    rows::addDelivery(db.raw(), {.supplier = "G07", .title = "B007", .quantity = 3, .unitPrice = 20, .discount = 1,
                                 .amount = 60, .when = "2026-12-17 09:07:30"});
    rows::addReturn(db.raw(), {.supplier = "G07", .title = "B007", .price = 20, .quantity = 1, .amount = 20,
                               .reason = "破损", .when = "2026-12-17 10:07:30"});
    rows::addEmployee(db.raw(), {.account = "clerk9", .name = "新员工", .created = "2026-12-17 11:07:30"});
    rows::addLogin(db.raw(), {.account = "clerk9", .password = "x", .role = "售书员"});
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind), accountOf(kind));
    w->showTab(tab);
    // The catalogue on tab 0 is DataGrid1, so grid(1) is asked for there; other tabs' grids carry
    // the tab's number.
    QTableView *grid = w->grid(tab == 0 ? 1 : tab);
    QVERIFY(grid);
    int index = -1;
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        if (grid->model()->headerData(i, Qt::Horizontal).toString() == column)
            index = i;
    QVERIFY(index >= 0);
    // wholeColumnWidth gives the width the heading and every text of the column need.
    const int whole = wholeColumnWidth(grid, index);
    QVERIFY2(grid->columnWidth(index) >= whole,
             qPrintable(QStringLiteral("%1 wide for %2").arg(grid->columnWidth(index)).arg(whole)));
    QCOMPARE(messages.count(), 0);
}

// The manager's 员工信息 tab, showing when 创建员工帐号 closes, shows the employee just created.
void TestWorkspaces::staffTabShowsTheEmployeeCreated()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::Admin), accountOf(Workspace::Admin));
    w->showTab(5);
    // countRows reads the employee table directly.
    const int before = countRows(db.raw(), QStringLiteral("员工信息"));
    QCOMPARE(modelRows(w->grid(5)), before);

    bool created = false;
    // A zero-time timer fires inside the modal dialog's event loop once trigger has opened it; it
    // fills the form, registers and closes. If no such dialog is showing, it does nothing and
    // created stays false.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<FrmNewUser *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->TxtCard->setText(QStringLiteral("clerk5"));
        dialog->TxtUName->setText(QStringLiteral("第五位"));
        dialog->ComboShenFen->setEditText(QStringLiteral("售书员"));
        dialog->TxtUDiZhi->setText(QStringLiteral("青岚路5号"));
        dialog->CmdRegMe->click();
        // Only exactly one message, titled 注册成功, counts as success.
        created = messages.count() == 1 && messages.last().title == QStringLiteral("注册成功");
        dialog->CmdClose->click();
    });
    QAction *newUser = menuAction(w, QStringLiteral("MAdminM_newUser"));
    QVERIFY(newUser);
    newUser->trigger();
    QVERIFY(created);
    QCOMPARE(countRows(db.raw(), QStringLiteral("员工信息")), before + 1);
    // The staff tab stays current and has reread, so it shows the new employee.
    QCOMPARE(w->SSTabGuest->currentIndex(), 5);
    QCOMPARE(modelRows(w->grid(5)), before + 1);
    QCOMPARE(statusText(), QStringLiteral("员工信息"));
    QCOMPARE(messages.count(), 1);
}

void TestWorkspaces::tabShowingWhenADialogCloses_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("writes");
    QTest::addColumn<bool>("rereads");
    // tab is the tab shown, grid the number of the grid checked, writes the row dialogWrites adds,
    // and rereads whether that grid should then show it.
    QTest::newRow("catalogue") << Workspace::Guest << 0 << 1 << "title" << true;
    QTest::newRow("till's sales") << Workspace::BookSeller << 6 << 6 << "sale" << true;
    QTest::newRow("suppliers") << Workspace::CangGuan << 7 << 7 << "supplier" << true;
    QTest::newRow("search, words typed") << Workspace::Admin << 1 << 2 << "title" << false;
    QTest::newRow("feedback, name typed") << Workspace::Member << 3 << 3 << "feedback" << false;
}

// When a dialog opened from a workspace closes, the grid tab showing reads its rows again and
// shows what the dialog wrote; a tab with boxes keeps what is typed in them and its rows.
void TestWorkspaces::tabShowingWhenADialogCloses()
{
    QFETCH(Workspace, kind);
    QFETCH(int, tab);
    QFETCH(int, grid);
    QFETCH(QString, writes);
    QFETCH(bool, rereads);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    WorkspaceRole role = roleTable(kind);
    // An extra toolbar button whose opener runs dialogWrites.
    role.toolbar << ToolbarButton{QStringLiteral("write"), QStringLiteral("写"), QStringLiteral("写一行"),
                                  QStringLiteral("document-save"), workspace::open(&writingDialog)};
    FrmMain::setWorkspaceMakerForTesting([role](Workspace) -> WorkspaceFrame * { return new TestFrame(role); });
    WorkspaceFrame *w = openAs(roleOf(kind), accountOf(kind));
    QVERIFY(w);
    w->showTab(tab);
    // Tabs 1 and 3 have boxes; text typed there must survive the dialog.
    QLineEdit *typed = tab == 1 ? w->searchTab()->TxtKeyWords : tab == 3 ? w->feedbackTab()->TxtName : nullptr;
    if (typed)
        typed->setText(QStringLiteral("写了一半"));
    const int before = modelRows(w->grid(grid));
    const QString status = statusText();

    QSqlDatabase raw = db.raw();
    // Captures the raw connection and the choice by value, so the write works while the workspace
    // waits on the button.
    dialogWrites = [raw, writes] {
        if (writes == QLatin1String("title"))
            rows::addTitle(raw, {.number = "B009", .category = "01", .name = "新书", .stock = 1});
        else if (writes == QLatin1String("sale"))
            rows::addSale(raw, {.title = "B001", .quantity = 1, .card = "Guest", .discount = 1, .amount = 30,
                                .date = "2004-3-5."});
        else if (writes == QLatin1String("supplier"))
            rows::addSupplier(raw, {.number = "G09", .name = "新供应商"});
        else
            rows::addFeedback(raw, {.name = "赵六", .standing = "会员", .sex = "女", .employer = "未知",
                                    .address = "未知", .email = "未知", .text = "好", .when = "2004-03-05 09:00:00"});
    };
    w->Toolbar1_ButtonClick(QStringLiteral("write"));
    // Cleared so that no later opener writes rows.
    dialogWrites = nullptr;

    QCOMPARE(w->SSTabGuest->currentIndex(), tab);
    // A grid tab shows one more row; the search and feedback tabs keep the rows they had.
    QCOMPARE(modelRows(w->grid(grid)), before + (rereads ? 1 : 0));
    QCOMPARE(statusText(), status);
    if (typed)
        QCOMPARE(typed->text(), QStringLiteral("写了一半"));
    QCOMPARE(messages.count(), 0);
}

void TestWorkspaces::saleShortcutFromAnyControl_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    QTest::newRow("catalogue grid") << 0 << "DataGrid1";
    QTest::newRow("key words") << 1 << "TxtKeyWords";
    QTest::newRow("column choice") << 1 << "ComboLeiBie";
    QTest::newRow("level box") << 2 << "ComboDengJi";
    QTest::newRow("member list") << 2 << "DataGrid4";
    QTest::newRow("feedback text") << 3 << "TxtInfo";
    QTest::newRow("submit button") << 3 << "CmdSubmit";
    QTest::newRow("locked profile box") << 4 << "TxtQiT";
    QTest::newRow("sales list") << 6 << "DataGrid6";
}

void TestWorkspaces::saleShortcutFromAnyControl()
{
    QFETCH(int, tab);
    QFETCH(QString, control);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    // The sales clerk's workspace, logged in as admin.
    WorkspaceFrame *w = openAs(roleOf(Workspace::BookSeller), QStringLiteral("admin"));
    // Key events reach only an active window.
    QVERIFY(QTest::qWaitForWindowActive(FrmMain::instance()));
    w->showTab(tab);
    auto *focus = w->findChild<QWidget *>(control);
    QVERIFY(focus);
    focus->setFocus(Qt::OtherFocusReason);
    // A combo box may hand its focus to its own line edit, so the focus may be a child of the
    // named control.
    QCOMPARE(QApplication::focusWidget() == focus || focus->isAncestorOf(QApplication::focusWidget()), true);
    ModalCloser closer;
    // Ctrl+M is the sale item's shortcut and must work whatever control has the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
    // The sale dialog opened and was closed, and the tab did not change.
    QCOMPARE(closer.seen, QStringList{QStringLiteral("FrmBookSell|图书销售  选择图书")});
    QCOMPARE(w->SSTabGuest->currentIndex(), tab);
}

// The file is held open by this process: a descriptor of ours points at it (or at its journal).
static bool fileHeldOpen(const QString &path)
{
    // Resolved to the canonical path so that it compares with the links' targets.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // On Linux each entry of /proc/self/fd is a symbolic link to what that descriptor has open.
    for (const QString &fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)) {
        const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
        // A prefix match also catches companion files whose names extend the database path, such
        // as its journal.
        if (target.startsWith(file))
            return true;
    }
    return false;
}

void TestWorkspaces::dialogThatCannotLoadEndsTheProgramCleanly_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("table");   // what the dialog opens while it loads, taken away
    QTest::newRow("stock-in") << Workspace::CangGuan << "ruku" << "供应商";
    QTest::newRow("member browser") << Workspace::BookSeller << "HuiYuan" << "会员表";
    QTest::newRow("feedback manager") << Workspace::Admin << "info" << "客户反馈";
}

void TestWorkspaces::dialogThatCannotLoadEndsTheProgramCleanly()
{
    QFETCH(Workspace, kind);
    QFETCH(QString, key);
    QFETCH(QString, table);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind), accountOf(kind));
    QVERIFY(w);
    w->showTab(3);
    // Foreign keys are switched off so the drop is not refused by rows that refer to the table.
    exec(db.raw(), QStringLiteral("PRAGMA foreign_keys = OFF"));
    exec(db.raw(), QStringLiteral("DROP TABLE \"%1\"").arg(table));
    // The test's own connection is closed, so any descriptor still open at the end belongs to the
    // program.
    db.raw().close();

    ModalCloser closer;
    // The manager's feedback manager is a menu item, not a toolbar key.
    if (key == QLatin1String("info"))
        menuAction(w, QStringLiteral("MAdminI_guanLi"))->trigger();
    else
        w->Toolbar1_ButtonClick(key);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("连接数据库失败!")});
    QCOMPARE(messages.last().title, QStringLiteral("打开数据库出错"));
    QCOMPARE(m_ended, 1);
    QCOMPARE(closer.seen, QStringList());   // the dialog never showed
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!FrmMain::instance());
    // Nothing of the program may still be visible.
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    QVERIFY(!fileHeldOpen(db.path()));
}

void TestWorkspaces::firstShowingPlacesTheCatalogueGridByTheRules_data()
{
    QTest::addColumn<Workspace>("kind");
    for (Workspace kind : AllWorkspaces)
        QTest::newRow(qPrintable(rowPrefix(kind))) << kind;
}

void TestWorkspaces::firstShowingPlacesTheCatalogueGridByTheRules()
{
    QFETCH(Workspace, kind);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind), accountOf(kind));
    QVERIFY(QTest::qWaitForWindowExposed(FrmMain::instance()));
    QTableView *grid = w->browseTab()->DataGrid1;
    // The grid's corner in the tab control's coordinates, tab strip included, and its size, as
    // first shown.
    const QRect first(grid->mapTo(w->SSTabGuest, QPoint(0, 0)), grid->size());
    const bool firstFits = w->SSTabGuest->widget(0)->rect().contains(grid->geometry());

    // The rules: left 100, top 450 from the tab control's corner, tab strip included.
    const Rect r = w->geometryTwips().value(QStringLiteral("DataGrid1"));
    QCOMPARE(r.left, 100.0);
    QCOMPARE(r.top, 450.0);
    // Each twip value converted to pixels by the window's resolution; a twip is 1/1440 of an inch.
    const QRect rules(ui::twipsX(100, w), ui::twipsY(450, w), ui::twipsX(int(r.width), w), ui::twipsY(int(r.height), w));
    QCOMPARE(first, rules);
    QVERIFY(firstFits);

    // Showing another tab and coming back must not move the grid.
    w->showTab(1);
    w->showTab(0);
    const QRect again(grid->mapTo(w->SSTabGuest, QPoint(0, 0)), grid->size());
    QCOMPARE(again, first);

    // The activation may lay the window out before anything of it is on the screen (the main
    // window shows after it), and the showing need not bring another layout: the grid stands
    // where the rules put it all the same.
    std::unique_ptr<WorkspaceFrame> hidden(new TestFrame(roleTable(kind)));
    // An unattached frame with a size of its own, laid out by activate before it is shown.
    hidden->resize(900, 600);
    hidden->activate();
    hidden->show();
    QVERIFY(QTest::qWaitForWindowExposed(hidden.get()));
    QTableView *early = hidden->browseTab()->DataGrid1;
    // The expected corner is converted through w's resolution.
    QCOMPARE(early->mapTo(hidden->SSTabGuest, QPoint(0, 0)), QPoint(ui::twipsX(100, w), ui::twipsY(450, w)));
    QVERIFY(hidden->SSTabGuest->widget(0)->rect().contains(early->geometry()));
}

// --- Search ---------------------------------------------------------------------------------------

void TestWorkspaces::searchByButton_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<QString>("keywords");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("messages");   // title|text of each message
    QTest::addColumn<QString>("result");          // LabResult afterwards
    QTest::addColumn<int>("rows");                // rows in DataGrid2 afterwards
    // The label's text before any search; the guest's differs and is substituted in the test body.
    const QString initial = QStringLiteral("检索结果数");
    const QStringList none;
    // The words are checked before the column, so empty or placeholder words warn even when the
    // column is missing too.
    QTest::newRow("placeholder key words") << Workspace::BookSeller << "关键词" << "书名"
                                           << QStringList{"图书检索|请输入检索的关键词！"} << initial << 3;
    QTest::newRow("empty key words before the column") << Workspace::BookSeller << "" << "选择分类"
                                                       << QStringList{"图书检索|请输入检索的关键词！"} << initial << 3;
    QTest::newRow("placeholder column") << Workspace::BookSeller << "红楼" << "选择分类"
                                        << QStringList{"图书检索|请输入检索的依据！"} << initial << 3;
    QTest::newRow("empty column") << Workspace::BookSeller << "红楼" << "" << QStringList{"图书检索|请输入检索的依据！"} << initial << 3;
    // A hit shows no message, and DataGrid2 lists only the hits.
    QTest::newRow("title contains") << Workspace::BookSeller << "红楼" << "书名" << none << "共找到 1 条记录" << 1;
    QTest::newRow("letter case does not count") << Workspace::BookSeller << "C++" << "书名" << none << "共找到 2 条记录" << 2;
    QTest::newRow("full-width as an input method types them") << Workspace::BookSeller << "ｃ＋＋" << "书名" << none << "共找到 2 条记录" << 2;
    QTest::newRow("category name") << Workspace::BookSeller << "计算机" << "图书分类" << none << "共找到 2 条记录" << 2;
    // "%" and "_" are the fuzzy search's wildcards.
    QTest::newRow("percent in the words") << Workspace::BookSeller << "100%" << "内容简介" << none << "共找到 1 条记录" << 1;
    QTest::newRow("percent between words") << Workspace::BookSeller << "C%入门" << "内容简介" << none << "共找到 1 条记录" << 1;
    // A lone % matches every title: 3.
    QTest::newRow("lone percent") << Workspace::BookSeller << "%" << "书名" << none << "共找到 3 条记录" << 3;
    // c, +, then any one character: C++ Primer and c++ 实践 match, letter case aside.
    QTest::newRow("underscore") << Workspace::BookSeller << "c+_" << "书名" << none << "共找到 2 条记录" << 2;
    QTest::newRow("brackets") << Workspace::BookSeller << "[经典]" << "内容简介" << none << "共找到 1 条记录" << 1;
    QTest::newRow("quote") << Workspace::BookSeller << "O'Reilly" << "关键词" << none << "共找到 1 条记录" << 1;
    QTest::newRow("leading blank is searched") << Workspace::BookSeller << " 古典" << "关键词" << none << "共找到 1 条记录" << 1;
    // A single blank is searched as itself: the two titles that contain a space match.
    QTest::newRow("blank alone") << Workspace::BookSeller << " " << "书名" << none << "共找到 2 条记录" << 2;
    // 300 characters find nothing. The staff wording of "not found" has no trailing !.
    QTest::newRow("300 characters") << Workspace::BookSeller << QString(300, QLatin1Char('x')) << "作者"
                                    << QStringList{"图书检索|没有找到你要的相关记录"} << "共找到 0 条记录" << 0;
    // The guest's wording differs: a trailing ! and 相关记录 in the count.
    QTest::newRow("guest no hit") << Workspace::Guest << "无此书" << "书名"
                                  << QStringList{"图书检索|没有找到你要的相关记录!"} << "共找到 0 条相关记录" << 0;
    QTest::newRow("guest hit") << Workspace::Guest << "曹" << "作者" << none << "共找到 1 条相关记录" << 1;
    // 定价 is not among the eight columns the combo offers, so it is refused and the label and grid
    // stay as they were.
    QTest::newRow("column outside the eight") << Workspace::BookSeller << "30" << "定价"
                                              << QStringList{"检索错误|" + catalogueSearch::unknownColumnMessage("定价")} << initial << 3;
    // A column name carrying SQL is refused as unknown; the test then finds the Book table still
    // with 3 rows.
    QTest::newRow("column with SQL in it") << Workspace::BookSeller << "x" << "书名 FROM Book; DROP TABLE Book; --"
                                           << QStringList{"检索错误|" + catalogueSearch::unknownColumnMessage("书名 FROM Book; DROP TABLE Book; --")}
                                           << initial << 3;
}

void TestWorkspaces::searchByButton()
{
    QFETCH(Workspace, kind);
    QFETCH(QString, keywords);
    QFETCH(QString, column);
    QFETCH(QStringList, messages);
    QFETCH(QString, result);
    QFETCH(int, rows);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages shown;
    WorkspaceFrame *w = openAs(roleOf(kind));
    w->showTab(1);
    // The eight columns that can be searched.
    QCOMPARE(w->searchTab()->ComboLeiBie->count(), 8);
    w->searchTab()->TxtKeyWords->setText(keywords);
    w->searchTab()->ComboLeiBie->setEditText(column);   // typed, not picked
    w->searchTab()->CmdSearch->click();
    QStringList seen;
    for (const auto &m : shown.messages()) {
        seen << m.title + QLatin1Char('|') + m.text;
        QVERIFY(!m.waitCursor);   // the pointer is normal again before any message
    }
    QCOMPARE(seen, messages);
    if (!messages.isEmpty())
        QCOMPARE(shown.last().icon, messages.last().contains(QStringLiteral("没有找到")) ? Icon::Information : Icon::Warning);
    if (kind == Workspace::Guest && result == QStringLiteral("检索结果数"))
        result = QStringLiteral("检索结果");
    QCOMPARE(w->searchTab()->LabResult->text(), result);
    QCOMPARE(modelRows(w->searchTab()->DataGrid2), rows);
    // No search drops or changes the catalogue.
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT count(*) FROM Book")).toInt(), 3);
    // After a words warning the words box has the focus, its text selected for retyping.
    if (messages.value(0).endsWith(QStringLiteral("关键词！"))) {
        QCOMPARE(focusedName(), QStringLiteral("TxtKeyWords"));
        QCOMPARE(w->searchTab()->TxtKeyWords->selectedText(), w->searchTab()->TxtKeyWords->text());
    }
}

void TestWorkspaces::searchFromTheMenu_data()
{
    QTest::addColumn<int>("item");          // place in the menu
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("tab");           // current tab afterwards
    QTest::addColumn<QString>("result");
    // An answer equal to the default text does nothing for the number and category items, and an
    // empty answer stands for Cancel; tab 3 stays current.
    QTest::newRow("number, default does nothing") << 0 << "请输入你要检索的图书的编号，可以使用模糊检索。" << "图书编号" << "图书编号" << 3 << "检索结果数";
    QTest::newRow("number, cancel does nothing") << 0 << "请输入你要检索的图书的编号，可以使用模糊检索。" << "图书编号" << "" << 3 << "检索结果数";
    // B00 matches all three seeded titles, and the search tab comes to the front.
    QTest::newRow("number") << 0 << "请输入你要检索的图书的编号，可以使用模糊检索。" << "图书编号" << "B00" << 1 << "共找到 3 条相关记录";
    // For the title and key-word items the default text is searched like any answer and finds
    // nothing.
    QTest::newRow("title, default is searched") << 1 << "请输入你要检索的书名，可以使用模糊检索。" << "书名" << "书名" << 1 << "共找到 0 条相关记录";
    QTest::newRow("category, default does nothing") << 2 << "请输入你要检索的图书的分类名，可以使用模糊检索。" << "图书分类名" << "图书分类名" << 3 << "检索结果数";
    QTest::newRow("category") << 2 << "请输入你要检索的图书的分类名，可以使用模糊检索。" << "图书分类名" << "文学" << 1 << "共找到 1 条相关记录";
    QTest::newRow("author") << 3 << "请输入你要检索的图书的作者名，可以使用模糊检索。" << "作者" << "Lipp" << 1 << "共找到 1 条相关记录";
    QTest::newRow("key word, default is searched") << 4 << "请输入你要检索的图书的关键词，可以使用模糊检索。" << "关键词" << "关键词" << 1 << "共找到 0 条相关记录";
}

void TestWorkspaces::searchFromTheMenu()
{
    QFETCH(int, item);
    QFETCH(QString, prompt);
    QFETCH(QString, defaultText);
    QFETCH(QString, answer);
    QFETCH(int, tab);
    QFETCH(QString, result);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    // The warehouse keeper's search menu is named MCangGuan_find.
    WorkspaceFrame *w = openAs(roleOf(Workspace::CangGuan));
    w->showTab(3);
    // The text the scripted input box returns.
    messages.answerInput(answer);
    menuNamed(w, QStringLiteral("MCangGuan_find"))->actions().at(item)->trigger();
    QCOMPARE(messages.inputs().size(), 1);
    QCOMPARE(messages.inputs().first().prompt, prompt);
    QCOMPARE(messages.inputs().first().title, QStringLiteral("图书检索"));
    QCOMPARE(messages.inputs().first().defaultText, defaultText);
    QCOMPARE(w->SSTabGuest->currentIndex(), tab);
    QCOMPARE(w->searchTab()->LabResult->text(), result);
    // A zero count comes with the "not found" message.
    if (result.contains(QStringLiteral(" 0 ")))
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("没有找到你要的相关记录!")});
    // The menu writes neither its key words nor its column into the boxes.
    QCOMPARE(w->searchTab()->TxtKeyWords->text(), QStringLiteral("关键词"));
    QCOMPARE(w->searchTab()->ComboLeiBie->currentText(), QStringLiteral("选择分类"));
}

void TestWorkspaces::searchTabKeepsWordsAndCountAcrossEntries()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::Member));
    w->showTab(1);
    // A click in the key-word box selects its whole text.
    QVERIFY(QTest::qWaitForWindowExposed(FrmMain::instance()));
    // A click near the box's corner.
    QTest::mouseClick(w->searchTab()->TxtKeyWords, Qt::LeftButton, {}, QPoint(3, 3));
    // Runs pending events before the selection is read.
    QCoreApplication::processEvents();
    QCOMPARE(w->searchTab()->TxtKeyWords->selectedText(), QStringLiteral("关键词"));
    w->searchTab()->TxtKeyWords->setText(QStringLiteral("c++"));
    w->searchTab()->ComboLeiBie->setCurrentIndex(w->searchTab()->ComboLeiBie->findText(QStringLiteral("书名")));
    w->searchTab()->CmdSearch->click();
    QCOMPARE(modelRows(w->searchTab()->DataGrid2), 2);
    QCOMPARE(w->searchTab()->LabResult->text(), QStringLiteral("共找到 2 条记录"));
    // The button and the menu list the same rows; their count texts differ in the ending.
    messages.answerInput(QStringLiteral("c++"));
    menuNamed(w, QStringLiteral("MMember_find"))->actions().at(1)->trigger();
    QCOMPARE(w->searchTab()->LabResult->text(), QStringLiteral("共找到 2 条相关记录"));

    // Re-entering the tab lists the whole catalogue again (3 rows) and resets the column box to
    // its placeholder, yet keeps the words and the last count.
    w->showTab(0);
    w->showTab(1);
    QCOMPARE(modelRows(w->searchTab()->DataGrid2), 3);
    QCOMPARE(w->searchTab()->ComboLeiBie->currentText(), QStringLiteral("选择分类"));
    QCOMPARE(w->searchTab()->ComboLeiBie->itemText(0), QStringLiteral("图书编号"));
    QCOMPARE(w->searchTab()->TxtKeyWords->text(), QStringLiteral("c++"));
    QCOMPARE(w->searchTab()->LabResult->text(), QStringLiteral("共找到 2 条相关记录"));
    // The count keeps the size of its text through later layouts.
    w->layOutWindow();
    QCOMPARE(w->searchTab()->LabResult->size(), w->searchTab()->LabResult->sizeHint());
    QCOMPARE(messages.count(), 0);
}

// --- Member policy --------------------------------------------------------------------------------


void TestWorkspaces::searchCountsWidthAndCaseAlike_data()
{
    QTest::addColumn<QString>("keywords");   // as typed
    QTest::addColumn<QString>("title");      // the one title's 书名
    QTest::addColumn<bool>("found");
    // An input method in full-width mode types full-width letters, digits and signs.
    QTest::newRow("half-width finds full-width letters") << "java" << "ＪＡＶＡ编程" << true;
    QTest::newRow("full-width finds half-width letters") << "ｊａｖａ" << "Java编程" << true;
    QTest::newRow("full-width case") << "ＪＡＶＡ" << "ｊａｖａ入门" << true;
    QTest::newRow("ASCII case") << "JAVA" << "java编程" << true;
    // Each end of the letters, of either width, and the signs just outside them.
    QTest::newRow("Z typed lower") << "zhang" << "Zhang三" << true;
    QTest::newRow("A typed lower") << "an" << "ANNA" << true;
    QTest::newRow("z typed upper") << "ZHANG" << "zhang三" << true;
    QTest::newRow("a typed upper") << "AN" << "anna" << true;
    QTest::newRow("full-width A and Z") << "ＺＨＡＮＧ" << "zhang三" << true;
    QTest::newRow("full-width a and z") << "ｚｈａｎｇ" << "ZHANG三" << true;
    // ` and { lie next to the ASCII lower-case letters. A fold that moved every code in that range
    // down by 32 would turn ` into @ and { into [, so these must not match.
    QTest::newRow("@ is no letter") << "`" << "@" << false;
    QTest::newRow("[ is no letter") << "{" << "[" << false;
    // ！ and ～ are the first and last full-width ASCII signs and fold to ! and ~.
    QTest::newRow("first full-width sign") << "！" << "!" << true;
    QTest::newRow("last full-width sign") << "～" << "~" << true;
    // ￮ is the last of the half-width forms and folds to ○.
    QTest::newRow("last half-width form") << "￮" << "○" << true;
    QTest::newRow("full-width digits") << "２０２４" << "2024年鉴" << true;
    QTest::newRow("half-width digits") << "2024" << "２０２４年鉴" << true;
    QTest::newRow("full-width signs") << "ｃ＋＋" << "C++ Primer" << true;
    QTest::newRow("half-width signs") << "C#" << "Ｃ＃入门" << true;
    QTest::newRow("full-width brackets") << "（第２版）" << "红楼梦(第2版)" << true;
    QTest::newRow("full-width yen") << "￥" << "¥30 特价" << true;
    QTest::newRow("ideographic space") << "java　编程" << "Java 编程" << true;
    // An ASCII blank is a character of its own; only the ideographic space folds to it.
    QTest::newRow("a blank still counts") << "java 编程" << "Java编程" << false;
    // Letter case beyond ASCII.
    QTest::newRow("Latin-1") << "ä" << "ÄRGER IM BÜRO" << true;
    QTest::newRow("Latin-1 upper") << "BÜRO" << "ärger im büro" << true;
    QTest::newRow("Greek") << "ω" << "ΩΜΕΓΑ" << true;
    QTest::newRow("Cyrillic") << "пушкин" << "ПУШКИН" << true;
    QTest::newRow("beyond the first plane") << "𐐨" << "𐐀" << true;
    QTest::newRow("another letter") << "javb" << "ＪＡＶＡ" << false;
    QTest::newRow("longer than the title") << "javaa" << "ＪＡＶＡ" << false;
    // The wildcards, typed half-width or full-width (the same sign either way).
    QTest::newRow("percent") << "java%编程" << "ＪＡＶＡ高级编程" << true;
    // _ stands for any one character, so ja_a finds ＪＡＶＡ.
    QTest::newRow("underscore") << "ja_a" << "ＪＡＶＡ" << true;
    QTest::newRow("underscores") << "j___编程" << "ＪＡＶＡ编程" << true;
    // Exactly one character may stand between j and va, and 编程 must follow va directly, which the
    // blank in the title prevents.
    QTest::newRow("underscore is one character") << "j_va编程" << "Java 编程" << false;
    QTest::newRow("full-width percent") << "ｊａｖａ％编程" << "Java高级编程" << true;
    QTest::newRow("full-width underscore") << "ｊ＿ｖａ" << "java" << true;
    // Chinese characters match themselves alone.
    QTest::newRow("Chinese") << "编程" << "ＪＡＶＡ编程" << true;
    QTest::newRow("other Chinese") << "编程" << "ＪＡＶＡ编写" << false;
    QTest::newRow("traditional form") << "書" << "书名" << false;
    // "_" stands for a whole character, never for a half of one.
    QTest::newRow("underscore, four bytes") << "书_名" << "书𠮷名" << true;
    QTest::newRow("two underscores, one character") << "书__名" << "书𠮷名" << false;
}

void TestWorkspaces::searchCountsWidthAndCaseAlike()
{
    QFETCH(QString, keywords);
    QFETCH(QString, title);
    QFETCH(bool, found);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    QVERIFY(rows::addCategory(db.raw(), {.number = QStringLiteral("01"), .name = QStringLiteral("计算机"), .parent = QStringLiteral("01")}));
    QVERIFY(rows::addTitle(db.raw(), {.number = QStringLiteral("B001"), .category = QStringLiteral("01"), .name = title,
                                      .price = 30, .stock = 1}));
    // The source counts the rows on its own connection; its grid reads them on a read-only one.
    data::DataSource source;
    // An invalid result means no error.
    QVERIFY(!source.open().isValid());
    source.model();   // the tab's grid is made before its first search
    QVERIFY(!catalogueSearch::search(source, QStringLiteral("书名"), keywords).isValid());
    // sourceRows counts through the source, and the model is read as the grid would read it.
    QCOMPARE(sourceRows(source), found ? 1 : 0);
    QCOMPARE(source.model()->rowCount(), found ? 1 : 0);
    if (found)
        QCOMPARE(source.model()->index(0, int(source.model()->columnNames().indexOf(QStringLiteral("书名")))).data().toString(), title);
}
void TestWorkspaces::readOnlyPolicyLookUp()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // A NULL gift must show as an empty box.
    exec(db.raw(), QStringLiteral("UPDATE 会员政策 SET 赠送礼品 = NULL WHERE 会员级别 = '★★★☆☆'"));
    ScriptedMessages messages;
    // The guest and the sales clerk see the policy without the editor.
    for (Workspace kind : {Workspace::Guest, Workspace::BookSeller}) {
        WorkspaceFrame *w = openAs(roleOf(kind));
        w->showTab(2);
        QCOMPARE(w->policyTab()->ComboDengJi->currentText(), QStringLiteral("请选择会员级别"));
        // The five levels.
        QCOMPARE(w->policyTab()->ComboDengJi->count(), 5);
        QCOMPARE(w->policyTab()->ComboJinE->currentText(), QStringLiteral("金额"));
        QCOMPARE(w->policyTab()->ComboDaZhe->currentText(), QStringLiteral("打折比率"));
        pickLevel(w, QStringLiteral("★★★☆☆"));
        QCOMPARE(w->policyTab()->ComboJinE->currentText(), QStringLiteral("500"));
        // Looking a level up leaves only its own amount and ratio in the lists.
        QCOMPARE(w->policyTab()->ComboJinE->count(), 1);
        QCOMPARE(w->policyTab()->ComboDaZhe->currentText(), QStringLiteral("0.85"));
        QCOMPARE(w->policyTab()->ComboDaZhe->count(), 1);
        QCOMPARE(w->policyTab()->TxtLiPin->text(), QString());
        QCOMPARE(w->policyTab()->TxtQT->toPlainText(), QStringLiteral("累计购书满500元即升为三星会员，购书享八五折。"));
        QVERIFY(w->policyTab()->TxtLiPin->isReadOnly() && w->policyTab()->TxtQT->isReadOnly() && w->policyTab()->ComboJinE->lineEdit()->isReadOnly());
        // These roles have no 确定 button.
        QVERIFY(!w->policyTab()->CmdOK);
        // Re-entering the tab resets the boxes with lists but keeps the gift and the remark.
        w->showTab(0);
        w->showTab(2);
        QCOMPARE(w->policyTab()->ComboJinE->currentText(), QStringLiteral("金额"));
        QCOMPARE(w->policyTab()->TxtQT->toPlainText(), QStringLiteral("累计购书满500元即升为三星会员，购书享八五折。"));
        // Closed and flushed before the next role opens.
        FrmMain::closeQuietly();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(messages.count(), 0);

    // A level still listed in the box but gone from the table.
    exec(db.raw(), QStringLiteral("DELETE FROM 会员政策 WHERE 会员级别 = '★★☆☆☆'"));
    WorkspaceFrame *w = openAs(roleOf(Workspace::Member));
    w->showTab(2);
    pickLevel(w, QStringLiteral("★★☆☆☆"));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("数据丢失！请与程序员联系！")});
    QCOMPARE(messages.last().title, QStringLiteral("数据库错误"));
    QCOMPARE(w->policyTab()->ComboJinE->currentText(), QStringLiteral("金额"));
}

void TestWorkspaces::policyEditor_data()
{
    QTest::addColumn<QString>("picked");   // the level picked from the list, "" for none
    QTest::addColumn<QString>("level");    // then the text of the level box
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QString>("gift");
    QTest::addColumn<QString>("message");  // title|text
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("stored");   // the shown level's row afterwards: 会员标准|打折|赠送礼品|备注
    const QString star3 = QStringLiteral("★★★☆☆");
    // The ★★★☆☆ row as the test database holds it.
    const QString original = QStringLiteral("500|0.85|精装笔记本一本|累计购书满500元即升为三星会员，购书享八五折。");
    // With no level picked, the level check comes first and nothing is written.
    QTest::newRow("no level picked: level first") << "" << "请选择会员级别" << "金额" << "请选择打折比率" << ""
                                                  << "会员标准|请选择会员级别！" << "ComboDengJi" << QString();
    QTest::newRow("amount before ratio") << star3 << star3 << "金额" << "请选择打折比率" << "x"
                                         << "会员标准|请选择该等级金额标准！" << "ComboJinE" << original;
    QTest::newRow("empty amount") << star3 << star3 << "" << "0.9" << "x" << "会员标准|请选择该等级金额标准！" << "ComboJinE" << original;
    QTest::newRow("ratio placeholder") << star3 << star3 << "600" << "请选择打折比率" << "x"
                                       << "会员标准|请选择该等级打折比率！" << "ComboDaZhe" << original;
    // Ratios of 0, 1.4 and -0.5 are refused; later rows store 0.3 and 1.0, the latter as 1.
    QTest::newRow("ratio 0") << star3 << star3 << "600" << "0" << "x" << "会员标准|该等级打折比率制定有误！" << "ComboDaZhe" << original;
    QTest::newRow("ratio 1.4") << star3 << star3 << "600" << "1.4" << "x" << "会员标准|该等级打折比率制定有误！" << "ComboDaZhe" << original;
    QTest::newRow("ratio -0.5") << star3 << star3 << "600" << "-0.5" << "x" << "会员标准|该等级打折比率制定有误！" << "ComboDaZhe" << original;
    // A ratio that is no number is an update error, and no focus is checked.
    QTest::newRow("ratio not a number") << star3 << star3 << "600" << "九折" << "x"
                                        << "更新错误|打折比率必须是一个数，例如 0.9。" << "" << original;
    QTest::newRow("amount not a number") << star3 << star3 << "五百" << "0.9" << "x"
                                         << "更新错误|金额标准必须是一个整数，例如 500。" << "" << original;
    // A quote in the amount is refused as not an integer.
    QTest::newRow("amount with quotes") << star3 << star3 << "5'0" << "0.9" << "x"
                                        << "更新错误|金额标准必须是一个整数，例如 500。" << "" << original;
    // An empty gift is stored as 无 and shown so.
    QTest::newRow("ratio 0.3, empty gift stores 无") << star3 << star3 << "650" << "0.3" << ""
                                                    << "会员政策|当前等级标准更新成功！" << "" << "650|0.3|无|累计购书满500元即升为三星会员，购书享八五折。";
    QTest::newRow("ratio 1.0 typed") << star3 << star3 << "1000" << "1.0" << "书签"
                                     << "会员政策|当前等级标准更新成功！" << "" << "1000|1|书签|累计购书满500元即升为三星会员，购书享八五折。";
    // A typed level must be one of the five.
    QTest::newRow("typed level outside the five") << star3 << "★★★" << "600" << "0.9" << "x"
                                                  << "会员标准|请选择会员级别！" << "ComboDengJi" << QString();
    // The boxes still hold the remark looked up for ★★★☆☆; what is shown goes into the row shown.
    QTest::newRow("typed level is the one written") << star3 << "★★☆☆☆" << "350" << "0.88" << "帆布书袋一个"
                                                    << "会员政策|当前等级标准更新成功！" << ""
                                                    << "350|0.88|帆布书袋一个|累计购书满500元即升为三星会员，购书享八五折。";
}

void TestWorkspaces::policyEditor()
{
    QFETCH(QString, picked);
    QFETCH(QString, level);
    QFETCH(QString, amount);
    QFETCH(QString, ratio);
    QFETCH(QString, gift);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, stored);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    const QStringList before = policyRows(db.raw());
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::Admin));
    w->showTab(2);
    // Before a pick the lists hold every choice: 14 amounts and 11 ratios.
    QCOMPARE(w->policyTab()->ComboJinE->count(), 14);
    QCOMPARE(w->policyTab()->ComboDaZhe->count(), 11);
    QCOMPARE(w->policyTab()->ComboDaZhe->currentText(), QStringLiteral("请选择打折比率"));
    QCOMPARE(w->policyTab()->TxtLiPin->toolTip(), QStringLiteral("没有礼品请留空"));
    if (!picked.isEmpty()) {
        pickLevel(w, picked);
        // After a pick they narrow to 5 amounts and 8 ratios without 1.0, although a typed 1.0 is
        // accepted.
        QCOMPARE(w->policyTab()->ComboJinE->count(), 5);
        QCOMPARE(w->policyTab()->ComboDaZhe->count(), 8);
        QCOMPARE(w->policyTab()->ComboDaZhe->findText(QStringLiteral("1.0")), -1);
    }
    w->policyTab()->ComboDengJi->setEditText(level);
    w->policyTab()->ComboJinE->setEditText(amount);
    w->policyTab()->ComboDaZhe->setEditText(ratio);
    w->policyTab()->TxtLiPin->setText(gift);
    w->policyTab()->CmdOK->click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title + QLatin1Char('|') + messages.last().text, message);
    if (!focus.isEmpty())
        QCOMPARE(focusedName(), focus);

    QStringList after = policyRows(db.raw());
    if (stored.isEmpty()) {
        QCOMPARE(after, before);
        return;
    }
    // Only the shown level's row may change.
    int index = -1;
    for (int i = 0; i < before.size(); ++i)
        if (before[i].startsWith(level + QLatin1Char('|')))
            index = i;
    QVERIFY(index >= 0);
    for (int i = 0; i < after.size(); ++i) {
        if (i == index)
            QCOMPARE(after[i], level + QLatin1Char('|') + stored);
        else
            QCOMPARE(after[i], before[i]);
    }
    // A stored empty gift is written back into the box as 无.
    if (message.endsWith(QStringLiteral("成功！")) && gift.isEmpty())
        QCOMPARE(w->policyTab()->TxtLiPin->text(), QStringLiteral("无"));
}

void TestWorkspaces::policyPickThatCannotReadKeepsTheLevelShown_data()
{
    QTest::addColumn<QString>("read");      // the level read first, "" for none
    QTest::addColumn<QString>("shown");     // the level box after the pick that cannot read
    QTest::addColumn<QString>("message");   // 确定's, title|text
    QTest::newRow("after a level was read") << "★☆☆☆☆" << "★☆☆☆☆" << "会员政策|当前等级标准更新成功！";
    QTest::newRow("before any level was read") << "" << "请选择会员级别" << "会员标准|请选择会员级别！";
}

// The editor picks the next level by the down key while the disk fails: the level box goes back
// to the level whose figures the boxes show, and a save with the disk sound again writes them
// into no other level's row.
void TestWorkspaces::policyPickThatCannotReadKeepsTheLevelShown()
{
    QFETCH(QString, read);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    const QStringList before = policyRows(db.raw());
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::Admin));
    w->showTab(2);
    PolicyTab *tab = w->policyTab();
    if (!read.isEmpty())
        pickLevel(w, read);
    // What the boxes show before the failing pick; all of it must survive that pick.
    const QString amount = tab->ComboJinE->currentText(), ratio = tab->ComboDaZhe->currentText();
    const QString gift = tab->TxtLiPin->text(), remark = tab->TxtQT->toPlainText();

    tab->ComboDengJi->setFocus();
    disk.fail();
    // The down key changes the combo's index as a user pick does and emits activated, whose read
    // fails.
    QTest::keyClick(tab->ComboDengJi, Qt::Key_Down);
    disk.heal();
    QCOMPARE(messages.titles(), QStringList(QStringLiteral("数据库错误")));
    QVERIFY2(messages.last().text.startsWith(FailingDisk::shownText()), qPrintable(messages.last().text));
    QCOMPARE(tab->ComboDengJi->currentText(), shown);
    QCOMPARE(tab->ComboJinE->currentText(), amount);
    QCOMPARE(tab->ComboDaZhe->currentText(), ratio);
    QCOMPARE(tab->TxtLiPin->text(), gift);
    QCOMPARE(tab->TxtQT->toPlainText(), remark);

    // Saving now either writes the boxes' unchanged figures back into the shown level's own row or
    // refuses when no level was read; either way the table stays as before.
    tab->CmdOK->click();
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.last().title + QLatin1Char('|') + messages.last().text, message);
    QCOMPARE(policyRows(db.raw()), before);
}

// --- Feedback -------------------------------------------------------------------------------------

void TestWorkspaces::feedbackSubmit_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("female");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("unitAfter");   // the unit box afterwards
    // An empty name stops at the first check, before any default is written.
    QTest::newRow("name empty: nothing else happens") << Workspace::Guest << "" << false << "" << "好" << "请输入你的姓名!" << "TxtName" << "";
    // An empty message is found only after the blank boxes received 未知.
    QTest::newRow("message empty: defaults written first") << Workspace::Member << "张三" << false << "" << "" << "请填写反馈信息!" << "TxtInfo" << "未知";
    QTest::newRow("member, defaults stored") << Workspace::Member << "张三" << false << "" << "多进新书\n谢谢" << "感谢你的意见或建议！" << "" << "";
    QTest::newRow("300 characters") << Workspace::BookSeller << QString(300, QChar(0x540D)) << false << "" << QString(300, QLatin1Char('%'))
                                    << "感谢你的意见或建议！" << "" << "";
    // A name of blanks, a quote in the unit, and % and brackets in the text are stored as typed.
    QTest::newRow("manager, 女, blanks accepted") << Workspace::Admin << "  " << true << "青岚'大学" << "100% [好]" << "感谢你的意见或建议！" << "" << "";
}

void TestWorkspaces::feedbackSubmit()
{
    QFETCH(Workspace, kind);
    QFETCH(QString, name);
    QFETCH(bool, female);
    QFETCH(QString, unit);
    QFETCH(QString, info);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, unitAfter);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind));
    w->showTab(3);
    w->feedbackTab()->TxtName->setText(name);
    (female ? w->feedbackTab()->SexFemail : w->feedbackTab()->SexMan)->setChecked(true);
    w->feedbackTab()->TxtDanWei->setText(unit);
    w->feedbackTab()->TxtInfo->setPlainText(info);
    w->feedbackTab()->CmdSubmit->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QStringLiteral("信息反馈"));
    // No expected focus means the entry is stored.
    const bool stored = focus.isEmpty();
    QCOMPARE(messages.last().icon, stored ? Icon::Information : Icon::Warning);
    // The seeded feedback row plus the one stored now.
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT count(*) FROM 客户反馈")).toInt(), stored ? 2 : 1);
    if (!stored) {
        QCOMPARE(focusedName(), focus);
        QCOMPARE(w->feedbackTab()->TxtDanWei->text(), unitAfter);
        // The e-mail box shows the same default as the unit box.
        QCOMPARE(w->feedbackTab()->TxtEmail->text(), unitAfter);
        return;
    }
    QSqlQuery q(db.raw());
    // Newest row first.
    QVERIFY(q.exec(QStringLiteral("SELECT 姓名, 身份, 性别, 单位, 地址, 电子邮件, 反馈信息, 反馈日期 FROM 客户反馈 ORDER BY 编号 DESC")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), name);
    // The standing stored is the role text the workspace opened with.
    QCOMPARE(q.value(1).toString(), roleOf(kind));
    QCOMPARE(q.value(2).toString(), female ? QStringLiteral("女") : QStringLiteral("男"));
    QCOMPARE(q.value(3).toString(), unit.isEmpty() ? QStringLiteral("未知") : unit);
    QCOMPARE(q.value(4).toString(), QStringLiteral("未知"));
    QCOMPARE(q.value(5).toString(), QStringLiteral("未知"));
    QCOMPARE(q.value(6).toString(), info);
    // The fixed clock's time, as text.
    QCOMPARE(q.value(7).toString(), QStringLiteral("2004-03-05 09:07:30"));
    // Reset: five boxes empty, the sex choice kept; the list shows the new record at once.
    for (QLineEdit *box : {w->feedbackTab()->TxtName, w->feedbackTab()->TxtDanWei, w->feedbackTab()->TxtDiZhi, w->feedbackTab()->TxtEmail})
        QCOMPARE(box->text(), QString());
    QCOMPARE(w->feedbackTab()->TxtInfo->toPlainText(), QString());
    QCOMPARE(w->feedbackTab()->SexFemail->isChecked(), female);
    QCOMPARE(modelRows(w->feedbackTab()->DataGrid3), 2);
}

void TestWorkspaces::multiLineBoxesPassTabOn_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("next");   // the control Tab moves to
    QTest::newRow("member's feedback") << Workspace::Member << 3 << "TxtInfo" << "CmdSubmit";
    QTest::newRow("manager's feedback") << Workspace::Admin << 3 << "TxtInfo" << "CmdSubmit";
    QTest::newRow("policy's other") << Workspace::Admin << 2 << "TxtQT" << "CmdOK";
    QTest::newRow("shop's description") << Workspace::Admin << 4 << "TxtShopJianJie" << "TxtDianHua";
    QTest::newRow("shop's other") << Workspace::Admin << 4 << "TxtQiT" << "CmdSet";
    QTest::newRow("guest's motto") << Workspace::Guest << 2 << "TxtUMemo" << "CmdRegMe";
}

// A multi-line box of a tab is one stop of the tab order: Tab and Shift+Tab move the focus on
// and back and write no tab character; what is typed around them, by keys and through an input
// method, is all the box holds. The feedback's 确定 and the registration's 注册 are reached by Tab
// and store the text as typed.
void TestWorkspaces::multiLineBoxesPassTabOn()
{
    QFETCH(Workspace, kind);
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, next);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind));
    QVERIFY(QTest::qWaitForWindowActive(FrmMain::instance()));
    w->showTab(tab);
    QWidget *page = w->SSTabGuest->widget(tab);
    auto *memo = page->findChild<QPlainTextEdit *>(box);
    QVERIFY(memo);
    // Emptied so the checks see only what the test types.
    memo->setPlainText(QString());
    // TabFocusReason, as if arriving by Tab.
    memo->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(memo, QStringLiteral("a"));
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(focusedName(), next);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), box);
    QTest::keyClicks(memo, QStringLiteral("b"));
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(focusedName(), next);
    QCOMPARE(memo->toPlainText(), QStringLiteral("ab"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Through the input method helpers: a composing string, then the committed text. Only the
    // committed 反馈 may end up in the box.
    compose(memo, QStringLiteral("fan kui"));
    commit(memo, QStringLiteral("反馈"));
    QTest::keyClick(memo, Qt::Key_Tab);
    QCOMPARE(focusedName(), next);
    QCOMPARE(memo->toPlainText(), QStringLiteral("ab反馈"));

    if (box == QStringLiteral("TxtUMemo")) {
        w->policyTab()->TxtCard->setText(QStringLiteral("m700"));
        w->policyTab()->TxtUName->setText(QStringLiteral("王五"));
        w->policyTab()->TxtUDanWei->setText(QStringLiteral("青岚中学"));
        w->policyTab()->TxtUDiZhi->setText(QStringLiteral("青岚路5号"));
        // No keeps the guest in the workspace after the success question.
        messages.answer(Answer::No);
        // Space on the focused 注册 button presses it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(messages.titles(), QStringList{QStringLiteral("注册成功")});
        QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT 人生格言 FROM 会员表 WHERE 会员卡号 = 'm700'")).toString(),
                 QStringLiteral("ab反馈"));
        return;
    }
    // Boxes other than the feedback text stop after the focus checks.
    if (box != QStringLiteral("TxtInfo"))
        return;
    w->feedbackTab()->TxtName->setText(QStringLiteral("王五"));
    // Space on the focused 确定 button submits.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("感谢你的意见或建议！")});
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT 反馈信息 FROM 客户反馈 ORDER BY 编号 DESC LIMIT 1")).toString(),
             QStringLiteral("ab反馈"));
}

void TestWorkspaces::gridsAreOneStopOfTheTabOrder_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("grid");
    QTest::newRow("catalogue") << Workspace::Admin << 0 << "DataGrid1";
    QTest::newRow("member list") << Workspace::Admin << 2 << "DataGrid4";
    QTest::newRow("feedback list") << Workspace::Admin << 3 << "DataGrid3";
    QTest::newRow("suppliers") << Workspace::Admin << 6 << "DataGrid6";
    QTest::newRow("sales list") << Workspace::BookSeller << 6 << "DataGrid6";
}

// A workspace tab's grid is one stop of the tab order, as a dialog's is: the arrow keys move
// within it, Tab leaves it and Shift+Tab comes back to it.
void TestWorkspaces::gridsAreOneStopOfTheTabOrder()
{
    QFETCH(Workspace, kind);
    QFETCH(int, tab);
    QFETCH(QString, grid);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    // A second feedback row, so the feedback list has two rows to move between.
    rows::addFeedback(db.raw(), {.name = QStringLiteral("赵六"), .standing = QStringLiteral("游客"), .sex = QStringLiteral("女"),
                                 .employer = QStringLiteral("未知"), .address = QStringLiteral("未知"),
                                 .email = QStringLiteral("未知"), .text = QStringLiteral("营业时间长些"),
                                 .when = QStringLiteral("2004-03-02 12:00:00")});
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind));
    QVERIFY(QTest::qWaitForWindowActive(FrmMain::instance()));
    w->showTab(tab);
    auto *view = w->SSTabGuest->widget(tab)->findChild<QTableView *>(grid);
    QVERIFY(view);
    QVERIFY(modelRows(view) >= 2);
    view->setFocus(Qt::TabFocusReason);
    view->setCurrentIndex(view->model()->index(0, 0));
    // Down moves the current row within the grid.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->currentIndex().row(), 1);
    QCOMPARE(focusedName(), grid);
    // Tab leaves the grid instead of moving between its cells.
    QTest::keyClick(view, Qt::Key_Tab);
    QVERIFY2(focusedName() != grid, "Tab stays in the grid");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedName(), grid);
    QCOMPARE(messages.count(), 0);
}

void TestWorkspaces::gridSaysABlockItCannotRead_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("grid");
    QTest::newRow("catalogue") << Workspace::CangGuan << 0 << "DataGrid1";
    QTest::newRow("sales list") << Workspace::BookSeller << 6 << "DataGrid6";
}

// A grid that cannot read its next block as it is scrolled to its end says so in the tab's
// database message, keeps the rows it shows, and reads the rest when it is scrolled there again
// once the disk is sound.
void TestWorkspaces::gridSaysABlockItCannotRead()
{
    QFETCH(Workspace, kind);
    QFETCH(int, tab);
    QFETCH(QString, grid);
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Three blocks: two full ones and a last one of 100 rows.
    const int rows = 2 * data::GridModel::FetchRows + 100;
    addNumberedTitles(db.raw(), rows);
    // One sale per title, so the sales list is as long as the catalogue.
    exec(db.raw(), QStringLiteral("INSERT INTO 售书记录 (图书编号, 数量, 会员卡号, 实际打折, 实收金额, 日期) "
                                  "SELECT 图书编号, 1, 'Guest', 1, 10, '2004-3-5.' FROM Book"));
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind));
    QVERIFY(QTest::qWaitForWindowActive(FrmMain::instance()));
    w->showTab(tab);
    auto *view = w->SSTabGuest->widget(tab)->findChild<QTableView *>(grid);
    QVERIFY(view);
    // Only the first block is read at entry.
    QCOMPARE(view->model()->rowCount(), data::GridModel::FetchRows);
    view->setFocus(Qt::TabFocusReason);
    view->setCurrentIndex(view->model()->index(0, 0));
    QCOMPARE(messages.count(), 0);

    // Each try says so once, and the rows shown stay.
    disk.fail();
    for (int tries = 1; tries <= 2; ++tries) {
        // Ctrl+End asks for the last row, which needs the next block.
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(messages.count(), tries);
        QCOMPARE(messages.last().title, QStringLiteral("数据库错误"));
        QCOMPARE(messages.last().icon, Icon::Warning);
        QVERIFY2(messages.last().text.startsWith(FailingDisk::shownText()), qPrintable(messages.last().text));
        QCOMPARE(view->model()->rowCount(), data::GridModel::FetchRows);
        QVERIFY(view->model()->index(data::GridModel::FetchRows - 1, 0).data().isValid());
    }
    disk.heal();

    // Ctrl+End again, on the last row shown, reads on.
    for (int key = 0; key < 4 && view->currentIndex().row() < rows - 1; ++key)
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view->model()->rowCount(), rows);
    QCOMPARE(view->currentIndex().row(), rows - 1);
    // No new messages once the disk is sound.
    QCOMPARE(messages.count(), 2);
}

// A wheel notch or a press on the scroll bar is one move, however many parts of the grid it is
// handed to (the viewport, the scroll bar, the view): with the disk failing each says the block
// once, and once the disk is sound the same move reads on.
void TestWorkspaces::gridSaysABlockOnceAMove_data()
{
    QTest::addColumn<QString>("move");
    QTest::newRow("wheel notch down") << "wheel";
    QTest::newRow("press on the scroll bar") << "scroll bar";
}

void TestWorkspaces::gridSaysABlockOnceAMove()
{
    QFETCH(QString, move);
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // One full block plus 100 rows.
    const int rows = data::GridModel::FetchRows + 100;
    addNumberedTitles(db.raw(), rows);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::Admin));
    QVERIFY(QTest::qWaitForWindowActive(FrmMain::instance()));
    w->showTab(0);
    auto *view = w->SSTabGuest->widget(0)->findChild<QTableView *>(QStringLiteral("DataGrid1"));
    QVERIFY(view);
    view->setFocus(Qt::TabFocusReason);
    view->setCurrentIndex(view->model()->index(0, 0));
    QScrollBar *bar = view->verticalScrollBar();

    // Each notch carries a later timestamp than the one before.
    ulong time = 1000;
    const auto makeMove = [&] {
        if (move == QStringLiteral("wheel")) {
            const QPointF at(view->viewport()->rect().center());
            // One notch downward: an angle delta of -120, a standard wheel step.
            QWheelEvent notch(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            notch.setTimestamp(++time);
            QApplication::sendEvent(view->viewport(), &notch);
        } else {
            // A press low on the track, one bar width plus two pixels above the bar's bottom edge.
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() - 2));
        }
    };

    disk.fail();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);   // to the last row shown, at the bottom
    QCOMPARE(messages.count(), 1);
    // The bar is at its end, so any further move down asks for the next block.
    QCOMPARE(bar->value(), bar->maximum());
    for (int moves = 1; moves <= 2; ++moves) {
        makeMove();
        QCOMPARE(messages.count(), 1 + moves);
        QCOMPARE(messages.last().title, QStringLiteral("数据库错误"));
        QCOMPARE(view->model()->rowCount(), data::GridModel::FetchRows);
    }
    disk.heal();
    makeMove();
    QCOMPARE(messages.count(), 3);
    QCOMPARE(view->model()->rowCount(), rows);
}

void TestWorkspaces::feedbackStoreFailureKeepsTheTexts()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // A trigger that aborts every insert with a message the test looks for.
    exec(db.raw(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 客户反馈 BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::BookSeller));
    w->showTab(3);
    // An activation while tab 3 is shown points nothing of the feedback tab elsewhere.
    w->activate();
    w->feedbackTab()->TxtName->setText(QStringLiteral("王五"));
    w->feedbackTab()->TxtInfo->setPlainText(QStringLiteral("意见"));
    w->feedbackTab()->CmdSubmit->click();
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("数据库错误")});
    QVERIFY(messages.last().text.contains(QStringLiteral("disk full")));
    QCOMPARE(w->feedbackTab()->TxtName->text(), QStringLiteral("王五"));
    // The defaults were written into the blank boxes before the store failed, and they stay.
    QCOMPARE(w->feedbackTab()->TxtDanWei->text(), QStringLiteral("未知"));
    QCOMPARE(w->feedbackTab()->TxtInfo->toPlainText(), QStringLiteral("意见"));
    exec(db.raw(), QStringLiteral("DROP TRIGGER refuse"));
    w->feedbackTab()->CmdSubmit->click();
    QCOMPARE(messages.last().text, QStringLiteral("感谢你的意见或建议！"));
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT count(*) FROM 客户反馈")).toInt(), 1);
    // No seed here, so the catalogue stays empty.
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT count(*) FROM Book")).toInt(), 0);
}

// --- Shop profile ---------------------------------------------------------------------------------

void TestWorkspaces::shopProfileUpdate_data()
{
    QTest::addColumn<QStringList>("emptied");   // boxes emptied before the update
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("showingWu");  // boxes that show 无 afterwards
    // The first empty box in the order name, description, telephone, contact, address is reported.
    // The contact row shows the mobile default already written when its check fails; the name row
    // shows none written yet.
    QTest::newRow("name first, defaults not yet written") << QStringList{"TxtShopName", "TxtShouJi"} << "请输入您的书店名称！" << "TxtShopName" << QStringList{};
    QTest::newRow("description") << QStringList{"TxtShopJianJie"} << "请输入您的书店简介！" << "TxtShopJianJie" << QStringList{};
    QTest::newRow("telephone") << QStringList{"TxtDianHua", "TxtMail"} << "请输入您的电话！" << "TxtDianHua" << QStringList{};
    QTest::newRow("contact before address") << QStringList{"TxtShopDiZhi", "TxtLianXiRen", "TxtShouJi"} << "请输入书店的联系人！" << "TxtLianXiRen" << QStringList{"TxtShouJi"};
    QTest::newRow("address") << QStringList{"TxtShopDiZhi", "TxtShopWeb"} << "请输入您的书店地址！" << "TxtShopDiZhi" << QStringList{};
    QTest::newRow("mobile and web stored as 无") << QStringList{"TxtShouJi", "TxtShopWeb", "TxtQiT"} << "书店简介更新成功！" << ""
                                                 << QStringList{"TxtShouJi", "TxtShopWeb", "TxtQiT"};
}

void TestWorkspaces::shopProfileUpdate()
{
    QFETCH(QStringList, emptied);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QStringList, showingWu);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // A second profile row. Only the first row by rowid is edited; this one must stay.
    rows::addShopProfile(db.raw(), {.name = "第二行"});
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::Admin));
    w->showTab(4);
    QCOMPARE(statusText(), QStringLiteral("书店简介"));
    QVERIFY(!w->profileTab()->TxtShopName->isReadOnly());
    // A quote in the name is stored as typed.
    w->profileTab()->TxtShopName->setText(QStringLiteral("青岚书屋'新店"));
    for (const QString &name : emptied) {
        // An emptied box is single-line or multi-line, so it is looked up as either.
        if (auto *line = w->findChild<QLineEdit *>(name))
            line->clear();
        else
            w->findChild<QPlainTextEdit *>(name)->clear();
    }
    w->profileTab()->CmdSet->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QStringLiteral("书店简介"));
    for (const QString &name : showingWu) {
        auto *line = w->findChild<QLineEdit *>(name);
        QCOMPARE(line ? line->text() : w->findChild<QPlainTextEdit *>(name)->toPlainText(), QStringLiteral("无"));
    }
    const QString first = scalar(db.raw(), QStringLiteral("SELECT 书店名称 FROM 书店简介 ORDER BY rowid LIMIT 1")).toString();
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT 书店名称 FROM 书店简介 ORDER BY rowid DESC LIMIT 1")).toString(), QStringLiteral("第二行"));
    if (!focus.isEmpty()) {
        QCOMPARE(focusedName(), focus);
        QCOMPARE(first, QStringLiteral("青岚书屋"));
        return;
    }
    QCOMPARE(first, QStringLiteral("青岚书屋'新店"));
    // Mobile, web and other stored as 无, the contact kept.
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT 手机 || 网址 || 备注 || 联系人 FROM 书店简介 ORDER BY rowid LIMIT 1")).toString(),
             QStringLiteral("无无无店长"));
    // Edits not stored are gone at the next entry.
    w->profileTab()->TxtDianHua->setText(QStringLiteral("未存"));
    w->showTab(0);
    w->showTab(4);
    QCOMPARE(w->profileTab()->TxtDianHua->text(), QStringLiteral("010-12345678"));
}

void TestWorkspaces::shopProfileLockedAndFailures()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::Member));
    w->showTab(4);
    QCOMPARE(statusText(), QStringLiteral("本店简介"));
    QVERIFY(!w->profileTab()->CmdSet);
    for (QLineEdit *box : {w->profileTab()->TxtShopName, w->profileTab()->TxtDianHua, w->profileTab()->TxtShouJi, w->profileTab()->TxtMail, w->profileTab()->TxtShopWeb, w->profileTab()->TxtShopDiZhi, w->profileTab()->TxtLianXiRen})
        QVERIFY(box->isReadOnly());
    QVERIFY(w->profileTab()->TxtShopJianJie->isReadOnly() && w->profileTab()->TxtQiT->isReadOnly());
    // Typing into a read-only box changes nothing.
    QTest::keyClicks(w->profileTab()->TxtDianHua, QStringLiteral("9"));
    QCOMPARE(w->profileTab()->TxtDianHua->text(), QStringLiteral("010-12345678"));
    FrmMain::closeQuietly();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A failed store leaves the row as it was and keeps the boxes.
    exec(db.raw(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON 书店简介 BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    w = openAs(roleOf(Workspace::Admin));
    w->showTab(4);
    w->profileTab()->TxtShopName->setText(QStringLiteral("新名字"));
    w->profileTab()->TxtShopWeb->clear();
    w->profileTab()->CmdSet->click();
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("数据库错误")});
    QVERIFY(messages.last().text.contains(QStringLiteral("locked")));
    // The web default was written into the box before the refused store, and it stays.
    QCOMPARE(w->profileTab()->TxtShopWeb->text(), QStringLiteral("无"));
    QCOMPARE(w->profileTab()->TxtShopName->text(), QStringLiteral("新名字"));
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT 书店名称 || 网址 FROM 书店简介")).toString(), QStringLiteral("青岚书屋http://www.example.com"));

    // The row gone under the editor: reported, and no row is created.
    messages.clear();
    exec(db.raw(), QStringLiteral("DROP TRIGGER refuse"));
    // The row is removed while the editor still holds its values.
    exec(db.raw(), QStringLiteral("DELETE FROM 书店简介"));
    w->profileTab()->CmdSet->click();
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("数据库错误")});
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT count(*) FROM 书店简介")).toInt(), 0);
}

// --- Registration ---------------------------------------------------------------------------------

void TestWorkspaces::registrationChecks_data()
{
    QTest::addColumn<QStringList>("boxes");   // card, name, unit, address, mail, phone, motto
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("defaultsShown");
    // Card, name, unit, address are checked in that order; the first empty box is reported and
    // nothing is written.
    QTest::newRow("all empty: only the card") << QStringList{"", "", "", "", "", "", ""} << "请填写你所选择的会员卡号！" << "TxtCard" << false;
    QTest::newRow("name") << QStringList{"c1", "", "", "", "", "", ""} << "请填写你的姓名！" << "TxtUName" << false;
    // Address filled but unit empty: the unit is reported.
    QTest::newRow("unit") << QStringList{"c1", "张", "", "路", "", "", ""} << "请填写你所在单位！" << "TxtUDanWei" << false;
    QTest::newRow("address") << QStringList{"c1", "张", "单位", "", "", "", ""} << "请填写你的地址！" << "TxtUDiZhi" << false;
    // An employee's account counts as taken; by this check the empty optional boxes already show
    // 无.
    QTest::newRow("card of an employee is taken, defaults already shown") << QStringList{"admin", "张", "单位", "路", "", "", ""}
                                                                          << "这个会员卡号已经被注册！请另选一个！" << "TxtCard" << true;
    QTest::newRow("card of an employee without a login") << QStringList{"e9", "张", "单位", "路", "", "", ""}
                                                         << "这个会员卡号已经被注册！请另选一个！" << "TxtCard" << true;
    QTest::newRow("card of a member without a login") << QStringList{"m9", "张", "单位", "路", "", "", ""}
                                                      << "这个会员卡号已经被注册！请另选一个！" << "TxtCard" << true;
    // All boxes filled, so no defaults are written; Guest is an existing account.
    QTest::newRow("the guest's own account is taken") << QStringList{"Guest", "张", "单位", "路", "m@x", "1", "格言"}
                                                      << "这个会员卡号已经被注册！请另选一个！" << "TxtCard" << false;
}

void TestWorkspaces::registrationChecks()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(bool, defaultsShown);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    // Profile rows left without a login still hold their keys.
    rows::addEmployee(db.raw(), {.account = "e9", .name = "旧"});
    rows::addMember(db.raw(), {.card = "m9", .name = "旧"});
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(QStringLiteral("游客"), QStringLiteral("Guest"));
    w->showTab(2);
    QLineEdit *lines[6] = {w->policyTab()->TxtCard, w->policyTab()->TxtUName, w->policyTab()->TxtUDanWei, w->policyTab()->TxtUDiZhi, w->policyTab()->TxtUMail, w->policyTab()->TxtUDianHua};
    for (int i = 0; i < 6; ++i)
        lines[i]->setText(boxes[i]);
    w->policyTab()->TxtUMemo->setPlainText(boxes[6]);
    const int members = scalar(db.raw(), QStringLiteral("SELECT count(*) FROM 会员表")).toInt();
    w->policyTab()->CmdRegMe->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QStringLiteral("会员注册"));
    QVERIFY(!messages.last().waitCursor);
    QCOMPARE(focusedName(), focus);
    // A taken card is selected whole for retyping.
    if (focus == QStringLiteral("TxtCard") && !boxes[0].isEmpty())
        QCOMPARE(w->policyTab()->TxtCard->selectedText(), boxes[0]);
    if (defaultsShown) {
        QCOMPARE(w->policyTab()->TxtUMail->text(), QStringLiteral("无"));
        QCOMPARE(w->policyTab()->TxtUMemo->toPlainText(), QStringLiteral("无"));
    } else if (boxes[4].isEmpty()) {
        QCOMPARE(w->policyTab()->TxtUMail->text(), QString());
    }
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT count(*) FROM 会员表")).toInt(), members);
    // The button stays enabled after any refusal.
    QVERIFY(w->policyTab()->CmdRegMe->isEnabled());
}

void TestWorkspaces::registrationWritesBothRowsOrNeither()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(QStringLiteral("游客"), QStringLiteral("Guest"));
    w->showTab(2);
    // Quotes in the card and the name show they are stored as typed.
    auto fill = [w](const QString &card) {
        w->policyTab()->TxtCard->setText(card);
        w->policyTab()->TxtUName->setText(QStringLiteral("王'五"));
        w->policyTab()->OptionFemail->setChecked(true);
        w->policyTab()->TxtUDanWei->setText(QStringLiteral("青岚中学"));
        w->policyTab()->TxtUDiZhi->setText(QStringLiteral("青岚路5号"));
    };
    // Counts rows of the table whose key equals card, bound as a parameter.
    auto count = [&](const QString &table, const QString &key, const QString &card) {
        return scalar(db.raw(), QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, key), {card}).toInt();
    };

    // The second write fails: neither row stays.
    exec(db.raw(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Admin BEGIN SELECT RAISE(ABORT, 'no'); END"));
    fill(QStringLiteral("c'1"));
    w->policyTab()->CmdRegMe->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("注册失败，请与书店人员联系！")});
    QCOMPARE(messages.last().title, QStringLiteral("注册失败"));
    QCOMPARE(count(QStringLiteral("会员表"), QStringLiteral("会员卡号"), QStringLiteral("c'1")), 0);
    QVERIFY(w->policyTab()->CmdRegMe->isEnabled());
    // The phone default 无 was written before the failed write and stays.
    QCOMPARE(w->policyTab()->TxtUDianHua->text(), QStringLiteral("无"));
    exec(db.raw(), QStringLiteral("DROP TRIGGER refuse"));

    // Success, answered No: both rows, the first password is the card (hashed).
    messages.clear();
    messages.answer(Answer::No);
    fill(QStringLiteral("c'1"));
    w->policyTab()->CmdRegMe->click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("注册成功"));
    QCOMPARE(messages.last().buttons, ui::Buttons::YesNo);
    QCOMPARE(messages.last().text, QStringLiteral("恭喜你，注册成功！\r\n你的帐号和密码就是你填写的会员卡号！\r\n请立即登陆，更改密码！现在登陆吗？"));
    QSqlQuery q(db.raw());
    // The quote is doubled inside the SQL literal.
    QVERIFY(q.exec(QStringLiteral("SELECT 会员等级, 姓名, 性别, 地址, 单位, 电子邮件, 电话, 人生格言, 注册日期 FROM 会员表 WHERE 会员卡号 = 'c''1'")));
    QVERIFY(q.next());
    QStringList member;
    for (int i = 0; i < 9; ++i)
        member << q.value(i).toString();
    // Level ☆☆☆☆☆, the typed fields, 无 for the three empty optional boxes, and the fixed clock's
    // time.
    QCOMPARE(member, (QStringList{"☆☆☆☆☆", "王'五", "女", "青岚路5号", "青岚中学", "无", "无", "无", "2004-03-05 09:07:30"}));
    const QString hash = scalar(db.raw(), QStringLiteral("SELECT 用户密码 FROM Admin WHERE 用户ID = 'c''1'")).toString();
    // The stored password is not the plain card, yet it verifies against it.
    QVERIFY(hash != QStringLiteral("c'1"));
    QVERIFY(data::password::verify(hash, QStringLiteral("c'1")));
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = 'c''1'")).toString(), QStringLiteral("会员"));
    // After success the register button is disabled and the card kept.
    QVERIFY(!w->policyTab()->CmdRegMe->isEnabled());
    QCOMPARE(w->policyTab()->TxtCard->text(), QStringLiteral("c'1"));
    // Answering No keeps the guest logged in as before.
    QCOMPARE(Module1::UserShenFen, QStringLiteral("游客"));
}

// The registration whose check of the card cannot read says the database's message alone: neither
// "taken" nor a success, and no member is written. Once the disk is sound, the same key registers.
void TestWorkspaces::registrationSaysAFailedCheckAlone()
{
    FailingDisk disk;
    QVERIFY(disk.isInstalled());
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(QStringLiteral("游客"), QStringLiteral("Guest"));
    QVERIFY(QTest::qWaitForWindowActive(FrmMain::instance()));
    w->showTab(2);
    PolicyTab *tab = w->policyTab();
    const std::pair<QLineEdit *, QString> typed[] = {{tab->TxtCard, QStringLiteral("m700")},
                                                     {tab->TxtUName, QStringLiteral("王五")},
                                                     {tab->TxtUDanWei, QStringLiteral("青岚中学")},
                                                     {tab->TxtUDiZhi, QStringLiteral("青岚路5号")}};
    // The card by its keys, the Chinese through the input method.
    for (const auto &[box, text] : typed) {
        box->setFocus(Qt::TabFocusReason);
        // ASCII text is typed key by key; anything else goes through the input method helper.
        if (text.front().unicode() < 0x80)
            QTest::keyClicks(box, text);
        else
            commit(box, text);
    }
    const int members = countRows(db.raw(), QStringLiteral("会员表"));
    tab->CmdRegMe->setFocus(Qt::TabFocusReason);

    // Only the card check's statement fails.
    disk.failStatement(QStringLiteral("SELECT 用户ID FROM Admin WHERE 用户ID ="));
    QTest::keyClick(tab->CmdRegMe, Qt::Key_Space);
    disk.heal();
    QCOMPARE(messages.titles(), QStringList{QStringLiteral("登陆错误")});
    QCOMPARE(messages.last().icon, Icon::Warning);
    QVERIFY2(messages.last().text.startsWith(FailingDisk::shownText()), qPrintable(messages.last().text));
    QCOMPARE(countRows(db.raw(), QStringLiteral("会员表")), members);
    // Neither a member row nor a login row exists for m700.
    QCOMPARE(countRows(db.raw(), QStringLiteral("Admin"), QStringLiteral("用户ID = 'm700'")), 0);
    QVERIFY(tab->CmdRegMe->isEnabled());

    messages.answer(Answer::No);
    tab->CmdRegMe->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tab->CmdRegMe, Qt::Key_Space);
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.last().title, QStringLiteral("注册成功"));
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT 姓名 || 单位 || 地址 FROM 会员表 WHERE 会员卡号 = 'm700'")).toString(),
             QStringLiteral("王五青岚中学青岚路5号"));
}

void TestWorkspaces::registrationYesReturnsToTheLogin()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(QStringLiteral("游客"), QStringLiteral("Guest"));
    // The QPointer turns null when the workspace is deleted.
    QPointer<WorkspaceFrame> guard = w;
    w->showTab(2);
    w->policyTab()->TxtCard->setText(QStringLiteral("new1"));
    w->policyTab()->TxtUName->setText(QStringLiteral("赵"));
    w->policyTab()->TxtUDanWei->setText(QStringLiteral("单位"));
    w->policyTab()->TxtUDiZhi->setText(QStringLiteral("地址"));
    messages.answer(Answer::Yes);
    w->policyTab()->CmdRegMe->click();
    // Runs pending deletions so the workspace's removal is visible.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
    QVERIFY(!FrmMain::instance());
    QVERIFY(FrmLogIn::instance() && FrmLogIn::instance()->isVisible());
    QCOMPARE(Module1::UserShenFen, QString());
    QVERIFY(!Module1::IsLogIn);
    // UserID is left as Guest while the role and the login flag are cleared.
    QCOMPARE(Module1::UserID, QStringLiteral("Guest"));

    // The new member logs in with the card as account and password.
    FrmLogIn *login = FrmLogIn::instance();
    login->TxtUserName->setText(QStringLiteral("new1"));
    login->TxtPasswd->setText(QStringLiteral("new1"));
    // The card works as both account and password.
    login->CmdLogoIn->click();
    QVERIFY(Module1::IsLogIn);
    QCOMPARE(openedFrame()->objectName(), QStringLiteral("FrmMemberMain"));
}

// --- The stores beside the windows ----------------------------------------------------------------

void TestWorkspaces::storesWriteTheirOwnRowsWhateverTheSourceHeld()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    seed(db.raw());
    data::DataSource source;
    // A source of the test's own, not any workspace's.
    QVERIFY(!source.open().isValid());

    // A refused column reaches no SQL and leaves the source as it was.
    source.setTable(QStringLiteral("Book"));
    QVERIFY(!source.refresh().isValid());
    QCOMPARE(catalogueSearch::search(source, QStringLiteral("定价"), QStringLiteral("1")).text(),
             catalogueSearch::unknownColumnMessage(QStringLiteral("定价")));
    QCOMPARE(source.table(), QStringLiteral("Book"));
    // The ISBN prefix 978- matches all three seeded titles.
    QVERIFY(!catalogueSearch::search(source, QStringLiteral("ISBN"), QStringLiteral("978-")).isValid());
    QCOMPARE(sourceRows(source), 3);

    // Feedback goes to the feedback records although the source lists the catalogue.
    feedback::Entry entry;
    entry.name = QStringLiteral("甲");
    entry.danWei = entry.diZhi = entry.email = QStringLiteral("未知");
    entry.info = QStringLiteral("好");
    // The entry's time is the fixed clock value passed in.
    QVERIFY(!feedback::append(source, entry, QStringLiteral("经理"), FixedNow).isValid());
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT count(*) FROM 客户反馈 WHERE 姓名 = '甲'")).toInt(), 1);

    // The profile is written only into the row its load moved to.
    QVERIFY(profile::update(source, QStringList(9, QStringLiteral("x"))).isValid());
    QStringList values;
    QVERIFY(!profile::load(source, values).isValid());
    // load fills values from the first profile row.
    QCOMPARE(values.first(), QStringLiteral("青岚书屋"));
    values[0] = QStringLiteral("新店");
    QVERIFY(!profile::update(source, values).isValid());
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT 书店名称 FROM 书店简介")).toString(), QStringLiteral("新店"));

    // A policy level gone from the table is reported, and nothing else is written.
    exec(db.raw(), QStringLiteral("DELETE FROM 会员政策 WHERE 会员级别 = '★★★★★'"));
    QCOMPARE(policy::save(source, QStringLiteral("★★★★★"), QStringLiteral("2000"), QStringLiteral("0.7"), QStringLiteral("无"), QStringLiteral("无")).text(),
             data::vanishedRowMessage());
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT count(*) FROM 会员政策 WHERE 会员标准 = 2000")).toInt(), 0);

    // A card already an account is refused by the key even without the check: neither row stays.
    const accounts::NewMember form{QStringLiteral("admin"), QStringLiteral("乙"), QStringLiteral("男"), QStringLiteral("u"),
                                     QStringLiteral("a"), QStringLiteral("无"), QStringLiteral("无"), QStringLiteral("无"), FixedNow};
    // admin already has a login row, so the registration fails and no member row stays.
    QVERIFY(registration::registerMember(source, form).isValid());
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT count(*) FROM 会员表 WHERE 会员卡号 = 'admin'")).toInt(), 0);
    // The existing login keeps its role.
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = 'admin'")).toString(), QStringLiteral("经理"));
    // So is an employee's account that has no login: the member could not share the employee's key.
    rows::addEmployee(db.raw(), {.account = "e9", .name = "旧"});
    accounts::NewMember employees = form;
    employees.card = QStringLiteral("e9");
    QVERIFY(registration::registerMember(source, employees).isValid());
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT count(*) FROM 会员表 WHERE 会员卡号 = 'e9'")).toInt(), 0);
    QCOMPARE(scalar(db.raw(), QStringLiteral("SELECT count(*) FROM Admin WHERE 用户ID = 'e9'")).toInt(), 0);
}

// --- Layout ---------------------------------------------------------------------------------------

void TestWorkspaces::arithmetic_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("result");
    // Rounds x to an integer, halves to even, then divides, dropping the remainder toward zero:
    // 901 / 2 = 450.
    QTest::newRow("901 \\ 2") << 901.0 << 2 << 450;
    // 700.5 rounds down to the even 700, then 700 / 2 = 350; 701.5 rounds up to 702, then 351.
    QTest::newRow("700.5 counts as 700") << 700.5 << 2 << 350;
    QTest::newRow("701.5 counts as 702") << 701.5 << 2 << 351;
    // 8850 / 7 = 1264, remainder 2 dropped.
    QTest::newRow("remainder dropped") << 8850.0 << 7 << 1264;
    // -905 / 2 = -452.5, cut toward zero to -452.
    QTest::newRow("negative toward zero") << -905.0 << 2 << -452;
    // -2.5 rounds to the even -2.
    QTest::newRow("negative half to even") << -2.5 << 1 << -2;
    QTest::newRow("zero") << 0.0 << 10 << 0;
}

void TestWorkspaces::arithmetic()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(int, result);
    QCOMPARE(layout::div(x, n), result);
}

void TestWorkspaces::layoutRules_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<MainState>("state");
    QTest::addColumn<double>("W");
    QTest::addColumn<double>("H");
    QTest::addColumn<QString>("control");
    QTest::addColumn<Rect>("expected");
    const auto max = MainState::Maximised, normal = MainState::Normal, min = MainState::Minimised;
    // Short names keep each data row on one line.
    const auto G = Workspace::Guest, A = Workspace::Admin, M = Workspace::Member, C = Workspace::BookSeller;
    // W 18000, H 10000, B 600: TW 18000, TH 9400, frames 8850 high.
    QTest::newRow("tab 0 grid") << G << 0 << max << 18000.0 << 10000.0 << "DataGrid1" << Rect{100, 450, 17770, 8850};
    QTest::newRow("tab 1 grid under the combo") << C << 1 << normal << 18000.0 << 10000.0 << "DataGrid2" << Rect{100, 860, 17770, 8440};
    QTest::newRow("grid tab 7") << A << 7 << min << 18000.0 << 10000.0 << "DataGrid7" << Rect{100, 450, 17770, 8850};
    // Too small a window gives negative widths and heights rather than zeros.
    QTest::newRow("tiny window: negative sizes") << A << 0 << max << 100.0 << 300.0 << "DataGrid1" << Rect{100, 450, -130, -850};
    QTest::newRow("G tab 2 Frame2 right of Frame1") << G << 2 << max << 18000.0 << 10000.0 << "Frame2" << Rect{9000, 450, 8800, 8850};
    QTest::newRow("G tab 2 TxtCard max") << G << 2 << max << 18000.0 << 10000.0 << "TxtCard" << Rect{1320, 360, 6800, 270};
    QTest::newRow("G tab 2 TxtUMemo max") << G << 2 << max << 18000.0 << 10000.0 << "TxtUMemo" << Rect{1320, 3000, 7320, 3350};
    // TxtUMemo's height follows the main window's state: 3350 maximised, 2212 normal, 615
    // minimised, its place unchanged.
    QTest::newRow("G tab 2 TxtUMemo normal") << G << 2 << normal << 18000.0 << 10000.0 << "TxtUMemo" << Rect{1320, 3000, 7320, 2212};
    QTest::newRow("G tab 2 TxtUMemo min") << G << 2 << min << 18000.0 << 10000.0 << "TxtUMemo" << Rect{1320, 3000, 7320, 615};
    QTest::newRow("G tab 2 CmdRegMe normal") << G << 2 << normal << 18000.0 << 10000.0 << "CmdRegMe" << Rect{1320, 5332, 1095, 375};
    QTest::newRow("G tab 2 CmdRegMe min") << G << 2 << min << 18000.0 << 10000.0 << "CmdRegMe" << Rect{1320, 3735, 1095, 375};
    QTest::newRow("G tab 2 TxtQT max") << G << 2 << max << 18000.0 << 10000.0 << "TxtQT" << Rect{1080, 2520, 7420, 4625};
    // Maximised, the level combo keeps 2055 twips; otherwise it stretches to 7420.
    QTest::newRow("G ComboDengJi max keeps its width") << G << 2 << max << 18000.0 << 10000.0 << "ComboDengJi" << Rect{1080, 240, 2055, 300};
    QTest::newRow("G ComboDengJi normal") << G << 2 << normal << 18000.0 << 10000.0 << "ComboDengJi" << Rect{1080, 240, 7420, 300};
    QTest::newRow("A tab 2 Frame1") << A << 2 << max << 18000.0 << 10000.0 << "Frame1" << Rect{100, 450, 6200, 8850};
    QTest::newRow("A tab 2 TxtQT max") << A << 2 << max << 18000.0 << 10000.0 << "TxtQT" << Rect{1200, 2640, 4820, 3750};
    QTest::newRow("A tab 2 CmdOK normal") << A << 2 << normal << 18000.0 << 10000.0 << "CmdOK" << Rect{1200, 5610, 975, 375};
    QTest::newRow("A tab 2 CmdOK min") << A << 2 << min << 18000.0 << 10000.0 << "CmdOK" << Rect{1200, 3735, 975, 375};
    QTest::newRow("M tab 2 TxtQT normal") << M << 2 << normal << 18000.0 << 10000.0 << "TxtQT" << Rect{1080, 2520, 4820, 3550};
    QTest::newRow("M tab 2 DataGrid4") << M << 2 << max << 18000.0 << 10000.0 << "DataGrid4" << Rect{100, 300, 11200, 8450};
    QTest::newRow("tab 3 TxtName max") << C << 3 << max << 18000.0 << 10000.0 << "TxtName" << Rect{1080, 360, 3500, 270};
    QTest::newRow("tab 3 TxtInfo normal") << C << 3 << normal << 18000.0 << 10000.0 << "TxtInfo" << Rect{1080, 2280, 2900, 2950};
    QTest::newRow("tab 3 TxtInfo min") << C << 3 << min << 18000.0 << 10000.0 << "TxtInfo" << Rect{1080, 2280, 2295, 1335};
    QTest::newRow("tab 3 CmdSubmit max") << G << 3 << max << 18000.0 << 10000.0 << "CmdSubmit" << Rect{500, 7025, 975, 375};
    QTest::newRow("tab 3 CmdReset normal") << G << 3 << normal << 18000.0 << 10000.0 << "CmdReset" << Rect{1275, 5450, 975, 375};
    QTest::newRow("tab 3 CmdReset min") << G << 3 << min << 18000.0 << 10000.0 << "CmdReset" << Rect{2040, 3840, 975, 375};
    QTest::newRow("tab 3 DataGrid3") << M << 3 << min << 18000.0 << 10000.0 << "DataGrid3" << Rect{100, 300, 11600, 8450};
    QTest::newRow("tab 4 frames 250 wide from 901") << G << 4 << max << 901.0 << 10000.0 << "Frame6" << Rect{450, 450, 250, 8850};
    QTest::newRow("tab 4 TxtShopJianJie") << C << 4 << normal << 18000.0 << 10000.0 << "TxtShopJianJie" << Rect{120, 840, 8560, 7900};
    QTest::newRow("C tab 4 TxtQiT normal") << C << 4 << normal << 18000.0 << 10000.0 << "TxtQiT" << Rect{1080, 4080, 7500, 1106};
    QTest::newRow("G tab 4 TxtQiT normal") << G << 4 << normal << 18000.0 << 10000.0 << "TxtQiT" << Rect{1080, 4080, 7500, 1264};
    QTest::newRow("A tab 4 TxtQiT max") << A << 4 << max << 18000.0 << 10000.0 << "TxtQiT" << Rect{1080, 3960, 7500, 2342};
    QTest::newRow("A tab 4 CmdSet max") << A << 4 << max << 18000.0 << 10000.0 << "CmdSet" << Rect{2933, 6422, 1335, 375};
    QTest::newRow("A tab 4 CmdSet min") << A << 4 << min << 18000.0 << 10000.0 << "CmdSet" << Rect{2933, 4470, 1335, 375};
}

void TestWorkspaces::layoutRules()
{
    QFETCH(Workspace, kind);
    QFETCH(int, tab);
    QFETCH(MainState, state);
    QFETCH(double, W);
    QFETCH(double, H);
    QFETCH(QString, control);
    QFETCH(Rect, expected);
    // The fixed geometry of the kind's controls, in twips.
    layout::Geometry g = layout::fixedGeometry(kind);
    for (auto it = g.begin(); it != g.end(); ++it)
        if (it->height < 0)
            it->height = 300;   // the combo boxes' and labels' own height
    const layout::Sizes sizes{W, H, 600, state};
    // The tab control first: it fills the width and starts below the bar height of 600.
    layout::layTabControl(sizes, g);
    QCOMPARE(g.value(QStringLiteral("SSTabGuest")), (Rect{0, 600, W, H - 600}));
    // Copied to show that laying out a tab leaves the tab control alone.
    const layout::Geometry before = g;
    layout::layTab(kind, tab, sizes, g);
    const Rect r = g.value(control);
    // Compared field by field so a failure names the coordinate.
    QCOMPARE(r.left, expected.left);
    QCOMPARE(r.top, expected.top);
    QCOMPARE(r.width, expected.width);
    QCOMPARE(r.height, expected.height);
    // A tab layout never touches the tab control.
    QCOMPARE(g.value(QStringLiteral("SSTabGuest")), before.value(QStringLiteral("SSTabGuest")));
}

void TestWorkspaces::layoutFollowsTheWindow()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::Guest));
    FrmMain *main = FrmMain::instance();
    main->showMaximized();
    w->showTab(3);
    // Laid out maximised.
    w->layOutWindow();
    auto twips = [&](const char *name) { return w->geometryTwips().value(QString::fromLatin1(name)); };
    const Rect tabs = twips("SSTabGuest");
    // Twips from pixels: pixels × 1440 / DPI, e.g. 900 pixels at 96 DPI are 13500 twips.
    QCOMPARE(tabs.width, double(std::lround(w->width() * 1440.0 / w->logicalDpiX())));
    // Maximised, the feedback text is half of Frame3's height.
    QCOMPARE(twips("TxtInfo").height, double(layout::div(twips("Frame3").height, 2)));
    // The search grid's place, which a later layout of tab 3 must leave alone.
    const Rect untouched = twips("DataGrid2");

    // Resizing lays out the current tab only, by the main window's state then.
    main->showNormal();
    main->resize(900, 600);
    QCoreApplication::processEvents();
    w->layOutWindow();
    // The subwindow stays maximised inside the main window, but the state used is the main
    // window's, now Normal.
    QVERIFY(w->parentWidget()->isMaximized());
    QCOMPARE(w->mainState(), MainState::Normal);
    // In the normal state the text takes a third of the frame.
    QCOMPARE(twips("TxtInfo").height, double(layout::div(twips("Frame3").height, 3)));
    QCOMPARE(twips("DataGrid2"), untouched);
    QCOMPARE(twips("SSTabGuest").width, double(std::lround(w->width() * 1440.0 / w->logicalDpiX())));
    // The controls stand where the table says, in pixels.
    QCOMPARE(w->feedbackTab()->Frame3->width(), int(std::lround(twips("Frame3").width * w->logicalDpiX() / 1440.0)));

    // A window too small for the margins: sizes below zero come out as empty controls.
    w->showTab(0);
    w->resize(10, 10);   // its resize runs the window layout
    QVERIFY(twips("DataGrid1").width < 0 && twips("DataGrid1").height < 0);
    // Negative twips become an empty widget, 0 by 0.
    QCOMPARE(w->browseTab()->DataGrid1->size(), QSize(0, 0));
    QCOMPARE(messages.count(), 0);
}

void TestWorkspaces::tabBuiltLaterFollowsTheMainWindowThen()
{
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(Workspace::Guest));
    FrmMain *main = FrmMain::instance();
    // A normal main window before the feedback tab exists.
    main->showNormal();
    main->resize(900, 600);
    QCoreApplication::processEvents();
    auto twips = [&](const char *name) { return w->geometryTwips().value(QString::fromLatin1(name)); };
    // The size, in pixels, of a control's twips geometry.
    auto pixels = [&](const char *name) {
        const Rect r = twips(name);
        return QSize(int(std::lround(r.width * w->logicalDpiX() / 1440.0)), int(std::lround(r.height * w->logicalDpiY() / 1440.0)));
    };

    // Asked for before its first entry: built, placed as the table stands, its loader not run.
    QVERIFY(!w->isBuilt(3));
    // Asking for the tab builds it without entering it.
    FeedbackTab *feedback = w->feedbackTab();
    QVERIFY(w->isBuilt(3));
    QCOMPARE(feedback->TxtName->size(), pixels("TxtName"));
    QCOMPARE(feedback->SexMan->size(), pixels("SexMan"));
    // Building ran no loader: the status is still the load's 就绪.
    QCOMPARE(statusText(), QStringLiteral("就绪"));
    QVERIFY(!feedback->TxtName->isVisible());

    // Its first entry lays it out by the main window's state at that moment, later ones by the
    // state then.
    w->showTab(3);
    QCOMPARE(statusText(), QStringLiteral("读者反馈信息"));
    QCOMPARE(w->mainState(), MainState::Normal);
    QCOMPARE(twips("TxtInfo").height, double(layout::div(twips("Frame3").height, 3)));
    QCOMPARE(feedback->TxtInfo->size(), pixels("TxtInfo"));
    QVERIFY(feedback->TxtName->isVisible());
    QVERIFY(feedback->TxtInfo->isVisible());
    // A tab built at its entry, while its page already shows, shows its controls too.
    w->showTab(4);
    QVERIFY(w->profileTab()->TxtShopName->isVisible());
    QVERIFY(w->profileTab()->Frame6->isVisible());
    w->showTab(3);
    // Maximised now, so the next layout gives the text half the frame.
    main->showMaximized();
    QCoreApplication::processEvents();
    w->layOutWindow();
    QCOMPARE(twips("TxtInfo").height, double(layout::div(twips("Frame3").height, 2)));
    QCOMPARE(feedback->TxtInfo->size(), pixels("TxtInfo"));
    QCOMPARE(messages.count(), 0);
}

void TestWorkspaces::controlsStayInsideTheirFrames_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("maximised");
    for (const Workspace kind : {Workspace::Guest, Workspace::Member, Workspace::Admin, Workspace::CangGuan,
                                 Workspace::BookSeller})
        for (const int tab : {2, 3, 4})
            for (const bool maximised : {true, false})
                QTest::addRow("%s tab %d %s", qPrintable(roleOf(kind)), tab, maximised ? "maximised" : "normal")
                    << kind << tab << maximised;
}

// Whatever place the rules give a control in a frame, it shows within the frame's border and
// below its caption.
void TestWorkspaces::controlsStayInsideTheirFrames()
{
    QFETCH(Workspace, kind);
    QFETCH(int, tab);
    QFETCH(bool, maximised);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind));
    QVERIFY(w);
    FrmMain *main = FrmMain::instance();
    if (maximised) {
        main->showMaximized();
    } else {
        main->showNormal();
        main->resize(900, 600);
    }
    QCoreApplication::processEvents();
    w->showTab(tab);
    w->layOutWindow();
    QWidget *page = w->SSTabGuest->widget(tab);
    // The tab has at least one frame to check.
    QVERIFY(!page->findChildren<QGroupBox *>().isEmpty());
    // controlsOutsideTheirFrames lists controls that cross a frame's border or caption.
    QCOMPARE(controlsOutsideTheirFrames(page), QStringList());
}

void TestWorkspaces::boxesAreNamedByTheirLabels_data()
{
    QTest::addColumn<Workspace>("kind");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    // Adds one row per box, tagged by the role text and the box.
    const auto rows = [](Workspace kind, int tab, std::initializer_list<std::pair<const char *, const char *>> boxes) {
        for (const auto &[box, name] : boxes)
            QTest::addRow("%s %s", qPrintable(roleOf(kind)), box) << kind << tab << box << name;
    };
    rows(Workspace::Guest, 2,
         {{"TxtCard", "会员帐(卡)号"}, {"TxtUName", "姓名"}, {"TxtUDanWei", "单位"}, {"TxtUDiZhi", "地址"},
          {"TxtUMail", "E-mail"}, {"TxtUDianHua", "电话"}, {"TxtUMemo", "人生格言"}, {"ComboDengJi", "会员等级"},
          {"ComboJinE", "会员标准"}, {"ComboDaZhe", "享受打折"}, {"TxtLiPin", "赠送礼品"}, {"TxtQT", "其他"}});
    rows(Workspace::Admin, 4,
         {{"TxtDianHua", "电话"}, {"TxtShouJi", "手机"}, {"TxtMail", "E-mail"}, {"TxtShopWeb", "书店网址"},
          {"TxtShopDiZhi", "书店地址"}, {"TxtLianXiRen", "联系人"}, {"TxtQiT", "其他"}});
    // The two boxes without a label are named by what they hold.
    for (Workspace kind : {Workspace::Admin, Workspace::Guest})
        rows(kind, 4, {{"TxtShopName", "书店名称"}, {"TxtShopJianJie", "书店简介"}});
    rows(Workspace::Member, 3, {{"TxtName", "姓名"}, {"TxtEmail", "E-mail"}, {"TxtInfo", "反馈信息"}});
    rows(Workspace::BookSeller, 1, {{"TxtKeyWords", "关键词"}, {"ComboLeiBie", "类别"}});
}

// A screen reader names each box by the words of its label, not by the frame it stands in.
void TestWorkspaces::boxesAreNamedByTheirLabels()
{
    QFETCH(Workspace, kind);
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, name);
    TestDatabase db;
    REQUIRE_TEST_DATABASE(db);
    ScriptedMessages messages;
    WorkspaceFrame *w = openAs(roleOf(kind));
    QVERIFY(w);
    w->showTab(tab);
    QWidget *control = w->SSTabGuest->widget(tab)->findChild<QWidget *>(box);
    QVERIFY(control);
    // spokenName gives what a screen reader announces for the control.
    QCOMPARE(spokenName(control), name);
}

// Builds the application and runs every test slot in declaration order.
QTEST_MAIN(TestWorkspaces)
#include "tst_workspaces.moc"
