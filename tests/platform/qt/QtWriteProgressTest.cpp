// A 4600VT write on the screen: the progress window over the main window at the last frame of a
// station, saved as a picture for a person to check.
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "platform/core/Clock.h"
#include "platform/serial/VirtualSerialDevice.h"
#include "QtProgramTest.h"
#include "QtProgressGrab.h"
#include "tests/comm/ModbusLinkFixture.h"
#include "tests/support/SimLine.h"

namespace {
using QtWriteProgressTest = QtProgramTest;

TEST_F(QtWriteProgressTest, TheLastFrameOfAStationShowsAFullBar)
{
    auto* pMain = dynamic_cast<CMainFrame*>(Start());
    ASSERT_NE(pMain, nullptr);
    pMain->ShowWindow(SW_RESTORE);
    pMain->MoveWindow(0, 0, 1100, 760);
    Settle();

    CVirtualClockScope clock;
    CSimBus bus;
    bus.AddStation(10, ESimSeries::VT4600, "QXWVLRZE0002YR");
    bool bGrabbed = false;
    CVirtualSerialDevice line("COM1:", [&](const std::vector<BYTE>& request, std::uint64_t atMicros) {
        // The frame of Pn-78, the station's last.
        if (request.size() > 3 && request[1] == 0x10 && request[2] == 0x01 && request[3] == 0x4F)
            bGrabbed = GrabProgressWindow("写入Pn参数到站别0A", TestPicture(QStringLiteral("qt_write_progress.png")));
        return SimBusRemote(bus)(request, atMicros);
    });
    g_strSeries = "4600VT";
    g_strModel = "QXWVLRZE0002YR";
    UseTestLineSettings(0);
    ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
    g_bConnected = 1;
    g_strConnectedStations = "10 ";
    g_strPnValues.SetAt(69, "10");
    MainFrameState().m_strWriteStations = "10";
    pMain->WriteDriveParamsVT();
    Settle();
    EXPECT_TRUE(bGrabbed);
    EXPECT_EQ(bus.Station(10)->Control().EnterCount(), 1);
    g_bConnected = 0;
    g_modbusLink.Close();
}
}  // namespace
