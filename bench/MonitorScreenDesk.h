#pragma once
// The monitors on a desktop of their own (Xvfb and openbox) for bench_monitor_screen. Separate
// from its main file: this part is compiled with Qt's UTF-8 literals, and the program's state
// (series, stations, activity) is set by the caller.
#include <functional>
#include <vector>

// One scroll of the multi-station monitor's station window.
struct ScrollRecord {
    int nFrom = 0;          // the scroll positions
    int nTo = 0;
    int nListsFilled = 0;   // the panels' parameter lists it filled
    int nExchanges = 0;     // its requests on the line
    double dWaitMs = 0;     // their fixed waits
    double dOwnMs = 0;      // from the start of its handling to its end, less those waits
    double dOverrunMs = 0;  // of which the waits ran over their length
    double dProcessorMs = 0;  // the program thread's processor time from its start to its end
};

// With the line open: the multi-station monitor at position 0, and a user who clicks the scroll
// bar's arrows nRounds times down, down, up, up, after a pause that varies (so that the clicks
// land at varied moments of the polls), each time waiting for the scroll to end. Boxes are
// answered at once and counted in nBoxes. False, saying why on standard error, when a click
// brought no scroll.
bool ClickScrolls(int nRounds, std::vector<ScrollRecord>& records, int& nBoxes);
