#pragma once
#include <QString>

// The logins of Admin as every layer knows them: the login box, the account dialogs, the
// registration of a member and the routing to a workspace.
namespace logins {

// The login box takes 64 characters: no account or password can be longer and still log in.
inline constexpr int MaxAccountLength = 64;
inline constexpr int MaxPasswordLength = 64;

// The role (用户身份) of a member's login.
inline QString memberRole()
{
    return QStringLiteral("会员");
}

} // namespace logins
