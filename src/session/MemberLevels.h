#pragma once
#include <QString>
#include <QStringList>

// The member levels as 会员表 and 会员政策 hold them, for every window, booking and tool that
// writes or walks them.
namespace members {

// The five star levels, lowest first, in the order the level check walks them.
inline const QStringList &starLevels()
{
    static const QStringList levels{QStringLiteral("★☆☆☆☆"), QStringLiteral("★★☆☆☆"), QStringLiteral("★★★☆☆"),
                                    QStringLiteral("★★★★☆"), QStringLiteral("★★★★★")};
    return levels;
}

// The level of a member who has reached none, and of the walk-in buyer.
inline QString noLevel()
{
    return QStringLiteral("☆☆☆☆☆");
}

} // namespace members
