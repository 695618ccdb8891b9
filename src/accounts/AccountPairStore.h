#pragma once
#include "data/DataSource.h"

#include <QDateTime>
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

// A new member as a registration takes it: the staff's account creation and the guest's own.
struct NewMember {
    QString card;      // 会员卡号, the account too
    QString name;      // 姓名
    QString sex;       // 性别
    QString unit;      // 单位
    QString address;   // 地址
    QString email;     // 电子邮件
    QString phone;     // 电话
    QString motto;     // 人生格言
    QDateTime when;    // 注册日期
};

// Creates the member's account (createAccount): the 会员表 row, at no level yet
// (members::noLevel()), and the login with the role 会员 whose account and first password are
// the card number.
QSqlError createMember(data::DataSource &source, const NewMember &member);

} // namespace accounts
