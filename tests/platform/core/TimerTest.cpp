#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestDialogs.h"
#include "platform/core/Wnd.h"
#include "platform/test/TestDriver.h"

namespace {
// A window that writes down what reaches it, with the clock time.
class CLogWnd : public CWnd {
public:
    std::vector<std::string>* m_pLog = nullptr;
    std::string m_strName;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_USER && message < 0x7F00)
            Write("msg " + std::to_string(message - WM_USER));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnTimer(UINT id) override { Write("tick " + m_strName + std::to_string(id)); }
    void Write(const std::string& what) { m_pLog->push_back(what + " @" + std::to_string(GetClock().NowMs())); }
};

struct TimerCase {
    const char* name;
    std::function<void(CTestDriver&, CLogWnd&, CLogWnd&)> run;
    std::vector<std::string> expected;
};

const TimerCase kTimerCases[] = {
    {"periodic ticks",
     [](CTestDriver& d, CLogWnd& a, CLogWnd&) {
         a.SetTimer(1, 100);
         d.Advance(250);
     },
     {"tick a1 @100", "tick a1 @200"}},
    {"setting an armed id restarts it",
     [](CTestDriver& d, CLogWnd& a, CLogWnd&) {
         a.SetTimer(1, 100);
         d.Advance(60);
         a.SetTimer(1, 100);
         d.Advance(150);
     },
     {"tick a1 @160"}},
    {"a long block leaves one tick, not a burst",
     [](CTestDriver& d, CLogWnd& a, CLogWnd&) {
         a.SetTimer(1, 50);
         Sleep(530);
         d.Advance(0);
         d.Advance(60);
     },
     {"tick a1 @530", "tick a1 @580"}},
    {"killing drops the pending tick",
     [](CTestDriver& d, CLogWnd& a, CLogWnd&) {
         a.SetTimer(1, 50);
         Sleep(120);
         a.KillTimer(1);
         d.Advance(200);
     },
     {}},
    {"posted messages go before a due tick",
     [](CTestDriver& d, CLogWnd& a, CLogWnd&) {
         a.SetTimer(1, 10);
         Sleep(20);
         a.PostMessage(WM_USER + 101);
         d.Pump();
     },
     {"msg 101 @20", "tick a1 @20"}},
    {"Sleep dispatches nothing",
     [](CTestDriver& d, CLogWnd& a, CLogWnd&) {
         a.SetTimer(1, 10);
         a.PostMessage(WM_USER + 102);
         Sleep(1000);
         a.Write("woke");
         d.Pump();
     },
     {"woke @1000", "msg 102 @1000", "tick a1 @1000"}},
    {"ids are per window",
     [](CTestDriver& d, CLogWnd& a, CLogWnd& b) {
         a.SetTimer(1, 30);
         b.SetTimer(1, 20);
         a.KillTimer(2);
         d.Advance(30);
     },
     {"tick b1 @20", "tick a1 @30"}},
    {"a destroyed window's timers die with it",
     [](CTestDriver& d, CLogWnd& a, CLogWnd& b) {
         a.SetTimer(1, 30);
         b.SetTimer(2, 40);
         a.DestroyWindow();
         d.Advance(50);
     },
     {"tick b2 @40"}},
    {"sent messages run at once, before anything queued",
     [](CTestDriver& d, CLogWnd& a, CLogWnd&) {
         a.PostMessage(WM_USER + 103);
         a.SendMessage(WM_USER + 0x65);
         d.Pump();
     },
     {"msg 101 @0", "msg 103 @0"}},
};
}  // namespace

TEST(Timers, DeliveryFollowsTheQueueRules)
{
    for (const TimerCase& c : kTimerCases) {
        SCOPED_TRACE(c.name);
        CTestDriver driver;
        std::vector<std::string> log;
        CLogWnd a, b;
        a.m_pLog = b.m_pLog = &log;
        a.m_strName = "a";
        b.m_strName = "b";
        a.CreateEx(nullptr, 0, "a", WS_POPUP, CRect(0, 0, 10, 10));
        b.CreateEx(nullptr, 0, "b", WS_POPUP, CRect(0, 0, 10, 10));
        c.run(driver, a, b);
        EXPECT_EQ(log, c.expected);
    }
}

namespace {
// A screen that held input while a handler waited: each event, when let go, is what Qt would have
// done with it (a message for a window, or a box's button ending its loop).
class CHoldingWaiter : public CEventWaiter {
public:
    BOOL WaitForEvent(CModalFrame*) override { return FALSE; }
    BOOL ReleaseHeldInput() override
    {
        if (m_held.empty())
            return FALSE;
        std::function<void()> event = std::move(m_held.front());
        m_held.erase(m_held.begin());
        event();
        return TRUE;
    }
    std::vector<std::function<void()>> m_held;
};
}  // namespace

TEST(Timers, InputHeldDuringAWaitComesBeforeTheNextTickInOrder)
{
    CVirtualClockScope clock;
    ResetMessageQueue();
    CHoldingWaiter waiter;
    CEventWaiter* pPrevious = SetEventWaiter(&waiter);
    std::vector<std::string> log;
    CLogWnd wnd;
    wnd.m_pLog = &log;
    wnd.m_strName = "w";
    wnd.CreateEx(nullptr, 0, "w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10));
    auto input = [&](UINT n) {
        return [&, n] { PostInputMessage(MSG{wnd.GetSafeHwnd(), WM_USER + n, 0, 0, 0}); };
    };

    // A poll's handler waited past the tick's time while the user clicked and typed.
    wnd.SetTimer(1, 100);
    Sleep(150);
    waiter.m_held = {input(1), input(2)};
    PumpMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"msg 1 @150", "msg 2 @150", "tick w1 @150"}));

    // A box raised in a tick, answered during a wait: its loop ends before the next tick.
    log.clear();
    Sleep(200);
    CModalFrame box(CModalFrame::MessageBox);
    waiter.m_held = {[&] { box.End(IDOK); }};
    EXPECT_EQ(RunModalLoop(box), IDOK);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(waiter.m_held.empty());

    SetEventWaiter(pPrevious);
    wnd.DestroyWindow();
    ResetMessageQueue();
}

namespace {
// Writes down the time of each message it handles.
class CTimeWnd : public CWnd {
public:
    std::vector<std::string> m_log;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_USER && message < 0x7F00)
            m_log.push_back("msg " + std::to_string(message - WM_USER) + " @" + std::to_string(GetMessageTime() / 1000));
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnTimer(UINT id) override { m_log.push_back("tick " + std::to_string(id) + " @" + std::to_string(GetMessageTime() / 1000)); }
};
}  // namespace

// A handler may ask when the message it handles was given: input keeps the time it was queued
// (a key's character too), however late it is taken; a tick has the time it was taken at; outside
// any message the time is the clock's now.
TEST(Timers, EachMessageKeepsTheTimeItWasGiven)
{
    CVirtualClockScope clock;
    ResetMessageQueue();
    CTimeWnd wnd;
    wnd.CreateEx(nullptr, 0, "w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10));
    clock.Clock().SetMicros(5000);
    PostInputMessage(MSG{wnd.GetSafeHwnd(), WM_USER + 1, 0, 0, 0});
    clock.Clock().SetMicros(7000);
    PostInputMessage(MSG{wnd.GetSafeHwnd(), WM_USER + 2, 0, 0, 0, 6000});
    wnd.SetTimer(1, 10);
    clock.Clock().SetMicros(40000);
    PumpMessages();
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"msg 1 @5", "msg 2 @6", "tick 1 @40"}));
    EXPECT_EQ(GetMessageTime(), 40000u);
    wnd.DestroyWindow();
    ResetMessageQueue();
}

namespace {
// Writes down, in each handler, whether the user waits for it and since when (ms); its handlers
// may act after that.
class CWaitWnd : public CWnd {
public:
    std::vector<std::string> m_log;
    std::function<void(UINT)> m_onMessage;
    std::function<void(UINT)> m_onTick;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_USER && message < 0x7F00) {
            Write("msg " + std::to_string(message - WM_USER));
            if (m_onMessage)
                m_onMessage(message - WM_USER);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void OnTimer(UINT id) override
    {
        Write("tick " + std::to_string(id));
        if (m_onTick)
            m_onTick(id);
    }
    void Write(const std::string& what)
    {
        std::uint64_t since = 0;
        const BOOL waits = IsUserWaiting(&since);
        m_log.push_back(what + (waits ? " user@" + std::to_string(since / 1000) : " nobody"));
    }
};

// A modal dialog that polls on a timer of its own, armed when it opens.
class CPollingDlg : public CDialog {
public:
    explicit CPollingDlg(CWaitWnd& log) : CDialog(IDD_TEST_INNER), m_log(log) {}
    BOOL OnInitDialog() override
    {
        SetTimer(7, 100);
        return CDialog::OnInitDialog();
    }
    void OnTimer(UINT id) override
    {
        m_log.Write("poll " + std::to_string(id));
        // What a poll posts nobody waits for either.
        ::PostMessage(m_log.GetSafeHwnd(), WM_USER + 9);
    }

private:
    CWaitWnd& m_log;
};
}  // namespace

// The user waits for the handling of his input, for what it posts, and for a job it runs on
// timers outside a modal dialog, tick after tick; after a modal loop he answered, from its end.
// Nobody waits for a modal dialog's polls (whoever armed them), for what they post, nor for
// the ticks of a timer armed outside any message. Outside any message the work is the caller's.
TEST(Timers, TheUserWaitsForHisInputAndTheJobsItStartsNotForAModalDialogsPolls)
{
    RegisterTestDialogs();
    CTestDriver driver;
    driver.Clock().SetMicros(1000 * 1000);
    std::uint64_t since = 99;
    EXPECT_TRUE(IsUserWaiting(&since));
    EXPECT_EQ(since, 0u);

    CWaitWnd wnd;
    wnd.CreateEx(nullptr, 0, "w", WS_POPUP | WS_VISIBLE, CRect(0, 0, 10, 10));
    std::vector<BOOL> pending;
    wnd.m_onMessage = [&](UINT n) {
        if (n == 1) {
            // A command that runs a job on a tick, which goes on on the next one.
            wnd.SetTimer(1, 50);
            ::PostMessage(wnd.GetSafeHwnd(), WM_USER + 2);
        } else if (n == 5) {
            CPollingDlg dlg(wnd);
            driver.Then([&] { driver.Clock().SetMicros(driver.Clock().NowMicros() + 150 * 1000); });
            driver.Then([&] {
                pending.push_back(IsUserJobPending());
                dlg.EndDialog(IDOK);
            });
            dlg.DoModal();
            wnd.Write("after the dialog");
        }
    };
    wnd.m_onTick = [&](UINT id) {
        wnd.KillTimer(id);
        if (id == 1)
            wnd.SetTimer(2, 50);
    };
    PostInputMessage(MSG{wnd.GetSafeHwnd(), WM_USER + 1, 0, 0, 0});
    driver.Pump();
    pending.push_back(IsUserJobPending());
    driver.Advance(200);
    pending.push_back(IsUserJobPending());
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"msg 1 user@1000", "msg 2 user@1000", "tick 1 user@1000",
                                                   "tick 2 user@1000"}));

    wnd.m_log.clear();
    wnd.SetTimer(3, 10);  // outside any message
    pending.push_back(IsUserJobPending());
    driver.Advance(20);
    PostInputMessage(MSG{wnd.GetSafeHwnd(), WM_USER + 5, 0, 0, 0});
    driver.Pump();
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"tick 3 nobody", "msg 5 user@1220", "poll 7 nobody", "msg 9 nobody",
                                                   "after the dialog user@1370"}));
    EXPECT_EQ(pending, (std::vector<BOOL>{TRUE, FALSE, FALSE, FALSE}));
    wnd.DestroyWindow();
}
