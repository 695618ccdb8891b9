#pragma once
#include "data/ValueText.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

// What a screen's work shows, in a form that the program's way and the SQLite
// library's way can be compared by: the rows shown first, the count shown, the totals shown.
namespace bench {

// The rows a grid shows before the user scrolls: the first fetch of Qt's lazy query model.
inline constexpr int ScreenRows = 256;

struct Outcome {
    QList<QStringList> rows;   // the first screenful, the row looked up, or what a booking decided
    qint64 count = -1;         // the row count the screen shows, or how many rows the work covers
    QStringList totals;        // the totals the screen shows
    double reported = -1;      // a figure the work measured itself (ms, MB) instead of its run time
    QString error;             // why the work failed

    bool ok() const { return error.isEmpty(); }
    bool sameAs(const Outcome &other) const
    {
        return rows == other.rows && count == other.count && totals == other.totals;
    }
};

// One value as both ways show it: numbers in one notation, a missing value as "<null>".
inline QString cellText(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("<null>");
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return data::amountText(value.toDouble());
    default:
        return value.toString();
    }
}

inline QStringList recordTexts(const QSqlRecord &record)
{
    QStringList texts;
    for (int i = 0; i < record.count(); ++i)
        texts << cellText(record.value(i));
    return texts;
}

} // namespace bench
