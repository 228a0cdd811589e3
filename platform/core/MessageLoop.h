#pragma once
// The one UI thread's message queue, timers and nested loops.
//
// Order of delivery, as the windows rely on: a sent message runs at once; then posted messages;
// then input (keys, clicks, typing), that held during a wait included; then one due timer tick. A timer has at most one pending tick,
// setting an armed id restarts it, and killing it drops the tick. Sleep (Clock.h) dispatches nothing.
#include <functional>
#include <vector>

#include "platform/core/Messages.h"

class CWnd;
class CDialog;
struct MessageBoxRequest;
struct FileDialogRequest;

// A nested loop: a modal dialog, a message box or a file dialog. It runs until End is called.
class CModalFrame {
public:
    enum Kind { Dialog, MessageBox, FileDialog };
    explicit CModalFrame(Kind kind) : m_kind(kind) {}
    void End(int result)
    {
        if (!m_bEnded) {
            m_bEnded = TRUE;
            m_nResult = result;
        }
    }

    Kind m_kind;
    HWND m_hDialog = nullptr;                    // Dialog: the window whose tree takes input
    UINT m_nTemplateId = 0;                      // Dialog: its template
    const MessageBoxRequest* m_pBox = nullptr;   // MessageBox
    const FileDialogRequest* m_pFile = nullptr;  // FileDialog
    BOOL m_bEnded = FALSE;
    int m_nResult = -1;
};

// What a loop does when nothing is ready: wait for the screen's input, a script's next step or the
// next timer. The default sleeps on the clock until the next timer falls due.
class CEventWaiter {
public:
    virtual ~CEventWaiter() = default;
    // frame: the innermost modal frame, nullptr in the main loop. Returns TRUE when the loop should
    // look again, FALSE when nothing can ever arrive (the loop then gives up: a modal frame ends
    // with -1, the main loop returns).
    virtual BOOL WaitForEvent(CModalFrame* frame) = 0;
    // Input the screen held back while a handler waited on the clock (a Sleep): the oldest
    // event goes to the queue now. FALSE when none is held. The loop asks before every timer
    // tick, so what the user gave during a wait is taken right after it, ahead of the next tick.
    virtual BOOL ReleaseHeldInput() { return FALSE; }
    // Whether the input the screen holds ends the dialog hDialog once given (IsEndingGiven).
    virtual BOOL HoldsEnding(HWND /*hDialog*/) { return FALSE; }
};
// Installs waiter (nullptr: the default); returns the previous one (nullptr for the default).
CEventWaiter* SetEventWaiter(CEventWaiter* waiter);

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Input from the screen or the test driver: queued behind posted messages, pre-translated, and
// dropped when the target cannot take input (disabled, hidden, or outside the innermost modal).
// Input without a time is stamped with the clock's time now.
void PostInputMessage(const MSG& msg);
void PostQuitMessage(int exitCode);
// Walks PreTranslateMessage from msg's window up to its top-level window, then the main window.
BOOL PreTranslateInput(MSG* msg);
// Adds the character message of a key (Enter, Escape, Backspace, Tab, space, digits, letters).
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Bit 0x8000 set while the key was held when the input being handled was made.
short GetKeyState(int virtualKey);
// The time of the message being handled (MSG::time): for input, when the program received it,
// which for input held during a wait is before the wait ended. Outside any message, the time now.
std::uint64_t GetMessageTime();

// Dispatches one ready message or due tick; FALSE when nothing is ready.
BOOL PumpMessage();
// Dispatches everything ready now, then runs the idle step (outside modal loops).
void PumpMessages();
// The main loop, until WM_QUIT; returns its exit code.
int RunMessageLoop();
// Runs a nested loop until frame is ended, after the idle step; returns its result.
int RunModalLoop(CModalFrame& frame);
CModalFrame* GetInnermostModalFrame();
const std::vector<CModalFrame*>& GetModalFrames();
// The window that a box, file dialog or modal dialog raised now belongs to, as the platform's own
// rule has it (the main window's last active popup): pOwner's top-level window (the main window for
// nullptr), unless a modal dialog whose loop began after that window's keeps it from input; then
// the innermost such dialog that is shown and enabled. A hidden or minimised window yields to its
// owner, up to the first one on the screen (nullptr when none is): a window manager shows what is
// raised above its owner only while the owner is on the screen. ppBox, when given, gets the box's
// or file dialog's loop that runs over that window (the innermost loop, when it is one of those),
// else nullptr: that box owns what is raised now.
CWnd* GetSafeOwner(CWnd* pOwner, const CModalFrame** ppBox = nullptr);
// Whether input to pWnd would be delivered now.
BOOL CanTakeInput(const CWnd* pWnd);
// Whether only a box or modal dialog keeps pWnd from input now (it is shown and enabled).
BOOL IsKeptFromInputByModal(const CWnd* pWnd);

// Per-window timers on the clock in force (ms at least 1).
UINT SetTimer(HWND hWnd, UINT id, UINT ms);
BOOL KillTimer(HWND hWnd, UINT id);
void KillAllTimers(HWND hWnd);
// The clock time (microseconds) at which the next timer falls due; FALSE when none is armed.
BOOL GetNextTimerDue(std::uint64_t& dueMicros);
int GetTimerCount();

// Whether the user waits for the work under way (a screen shows the pointer busy once he has
// waited long). He waits for the handling of his input (a click, a key, a menu's command, the
// close box) and of what its handlers post, and for a job it started on timers outside a modal
// dialog (a read run on a tick, a walk over the stations in a window of its own), tick after tick;
// outside any message, for whatever runs (the program's start, a caller's own work). Nobody waits
// for the ticks of a modal dialog (a monitor's polls), whoever armed them, nor for a timer armed
// outside any message. pSince gets when his wait began: when he gave the input, or when the last
// modal loop he answered meanwhile ended; 0 outside any message (not known).
BOOL IsUserWaiting(std::uint64_t* pSince = nullptr);
// Whether the user has given pDialog a way out that the program has not taken yet: a click on
// one of its ending controls, its close box (Alt+F4) or Esc, queued or held by the screen while
// the program waited. A job that cannot stop at once asks, to show that it is ending.
BOOL IsEndingGiven(const CDialog& dialog);
// Whether a job that the user waits for is still to go on: a timer armed for one.
BOOL IsUserJobPending();

// The idle step: runs when the main loop has emptied its queue, and as a modal loop starts
// (update handlers hook in here).
using IdleHandler = std::function<void()>;
IdleHandler SetIdleHandler(IdleHandler handler);

// Drops every queued message and timer (tests start from a clean queue).
void ResetMessageQueue();

// The application's main window: owner of dialogs without a parent, last stop of pre-translation.
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* pWnd);
