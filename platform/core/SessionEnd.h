#pragma once
// A session's end (SIGTERM from the session, SIGHUP from a closed terminal) ends the program as its
// close does. The signal only marks the end and wakes the program's waits; the program ends at the
// next turn of a message loop, when the handler under way has returned (so the exchange with a
// drive it was in finishes, its frame whole and its reply taken). Then ExitInstance lets the port
// go as it was found (its exclusive flag cleared), and the process ends by the signal itself, as
// whoever sent it expects. Nobody can answer a question then: nothing is asked, and a document
// not saved stays as its file has it. The loss of the display ends the session the same way, but
// the program then ends with status 1 (as a program whose display went), not by a signal.
#include <string>

// Catches both signals, but not one the program was started with ignored (nohup's SIGHUP).
void CatchSessionEnd();
// The signal that ended the session (DISPLAY_LOST for the display's loss); 0 while none came.
inline constexpr int DISPLAY_LOST = -1;
int SessionEndSignal();
// The display is gone (its server or compositor ended, or the connection broke): the session
// ends. Safe in a signal handler and on any thread.
void EndSessionForLostDisplay();
// What the program leaves undone when the session's end ends it ("": nothing), said on stderr then.
using SessionEndNote = std::string (*)();
void SetSessionEndNote(SessionEndNote pfnNote);
// Readable once the signal came, for a wait that has to wake for it; -1 before CatchSessionEnd.
int SessionEndDescriptor();
// Takes what made the descriptor readable; the session stays ended.
void DrainSessionEnd();
// When the session has ended: says the note, ends the application (ExitInstance) and the process,
// by the signal (status 1 for the display's loss).
void EndProgramIfSessionEnded();
