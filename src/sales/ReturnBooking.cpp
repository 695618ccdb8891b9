/*
 * Books one supplier return. The entry's quantity, amount and carried-over price are first checked
 * against the booking limits. bookFromStock() then writes the 退货记录 row with its eight columns and
 * lowers the book's stock.
 */
#include "ReturnBooking.h"

#include "data/BookingLimits.h"
#include "data/DataSource.h"
#include "data/DateText.h"

namespace sales {

data::BookingResult bookReturn(data::DataSource &source, const Return &entry)
{
    // The purchase price is carried over from the delivery as it was stored; the amount is typed.
    if (data::BookingResult refused = data::refusedUnlessBookable(entry.quantity, {entry.amount}, {entry.price});
        refused.status == data::BookingStatus::Refused)
        return refused;
    return bookFromStock(source, entry.bookId, entry.quantity, QStringLiteral("退货记录"),
                         {{QStringLiteral("供应商编号"), entry.supplier},
                          {QStringLiteral("图书编号"), entry.bookId},
                          {QStringLiteral("进价"), entry.price},
                          {QStringLiteral("退货数量"), entry.quantity},
                          {QStringLiteral("金额"), entry.amount},
                          {QStringLiteral("退货原因"), entry.reason},
                          {QStringLiteral("退货日期"), data::storedTime(entry.when)},
                          {QStringLiteral("备注"), entry.memo}});
}

} // namespace sales
