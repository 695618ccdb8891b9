#pragma once
#include <functional>

// The Caps Lock and Num Lock states that the status bar shows.
namespace platform {

struct LockKeyState {
    bool capsLock = false;
    bool numLock = false;
};

// Under X11 (the xcb platform) the keyboard indicators of the X server; on any other platform,
// or when the server cannot tell, both off. A state set for testing takes precedence.
LockKeyState lockKeyState();

// Sets what lockKeyState() answers; an empty function brings back the real state.
void setLockKeysForTesting(std::function<LockKeyState()> state);

} // namespace platform
