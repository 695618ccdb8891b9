#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

class QWidget;
namespace data {
class DataSource;
}

namespace ui {

// The dialogs' existence checks: whether a row matching the query exists. The hourglass shows
// while the check runs. When the database fails, its own message is shown as a warning under
// `title`, the pointer is normal again, what the check opened is closed, and the answer is no.

// A read-only check: opens the file read-only for this one query and closes it again.
bool checkExists(QWidget *parent, const QString &title, const QString &sql, const QStringList &params);

// A check through the window's own data source, which then holds the query's rows.
bool checkExists(QWidget *parent, const QString &title, data::DataSource &source, const QString &sql,
                 const QVariantList &params);

} // namespace ui
