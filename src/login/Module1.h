#pragma once
#include <QString>
#include <functional>

// What lives for the whole run outside any window: the login state, the values that the steps of
// stock-in, sale and return hand to each other, and the procedures that log in, log off and exit.
namespace Module1 {

// Login state.
inline QString UserShenFen;   // the role of the logged-in user; "" when nobody is logged in
inline bool IsLogIn = false;  // true while a user is logged in
inline QString UserID;        // the account of the last successful login; kept after log off

// Hand-over values of the dialog chains; never cleared.
inline QString GYSID;         // supplier number chosen in the first step of stock-in or return
inline QString GYSName;       // that supplier's name
inline QString BookID;        // title number chosen in stock-in, sale or return
inline QString BookName;      // that title
inline QString BookDingJia;   // its list price, as text
inline QString HYCard;        // the buyer's member card; "Guest" for a walk-in buyer
inline QString HYName;        // the buyer's name; "Guest" for a walk-in buyer
inline QString HYDengJi;      // the buyer's level; "☆☆☆☆☆" for a walk-in buyer

// Looks the account up in Admin and checks the password; on success opens the main window with
// the role's workspace and closes the login dialog. The caller learns the outcome from IsLogIn.
void UserLogIn(const QString &account, const QString &password);

// Asks, then goes back to the login dialog.
void UserLogOff();

// Asks, then ends the program.
void ExitSystem();

// Ends the program at once: every window goes. Tests replace the ending itself.
void EndProgram();
void setProgramEndForTesting(std::function<void()> end);

} // namespace Module1
