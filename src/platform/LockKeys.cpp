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

// The index of the named indicator, or -1 when the server knows none of that name; `on` gets
// its state.
int indicatorIndex(Display *display, const char *name, bool &on)
{
    const Atom atom = XInternAtom(display, name, True);
    if (atom == 0)   // the server knows no indicator of that name
        return -1;
    int index = -1;
    int state = 0;
    if (!XkbGetNamedIndicator(display, atom, &index, &state, nullptr, nullptr))
        return -1;
    on = state != 0;
    return index;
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
    // The indicators are found by name once, which answers their state too; from then on one
    // request reads the state of all of them (the status bar asks four times a second).
    struct Indicators {
        Display *display = nullptr;
        int caps = -1;
        int num = -1;
    };
    static Indicators known;
    if (known.display != display) {
        known.display = display;
        known.caps = indicatorIndex(display, "Caps Lock", state.capsLock);
        known.num = indicatorIndex(display, "Num Lock", state.numLock);
        return state;
    }
    unsigned int lit = 0;
    if ((known.caps < 0 && known.num < 0) || XkbGetIndicatorState(display, XkbUseCoreKbd, &lit) != Success)
        return state;
    const auto isLit = [lit](int index) { return index >= 0 && index < 32 && (lit & (1u << index)) != 0; };
    state.capsLock = isLit(known.caps);
    state.numLock = isLit(known.num);
    return state;
}

void setLockKeysForTesting(std::function<LockKeyState()> state)
{
    testState() = std::move(state);
}

} // namespace platform
