// The write to every station on a desktop, against the drive simulator program with the real
// clock. A user who cancels the walk (its 取消, or Alt+F4 on its window) while the program waits
// for a station whose drive is of another model gets the box that says so, and then the walk ends:
// his cancel was not lost under the box, and no later station is written. A user who clicks the
// document window's close box while the walk writes the document changes nothing: the document
// stays, and every station is written whole. A cancel given while a station is written shows at
// once that the walk is ending, and the window goes once that station is whole.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <atomic>
#include <csignal>
#include <string>

#include "DesktopWriteAll.h"
#include "platform/core/MessageBox.h"
#include "platform/qt/QtScreen.h"

namespace {
TEST_F(DesktopWriteAllTest, ACancelGivenWhileTheWalkWaitsIsTakenAfterABoxThatCameMeanwhile)
{
    // Station 1 is not connected (the walk names it and goes on), station 2 is a drive of another
    // model, station 3 one of the document's.
    CDriveSimProcess sim(SIGTERM);
    StartWithDocument(sim, {std::string("2:4600KR:") + kOtherModel, std::string("3:4600KR:") + kModel}, "02 03 ");
    ASSERT_FALSE(HasFailure());
    // Every box the program asks for, with the moment it asked.
    std::atomic<int> nBoxes{0};
    std::atomic<long long> lastBoxAtMs{0};
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        ++nBoxes;
        lastBoxAtMs = CDeskUser::NowMs();
        return CQtScreen::Get()->ShowMessageBox(r);
    });
    std::atomic<bool> bDone{false};
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        Look(look);
    });
    const std::string strStation2 = "写入参数到站别 02";
    // The cancel by the walk's 取消, then by Alt+F4 on its window; a round whose cancel reached
    // the program only after the box had come (a slow machine) is given again, a few times at most.
    int nRounds = 0;
    auto script = [&](CDeskUser& u) {
        for (int nTry = 0; nTry < 8 && nRounds < 2; ++nTry) {
            const bool bAltF4 = nRounds == 1;
            SCOPED_TRACE(std::string(bAltF4 ? "Alt+F4" : "取消") + ", try #" + std::to_string(nTry + 1));
            TakeLog(sim);
            const size_t nFrom = sim.Output().size();
            const int nBoxesBefore = nBoxes;
            StartWalk(u);
            if (HasFatalFailure())
                return;
            // While station 2's model is read: its caption shows from before the first read on.
            ASSERT_TRUE(u.WaitFor(
                [&](const DeskLook& look) {
                    return look.Text("walk") == strStation2 && look.Has("cancel") && look.Text("walk.active") == "yes";
                },
                kSlowMs))
                << u.Look().Describe();
            if (bAltF4) {
                ASSERT_TRUE(u.Keys({"alt+F4"})) << u.LastError();
            } else {
                ASSERT_TRUE(u.Click(u.Look().places["cancel"])) << u.LastError();
            }
            const long long sentAtMs = CDeskUser::NowMs();
            // The box that says station 2 is of another model, answered.
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return !look.Text("box").empty(); }, kSlowMs))
                << u.Look().Describe();
            EXPECT_EQ(u.Look().Text("box"), "机种不同！无法写入！");
            const bool bCameAfterTheBox = lastBoxAtMs <= sentAtMs;
            ASSERT_TRUE(u.Keys({"Return"})) << u.LastError();
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("box").empty(); }, kSlowMs))
                << u.Look().Describe();
            if (bCameAfterTheBox) {
                // The box was up before the cancel was given: the walk goes on, and ends.
                std::printf("the cancel came after the box: the round again\n");
                ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("running").empty(); }, kWalkMs))
                    << u.Look().Describe();
                continue;
            }
            ++nRounds;
            // The walk's window goes at its next step, and nothing is written after the box.
            EXPECT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("running").empty(); }, kSlowMs))
                << u.Look().Describe();
            TakeLog(sim);
            EXPECT_EQ(Requests(sim, nFrom, 3), 0) << sim.Output().substr(nFrom);
            EXPECT_EQ(nBoxes, nBoxesBefore + 1);
            if (HasFailure()) {
                u.GiveUp();
                return;
            }
        }
    };
    RunLoopEndedByLooks(user, bDone, script);
    SetMessageBoxHandler(std::move(previous));
    EXPECT_FALSE(user.GaveUp());
    EXPECT_EQ(nRounds, 2);
}

TEST_F(DesktopWriteAllTest, TheDocumentWindowsCloseBoxChangesNothingWhileTheWalkWritesTheDocument)
{
    CDriveSimProcess sim(SIGTERM);
    StartWithDocument(sim, {std::string("1-2:4600KR:") + kModel}, "01 02 ");
    ASSERT_FALSE(HasFailure());
    std::atomic<int> nBoxes{0};
    MessageBoxHandler previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        ++nBoxes;
        return CQtScreen::Get()->ShowMessageBox(r);
    });
    std::atomic<bool> bDone{false};
    CDeskUser user([&](DeskLook& look) {
        if (EndWhenUserDone(user, bDone))
            return;
        Look(look);
    });
    auto script = [&](CDeskUser& u) {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Has("document.close"); }, kSlowMs))
            << u.Look().Describe();
        TakeLog(sim);
        const size_t nFrom = sim.Output().size();
        StartWalk(u);
        if (HasFatalFailure())
            return;
        // Station 1's first write frame is on the line: the document window's close box.
        const std::string firstFrame = sim.Link() + " 01 10 01 01";
        ASSERT_TRUE(sim.WaitFor(firstFrame, kSlowMs, nFrom)) << sim.Output().substr(nFrom);
        ASSERT_TRUE(u.Click(u.Look().places["document.close"])) << u.LastError();
        // The walk writes both stations to the end; the document stays, and nothing is asked.
        ASSERT_TRUE(u.WaitFor(
            [&](const DeskLook& look) {
                TakeLog(sim);
                return look.Text("running").empty();
            },
            kWalkMs))
            << u.Look().Describe();
        TakeLog(sim);
        EXPECT_EQ(nBoxes, 0);
        EXPECT_EQ(u.Look().Text("document"), "open");
        const int nStation1 = Requests(sim, nFrom, 1);
        EXPECT_GT(nStation1, 30);
        EXPECT_EQ(Requests(sim, nFrom, 2), nStation1) << sim.Output().substr(nFrom);
        EXPECT_NE(sim.Output().find(sim.Link() + " 02 10 09 00 00 01 02 00 00", nFrom), std::string::npos)
            << "no enter command to station 2";
    };
    RunLoopEndedByLooks(user, bDone, script);
    SetMessageBoxHandler(std::move(previous));
    EXPECT_FALSE(user.GaveUp());
}

// 取消 clicked while station 2 is written: the window soon says that the walk is ending, its
// 取消 off, while the rest of station 2 is written; it goes only after station 2's last request
// (the enter command), and station 3 gets nothing.
TEST_F(DesktopWriteAllTest, ACancelWhileAStationIsWrittenShowsTheWalkEndingUntilThatStationsLastRequest)
{
    CancelWhileAStationIsWritten();
}
}  // namespace
