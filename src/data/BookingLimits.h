#pragma once
#include "BookingResult.h"

#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <optional>

// The numbers a booking stores, whichever window or caller hands them over.
namespace data {

// A quantity is a whole number from 1 to 32767. An amount or a price is finite, not negative,
// below 10^11 and exact in ten-thousandths (roundedAmount() in ValueText.h leaves it as it is):
// with at most four decimals it keeps within the 15 significant digits that amounts are shown
// with, and the sums, which count in ten-thousandths, count it as it is shown. A figure that is
// stored but never summed (a discount, a multiplier; a purchase price carried over from the
// delivery that stored it) is finite, not negative and below 10^11; its decimals are not limited,
// as the amount it leads to is checked in its own box.
inline constexpr int MaxQuantity = 32767;
inline constexpr double AmountLimit = 1e11;
bool isBookedQuantity(qint64 quantity);
bool isBookedAmount(double value);
bool isBookedFigure(double value);
// A discount as it is typed or chosen (a delivery's or a sale's 折扣, a member level's 打折): above
// 0 and at most 1. The booking itself takes any figure (isBookedFigure).
bool isDiscount(double value);
// A quantity as a whole box's text gives it: digits alone (isWholeText() in ValueText.h) whose
// number a booking takes. "", "-2", "0", "2.5", "1e3", " 3", "abc" and 32768 give nothing.
std::optional<int> parseQuantity(const QString &text);
// Why a booking refused its numbers.
QString refusedBookingMessage();
// Refused, with refusedBookingMessage(), unless the quantity, every amount or typed price and every
// other figure (a discount, a price carried over) are what a booking takes (isBookedQuantity,
// isBookedAmount, isBookedFigure); Booked otherwise. Every booking asks this before it writes.
BookingResult refusedUnlessBookable(qint64 quantity, std::initializer_list<std::optional<double>> amounts,
                                    std::initializer_list<std::optional<double>> figures = {});

} // namespace data
