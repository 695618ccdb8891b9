#pragma once
#include "Outcome.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The benchmark's measures: each screen's work done the program's way next to its raw twin,
// with the target the ratio (or the figure) must meet.
namespace bench {

// The rows of the shop that the measures work on, chosen from the file itself.
struct ShopFacts {
    QString file;
    QString card;        // the member with the most purchases
    QString title;       // a title in stock, looked up, sold and delivered
    QString supplier;    // a supplier of that title
    QString lastDay;     // the date text of the latest sale (2026-3-5.)
    int year = 0;
    int month = 0;
    int day = 0;
};

std::optional<QString> readFacts(const QString &file, ShopFacts &facts);
// The day of the sales that the second program books while a grid is open: long before the
// shop's own sales, and never taken for the shop's last day, so that the period measures of later
// runs see none of them.
QString otherProgramSaleDay();

// The program's folder of a shop file laid where the program looks for it
// (<folder>/DataBase/QLSWDataBase.mdb); "" for a file anywhere else.
QString shopFolder(const QString &file);

enum class Target {
    Ratio,       // the program's time at most `limit` times the raw time
    Megabytes,   // the program's figure at most `limit` MB
};

struct Measure {
    QString name;
    Target target = Target::Ratio;
    double limit = 1.0;
    QString unit = QStringLiteral("ms");
    // Whether quick runs may be repeated beyond the asked number, for steadier medians: not for
    // the bookings (each run adds rows) nor for the programs started.
    bool repeatable = true;
    // Each way's work; with `collect` (the runs that are compared, not timed) the outcome also
    // holds the rows shown as text.
    std::function<void()> before;          // untimed, before each run of either way
    std::function<Outcome(bool collect)> program;
    std::function<Outcome(bool collect)> raw;
};

struct Programs {
    QString self;       // this benchmark, for the memory children
    QString shop;       // the program whose start is measured
    QString minimal;    // the minimal Qt Widgets program that shows one dialog
};

// Holds what the measures work through (the windows' data sources, the raw connection) for as
// long as the measures live. The program's folder must point at the shop already.
class Workbench
{
public:
    explicit Workbench(const ShopFacts &facts);
    ~Workbench();
    Workbench(const Workbench &) = delete;
    Workbench &operator=(const Workbench &) = delete;

    std::optional<QString> open();

    // The data work: grids, searches, statistics, look-ups, bookings, the member browser.
    QList<Measure> dataMeasures();
    // The work in other processes: the program's start and the peak memory with the sales grid.
    QList<Measure> processMeasures(const Programs &programs);
    // The workspace windows' own work (WorkspaceMeasures.h).
    QList<Measure> workspaceMeasures();
    // The write-ahead log while a grid is open and a second program books sales.
    QList<Measure> journalMeasures(const Programs &programs);
    // A grid scrolled deep down: the block 500,000 rows down the sales and 150,000 rows into a
    // year's sales, each against its first; 退货统计 5,000 rows down against the whole union.
    QList<Measure> scrollMeasures();

private:
    struct Sides;
    // The period totals summed per title against the naive join of every sale.
    void addTotalsMeasures(QList<Measure> &list);
    ShopFacts m_facts;
    std::unique_ptr<Sides> m_sides;
};

} // namespace bench
