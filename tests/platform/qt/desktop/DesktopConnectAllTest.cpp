// The connect-all scan on a desktop, against the drive simulator program with the real clock:
// stations 1 to 3 answer and 4 to 31 are silent. Esc given while the line carries the probe of
// station 31 is held through that probe's wait and taken before the step that ends the scan: the
// scan ends as a cancel, and the screen then says what is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <atomic>
#include <csignal>
#include <string>

#include "DesktopTest.h"
#include "app/MainFrame.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "state/ConnectionState.h"
#include "transfer/ConnectAllDlg.h"

namespace {
constexpr int kSlowMs = 20000;
// A cancelled scan says nothing: no box comes within this time of its end.
constexpr int kQuietMs = 1500;

class DesktopConnectAllTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool"});
    }
};

TEST_F(DesktopConnectAllTest, EscDuringTheLastProbeEndsTheScanWithNothingConnected)
{
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(sim.Launch({"--station", "1-3:4600KR:QXWKLPZC0050YR", "--quiet"}));
    setenv("PARVITUNE_COM1", sim.Link().c_str(), 1);
    auto* pMain = dynamic_cast<CMainFrame*>(StartRestored());
    ASSERT_NE(pMain, nullptr);
    const std::string strNoStations = LoadStringResource(ID_INDICATOR_STATIONS);

    // Every box the program asks for, with the moment it asked.
    std::atomic<int> nBoxes{0};
    std::atomic<long long> firstBoxAtMs{0};
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        if (nBoxes++ == 0)
            firstBoxAtMs = CDeskUser::NowMs();
        return CQtScreen::Get()->ShowMessageBox(r);
    });

    std::atomic<bool> bDone{false};
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        if (W(pMain)->isActiveWindow())
            look.texts["main"] = "active";
        for (auto [name, id] : {std::pair{"all", IDC_ALL_STATIONS}, {"connect", IDOK}, {"disconnect", IDC_DISCONNECT}}) {
            if (QWidget* pControl = ModalControl(IDD_CONNECT, id))
                look.places[name] = QRect(pControl->mapToGlobal(QPoint(0, 0)), pControl->size());
        }
        if (CConnectAllDlg::IsScanRunning()) {
            look.texts["scan"] = std::to_string(g_pConnectAllDlg->m_progress.GetPos());
            if (W(g_pConnectAllDlg)->isActiveWindow())
                look.texts["scan.active"] = "yes";
        }
        if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox(); pBox && pBox->isVisible())
            look.texts["box"] = pBox->text().toStdString();
        look.texts["pane"] = pMain->m_wndStatusBar.GetPaneText(1) == strNoStations ? "none" : "some";
        look.texts["connected"] = g_bConnected ? "yes" : "no";
        look.texts["port"] = g_modbusLink.m_hPort != INVALID_HANDLE_VALUE ? "open" : "closed";
        look.texts["read"] = pMain->IsCommandEnabled(ID_READ_PARAMS) ? "on" : "off";
    });

    // Three rounds where the Esc reached the X server while station 31 was probed; a round whose
    // Esc came only after the scan had ended (a slow machine) is given again, a few times at most.
    int nRounds = 0;
    auto script = [&](CDeskUser& u) {
        for (int nTry = 0; nTry < 6 && nRounds < 3; ++nTry) {
            SCOPED_TRACE("try #" + std::to_string(nTry + 1));
            // 操作 > 连接, 所有变频器, 连接.
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs));
            ASSERT_TRUE(u.Keys({"alt+o", "l"})) << u.LastError();
            ASSERT_TRUE(u.WaitForStill("all", kSlowMs)) << u.Look().Describe();
            ASSERT_TRUE(u.Click(u.Look().places["all"])) << u.LastError();
            ASSERT_TRUE(u.WaitForStill("connect", kSlowMs)) << u.Look().Describe();
            ASSERT_TRUE(u.Click(u.Look().places["connect"])) << u.LastError();
            // The bar stands at 30 from the probe of station 31 on.
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("scan.active") == "yes"; }, kSlowMs))
                << u.Look().Describe();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("scan") == "30"; }, 60000))
                << u.Look().Describe();
            const int nBoxesBefore = nBoxes;
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            const long long sentAtMs = CDeskUser::NowMs();
            ASSERT_TRUE(u.WaitFor(
                [&](const DeskLook& look) { return look.Text("scan").empty() || nBoxes > nBoxesBefore; }, kSlowMs));
            u.WaitFor([&](const DeskLook&) { return nBoxes > nBoxesBefore; }, kQuietMs);
            if (nBoxes > nBoxesBefore && firstBoxAtMs <= sentAtMs) {
                // The scan had ended before the Esc was given: its boxes answered and the line
                // given up, the round again.
                std::printf("the Esc came after the scan ended: the round again\n");
                for (int k = 0; k < 2; ++k) {
                    if (u.WaitFor([](const DeskLook& look) { return !look.Text("box").empty(); }, 3000)) {
                        ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
                    }
                    u.WaitFor([](const DeskLook& look) { return look.Text("box").empty(); }, kSlowMs);
                }
                ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs));
                ASSERT_TRUE(u.Keys({"alt+o", "l"})) << u.LastError();
                ASSERT_TRUE(u.WaitForStill("disconnect", kSlowMs));
                ASSERT_TRUE(u.Click(u.Look().places["disconnect"])) << u.LastError();
                ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("connected") == "no"; }, kSlowMs));
                firstBoxAtMs = 0;
                nBoxes = 0;
                continue;
            }
            ++nRounds;
            EXPECT_EQ(nBoxes, nBoxesBefore) << "a box after the cancel: " << u.Look().Text("box");
            // What the screen says is what is: nothing connected, the port closed, no read offered.
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("pane") == "none"; }, 2000))
                << u.Look().Describe();
            const DeskLook seen = u.Look();
            EXPECT_EQ(seen.Text("connected"), "no");
            EXPECT_EQ(seen.Text("port"), "closed");
            EXPECT_EQ(seen.Text("read"), "off");
            if (nBoxes > nBoxesBefore) {
                u.GiveUp();
                return;
            }
        }
        // The user tries a read: 操作 > 读参数 is grey, and nothing comes up.
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs));
        ASSERT_TRUE(u.Keys({"alt+o", "r"})) << u.LastError();
        EXPECT_FALSE(u.WaitFor([](const DeskLook& look) { return look.Text("main") != "active"; }, kQuietMs))
            << "a read came up: " << u.Look().Describe();
        ASSERT_TRUE(u.Keys({"Escape", "Escape"})) << u.LastError();
    };
    RunLoopEndedByLooks(user, bDone, script);
    SetMessageBoxHandler(std::move(previous));
    EXPECT_FALSE(user.GaveUp());
    EXPECT_EQ(nRounds, 3);
    EXPECT_EQ(g_bConnected, 0);
    EXPECT_EQ(g_strConnectedStations, "");
}
}  // namespace
