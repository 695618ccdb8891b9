/*
 * Keeps the hooks and status for ending the program, and clears the shared login and hand-over
 * values for tests. Both hooks live in function-local statics that stay empty until set.
 */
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

namespace {
int lastStatus = 0;
}

int endStatus()
{
    return lastStatus;
}

// The status is recorded first, so endStatus reports it even when a test hook replaces the ending.
// The window closer runs before either ending.
void EndProgram(int status)
{
    lastStatus = status;
    if (windowCloser())
        windowCloser()();
    if (programEnd()) {
        programEnd()();
        return;
    }
    QApplication::closeAllWindows();
    QCoreApplication::exit(status);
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
