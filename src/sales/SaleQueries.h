#pragma once
#include "catalogue/TitleQueries.h"
#include "data/DataSource.h"
#include "data/SourceReads.h"

#include <QString>

// The look-ups of the sale and the return: a title, a buyer, the member discount and the stock,
// over a window's data source.
namespace sales {

// The Book row whose 图书编号 equals `number` (compared exactly, as text).
data::RowLookup<catalogue::TitleRow> lookUpTitle(data::DataSource &source, const QString &number);

// A member as the buyer's choice shows it; a missing value is "".
struct MemberRow {
    QString card;      // 会员卡号, as stored
    QString name;      // 姓名
    QString sex;       // 性别
    QString address;   // 地址
    QString level;     // 会员等级
    QString unit;      // 单位
    QString mail;      // 电子邮件
    QString phone;     // 电话
    QString motto;     // 人生格言
};

// The 会员表 row whose 会员卡号 equals `card` (compared exactly, as text).
data::RowLookup<MemberRow> lookUpMember(data::DataSource &source, const QString &card);

// The discount multiplier of a member level (打折 of its 会员政策 row): 1 without reading for
// the level "☆☆☆☆☆"; a row without 打折 fails.
data::ValueLookup memberDiscount(data::DataSource &source, const QString &level);

// The copies in stock of a title (库存量 of its Book row); a row without 库存量 fails.
data::ValueLookup stockOf(data::DataSource &source, const QString &number);

} // namespace sales
