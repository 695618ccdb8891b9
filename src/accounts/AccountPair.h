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

// Appends the profile row (which holds the account in its key column) and then the login row
// (account, the password's hash, role). Nothing is written when either fails.
QSqlError createAccount(data::DataSource &source, const ProfileTable &profile, const data::Values &profileRow,
                        const QString &account, const QString &password, const QString &role);

// Removes the login row and then the profile row of the account; both or neither.
QSqlError removeAccount(data::DataSource &source, const ProfileTable &profile, const QString &account);

} // namespace accounts
