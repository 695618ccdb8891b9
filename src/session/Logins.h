#pragma once
#include <QString>

// The logins of Admin as every layer knows them: the login box, the account dialogs, the
// registration of a member and the routing to a workspace.
namespace logins {

// The login box takes 64 characters: no account or password can be longer and still log in.
inline constexpr int MaxAccountLength = 64;
inline constexpr int MaxPasswordLength = 64;

// The roles (用户身份) of the logins; workspaces/RoleRouting.h picks each one's workspace.
inline QString managerRole()   // the shop's manager; its login comes with the shop's file only
{
    return QStringLiteral("经理");
}
inline QString keeperRole()   // the warehouse keeper
{
    return QStringLiteral("仓库管理员");
}
inline QString clerkRole()   // the sales clerk
{
    return QStringLiteral("售书员");
}
inline QString memberRole()
{
    return QStringLiteral("会员");
}
inline QString guestRole()   // the guest's login
{
    return QStringLiteral("游客");
}

// The guest's account, its first password too, and its member card (会员卡号): the guest logs in
// with it, and the walk-in buyer's sales carry it. It is never removed.
inline QString guestAccount()
{
    return QStringLiteral("Guest");
}

} // namespace logins
