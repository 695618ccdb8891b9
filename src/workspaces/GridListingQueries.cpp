/*
 * Points a source at the rows a tab grid lists; listsFeedback tells by table name whether the
 * source still shows the feedback listing.
 */
#include "GridListingQueries.h"

namespace listings {

namespace {
const QString FeedbackListing = QStringLiteral("反馈信息");
}

void ownPurchases(data::DataSource &source, const QString &card)
{
    source.setSql(QStringLiteral("SELECT * FROM 售书查询 WHERE 会员卡号 = ?"), {card});
}

void members(data::DataSource &source)
{
    source.setTable(QStringLiteral("会员表"));
}

void feedback(data::DataSource &source)
{
    source.setTable(FeedbackListing);
}

bool listsFeedback(const data::DataSource &source)
{
    return source.table() == FeedbackListing;
}

} // namespace listings
