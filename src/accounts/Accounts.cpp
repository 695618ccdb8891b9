/*
 * Opens each account dialog by running a dialog chain over the parent, starting from that dialog.
 * The two browsers start with ui::loadedStep; every other dialog goes through the open helper,
 * which uses ui::step.
 */
#include "Accounts.h"

#include "AccountCreation.h"
#include "Browsers.h"
#include "Passwords.h"
#include "Profiles.h"

#include "ui/DataDialog.h"

namespace accounts {

namespace {

// Shorthand for a chain whose first step is Dialog; the nine non-browser openers use it.
template<class Dialog>
void open(QWidget *parent)
{
    ui::runDialogChain(parent, ui::step<Dialog>());
}

} // namespace

void openUserAdmin(QWidget *parent) { ui::runDialogChain(parent, ui::loadedStep<FrmUserAdmin>()); }
void openHYMemo(QWidget *parent) { ui::runDialogChain(parent, ui::loadedStep<FrmHYMemo>()); }
void openRegMe(QWidget *parent) { open<FrmRegMe>(parent); }
void openNewUser(QWidget *parent) { open<FrmNewUser>(parent); }
void openChgPasswd(QWidget *parent) { open<FrmChgPasswd>(parent); }
void openChgHYPasswd(QWidget *parent) { open<FrmChgHYPasswd>(parent); }
void openChgUserPasswd(QWidget *parent) { open<FrmChgUserPasswd>(parent); }
void openUserMemo(QWidget *parent) { open<FrmUserMemo>(parent); }
void openAdminMemo(QWidget *parent) { open<FrmAdminMemo>(parent); }
void openChgHYMemo(QWidget *parent) { open<FrmChgHYMemo>(parent); }
void openChgUserMemo(QWidget *parent) { open<FrmChgUserMemo>(parent); }

} // namespace accounts
