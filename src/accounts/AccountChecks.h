#pragma once
#include "ui/ExistenceCheck.h"

#include <QString>

class QWidget;

// The read-only existence checks of the account windows: each opens the file read-only for its
// one query, and a failing check shows the engine's message under `title` and answers Failed.
namespace accounts {

// Whether Admin has a login of the account (checkUserID).
ui::Found loginExists(QWidget *parent, const QString &title, const QString &account);

// Whether a new account is taken (accountTakenSql() in AccountPairStore.h): a login, or the key of
// a member or an employee.
ui::Found accountTaken(QWidget *parent, const QString &title, const QString &account);

} // namespace accounts
