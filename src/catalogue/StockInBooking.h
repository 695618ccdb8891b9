#pragma once
#include <QDateTime>
#include <QSqlError>
#include <QString>

#include <optional>

namespace data {
class DataSource;
}

// The delivery booking of stock-in: the checks of the four number boxes and the booking itself.
namespace catalogue {

// A date and time as the tables keep it: local time, yyyy-MM-dd HH:mm:ss.
QString storedTime(const QDateTime &when);

// A discount multiplier: a decimal text greater than 0 and at most 1.
bool isDiscount(const QString &text);

// The amount proposed for quantity × unit price × discount, rounded and written as every proposal
// is (data::proposalText()); nothing when one of the three is no number of its box.
std::optional<QString> proposedAmount(const QString &quantity, const QString &unitPrice, const QString &discount);

// The four boxes of a delivery as typed.
struct DeliveryBoxes {
    QString quantity;
    QString unitPrice;
    QString discount;
    QString amount;
};

enum class DeliveryBox { Quantity, UnitPrice, Discount, Amount };

struct DeliveryRefusal {
    DeliveryBox box;
    QString text;
};

// The tests before a booking, in their order; the first that fails is the answer.
std::optional<DeliveryRefusal> checkDelivery(const DeliveryBoxes &boxes);

// One delivery as it is booked. The quantity is a whole number from 1 to 32767; the three
// decimal texts are stored as numbers, the unit price and the amount as a booking takes an
// amount (data::isBookedAmount), the discount as it takes a discount (data::isBookedFigure).
struct Delivery {
    QString supplier;    // 供应商编号
    QString title;       // 图书编号
    qint16 quantity = 0;
    QString unitPrice;
    QString discount;
    QString amount;
    QString remark;
    QDateTime when;
};

enum class BookingResult {
    Booked,
    TitleMissing,   // the title's row is gone; nothing written
    Refused,        // a quantity, price, discount or amount that no booking takes; nothing written
    Failed          // the database refused; nothing written
};

struct BookingOutcome {
    BookingResult result = BookingResult::Failed;
    QSqlError error;   // why it failed
};

// Books one delivery in one unit on the source's connection: the delivery row, the title's
// stock raised by the quantity, and the title's purchase price appended or overwritten. Either
// all three writes are stored or none. A delivery whose numbers are out of range is Refused
// before anything is written.
BookingOutcome bookDelivery(const data::DataSource &source, const Delivery &delivery);

} // namespace catalogue
