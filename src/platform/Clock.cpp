/*
 * Keeps one test clock in a function-local static; now() calls it while it is set, else reads the
 * system clock.
 */
#include "Clock.h"

namespace platform {

namespace {
std::function<QDateTime()> &testClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}
} // namespace

QDateTime now()
{
    if (testClock())
        return testClock()();
    return QDateTime::currentDateTime();
}

void setClockForTesting(std::function<QDateTime()> clock)
{
    testClock() = std::move(clock);
}

} // namespace platform
