#include "ExistenceCheck.h"

#include "Messages.h"
#include "WaitCursor.h"

#include "data/Connection.h"
#include "data/DataSource.h"
#include "data/Lookup.h"

namespace ui {

bool checkExists(QWidget *parent, const QString &title, const QString &sql, const QStringList &params)
{
    WaitCursor hourglass;
    const data::LookupResult found = data::readOnlyLookup(sql, params);
    hourglass.restore();
    if (!found.ok) {
        warning(parent, title, found.error);
        return false;
    }
    return found.rows > 0;
}

bool checkExists(QWidget *parent, const QString &title, data::DataSource &source, const QString &sql,
                 const QVariantList &params)
{
    WaitCursor hourglass;
    source.setSql(sql, params);
    const QSqlError error = source.refresh();
    hourglass.restore();
    if (error.isValid()) {
        warning(parent, title, data::errorMessage(error));
        return false;
    }
    return source.rowCount() > 0;
}

} // namespace ui
