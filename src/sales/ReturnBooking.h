#pragma once
#include "SaleBooking.h"

#include <QDateTime>

// The return to a supplier: the booking of one return, over a window's data source (the
// look-ups before it are in ReturnQueries.h).
namespace sales {

// One return as its booking dialog books it.
struct Return {
    QString supplier;   // 供应商编号
    QString bookId;     // 图书编号
    double price = 0;   // 进价, as the delivery stored it
    int quantity = 0;   // 1 to 32767
    double amount = 0;  // 金额
    QString reason;     // 退货原因
    QString memo;       // 备注
    QDateTime when;     // 退货日期
};

// Books a return as one unit of work: the 退货记录 row and the stock lowered only where it
// suffices. TitleMissing, StockShort and Failed leave nothing behind; so does Refused, for a
// quantity, price or amount that no booking takes (as for a sale).
data::BookingResult bookReturn(data::DataSource &source, const Return &entry);

} // namespace sales
