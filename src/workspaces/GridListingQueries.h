#pragma once
#include "data/DataSource.h"

#include <QString>

// What the grids of the workspace tabs list. Each function points a source at its rows; the tab
// reads them when it refreshes the source.
namespace listings {

// The 售书查询 rows of one member card, the card a query parameter compared as text.
void ownPurchases(data::DataSource &source, const QString &card);
// The whole 会员表.
void members(data::DataSource &source);
// The feedback records: the stored query 反馈信息, opened by its name.
void feedback(data::DataSource &source);
// Whether the source still lists the feedback records.
bool listsFeedback(const data::DataSource &source);

} // namespace listings
