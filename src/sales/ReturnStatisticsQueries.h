#pragma once
#include "data/BlockStatements.h"

namespace sales {

// The block statements of 退货统计 (one row per pair of supplier and title delivered or returned,
// with the pair's sums). The view is a union of two ledgers, which the generic block would
// compute whole before its first row; these read only the pairs of the block asked for.
data::BlockStatements returnStatisticsBlocks();

} // namespace sales
