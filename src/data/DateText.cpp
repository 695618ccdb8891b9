/*
 * Turns moments and sale days into the fixed texts the tables store, and reads stored moments
 * back.
 */
#include "DateText.h"

namespace data {

namespace {
const QString StoredTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
} // namespace

QString storedTime(const QDateTime &when)
{
    return when.toString(StoredTimeFormat);
}

QDateTime storedTimeOf(const QString &text)
{
    return QDateTime::fromString(text, StoredTimeFormat);
}

QString saleDateText(const QDate &date)
{
    // Plain arg() pads nothing, so March gives "3" and November "11".
    return QStringLiteral("%1-%2-%3.").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace data
