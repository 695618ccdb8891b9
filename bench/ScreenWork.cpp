#include "ScreenWork.h"

#include "catalogue/StockInBooking.h"
#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/DateText.h"
#include "data/GridModel.h"
#include "data/Lookup.h"
#include "sales/SaleBooking.h"
#include "sales/SaleQueries.h"
#include "sales/SalesTotalQueries.h"
#include "workspaces/CatalogueSearchQueries.h"

#include <QSqlQuery>

#include <cmath>
#include <optional>

namespace bench::screen {

namespace {

Outcome failed(const QSqlError &error)
{
    Outcome outcome;
    outcome.error = data::errorMessage(error);
    return outcome;
}

} // namespace

void readScreen(data::DataSource &grid, Outcome &outcome, bool collect)
{
    data::GridModel *model = grid.model();
    const int rows = model->rowCount();
    if (!collect)
        return;
    const int columns = model->columnCount();
    outcome.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << cellText(model->data(model->index(r, c)));
        outcome.rows << row;
    }
}

namespace {

Outcome showGrid(data::DataSource &grid, bool collect)
{
    grid.model();   // the grid is bound from the window's creation on
    if (const QSqlError e = grid.refresh(); e.isValid())
        return failed(e);
    Outcome outcome;
    readScreen(grid, outcome, collect);
    return outcome;
}

// The totals of a period from the totals' own source, as many as the dialog asks for.
Outcome showTotals(data::DataSource &totals, const sales::Period &period, sales::Sums which, Outcome outcome = {})
{
    sales::Totals sums;
    if (const QSqlError e = sales::salesTotals(totals, period, sums, which); e.isValid())
        return failed(e);
    outcome.totals = QStringList{sums.quantity, sums.amount, sums.profit}.mid(0, which == sales::Sums::WithProfit ? 3 : 2);
    return outcome;
}

// The sales of a period and their totals as the statistics dialogs show them: the rows in the
// grid (the dialog asks whether there are any, to tell the user), then the totals it shows.
Outcome periodSales(data::DataSource &grid, data::DataSource &totals, const sales::Period &period, sales::Sums which,
                    bool collect)
{
    sales::selectSales(grid, period);
    Outcome outcome = showGrid(grid, collect);
    if (!outcome.ok())
        return outcome;
    grid.isEmpty();
    return showTotals(totals, period, which, outcome);
}

// A booking that did not book: the engine's words, or the status it ended with.
Outcome notBooked(const QSqlError &error, int status)
{
    Outcome outcome = error.isValid() ? failed(error) : Outcome{};
    if (outcome.ok())
        outcome.error = QStringLiteral("not booked (%1)").arg(status);
    return outcome;
}

} // namespace

Outcome openGrid(data::DataSource &grid, const QString &tableOrView, bool collect, const data::BlockStatements &blocks)
{
    grid.setTable(tableOrView, blocks);
    return showGrid(grid, collect);
}

Outcome searchCatalogue(data::DataSource &grid, const QString &column, const QString &words, bool collect)
{
    grid.model();   // the grid is bound from the window's creation on
    if (const QSqlError e = catalogueSearch::search(grid, column, words); e.isValid())
        return failed(e);
    Outcome outcome;
    readScreen(grid, outcome, collect);
    if (outcome.ok()) {
        int rows = 0;
        if (const QSqlError e = grid.countRows(rows); e.isValid())
            return failed(e);
        outcome.count = rows;
    }
    return outcome;
}

Outcome periodStatistics(data::DataSource &grid, data::DataSource &totals, const QString &pattern, bool collect)
{
    return periodSales(grid, totals, sales::Period{pattern}, sales::Sums::WithProfit, collect);
}

Outcome periodGrid(data::DataSource &grid, const QString &pattern, bool collect)
{
    sales::selectSales(grid, sales::Period{pattern});
    return showGrid(grid, collect);
}

Outcome allSales(data::DataSource &grid, data::DataSource &totals, bool collect)
{
    return periodSales(grid, totals, sales::Period{}, sales::Sums::WithProfit, collect);
}

Outcome todaysSales(data::DataSource &grid, data::DataSource &totals, const QString &dateText, bool collect)
{
    return periodSales(grid, totals, sales::dayPeriod(dateText), sales::Sums::QuantityAndAmount, collect);
}

Outcome periodTotals(data::DataSource &totals, const QString &pattern)
{
    Outcome outcome = showTotals(totals, sales::Period{pattern}, sales::Sums::WithProfit);
    outcome.rows << outcome.totals;   // the one row of boxes shown
    return outcome;
}

Outcome memberPurchases(data::DataSource &grid, const QString &card, bool collect)
{
    grid.setSql(QStringLiteral("SELECT * FROM 售书查询 WHERE 会员卡号 = ?"), {card});
    return showGrid(grid, collect);
}

Outcome lookUpTitle(data::DataSource &source, const QString &number)
{
    const data::RowLookup<catalogue::TitleRow> found = sales::lookUpTitle(source, number);
    if (found.failed())
        return failed(found.error);
    Outcome outcome;
    if (const auto &t = found.row)
        outcome.rows << QStringList{t->number, t->name, t->publisher, t->author, t->published, t->price,
                                    t->edition, t->isbn, t->series, t->keywords, t->summary};
    return outcome;
}

Outcome lookUpMember(data::DataSource &source, const QString &card)
{
    const data::RowLookup<sales::MemberRow> found = sales::lookUpMember(source, card);
    if (found.failed())
        return failed(found.error);
    Outcome outcome;
    if (const auto &m = found.row)
        outcome.rows << QStringList{m->card, m->name, m->sex, m->address, m->level, m->unit, m->mail, m->phone, m->motto};
    return outcome;
}

Outcome checkTitle(const QString &number)
{
    const data::LookupResult found = data::readOnlyLookup(QStringLiteral("SELECT * FROM Book WHERE 图书编号 = ?"), {number});
    Outcome outcome;
    if (!found.ok) {
        outcome.error = found.error;
        return outcome;
    }
    outcome.count = found.rows;
    if (found.rows > 0)
        outcome.rows << recordTexts(found.first);
    return outcome;
}

Outcome lastMember(data::DataSource &browser)
{
    if (const QSqlError e = browser.moveLast(); e.isValid())
        return failed(e);
    int rows = 0;
    if (const QSqlError e = browser.countRows(rows); e.isValid())
        return failed(e);
    Outcome outcome;
    outcome.count = rows;
    outcome.rows << recordTexts(browser.record());
    return outcome;
}

Outcome bookSale(data::DataSource &source, const SaleInput &sale)
{
    const data::BookingResult booked = sales::bookSale(
        source, sales::Sale{sale.title, sale.quantity, sale.card, sale.discount, sale.amount, sale.dateText,
                            QStringLiteral("无")});
    if (booked.status != data::BookingStatus::Booked)
        return notBooked(booked.error, int(booked.status));
    Outcome outcome;
    outcome.rows << QStringList{QStringLiteral("booked")};
    return outcome;
}

Outcome bookDelivery(data::DataSource &source, const DeliveryInput &delivery)
{
    const catalogue::Delivery booking{delivery.supplier,
                                      delivery.title,
                                      qint16(delivery.quantity),
                                      delivery.unitPrice,
                                      delivery.discount,
                                      delivery.amount,
                                      QStringLiteral("无"),
                                      data::storedTimeOf(delivery.stamp)};
    const data::BookingResult booked = catalogue::bookDelivery(source, booking);
    if (booked.status != data::BookingStatus::Booked)
        return notBooked(booked.error, int(booked.status));
    Outcome outcome;
    outcome.rows << QStringList{QString::number(delivery.quantity)} << QStringList{cellText(delivery.unitPrice)};
    return outcome;
}

} // namespace bench::screen
