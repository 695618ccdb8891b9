#pragma once
#include "session/Session.h"

#include <QString>

// The procedures that log in, log off and exit. The login state and the hand-over values they
// work on live in session/Session.h.
namespace Module1 {

// Looks the account up in Admin and checks the password; on success opens the main window with
// the role's workspace and closes the login dialog. The caller learns the outcome from IsLogIn.
void UserLogIn(const QString &account, const QString &password);

// Asks, then goes back to the login dialog.
void UserLogOff();

// Asks, then ends the program.
void ExitSystem();

// Makes EndProgram() close the login dialog and the main window quietly first.
void installWindowCloser();

} // namespace Module1
