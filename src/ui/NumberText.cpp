/*
 * Reads a box's text as a number through three checks, any failing one giving nothing: decimal
 * text, a successful parse, then the range of a booked amount or of a discount.
 */
#include "NumberText.h"

#include "data/BookingLimits.h"

namespace ui {

std::optional<double> amountOfBox(const QString &text)
{
    if (!data::isDecimalText(text))
        return std::nullopt;
    const std::optional<double> value = data::parseNumber(text);
    if (!value || !data::isBookedAmount(*value))
        return std::nullopt;
    return value;
}

std::optional<double> discountOfBox(const QString &text)
{
    if (!data::isDecimalText(text))
        return std::nullopt;
    const std::optional<double> value = data::parseNumber(text);
    if (!value || !data::isDiscount(*value))
        return std::nullopt;
    return value;
}

} // namespace ui
