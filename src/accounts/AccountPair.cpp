/*
 * Creates and removes an account as its two rows: a profile row and an Admin login row, both
 * inside one data::Transaction on the caller's data source. It also names the two profile tables
 * and their key columns. createAccount hashes the password before it opens the unit, so a hashing
 * failure touches nothing. Every later step returns its error before the commit is reached.
 */
#include "AccountPair.h"

#include "data/Password.h"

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

// Turns the exception thrown by data::password::hash into a QSqlError of type UnknownError, with
// empty driver text and what() as the database text, so callers report it like any database
// failure.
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

QSqlError createAccount(data::DataSource &source, const ProfileTable &profile, const data::Values &profileRow,
                        const QString &account, const QString &password, const QString &role)
{
    QString hashed;
    if (QSqlError error; !hashPassword(password, hashed, error))
        return error;
    data::Transaction unit(source);
    if (!unit.isActive())
        return unit.error();
    if (QSqlError e = source.append(profile.table, profileRow); e.isValid())
        return e;
    const data::Values login{{QStringLiteral("用户ID"), account},
                             {QStringLiteral("用户密码"), hashed},
                             {QStringLiteral("用户身份"), role}};
    if (QSqlError e = source.append(QStringLiteral("Admin"), login); e.isValid())
        return e;
    return unit.commit();
}

// The login is removed first and the profile row second; a failing step returns its error, so the
// unit is never committed.
QSqlError removeAccount(data::DataSource &source, const ProfileTable &profile, const QString &account)
{
    data::Transaction unit(source);
    if (!unit.isActive())
        return unit.error();
    if (QSqlError e = source.remove(QStringLiteral("Admin"), {{QStringLiteral("用户ID"), account}}); e.isValid())
        return e;
    if (QSqlError e = source.remove(profile.table, {{profile.keyColumn, account}}); e.isValid())
        return e;
    return unit.commit();
}

} // namespace accounts
