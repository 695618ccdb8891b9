#include "WorkspaceFrame.h"

// The tables of the five workspaces. Each role's own menus, toolbar buttons and tabs from 5 on
// are added to its table; the frame builds whatever a table lists.

namespace {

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
    r.hasAdodc2 = true;
    r.tab0OnActivation = false;
    r.resultCaption = QStringLiteral("检索结果数");
    r.buttonNoHit = QStringLiteral("没有找到你要的相关记录");
    r.buttonCountEnding = QStringLiteral(" 条记录");
    r.webHelpFailure = QStringLiteral("无法打开浏览器！");
    return r;
}

} // namespace

RoleMenu systemMenu(const std::array<const char *, 7> &n)
{
    using Kind = WorkspaceAction::Kind;
    return RoleMenu{n[0], QStringLiteral("系统(&S)"),
                    {{n[1], QStringLiteral("记事本"), {}, workspace::act(Kind::Notepad)},
                     {n[2], QStringLiteral("计算器"), {}, workspace::act(Kind::Calculator)},
                     {n[3], QStringLiteral("-"), {}, {}},
                     {n[4], QStringLiteral("注销(&Q)   "), QKeySequence(Qt::CTRL | Qt::Key_Q), workspace::act(Kind::LogOff)},
                     {n[5], QStringLiteral("-"), {}, {}},
                     {n[6], QStringLiteral("退出(&X)"), {}, workspace::act(Kind::Exit)}}};
}

RoleMenu searchMenu(const std::array<const char *, 8> &n, bool authorBeforeCategory)
{
    RoleMenu menu{n[0], QStringLiteral("图书检索(&F)"), {}};
    const QString captions[5] = {QStringLiteral("按图书编号检索   "), QStringLiteral("按书名检索"),
                                 QStringLiteral("按分类检索"), QStringLiteral("按作者检索"),
                                 QStringLiteral("按关键词检索")};
    const QList<int> order = authorBeforeCategory ? QList<int>{0, 1, 3, 2, 4} : QList<int>{0, 1, 2, 3, 4};
    for (int item : order)
        menu.items << MenuItem{n[1 + item], captions[item], {}, workspace::search(item)};
    menu.items << MenuItem{n[6], QStringLiteral("-"), {}, {}}
               << MenuItem{n[7], QStringLiteral("浏览全部"), {}, workspace::showTab(0)};
    return menu;
}

RoleMenu helpMenu(const std::array<const char *, 5> &n)
{
    using Kind = WorkspaceAction::Kind;
    return RoleMenu{n[0], QStringLiteral("系统帮助(&H)"),
                    {{n[1], QStringLiteral("关于青岚书屋图书管理系统...   "), {}, workspace::act(Kind::About)},
                     {n[2], QStringLiteral("帮助"), QKeySequence(Qt::Key_F1), workspace::act(Kind::Help)},
                     {n[3], QStringLiteral("-"), {}, {}},
                     {n[4], QStringLiteral("联机帮助"), {}, workspace::act(Kind::WebHelp)}}};
}

WorkspaceRole roleTable(Workspace kind)
{
    WorkspaceRole r = staffRole();
    r.kind = kind;
    switch (kind) {
    case Workspace::Guest:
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
        r.menus = {systemMenu({"MGuest_sys", "MGuestS_notepad", "MGuestS_jsq", "MGuestS_lin", "MGuestS_logoff",
                         "MGS_LINE0", "MGuestS_exit"}),
                   searchMenu({"MGuest_find", "MGuestF_bianhao", "MGuestF_shuMing", "MGuestF_fenLei",
                       "MGuestF_zuoZhe", "MGuestF_guanJianCi", "MGuestF_Line", "MGuestF_all"}, false),
                   helpMenu({"MGuest_Help", "MGuestH_about", "MGuestH_hlp", "MGH_line", "MGuestH_lianJi"})};
        break;
    case Workspace::Admin:
        r.windowName = "FrmAdminMain";
        r.caption = QStringLiteral("书店经理工作环境");
        r.policyEditor = true;
        r.profileEditor = true;
        r.tab0OnActivation = true;
        r.webHelpFailure = QStringLiteral("无法打开IE浏览器！");
        r.menus = {systemMenu({"MAdmin_sys", "MAdminS_notepad", "MAdminS_jsq", "MAS_lin", "MAdminS_logOff",
                         "MAdminS_line", "MAdminS_exit"}),
                   searchMenu({"MAdmin_find", "MAdminF_bianHao", "MAdminF_shuMing", "MAdminF_fenLei",
                       "MAdminF_zuoZhe", "MAdminF_guanJianCi", "MAdminF_line", "MAdminF_all"}, false),
                   helpMenu({"MAdmin_help", "MAdminH_about", "MAdminH_hlp", "MAdminH_line", "MAdminH_webHlp"})};
        break;
    case Workspace::Member:
        r.windowName = "FrmMemberMain";
        r.caption = QStringLiteral("会员环境 书店全体员工热烈欢迎您的加入！");
        r.secondFrame = WorkspaceRole::SecondFrame::OwnPurchases;
        r.tab2Status = QStringLiteral("会员政策及购书记录");
        r.policyFrameCaption = QStringLiteral("优惠政策");
        r.secondFrameCaption = QStringLiteral("购书记录");
        r.tab4Status = QStringLiteral("本店简介");
        r.menus = {systemMenu({"MMember_sys", "MMemberS_notepad", "MMemberS_jsq", "MMember_lin", "MMemberS_Logoff",
                         "MMLine", "MMemberS_exit"}),
                   searchMenu({"MMember_find", "MMemberF_bianHao", "MMemberF_shuMing", "MMemberF_FenLei",
                       "MMemberF_zuoZhe", "MMemberF_guanJianC", "MMF_line", "MMemberF_all"}, true),
                   helpMenu({"MMember_help", "MMemberH_about", "MMemberH_help", "MMemberH_line", "MMemberH_webHelp"})};
        break;
    case Workspace::CangGuan:
        r.windowName = "FrmCangGuanMain";
        r.caption = QStringLiteral("仓库管理员工作环境");
        r.menus = {systemMenu({"MCangGuan_sys", "MCangGuanS_notepad", "MCangGuanS_jsq", "MCGS_lin",
                         "MCangGuanS_logoff", "MCGS_line", "MCangGuanS_exit"}),
                   searchMenu({"MCangGuan_find", "MCGF_bianHao", "MCGF_shuMing", "MCGF_fenLei",
                       "MCGF_zuoZhe", "MCGF_guanJianCi", "MCGF_line", "MCGF_all"}, false),
                   helpMenu({"MCG_Help", "MCGH_about", "MCGH_hlp", "MCGH_line", "MCGH_webHlp"})};
        break;
    case Workspace::BookSeller:
        r.windowName = "FrmBookSellerMain";
        r.caption = QStringLiteral("书店售书员工作环境");
        r.menus = {systemMenu({"MBookSeller_sys", "MBookSellerS_notepad", "MBookSellerS_jsq", "MBSS_line1",
                         "MBookSellerS_logOff", "MBSS_lin2", "MBookSellerS_exit"}),
                   searchMenu({"MBS_find", "MBSF_BianHao", "MBSF_shuMing", "MBSF_fenLei",
                       "MBSF_zuoZhe", "MBSF_guanJianCi", "MBSF_line", "MBSF_all"}, false),
                   helpMenu({"MBS_help", "MBSH_about", "MBSH_help", "MBSH_line", "MBSH_webHlp"})};
        break;
    }
    return r;
}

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

void registerWorkspaces()
{
    FrmMain::setWorkspaceFactory([](Workspace kind) -> WorkspaceWindow * {
        switch (kind) {
        case Workspace::Admin: return new FrmAdminMain;
        case Workspace::CangGuan: return new FrmCangGuanMain;
        case Workspace::BookSeller: return new FrmBookSellerMain;
        case Workspace::Member: return new FrmMemberMain;
        case Workspace::Guest: return new FrmGuestMain;
        }
        return nullptr;
    });
}
