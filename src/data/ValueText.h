#pragma once
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

// Numbers as the program writes and reads them, in grids and boxes alike.
namespace data {

// An amount as a box shows it: digits and a decimal point, never an exponent; at most 15
// significant digits, no trailing zeros, never rounded to cents. 0.1 * 3 gives "0.3", 12.50
// gives "12.5", 0.00001 gives "0.00001", 1e20 gives "100000000000000000000" and
// 1234567890123456 gives "1234567890123460". A negative zero is written "0"; a value that is not
// finite, which no box takes, as the C library names it ("inf", "nan").
QString amountText(double value);

// An amount as a box proposes it: the figure that amountText() writes, rounded to the
// ten-thousandth, half away from zero (3 × 0.00005 gives 0.0002, 0.00003 gives 0), the unit in
// which the stored amounts are summed. Every proposal is rounded by this rule.
double roundedAmount(double value);
// A proposed amount as its box gets it: roundedAmount() written by amountText().
QString proposalText(double value);

// A stored or computed value as a grid cell or a box shows it: a decimal by amountText(), a
// whole number with all its digits, a text as it stands, "" for a missing value. No group
// separators, whatever the locale.
QString valueText(const QVariant &value);

// A count of ten-thousandths (an exact sum of amounts) as its amount, written exactly by the same
// rule, whatever its size: 1999999999999998 gives "199999999999.9998", -5 gives "-0.0005".
QString tenThousandthsText(qint64 tenThousandths);

// A text read as a number in the C locale: a period for the decimal point, no group separators
// ("12,5" and "1,234" are refused), an optional sign and exponent; blanks around the number are
// ignored. "", text that is no number, and values beyond double range or not finite give
// nothing.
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

} // namespace data
