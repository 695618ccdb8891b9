/*
 * Books one stock-in delivery inside a single transaction on the data source's connection. After
 * the range check it raises the title's stock, appends the delivery record, then overwrites or
 * inserts the title's purchase price. Each write is checked for its row count, and any failure
 * returns before the commit is reached, so only a fully successful run stores anything.
 */
#include "StockInBooking.h"

#include "data/BookingLimits.h"
#include "data/DataSource.h"
#include "data/DateText.h"
#include "data/Transaction.h"

#include <QSqlQuery>

namespace catalogue {

data::BookingResult bookDelivery(data::DataSource &source, const Delivery &delivery)
{
    // Wraps an engine error as a Failed result, so every early exit below returns the same shape.
    const auto failed = [](const QSqlError &error) { return data::BookingResult{data::BookingStatus::Failed, error}; };
    // The range check runs before the transaction opens, so a Refused delivery touches neither the
    // connection nor any table; any status other than Refused falls through to the booking.
    if (data::BookingResult refused
        = data::refusedUnlessBookable(delivery.quantity, {delivery.unitPrice, delivery.amount}, {delivery.discount});
        refused.status == data::BookingStatus::Refused)
        return refused;

    data::Transaction unit(source.database());
    // An inactive unit means nothing has been written yet, so its error is returned as is.
    if (!unit.isActive())
        return failed(unit.error());
    // Converted once, so the record row and the price row store the same text of the delivery
    // time.
    const QString when = data::storedTime(delivery.when);

    // The title's row first: a title gone since it was chosen books nothing. A title without a
    // stock (a file edited by hand or imported) holds the copies delivered.
    QSqlQuery stock;
    if (QSqlError e = source.exec(stock, QStringLiteral("UPDATE Book SET 库存量 = coalesce(库存量, 0) + ? WHERE 图书编号 = ?"),
                                  {int(delivery.quantity), delivery.title});
        e.isValid())
        return failed(e);
    // The rows the stock update touched decide the case: 0 means the title is gone (TitleMissing),
    // 2 or more means its number is not unique in Book (Failed). Either way the booking stops
    // before any record is written.
    const int titles = stock.numRowsAffected();
    stock.finish();
    if (titles == 0)
        return data::BookingResult{data::BookingStatus::TitleMissing, {}};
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
    // A single-row insert must add exactly one row; anything else is treated as a failed write.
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
    // Update-then-insert. For a title's first delivery, the update at the price table touches 0
    // rows, so this inserts the row with the same price and time.
    if (prices == 0) {
        QSqlQuery first;
        if (QSqlError e = source.exec(first, QStringLiteral("INSERT INTO 图书进价表 (图书编号, 进价, 进书日期) VALUES (?, ?, ?)"),
                                      {delivery.title, delivery.unitPrice, when});
            e.isValid())
            return failed(e);
        if (first.numRowsAffected() != 1)
            return failed(QSqlError(QString(), QStringLiteral("记录未能写入"), QSqlError::StatementError));
    }

    // The commit is the one point where the three writes become stored; a commit error still
    // reports Failed.
    if (QSqlError e = unit.commit(); e.isValid())
        return failed(e);
    return data::BookingResult{data::BookingStatus::Booked, {}};
}

} // namespace catalogue
