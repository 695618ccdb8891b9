#pragma once
#include <QString>
#include <QStringList>

namespace platform {

// Why the program's windows cannot open here, as one line for the terminal; "" when they can.
// Asked before the application object exists, with the program's arguments: where the platform
// is named (QT_QPA_PLATFORM or -platform) or a Wayland session is there, Qt itself judges;
// otherwise the windows open on the X display that DISPLAY (or -display) names, which has to
// answer.
QString missingDesktop(const QStringList &arguments);

// The program's exit status when it ends at once for that reason.
inline constexpr int NoDesktopStatus = 1;

// Settles, before the application object exists, the session bus that the program's libraries
// (Qt's accessibility bridge among them) connect to: the one DBUS_SESSION_BUS_ADDRESS names, else
// the account's own in $XDG_RUNTIME_DIR/bus, else none at all. Without one, the D-Bus library
// would launch a bus on the X display for the program, which would stay after it has closed.
void useSessionBusOrNone();

} // namespace platform
