#pragma once
#include "data/DataSource.h"
#include "data/SourceReads.h"
#include "forms/SupplierForm.h"

#include <QSqlError>
#include <QString>

// The look-ups of the return to a supplier: the supplier's details, whether the supplier
// delivered a title, and the purchase price, over a window's data source.
namespace sales {

// A supplier as the return's first step shows it.
using SupplierRow = forms::SupplierRecord;

// The 供应商 row whose 供应商编号 equals `number`.
data::RowLookup<SupplierRow> lookUpSupplier(data::DataSource &source, const QString &number);

// Whether 进书记录 holds a delivery of the title `number` by the supplier `supplier`.
struct DeliveryAnswer {
    bool exists = false;
    QSqlError error;
};
DeliveryAnswer hasDelivery(data::DataSource &source, const QString &supplier, const QString &number);

// The purchase price of a title returned to a supplier: the 单价 of that supplier's latest
// delivery of the title (the last one booked, whatever its 进书日期), as stored. NoRow when the
// supplier has delivered none; a delivery without 单价 gives a null value.
data::ValueLookup purchasePrice(data::DataSource &source, const QString &supplier, const QString &number);

} // namespace sales
