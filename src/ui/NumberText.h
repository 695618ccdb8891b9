#pragma once
#include "data/ValueText.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// Numbers as the boxes hold them.
namespace ui {

// A computed amount as a box shows it (data/ValueText.h): the one rule that grids and boxes
// share.
using data::amountText;
using data::proposalText;

// A box text read as a number in the C locale: a period for the decimal point, no group
// separators ("12,5" and "1,234" are refused), an optional sign and exponent; blanks around the
// number are ignored. "", text that is no number, and values beyond double range or not finite
// give nothing.
std::optional<double> parseNumber(const QString &text);

// A whole number as a 16-bit integer: rounded half to even (2.5 → 2, 3.5 → 4, -2.5 → -2), and
// refused when the rounded value does not fit (32767.5 rounds to 32768 and is refused; -32768.4
// gives -32768) or is NaN or infinite. The text form parses with parseNumber() first.
std::optional<qint16> toInt16(double value);
std::optional<qint16> toInt16(const QString &text);

// Texts as the number boxes take them: digits, and in decimal boxes one decimal point with at
// least one digit. Signs, exponents, blanks and group separators are no part of a box's number.
bool isWholeText(const QString &text);
bool isDecimalText(const QString &text);

// The figure of a money box (定价, 单价, 金额, 实收金额): a decimal box's text (isDecimalText())
// whose number a booking stores (data::isBookedAmount()); nothing for any other text, so that a box
// refuses, with its own message, 0.00001 or 100000000000 as it refuses "abc".
std::optional<double> amountOfBox(const QString &text);

} // namespace ui
