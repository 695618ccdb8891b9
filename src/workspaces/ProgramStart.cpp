/*
 * Gives each program its default start-failure text and starts a program, warning over the window
 * only when the start fails.
 */
#include "ProgramStart.h"

#include "ui/Messages.h"

namespace workspace {

QString startFailure(platform::Program program)
{
    switch (program) {
    case platform::Program::Notepad:
        return QStringLiteral("无法打开记事本！");
    case platform::Program::Calculator:
        return QStringLiteral("无法打开计算器！");
    case platform::Program::Browser:
        // Browser breaks out here, so the final return also covers any value outside the enum.
        break;
    }
    return QStringLiteral("无法打开浏览器！");
}

void startProgram(QWidget *window, platform::Program program, const QString &failure)
{
    if (!platform::startProgram(program))
        ui::warning(window, QStringLiteral("打开程序出错"), failure.isEmpty() ? startFailure(program) : failure);
}

} // namespace workspace
