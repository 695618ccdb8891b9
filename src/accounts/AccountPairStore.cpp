/*
 * Builds an account pair the same way createAccount in the plain pair does, with one added guard.
 * Inside the unit, before any append, a count over the three places that hold account names
 * refuses an account that is already taken. createMember fills a whole 会员表 row from a NewMember
 * and passes the card as both the account and the first password, with the member role.
 * loginRoleFits decides which login roles go with which profile table.
 */
#include "AccountPairStore.h"

#include "data/DateText.h"
#include "data/Password.h"
#include "data/Transaction.h"
#include "session/Logins.h"
#include "session/MemberLevels.h"

#include <stdexcept>

namespace accounts {

ProfileTable memberProfile()
{
    return {QStringLiteral("会员表"), QStringLiteral("会员卡号")};
}

ProfileTable employeeProfile()
{
    return {QStringLiteral("员工表"), QStringLiteral("员工帐号")};
}

bool hashPassword(const QString &password, QString &hash, QSqlError &error)
{
    try {
        hash = data::password::hash(password);
        return true;
    } catch (const std::exception &e) {
        error = QSqlError(QString(), QString::fromLocal8Bit(e.what()), QSqlError::UnknownError);
        return false;
    }
}

QString accountTakenSql()
{
    // Three SELECTs joined by UNION ALL, one for each place, each with its own placeholder. UNION
    // ALL keeps duplicates, so an account held in two places gives two rows.
    return QStringLiteral("SELECT 用户ID FROM Admin WHERE 用户ID = ? "
                          "UNION ALL SELECT 会员卡号 FROM 会员表 WHERE 会员卡号 = ? "
                          "UNION ALL SELECT 员工帐号 FROM 员工表 WHERE 员工帐号 = ?");
}

QVariantList accountTakenParams(const QString &account)
{
    return {account, account, account};
}

// Decided by the table name alone: any profile whose table is not the member table counts as
// employees. For example, role 会员 fits only 会员表, while an employee profile refuses both 会员 and the
// manager role and takes any other role.
bool loginRoleFits(const ProfileTable &profile, const QString &role)
{
    const QString member = logins::memberRole();
    if (profile.table == memberProfile().table)
        return role == member;
    return role != member && role != logins::managerRole();
}

QSqlError createAccount(data::DataSource &source, const ProfileTable &profile, const data::Values &profileRow,
                        const QString &account, const QString &password, const QString &role)
{
    QString hashed;
    if (QSqlError error; !hashPassword(password, hashed, error))
        return error;
    data::Transaction unit(source.database());
    if (!unit.isActive())
        return unit.error();
    QVariant taken;
    // Wrapping the union in count(*) gives one scalar: the number of places that already hold the
    // account. Any count above zero stops before the appends. The check runs inside the unit, so
    // it and the appends share one transaction.
    if (QSqlError e = source.scalar(taken, QStringLiteral("SELECT count(*) FROM (%1)").arg(accountTakenSql()),
                                    accountTakenParams(account));
        e.isValid())
        return e;
    if (taken.toLongLong() > 0)
        return QSqlError(QString(), QStringLiteral("帐号已经存在"), QSqlError::StatementError);
    if (QSqlError e = source.append(profile.table, profileRow); e.isValid())
        return e;
    const data::Values login{{QStringLiteral("用户ID"), account},
                             {QStringLiteral("用户密码"), hashed},
                             {QStringLiteral("用户身份"), role}};
    if (QSqlError e = source.append(QStringLiteral("Admin"), login); e.isValid())
        return e;
    return unit.commit();
}

QSqlError createMember(data::DataSource &source, const NewMember &member)
{
    const data::Values row{{QStringLiteral("会员卡号"), member.card},
                           {QStringLiteral("会员等级"), members::noLevel()},
                           {QStringLiteral("姓名"), member.name},
                           {QStringLiteral("性别"), member.sex},
                           {QStringLiteral("地址"), member.address},
                           {QStringLiteral("单位"), member.unit},
                           {QStringLiteral("电子邮件"), member.email},
                           {QStringLiteral("电话"), member.phone},
                           {QStringLiteral("人生格言"), member.motto},
                           {QStringLiteral("注册日期"), data::storedTime(member.when)}};
    return createAccount(source, memberProfile(), row, member.card, member.card, logins::memberRole());
}

} // namespace accounts
