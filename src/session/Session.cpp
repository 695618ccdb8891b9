#include "Session.h"

#include <QApplication>

namespace Module1 {

namespace {
std::function<void()> &windowCloser()
{
    static std::function<void()> closer;
    return closer;
}

std::function<void()> &programEnd()
{
    static std::function<void()> end;
    return end;
}
} // namespace

void EndProgram()
{
    if (windowCloser())
        windowCloser()();
    if (programEnd()) {
        programEnd()();
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

void setWindowCloser(std::function<void()> closer)
{
    windowCloser() = std::move(closer);
}

void setProgramEndForTesting(std::function<void()> end)
{
    programEnd() = std::move(end);
}

void resetForTesting()
{
    UserShenFen.clear();
    IsLogIn = false;
    UserID.clear();
    for (QString *value : {&GYSID, &GYSName, &BookID, &BookName, &BookDingJia, &HYCard, &HYName, &HYDengJi})
        value->clear();
}

} // namespace Module1
