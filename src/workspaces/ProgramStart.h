#pragma once
#include "platform/Launcher.h"

#include <QString>

class QWidget;

namespace workspace {

// What the menus' 记事本, 计算器 and 联机帮助 say when their program cannot be started:
// "无法打开记事本！", "无法打开计算器！", "无法打开浏览器！".
QString startFailure(platform::Program program);

// Starts an outside program for a window's menu item (platform::startProgram()); when it cannot
// start, a warning over `window` under "打开程序出错" says `failure`, or startFailure() where
// that is empty.
void startProgram(QWidget *window, platform::Program program, const QString &failure = QString());

} // namespace workspace
