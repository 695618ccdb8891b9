#pragma once
#include "data/ValueText.h"

#include <QString>

#include <optional>

// Numbers as the boxes hold them.
namespace ui {

// A computed amount as a box shows it (data/ValueText.h): the one rule that grids and boxes
// share.
using data::amountText;
using data::proposalText;

// The figure of a money box (定价, 单价, 金额, 实收金额): a decimal box's text (data::isDecimalText())
// whose number a booking stores (data::isBookedAmount()); nothing for any other text, so that a box
// refuses, with its own message, 0.00001 or 100000000000 as it refuses "abc".
std::optional<double> amountOfBox(const QString &text);

// The multiplier of a discount box (折扣, 实际优惠): a decimal box's text whose number is a
// discount (data::isDiscount(): above 0 and at most 1); nothing for any other text ("1e-1" and
// "-0.5" as "abc" or "1.2").
std::optional<double> discountOfBox(const QString &text);

} // namespace ui
