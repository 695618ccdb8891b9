#include "ReturnBooking.h"

#include "data/DataSource.h"
#include "data/DateText.h"

namespace sales {

Lookup<SupplierRow> lookUpSupplier(data::DataSource &source, const QString &number)
{
    return lookUpRow<SupplierRow>(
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

ValueAnswer purchasePrice(data::DataSource &source, const QString &supplier, const QString &number)
{
    return firstValue(source,
                      QStringLiteral("SELECT 单价 FROM 进书记录 WHERE 图书编号 = ? AND 供应商编号 = ? "
                                     "ORDER BY 进书日期 DESC, rowid DESC LIMIT 1"),
                      {number, supplier}, QStringLiteral("单价"), false);
}

BookingResult bookReturn(data::DataSource &source, const Return &entry)
{
    // The purchase price is carried over from the delivery as it was stored; the amount is typed.
    if (BookingResult refused = refusedUnlessBookable(entry.quantity, {entry.amount}, {entry.price});
        refused.status == BookingStatus::Refused)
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
