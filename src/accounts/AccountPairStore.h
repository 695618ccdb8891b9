#pragma once
#include "data/DataSource.h"

#include <QSqlError>
#include <QString>

// An account is two rows: the profile (会员表 for a member, 员工表 for an employee) and its login
// in Admin. They are written together and removed together, each time in one unit of work on the
// window's own connection, so that neither row is ever left without the other.
namespace accounts {

// The profile table and its key column.
struct ProfileTable {
    QString table;
    QString keyColumn;
};
ProfileTable memberProfile();     // 会员表, 会员卡号
ProfileTable employeeProfile();   // 员工表, 员工帐号

// The hash to store for a password (data::password::hash); false, with the error set and nothing
// to store, when it cannot be made.
bool hashPassword(const QString &password, QString &hash, QSqlError &error);

// Logins, member cards and employee accounts are one name space: a new account must be none of
// them yet, so that a profile row can never share its key with another person's login. The
// query gives a row for each place that already holds the account (bound once for each place).
QString accountTakenSql();
QVariantList accountTakenParams(const QString &account);

// Whether a login's role belongs to the people of `profile`: "会员" for members; for employees
// every other role but "经理" (the manager's login is never removed with a profile row).
bool loginRoleFits(const ProfileTable &profile, const QString &role);

// Appends the profile row (which holds the account in its key column) and then the login row
// (account, the password's hash, role). Nothing is written when either fails, nor when the
// account is already taken (accountTakenSql) by the time the unit begins.
QSqlError createAccount(data::DataSource &source, const ProfileTable &profile, const data::Values &profileRow,
                        const QString &account, const QString &password, const QString &role);

} // namespace accounts
