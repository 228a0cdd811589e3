#pragma once
// The write to every station on a desktop, against the drive simulator program with the real
// clock: the program connected to the simulated stations with a document open, what the user sees
// of the walk, and the steps a user takes, for the plain X desktop (DesktopWriteAllTest.cpp) and
// for XWayland (DesktopXWaylandTest.cpp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "DesktopTest.h"
#include "app/MainFrame.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/MessageBox.h"
#include "platform/sys/Gbk.h"
#include "res/Resource.h"
#include "state/ParameterStore.h"
#include "transfer/WriteAllDlg.h"

constexpr int kSlowMs = 30000;
// The longest a walk of two stations writing every group takes, on a loaded machine.
constexpr int kWalkMs = 180000;
const char kModel[] = "QXWKLPZC0050YR";
const char kOtherModel[] = "QXWKLPZC0010UW";

class DesktopWriteAllTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool"});
    }

    // The drives, the program on their line with the stations connected, and a new document of the
    // model, as File New makes it (its values the model's factory settings).
    void StartWithDocument(CDriveSimProcess& sim, const std::vector<std::string>& drives, const std::string& connected)
    {
        std::vector<std::string> args;
        for (const std::string& drive : drives)
            args.insert(args.end(), {"--station", drive});
        ASSERT_TRUE(sim.Launch(args));
        StartOn(sim, connected);
        m_pMain = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
        ASSERT_NE(m_pMain, nullptr);
        g_strModel = kModel;
        g_bNewDocument = 1;
        g_nDocKind = DOC_PARAMETERS;
        g_strActivity = Utf8ToGbk("创建新文档...");
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
        g_bModified = 0;
        Settle();
    }

    // What the user sees of the program: the main window, the write dialog's controls, the walk's
    // window, its caption and Cancel, a box, the document window's close box.
    void Look(DeskLook& look)
    {
        if (W(m_pMain)->isActiveWindow())
            look.texts["main"] = "active";
        for (auto [name, id] : {std::pair{"all", IDC_WRITE_ALL}, {"ok", IDOK}}) {
            if (QWidget* pControl = ModalControl(IDD_WRITE_PARAMS, id))
                PlaceOf(look, name, pControl);
        }
        if (CWriteAllDlg::IsWalkRunning() && g_pWriteAllDlg->IsWindowVisible()) {
            QWidget* pWalk = W(g_pWriteAllDlg);
            look.texts["walk"] = pWalk->windowTitle().toStdString();
            if (pWalk->isActiveWindow())
                look.texts["walk.active"] = "yes";
            if (QWidget* pCancel = W(g_pWriteAllDlg->GetDlgItem(IDCANCEL))) {
                PlaceOf(look, "cancel", pCancel);
                if (pCancel->isEnabled())
                    look.texts["cancel.enabled"] = "yes";
            }
        }
        if (CWriteAllDlg::IsWalkRunning())
            look.texts["running"] = "yes";
        if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox(); pBox && pBox->isVisible())
            look.texts["box"] = pBox->text().toStdString();
        if (m_pMain->MDIGetActive())
            look.texts["document"] = "open";
        LookAtDocumentClose(look, m_pMain);
    }

    // A control's place on the screen as the program sees it (name), and in its window (name.inside,
    // in the window of X id name.window), which a window manager may place elsewhere than the
    // program was told.
    static void PlaceOf(DeskLook& look, const std::string& name, QWidget* pControl)
    {
        look.places[name] = QRect(pControl->mapToGlobal(QPoint(0, 0)), pControl->size());
        QWidget* pTop = pControl->window();
        if (pTop->windowHandle() && pTop->windowHandle()->handle()) {
            look.places[name + ".inside"] = QRect(pControl->mapTo(pTop, QPoint(0, 0)), pControl->size());
            look.texts[name + ".window"] = std::to_string(pTop->windowHandle()->winId());
        }
    }
    // A click of the user's on the control that the look names.
    virtual bool ClickOn(CDeskUser& u, const std::string& name) { return u.Click(u.Look().places[name]); }

    // 操作 > 写参数, 所有变频器, 确定: the walk starts.
    void StartWalk(CDeskUser& u)
    {
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("main") == "active"; }, kSlowMs))
            << u.Look().Describe();
        ASSERT_TRUE(u.Keys({"alt+o", "w"})) << u.LastError();
        ASSERT_TRUE(u.WaitForStill("all", kSlowMs)) << u.Look().Describe();
        ASSERT_TRUE(ClickOn(u, "all")) << u.LastError();
        ASSERT_TRUE(u.WaitForStill("ok", kSlowMs)) << u.Look().Describe();
        ASSERT_TRUE(ClickOn(u, "ok")) << u.LastError();
        ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return !look.Text("running").empty(); }, kSlowMs))
            << u.Look().Describe();
    }

    // The requests the line carried to the station since the output's offset nFrom, from the
    // simulator's log ("<time> <link> <request> -> <reply>"). Read on the user's thread, which
    // takes the log as it comes.
    static int Requests(CDriveSimProcess& sim, size_t nFrom, int nStation)
    {
        char szHead[8];
        std::snprintf(szHead, sizeof szHead, " %02X ", unsigned(nStation));
        const std::string head = sim.Link() + szHead;
        int n = 0;
        for (size_t at = sim.Output().find(head, nFrom); at != std::string::npos; at = sim.Output().find(head, at + 1))
            ++n;
        return n;
    }
    // Takes what the simulator has logged so far (it would stop once its pipe is full): reads until
    // nothing more comes for a moment.
    static void TakeLog(CDriveSimProcess& sim) { sim.WaitFor("\x01", 20, sim.Output().size()); }

    // 取消 clicked while station 2 is written: the window soon says that the walk is ending, its
    // 取消 off, while the rest of station 2 is written; it goes only after station 2's last request
    // (the enter command), and station 3 gets nothing.
    void CancelWhileAStationIsWritten()
    {
        CDriveSimProcess sim(SIGTERM);
        StartWithDocument(sim, {std::string("1-3:4600KR:") + kModel}, "01 02 03 ");
        ASSERT_FALSE(HasFailure());
        std::atomic<bool> bDone{false};
        CDeskUser user([&](DeskLook& look) {
            if (EndWhenUserDone(user, bDone))
                return;
            Look(look);
        });
        const std::string strEnding = "写完站别 02 后取消";
        auto script = [&](CDeskUser& u) {
            TakeLog(sim);
            const size_t nFrom = sim.Output().size();
            StartWalk(u);
            if (HasFatalFailure())
                return;
            // Station 2's first write frame is on the line.
            ASSERT_TRUE(sim.WaitFor(sim.Link() + " 02 10 01 01", kSlowMs, nFrom)) << sim.Output().substr(nFrom);
            ASSERT_TRUE(ClickOn(u, "cancel")) << u.LastError();
            ASSERT_TRUE(u.WaitFor([&](const DeskLook& look) { return look.Text("walk") == strEnding; }, kSlowMs))
                << u.Look().Describe();
            EXPECT_EQ(u.Look().Text("cancel.enabled"), "");
            const std::string enter = sim.Link() + " 02 10 09 00 00 01 02 00 00";
            TakeLog(sim);
            EXPECT_EQ(sim.Output().find(enter, nFrom), std::string::npos) << "the walk showed its end after it";
            ASSERT_TRUE(u.WaitFor([](const DeskLook& look) { return look.Text("running").empty(); }, kWalkMs))
                << u.Look().Describe();
            TakeLog(sim);
            EXPECT_NE(sim.Output().find(enter, nFrom), std::string::npos) << sim.Output().substr(nFrom);
            EXPECT_EQ(Requests(sim, nFrom, 2), Requests(sim, nFrom, 1));
            EXPECT_EQ(Requests(sim, nFrom, 3), 0) << sim.Output().substr(nFrom);
        };
        RunLoopEndedByLooks(user, bDone, script);
        EXPECT_FALSE(user.GaveUp());
    }

    CMainFrame* m_pMain = nullptr;
};
