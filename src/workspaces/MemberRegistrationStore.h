#pragma once
#include "data/DataSource.h"

#include <QDateTime>
#include <QSqlError>
#include <QString>

// A guest registering as a member: the member's row in 会员表 and the login in Admin, whose
// account and first password are the card number, written in one unit.
namespace registration {

struct Form {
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

// Both rows or neither; a card that is taken anywhere is refused.
QSqlError registerMember(data::DataSource &source, const Form &form);

} // namespace registration
