#pragma once
#include "data/BookingResult.h"
#include "data/DataSource.h"

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// The sale: the booking of one sale with its member level, as plain functions over a window's
// data source (the look-ups before it are in SaleQueries.h). The sale windows, the tests and the
// benchmark all go through here.
namespace sales {

// A number rounded to the nearest whole number, a tie going to the even one (99.5 gives 100,
// 100.5 gives 100, 101.5 gives 102), as a 64-bit integer. A missing value, a text that is no
// number and a value beyond 64 bits give nothing.
std::optional<qint64> roundedWhole(const QVariant &value);

// One sale as the checkout books it.
struct Sale {
    QString bookId;     // 图书编号
    int quantity = 0;   // 1 to 32767
    QString card;       // the buyer's 会员卡号, logins::guestAccount() for the walk-in buyer
    double discount = 1;
    double amount = 0;  // the amount received
    QString date;       // data::saleDateText() of the day
    QString memo;       // 备注
};

// Books one row of `table` that takes `quantity` copies of the title `bookId` out of stock, as one
// unit of work on the source's connection. The stock comes first, lowered only where at least that
// many copies are left (one statement, so that no other connection can take them in between), so
// that a title gone or sold out meanwhile is told as TitleMissing or StockShort before the row
// (which must name an existing title) is written; then the row; then `more`, when given, whose
// answer other than Booked ends the booking; then the commit. Anything but Booked leaves nothing
// behind. The caller has refused what no booking takes (data::refusedUnlessBookable) beforehand.
data::BookingResult bookFromStock(data::DataSource &source, const QString &bookId, int quantity, const QString &table,
                                  const data::Values &row, const std::function<data::BookingResult()> &more = {});

// Books a sale as one unit of work on the source's connection: the 售书记录 row, the stock
// lowered only where it suffices (so that two tills cannot both sell the last copy), and the
// buyer's member level. Any failure undoes all three. A quantity outside 1 to 32767, a discount
// that is negative, not finite or too large (data::isBookedFigure), or an amount that is besides
// not exact in ten-thousandths (data::isBookedAmount), is Refused before anything is written.
data::BookingResult bookSale(data::DataSource &source, const Sale &sale);

// The member level check of a sale, inside the caller's unit of work (it neither commits nor
// undoes): the card's total paid amount, rounded, against the five levels' thresholds; the level
// becomes the last of the five whose threshold the total reaches, a higher one set before
// included. The walk-in buyer is skipped; a card without a member row changes nothing. A missing
// policy row or threshold, or a total that is no number, fails.
struct LevelResult {
    bool ok = false;
    QString level;     // the level written; "" when none was
    QSqlError error;   // the database's refusal, when there was one
};
LevelResult upgradeMemberLevel(data::DataSource &source, const QString &card);

} // namespace sales
