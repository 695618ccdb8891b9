#pragma once
#include "Outcome.h"

#include "data/BlockStatements.h"

#include <QString>
#include <QVariant>

namespace data {
class DataSource;
}

// The screens' work as the program does it: each function is what one screen runs when the user
// opens a tab, searches, selects a period, looks a row up or books. Where a screen's own
// procedures have landed (the sale's look-ups and booking, the statistics) they are called;
// the rest goes through the data layer with the queries those screens use.
// A grid's first screenful is its model's first fetch; with `collect` the fetched rows are also
// copied out as text into the outcome (for comparing; the benchmark times the runs without it).
// The data sources stand for a window's own and are opened by the caller, as a window opens
// them when it loads. The screens' own procedures take these places as they land.
namespace bench::screen {

// What a grid shows before the user scrolls: the rows its lazy model fetched first (copied out
// with `collect`); a failure of the model is the outcome's error.
void readScreen(data::DataSource &grid, Outcome &outcome, bool collect);

// A grid tab or a statistics list: the table or view opened whole (read by its own block
// statements where the screen gives them), the first screenful shown.
Outcome openGrid(data::DataSource &grid, const QString &tableOrView, bool collect = true,
                 const data::BlockStatements &blocks = {});

// The catalogue search (catalogueSearch::search, the search tab's own): the titles whose column
// contains the words, first screenful and count.
Outcome searchCatalogue(data::DataSource &grid, const QString &column, const QString &words, bool collect = true);

// The detailed statistics of a year, month or day (a LIKE pattern of the sale's date text):
// the rows of 基本统计 and the totals of copies, amount and profit.
Outcome periodStatistics(data::DataSource &grid, data::DataSource &totals, const QString &pattern, bool collect = true);

// The grid of the detailed statistics of a period alone: its first screenful of 基本统计.
Outcome periodGrid(data::DataSource &grid, const QString &pattern, bool collect = true);

// The detailed statistics on opening (and 刷新): every sale with the totals.
Outcome allSales(data::DataSource &grid, data::DataSource &totals, bool collect = true);

// Today's sales as FrmToday shows them: the rows of 基本统计 of one date text and its two sums,
// the copies and the amount (no profit).
Outcome todaysSales(data::DataSource &grid, data::DataSource &totals, const QString &dateText, bool collect = true);

// The totals alone of a period (a LIKE pattern of the sale's date text): copies, amount, profit,
// also as the one row of boxes shown.
Outcome periodTotals(data::DataSource &totals, const QString &pattern);

// A member's own purchases (the member's policy tab).
Outcome memberPurchases(data::DataSource &grid, const QString &card, bool collect = true);

// The sale's first two steps: the title and the member looked up by their keys.
Outcome lookUpTitle(data::DataSource &source, const QString &number);
Outcome lookUpMember(data::DataSource &source, const QString &card);

// The existence check of a title number (read-only, its own connection).
Outcome checkTitle(const QString &number);

// The member browser moved to its last row (the source set to 会员表 and refreshed).
Outcome lastMember(data::DataSource &browser);

struct SaleInput {
    QString title;
    int quantity = 1;
    QString card;          // "Guest" for a walk-in buyer
    double discount = 1;
    double amount = 0;
    QString dateText;      // 2026-3-5.
};

struct DeliveryInput {
    QString supplier;
    QString title;
    int quantity = 1;
    double unitPrice = 0;
    double discount = 1;
    double amount = 0;
    QString stamp;         // yyyy-MM-dd HH:mm:ss
};

// A sale booked as one unit: the stock, the sales row, the member's level.
Outcome bookSale(data::DataSource &source, const SaleInput &sale);

// A delivery booked as one unit by the delivery dialog's own booking: the delivery row, the
// stock, the latest purchase price.
Outcome bookDelivery(data::DataSource &source, const DeliveryInput &delivery);

} // namespace bench::screen
