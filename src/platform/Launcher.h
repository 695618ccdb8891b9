#pragma once
#include <QStringList>

// Starting the outside programs of the system menus.
namespace platform {

enum class Program { Notepad, Calculator, Browser };

// The command of each program is a setting, read from the environment each time:
//   QLSW_NOTEPAD      text editor
//   QLSW_CALCULATOR   calculator
//   QLSW_BROWSER      web browser
//   QLSW_WEB_ADDRESS  the makers' web address (default "http://www.qinglan-bookshop.example/")
// A set command is used as it stands (one set to "" starts nothing). An unset one is the first of
// programCandidates() that is found on PATH, so that the desktop's own editor and calculator are
// taken where it has them.
// A command may carry arguments; it is split at blanks as QProcess::splitCommand() splits it
// (double quotes keep blanks inside one argument; single quotes are ordinary characters). No
// shell is involved. The browser gets the web address as one further argument.

// The programs tried, in this order, for an unset command: the editors and calculators of GNOME,
// KDE, Xfce, MATE, Cinnamon and LXQt, and last the ones that scripts/setup.sh installs. The
// browser's is xdg-open, which opens the desktop's own browser.
QStringList programCandidates(Program program);

// The program and arguments that startProgram() would run; empty when the setting is empty, or
// unset and none of the candidates is on PATH.
QStringList programCommand(Program program);

// Starts the program detached, without waiting for it. Answers whether it started: false for
// an empty setting, for no candidate on PATH and for a program that cannot be found or executed.
// A failure is logged (category qlsw.launcher) with the command and the setting that chooses it.
bool startProgram(Program program);

} // namespace platform
