/*
 * Builds the three kinds of statistics window: a grid of one stored query per StatisticsList,
 * today's sales with copies and amount, and a period analysis that adds profit. Each window lays
 * out its controls in twips, makes its data sources, binds the grid to Adodc1 and opens the
 * sources. It then reads again on every activation and on each button. In the two sales windows,
 * showSales reads the rows through Adodc1 and the totals through Adodc2, and it hands any failure
 * back so the window can report it through statisticsFailed.
 */
#include "Statistics.h"

#include "ReturnStatisticsQueries.h"
#include "SalesTotalQueries.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/DateText.h"
#include "platform/Clock.h"
#include "ui/Controls.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/NumberBox.h"
#include "ui/Twips.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

using namespace sales;

namespace {

// Every window here gets its grid from this helper. The grid is named DataGrid1, is placed in
// twips, and has a fixed row height of 270 twips scaled for the container.
QTableView *addGrid(QWidget *container, int left, int top, int width, int height)
{
    QTableView *grid = ui::grid(container, QStringLiteral("DataGrid1"));
    grid->verticalHeader()->setDefaultSectionSize(ui::twipsY(270, container));
    ui::setGeometryTwips(grid, left, top, width, height);
    return grid;
}

// Shows the sales of a period in the grid and their totals; the failure's message is the
// caller's. `empty` tells whether the period holds no row.
QSqlError showSales(data::DataSource &rows, const data::DataSource &sums, const Period &period,
                    Totals &totals, bool &empty, Sums which = Sums::WithProfit)
{
    // The rows' query is set before the refresh. A failed refresh returns at once, so `empty`
    // keeps the caller's value and `totals` is left untouched.
    selectSales(rows, period);
    if (QSqlError e = rows.refresh(); e.isValid())
        return e;
    // `empty` reflects only the rows source. The totals are still read when the period has no row,
    // so the boxes get whatever salesTotals answers for an empty period.
    empty = rows.isEmpty();
    // A failure of the totals read becomes this function's own result, the same way a failure of
    // the rows read does.
    return salesTotals(sums, period, totals, which);
}

// FrmToday and FrmTongJi both report a failed read through this, under one caption and prefix,
// followed by data::errorMessage's text for the error.
void statisticsFailed(QWidget *parent, const QSqlError &error)
{
    ui::warning(parent, QStringLiteral("检索数据库出错"), QStringLiteral("统计失败，") + data::errorMessage(error));
}

} // namespace

// --- StatisticsGrid --------------------------------------------------------------------------

namespace {

// Each row gives one list its window object name, its caption, its stored query and an optional
// factory for its own block statements.
struct StatisticsWindow {
    StatisticsList list;
    const char *name;
    const char *caption;
    const char *storedQuery;
    data::BlockStatements (*blockStatements)();   // the list's own; none: read by the generic block
};

// There is exactly one row per StatisticsList enumerator, and only the returns list supplies block
// statements.
const StatisticsWindow statisticsWindows[] = {
    {StatisticsList::Stock, "FrmKuCun", "库存统计", "库存统计", nullptr},
    {StatisticsList::Sales, "FrmSellBook", "售书统计", "售书统计", nullptr},
    {StatisticsList::Returns, "FrmTHTJ", "退货统计", "退货统计", returnStatisticsBlocks},
};

// The result of find_if is dereferenced without an end check. A new StatisticsList value therefore
// needs its row in statisticsWindows first.
const StatisticsWindow &statisticsWindow(StatisticsList list)
{
    return *std::find_if(std::cbegin(statisticsWindows), std::cend(statisticsWindows),
                         [list](const StatisticsWindow &w) { return w.list == list; });
}

} // namespace

// The block statements are built once here and kept for every refresh. A null factory gives a
// default-constructed BlockStatements.
StatisticsGrid::StatisticsGrid(StatisticsList list, QWidget *parent)
    : ui::DataDialog(parent, statisticsWindow(list).name, QString::fromUtf8(statisticsWindow(list).caption), 10920,
                     6000)
    , m_storedQuery(QString::fromUtf8(statisticsWindow(list).storedQuery))
    , m_blockStatements(statisticsWindow(list).blockStatements ? statisticsWindow(list).blockStatements()
                                                               : data::BlockStatements())
{
    DataGrid1 = addGrid(this, 120, 120, 9120, 5760);
    CmdOK = ui::button(this, "CmdOK", QStringLiteral("刷新(&F)"), 9420, 120, 1335);
    CmdClose = ui::button(this, "CmdClose", QStringLiteral("关闭(&C)"), 9420, 600, 1335);
    setDefaultButton(CmdOK);
    setCancelButton(CmdClose);
    ui::setTabChain({DataGrid1, CmdOK, CmdClose});

    // The source is made before showRows binds the grid to it and is opened only at the end of the
    // constructor.
    Adodc1 = makeSource("Adodc1");
    ui::showRows(DataGrid1, *Adodc1, QStringLiteral("打开数据库出错"));

    connect(CmdOK, &QPushButton::clicked, this, &StatisticsGrid::CmdOK_Click);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Here the result of openSource is not tested. The two-source windows below use it to decide
    // whether to open their second source.
    openSource(*Adodc1);
}

// Every activation re-reads the whole query, so the list is current whenever the window comes
// forward.
void StatisticsGrid::Form_Activate()
{
    CmdOK_Click();
}

void StatisticsGrid::CmdOK_Click()
{
    // The table is set again with the same query and statements on each click, so that the refresh
    // reruns the stored query from the start.
    Adodc1->setTable(m_storedQuery, m_blockStatements);
    // After a failed refresh, the source's rows are cleared before the warning so the grid does
    // not keep the last answer.
    if (const QSqlError e = Adodc1->refresh(); e.isValid()) {
        if (DataGrid1->model())
            Adodc1->model()->clear();
        ui::warning(this, QStringLiteral("打开数据库出错"), data::errorMessage(e));
        return;
    }
}

// --- FrmToday --------------------------------------------------------------------------------

FrmToday::FrmToday(QWidget *parent)
    : ui::DataDialog(parent, "FrmToday", QStringLiteral("今日售书统计"), 10920, 6000)
{
    DataGrid1 = addGrid(this, 120, 120, 9120, 4800);
    Frame1 = ui::frame(this, "Frame1", QStringLiteral("汇总"), 120, 5040, 9120, 840);
    TxtNUM = ui::lineEdit(Frame1, "TxtNUM", 1320, 360, 2400);
    ui::label(Frame1, QStringLiteral("售书总量："), TxtNUM, 240, 360);
    TxtMoney = ui::lineEdit(Frame1, "TxtMoney", 5280, 360, 2400);
    ui::label(Frame1, QStringLiteral("总金额："), TxtMoney, 4320, 360);
    // The totals are read-only: only CmdNew_Click writes them.
    TxtNUM->setReadOnly(true);
    TxtMoney->setReadOnly(true);

    CmdNew = ui::button(this, "CmdNew", QStringLiteral("刷新(&F)"), 9420, 120, 1335);
    CmdClose = ui::button(this, "CmdClose", QStringLiteral("关闭(&C)"), 9420, 600, 1335);
    setDefaultButton(CmdNew);
    setCancelButton(CmdClose);
    ui::setTabChain({DataGrid1, TxtNUM, TxtMoney, CmdNew, CmdClose});

    Adodc1 = makeSource("Adodc1");
    Adodc2 = makeSource("Adodc2");
    ui::showRows(DataGrid1, *Adodc1, QStringLiteral("检索数据库出错"));

    connect(CmdNew, &QPushButton::clicked, this, &FrmToday::CmdNew_Click);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Adodc2 is opened only when Adodc1 opened.
    if (openSource(*Adodc1))
        openSource(*Adodc2);
}

void FrmToday::Form_Activate()
{
    CmdNew_Click();
}

// Only quantity and amount are asked for. On a failure, the boxes keep their previous values
// because the return comes before they are written.
void FrmToday::CmdNew_Click()
{
    Totals totals;
    bool empty = true;
    // The date is read at each click, so a window left open past midnight shows the new day on its
    // next refresh.
    const Period today = dayPeriod(data::saleDateText(platform::now().date()));
    if (const QSqlError e = showSales(*Adodc1, *Adodc2, today, totals, empty, Sums::QuantityAndAmount);
        e.isValid())
        return statisticsFailed(this, e);
    TxtNUM->setText(totals.quantity);
    TxtMoney->setText(totals.amount);
}

// --- FrmTongJi -------------------------------------------------------------------------------

FrmTongJi::FrmTongJi(QWidget *parent)
    : ui::DataDialog(parent, "FrmTongJi", QStringLiteral("详细统计分析"), 10920, 6900)
{
    Frame1 = ui::frame(this, "Frame1", QStringLiteral("统计时段"), 120, 60, 9120, 1200);
    // Each box is named by the word after it.
    TxtYear = ui::lineEdit(Frame1, "TxtYear", 240, 330, 900);
    ui::label(Frame1, QStringLiteral("年"), TxtYear, 1200, 330);
    TxtMonth = ui::lineEdit(Frame1, "TxtMonth", 1560, 330, 600);
    ui::label(Frame1, QStringLiteral("月"), TxtMonth, 2220, 330);
    TxtDay = ui::lineEdit(Frame1, "TxtDay", 2580, 330, 600);
    ui::label(Frame1, QStringLiteral("日"), TxtDay, 3240, 330);
    CmdTJ = ui::button(Frame1, "CmdTJ", QStringLiteral("统计(&G)"), 3720, 300, 1215);
    // This label explains which boxes must be filled for a yearly, monthly or daily analysis. Its
    // size follows its text through adjustSize.
    Label1 = new QLabel(QStringLiteral("说明：进行年度统计请填写年份；进行月统计请填写年和月；进行日统计请填写年、月、日。"),
                        Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->adjustSize();
    Label1->move(ui::twipsX(240, this), ui::twipsY(810, this));

    DataGrid1 = addGrid(this, 120, 1380, 9120, 4560);
    TxtNUM = ui::lineEdit(this, "TxtNUM", 1320, 6180, 1680);
    ui::label(this, QStringLiteral("交易总数量："), TxtNUM, 120, 6180);
    TxtMoney = ui::lineEdit(this, "TxtMoney", 4440, 6180, 1680);
    ui::label(this, QStringLiteral("销售总金额："), TxtMoney, 3240, 6180);
    TxtYingLi = ui::lineEdit(this, "TxtYingLi", 7440, 6180, 1800);
    ui::label(this, QStringLiteral("盈利总额："), TxtYingLi, 6360, 6180);
    for (QLineEdit *total : {TxtNUM, TxtMoney, TxtYingLi})
        total->setReadOnly(true);

    CmdNew = ui::button(this, "CmdNew", QStringLiteral("刷新(&F)"), 9420, 180, 1335);
    CmdClose = ui::button(this, "CmdClose", QStringLiteral("关闭(&C)"), 9420, 660, 1335);
    // Only a cancel button is set for this window.
    setCancelButton(CmdClose);

    // Typing is limited to whole numbers here. CmdTJ_Click shows the same three messages for text
    // that reached a box otherwise.
    ui::installNumberBox(TxtYear, ui::NumberKind::Whole, QStringLiteral("统计年份填写错误!"));
    ui::installNumberBox(TxtMonth, ui::NumberKind::Whole, QStringLiteral("统计月份填写错误!"));
    ui::installNumberBox(TxtDay, ui::NumberKind::Whole, QStringLiteral("统计日期填写错误!"));

    ui::setTabChain({TxtYear, TxtMonth, TxtDay, CmdTJ, DataGrid1, TxtNUM, TxtMoney, TxtYingLi, CmdNew, CmdClose});
    TxtYear->setFocus();

    Adodc1 = makeSource("Adodc1");
    Adodc2 = makeSource("Adodc2");
    ui::showRows(DataGrid1, *Adodc1, QStringLiteral("检索数据库出错"));

    connect(CmdTJ, &QPushButton::clicked, this, &FrmTongJi::CmdTJ_Click);
    connect(CmdNew, &QPushButton::clicked, this, &FrmTongJi::CmdNew_Click);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // As in FrmToday, the totals source is opened only after the rows source opened.
    if (openSource(*Adodc1))
        openSource(*Adodc2);
}

void FrmTongJi::Form_Activate()
{
    CmdNew_Click();
}

// A null pattern means every sale. The three totals are written even for an empty period, so stale
// figures from an earlier period are replaced.
bool FrmTongJi::showPeriod(const std::optional<QString> &pattern, bool tellWhenEmpty)
{
    Totals totals;
    bool empty = true;
    if (const QSqlError e = showSales(*Adodc1, *Adodc2, Period{pattern}, totals, empty); e.isValid()) {
        statisticsFailed(this, e);
        return false;
    }
    // The empty notice appears only when asked for. The automatic refresh on activation and 刷新
    // stay silent, while 统计 tells the user and puts the focus back on the year.
    if (empty && tellWhenEmpty) {
        ui::information(this, QStringLiteral("没有记录"), QStringLiteral("该时段没有销售记录，或日期填写错误！"));
        TxtYear->setFocus();
    }
    TxtNUM->setText(totals.quantity);
    TxtMoney->setText(totals.amount);
    TxtYingLi->setText(totals.profit);
    return true;
}

void FrmTongJi::CmdNew_Click()
{
    // With no pattern this shows every sale, silently, even when there is none.
    showPeriod(std::nullopt, false);
}

// The checks run in order: year present, digits only, then a formable period. Each refusal returns
// before any read, so the grid keeps the rows it had.
void FrmTongJi::CmdTJ_Click()
{
    if (TxtYear->text().isEmpty()) {
        ui::warning(this, QStringLiteral("统计分析"), QStringLiteral("请填写统计年份！"));
        TxtYear->setFocus();
        return;
    }
    // Text put into a box other than by typing is judged as a typed key would be: digits only.
    const struct {
        QLineEdit *box;
        const char *message;
    } boxes[] = {{TxtYear, "统计年份填写错误!"}, {TxtMonth, "统计月份填写错误!"}, {TxtDay, "统计日期填写错误!"}};
    // An empty month or day passes this check, because all_of over an empty text is true, and a
    // year alone asks for a yearly analysis. With a month of "1a", the month message shows, the
    // box is cleared and the focus goes there.
    for (const auto &b : boxes) {
        const QString text = b.box->text();
        if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        ui::warning(this, QStringLiteral("填写错误"), QString::fromUtf8(b.message));
        b.box->clear();
        b.box->setFocus();
        return;
    }
    // Whether the three texts form a period is decided by periodPattern alone. A null answer stops
    // here with a general message.
    const std::optional<QString> pattern = periodPattern(TxtYear->text(), TxtMonth->text(), TxtDay->text());
    if (!pattern) {
        ui::warning(this, QStringLiteral("统计分析"), QStringLiteral("统计时段填写错误，无法进行统计！"));
        TxtYear->setFocus();
        return;
    }
    showPeriod(pattern, true);
}
