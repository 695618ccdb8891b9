#pragma once
#include <QString>
#include <QVariant>

// Numbers as the program writes them, in grids and boxes alike.
namespace data {

// A computed amount as a box shows it: at most 15 significant digits, no trailing zeros, never
// rounded to cents (QString::number(v, 'g', 15)): 0.1 * 3 gives "0.3", 12.50 gives "12.5",
// 1e16 gives "1e+16". A negative zero is written "0". Every figure a shop stores (from 0.0001
// to below 10^11) is written without an exponent.
QString amountText(double value);

// A stored or computed value as a grid cell or a box shows it: a decimal by amountText(), a
// whole number with all its digits, a text as it stands, "" for a missing value. No group
// separators, whatever the locale.
QString valueText(const QVariant &value);

} // namespace data
