#include "FeedbackStore.h"

#include "data/DateText.h"

namespace feedback {

namespace {
QString sexText(bool male)
{
    return male ? QStringLiteral("男") : QStringLiteral("女");
}
} // namespace

data::Values rowValues(const Entry &entry, const QString &role, const QDateTime &when)
{
    return {
        {QStringLiteral("姓名"), entry.name},
        {QStringLiteral("身份"), role},
        {QStringLiteral("性别"), sexText(entry.male)},
        {QStringLiteral("单位"), entry.danWei},
        {QStringLiteral("地址"), entry.diZhi},
        {QStringLiteral("电子邮件"), entry.email},
        {QStringLiteral("反馈信息"), entry.info},
        {QStringLiteral("反馈日期"), data::storedTime(when)},
    };
}

QSqlError open(data::DataSource &source)
{
    if (QSqlError e = source.open(); e.isValid())
        return e;
    source.setTable(Table);
    return source.refresh();
}

std::optional<qint64> currentKey(const data::DataSource &source)
{
    const QVariant key = source.value(Key);
    if (key.isNull())
        return std::nullopt;
    return key.toLongLong();
}

QSqlError append(data::DataSource &source, const Entry &entry, const QString &role, const QDateTime &when)
{
    return source.append(Table, rowValues(entry, role, when));
}

QSqlError update(data::DataSource &source, qint64 key, const Entry &entry, const QString &role,
                 const QDateTime &when)
{
    return source.update(Table, rowValues(entry, role, when), {{Key, key}});
}

QSqlError remove(data::DataSource &source, qint64 key)
{
    return source.remove(Table, {{Key, key}});
}

} // namespace feedback
