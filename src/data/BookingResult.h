#pragma once
#include <QSqlError>

// What a booking answers, whichever it is: the delivery, the sale and the return.
namespace data {

enum class BookingStatus {
    Booked,         // everything written and committed
    TitleMissing,   // the title's row is gone; nothing written
    StockShort,     // fewer copies in stock than the quantity; nothing written
    LevelFailed,    // the member level could not be set; nothing written
    Refused,        // a quantity, price, discount or amount that no booking takes; nothing written
    Failed          // the database refused; nothing written (see error)
};

struct BookingResult {
    BookingStatus status = BookingStatus::Failed;
    QSqlError error;   // why it failed or was refused
};

} // namespace data
