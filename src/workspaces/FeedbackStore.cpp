/*
 * Turns one Entry into a new row of 反馈信息, one value per named column, with the date written as
 * yyyy-MM-dd HH:mm:ss text.
 */
#include "FeedbackStore.h"

namespace feedbackTab {

QString feedbackSet()
{
    return QStringLiteral("反馈信息");
}

QSqlError append(data::DataSource &source, const Entry &entry)
{
    // An invalid `when` gives an empty date text; with fixed-width fields, text order matches time
    // order.
    return source.append(feedbackSet(), {{QStringLiteral("姓名"), entry.name},
                                         {QStringLiteral("身份"), entry.role},
                                         {QStringLiteral("性别"), entry.sex},
                                         {QStringLiteral("单位"), entry.unit},
                                         {QStringLiteral("地址"), entry.address},
                                         {QStringLiteral("电子邮件"), entry.email},
                                         {QStringLiteral("反馈信息"), entry.message},
                                         {QStringLiteral("反馈日期"), entry.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
}

} // namespace feedbackTab
