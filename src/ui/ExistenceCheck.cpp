#include "ExistenceCheck.h"

#include "Controls.h"
#include "Messages.h"
#include "WaitCursor.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/Lookup.h"

namespace ui {

Found checkExists(QWidget *parent, const QString &title, const QString &sql, const QStringList &params)
{
    WaitCursor hourglass;
    const data::LookupResult found = data::readOnlyLookup(sql, params);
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
    const data::ReadCheck check(source);
    QSqlError error = source.refresh();
    const bool any = !error.isValid() && !source.isEmpty();
    if (!error.isValid() && check.failed())
        error = check.error();
    hourglass.restore();
    if (error.isValid()) {
        warning(parent, title, data::errorMessage(error));
        return Found::Failed;
    }
    return any ? Found::Yes : Found::No;
}

bool keyIsFree(Found found, QWidget *parent, const QString &title, const QString &taken, QLineEdit *box)
{
    if (found == Found::Yes) {
        warning(parent, title, taken);
        focusSelected(box);
    }
    return found == Found::No;
}

} // namespace ui
