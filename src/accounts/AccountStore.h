#pragma once
#include "AccountPairStore.h"

#include "data/DataSource.h"

#include <QSqlError>
#include <QString>

// The queries and writes of the account dialogs, on the window's own data source, so that the
// dialogs, the tests and the benchmark all run the same ones. Every value is bound; every write
// names its row by key and is undone unless it hit exactly that row.
namespace accounts {

// The refusal of a new password longer than the login box takes (logins::MaxPasswordLength).
QString passwordTooLongMessage();

// How a look-up or write ended: done, the row was not there, or the database failed (error set).
enum class Outcome { Done, Missing, Failed };

// Which logins a staff member reaches: every login, or only those of members (role 会员).
enum class LoginScope { Any, MembersOnly };

// Sets the source to the login of `account` within the scope; Done when it has one.
Outcome findLogin(data::DataSource &source, const QString &account, LoginScope scope, QSqlError &error);

// Stores the hash of `newPassword` as the password of the login, found within the scope.
Outcome setPassword(data::DataSource &source, const QString &account, LoginScope scope,
                    const QString &newPassword, QSqlError &error);

// The own password: Missing when the account has no login or `oldPassword` is not its password;
// otherwise the hash of `newPassword` is stored.
Outcome changeOwnPassword(data::DataSource &source, const QString &account, const QString &oldPassword,
                          const QString &newPassword, QSqlError &error);

// Sets the source to the profile row of `key` (the first, when there were several); Done when
// there is one, which is then the current row.
Outcome findProfile(data::DataSource &source, const ProfileTable &profile, const QString &key, QSqlError &error);

// Rewrites the given fields of the profile row of `key`; Missing when it is not there. The key,
// the level, the role and the dates are never among them.
Outcome saveProfile(data::DataSource &source, const ProfileTable &profile, const QString &key,
                    const data::Values &fields, QSqlError &error);

// Removes the login and then the profile row of the account in one unit, only as a pair: Missing
// when either row is not there, WrongRole when the login's role is not one of the profile's
// people (loginRoleFits); in both cases nothing is removed.
enum class Removal { Done, Missing, WrongRole, Failed };
Removal removeAccountPair(data::DataSource &source, const ProfileTable &profile, const QString &account,
                          QSqlError &error);

// Whether 售书记录 holds sales of the card: Done when it does, Missing when not. Leaves the
// source set to those sales.
Outcome findSales(data::DataSource &source, const QString &card, QSqlError &error);

} // namespace accounts
