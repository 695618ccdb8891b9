#pragma once
#include "accounts/AccountPairStore.h"
#include "data/DataSource.h"

#include <QSqlError>

// A guest registering as a member: the member's row in 会员表 and the login in Admin, whose
// account and first password are the card number, written in one unit (accounts::createMember)
// on the tab's own source, opened first when it is closed.
namespace registration {

// Both rows or neither; a card that is taken anywhere is refused.
QSqlError registerMember(data::DataSource &source, const accounts::NewMember &member);

} // namespace registration
