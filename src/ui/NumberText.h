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

// What a booking stores. A quantity is a whole number from 1 to 32767. An amount, a price or a
// discount is finite, not negative, and below 10^11: with four decimals it keeps within the 15
// significant digits that amounts are shown with, and it counts exactly in ten-thousandths.
inline constexpr int MaxQuantity = 32767;
inline constexpr double AmountLimit = 1e11;
bool isBookedQuantity(qint64 quantity);
bool isBookedAmount(double value);
// Why a booking refused its numbers.
QString refusedBookingMessage();

} // namespace ui
