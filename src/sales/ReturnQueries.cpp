#include "ReturnQueries.h"

namespace sales {

data::RowLookup<SupplierRow> lookUpSupplier(data::DataSource &source, const QString &number)
{
    return data::lookUpRow<SupplierRow>(
        source,
        QStringLiteral("SELECT 供应商, 地址, 网址, 联系人, 电话, 传真, 电子邮件, 单位简介 FROM 供应商 WHERE 供应商编号 = ?"),
        {number}, forms::supplierRecord);
}

DeliveryAnswer hasDelivery(data::DataSource &source, const QString &supplier, const QString &number)
{
    DeliveryAnswer answer;
    source.setSql(QStringLiteral("SELECT 图书编号 FROM 进书记录 WHERE 图书编号 = ? AND 供应商编号 = ?"),
                  {number, supplier});
    answer.error = source.refresh();
    answer.exists = !answer.error.isValid() && !source.isEmpty();
    return answer;
}

data::ValueLookup purchasePrice(data::DataSource &source, const QString &supplier, const QString &number)
{
    // The latest delivery is the last one booked. 进书日期 is local time, which runs back when
    // the clock is set back (by hand, or at a daylight-saving change), so it cannot tell; the
    // ledger only grows, and its rowid follows the bookings (a VACUUM keeps their order), as
    // 图书进价表, the statistics' purchase price, does. The index of the title serves the order.
    return data::firstValue(source,
                      QStringLiteral("SELECT 单价 FROM 进书记录 WHERE 图书编号 = ? AND 供应商编号 = ? "
                                     "ORDER BY rowid DESC LIMIT 1"),
                      {number, supplier}, QStringLiteral("单价"), false);
}

} // namespace sales
