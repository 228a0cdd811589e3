#pragma once
// The program on the test's own desktop (DesktopTestMain.cpp), skipped where there is none.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QToolButton>
#include <QWidget>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>

#include "comm/ModbusLink.h"
#include "platform/core/Dialog.h"
#include "platform/qt/QtFrame.h"
#include "platform/qt/QtScreen.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "tests/comm/ModbusLinkFixture.h"
#include "tests/platform/qt/QtProgramTest.h"
#include "tests/support/DeskUser.h"
#include "tests/support/DriveSimProcess.h"
#include "tests/support/VirtualDesktop.h"

// Why there is no desktop; empty when there is one.
extern std::string g_strNoDesktop;
// How long the program's traffic with the desktop's X server is held each way; 0 when it is not.
extern int g_nXLagMs;
// The replies the X server has sent the program through the lagging display so far, each one the
// program waited for (or shared a wait with others asked together); 0 where nothing lags.
long long XRepliesToProgram();
// The lagging display through which the program, a Wayland test's child, reaches its compositor
// (PARVITUNE_TEST_WAYLAND_LAG_MS, OnWeston.h's RunTestOnLaggingWeston); nullptr where nothing lags.
class CLaggingWaylandProxy;
const CLaggingWaylandProxy* LaggingWaylandDisplay();

// Runs the program's own loop until the user is done.
class CUntilDone : public CWnd {
public:
    explicit CUntilDone(const std::atomic<bool>& bDone) : m_bDone(bDone) {}

protected:
    void OnTimer(UINT) override
    {
        if (m_bDone)
            PostQuitMessage(0);
    }

private:
    const std::atomic<bool>& m_bDone;
};

// The window of a control of the innermost modal dialog of the template, when it shows in the
// active window.
inline QWidget* ModalControl(UINT nTemplate, UINT nControl)
{
    CModalFrame* pFrame = GetInnermostModalFrame();
    if (!pFrame || pFrame->m_kind != CModalFrame::Dialog || pFrame->m_nTemplateId != nTemplate)
        return nullptr;
    CWnd* pDialog = CWnd::FromHandle(pFrame->m_hDialog);
    CWnd* pControl = pDialog ? pDialog->GetDlgItem(nControl) : nullptr;
    QWidget* pWidget = pControl ? W(pControl) : nullptr;
    return pWidget && pWidget->isVisible() && pWidget->window()->isActiveWindow() ? pWidget : nullptr;
}

// Where the user sees the active document's close button, at the menu bar's right end, when it
// shows.
inline void LookAtDocumentClose(DeskLook& look, CWnd* pMain)
{
    QMenuBar* pBar = MenuBarOf(*CQtScreen::Get(), pMain);
    QWidget* pCorner = pBar ? pBar->cornerWidget(Qt::TopRightCorner) : nullptr;
    if (!pCorner || !pCorner->isVisible())
        return;
    const QList<QToolButton*> buttons = pCorner->findChildren<QToolButton*>();
    if (!buttons.isEmpty())
        look.places["document.close"] = QRect(buttons.back()->mapToGlobal(QPoint(0, 0)), buttons.back()->size());
}

// For a look of a user who drives the program's own loop: once he is done or gave up, ends the
// innermost box or dialog, or else the loop, and says so (nothing more is to be looked at).
inline bool EndWhenUserDone(const CDeskUser& user, bool bDone)
{
    if (!bDone && !user.GaveUp())
        return false;
    if (CModalFrame* pFrame = GetInnermostModalFrame())
        pFrame->End(-1);
    else
        PostQuitMessage(0);
    return true;
}

// Runs the program's loop while the user acts, for a user whose looks end it (EndWhenUserDone on
// bDone): however his script ends, the loop ends after it.
inline void RunLoopEndedByLooks(CDeskUser& user, std::atomic<bool>& bDone,
                                const std::function<void(CDeskUser&)>& script)
{
    user.Act([&](CDeskUser& u) {
        script(u);
        bDone = true;
    });
    RunMessageLoop();
    bDone = true;
    user.Join();
}

inline void RunLoopWithUser(CDeskUser& user, const std::function<void(CDeskUser&)>& script)
{
    std::atomic<bool> bDone{false};
    user.Act([&](CDeskUser& u) {
        script(u);
        bDone = true;
    });
    CUntilDone until(bDone);
    until.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1));
    until.SetTimer(1, 20);
    RunMessageLoop();
    until.DestroyWindow();
    user.Join();
}

class DesktopProgramTest : public QtProgramTest {
protected:
    void SetUp() override
    {
        if (!g_strNoDesktop.empty())
            GTEST_SKIP() << "no desktop for screen tests: " << g_strNoDesktop;
        if (g_nXLagMs && !ForLaggingDisplay())
            GTEST_SKIP() << "the program's X traffic is held " << g_nXLagMs << " ms each way: only the tests of a lagging "
                         << "display run here";
        QtProgramTest::SetUp();
        m_bSetUp = true;
    }
    // Whether the test is one of a lagging display (PARVITUNE_TEST_X_LAG_MS).
    virtual bool ForLaggingDisplay() const { return false; }
    bool m_bSetUp = false;  // skipped before it was
    void TearDown() override
    {
        if (!m_bSetUp)
            return;
        // The line StartOn opened; the main window closes only when disconnected.
        g_modbusLink.Close();
        g_bConnected = 0;
        unsetenv("PARVITUNE_COM1");
        QtProgramTest::TearDown();
    }
    // Skips the test when a tool the user acts through is not installed (scripts/deps.sh installs
    // them).
    void SkipWithout(std::initializer_list<const char*> tools)
    {
        for (const char* tool : tools) {
            if (!IsSkipped() && FindInPath(tool).empty())
                GTEST_SKIP() << tool << " is not installed (scripts/deps.sh installs it)";
        }
    }
    // The program started (where the window system places and sizes its main window) on the
    // 4600KR series, connected through the line link (COM1) to stations, those the user connected
    // ("01 " ...). Callers assert no fatal failure.
    void StartConnected(const std::string& link, const std::string& stations)
    {
        setenv("PARVITUNE_COM1", link.c_str(), 1);
        ASSERT_NE(Start(), nullptr);
        g_strSeries = "4600KR";
        UseTestLineSettings(0);
        ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
        g_bConnected = 1;
        g_strConnectedStations = stations;
    }
    // The program started, its main window restored to a place of the tests' own, on the 4600KR
    // series (nullptr when it did not start).
    CFrameWnd* StartRestored()
    {
        CFrameWnd* pMain = Start();
        if (!pMain)
            return nullptr;
        pMain->ShowWindow(SW_RESTORE);
        pMain->MoveWindow(20, 20, 900, 600);
        Settle();
        g_strSeries = "4600KR";
        return pMain;
    }
    // The program started on the simulator's line, connected to the stations connected ("01 02 ").
    // The fixture's TearDown closes the line.
    void StartOn(CDriveSimProcess& sim, const std::string& connected)
    {
        setenv("PARVITUNE_COM1", sim.Link().c_str(), 1);
        ASSERT_NE(StartRestored(), nullptr);
        UseTestLineSettings(0);
        ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
        g_bConnected = 1;
        g_strConnectedStations = connected;
    }
    // Runs the dialog until it ends, the user acting meanwhile; a user who is done before it ends
    // gives up, and the test's look then ends it.
    static void RunDialogWithUser(CDialog& dlg, CDeskUser& user, std::atomic<bool>& bEnded,
                            const std::function<void(CDeskUser&)>& script)
    {
        user.Act([&](CDeskUser& u) {
            script(u);
            if (!bEnded)
                u.GiveUp();
        });
        dlg.DoModal();
        bEnded = true;
        user.Join();
    }
};
