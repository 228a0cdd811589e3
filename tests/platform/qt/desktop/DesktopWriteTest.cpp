// A write to a station list on a desktop, against the drive simulator program with the real
// clock: a 4600KR document read from station 1, whose drive is in Drive mode, written back to it
// with every group. The user clicks the document window's close box (the right end of the menu
// bar, the window maximised) while the program waits for the drive's status. The boxes that say
// the drive refuses Sn and Cn come up over it: the click was given to a window they block, and
// nothing comes of it. The document stays through each box and after the job, and the drive gets
// the document's An and Bn parameters.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QWidget>
#include <atomic>
#include <csignal>
#include <mutex>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "app/MainFrame.h"
#include "platform/core/MessageBox.h"
#include "platform/sys/Gbk.h"
#include "res/Resource.h"
#include "state/MainFrameState.h"
#include "transfer/WriteJob.h"

namespace {
constexpr int kSlowMs = 30000;
// The longest the job takes after its boxes (14 frames), on a loaded machine.
constexpr int kJobMs = 120000;

class DesktopWriteTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool"});
    }

    // What the user sees: the main window, the write dialog's OK, a box, the document window and its
    // close box, the toolbar greyed while the job runs.
    void Look(DeskLook& look)
    {
        if (W(m_pMain)->isActiveWindow())
            look.texts["main"] = "active";
        if (QWidget* pOk = ModalControl(IDD_WRITE_PARAMS, IDOK))
            look.places["ok"] = QRect(pOk->mapToGlobal(QPoint(0, 0)), pOk->size());
        if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox(); pBox && pBox->isVisible())
            look.texts["box"] = pBox->text().toStdString();
        if (m_pMain->MDIGetActive())
            look.texts["document"] = "open";
        if (m_pMain->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(ID_WRITE_PARAMS))
            look.texts["job"] = "running";
        LookAtDocumentClose(look, m_pMain);
    }

    // The write requests to station 1 in the simulator's log from the output's offset nFrom on
    // ("<time> <link> <request> -> <reply>"), each without its CRC. Read on the user's thread.
    static std::vector<std::string> WritesToStation1(const CDriveSimProcess& sim, size_t nFrom)
    {
        const std::string head = sim.Link() + " 01 10 ";
        std::vector<std::string> writes;
        for (size_t at = sim.Output().find(head, nFrom); at != std::string::npos;
             at = sim.Output().find(head, at + 1)) {
            const size_t from = at + sim.Link().size() + 1;
            const size_t end = sim.Output().find(" ->", from);
            if (end == std::string::npos || end < from + 6)
                break;
            writes.push_back(sim.Output().substr(from, end - from - 6));
        }
        return writes;
    }
    // Takes what the simulator has logged so far: reads until nothing more comes for a moment.
    static void TakeLog(CDriveSimProcess& sim) { sim.WaitFor("\x01", 20, sim.Output().size()); }

    CMainFrame* m_pMain = nullptr;
};

// A write body ("0400000810...") as the simulator logs its request to station 1, CRC left out.
std::string LoggedWrite(const std::string& strBody)
{
    std::string logged = "01 10";
    for (size_t i = 0; i + 1 < strBody.size(); i += 2)
        logged += " " + strBody.substr(i, 2);
    return logged;
}

TEST_F(DesktopWriteTest, TheDocumentWindowsCloseBoxClickedAtTheStatusReadLeavesTheDocumentToTheJob)
{
    CDriveSimProcess sim(SIGTERM);
    // An-01 to An-03 at 7.00, 8.00 and 9.00 Hz: words no blank text gives.
    ASSERT_TRUE(sim.Launch({"--station", "1:4600KR:QXWKLPZC0050YR", "--reg", "1:An-01=02BC,0320,0384", "--mode", "1:DRV"}));
    StartOn(sim, "01 ");
    m_pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    ASSERT_NE(m_pMain, nullptr);
    // The document, read from station 1 with every group (its window maximised).
    g_strDocStation = "01";
    g_strActivity = Utf8ToGbk("读参数...");
    CMainFrameState& frame = MainFrameState();
    frame.m_bGroupSn = frame.m_bGroupCn = frame.m_bGroupAn = frame.m_bGroupBn = 1;
    m_pMain->ReadDriveParams();
    Settle();
    ASSERT_NE(m_pMain->MDIGetActive(), nullptr);
    ASSERT_EQ(GbkToUtf8(g_strActivity), "变频器读出数据");
    // What the drive is to get: the frames of the document's An and Bn parameters.
    std::vector<std::string> expected;
    {
        CWriteJob::GroupBodies bodies[GROUP_COUNT];
        ASSERT_TRUE(CWriteJob::BuildStationWrites(SERIES_4600KR, {GROUP_AN, GROUP_BN}, bodies));
        for (ParameterGroup nGroup : {GROUP_AN, GROUP_BN})
            for (const std::string& strBody : bodies[nGroup].free)
                expected.push_back(LoggedWrite(strBody));
        ASSERT_EQ(expected.size(), 14u);
    }

    // Every box: when the program asked for it, its text, and whether the document was there when
    // it came up and when it was answered.
    struct SeenBox {
        std::string text;
        long long nAskedMs;
        bool bOpenAsked, bOpenAnswered;
    };
    std::mutex mutex;
    std::vector<SeenBox> seen;
    std::atomic<int> nAnswered{0};
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back({GbkToUtf8(r.text), CDeskUser::NowMs(), m_pMain->MDIGetActive() != nullptr, false});
        }
        const int answer = CQtScreen::Get()->ShowMessageBox(r);
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.back().bOpenAnswered = m_pMain->MDIGetActive() != nullptr;
        }
        ++nAnswered;
        return answer;
    });
    auto seenSince = [&](int nFirst) {
        std::lock_guard<std::mutex> lock(mutex);
        return std::vector<SeenBox>(seen.begin() + nFirst, seen.end());
    };
    auto seenCount = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return int(seen.size());
    };
    // The text of the box asked for and not yet answered, if any.
    auto pendingBox = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return nAnswered < int(seen.size()) ? seen[size_t(nAnswered)].text : std::string();
    };

    std::atomic<bool> bDone{false};
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        Look(look);
    });
    const std::string statusRead = sim.Link() + " 01 03 00 20 00 01";
    bool bCounted = false;
    auto script = [&](CDeskUser& u) {
        // A round whose click reached the program only after the first box had come (a slow
        // machine) is given again: the box was then on the screen, and Qt kept the click from the
        // window it blocks.
        for (int nTry = 0; nTry < 6 && !bCounted; ++nTry) {
            SCOPED_TRACE("try #" + std::to_string(nTry + 1));
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& look) {
                    return look.Text("main") == "active" && look.Has("document.close") && look.Text("job").empty();
                },
                kSlowMs))
                << u.Look().Describe();
            const QRect close = u.Look().places["document.close"];
            TakeLog(sim);
            const size_t nFrom = sim.Output().size();
            const int nBoxesBefore = seenCount();
            // 操作 > 写参数: station 1 and every group, as the dialog opens.
            ASSERT_TRUE(u.Keys({"alt+o", "w"})) << u.LastError();
            ASSERT_TRUE(u.WaitForStill("ok", kSlowMs)) << u.Look().Describe();
            ASSERT_TRUE(u.Click(u.Look().places["ok"])) << u.LastError();
            // The pointer on the close box; the click once the drive's status is asked for.
            ASSERT_TRUE(u.Xdotool({"mousemove", std::to_string(close.center().x()), std::to_string(close.center().y())}))
                << u.LastError();
            ASSERT_TRUE(sim.WaitFor(statusRead, kSlowMs, nFrom)) << sim.Output().substr(nFrom);
            ASSERT_TRUE(u.Xdotool({"click", "1"})) << u.LastError();
            const long long nClickedMs = CDeskUser::NowMs();
            // Each box answered once it is on the screen, until the job is over.
            for (;;) {
                ASSERT_TRUE(u.WaitFor(
                    [&](const DeskLook& look) {
                        const std::string pending = pendingBox();
                        return pending.empty() ? look.Text("job").empty() : look.Text("box") == pending;
                    },
                    kJobMs))
                    << u.Look().Describe();
                const int nBefore = nAnswered;
                if (nBefore == seenCount())
                    break;
                ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
                ASSERT_TRUE(u.WaitFor([&](const DeskLook&) { return nAnswered > nBefore; }, kSlowMs))
                    << u.Look().Describe();
            }
            TakeLog(sim);
            const std::vector<SeenBox> boxes = seenSince(nBoxesBefore);
            ASSERT_FALSE(boxes.empty()) << sim.Output().substr(nFrom);
            if (boxes.front().nAskedMs <= nClickedMs) {
                std::printf("the click came after the box: the round again\n");
                continue;
            }
            bCounted = true;
            std::vector<std::string> texts;
            for (const SeenBox& box : boxes) {
                texts.push_back(box.text);
                EXPECT_TRUE(box.bOpenAsked) << box.text << ": the document was gone when the box came";
                EXPECT_TRUE(box.bOpenAnswered) << box.text << ": the document went under the box";
            }
            EXPECT_EQ(texts, (std::vector<std::string>{"Drive模式，Sn参数无法写入！", "Drive模式，Cn参数无法写入！"}));
            EXPECT_EQ(u.Look().Text("document"), "open");
            EXPECT_EQ(WritesToStation1(sim, nFrom), expected) << sim.Output().substr(nFrom);
            if (HasFailure())
                u.GiveUp();
        }
    };
    RunLoopEndedByLooks(user, bDone, script);
    SetMessageBoxHandler(std::move(previous));
    EXPECT_FALSE(user.GaveUp());
    EXPECT_TRUE(bCounted) << "the click never came before the first box";
    EXPECT_NE(m_pMain->MDIGetActive(), nullptr);
}
}  // namespace
