#pragma once

class QWidget;

// The dialogs of accounts, members and staff, as the workspaces open them. Each call shows its
// dialog modally over `parent` and returns when it has closed, together with the dialog it
// opened in its place, if any (the browsers' 创建 closes the browser and opens the account
// creation). The dialogs read the login state (session/Session.h) and nothing else.
namespace accounts {

void openUserAdmin(QWidget *parent);      // FrmUserAdmin: the employees, one at a time (manager)
void openHYMemo(QWidget *parent);         // FrmHYMemo: the members, one at a time
void openRegMe(QWidget *parent);          // FrmRegMe: creates member accounts
void openNewUser(QWidget *parent);        // FrmNewUser: creates employee accounts
void openChgPasswd(QWidget *parent);      // FrmChgPasswd: the own password
void openChgHYPasswd(QWidget *parent);    // FrmChgHYPasswd: a member's password (sales clerk)
void openChgUserPasswd(QWidget *parent);  // FrmChgUserPasswd: any login's password (manager)
void openUserMemo(QWidget *parent);       // FrmUserMemo: the member's own profile
void openAdminMemo(QWidget *parent);      // FrmAdminMemo: the employee's own profile
void openChgHYMemo(QWidget *parent);      // FrmChgHYMemo: a member's profile by card
void openChgUserMemo(QWidget *parent);    // FrmChgUserMemo: an employee's profile by account

} // namespace accounts
