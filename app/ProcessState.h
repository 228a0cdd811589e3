#pragma once
// Every process-wide value of the program back to its start value: each state file's own reset,
// called here in one place (a subsystem with state of its own adds its reset to this list).
// Every test fixture starts and ends with it.
void ResetProcessState();
