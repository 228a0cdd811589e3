#include "bench/MultiMonitorClicks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "bench/BenchDesktop.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/QtScreen.h"
#include "tests/support/DeskUser.h"

namespace {
// The monitor, noting when each of its ticks (a poll of one panel) runs.
class CTickedMonitor : public CMultiMonitorDlg {
public:
    struct Tick {
        long long startMs, endMs;
    };
    std::vector<Tick> m_ticks;

protected:
    void OnTimer(UINT nIDEvent) override
    {
        const long long start = CDeskUser::NowMs();
        CMultiMonitorDlg::OnTimer(nIDEvent);
        m_ticks.push_back({start, CDeskUser::NowMs()});
    }
};

// When the user's button presses reach the program (Qt hands them to a window first, even while
// the program waits on the line and holds them).
class CPressWatch : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::MouseButtonPress && pWatched->isWindowType() && pEvent->spontaneous()) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pressMs.push_back(CDeskUser::NowMs());
        }
        return false;
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pressMs.size();
    }
    std::mutex m_mutex;
    std::vector<long long> m_pressMs;
};

long long Median(std::vector<long long> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

long long Slowest(const std::vector<long long>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// The user: clicks 设置 with its entry empty, waits for the box, answers it with Enter; the clicks
// land at varied moments of the ring.
void ClickAndAnswer(CDeskUser& user, CPressWatch& presses, int nClicks, std::atomic<int>& nBoxes, bool& bOk)
{
    bOk = false;
    auto ready = [](const DeskLook& look) { return look.Text("monitor") == "active" && look.Has("apply"); };
    if (!user.WaitFor(ready, 30000)) {
        std::fprintf(stderr, "bench_multi_monitor: the monitor was not shown\n");
        return;
    }
    for (int i = 0; i < nClicks; ++i) {
        const timespec pause{0, long((137 * i) % 900) * 1000 * 1000};
        nanosleep(&pause, nullptr);
        const int nBefore = nBoxes;
        const size_t nPressesBefore = presses.Count();
        if (!user.Click(user.Look().places["apply"]) ||
            !user.WaitFor([&](const DeskLook& look) { return nBoxes > nBefore && look.Has("box.ok"); }, 10000) ||
            presses.Count() != nPressesBefore + 1 || !user.WaitForStill("box.ok", 10000) || !user.Keys({"Return"}) ||
            !user.WaitFor([](const DeskLook& look) { return !look.Has("box") && look.Text("monitor") == "active"; }, 10000)) {
            std::fprintf(stderr, "bench_multi_monitor: click %d brought no box, or the box did not end\n", i + 1);
            return;
        }
    }
    bOk = true;
}

bool MeasureOnDesktop(int nClicks)
{
    CPressWatch presses;
    qApp->installEventFilter(&presses);
    std::atomic<int> nBoxes{0};
    std::vector<long long> boxMs;
    MessageBoxHandler screenBoxes = SetMessageBoxHandler(nullptr);
    SetMessageBoxHandler([&](const MessageBoxRequest& request) {
        boxMs.push_back(CDeskUser::NowMs());
        ++nBoxes;
        return screenBoxes(request);
    });

    bool bOk = false;
    {
        CTickedMonitor dlg;
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            QWidget* pWindow = CQtScreen::Get()->WidgetOf(&dlg);
            if (pWindow && pWindow->isVisible() && pWindow->isActiveWindow())
                look.texts["monitor"] = "active";
            CWnd* pApply = dlg.GetSafeHwnd() ? dlg.GetDlgItem(kMultiMonitorPanelIds[0].nSetFrequencyButton) : nullptr;
            QWidget* pButton = CQtScreen::Get()->WidgetOf(pApply);
            if (pButton && pButton->isVisible() && pApply->IsWindowEnabled())
                look.places["apply"] = QRect(pButton->mapToGlobal(QPoint(0, 0)), pButton->size());
            QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
            if (pBox && pBox->isVisible()) {
                look.texts["box"] = "up";
                if (pBox->isActiveWindow() && !pBox->buttons().isEmpty()) {
                    QWidget* pOk = pBox->buttons().front();
                    look.places["box.ok"] = QRect(pOk->mapToGlobal(QPoint(0, 0)), pOk->size());
                }
            }
        });
        user.Act([&](CDeskUser& u) {
            ClickAndAnswer(u, presses, nClicks, nBoxes, bOk);
            // The user closes the monitor, answering a box left up first.
            if (u.Look().Has("box"))
                u.Keys({"Return"});
            u.WaitFor([](const DeskLook& look) { return look.Text("monitor") == "active"; }, 10000);
            u.Keys({"alt+F4"});
        });
        dlg.DoModal();
        bEnded = true;
        user.Join();

        if (bOk) {
            // Each click against the poll that was under way when its press reached the program.
            std::vector<long long> delays, underWay, beyond;
            for (size_t i = 0; i < presses.m_pressMs.size() && i < boxMs.size(); ++i) {
                const long long press = presses.m_pressMs[i];
                long long end = press;
                for (const CTickedMonitor::Tick& tick : dlg.m_ticks) {
                    if (tick.startMs <= press && press < tick.endMs)
                        end = tick.endMs;
                }
                delays.push_back(boxMs[i] - press);
                underWay.push_back(end - press);
                beyond.push_back(boxMs[i] - end);
            }
            std::printf("still clicks on panel 1's set-point (the box asking for a value), %zu clicks:\n", delays.size());
            std::printf("  click to box            median %4lld ms, slowest %4lld ms\n", Median(delays), Slowest(delays));
            std::printf("  poll under way then     median %4lld ms, slowest %4lld ms\n", Median(underWay), Slowest(underWay));
            std::printf("  beyond the poll         median %4lld ms, slowest %4lld ms (target at most 100)\n",
                        Median(beyond), Slowest(beyond));
        }
    }
    SetMessageBoxHandler(screenBoxes);
    qApp->removeEventFilter(&presses);
    return bOk;
}
}  // namespace

bool MeasureStillClicks(int argc, char** argv, int nClicks)
{
    return RunOnDesktop("bench_multi_monitor", argc, argv, [nClicks] { return MeasureOnDesktop(nClicks); });
}
