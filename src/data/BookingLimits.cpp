/*
 * Checks each number a booking would store against the limits in BookingLimits.h, and builds the
 * refusal a booking answers when any number falls outside them. A quantity must be whole and
 * bounded. An amount must also come back unchanged from rounding to ten-thousandths. Any other
 * figure need only be finite, not negative and below the limit.
 */
#include "BookingLimits.h"

#include "ValueText.h"

#include <cmath>

namespace data {

bool isBookedQuantity(qint64 quantity)
{
    return quantity >= 1 && quantity <= MaxQuantity;
}

bool isBookedAmount(double value)
{
    // An amount that roundedAmount() would change, such as 1.23456, is refused; 1.2345 passes.
    return isBookedFigure(value) && roundedAmount(value) == value;
}

bool isBookedFigure(double value)
{
    return std::isfinite(value) && value >= 0 && value < AmountLimit;
}

bool isDiscount(double value)
{
    return value > 0 && value <= 1;
}

std::optional<int> parseQuantity(const QString &text)
{
    if (!isWholeText(text))
        return std::nullopt;
    // A text beyond qint16's range, such as 32768, gives no value and is refused.
    const std::optional<qint16> value = toInt16(text);
    if (!value || !isBookedQuantity(*value))
        return std::nullopt;
    return int(*value);
}

QString refusedBookingMessage()
{
    return QStringLiteral("数量须在 1 与 %1 之间，金额、价格和折扣须是小于 %2 的非负数，金额和价格至多四位小数，无法入帐。")
        .arg(MaxQuantity)
        .arg(amountText(AmountLimit));
}

BookingResult refusedUnlessBookable(qint64 quantity, std::initializer_list<std::optional<double>> amounts,
                                    std::initializer_list<std::optional<double>> figures)
{
    bool bookable = isBookedQuantity(quantity);
    // An absent value refuses the booking, as does an out-of-range one. With both lists empty, the
    // quantity alone decides.
    for (const std::optional<double> &amount : amounts)
        bookable = bookable && amount && isBookedAmount(*amount);
    for (const std::optional<double> &figure : figures)
        bookable = bookable && figure && isBookedFigure(*figure);
    if (bookable)
        return BookingResult{BookingStatus::Booked, {}};
    return BookingResult{BookingStatus::Refused, QSqlError(QString(), refusedBookingMessage(), QSqlError::StatementError)};
}

} // namespace data
