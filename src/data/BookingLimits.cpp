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
    return isBookedFigure(value) && roundedAmount(value) == value;
}

bool isBookedFigure(double value)
{
    return std::isfinite(value) && value >= 0 && value < AmountLimit;
}

QString refusedBookingMessage()
{
    return QStringLiteral("数量须在 1 与 32767 之间，金额、价格和折扣须是小于 100000000000 的非负数，金额和价格至多四位小数，无法入帐。");
}

} // namespace data
