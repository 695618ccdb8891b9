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

} // namespace platform
