#pragma once
#include "data/BlockStatements.h"

#include <QSqlError>
#include <QString>

#include <optional>

namespace data {
class DataSource;
}

// The sales of a period over 基本统计 (one row per sale) and their totals, summed by the database.
namespace sales {

// The rows of a period: every sale, or those whose 日期 is like a bound pattern, which is a
// fixed beginning with or without a closing % (as periodPattern() and dayPeriod() make them).
struct Period {
    std::optional<QString> pattern;   // none: every sale
};

// The pattern of a year, a month or a day as the manager types them, used exactly as typed:
// "2003" gives "2003-%", "2003" "3" gives "2003-3-%", "2003" "3" "5" gives "2003-3-5." (no
// wildcard, so the 30th does not match the 3rd). A day without a month gives nothing.
std::optional<QString> periodPattern(const QString &year, const QString &month, const QString &day);

// The period of one day's sales, by its sale date text.
Period dayPeriod(const QString &saleDateText);

// The select of the 基本统计 rows of the period (every column), in booking order by its key (the
// sale's rowid), to be run with the period's pattern (if any) as its one value; and a source
// pointed at them, whose grid reads a period's blocks by statements of its own (a block after a
// key seeks the key).
QString periodSalesSelect(const Period &period);
data::BlockStatements periodSalesBlocks();   // of a period with a pattern
void selectSales(data::DataSource &source, const Period &period);

// The totals of a period as the total boxes show them: each the database's sum as text ("" for
// a sum without a value), or "0" in every box when the period holds no sale. The amounts are
// summed exactly, in whole ten-thousandths, and shown as amounts are (ui::amountText).
struct Totals {
    QString quantity;   // 总数量, the copies
    QString amount;     // 总金额, the amounts received
    QString profit;     // 总盈利, the amounts received less purchase price times copies
};
// Which sums to ask for: FrmToday shows no profit, and without it the day's totals come from the
// date index alone.
enum class Sums { WithProfit, QuantityAndAmount };
QSqlError salesTotals(const data::DataSource &source, const Period &period, Totals &totals,
                      Sums sums = Sums::WithProfit);

// The SQL of a money column (or expression) in whole ten-thousandths of a yuan, so that sums of
// it are exact: CAST(round(x * 10000) AS INTEGER).
QString tenThousandths(const QString &column);
// A sum of ten-thousandths as a total box shows it, divided once: "" for a missing value.
QString moneyText(const QVariant &tenThousandthsSum);

} // namespace sales
