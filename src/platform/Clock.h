#pragma once
#include <QDateTime>

#include <functional>

// The current date and time, which tests can fix.
namespace platform {

// Local date and time: the system clock, or the test's clock while one is set.
QDateTime now();

// Sets the clock that now() reads; an empty function brings back the system clock.
void setClockForTesting(std::function<QDateTime()> clock);

} // namespace platform
