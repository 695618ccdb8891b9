#include "StockInBooking.h"

#include "data/BookingLimits.h"
#include "data/DataSource.h"
#include "data/Transaction.h"
#include "ui/NumberText.h"

#include <QSqlQuery>

namespace catalogue {

QString storedTime(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool isDiscount(const QString &text)
{
    if (!ui::isDecimalText(text))
        return false;
    const std::optional<double> value = ui::parseNumber(text);
    return value && *value > 0 && *value <= 1;
}

std::optional<QString> proposedAmount(const QString &quantity, const QString &unitPrice, const QString &discount)
{
    if (!ui::isWholeText(quantity) || !ui::isDecimalText(unitPrice) || !ui::isDecimalText(discount))
        return std::nullopt;
    const auto q = ui::parseNumber(quantity);
    const auto p = ui::parseNumber(unitPrice);
    const auto d = ui::parseNumber(discount);
    if (!q || !p || !d)
        return std::nullopt;
    return ui::proposalText(*q * *p * *d);
}

std::optional<DeliveryRefusal> checkDelivery(const DeliveryBoxes &boxes)
{
    using B = DeliveryBox;
    if (boxes.quantity.isEmpty())
        return DeliveryRefusal{B::Quantity, QStringLiteral("请填写进书的数量.")};
    const std::optional<qint16> quantity = ui::isWholeText(boxes.quantity) ? ui::toInt16(boxes.quantity) : std::nullopt;
    if (!quantity || *quantity < 1)
        return DeliveryRefusal{B::Quantity, QStringLiteral("进书数量填写错误,请填写 1 至 32767 之间的整数.")};
    if (boxes.unitPrice.isEmpty())
        return DeliveryRefusal{B::UnitPrice, QStringLiteral("请填写进书的单价.")};
    if (!ui::amountOfBox(boxes.unitPrice))
        return DeliveryRefusal{B::UnitPrice, QStringLiteral("进书单价填写错误,请只填写数字和小数点.")};
    if (boxes.discount.isEmpty())
        return DeliveryRefusal{B::Discount, QStringLiteral("请填写进书的折扣,没有折扣请填 1 .")};
    if (!isDiscount(boxes.discount))
        return DeliveryRefusal{B::Discount, QStringLiteral("进书折扣填写错误,请在  0 与 1  之间选择.")};
    if (boxes.amount.isEmpty())
        return DeliveryRefusal{B::Amount, QStringLiteral("请填写进书实际支付的金额.")};
    if (!ui::amountOfBox(boxes.amount))
        return DeliveryRefusal{B::Amount, QStringLiteral("进书金额填写错误,请只填写数字和小数点.")};
    return std::nullopt;
}

BookingOutcome bookDelivery(const data::DataSource &source, const Delivery &delivery)
{
    const auto failed = [](const QSqlError &error) { return BookingOutcome{BookingResult::Failed, error}; };
    const auto isStored = [](const QString &text, bool (*rule)(double)) {
        const std::optional<double> value = ui::parseNumber(text);
        return value && rule(*value);
    };
    if (!data::isBookedQuantity(delivery.quantity) || !isStored(delivery.unitPrice, data::isBookedAmount)
        || !isStored(delivery.discount, data::isBookedFigure) || !isStored(delivery.amount, data::isBookedAmount))
        return BookingOutcome{BookingResult::Refused, QSqlError(QString(), data::refusedBookingMessage(), QSqlError::StatementError)};

    data::Transaction unit(source.database());
    if (!unit.isActive())
        return failed(unit.error());
    const QString when = storedTime(delivery.when);

    // The title's row first: a title gone since it was chosen books nothing.
    QSqlQuery stock;
    if (QSqlError e = source.exec(stock, QStringLiteral("UPDATE Book SET 库存量 = 库存量 + ? WHERE 图书编号 = ?"),
                                  {int(delivery.quantity), delivery.title});
        e.isValid())
        return failed(e);
    const int titles = stock.numRowsAffected();
    stock.finish();
    if (titles == 0)
        return BookingOutcome{BookingResult::TitleMissing, {}};
    if (titles != 1)
        return failed(QSqlError(QString(), data::severalRowsMessage(), QSqlError::StatementError));

    QSqlQuery record;
    if (QSqlError e = source.exec(record,
                                  QStringLiteral("INSERT INTO 进书记录 (供应商编号, 图书编号, 数量, 单价, 折扣, 金额, 进书日期, 备注) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                  {delivery.supplier, delivery.title, int(delivery.quantity), delivery.unitPrice,
                                   delivery.discount, delivery.amount, when, delivery.remark});
        e.isValid())
        return failed(e);
    if (record.numRowsAffected() != 1)
        return failed(QSqlError(QString(), QStringLiteral("记录未能写入"), QSqlError::StatementError));
    record.finish();

    QSqlQuery price;
    if (QSqlError e = source.exec(price, QStringLiteral("UPDATE 图书进价表 SET 进价 = ?, 进书日期 = ? WHERE 图书编号 = ?"),
                                  {delivery.unitPrice, when, delivery.title});
        e.isValid())
        return failed(e);
    const int prices = price.numRowsAffected();
    price.finish();
    if (prices == 0) {
        QSqlQuery first;
        if (QSqlError e = source.exec(first, QStringLiteral("INSERT INTO 图书进价表 (图书编号, 进价, 进书日期) VALUES (?, ?, ?)"),
                                      {delivery.title, delivery.unitPrice, when});
            e.isValid())
            return failed(e);
        if (first.numRowsAffected() != 1)
            return failed(QSqlError(QString(), QStringLiteral("记录未能写入"), QSqlError::StatementError));
    }

    if (QSqlError e = unit.commit(); e.isValid())
        return failed(e);
    return BookingOutcome{BookingResult::Booked, {}};
}

} // namespace catalogue
