#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

// The texts the tables keep for moments and days.
namespace data {

// A date and time as the tables keep it (退货日期, 进书日期, 注册日期, 反馈日期, …): local time,
// yyyy-MM-dd HH:mm:ss.
QString storedTime(const QDateTime &when);
// Such a text read back; an invalid QDateTime for a text of any other form.
QDateTime storedTimeOf(const QString &text);

// The date text a sale is stored with and selected by: year, month and day in plain digits
// without leading zeros, joined by "-" and ended by "." (5 March 2003 gives "2003-3-5.").
QString saleDateText(const QDate &date);

} // namespace data
