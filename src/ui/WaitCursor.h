#pragma once

namespace ui {

// The hourglass while a database operation runs. The constructor pushes Qt::WaitCursor as the
// application's override cursor; restore() pops it again (the second and later calls do
// nothing), and the destructor pops it when restore() was not called, so every early return and
// every exception leaves the pointer as it was. Restore before showing a message.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    void restore();
    bool active() const { return m_active; }

private:
    bool m_active = true;
};

} // namespace ui
