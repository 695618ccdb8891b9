/*
 * Answers whether a query finds any row, either through a read-only lookup with text parameters or
 * through a window's DataSource. Both forms show an hourglass while the query runs and report
 * their own failures, so callers only branch on the Found they get back. keyIsFree() and
 * keyExists() turn a Found into a yes or no, adding the warning and the refocusing that a form's
 * key check needs.
 */
#include "ExistenceCheck.h"

#include "Controls.h"
#include "Messages.h"
#include "WaitCursor.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/Lookup.h"

#include <QLineEdit>

namespace ui {

Found checkExists(QWidget *parent, const QString &title, const QString &sql, const QStringList &params)
{
    WaitCursor hourglass;
    const data::LookupResult found = data::readOnlyLookup(sql, params);
    // The cursor is restored before any warning, so the message box does not show the hourglass.
    hourglass.restore();
    if (!found.ok) {
        warning(parent, title, found.error);
        return Found::Failed;
    }
    return found.rows > 0 ? Found::Yes : Found::No;
}

Found checkExists(QWidget *parent, const QString &title, data::DataSource &source, const QString &sql,
                  const QVariantList &params)
{
    WaitCursor hourglass;
    source.setSql(sql, params);
    // The refresh reads the first row, so whether there is one is known without a read of its own.
    const QSqlError error = source.refresh();
    hourglass.restore();
    if (error.isValid()) {
        databaseError(parent, title, error);
        return Found::Failed;
    }
    return source.isEmpty() ? Found::No : Found::Yes;
}

bool keyIsFree(Found found, QWidget *parent, const QString &title, const QString &taken, QLineEdit *box)
{
    if (found == Found::Yes) {
        warning(parent, title, taken);
        focusSelected(box);
    }
    // Failed answers false too; its message has already been shown.
    return found == Found::No;
}

bool keyExists(Found found, QWidget *parent, const QString &title, const QString &missing, QWidget *focus)
{
    if (found == Found::No) {
        warning(parent, title, missing);
        // A line edit gets its text selected as well; any other widget is only focused, and a null
        // focus is left alone.
        if (auto *box = qobject_cast<QLineEdit *>(focus))
            focusSelected(box);
        else if (focus)
            focus->setFocus();
    }
    return found == Found::Yes;
}

} // namespace ui
