#include "platform/core/MessageLoop.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Dialog.h"
#include "platform/core/SessionEnd.h"
#include "platform/core/Wnd.h"

namespace {
struct Timer {
    HWND hWnd;
    UINT id;
    std::uint64_t periodUs;
    std::uint64_t dueUs;
    std::uint64_t order;  // among timers due at once, the one armed first ticks first
    std::uint64_t userSince;  // armed for a job the user waits for: since when he waits (0: none)
};
// A posted message and the user's wait it carries on (0: none).
struct Posted {
    MSG msg;
    std::uint64_t userSince;
};

std::deque<Posted> g_posted;
std::deque<MSG> g_input;
std::vector<Timer> g_timers;
std::uint64_t g_timerOrder = 0;
std::vector<CModalFrame*> g_frames;
std::vector<std::unique_ptr<CWnd>> g_deferred;
int g_dispatchDepth = 0;
DWORD g_keyState = 0;
std::uint64_t g_messageTime = 0;
int g_deliverDepth = 0;
BOOL g_quit = FALSE;
int g_quitCode = 0;
IdleHandler g_idle;
CWnd* g_pMainWnd = nullptr;
HWND g_hPressed = nullptr;  // the window that took the left button's press, until its release
HWND g_hPointer = nullptr;  // the window the pointer's last move reached, until it left
// Since when the user waits for the message being delivered (0: nobody does).
std::uint64_t g_userSince = 0;
// Endings the user gave a dialog (its close box, a click on its way out) that a box or modal
// dialog kept from input when they were taken, in order; and the press of such a click, until
// its release.
std::deque<MSG> g_endings;
MSG g_endingPress{};

// Without a screen: sleep until the next timer; with no timer nothing can ever arrive.
class CClockWaiter : public CEventWaiter {
public:
    BOOL WaitForEvent(CModalFrame*) override
    {
        std::uint64_t due = 0;
        if (!GetNextTimerDue(due)) {
            std::fprintf(stderr, "nothing is left to wait for: the loop ends\n");
            return FALSE;
        }
        std::uint64_t now = GetClock().NowMicros();
        if (due > now)
            GetClock().Sleep(DWORD((due - now + 999) / 1000));
        return TRUE;
    }
};
CClockWaiter g_clockWaiter;
CEventWaiter* g_waiter = nullptr;

CEventWaiter& Waiter()
{
    return g_waiter ? *g_waiter : g_clockWaiter;
}

void FreeDeferred()
{
    if (g_dispatchDepth == 0 && !g_deferred.empty()) {
        auto dead = std::move(g_deferred);
        g_deferred.clear();
    }
}

// The message goes through pre-translation and dispatch with the key state it was made with, and
// with the user's wait it belongs to.
void Deliver(MSG msg, std::uint64_t userSince)
{
    DWORD savedKeys = g_keyState;
    const std::uint64_t savedTime = g_messageTime;
    const std::uint64_t savedSince = g_userSince;
    g_keyState = msg.keyState;
    g_messageTime = msg.time;
    g_userSince = userSince;
    ++g_dispatchDepth;
    ++g_deliverDepth;
    if (!PreTranslateInput(&msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    --g_deliverDepth;
    --g_dispatchDepth;
    g_keyState = savedKeys;
    g_messageTime = savedTime;
    g_userSince = savedSince;
}

// A time of the user's wait: never 0, which stands for none.
std::uint64_t WaitTime(std::uint64_t micros)
{
    return std::max<std::uint64_t>(micros, 1);
}

// The user's wait that a message posted now carries on: the handler's; from outside any handler
// it is the screen telling what the user did (a menu's command, the close box).
std::uint64_t PostedUserWait()
{
    return g_deliverDepth ? g_userSince : WaitTime(GetClock().NowMicros());
}

// Whether the window is (or belongs to) a modal dialog whose loop runs: its ticks are its own work
// beside the user (a monitor's polls), whoever armed them.
bool InModalDialog(HWND hWnd)
{
    for (const CWnd* p = CWnd::FromHandle(hWnd); p; p = p->GetParent()) {
        for (const CModalFrame* frame : g_frames) {
            if (frame->m_kind == CModalFrame::Dialog && frame->m_hDialog == p->m_hWnd)
                return true;
        }
    }
    return false;
}

// The press ends without its release reaching the window (a box came up over it, or the
// window can no longer take input): it hears WM_CANCELMODE, as a window losing the capture does.
void CancelPress()
{
    HWND hPressed = g_hPressed;
    g_hPressed = nullptr;
    if (hPressed && IsWindow(hPressed))
        SendMessage(hPressed, WM_CANCELMODE);
}

// A box or dialog comes up between the pointer and the window it was on: the window hears the
// pointer leave (a toolbar's prompt ends), as it would had the pointer gone. The screen's own
// report of the leave is input to a window that the box keeps from input, and is dropped: what
// the window shows for the pointer would outlive the box.
void CancelPointer()
{
    const HWND hPointer = g_hPointer;
    if (!hPointer || !IsWindow(hPointer) || CanTakeInput(CWnd::FromHandle(hPointer)))
        return;
    g_hPointer = nullptr;
    SendMessage(hPointer, WM_MOUSEMOVE, 0, POINTER_LEFT);
}

// An ending the user gave a dialog while the program waited (a click on its Cancel or on the way
// out it names, its close box, Alt+F4) may be taken only once a box that came up meanwhile is
// there: he gave it before the box came, and it is kept for when the box has gone, as the dialog's
// next input. A click is kept whole, its press with its release. Other input to a window the box
// keeps from input is dropped.
BOOL KeepEnding(const MSG& msg, CWnd* pWnd)
{
    // A press kept waits for its release, whatever becomes of that.
    const MSG press = msg.message == WM_LBUTTONUP ? std::exchange(g_endingPress, MSG{}) : MSG{};
    if (!IsKeptFromInputByModal(pWnd))
        return FALSE;
    switch (msg.message) {
    case WM_CLOSE:
        if (!dynamic_cast<CDialog*>(pWnd))
            return FALSE;
        g_endings.push_back(msg);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const auto* pDialog = dynamic_cast<const CDialog*>(pWnd->GetParent());
        if (!pDialog || !pDialog->IsEndingControl(pWnd->GetDlgCtrlID()))
            return FALSE;
        g_endingPress = msg;
        g_endingPress.message = WM_LBUTTONDOWN;
        return TRUE;
    }
    case WM_LBUTTONUP:
        if (!press.hwnd || press.hwnd != msg.hwnd)
            return FALSE;
        g_endings.push_back(press);
        g_endings.push_back(msg);
        return TRUE;
    default:
        return FALSE;
    }
}

// The endings kept for windows that can take input again go to the input queue, in order; those
// of windows gone, hidden or disabled meanwhile (ended some other way) are dropped.
BOOL ReleaseKeptEndings()
{
    BOOL any = FALSE;
    for (auto it = g_endings.begin(); it != g_endings.end();) {
        CWnd* pWnd = IsWindow(it->hwnd) ? CWnd::FromHandle(it->hwnd) : nullptr;
        if (pWnd && CanTakeInput(pWnd)) {
            g_input.push_back(*it);
            any = TRUE;
        } else if (pWnd && IsKeptFromInputByModal(pWnd)) {
            ++it;
            continue;
        }
        it = g_endings.erase(it);
    }
    return any;
}

BOOL DeliverTimer()
{
    std::uint64_t now = GetClock().NowMicros();
    Timer* pDue = nullptr;
    for (Timer& t : g_timers) {
        if (t.dueUs <= now && (!pDue || t.dueUs < pDue->dueUs || (t.dueUs == pDue->dueUs && t.order < pDue->order)))
            pDue = &t;
    }
    if (!pDue)
        return FALSE;
    // One tick however long the timer has been due; the next one a period from now.
    pDue->dueUs = now + pDue->periodUs;
    pDue->order = ++g_timerOrder;
    const std::uint64_t userSince = InModalDialog(pDue->hWnd) ? 0 : pDue->userSince;
    Deliver(MSG{pDue->hWnd, WM_TIMER, pDue->id, 0, 0, now}, userSince);
    return TRUE;
}
}  // namespace

void DeferDelete(std::vector<std::unique_ptr<CWnd>> objects)
{
    for (auto& p : objects)
        g_deferred.push_back(std::move(p));
}

void DeleteDeferredObjects()
{
    FreeDeferred();
}

CEventWaiter* SetEventWaiter(CEventWaiter* waiter)
{
    CEventWaiter* previous = g_waiter;
    g_waiter = waiter;
    return previous;
}

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hWnd && !IsWindow(hWnd))
        return FALSE;
    g_posted.push_back(Posted{MSG{hWnd, message, wParam, lParam, 0, GetClock().NowMicros()}, PostedUserWait()});
    return TRUE;
}

LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    if (!pWnd)
        return 0;
    ++g_dispatchDepth;
    LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    --g_dispatchDepth;
    return result;
}

void PostInputMessage(const MSG& msg)
{
    g_input.push_back(msg);
    if (!msg.time)
        g_input.back().time = GetClock().NowMicros();
}

void PostQuitMessage(int exitCode)
{
    g_quit = TRUE;
    g_quitCode = exitCode;
}

BOOL PreTranslateInput(MSG* msg)
{
    CWnd* pWnd = CWnd::FromHandle(msg->hwnd);
    if (!pWnd)
        return FALSE;
    HWND hTarget = msg->hwnd;
    CWnd* pTop = nullptr;
    for (CWnd* p = pWnd; p; p = p->m_pParent) {
        if (p->PreTranslateMessage(msg))
            return TRUE;
        // A handler may have destroyed the window the message was for.
        if (!IsWindow(hTarget))
            return TRUE;
        pTop = p;
    }
    CWnd* pMain = g_pMainWnd;
    if (pMain && pMain != pTop && pMain->m_hWnd)
        return pMain->PreTranslateMessage(msg);
    return FALSE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (msg->message != WM_KEYDOWN)
        return FALSE;
    UINT vk = UINT(msg->wParam);
    UINT ch = 0;
    if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE ||
        (vk >= '0' && vk <= '9'))
        ch = vk;
    else if (vk >= 'A' && vk <= 'Z')
        ch = (msg->keyState & MK_SHIFT) ? vk : vk - 'A' + 'a';
    if (!ch || (msg->keyState & MK_CONTROL))
        return FALSE;
    g_input.push_front(MSG{msg->hwnd, WM_CHAR, ch, 0, msg->keyState, msg->time, msg->order});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg)
{
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

short GetKeyState(int virtualKey)
{
    DWORD flag = virtualKey == int(VK_CONTROL) ? DWORD(MK_CONTROL) : virtualKey == int(VK_SHIFT) ? DWORD(MK_SHIFT) : 0u;
    return (flag && (g_keyState & flag)) ? short(0x8000) : 0;
}

std::uint64_t GetMessageTime()
{
    return g_deliverDepth ? g_messageTime : GetClock().NowMicros();
}

// The window's top-level window when it is shown and enabled with its parents, else nullptr.
const CWnd* ShownEnabledTop(const CWnd* pWnd)
{
    if (!pWnd || !pWnd->m_hWnd || !pWnd->IsWindowVisible())
        return nullptr;
    const CWnd* pTop = pWnd;
    for (const CWnd* p = pWnd; p; p = p->m_pParent) {
        if (!p->IsWindowEnabled())
            return nullptr;
        pTop = p;
    }
    return pTop;
}

namespace {
bool TopTakesInput(const CWnd* pTop)
{
    if (g_frames.empty())
        return true;
    const CModalFrame* frame = g_frames.back();
    return frame->m_kind == CModalFrame::Dialog && pTop->m_hWnd == frame->m_hDialog;
}
}  // namespace

CWnd* GetSafeOwner(CWnd* pOwner, const CModalFrame** ppBox)
{
    if (ppBox)
        *ppBox = nullptr;
    CWnd* pWnd = pOwner && pOwner->GetSafeHwnd() ? pOwner->GetTopLevelParent() : AfxGetMainWnd();
    // Only the loops that began after the window's own (when it is a modal dialog) block it.
    size_t nFirst = 0;
    for (size_t i = 0; pWnd && i < g_frames.size(); ++i) {
        if (g_frames[i]->m_kind == CModalFrame::Dialog && g_frames[i]->m_hDialog == pWnd->GetSafeHwnd())
            nFirst = i + 1;
    }
    for (size_t i = g_frames.size(); i-- > nFirst;) {
        const CModalFrame* frame = g_frames[i];
        if (frame->m_kind != CModalFrame::Dialog) {
            if (ppBox && i + 1 == g_frames.size())
                *ppBox = frame;
            continue;
        }
        CWnd* pDialog = CWnd::FromHandle(frame->m_hDialog);
        if (pDialog && pDialog->IsWindowVisible() && pDialog->IsWindowEnabled()) {
            pWnd = pDialog;
            break;
        }
    }
    while (pWnd && (!pWnd->IsWindowVisible() || pWnd->IsIconic()))
        pWnd = pWnd->GetOwner();
    return pWnd;
}

BOOL CanTakeInput(const CWnd* pWnd)
{
    const CWnd* pTop = ShownEnabledTop(pWnd);
    return pTop && TopTakesInput(pTop);
}

BOOL IsKeptFromInputByModal(const CWnd* pWnd)
{
    const CWnd* pTop = ShownEnabledTop(pWnd);
    return pTop && !TopTakesInput(pTop);
}

BOOL PumpMessage()
{
    // Between two messages no handler is under way: where a session's end ends the program.
    EndProgramIfSessionEnded();
    FreeDeferred();
    if (!g_posted.empty()) {
        const Posted posted = g_posted.front();
        g_posted.pop_front();
        if (!posted.msg.hwnd || IsWindow(posted.msg.hwnd))
            Deliver(posted.msg, posted.userSince);
        return TRUE;
    }
    // What the user gave while the last handler waited comes before any tick, one event at a
    // time as the queue empties (a click that opens a box is handled before the next key is
    // read). TRUE even when the event made no message: a loop whose box it answered ends first.
    if (g_input.empty() && Waiter().ReleaseHeldInput())
        return TRUE;
    if (!g_input.empty()) {
        MSG msg = g_input.front();
        g_input.pop_front();
        CWnd* pWnd = CWnd::FromHandle(msg.hwnd);
        if (KeepEnding(msg, pWnd))
            return TRUE;
        const BOOL take = CanTakeInput(pWnd);
        if (msg.message == WM_LBUTTONUP && g_hPressed) {
            // The window that took the press gets its release, or its press is cancelled.
            if (take && msg.hwnd == g_hPressed)
                g_hPressed = nullptr;
            else
                CancelPress();
        }
        if (take && (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK)) {
            CancelPress();
            g_hPressed = msg.hwnd;
        }
        if (take && msg.message == WM_MOUSEMOVE) {
            if (msg.lParam != POINTER_LEFT)
                g_hPointer = msg.hwnd;
            else if (msg.hwnd == g_hPointer)
                g_hPointer = nullptr;
        }
        // The user waits for what his input does from the moment he gave it.
        if (take)
            Deliver(msg, WaitTime(msg.time));
        return TRUE;
    }
    // An ending kept while a box was up is the window's next input once the box has gone,
    // ahead of any tick.
    if (ReleaseKeptEndings())
        return TRUE;
    return DeliverTimer();
}

void PumpMessages()
{
    BOOL any = FALSE;
    while (PumpMessage())
        any = TRUE;
    if (any && g_frames.empty() && g_idle)
        g_idle();
    FreeDeferred();
}

int RunMessageLoop()
{
    g_quit = FALSE;
    BOOL idleDue = TRUE;
    while (!g_quit) {
        if (PumpMessage()) {
            idleDue = TRUE;
            continue;
        }
        if (idleDue && g_idle) {
            idleDue = FALSE;
            g_idle();
            continue;
        }
        if (!Waiter().WaitForEvent(nullptr))
            break;
    }
    return g_quitCode;
}

int RunModalLoop(CModalFrame& frame)
{
    // A box or dialog takes the pointer from a pressed control (the press ends without a click)
    // and from the window it was on.
    CancelPress();
    g_frames.push_back(&frame);
    CancelPointer();
    // No idle step comes while the loop runs: the windows under it show the program's state as it
    // stands now (an activity set, a document closed since the last one), not the state before.
    if (g_idle)
        g_idle();
    while (!frame.m_bEnded) {
        if (frame.m_kind == CModalFrame::Dialog && !IsWindow(frame.m_hDialog)) {
            frame.End(-1);
            break;
        }
        if (PumpMessage())
            continue;
        if (!Waiter().WaitForEvent(&frame))
            frame.End(-1);
    }
    std::erase(g_frames, &frame);
    // The user was answering the loop's window; what his handler does next he waits for from now.
    if (g_userSince)
        g_userSince = WaitTime(GetClock().NowMicros());
    return frame.m_nResult;
}

CModalFrame* GetInnermostModalFrame()
{
    return g_frames.empty() ? nullptr : g_frames.back();
}

const std::vector<CModalFrame*>& GetModalFrames()
{
    return g_frames;
}

UINT SetTimer(HWND hWnd, UINT id, UINT ms)
{
    if (!IsWindow(hWnd))
        return 0;
    std::uint64_t periodUs = std::uint64_t(std::max(ms, 1u)) * 1000;
    std::uint64_t due = GetClock().NowMicros() + periodUs;
    // Armed while the user waits for a handler, the timer carries his wait on: a job that his
    // command runs on a tick, or tick by tick. Outside any handler nobody waits for its ticks.
    const std::uint64_t userSince = g_deliverDepth ? g_userSince : 0;
    auto it = std::find_if(g_timers.begin(), g_timers.end(), [&](const Timer& t) { return t.hWnd == hWnd && t.id == id; });
    if (it != g_timers.end()) {
        it->periodUs = periodUs;
        it->dueUs = due;
        it->order = ++g_timerOrder;
        it->userSince = userSince;
    } else {
        g_timers.push_back(Timer{hWnd, id, periodUs, due, ++g_timerOrder, userSince});
    }
    return id ? id : 1;
}

BOOL KillTimer(HWND hWnd, UINT id)
{
    return std::erase_if(g_timers, [&](const Timer& t) { return t.hWnd == hWnd && t.id == id; }) != 0;
}

void KillAllTimers(HWND hWnd)
{
    std::erase_if(g_timers, [&](const Timer& t) { return t.hWnd == hWnd; });
}

BOOL GetNextTimerDue(std::uint64_t& dueMicros)
{
    if (g_timers.empty())
        return FALSE;
    dueMicros = std::min_element(g_timers.begin(), g_timers.end(), [](const Timer& a, const Timer& b) {
                    return a.dueUs < b.dueUs;
                })->dueUs;
    return TRUE;
}

BOOL IsUserWaiting(std::uint64_t* pSince)
{
    if (pSince)
        *pSince = g_deliverDepth ? g_userSince : 0;
    return !g_deliverDepth || g_userSince;
}

BOOL IsEndingGiven(const CDialog& dialog)
{
    const HWND hDialog = dialog.GetSafeHwnd();
    if (!hDialog || !IsWindow(hDialog))
        return FALSE;
    auto ends = [&](const auto& queue) {
        HWND hPressed = nullptr;  // an ending control's press, until its release
        for (const MSG& msg : queue) {
            const CWnd* pWnd = CWnd::FromHandle(msg.hwnd);
            if (!pWnd)
                continue;
            const bool bOwn = pWnd == &dialog || pWnd->GetParent() == &dialog;
            switch (msg.message) {
            case WM_CLOSE:
                if (pWnd == &dialog)
                    return true;
                break;
            case WM_KEYDOWN:
                if (bOwn && msg.wParam == VK_ESCAPE)
                    return true;
                break;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                hPressed = bOwn && pWnd != &dialog && dialog.IsEndingControl(pWnd->GetDlgCtrlID()) ? msg.hwnd : nullptr;
                break;
            case WM_LBUTTONUP:
                if (hPressed && msg.hwnd == hPressed)
                    return true;
                hPressed = nullptr;
                break;
            default:
                break;
            }
        }
        return false;
    };
    // Given during the wait, or kept under a box that came meanwhile, or still held by the screen.
    return ends(g_input) || ends(g_endings) || Waiter().HoldsEnding(hDialog);
}

BOOL IsUserJobPending()
{
    return std::any_of(g_timers.begin(), g_timers.end(), [](const Timer& t) { return t.userSince && !InModalDialog(t.hWnd); });
}

int GetTimerCount()
{
    return int(g_timers.size());
}

IdleHandler SetIdleHandler(IdleHandler handler)
{
    IdleHandler previous = std::move(g_idle);
    g_idle = std::move(handler);
    return previous;
}

void ResetMessageQueue()
{
    g_posted.clear();
    g_input.clear();
    g_endings.clear();
    g_endingPress = MSG{};
    g_timers.clear();
    g_hPressed = nullptr;
    g_hPointer = nullptr;
    g_quit = FALSE;
    FreeDeferred();
}

CWnd* AfxGetMainWnd()
{
    return g_pMainWnd;
}

void AfxSetMainWnd(CWnd* pWnd)
{
    g_pMainWnd = pWnd;
}
