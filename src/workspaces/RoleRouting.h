#pragma once
#include "session/Logins.h"

#include <QString>

// The five workspaces and the one choice that picks a role's workspace. The comparison is exact:
// every character counts, letter case and blanks included.
enum class Workspace { Admin, CangGuan, BookSeller, Member, Guest };

// A role that the routing sends to the workspace; for the guest's, one role of all those it takes.
inline QString roleRoutedTo(Workspace workspace, const QString &guestRole = QStringLiteral("Guest"))
{
    switch (workspace) {
    case Workspace::Admin: return QStringLiteral("经理");
    case Workspace::CangGuan: return QStringLiteral("仓库管理员");
    case Workspace::BookSeller: return QStringLiteral("售书员");
    case Workspace::Member: return logins::memberRole();
    case Workspace::Guest: break;
    }
    return guestRole;
}

inline Workspace routeRole(const QString &role)
{
    if (role == QStringLiteral("经理"))
        return Workspace::Admin;
    if (role == QStringLiteral("仓库管理员"))
        return Workspace::CangGuan;
    if (role == QStringLiteral("售书员"))
        return Workspace::BookSeller;
    if (role == logins::memberRole())
        return Workspace::Member;
    return Workspace::Guest;
}
