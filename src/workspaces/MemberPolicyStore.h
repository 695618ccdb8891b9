#pragma once
#include "data/DataSource.h"

#include <QSqlError>
#include <QString>
#include <QStringList>

#include <optional>

// The member policy: one row of 会员政策 per star level.
namespace policy {

QString levelPlaceholder();        // 请选择会员级别

// The editor's suggested amounts and ratios: on entering the tab, and after a level is picked.
const QStringList &enteringAmounts();
const QStringList &enteringRatios();
const QStringList &pickedAmounts();
const QStringList &pickedRatios();

struct Level {
    QString amount;   // 会员标准
    QString ratio;    // 打折
    QString gift;     // 赠送礼品
    QString remark;   // 备注
};

// Points the source at the policy row of `level` and reads it; `row` is empty when there is none.
QSqlError lookUp(data::DataSource &source, const QString &level, std::optional<Level> &row);

// What the editor refuses before anything is written, in the order it checks.
enum class Refusal {
    None,
    NoLevel,           // the placeholder, "", or a text that is none of the five levels
    NoAmount,          // 金额 or ""
    NoRatio,           // 请选择打折比率 or ""
    RatioNotNumber,
    RatioOutOfRange,   // a number but no discount (data::isDiscount)
};
Refusal checkLevel(const QString &level, const QString &amount, const QString &ratio);

// The messages the editor refuses with (RatioNotNumber has the update's own title).
QString refusalMessage(Refusal refusal);
QString amountNotWholeMessage();

// Writes amount, ratio, gift and remark into the row of `level`, named by its key, and nothing
// else. The amount must be a whole number and the ratio a number: otherwise nothing is written.
QSqlError save(data::DataSource &source, const QString &level, const QString &amount, const QString &ratio,
               const QString &gift, const QString &remark);

} // namespace policy
