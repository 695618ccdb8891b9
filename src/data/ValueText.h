#pragma once
#include <QString>
#include <QVariant>

// Numbers as the program writes them, in grids and boxes alike.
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

} // namespace data
