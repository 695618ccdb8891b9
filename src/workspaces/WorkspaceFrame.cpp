#include "WorkspaceFrame.h"

WorkspaceFrame::WorkspaceFrame(Workspace kind, const QString &caption, const char *name)
    : m_kind(kind)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
}

FrmGuestMain::FrmGuestMain()
    : WorkspaceFrame(Workspace::Guest, QStringLiteral("欢迎光临本店  欢迎参观  欢迎访问"), "FrmGuestMain")
{
}

FrmAdminMain::FrmAdminMain()
    : WorkspaceFrame(Workspace::Admin, QStringLiteral("书店经理工作环境"), "FrmAdminMain")
{
}

FrmMemberMain::FrmMemberMain()
    : WorkspaceFrame(Workspace::Member, QStringLiteral("会员环境 书店全体员工热烈欢迎您的加入！"), "FrmMemberMain")
{
}

FrmCangGuanMain::FrmCangGuanMain()
    : WorkspaceFrame(Workspace::CangGuan, QStringLiteral("仓库管理员工作环境"), "FrmCangGuanMain")
{
}

FrmBookSellerMain::FrmBookSellerMain()
    : WorkspaceFrame(Workspace::BookSeller, QStringLiteral("书店售书员工作环境"), "FrmBookSellerMain")
{
}

void registerWorkspaces()
{
    FrmMain::setWorkspaceFactory([](Workspace kind) -> WorkspaceWindow * {
        switch (kind) {
        case Workspace::Admin:
            return new FrmAdminMain;
        case Workspace::CangGuan:
            return new FrmCangGuanMain;
        case Workspace::BookSeller:
            return new FrmBookSellerMain;
        case Workspace::Member:
            return new FrmMemberMain;
        case Workspace::Guest:
            return new FrmGuestMain;
        }
        return nullptr;
    });
}
