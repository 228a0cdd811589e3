#pragma once
// A benchmark's windows on a desktop of their own (Xvfb and openbox), with a user acting through
// xdotool (tests/support/DeskUser.h).
#include <functional>

// Starts the desktop, opens the screen on it, runs run and closes both: run's result, or false,
// saying why on standard error (after pszBench), when there is no desktop or no xdotool.
bool RunOnDesktop(const char* pszBench, int argc, char** argv, const std::function<bool()>& run);
