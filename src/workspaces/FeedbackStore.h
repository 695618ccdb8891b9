#pragma once
#include "data/DataSource.h"

#include <QDateTime>
#include <QSqlError>
#include <QString>

// The feedback records as the workspaces list and append them: the record set 反馈信息.
namespace feedbackTab {

QString feedbackSet();   // 反馈信息

struct Entry {
    QString name;      // 姓名
    QString role;      // 身份: the writer's role
    QString sex;       // 性别
    QString unit;      // 单位
    QString address;   // 地址
    QString email;     // 电子邮件
    QString message;   // 反馈信息
    QDateTime when;    // 反馈日期
};

// Appends one record to 反馈信息, whatever the source was pointed at before; nothing is stored
// when it fails.
QSqlError append(data::DataSource &source, const Entry &entry);

} // namespace feedbackTab
