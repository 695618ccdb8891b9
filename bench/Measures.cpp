#include "Measures.h"

#include "Processes.h"
#include "RawWork.h"
#include "ScreenWork.h"
#include "ShopGenerator.h"
#include "Statement.h"
#include "WorkspaceMeasures.h"

#include "data/BlockReader.h"
#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/DateText.h"
#include "data/Engine.h"
#include "sales/ReturnStatisticsQueries.h"
#include "sales/SalesTotalQueries.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <list>

namespace bench {

namespace {

QString firstValue(raw::Connection &db, const char *sql, const QString &param = {})
{
    Statement q(db.handle(), QString::fromUtf8(sql), param.isNull() ? QVariantList() : QVariantList{param});
    return q.next() ? q.value(0).toString() : QString();
}

// Targets: grids and searches 1.3× raw, statistics and totals 1.2×, bookings 1.5×, the member
// browser's last row 2×, the start 1.5× the minimal program, the memory 150 MB; the totals
// summed per title 0.7× the naive join of every sale.
constexpr double GridTarget = 1.3;
constexpr double StatisticsTarget = 1.2;
constexpr double BookingTarget = 1.5;
constexpr double BrowserTarget = 2.0;
constexpr double StartTarget = 1.2;
constexpr double MemoryTargetMB = 150;
// Summing each title's sales before joining its purchase price: at most 0.7× the naive join.
constexpr double PerTitleTotalsTarget = 0.7;
// The log after 4,000 sales booked elsewhere with a grid open: 8 MB. A block deep down: 3× the
// first.
constexpr double JournalTargetMB = 8;
constexpr int JournalSales = 4000;
constexpr double DeepBlockTarget = 3;
constexpr int DeepRows = 500000;
// A block deep in a year's sales: 3× the year's first screen.
constexpr int DeepYearRows = 150000;
// 退货统计 read a block at a time by its own statements, against the whole union of the ledgers
// that the generic block computes: at most 0.1×, the first screen and a block 5,000 rows down.
constexpr double BlockStatementsTarget = 0.1;
constexpr int DeepReturnRows = 5000;

} // namespace

QString shopFolder(const QString &file)
{
    const QString tail = QStringLiteral("/DataBase/QLSWDataBase.mdb");
    const QString path = QFileInfo(file).absoluteFilePath();
    return path.endsWith(tail) ? path.left(path.size() - tail.size() + 1) : QString();
}

QString otherProgramSaleDay()
{
    return data::saleDateText(QDate(2000, 1, 1));
}

std::optional<QString> readFacts(const QString &file, ShopFacts &facts)
{
    raw::Connection db(file, true);
    if (!db.isOpen())
        return db.error();
    facts.file = file;
    facts.card = firstValue(db, "SELECT 会员卡号 FROM 售书记录 WHERE 会员卡号 <> 'Guest' "
                                "GROUP BY 会员卡号 ORDER BY count(*) DESC LIMIT 1");
    facts.title = firstValue(db, "SELECT 图书编号 FROM Book WHERE 库存量 > 10 "
                                 "LIMIT 1 OFFSET (SELECT count(*) / 2 FROM Book WHERE 库存量 > 10)");
    facts.supplier = firstValue(db, "SELECT 供应商编号 FROM 进书记录 WHERE 图书编号 = ? LIMIT 1", facts.title);
    facts.lastDay = firstValue(db, "SELECT 日期 FROM 售书记录 WHERE 日期 <> ? ORDER BY rowid DESC LIMIT 1",
                               otherProgramSaleDay());
    const QRegularExpressionMatch date = QRegularExpression(QStringLiteral("^(\\d+)-(\\d+)-(\\d+)\\.$")).match(facts.lastDay);
    if (facts.card.isEmpty() || facts.title.isEmpty() || facts.supplier.isEmpty() || !date.hasMatch())
        return QStringLiteral("%1 中没有会员的售书记录、有库存的图书或其供应商").arg(file);
    facts.year = date.captured(1).toInt();
    facts.month = date.captured(2).toInt();
    facts.day = date.captured(3).toInt();
    return std::nullopt;
}

// The program's side: the data sources of the windows whose work is measured; the raw side:
// one connection of the library's own.
struct Workbench::Sides {
    data::DataSource grid;       // a workspace's (or a statistics dialog's) grid source
    data::DataSource totals;     // the statistics dialogs' source of the totals
    data::DataSource keyed;      // the sale's look-up steps
    data::DataSource browser;    // the member browser
    data::DataSource booking;    // the checkout and the delivery booking
    std::unique_ptr<raw::Connection> raw;
    QString deepConnection = data::uniqueConnectionName(QStringLiteral("bench-deep"));
    std::list<data::BlockReader> readers;   // grids' readers of the block measures, on a read-only connection
    ~Sides() { readers.clear(); data::closeDatabase(deepConnection); }
};

Workbench::Workbench(const ShopFacts &facts)
    : m_facts(facts)
{
}

Workbench::~Workbench() = default;

std::optional<QString> Workbench::open()
{
    m_sides = std::make_unique<Sides>();
    for (data::DataSource *source : {&m_sides->grid, &m_sides->totals, &m_sides->keyed, &m_sides->browser, &m_sides->booking})
        if (const QSqlError e = source->open(); e.isValid())
            return e.text();
    m_sides->browser.setTable(QStringLiteral("会员表"));
    m_sides->raw = std::make_unique<raw::Connection>(m_facts.file);
    if (!m_sides->raw->isOpen())
        return m_sides->raw->error();
    return std::nullopt;
}

QList<Measure> Workbench::dataMeasures()
{
    Sides &s = *m_sides;
    raw::Connection &db = *s.raw;
    QList<Measure> list;

    const auto grid = [&](const QString &name, const QString &view, double limit,
                          const data::BlockStatements &blocks = {}) {
        list << Measure{name, Target::Ratio, limit, QStringLiteral("ms"), true, {},
                        [&s, view, blocks](bool collect) { return screen::openGrid(s.grid, view, collect, blocks); },
                        [&db, view](bool collect) { return raw::openGrid(db, view, collect); }};
    };
    grid(QStringLiteral("tab 浏览书目 (读者查询)"), QStringLiteral("读者查询"), GridTarget);
    grid(QStringLiteral("tab 会员信息 (会员表)"), QStringLiteral("会员表"), GridTarget);
    grid(QStringLiteral("tab 信息反馈 (反馈信息)"), QStringLiteral("反馈信息"), GridTarget);
    grid(QStringLiteral("tab 员工信息"), QStringLiteral("员工信息"), GridTarget);
    grid(QStringLiteral("tab 供应商"), QStringLiteral("供应商"), GridTarget);
    grid(QStringLiteral("tab 进书记录 (进书查询)"), QStringLiteral("进书查询"), GridTarget);
    grid(QStringLiteral("tab 售书记录 (售书查询)"), QStringLiteral("售书查询"), GridTarget);
    grid(QStringLiteral("tab 退货记录 (退货查询)"), QStringLiteral("退货查询"), GridTarget);
    grid(QStringLiteral("tab 基本统计"), QStringLiteral("基本统计"), GridTarget);
    const QString card = m_facts.card;
    list << Measure{QStringLiteral("tab 购书记录 (a member's 售书查询)"), Target::Ratio, GridTarget, QStringLiteral("ms"), true, {},
                    [&s, card](bool collect) { return screen::memberPurchases(s.grid, card, collect); },
                    [&db, card](bool collect) { return raw::memberPurchases(db, card, collect); }};
    grid(QStringLiteral("FrmKuCun 库存统计"), QStringLiteral("库存统计"), StatisticsTarget);
    grid(QStringLiteral("FrmSellBook 售书统计"), QStringLiteral("售书统计"), StatisticsTarget);
    grid(QStringLiteral("FrmTHTJ 退货统计 (vs whole union)"), QStringLiteral("退货统计"), BlockStatementsTarget,
         sales::returnStatisticsBlocks());

    const auto search = [&](const QString &column, const QString &words) {
        list << Measure{QStringLiteral("search %1 '%2'").arg(column, words), Target::Ratio, GridTarget, QStringLiteral("ms"), true, {},
                        [&s, column, words](bool collect) { return screen::searchCatalogue(s.grid, column, words, collect); },
                        [&db, column, words](bool collect) { return raw::searchCatalogue(db, column, words, collect); }};
    };
    search(QStringLiteral("书名"), commonTitleWord());
    search(QStringLiteral("作者"), commonSurname());
    search(QStringLiteral("关键词"), commonKeyWord());

    const auto period = [&](const QString &name, const QString &pattern) {
        list << Measure{QStringLiteral("FrmTongJi %1 '%2'").arg(name, pattern), Target::Ratio, StatisticsTarget,
                        QStringLiteral("ms"), true, {},
                        [&s, pattern](bool collect) { return screen::periodStatistics(s.grid, s.totals, pattern, collect); },
                        [&db, pattern](bool collect) { return raw::periodStatistics(db, pattern, collect); }};
    };
    period(QStringLiteral("year"), QStringLiteral("%1-%").arg(m_facts.year));
    period(QStringLiteral("month"), QStringLiteral("%1-%2-%").arg(m_facts.year).arg(m_facts.month));
    period(QStringLiteral("day"), QStringLiteral("%1-%2-%3.").arg(m_facts.year).arg(m_facts.month).arg(m_facts.day));
    // The grid alone, in booking order, against the same rows read in the same order.
    const auto periodGrid = [&](const QString &name, const QString &pattern) {
        list << Measure{QStringLiteral("基本统计 %1 '%2' first screen").arg(name, pattern), Target::Ratio, StatisticsTarget,
                        QStringLiteral("ms"), true, {},
                        [&s, pattern](bool collect) { return screen::periodGrid(s.grid, pattern, collect); },
                        [&db, pattern](bool collect) { return raw::periodGrid(db, pattern, collect); }};
    };
    periodGrid(QStringLiteral("year"), QStringLiteral("%1-%").arg(m_facts.year));
    periodGrid(QStringLiteral("month"), QStringLiteral("%1-%2-%").arg(m_facts.year).arg(m_facts.month));
    list << Measure{QStringLiteral("FrmTongJi opened (every sale)"), Target::Ratio, StatisticsTarget, QStringLiteral("ms"), true, {},
                    [&s](bool collect) { return screen::allSales(s.grid, s.totals, collect); },
                    [&db](bool collect) { return raw::allSales(db, collect); }};
    const QString today = m_facts.lastDay;
    list << Measure{QStringLiteral("FrmToday '%1'").arg(today), Target::Ratio, StatisticsTarget, QStringLiteral("ms"), true, {},
                    [&s, today](bool collect) { return screen::todaysSales(s.grid, s.totals, today, collect); },
                    [&db, today](bool collect) { return raw::todaysSales(db, today, collect); }};

    addTotalsMeasures(list);

    const QString title = m_facts.title;
    list << Measure{QStringLiteral("FrmBookSell title look-up"), Target::Ratio, GridTarget, QStringLiteral("ms"), true, {},
                    [&s, title](bool) { return screen::lookUpTitle(s.keyed, title); },
                    [&db, title](bool) { return raw::lookUpTitle(db, title); }};
    const QString file = m_facts.file;
    list << Measure{QStringLiteral("FrmBookSell title check (read-only)"), Target::Ratio, GridTarget, QStringLiteral("ms"), true, {},
                    [title](bool) { return screen::checkTitle(title); },
                    [file, title](bool) { return raw::checkTitle(file, title); }};
    list << Measure{QStringLiteral("FrmHuiYuan member look-up"), Target::Ratio, GridTarget, QStringLiteral("ms"), true, {},
                    [&s, card](bool) { return screen::lookUpMember(s.keyed, card); },
                    [&db, card](bool) { return raw::lookUpMember(db, card); }};

    // A member buys one copy and one copy is delivered, so the stock stays as it was.
    const auto sale = [title, card] {
        screen::SaleInput input;
        input.title = title;
        input.card = card;
        input.quantity = 1;
        input.discount = 0.9;
        input.amount = 30;
        input.dateText = data::saleDateText(QDate::currentDate());
        return input;
    };
    list << Measure{QStringLiteral("FrmSell sale booking"), Target::Ratio, BookingTarget, QStringLiteral("ms"), false, {},
                    [&s, sale](bool) { return screen::bookSale(s.booking, sale()); },
                    [&db, sale](bool) { return raw::bookSale(db, sale()); }};
    const QString supplier = m_facts.supplier;
    const auto delivery = [title, supplier] {
        screen::DeliveryInput input;
        input.supplier = supplier;
        input.title = title;
        input.quantity = 1;
        input.unitPrice = 20.5;
        input.discount = 0.9;
        input.amount = 18.45;
        input.stamp = data::storedTime(QDateTime::currentDateTime());
        return input;
    };
    list << Measure{QStringLiteral("FrmBookDengJi delivery booking"), Target::Ratio, BookingTarget, QStringLiteral("ms"), false, {},
                    [&s, delivery](bool) { return screen::bookDelivery(s.booking, delivery()); },
                    [&db, delivery](bool) { return raw::bookDelivery(db, delivery()); }};

    list << Measure{QStringLiteral("FrmHYMemo last member"), Target::Ratio, BrowserTarget, QStringLiteral("ms"), true,
                    [&s] { s.browser.refresh(); },
                    [&s](bool) { return screen::lastMember(s.browser); },
                    [&db](bool) { return raw::lastMember(db); }};
    return list;
}

void Workbench::addTotalsMeasures(QList<Measure> &list)
{
    Sides &s = *m_sides;
    raw::Connection &db = *s.raw;
    const QString year = QStringLiteral("%1-%").arg(m_facts.year);
    list << Measure{QStringLiteral("FrmTongJi year totals vs per-sale join"),
                    Target::Ratio, PerTitleTotalsTarget, QStringLiteral("ms"), true, {},
                    [&s, year](bool) { return screen::periodTotals(s.totals, year); },
                    [&db, year](bool) { return raw::naivePeriodTotals(db, year); }};
}

QList<Measure> Workbench::workspaceMeasures()
{
    return bench::workspaceMeasures(*m_sides->raw);
}

QList<Measure> Workbench::processMeasures(const Programs &programs)
{
    QList<Measure> list;
    list << Measure{QStringLiteral("start until the login dialog shows"), Target::Ratio, StartTarget, QStringLiteral("ms"), false, {},
                    [programs](bool) { return process::timeUntilFirstWindow(programs.shop); },
                    [programs](bool) { return process::timeUntilFirstWindow(programs.minimal); }};
    const QString file = m_facts.file;
    list << Measure{QStringLiteral("peak memory, sales grid and FrmTongJi open"), Target::Megabytes, MemoryTargetMB, QStringLiteral("MB"), false, {},
                    [programs, file](bool) { return process::peakMemory(programs.self, QStringLiteral("program"), file); },
                    [programs, file](bool) { return process::peakMemory(programs.self, QStringLiteral("raw"), file); }};
    return list;
}

// The log as it stands after a second program has booked its sales, in MB; the grid's rows read
// before are the count.
namespace {
Outcome journalAfterBookings(const Programs &programs, const QString &file, qint64 gridRows)
{
    Outcome outcome = process::bookInAnotherProgram(programs.self, file, JournalSales);
    if (!outcome.ok())
        return outcome;
    outcome.reported = double(QFileInfo(file + QStringLiteral("-wal")).size()) / (1024.0 * 1024.0);
    outcome.count = gridRows;
    return outcome;
}
} // namespace

QList<Measure> Workbench::journalMeasures(const Programs &programs)
{
    Sides &s = *m_sides;
    const QString file = m_facts.file;
    QList<Measure> list;
    // Each run starts from an emptied log. The program's way keeps the sales grid open (its first
    // screenful read) while the other program books; the library's way reads the same screenful
    // and finishes its statement: the log as small as the other program alone leaves it.
    list << Measure{QStringLiteral("-wal after %1 sales elsewhere, grid open").arg(JournalSales), Target::Megabytes,
                    JournalTargetMB, QStringLiteral("MB"), false,
                    [&s] { sqlite3_wal_checkpoint_v2(s.raw->handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr); },
                    [&s, programs, file](bool) {
                        const Outcome shown = screen::openGrid(s.grid, QStringLiteral("售书查询"), false);
                        if (!shown.ok())
                            return shown;
                        return journalAfterBookings(programs, file, s.grid.model()->rowCount());
                    },
                    [&s, programs, file](bool) {
                        const Outcome shown = raw::openGrid(*s.raw, QStringLiteral("售书查询"), false);
                        if (!shown.ok())
                            return shown;
                        return journalAfterBookings(programs, file, ScreenRows);
                    }};
    return list;
}

QList<Measure> Workbench::scrollMeasures()
{
    Sides &s = *m_sides;
    QList<Measure> list;
    // A grid's own reader over a row set (each fetch of a grid is one such block): the block of
    // a screenful after a key (from the first row when empty), its rows copied out as text with
    // `collect`. Prepared at its first block, on a read-only connection.
    using Block = std::function<Outcome(const QVariantList &after, bool collect)>;
    const auto prepare = [&s](data::BlockReader &r, const QString &select, const QVariantList &params,
                              const data::BlockStatements &blocks) {
        if (!QSqlDatabase::database(s.deepConnection, false).isOpen())
            if (const QSqlError e = data::openDatabase(s.deepConnection, data::OpenMode::ReadOnly); e.isValid())
                return e;
        return r.prepare(data::engine::handleOf(QSqlDatabase::database(s.deepConnection, false)), select, params,
                         blocks);
    };
    const auto reader = [&s, prepare](const QString &select, const QVariantList &params,
                                      const data::BlockStatements &blocks) -> Block {
        data::BlockReader *r = &s.readers.emplace_back();
        return [r, prepare, select, params, blocks](const QVariantList &after, bool collect) {
            Outcome outcome;
            if (!r->isPrepared()) {
                if (const QSqlError e = prepare(*r, select, params, blocks); e.isValid()) {
                    outcome.error = e.text();
                    return outcome;
                }
            }
            data::BlockReader::Block rows;
            if (const QSqlError e = r->readAfter(after, ScreenRows, rows); e.isValid())
                outcome.error = e.text();
            outcome.count = rows.rows.size();
            for (const QVariantList &row : std::as_const(rows.rows)) {
                if (!collect)
                    break;
                QStringList texts;
                for (const QVariant &value : row)
                    texts << cellText(value);
                outcome.rows << texts;
            }
            return outcome;
        };
    };
    // The key of the row `rows` down, where a block deep down goes on from; read once.
    const auto keyAt = [&s, prepare](const QString &select, const QVariantList &params, int rows) {
        data::BlockReader &r = s.readers.emplace_back();
        data::BlockReader::Block row;
        if (!prepare(r, select, params, {}).isValid() && !r.readAt(rows - 1, 1, row).isValid() && !row.keys.isEmpty())
            return row.keys.first();
        return QVariantList();
    };
    const auto deepMeasure = [&list](const QString &name, double limit, const QVariantList &key, int rows,
                                     const Block &deep, const Block &yardstick, bool compareRows) {
        list << Measure{name, Target::Ratio, limit, QStringLiteral("ms"), true, {},
                        [=](bool collect) {
                            if (key.isEmpty()) {
                                Outcome none;
                                none.error = QStringLiteral("the row set holds fewer than %1 rows").arg(rows);
                                return none;
                            }
                            return deep(key, collect && compareRows);
                        },
                        [=](bool collect) { return yardstick(compareRows ? key : QVariantList(), collect && compareRows); }};
    };

    // The sales: the block after row 500,000 against the first screenful, both by the grid's reader.
    const QString sales = QStringLiteral("SELECT * FROM \"售书查询\"");
    const Block salesBlock = reader(sales, {}, {});
    deepMeasure(QStringLiteral("售书查询 block %1 rows down (vs first)").arg(DeepRows), DeepBlockTarget,
                keyAt(sales, {}, DeepRows), DeepRows, salesBlock, salesBlock, false);

    // A year's sales in booking order: the block 150,000 rows into the year against its first.
    const QString year = QStringLiteral("%1-%").arg(m_facts.year);
    const QString yearSales = sales::periodSalesSelect(sales::Period{year});
    const Block yearBlock = reader(yearSales, {year}, sales::periodSalesBlocks());
    deepMeasure(QStringLiteral("基本统计 '%1' block %2 rows down (vs first)").arg(year, QString::number(DeepYearRows)), DeepBlockTarget,
                keyAt(yearSales, {year}, DeepYearRows), DeepYearRows, yearBlock, yearBlock, false);

    // 退货统计 5,000 rows down by its own statements against the whole union (the generic block).
    const QString returns = QStringLiteral("SELECT * FROM \"退货统计\"");
    deepMeasure(QStringLiteral("退货统计 block %1 rows down (vs whole union)").arg(DeepReturnRows), BlockStatementsTarget,
                keyAt(returns, {}, DeepReturnRows), DeepReturnRows,
                reader(returns, {}, sales::returnStatisticsBlocks()), reader(returns, {}, {}), true);
    return list;
}

} // namespace bench
