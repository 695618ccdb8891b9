#pragma once
#include <QString>

// The five workspaces and the one choice that picks a role's workspace. The comparison is exact:
// every character counts, letter case and blanks included.
enum class Workspace { Admin, CangGuan, BookSeller, Member, Guest };

inline Workspace routeRole(const QString &role)
{
    if (role == QStringLiteral("经理"))
        return Workspace::Admin;
    if (role == QStringLiteral("仓库管理员"))
        return Workspace::CangGuan;
    if (role == QStringLiteral("售书员"))
        return Workspace::BookSeller;
    if (role == QStringLiteral("会员"))
        return Workspace::Member;
    return Workspace::Guest;
}
