/*
 * Both checks hand one query and its values to ui::checkExists. accountTaken first turns the pair
 * store's values into text, because checkExists takes a string list.
 */
#include "AccountChecks.h"

#include "AccountPairStore.h"

#include "ui/ExistenceCheck.h"

#include <QStringList>
#include <QVariant>

namespace accounts {

ui::Found loginExists(QWidget *parent, const QString &title, const QString &account)
{
    return ui::checkExists(parent, title, QStringLiteral("SELECT 用户ID FROM Admin WHERE 用户ID = ?"), {account});
}

ui::Found accountTaken(QWidget *parent, const QString &title, const QString &account)
{
    QStringList params;
    for (const QVariant &value : accountTakenParams(account))
        params << value.toString();
    return ui::checkExists(parent, title, accountTakenSql(), params);
}

} // namespace accounts
