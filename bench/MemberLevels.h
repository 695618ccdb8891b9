#pragma once
#include <QStringList>

namespace bench {

// The member levels in the order of the upgrade walk, lowest first.
inline const QStringList &memberLevels()
{
    static const QStringList levels{QStringLiteral("★☆☆☆☆"), QStringLiteral("★★☆☆☆"), QStringLiteral("★★★☆☆"),
                                    QStringLiteral("★★★★☆"), QStringLiteral("★★★★★")};
    return levels;
}

} // namespace bench
