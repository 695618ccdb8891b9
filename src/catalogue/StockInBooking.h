#pragma once
#include "data/BookingResult.h"

#include <QDateTime>
#include <QString>

namespace data {
class DataSource;
}

// The delivery booking of stock-in: one delivery booked as a unit of work.
namespace catalogue {

// One delivery as it is booked. The quantity is a whole number from 1 to 32767; the unit price
// and the amount are what a booking takes as an amount (data::isBookedAmount), the discount what
// it takes as a multiplier (data::isBookedFigure).
struct Delivery {
    QString supplier;    // 供应商编号
    QString title;       // 图书编号
    qint16 quantity = 0;
    double unitPrice = 0;
    double discount = 1;
    double amount = 0;
    QString remark;
    QDateTime when;
};

// Books one delivery in one unit on the source's connection: the delivery row, the title's
// stock raised by the quantity (a missing stock counts as 0), and the title's purchase price appended or overwritten. Either
// all three writes are stored or none: Booked, TitleMissing or Failed. A delivery whose numbers
// are out of range is Refused (data::refusedUnlessBookable) before anything is written.
data::BookingResult bookDelivery(data::DataSource &source, const Delivery &delivery);

} // namespace catalogue
