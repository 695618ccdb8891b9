#include "MemberRegistrationStore.h"

#include "accounts/AccountPairStore.h"
#include "accounts/AccountStore.h"
#include "data/DateText.h"
#include "session/Logins.h"
#include "session/MemberLevels.h"

namespace registration {

QSqlError registerMember(data::DataSource &source, const Form &form)
{
    const data::Values member{{QStringLiteral("会员卡号"), form.card},
                              {QStringLiteral("会员等级"), members::noLevel()},
                              {QStringLiteral("姓名"), form.name},
                              {QStringLiteral("性别"), form.sex},
                              {QStringLiteral("地址"), form.address},
                              {QStringLiteral("单位"), form.unit},
                              {QStringLiteral("电子邮件"), form.email},
                              {QStringLiteral("电话"), form.phone},
                              {QStringLiteral("人生格言"), form.motto},
                              {QStringLiteral("注册日期"), data::storedTime(form.when)}};
    if (QSqlError e = source.openIfClosed(); e.isValid())
        return e;
    return accounts::createAccount(source, accounts::memberProfile(), member, form.card, form.card, logins::memberRole());
}

} // namespace registration
