/*
 * Runs the look-ups and writes of the account dialogs on a caller's data::DataSource and reduces
 * each one to an Outcome or a Removal, plus an out QSqlError. Look-ups set the source to a bound
 * query and refresh it, leaving the found row current for the caller. Writes first confirm, by a
 * count or a look-up, that the keyed row exists, then update or remove by key.
 * LoginScope::MembersOnly adds the member role both to the WHERE of the select and to the key of
 * the update.
 */
#include "AccountStore.h"

#include "data/Connection.h"
#include "data/Password.h"
#include "data/Transaction.h"
#include "session/Logins.h"

namespace accounts {

namespace {

const QString Admin = QStringLiteral("Admin");
const QString AccountColumn = QStringLiteral("用户ID");
const QString PasswordColumn = QStringLiteral("用户密码");
const QString RoleColumn = QStringLiteral("用户身份");
const QString MemberRole = logins::memberRole();

// The update key for a login is the account alone, or, for MembersOnly, the account plus the
// member role. This keeps the password write on the same row that findLogin matched.
data::Values loginKey(const QString &account, LoginScope scope)
{
    data::Values key{{AccountColumn, account}};
    if (scope == LoginScope::MembersOnly)
        key.append({RoleColumn, MemberRole});
    return key;
}

QString loginSelect(LoginScope scope)
{
    QString sql = QStringLiteral("SELECT * FROM Admin WHERE 用户ID = ?");
    if (scope == LoginScope::MembersOnly)
        sql += QStringLiteral(" AND 用户身份 = ?");
    return sql;
}

// Parameters follow the order of loginSelect's placeholders: the account first, then the role for
// MembersOnly.
QVariantList loginParams(const QString &account, LoginScope scope)
{
    QVariantList params{account};
    if (scope == LoginScope::MembersOnly)
        params << MemberRole;
    return params;
}

// Sets the source to a query and answers whether it gave a row.
Outcome select(data::DataSource &source, const QString &sql, const QVariantList &params, QSqlError &error)
{
    source.setSql(sql, params);
    error = source.refresh();
    if (error.isValid())
        return Outcome::Failed;
    return source.isEmpty() ? Outcome::Missing : Outcome::Done;
}

// How many rows of `table` hold `value` in `column`; Failed when the count could not be made.
Outcome countRows(const data::DataSource &source, const QString &table, const QString &column, const QString &value,
                  QSqlError &error)
{
    QVariant rows;
    // Table and column cannot be bound, so they go into the text through data::quoted; only the
    // value is a parameter.
    error = source.scalar(rows, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?")
                                    .arg(data::quoted(table), data::quoted(column)), {value});
    if (error.isValid())
        return Outcome::Failed;
    return rows.toLongLong() > 0 ? Outcome::Done : Outcome::Missing;
}

Outcome storePassword(data::DataSource &source, const data::Values &key, const QString &newPassword,
                      QSqlError &error)
{
    QString hash;
    if (!hashPassword(newPassword, hash, error))
        return Outcome::Failed;
    error = source.update(Admin, {{PasswordColumn, hash}}, key);
    return error.isValid() ? Outcome::Failed : Outcome::Done;
}

} // namespace

QString passwordTooLongMessage()
{
    return QStringLiteral("新密码不能超过%1个字符，请重新输入！").arg(logins::MaxPasswordLength);
}

Outcome findLogin(data::DataSource &source, const QString &account, LoginScope scope, QSqlError &error)
{
    return select(source, loginSelect(scope), loginParams(account, scope), error);
}

Outcome setPassword(data::DataSource &source, const QString &account, LoginScope scope,
                    const QString &newPassword, QSqlError &error)
{
    // Missing and Failed from the look-up pass through unchanged; only a found login gets the new
    // hash.
    const Outcome found = findLogin(source, account, scope, error);
    if (found != Outcome::Done)
        return found;
    return storePassword(source, loginKey(account, scope), newPassword, error);
}

Outcome changeOwnPassword(data::DataSource &source, const QString &account, const QString &oldPassword,
                          const QString &newPassword, QSqlError &error)
{
    const Outcome found = findLogin(source, account, LoginScope::Any, error);
    if (found != Outcome::Done)
        return found;
    // The stored hash is read from the row findLogin left current. A wrong old password is
    // reported as Missing, the same as an absent account.
    if (!data::password::verify(source.field(PasswordColumn), oldPassword))
        return Outcome::Missing;
    return storePassword(source, loginKey(account, LoginScope::Any), newPassword, error);
}

Outcome findProfile(data::DataSource &source, const ProfileTable &profile, const QString &key, QSqlError &error)
{
    return select(source,
                  QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(data::quoted(profile.table), data::quoted(profile.keyColumn)),
                  {key}, error);
}

Outcome saveProfile(data::DataSource &source, const ProfileTable &profile, const QString &key,
                    const data::Values &fields, QSqlError &error)
{
    // Any Outcome other than Done returns at once: Missing when no row has the key, Failed when
    // the count itself fails.
    if (const Outcome found = countRows(source, profile.table, profile.keyColumn, key, error); found != Outcome::Done)
        return found;
    error = source.update(profile.table, fields, {{profile.keyColumn, key}});
    return error.isValid() ? Outcome::Failed : Outcome::Done;
}

Removal removeAccountPair(data::DataSource &source, const ProfileTable &profile, const QString &account,
                          QSqlError &error)
{
    data::Transaction unit(source.database());
    if (!unit.isActive()) {
        error = unit.error();
        return Removal::Failed;
    }
    // Both rows must exist before anything is removed. The Admin login and the profile row are
    // counted in turn, and the first one that is absent or fails ends the function with nothing
    // removed.
    for (const auto &[table, column] : {std::pair{Admin, AccountColumn}, std::pair{profile.table, profile.keyColumn}}) {
        switch (countRows(source, table, column, account, error)) {
        case Outcome::Done:
            break;
        case Outcome::Missing:
            return Removal::Missing;
        case Outcome::Failed:
            return Removal::Failed;
        }
    }
    QVariant role;
    if (error = source.scalar(role, QStringLiteral("SELECT 用户身份 FROM Admin WHERE 用户ID = ?"), {account});
        error.isValid())
        return Removal::Failed;
    // The role is read only after both rows are known to exist. A login whose role does not fit
    // the profile's people stops the removal.
    if (!loginRoleFits(profile, role.toString()))
        return Removal::WrongRole;
    // Each step runs only while no error is set, so the commit happens only after both removals
    // succeed. The result is then Done or Failed according to the last error.
    error = source.remove(Admin, {{AccountColumn, account}});
    if (!error.isValid())
        error = source.remove(profile.table, {{profile.keyColumn, account}});
    if (!error.isValid())
        error = unit.commit();
    return error.isValid() ? Removal::Failed : Removal::Done;
}

Outcome findSales(data::DataSource &source, const QString &card, QSqlError &error)
{
    return select(source, QStringLiteral("SELECT * FROM 售书记录 WHERE 会员卡号 = ?"), {card}, error);
}

} // namespace accounts
