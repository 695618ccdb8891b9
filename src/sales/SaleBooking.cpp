/*
 * Books a sale and keeps the buyer's member level in step with it, over a window's data source.
 * bookSale refuses figures no booking takes, then hands bookFromStock the 售书记录 row and a follow-up
 * that runs upgradeMemberLevel. bookFromStock opens one unit of work, lowers the stock, appends
 * the row, runs the follow-up and commits only when every step answered Booked. roundedWhole turns
 * the summed amounts and the level thresholds into whole numbers so that they can be compared.
 */
#include "SaleBooking.h"

#include "data/BookingLimits.h"
#include "data/DataSource.h"
#include "data/Transaction.h"
#include "data/ValueText.h"
#include "session/Logins.h"
#include "session/MemberLevels.h"

#include <QSqlQuery>

#include <cmath>

namespace sales {

std::optional<qint64> roundedWhole(const QVariant &value)
{
    // A missing or null value has no number, and the caller decides what that means;
    // upgradeMemberLevel checks for a null sum before calling and counts it as zero.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // Whole-number types need no rounding; any other type, ULongLong included, goes through the
    // double or text path below.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return value.toLongLong();
    default:
        break;
    }
    std::optional<double> number;
    if (value.typeId() == QMetaType::Double)
        number = value.toDouble();
    else
        number = data::parseNumber(value.toString());
    // A text that parses to infinity or NaN, or a double that is one, is refused like a text that
    // is no number.
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    // For example the text "2.5" parses to 2.5 and rounds to 2, and "-3.5" rounds to -4.
    const double rounded = std::nearbyint(*number);   // the default rounding: ties to even
    // 2^63 itself does not fit; every double below it does.
    if (rounded >= 9223372036854775808.0 || rounded < -9223372036854775808.0)
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

LevelResult upgradeMemberLevel(data::DataSource &source, const QString &card)
{
    LevelResult result;
    // The walk-in account never has a level, so it succeeds without touching the database.
    if (card == logins::guestAccount()) {
        result.ok = true;
        return result;
    }

    QVariant sum;
    if (QSqlError e = source.scalar(sum, QStringLiteral("SELECT sum(实收金额) AS 总金额 FROM 售书记录 WHERE 会员卡号 = ?"),
                                    {card});
        e.isValid()) {
        result.error = e;
        return result;
    }
    qint64 total = 0;
    // A card with no sale rows sums to null and counts as a total of 0; a sum that is no number
    // fails with ok false and no database error, which bookSale reports as LevelFailed.
    if (!sum.isNull()) {
        const std::optional<qint64> rounded = roundedWhole(sum);
        if (!rounded)
            return result;
        total = *rounded;
    }

    // Every level needs its threshold, whatever the total; the last one reached is written.
    QString reached;
    for (const QString &level : members::starLevels()) {
        QVariant threshold;
        if (QSqlError e = source.scalar(threshold, QStringLiteral("SELECT 会员标准 FROM 会员政策 WHERE 会员级别 = ?"),
                                        {level});
            e.isValid()) {
            result.error = e;
            return result;
        }
        const std::optional<qint64> bar = roundedWhole(threshold);
        // A threshold that is missing or no number fails the whole check, even when an earlier
        // level has already been reached.
        if (!bar)
            return result;
        // Each level the total reaches overwrites `reached`, so the answer is the last such level
        // in starLevels() order; for example a total of 1200 against bars 0, 500, 1000, 2000, 5000
        // gives the third level.
        if (total >= *bar)
            reached = level;
    }

    if (!reached.isEmpty()) {
        QSqlQuery write;
        if (QSqlError e = source.exec(write, QStringLiteral("UPDATE 会员表 SET 会员等级 = ? WHERE 会员卡号 = ?"),
                                      {reached, card});
            e.isValid()) {
            result.error = e;
            return result;
        }
        // No row changed means the card has no member row; that still counts as ok, with the level
        // left empty.
        if (write.numRowsAffected() > 0)
            result.level = reached;
    }
    result.ok = true;
    return result;
}

namespace {

// Lowers the stock inside the caller's unit of work: Booked, or TitleMissing / StockShort when no
// row was changed, or Failed with the error.
data::BookingStatus takeFromStock(data::DataSource &source, const QString &bookId, int quantity, QSqlError &error)
{
    QSqlQuery update;
    error = source.exec(update, QStringLiteral("UPDATE Book SET 库存量 = 库存量 - ? WHERE 图书编号 = ? AND 库存量 >= ?"),
                        {quantity, bookId, quantity});
    if (error.isValid())
        return data::BookingStatus::Failed;
    // Exactly one changed row means the title existed with enough copies; otherwise a count tells
    // which condition failed, e.g. stock 2 and quantity 3 changes no row, counts one row and gives
    // StockShort.
    if (update.numRowsAffected() == 1)
        return data::BookingStatus::Booked;
    QVariant rows;
    error = source.scalar(rows, QStringLiteral("SELECT count(*) FROM Book WHERE 图书编号 = ?"), {bookId});
    if (error.isValid())
        return data::BookingStatus::Failed;
    return rows.toLongLong() == 0 ? data::BookingStatus::TitleMissing : data::BookingStatus::StockShort;
}

} // namespace

data::BookingResult bookFromStock(data::DataSource &source, const QString &bookId, int quantity, const QString &table,
                                  const data::Values &row, const std::function<data::BookingResult()> &more)
{
    data::BookingResult result;
    data::Transaction unit(source.database());
    // No unit of work could start, so the error is returned before any write.
    if (!unit.isActive()) {
        result.error = unit.error();
        return result;
    }
    result.status = takeFromStock(source, bookId, quantity, result.error);
    // Each early return from here on skips the commit, so the stock change and the row are never
    // committed.
    if (result.status != data::BookingStatus::Booked)
        return result;

    result.error = source.append(table, row);
    if (result.error.isValid()) {
        result.status = data::BookingStatus::Failed;
        return result;
    }
    if (more) {
        // The follow-up's answer replaces the whole result, its error included.
        result = more();
        if (result.status != data::BookingStatus::Booked)
            return result;
    }

    result.error = unit.commit();
    // A failed commit turns an otherwise complete booking into Failed.
    result.status = result.error.isValid() ? data::BookingStatus::Failed : data::BookingStatus::Booked;
    return result;
}

data::BookingResult bookSale(data::DataSource &source, const Sale &sale)
{
    // The refusal comes before any unit of work opens, so a refused sale touches nothing.
    if (data::BookingResult refused = data::refusedUnlessBookable(sale.quantity, {sale.amount}, {sale.discount});
        refused.status == data::BookingStatus::Refused)
        return refused;
    return bookFromStock(source, sale.bookId, sale.quantity, QStringLiteral("售书记录"),
                         {{QStringLiteral("图书编号"), sale.bookId},
                          {QStringLiteral("数量"), sale.quantity},
                          {QStringLiteral("会员卡号"), sale.card},
                          {QStringLiteral("实际打折"), sale.discount},
                          {QStringLiteral("实收金额"), sale.amount},
                          {QStringLiteral("日期"), sale.date},
                          {QStringLiteral("备注"), sale.memo}},
                         [&source, &sale] {
                             // Runs inside the unit after the row is appended, so the new 实收金额 is
                             // already part of the sum it reads.
                             const LevelResult level = upgradeMemberLevel(source, sale.card);
                             return level.ok ? data::BookingResult{data::BookingStatus::Booked, {}}
                                             : data::BookingResult{data::BookingStatus::LevelFailed, level.error};
                         });
}

} // namespace sales
