#pragma once
#include <QString>
#include <functional>

// What lives for the whole run outside any window: the login state and the values that the steps
// of stock-in, sale and return hand to each other. No window lives here, so every dialog can use
// them without linking the login dialog or the main window.
namespace Module1 {

// Login state.
inline QString UserShenFen;   // the role of the logged-in user; "" when nobody is logged in
inline bool IsLogIn = false;  // true while a user is logged in
inline QString UserID;        // the account of the last successful login; kept after log off

// Hand-over values of the dialog chains; never cleared by the program itself.
inline QString GYSID;         // supplier number chosen in the first step of stock-in or return
inline QString GYSName;       // that supplier's name
inline QString BookID;        // title number chosen in stock-in, sale or return
inline QString BookName;      // that title
inline QString BookDingJia;   // its list price, as text
inline QString HYCard;        // the buyer's member card; "Guest" for a walk-in buyer
inline QString HYName;        // the buyer's name; "Guest" for a walk-in buyer
inline QString HYDengJi;      // the buyer's level; "☆☆☆☆☆" for a walk-in buyer

// Ends the program at once: the window closer (installed by the login layer) closes every window
// without its close handling, then the event loop ends with `status` as the program's exit
// status (DatabaseFailureStatus when a database failure ends it). Tests replace the ending
// itself; endStatus() tells the status of the last ending asked for.
inline constexpr int DatabaseFailureStatus = 3;
void EndProgram(int status = 0);
int endStatus();
void setWindowCloser(std::function<void()> closer);
void setProgramEndForTesting(std::function<void()> end);

// Clears the login state and every hand-over value (for tests that start from nothing).
void resetForTesting();

} // namespace Module1
