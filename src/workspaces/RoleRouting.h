#pragma once
#include "session/Logins.h"

#include <QString>

// The five workspaces and the one choice that picks a role's workspace. The comparison is exact:
// every character counts, letter case and blanks included.
enum class Workspace { Admin, CangGuan, BookSeller, Member, Guest };

// A role that the routing sends to the workspace; for the guest's, one role of all those it takes.
inline QString roleRoutedTo(Workspace workspace, const QString &guestRole = logins::guestRole())
{
    switch (workspace) {
    case Workspace::Admin: return logins::managerRole();
    case Workspace::CangGuan: return logins::keeperRole();
    case Workspace::BookSeller: return logins::clerkRole();
    case Workspace::Member: return logins::memberRole();
    case Workspace::Guest: break;
    }
    return guestRole;
}

inline Workspace routeRole(const QString &role)
{
    if (role == logins::managerRole())
        return Workspace::Admin;
    if (role == logins::keeperRole())
        return Workspace::CangGuan;
    if (role == logins::clerkRole())
        return Workspace::BookSeller;
    if (role == logins::memberRole())
        return Workspace::Member;
    return Workspace::Guest;
}
