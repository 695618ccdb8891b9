#pragma once
#include "data/DataSource.h"

#include <QDateTime>
#include <QSqlError>
#include <QString>

// The feedback store: the table 客户反馈, one row per message, in the order the rows were added
// (its self-filling key 编号, which the program never writes). The feedback dialogs read and
// write it only through these functions, so that the window, its tests and the benchmark do the
// same work.
namespace feedback {

inline const QString Table = QStringLiteral("客户反馈");
inline const QString Key = QStringLiteral("编号");

// What a writer puts into one feedback row, read from the dialog's boxes.
struct Entry
{
    QString name;      // 姓名
    bool male = true;  // 性别: "男" when true, otherwise "女"
    QString danWei;    // 单位
    QString diZhi;     // 地址
    QString email;     // 电子邮件
    QString info;      // 反馈信息
};

// The eight columns of a written row, in the table's order: the writer's role goes into 身份
// and `when` into 反馈日期.
data::Values rowValues(const Entry &entry, const QString &role, const QDateTime &when);

// Opens `source` on the shop's database over the whole table. Answers an invalid error on success.
QSqlError open(data::DataSource &source);

// The key of the source's current row; nullopt when no row is current.
std::optional<qint64> currentKey(const data::DataSource &source);

// One-row writes, each all or nothing. An edit or delete names its row by 编号 and reports a
// row that is gone; the source reads its rows anew when next moved.
QSqlError append(data::DataSource &source, const Entry &entry, const QString &role, const QDateTime &when);
QSqlError update(data::DataSource &source, qint64 key, const Entry &entry, const QString &role,
                 const QDateTime &when);
QSqlError remove(data::DataSource &source, qint64 key);

} // namespace feedback
