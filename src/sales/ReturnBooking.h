#pragma once
#include "SaleBooking.h"

#include "forms/SupplierForm.h"

#include <QDateTime>

// The return to a supplier: the supplier's details, whether the supplier delivered a title, the
// purchase price, and the booking of one return, over a window's data source.
namespace sales {

// A supplier as the return's first step shows it.
using SupplierRow = forms::SupplierRecord;

// The 供应商 row whose 供应商编号 equals `number`.
Lookup<SupplierRow> lookUpSupplier(data::DataSource &source, const QString &number);

// Whether 进书记录 holds a delivery of the title `number` by the supplier `supplier`.
struct DeliveryAnswer {
    bool exists = false;
    QSqlError error;
};
DeliveryAnswer hasDelivery(data::DataSource &source, const QString &supplier, const QString &number);

// The purchase price of a title returned to a supplier: the 单价 of that supplier's latest
// delivery of the title (by 进书日期, then by the order of booking), as stored. NoRow when the
// supplier has delivered none; a delivery without 单价 gives a null value.
ValueAnswer purchasePrice(data::DataSource &source, const QString &supplier, const QString &number);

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
BookingResult bookReturn(data::DataSource &source, const Return &entry);

} // namespace sales
