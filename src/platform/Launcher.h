#pragma once
#include <QStringList>

// Starting the outside programs of the system menus.
namespace platform {

enum class Program { Notepad, Calculator, Browser };

// The command of each program is a setting, read from the environment each time, with Linux
// defaults:
//   QLSW_NOTEPAD      text editor   (default "gedit")
//   QLSW_CALCULATOR   calculator    (default "gnome-calculator")
//   QLSW_BROWSER      web browser   (default "xdg-open")
//   QLSW_WEB_ADDRESS  the makers' web address (default "http://www.qinglan-bookshop.example/")
// A command may carry arguments; it is split at blanks as QProcess::splitCommand() splits it
// (double quotes keep blanks inside one argument; single quotes are ordinary characters). No
// shell is involved. The browser gets the web address as one further argument.

// The program and arguments that startProgram() would run; empty when the setting is empty.
QStringList programCommand(Program program);

// Starts the program detached, without waiting for it. Answers whether it started: false for
// an empty setting and for a program that cannot be found or executed.
bool startProgram(Program program);

} // namespace platform
