#include "SaleQueries.h"

#include "session/MemberLevels.h"

namespace sales {

data::RowLookup<catalogue::TitleRow> lookUpTitle(data::DataSource &source, const QString &number)
{
    return data::lookUpRow<catalogue::TitleRow>(
        source,
        QStringLiteral("SELECT 图书编号, 书名, 出版社, 作者, 出版日期, 定价, 版次, ISBN, 丛书, 关键词, 内容简介 "
                       "FROM Book WHERE 图书编号 = ?"),
        {number}, catalogue::titleOf);
}

data::RowLookup<MemberRow> lookUpMember(data::DataSource &source, const QString &card)
{
    return data::lookUpRow<MemberRow>(
        source,
        QStringLiteral("SELECT 会员卡号, 姓名, 性别, 地址, 会员等级, 单位, 电子邮件, 电话, 人生格言 "
                       "FROM 会员表 WHERE 会员卡号 = ?"),
        {card}, [](const data::DataSource &row) {
            return MemberRow{row.field(QStringLiteral("会员卡号")), row.field(QStringLiteral("姓名")),
                             row.field(QStringLiteral("性别")),     row.field(QStringLiteral("地址")),
                             row.field(QStringLiteral("会员等级")), row.field(QStringLiteral("单位")),
                             row.field(QStringLiteral("电子邮件")), row.field(QStringLiteral("电话")),
                             row.field(QStringLiteral("人生格言"))};
        });
}

data::ValueLookup memberDiscount(data::DataSource &source, const QString &level)
{
    if (level == members::noLevel())
        return data::ValueLookup{data::ValueLookup::Found, 1, {}};
    return data::firstValue(source, QStringLiteral("SELECT 打折 FROM 会员政策 WHERE 会员级别 = ?"), {level},
                      QStringLiteral("打折"), true);
}

data::ValueLookup stockOf(data::DataSource &source, const QString &number)
{
    return data::firstValue(source, QStringLiteral("SELECT 库存量 FROM Book WHERE 图书编号 = ?"), {number},
                      QStringLiteral("库存量"), true);
}

} // namespace sales
