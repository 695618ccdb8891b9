/*
 * Reads and writes the member policy, one row per star level, through a data::DataSource. lookUp
 * opens the source when it is closed, selects the row of one level and copies four of its columns
 * into a Level, leaving the result empty when there is no such row. checkLevel runs the editor's
 * checks in a fixed order and refusalMessage turns each refusal into its text. save checks the
 * level, the amount and the ratio on its own, and only then opens the source and updates the four
 * columns of that level's row. The suggestion lists are function-local statics, built on the first
 * call and then shared by reference.
 */
#include "MemberPolicyStore.h"

#include "data/BookingLimits.h"
#include "data/ValueText.h"
#include "session/MemberLevels.h"

#include <cmath>

namespace policy {

namespace {
QSqlError refused(const QString &text)
{
    // The text is carried as the database text with an empty driver text, typed as a failed
    // statement, so callers report it like any other failed update.
    return QSqlError(QString(), text, QSqlError::StatementError);
}
} // namespace

QString levelPlaceholder()
{
    return QStringLiteral("请选择会员级别");
}

const QStringList &enteringAmounts()
{
    // Initialised once, on the first call; every caller gets the same list, which lives until the
    // program ends.
    static const QStringList list{QStringLiteral("100"), QStringLiteral("150"), QStringLiteral("200"),
                                  QStringLiteral("250"), QStringLiteral("300"), QStringLiteral("350"),
                                  QStringLiteral("400"), QStringLiteral("450"), QStringLiteral("500"),
                                  QStringLiteral("600"), QStringLiteral("700"), QStringLiteral("800"),
                                  QStringLiteral("900"), QStringLiteral("1000")};
    return list;
}

const QStringList &enteringRatios()
{
    static const QStringList list{QStringLiteral("1.0"), QStringLiteral("0.95"), QStringLiteral("0.9"),
                                  QStringLiteral("0.85"), QStringLiteral("0.8"), QStringLiteral("0.75"),
                                  QStringLiteral("0.7"), QStringLiteral("0.65"), QStringLiteral("0.6"),
                                  QStringLiteral("0.5"), QStringLiteral("0.3")};
    return list;
}

const QStringList &pickedAmounts()
{
    static const QStringList list{QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
                                  QStringLiteral("400"), QStringLiteral("500")};
    return list;
}

const QStringList &pickedRatios()
{
    static const QStringList list{QStringLiteral("0.95"), QStringLiteral("0.9"), QStringLiteral("0.85"),
                                  QStringLiteral("0.8"), QStringLiteral("0.75"), QStringLiteral("0.6"),
                                  QStringLiteral("0.5"), QStringLiteral("0.3")};
    return list;
}

QSqlError lookUp(data::DataSource &source, const QString &level, std::optional<Level> &row)
{
    // Reset first, so every early return, an error included, leaves `row` empty.
    row.reset();
    if (QSqlError e = source.openIfClosed(); e.isValid())
        return e;
    // The level is bound as a parameter, not spliced into the statement text.
    source.setSql(QStringLiteral("SELECT * FROM 会员政策 WHERE 会员级别 = ?"), {level});
    if (QSqlError e = source.refresh(); e.isValid())
        return e;
    // No matching row is not an error: an invalid QSqlError comes back with `row` empty, and the
    // caller decides what that means.
    if (source.isEmpty())
        return {};
    row = Level{source.field(QStringLiteral("会员标准")), source.field(QStringLiteral("打折")),
                source.field(QStringLiteral("赠送礼品")), source.field(QStringLiteral("备注"))};
    return {};
}

Refusal checkLevel(const QString &level, const QString &amount, const QString &ratio)
{
    // The order sets which refusal wins: a level of "" gives NoLevel even when the amount and the
    // ratio are empty too.
    if (level == levelPlaceholder() || level.isEmpty() || !members::starLevels().contains(level))
        return Refusal::NoLevel;
    if (amount == QStringLiteral("金额") || amount.isEmpty())
        return Refusal::NoAmount;
    if (ratio == QStringLiteral("请选择打折比率") || ratio.isEmpty())
        return Refusal::NoRatio;
    // "abc" stops here as RatioNotNumber; "1.5" parses, and data::isDiscount alone decides whether
    // it is out of range.
    const std::optional<double> value = data::parseNumber(ratio);
    if (!value)
        return Refusal::RatioNotNumber;
    if (!data::isDiscount(*value))
        return Refusal::RatioOutOfRange;
    return Refusal::None;
}

QString refusalMessage(Refusal refusal)
{
    // None leaves the switch and falls through to the empty string below.
    switch (refusal) {
    case Refusal::None: break;
    case Refusal::NoLevel: return QStringLiteral("请选择会员级别！");
    case Refusal::NoAmount: return QStringLiteral("请选择该等级金额标准！");
    case Refusal::NoRatio: return QStringLiteral("请选择该等级打折比率！");
    case Refusal::RatioNotNumber: return QStringLiteral("打折比率必须是一个数，例如 0.9。");
    case Refusal::RatioOutOfRange: return QStringLiteral("该等级打折比率制定有误！");
    }
    return QString();
}

QString amountNotWholeMessage()
{
    return QStringLiteral("金额标准必须是一个整数，例如 500。");
}

QSqlError save(data::DataSource &source, const QString &level, const QString &amount, const QString &ratio,
               const QString &gift, const QString &remark)
{
    // save repeats its own checks rather than relying on checkLevel having run; the ratio's range
    // is not checked here.
    if (!members::starLevels().contains(level))
        return refused(refusalMessage(Refusal::NoLevel));
    const std::optional<double> total = data::parseNumber(amount);
    // "500" passes and "500.5" fails the floor test. NaN fails the floor test too, and infinity
    // fails the bound. The 9.0e15 bound stays below 2^53, so converting to qlonglong below is
    // exact.
    if (!total || std::floor(*total) != *total || std::fabs(*total) > 9.0e15)
        return refused(amountNotWholeMessage());
    const std::optional<double> multiplier = data::parseNumber(ratio);
    if (!multiplier)
        return refused(refusalMessage(Refusal::RatioNotNumber));
    // The source is opened only after every check has passed, so a refused save never touches the
    // connection.
    if (QSqlError e = source.openIfClosed(); e.isValid())
        return e;
    // The amount is written as an integer and the ratio as a double; the last map names the key
    // column that picks the row.
    return source.update(QStringLiteral("会员政策"),
                         {{QStringLiteral("会员标准"), qlonglong(*total)},
                          {QStringLiteral("打折"), *multiplier},
                          {QStringLiteral("赠送礼品"), gift},
                          {QStringLiteral("备注"), remark}},
                         {{QStringLiteral("会员级别"), level}});
}

} // namespace policy
