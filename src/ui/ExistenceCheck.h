#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

class QLineEdit;
class QWidget;
namespace data {
class DataSource;
}

namespace ui {

// The dialogs' existence checks: whether a row matching the query exists. The hourglass shows
// while the check runs. When the database fails, its own message is shown as a warning under
// `title`, the pointer is normal again, what the check opened is closed, and the answer is
// Failed: the dialog says nothing more (no "does not exist") and does nothing further.
enum class Found { No, Yes, Failed };

// A read-only check: opens the file read-only for this one query and closes it again.
Found checkExists(QWidget *parent, const QString &title, const QString &sql, const QStringList &params);

// A check through the window's own data source, which then holds the query's rows.
Found checkExists(QWidget *parent, const QString &title, data::DataSource &source, const QString &sql,
                  const QVariantList &params);

// The answer of a check that a new key is not taken yet: true when it is free. A key taken is
// refused with `taken` under `title`, and `box` gets the focus with its text selected; a failed
// check has said why already.
bool keyIsFree(Found found, QWidget *parent, const QString &title, const QString &taken, QLineEdit *box);

// The answer of a check that a key is there: true when it is. A key missing is refused with
// `missing` under `title`, and `focus` (when given) gets the focus, a line box with its text
// selected; a failed check has said why already.
bool keyExists(Found found, QWidget *parent, const QString &title, const QString &missing, QWidget *focus);

} // namespace ui
