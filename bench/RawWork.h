#pragma once
#include "Outcome.h"
#include "ScreenWork.h"

#include <QString>

struct sqlite3;

// The same work as the screens', done as plain SQL through the SQLite library: the yardstick the
// program's way is measured against. Each function answers what its twin in bench::screen shows;
// a grid's first screenful is read as typed values, copied out as text only with `collect`.
namespace bench::raw {

// One connection to the shop's file with the settings every program connection has (foreign
// keys, busy timeout, page cache, log size limit), so that a ratio shows the cost of the layer alone.
class Connection
{
public:
    explicit Connection(const QString &file, bool readOnly = false);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const { return m_db != nullptr; }
    QString error() const { return m_error; }
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
};

Outcome openGrid(Connection &db, const QString &tableOrView, bool collect = true);
Outcome searchCatalogue(Connection &db, const QString &column, const QString &words, bool collect = true);
// The first screenful of a period's sales alone, in booking order.
Outcome periodGrid(Connection &db, const QString &pattern, bool collect = true);
Outcome periodStatistics(Connection &db, const QString &pattern, bool collect = true);
Outcome allSales(Connection &db, bool collect = true);
// The totals of a period summed the naive way, one join to 图书进价表 for every sale (exact, in
// ten-thousandths, as the program's): the yardstick of summing each title first.
Outcome naivePeriodTotals(Connection &db, const QString &pattern);
Outcome todaysSales(Connection &db, const QString &dateText, bool collect = true);
Outcome memberPurchases(Connection &db, const QString &card, bool collect = true);
Outcome lookUpTitle(Connection &db, const QString &number);
Outcome lookUpMember(Connection &db, const QString &card);
Outcome checkTitle(const QString &file, const QString &number);   // opens and closes the file itself
Outcome lastMember(Connection &db);
Outcome bookSale(Connection &db, const screen::SaleInput &sale);
Outcome bookDelivery(Connection &db, const screen::DeliveryInput &delivery);

} // namespace bench::raw
