// bench_read_screen: a full read of a 4600KR drive (every group) by the program on a desktop: its
// windows on a virtual X server with a window manager (Xvfb and openbox, started here), the drive
// from parvitune-drivesim on a pseudo-terminal, the real clock. While the read waits on the link,
// the screen serves the window system. Two reads: one as it runs for a user, and one in which a
// probe asks the progress windows for a paint every 10 ms, as a user uncovering or resizing them
// would; there the longest time between two paints of a progress window says how long the screen
// went unserved (target: at most 100 ms). For each: the read's wall time over the fixed waits of
// the requests the simulator served (target: at most 1.01), how far the waits ran over their
// length (in all and the longest: serving the screen must not lengthen them), the progress
// windows and their paints, the longest gap between two paints of one window, the longest from
// one group's window's last paint to the next one's first, and the longest a progress window
// waited from its showing to its first paint.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/ParvituneApp.h"
#include "app/ProcessState.h"
#include "bench/LinkWaits.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/Screen.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/sys/Gbk.h"
#include "res/ProgramResources.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/VirtualDesktop.h"
#include "transfer/TransferProgressDlg.h"

namespace {
// The times at which progress windows were shown and painted, each paint with the window it was of
// (by the order of their showing).
class CPaintWatch : public QObject {
public:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        const QEvent::Type type = pEvent->type();
        if (type != QEvent::Paint && type != QEvent::Show)
            return false;
        auto* pWidget = qobject_cast<QWidget*>(pObject);
        CQtMirror* pMirror = pWidget ? CQtScreen::Get()->MirrorOfWidget(pWidget->window()) : nullptr;
        if (!pMirror || !dynamic_cast<CTransferProgressDlg*>(pMirror->Wnd()))
            return false;
        const std::uint64_t now = m_clock.NowMicros();
        if (type == QEvent::Show && pWidget->isWindow()) {
            m_shown.push_back(now);
            m_bFirstPaintDue = true;
        } else if (type == QEvent::Paint) {
            if (m_bFirstPaintDue && !m_shown.empty())
                m_longestFirstPaint = std::max(m_longestFirstPaint, now - m_shown.back());
            m_bFirstPaintDue = false;
            if (!m_paints.empty() && now - m_paints.back().first < 1000)
                return false;  // the same paint reaching the window's children
            m_paints.emplace_back(now, m_shown.size());
        }
        return false;
    }
    // The longest time between two paints of one window (bWithin) or from one window's last paint
    // to the next window's first.
    std::uint64_t LongestGap(bool bWithin) const
    {
        std::uint64_t longest = 0;
        for (size_t i = 1; i < m_paints.size(); ++i) {
            if ((m_paints[i].second == m_paints[i - 1].second) == bWithin)
                longest = std::max(longest, m_paints[i].first - m_paints[i - 1].first);
        }
        return longest;
    }

    CRealClock m_clock;
    std::vector<std::uint64_t> m_shown;
    std::vector<std::pair<std::uint64_t, size_t>> m_paints;
    std::uint64_t m_longestFirstPaint = 0;
    bool m_bFirstPaintDue = false;
};

// The real clock, adding up how far its waits ran over their length.
class COverrunClock : public CRealClock {
public:
    void Sleep(DWORD ms) override
    {
        const std::uint64_t end = NowMicros() + std::uint64_t(ms) * 1000u;
        CRealClock::Sleep(ms);
        const std::uint64_t over = NowMicros() - end;
        m_nOverMicros += over;
        m_nLongestOverMicros = std::max(m_nLongestOverMicros, over);
    }
    std::uint64_t m_nOverMicros = 0;
    std::uint64_t m_nLongestOverMicros = 0;
};

// The progress windows on the screen now.
std::vector<QWidget*> ProgressWidgets()
{
    std::vector<QWidget*> widgets;
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        CQtMirror* pMirror = CQtScreen::Get()->MirrorOfWidget(pWidget);
        if (pWidget->isVisible() && pMirror && dynamic_cast<CTransferProgressDlg*>(pMirror->Wnd()))
            widgets.push_back(pWidget);
    }
    return widgets;
}

QWidget* W(CWnd* pWnd)
{
    return CQtScreen::Get()->WidgetOf(pWnd);
}

void Settle()
{
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        CQtScreen::Get()->RunActions();
        PumpMessages();
        CRealClock().Sleep(10);
    }
}
struct ReadFigures {
    int nRequests = 0;
    double wallMs = 0, waitMs = 0, overrunMs = 0, longestOverrunMs = 0, longestGapMs = 0, switchMs = 0, firstPaintMs = 0;
    size_t nWindows = 0, nPaints = 0;
};

// One full read of a fresh simulated drive; with bProbe, the progress windows are asked for a paint
// every 10 ms. False when it could not be made or did not succeed.
bool RunRead(QApplication& app, CMainFrame& main, const std::string& strDir, bool bProbe, ReadFigures& figures)
{
    const std::string strLink = strDir + "/com1";
    CChildProcess sim(SIGTERM);
    if (!sim.Start({ProgramDir() + "/parvitune-drivesim", "--link", strLink, "--station", "1:4600KR:QXWKLPZC0050YR"},
                   true) ||
        !sim.WaitForPath(strLink)) {
        std::fprintf(stderr, "bench_read_screen: the drive simulator did not start:\n%s", sim.Output().c_str());
        return false;
    }
    setenv("PARVITUNE_COM1", strLink.c_str(), 1);
    g_strSeries = "4600KR";
    g_nBaudIndex = 3;
    g_nDataBitsIndex = 1;
    g_nParityIndex = 2;
    g_nStopBitsIndex = 0;
    if (g_modbusLink.Open("COM1:") != 0) {
        std::fprintf(stderr, "bench_read_screen: cannot open %s\n", strLink.c_str());
        return false;
    }
    g_strDocStation = "01";
    // This file's literals are UTF-8 (Qt's headers need it); the layer's texts are GBK.
    g_strActivity = Utf8ToGbk("读参数...");
    CMainFrameState& frame = MainFrameState();
    frame.m_bGroupSn = frame.m_bGroupCn = frame.m_bGroupAn = frame.m_bGroupBn = 1;
    CPaintWatch watch;
    app.installEventFilter(&watch);
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [] {
        for (QWidget* pWidget : ProgressWidgets())
            pWidget->update();
    });
    if (bProbe)
        probe.start(10);
    COverrunClock clock;
    CClock* pPrevious = SetClock(&clock);
    const std::uint64_t nStart = clock.NowMicros();
    main.ReadDriveParams();
    const std::uint64_t nEnd = clock.NowMicros();
    SetClock(pPrevious);
    probe.stop();
    app.removeEventFilter(&watch);
    const bool bDone = g_strActivity == Utf8ToGbk("变频器读出数据") && frame.m_bReadFailed == 0;
    g_modbusLink.Close();
    sim.Stop(SIGTERM);
    unsetenv("PARVITUNE_COM1");
    if (!bDone) {
        std::fprintf(stderr, "bench_read_screen: the read failed: %s\n", GbkToUtf8(g_strCommError).c_str());
        return false;
    }
    figures.waitMs = LoggedWaitMs(sim.Output(), figures.nRequests);
    figures.wallMs = double(nEnd - nStart) / 1000.0;
    figures.overrunMs = double(clock.m_nOverMicros) / 1000.0;
    figures.longestOverrunMs = double(clock.m_nLongestOverMicros) / 1000.0;
    figures.nWindows = watch.m_shown.size();
    figures.nPaints = watch.m_paints.size();
    figures.longestGapMs = double(watch.LongestGap(true)) / 1000.0;
    figures.switchMs = double(watch.LongestGap(false)) / 1000.0;
    figures.firstPaintMs = double(watch.m_longestFirstPaint) / 1000.0;
    g_bModified = 0;
    Settle();
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    RegisterProgramResources();
    // A failed read's box, or a question about the document the read replaces, waits for nobody.
    SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    std::string strDir = "/tmp/bench_read_screenXXXXXX";
    if (const char* pszTmp = std::getenv("TMPDIR"))
        strDir = std::string(pszTmp) + "/bench_read_screenXXXXXX";
    if (!mkdtemp(strDir.data())) {
        std::perror("bench_read_screen: mkdtemp");
        return 1;
    }
    // The program's settings stay in the bench's own folder.
    setenv("XDG_CONFIG_HOME", strDir.c_str(), 1);
    CVirtualDesktop desktop;
    if (!desktop.Start()) {
        std::fprintf(stderr, "bench_read_screen: no desktop: %s\n", desktop.Why().c_str());
        std::filesystem::remove_all(strDir);
        return 1;
    }
    setenv("DISPLAY", desktop.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("WAYLAND_DISPLAY");

    int nExit = 1;
    {
        QApplication app(argc, argv);
        if (!OpenScreen(argc, argv))
            return 1;
        theApp.SetCommandLine({});
        const BOOL bStarted = theApp.InitInstance();
        auto* pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        if (bStarted && pMain) {
            pMain->ShowWindow(SW_RESTORE);
            pMain->MoveWindow(40, 40, 1000, 700);
            // The main window stands drawn before the user can start a read.
            for (int i = 0; i < 500 && !(W(pMain) && W(pMain)->windowHandle() && W(pMain)->windowHandle()->isExposed()); ++i)
                Settle();
            Settle();
            std::printf("%-14s %8s %9s %9s %7s %12s %12s %7s %6s %8s %11s %14s\n", "4600KR read", "requests",
                        "wall [s]", "waits [s]", "ratio", "overrun [ms]", "longest [ms]", "windows", "paints",
                        "gap [ms]", "switch [ms]", "1st paint [ms]");
            nExit = 0;
            for (bool bProbe : {false, true}) {
                ReadFigures f;
                if (!RunRead(app, *pMain, strDir, bProbe, f)) {
                    nExit = 1;
                    break;
                }
                std::printf("%-14s %8d %9.3f %9.3f %7.4f %12.1f %12.1f %7zu %6zu %8.1f %11.1f %14.1f\n",
                            bProbe ? "paints probed" : "as it runs", f.nRequests, f.wallMs / 1000.0, f.waitMs / 1000.0,
                            f.waitMs > 0 ? f.wallMs / f.waitMs : 0.0, f.overrunMs, f.longestOverrunMs, f.nWindows,
                            f.nPaints, f.longestGapMs, f.switchMs, f.firstPaintMs);
                std::fflush(stdout);
            }
            g_bModified = 0;
            pMain->SendMessage(WM_CLOSE);
            Settle();
        }
        if (bStarted)
            theApp.ExitInstance();
        CloseScreen();
    }
    ResetProcessState();
    std::filesystem::remove_all(strDir);
    return nExit;
}
