// A read on the screen: the progress window over the main window while a group is read, and the
// document the read makes, saved as pictures for a person to check.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QtTest/QTest>

#include "app/MainFrame.h"
#include "app/ParvituneView.h"
#include "state/MainFrameState.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/core/Clock.h"
#include "platform/serial/VirtualSerialDevice.h"
#include "QtProgramTest.h"
#include "QtProgressGrab.h"
#include "tests/support/SimLine.h"

namespace {
using QtReadDocumentTest = QtProgramTest;

TEST_F(QtReadDocumentTest, AReadShowsItsProgressAndThenTheDrivesParameters)
{
    auto* pMain = dynamic_cast<CMainFrame*>(Start());
    ASSERT_NE(pMain, nullptr);
    pMain->ShowWindow(SW_RESTORE);
    pMain->MoveWindow(0, 0, 1100, 760);
    Settle();

    // A 4700HL drive on a virtual line, read on the virtual clock.
    CVirtualClockScope clock;
    CSimBus bus;
    CSimDrive& drive = bus.AddStation(3, ESimSeries::HL4700, "QXWHLPZE0025UW");
    drive.SetParameter("Cn", 1, 2200);
    drive.SetParameter("Cn", 2, 600);
    bool bGrabbed = false;
    CVirtualSerialDevice line("COM1:", [&](const std::vector<BYTE>& request, std::uint64_t atMicros) {
        // The window of the Cn group, halfway through it.
        if (!bGrabbed && request.size() > 3 && request[2] == 0x02 && request[3] == 0x23)
            bGrabbed = GrabProgressWindow("读取Cn参数从站别 03", TestPicture(QStringLiteral("qt_read_progress.png")));
        return SimBusRemote(bus)(request, atMicros);
    });
    g_strSeries = "4700HL";
    g_nBaudIndex = 3;
    g_nDataBitsIndex = 1;
    g_nParityIndex = 2;
    ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
    g_strDocStation = "03";
    g_strActivity = ACTIVITY_READ_PARAMS;
    CMainFrameState& frame = MainFrameState();
    frame.m_bGroupSn = frame.m_bGroupCn = frame.m_bGroupAn = frame.m_bGroupBn = frame.m_bGroupOn = 1;
    pMain->ReadDriveParams();
    Settle();
    theApp.OnIdle(0);
    Settle();
    EXPECT_TRUE(bGrabbed);
    EXPECT_EQ(g_strActivity, G("变频器读出数据"));

    CMDIChildWnd* pChild = pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    auto* pView = dynamic_cast<CParvituneView*>(pChild->GetActiveView());
    ASSERT_NE(pView, nullptr);
    // The Cn page, whose first values came from the drive.
    auto* pTabs = W(&pView->m_tabPages)->findChild<QTabBar*>();
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(pTabs->count(), 5);
    QTest::mouseClick(pTabs, Qt::LeftButton, {}, pTabs->tabRect(1).center());
    Settle();
    EXPECT_TRUE(W(&pView->m_pageCn)->isVisible());
    EXPECT_TRUE(W(pMain)->grab().save(TestPicture(QStringLiteral("qt_read_document.png"))));
    g_modbusLink.Close();
}
}  // namespace
