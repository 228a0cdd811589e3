#include "bench/MonitorScreenDesk.h"

#include <QApplication>
#include <QWidget>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "monitor/multi/MultiMonitorDlg.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/Screen.h"
#include "tests/support/DeskUser.h"
#include "tests/support/VirtualDesktop.h"

namespace {
// The processor time of the calling thread, in milliseconds.
double ThreadProcessorMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// The real clock, adding up the waits asked of it while it counts (the link's fixed waits, one
// for each request) and how far they ran over their length.
class CWaitCountingClock : public CRealClock {
public:
    void Sleep(DWORD ms) override
    {
        const std::uint64_t nStart = NowMicros();
        CRealClock::Sleep(ms);
        if (m_bCounting) {
            ++m_nWaits;
            m_dWaitMs += ms;
            m_dOverrunMs += double(NowMicros() - nStart) / 1000.0 - ms;
        }
    }
    void Start()
    {
        m_nWaits = 0;
        m_dWaitMs = m_dOverrunMs = 0;
        m_bCounting = true;
    }
    bool m_bCounting = false;
    int m_nWaits = 0;
    double m_dWaitMs = 0;
    double m_dOverrunMs = 0;
};

// The monitor, timing each scroll that moves its station window, and noting which panels'
// parameter lists the scroll filled.
class CScrollTimedMonitor : public CMultiMonitorDlg, public CWndObserver {
public:
    explicit CScrollTimedMonitor(CWaitCountingClock& clock) : m_clock(clock) { AddWindowObserver(this); }
    // The user whose looks run on the program's thread: none is taken during a scroll.
    CDeskUser* m_pUser = nullptr;
    ~CScrollTimedMonitor() override { RemoveWindowObserver(this); }
    std::vector<ScrollRecord> m_records;

    void OnWindowChanged(CWnd* pWnd, WndChange change) override
    {
        if (!m_clock.m_bCounting || change != WndChange::Items)
            return;
        for (MonitorPanel& panel : m_panels) {
            if (pWnd == &panel.m_comboParam)
                m_filled.insert(&panel.m_comboParam);
        }
    }

protected:
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override
    {
        const int nFrom = m_nScrollPos;
        m_filled.clear();
        // The user's looks (every 10 ms on this thread) are no part of the scroll's work: none is
        // taken until it ends, so that its processor time is the program's own.
        if (m_pUser)
            m_pUser->HoldLooks(true);
        m_clock.Start();
        const std::uint64_t nStart = m_clock.NowMicros();
        const double dCpuStart = ThreadProcessorMs();
        CMultiMonitorDlg::OnVScroll(nSBCode, nPos, pScrollBar);
        const std::uint64_t nEnd = m_clock.NowMicros();
        const double dCpuMs = ThreadProcessorMs() - dCpuStart;
        m_clock.m_bCounting = false;
        if (m_pUser)
            m_pUser->HoldLooks(false);
        if (m_nScrollPos == nFrom)
            return;  // the end of the gesture, or an arrow at the bar's end
        ScrollRecord record;
        record.nFrom = nFrom;
        record.nTo = m_nScrollPos;
        for (CComboBox* pCombo : m_filled)
            record.nListsFilled += pCombo->GetCount() > 0;
        record.nExchanges = m_clock.m_nWaits;
        record.dWaitMs = m_clock.m_dWaitMs;
        record.dOwnMs = double(nEnd - nStart) / 1000.0 - m_clock.m_dWaitMs;
        record.dOverrunMs = m_clock.m_dOverrunMs;
        record.dProcessorMs = dCpuMs;
        m_records.push_back(record);
    }

private:
    CWaitCountingClock& m_clock;
    std::set<CComboBox*> m_filled;
};

// Ends the monitor once the user is done, or gave up.
class CUserDone : public CWnd {
public:
    CUserDone(CDialog& dlg, const std::atomic<bool>& bDone) : m_dlg(dlg), m_bDone(bDone) {}

protected:
    void OnTimer(UINT) override
    {
        if (!m_bDone)
            return;
        KillTimer(1);
        m_dlg.EndDialog(IDCANCEL);
    }

private:
    CDialog& m_dlg;
    const std::atomic<bool>& m_bDone;
};

void Pause(int ms)
{
    const timespec pause{ms / 1000, long(ms % 1000) * 1000 * 1000};
    nanosleep(&pause, nullptr);
}
}  // namespace

bool ClickScrolls(int nRounds, std::vector<ScrollRecord>& records, int& nBoxes)
{
    MessageBoxHandler screenBoxes = SetMessageBoxHandler([&](const MessageBoxRequest&) {
        ++nBoxes;
        return IDOK;
    });
    CWaitCountingClock clock;
    CClock* pPreviousClock = SetClock(&clock);
    bool bOk = false;
    {
        CScrollTimedMonitor dlg(clock);
        std::atomic<bool> bDone{false};
        CUserDone done(dlg, bDone);
        done.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
        done.SetTimer(1, 200);
        CDeskUser user([&](DeskLook& look) {
            QWidget* pWindow = CQtScreen::Get()->WidgetOf(&dlg);
            if (pWindow && pWindow->isVisible() && pWindow->isActiveWindow())
                look.texts["monitor"] = "active";
            QWidget* pBar = dlg.GetSafeHwnd() ? CQtScreen::Get()->WidgetOf(&dlg.m_scrollStations) : nullptr;
            if (pBar && pBar->isVisible() && pBar->isEnabled()) {
                // The arrows at either end of the vertical bar, as tall as the bar is wide.
                const QRect bar(pBar->mapToGlobal(QPoint(0, 0)), pBar->size());
                const int side = bar.width();
                look.places["up"] = QRect(bar.left(), bar.top(), side, side);
                look.places["down"] = QRect(bar.left(), bar.bottom() - side + 1, side, side);
            }
            look.texts["scrolls"] = std::to_string(dlg.m_records.size());
        });
        dlg.m_pUser = &user;
        user.Act([&](CDeskUser& u) {
            auto ready = [](const DeskLook& look) { return look.Text("monitor") == "active" && look.Has("down"); };
            if (!u.WaitFor(ready, 30000)) {
                std::fprintf(stderr, "bench_monitor_screen: the monitor was not shown\n");
            } else {
                bOk = true;
                for (int i = 0; bOk && i < 4 * nRounds; ++i) {
                    Pause((137 * i) % 900);
                    const std::string strBefore = u.Look().Text("scrolls");
                    const char* pszArrow = i % 4 < 2 ? "down" : "up";
                    bOk = u.Click(u.Look().places[pszArrow]) &&
                          u.WaitFor([&](const DeskLook& look) { return look.Text("scrolls") != strBefore; }, 30000);
                    if (!bOk)
                        std::fprintf(stderr, "bench_monitor_screen: click %d on the scroll bar brought no scroll\n", i + 1);
                }
            }
            bDone = true;
        });
        dlg.DoModal();
        bDone = true;
        user.Join();
        done.DestroyWindow();
        records = dlg.m_records;
    }
    SetClock(pPreviousClock);
    SetMessageBoxHandler(screenBoxes);
    return bOk;
}
