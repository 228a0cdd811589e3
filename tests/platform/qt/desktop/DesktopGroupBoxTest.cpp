// A group box on a desktop takes no mouse: the drive comparison's station list, which lies under
// the group box that comes after it in the template, opens by a real click, takes a choice by a
// click on its list and by the wheel, and the dialog ends by a click on OK (xdotool, the user then
// keeping still).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QtTest/QTest>
#include <atomic>
#include <string>

#include "compare/CompareDriveDlg.h"
#include "DesktopTest.h"
#include "res/Resource.h"
#include "tests/support/DeskUser.h"

namespace {
// From the user's input to its effect: the program waits on nothing here.
constexpr int kEffectMs = 2000;
// A window to come up and be given the keys on a loaded machine.
constexpr int kSlowMs = 20000;
constexpr int kTries = 5;

class DesktopGroupBoxTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool"});
    }
};

TEST_F(DesktopGroupBoxTest, TheStationListUnderTheDriveComparisonsGroupBoxTakesTheMouse)
{
    ASSERT_NE(StartRestored(), nullptr);
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE("try #" + std::to_string(i + 1));
        g_strConnectedStations = "12 03 07 ";
        CCompareDriveDlg dlg(AfxGetMainWnd());
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            if (user.GaveUp() && dlg.GetSafeHwnd()) {
                if (auto* pBox = qobject_cast<QComboBox*>(W(&dlg.m_cbStation)))
                    pBox->hidePopup();
                ::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE);
            }
            QWidget* pWindow = dlg.GetSafeHwnd() ? W(&dlg) : nullptr;
            auto* pBox = pWindow ? qobject_cast<QComboBox*>(W(&dlg.m_cbStation)) : nullptr;
            if (!pBox || !pWindow->isVisible())
                return;
            if (pWindow->isActiveWindow() || QApplication::activePopupWidget())
                look.texts["dialog"] = "active";
            look.places["station"] = QRect(pBox->mapToGlobal(QPoint(0, 0)), pBox->size());
            if (QWidget* pOk = W(dlg.GetDlgItem(IDOK)))
                look.places["ok"] = QRect(pOk->mapToGlobal(QPoint(0, 0)), pOk->size());
            const int nSel = dlg.m_cbStation.GetCurSel();
            look.texts["station"] = nSel >= 0 ? dlg.m_cbStation.GetLBText(nSel) : std::string();
            look.texts["station.shown"] = pBox->currentText().toStdString();
            look.texts["focus"] = CWnd::GetFocus() == &dlg.m_cbStation ? "station" : "";
            QAbstractItemView* pView = pBox->view();
            look.texts["list"] = pView->isVisible() ? "open" : "closed";
            if (pView->isVisible()) {
                const QRect item = pView->visualRect(pBox->model()->index(2, 0));
                look.places["item12"] = QRect(pView->viewport()->mapToGlobal(item.topLeft()), item.size());
            }
        });
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("dialog") == "active"; }, kSlowMs));
            QRect station;
            ASSERT_TRUE(u.WaitForStill("station", kSlowMs, &station));
            ASSERT_EQ(u.Look().Text("station"), "03");
            // A click on the box drops its list and gives it the focus.
            ASSERT_TRUE(u.Click(station)) << u.LastError();
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& l) { return l.Text("list") == "open" && l.Text("focus") == "station"; }, kEffectMs))
                << "a click did not drop the list: " << u.Look().Describe();
            // A click on an item of the list chooses it.
            QRect item;
            ASSERT_TRUE(u.WaitForStill("item12", kEffectMs, &item));
            ASSERT_TRUE(u.Click(item)) << u.LastError();
            EXPECT_TRUE(u.WaitFor(
                [](const DeskLook& l) {
                    return l.Text("list") == "closed" && l.Text("station") == "12" && l.Text("station.shown") == "12";
                },
                kEffectMs))
                << "a click on the list's item did not choose it: " << u.Look().Describe();
            // A notch of the wheel over the box: the station before.
            ASSERT_TRUE(u.Wheel(station, 1)) << u.LastError();
            EXPECT_TRUE(u.WaitFor(
                [](const DeskLook& l) { return l.Text("station") == "07" && l.Text("station.shown") == "07"; },
                kEffectMs))
                << "the wheel did not step the choice: " << u.Look().Describe();
            QRect ok;
            ASSERT_TRUE(u.WaitForStill("ok", kEffectMs, &ok));
            ASSERT_TRUE(u.Click(ok)) << u.LastError();
            EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs));
        });
        EXPECT_FALSE(user.GaveUp());
        EXPECT_EQ(dlg.m_strStationHex, "07");
    }
}
}  // namespace
