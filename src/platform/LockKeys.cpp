#include "LockKeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

// Xlib last: its macros (None, Bool, Status, KeyPress, ...) clash with Qt's names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace platform {

namespace {

std::function<LockKeyState()> &testState()
{
    static std::function<LockKeyState()> state;
    return state;
}

bool indicator(Display *display, const char *name)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)   // the server knows no indicator of that name
        return false;
    int on = 0;
    if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return false;
    return on != 0;
}

} // namespace

LockKeyState lockKeyState()
{
    if (testState())
        return testState()();
    LockKeyState state;
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return state;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display *display = x11 ? x11->display() : nullptr;
    if (!display)
        return state;
    state.capsLock = indicator(display, "Caps Lock");
    state.numLock = indicator(display, "Num Lock");
    return state;
}

void setLockKeysForTesting(std::function<LockKeyState()> state)
{
    testState() = std::move(state);
}

} // namespace platform
