#include "ReturnStatisticsQueries.h"

namespace sales {

namespace {

// 退货统计 (DataBase/schema.sql) over the pairs of one block: each ledger's pairs after the key
// in key order, read from its index by supplier and title and limited to the block, the two
// joined and limited again; the sums are then taken for those pairs alone. `after` is the
// condition on a ledger's pair, "" for the first block; `most` the parameter of the block's size.
QString returnStatisticsBlock(const QString &after, const QString &most)
{
    const QString arm = QStringLiteral("SELECT * FROM (SELECT DISTINCT coalesce(供应商编号, -1) AS k1, "
                                       "coalesce(图书编号, -1) AS k2 FROM %1%2 ORDER BY 1, 2 LIMIT %3)");
    const QString where = after.isEmpty() ? QString() : QStringLiteral(" WHERE ") + after;
    return QStringLiteral(
               "SELECT nullif(k.k1, -1) AS 供应商编号, g.供应商 AS 供应商名称, nullif(k.k2, -1) AS 图书编号, "
               "b.书名 AS 书名, "
               "(SELECT coalesce(sum(d.数量), 0) FROM 进书记录 AS d "
               "WHERE coalesce(d.供应商编号, -1) = k.k1 AND coalesce(d.图书编号, -1) = k.k2) AS 进书数量, "
               "(SELECT coalesce(sum(r.退货数量), 0) FROM 退货记录 AS r "
               "WHERE coalesce(r.供应商编号, -1) = k.k1 AND coalesce(r.图书编号, -1) = k.k2) AS 退货数量, "
               "(SELECT coalesce(sum(CAST(round(r.金额 * 10000) AS INTEGER)), 0) FROM 退货记录 AS r "
               "WHERE coalesce(r.供应商编号, -1) = k.k1 AND coalesce(r.图书编号, -1) = k.k2) / 10000.0 AS 退货金额, "
               "k.k1 AS qlsw_key_1, k.k2 AS qlsw_key_2 "
               "FROM (%1 UNION %2) AS k "
               "LEFT JOIN 供应商 AS g ON g.供应商编号 = nullif(k.k1, -1) "
               "LEFT JOIN Book AS b ON b.图书编号 = nullif(k.k2, -1) "
               "ORDER BY k.k1, k.k2 LIMIT %3")
        .arg(arm.arg(QStringLiteral("进书记录"), where, most), arm.arg(QStringLiteral("退货记录"), where, most), most);
}

} // namespace

data::BlockStatements returnStatisticsBlocks()
{
    // The key's first column on its own too, so that the engine seeks the index to it.
    static const data::BlockStatements blocks{
        returnStatisticsBlock(QString(), QStringLiteral("?1")),
        returnStatisticsBlock(QStringLiteral("coalesce(供应商编号, -1) >= ?1 AND "
                                             "(coalesce(供应商编号, -1), coalesce(图书编号, -1)) > (?1, ?2)"),
                              QStringLiteral("?3"))};
    return blocks;
}

} // namespace sales
