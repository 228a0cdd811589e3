#pragma once
// The multi-station monitor on a desktop of its own (Xvfb and openbox): how long a still click
// takes to its effect. Separate from the ring's file: it is compiled with Qt's UTF-8 literals.
#include <string>

// With the line open and its stations connected: the monitor at the first scroll position, a user
// who clicks panel 1's set-point 设置 with its entry empty nClicks times and keeps still, then
// presses Enter on the box. Prints the times from the click to the box beside the poll that was
// under way; FALSE, saying why on standard error, when it could not run.
bool MeasureStillClicks(int argc, char** argv, int nClicks);
