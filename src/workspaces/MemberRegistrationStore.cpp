/*
 * Opens the tab's source when it is closed, then hands the whole registration to
 * accounts::createMember.
 */
#include "MemberRegistrationStore.h"

namespace registration {

QSqlError registerMember(data::DataSource &source, const accounts::NewMember &member)
{
    if (QSqlError e = source.openIfClosed(); e.isValid())
        return e;
    return accounts::createMember(source, member);
}

} // namespace registration
