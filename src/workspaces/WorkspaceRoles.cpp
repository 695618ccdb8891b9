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
    r.authorBeforeCategory = false;
    r.webHelpFailure = QStringLiteral("无法打开浏览器！");
    return r;
}

} // namespace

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
        r.systemNames = {"MGuest_sys", "MGuestS_notepad", "MGuestS_jsq", "MGuestS_lin", "MGuestS_logoff",
                         "MGS_LINE0", "MGuestS_exit"};
        r.findNames = {"MGuest_find", "MGuestF_bianhao", "MGuestF_shuMing", "MGuestF_fenLei",
                       "MGuestF_zuoZhe", "MGuestF_guanJianCi", "MGuestF_Line", "MGuestF_all"};
        r.helpNames = {"MGuest_Help", "MGuestH_about", "MGuestH_hlp", "MGH_line", "MGuestH_lianJi"};
        break;
    case Workspace::Admin:
        r.windowName = "FrmAdminMain";
        r.caption = QStringLiteral("书店经理工作环境");
        r.policyEditor = true;
        r.profileEditor = true;
        r.tab0OnActivation = true;
        r.webHelpFailure = QStringLiteral("无法打开IE浏览器！");
        r.systemNames = {"MAdmin_sys", "MAdminS_notepad", "MAdminS_jsq", "MAS_lin", "MAdminS_logOff",
                         "MAdminS_line", "MAdminS_exit"};
        r.findNames = {"MAdmin_find", "MAdminF_bianHao", "MAdminF_shuMing", "MAdminF_fenLei",
                       "MAdminF_zuoZhe", "MAdminF_guanJianCi", "MAdminF_line", "MAdminF_all"};
        r.helpNames = {"MAdmin_help", "MAdminH_about", "MAdminH_hlp", "MAdminH_line", "MAdminH_webHlp"};
        break;
    case Workspace::Member:
        r.windowName = "FrmMemberMain";
        r.caption = QStringLiteral("会员环境 书店全体员工热烈欢迎您的加入！");
        r.secondFrame = WorkspaceRole::SecondFrame::OwnPurchases;
        r.tab2Status = QStringLiteral("会员政策及购书记录");
        r.policyFrameCaption = QStringLiteral("优惠政策");
        r.secondFrameCaption = QStringLiteral("购书记录");
        r.tab4Status = QStringLiteral("本店简介");
        r.authorBeforeCategory = true;
        r.systemNames = {"MMember_sys", "MMemberS_notepad", "MMemberS_jsq", "MMember_lin", "MMemberS_Logoff",
                         "MMLine", "MMemberS_exit"};
        r.findNames = {"MMember_find", "MMemberF_bianHao", "MMemberF_shuMing", "MMemberF_FenLei",
                       "MMemberF_zuoZhe", "MMemberF_guanJianC", "MMF_line", "MMemberF_all"};
        r.helpNames = {"MMember_help", "MMemberH_about", "MMemberH_help", "MMemberH_line", "MMemberH_webHelp"};
        break;
    case Workspace::CangGuan:
        r.windowName = "FrmCangGuanMain";
        r.caption = QStringLiteral("仓库管理员工作环境");
        r.systemNames = {"MCangGuan_sys", "MCangGuanS_notepad", "MCangGuanS_jsq", "MCGS_lin",
                         "MCangGuanS_logoff", "MCGS_line", "MCangGuanS_exit"};
        r.findNames = {"MCangGuan_find", "MCGF_bianHao", "MCGF_shuMing", "MCGF_fenLei",
                       "MCGF_zuoZhe", "MCGF_guanJianCi", "MCGF_line", "MCGF_all"};
        r.helpNames = {"MCG_Help", "MCGH_about", "MCGH_hlp", "MCGH_line", "MCGH_webHlp"};
        break;
    case Workspace::BookSeller:
        r.windowName = "FrmBookSellerMain";
        r.caption = QStringLiteral("书店售书员工作环境");
        r.systemNames = {"MBookSeller_sys", "MBookSellerS_notepad", "MBookSellerS_jsq", "MBSS_line1",
                         "MBookSellerS_logOff", "MBSS_lin2", "MBookSellerS_exit"};
        r.findNames = {"MBS_find", "MBSF_BianHao", "MBSF_shuMing", "MBSF_fenLei",
                       "MBSF_zuoZhe", "MBSF_guanJianCi", "MBSF_line", "MBSF_all"};
        r.helpNames = {"MBS_help", "MBSH_about", "MBSH_help", "MBSH_line", "MBSH_webHlp"};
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
