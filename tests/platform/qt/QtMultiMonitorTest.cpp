// The multi-station monitor on the screen: a 4600KR opening with stations 1 and 3 taken up and
// the other panels idle, rendered for a look.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ProcessState.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "platform/serial/VirtualSerialDevice.h"
#include "platform/test/TestDriver.h"
#include "QtTestSupport.h"
#include "res/Resource.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "tests/comm/ModbusLinkFixture.h"
#include "tests/support/SimLine.h"

namespace {
// Drives the four-panel monitor dialog on a simulated bus through three situations: a fresh
// opening, four running drives, and a scroll to the end of the station range. Each test builds the
// bus and a virtual COM1 line, opens the global link, fills the globals for series, connected
// stations and activity, and then calls DoModal. The checks sit in the driver.OnDialog handler,
// which runs inside DoModal and ends it by closing the dialog. They compare the Qt widgets behind
// the dialog's control IDs, which each panel supplies through Ids().
TEST(QtMultiMonitor, AnOpeningWithTwoPanelsTakenUp)
{
    ResetProcessState();
    ResetMessageQueue();
    CTestDriver driver;
    CSimBus bus;
    CVirtualSerialDevice line("COM1:", SimBusRemote(bus));
    // Station 2 is left out on purpose: panel 2 then has no drive, and its connect button must be
    // enabled.
    for (int nStation : {1, 3}) {
        CSimDrive& drive = bus.AddStation(nStation, ESimSeries::KR4600, "QXWKLPZC0010UW");
        drive.SetParameter("Cn", 27, 0);
    }
    g_strSeries = "4600KR";
    UseTestLineSettings(0);
    ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
    g_bConnected = 1;
    // The connected stations are kept as two-digit numbers, each followed by a space, so stations
    // 1 and 3 give "01 03 " with a trailing space.
    g_strConnectedStations = "01 03 ";
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    // Titles are indexed from zero: index 0 belongs to station 1 and appears after its number in
    // the caption of panel 1.
    g_strStationTitles.SetAt(0, G("1号泵"));

    CMultiMonitorDlg dlg;
    bool bChecked = false;
    driver.OnDialog(IDD_MULTI_MONITOR, [&](CDialog&) {
        Settle();
        QWidget* pDialog = W(&dlg);
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("监控所有站别"));
        auto* pCaption = qobject_cast<QLineEdit*>(W(dlg.GetDlgItem(dlg.Panel(1).Ids().nCaption)));
        ASSERT_NE(pCaption, nullptr);
        EXPECT_EQ(pCaption->text(), QString::fromUtf8("Station :01-1号泵"));
        // The terminals show their pictures, and no caption over them.
        for (int k : {1, 2}) {
            // Panel 1 has a station and panel 2 has none, so the pictures are checked in both
            // states.
            auto* pButton = qobject_cast<QPushButton*>(W(dlg.GetDlgItem(dlg.Panel(k).Ids().nRelayRA)));
            ASSERT_NE(pButton, nullptr);
            EXPECT_FALSE(pButton->icon().isNull());
            EXPECT_TRUE(pButton->text().isEmpty());
        }
        auto* pConnect2 = qobject_cast<QPushButton*>(W(dlg.GetDlgItem(dlg.Panel(2).Ids().nConnect)));
        ASSERT_NE(pConnect2, nullptr);
        EXPECT_TRUE(pConnect2->isEnabled());
        // Every control inside the window.
        for (QWidget* pChild : pDialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(pDialog->rect().contains(pChild->geometry())) << pChild->metaObject()->className();
        EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_multi_monitor_opening.png"))));
        bChecked = true;
        EXPECT_TRUE(driver.Close(dlg));
    });
    // The handler closes the dialog itself, and closing comes back as IDCANCEL. The flag checked
    // next shows that the handler got past its ASSERTs, which leave just the lambda when they
    // fail.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bChecked);
    // The link is global while the virtual line and the bus are locals, so it is closed before
    // they go out of scope.
    g_modbusLink.Close();
    ResetProcessState();
}
}  // namespace

namespace {
// Four running 4600KR drives in the panels, each at its own speed, one turning in reverse.
TEST(QtMultiMonitor, FourRunningPanels)
{
    ResetProcessState();
    ResetMessageQueue();
    CTestDriver driver;
    CSimBus bus;
    CVirtualSerialDevice line("COM1:", SimBusRemote(bus));
    const int kHertz[4] = {15, 30, 45, 60};
    for (int nStation = 1; nStation <= 4; ++nStation) {
        CSimDrive& drive = bus.AddStation(nStation, ESimSeries::KR4600, "QXWKLPZC0010UW");
        drive.SetParameter("Cn", 27, 0);
        // Each drive gets a different input terminal bit: stations 1 to 4 give 1, 2, 4 and 8.
        drive.Control().SetInputTerminals(std::uint16_t(1u << (nStation - 1)));
        // The set point is in hundredths of a hertz: station 2 gets 30 * 100 = 3000, and its panel
        // must later show 30.00.
        drive.Control().SetSetPoint(kHertz[nStation - 1] * 100);
        // The argument is true for station 3 alone, which makes it the drive that turns in
        // reverse.
        drive.Control().Run(nStation == 3);
    }
    g_strSeries = "4600KR";
    UseTestLineSettings(0);
    ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
    g_bConnected = 1;
    g_strConnectedStations = "01 02 03 04 ";
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    g_strStationTitles.SetAt(0, G("1号泵"));
    g_strStationTitles.SetAt(2, G("风机"));

    CMultiMonitorDlg dlg;
    bool bChecked = false;
    driver.OnDialog(IDD_MULTI_MONITOR, [&](CDialog&) {
        // Long enough for every drive to reach its speed, then one more round.
        driver.Advance(20000);
        Settle();
        QWidget* pDialog = W(&dlg);
        ASSERT_NE(pDialog, nullptr);
        for (int k = 1; k <= 4; ++k) {
            auto* pRun = qobject_cast<QLabel*>(W(dlg.GetDlgItem(dlg.Panel(k).Ids().nRunState)));
            ASSERT_NE(pRun, nullptr);
            EXPECT_EQ(pRun->text(), QString::fromUtf8("运转")) << k;
            auto* pOutput = qobject_cast<QLineEdit*>(W(dlg.GetDlgItem(dlg.Panel(k).Ids().nValue[0])));
            ASSERT_NE(pOutput, nullptr);
            // The expected text has no sign, so the reversed drive in panel 3 must show 45.00 like
            // a forward one.
            EXPECT_EQ(pOutput->text(), QString::number(kHertz[k - 1]) + QStringLiteral(".00")) << k;
        }
        EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_multi_monitor_running.png"))));
        bChecked = true;
        EXPECT_TRUE(driver.Close(dlg));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bChecked);
    // A message box during the run would mean that something was reported to the user, so none may
    // have been recorded.
    EXPECT_TRUE(driver.Boxes().empty());
    g_modbusLink.Close();
    ResetProcessState();
}
}  // namespace

namespace {
// The last position of the station window: stations 29 to 31 in panels 1 to 3, 29 running, and
// panel 4 standing for no station, without caption and with both its buttons disabled.
TEST(QtMultiMonitor, TheLastPosition)
{
    ResetProcessState();
    ResetMessageQueue();
    CTestDriver driver;
    CSimBus bus;
    CVirtualSerialDevice line("COM1:", SimBusRemote(bus));
    // Station 30 is neither on the bus nor in the connected list, so panel 2 stands for a station
    // without a drive. Station 1 belongs to the first position and is scrolled out of sight.
    for (int nStation : {1, 29, 31}) {
        CSimDrive& drive = bus.AddStation(nStation, ESimSeries::KR4600, "QXWKLPZC0010UW");
        drive.SetParameter("Cn", 27, 0);
        drive.Control().SetSetPoint(3000);
        if (nStation == 29)
            drive.Control().Run(false);
    }
    g_strSeries = "4600KR";
    UseTestLineSettings(0);
    ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
    g_bConnected = 1;
    g_strConnectedStations = "01 29 31 ";
    g_strActivity = ACTIVITY_MULTI_MONITOR;
    // Index 28 is station 29, as the titles count from zero.
    g_strStationTitles.SetAt(28, G("冷却塔"));

    CMultiMonitorDlg dlg;
    bool bChecked = false;
    driver.OnDialog(IDD_MULTI_MONITOR, [&](CDialog&) {
        // The three messages follow a drag of the scroll thumb: tracking, release at the position,
        // end of scrolling. Positions count from zero with four stations each, so position 7
        // starts at 7 * 4 + 1 = 29, and panel 4 would need station 32, one past the last.
        EXPECT_TRUE(driver.Scroll(dlg, IDC_MULTI_SCROLL, SB_THUMBTRACK, 7));
        EXPECT_TRUE(driver.Scroll(dlg, IDC_MULTI_SCROLL, SB_THUMBPOSITION, 7));
        EXPECT_TRUE(driver.Scroll(dlg, IDC_MULTI_SCROLL, SB_ENDSCROLL));
        // Time for the panels to poll their new stations after the scroll, and for station 29 to
        // be shown as running.
        driver.Advance(12000);
        Settle();
        QWidget* pDialog = W(&dlg);
        ASSERT_NE(pDialog, nullptr);
        auto* pCaption1 = qobject_cast<QLineEdit*>(W(dlg.GetDlgItem(dlg.Panel(1).Ids().nCaption)));
        auto* pCaption4 = qobject_cast<QLineEdit*>(W(dlg.GetDlgItem(dlg.Panel(4).Ids().nCaption)));
        ASSERT_NE(pCaption1, nullptr);
        ASSERT_NE(pCaption4, nullptr);
        EXPECT_EQ(pCaption1->text(), QString::fromUtf8("Station :29-冷却塔"));
        EXPECT_TRUE(pCaption4->text().isEmpty());
        for (UINT nID : {dlg.Panel(4).Ids().nConnect, dlg.Panel(4).Ids().nDisconnect}) {
            auto* pButton = qobject_cast<QPushButton*>(W(dlg.GetDlgItem(nID)));
            ASSERT_NE(pButton, nullptr);
            EXPECT_FALSE(pButton->isEnabled());
        }
        auto* pRun = qobject_cast<QLabel*>(W(dlg.GetDlgItem(dlg.Panel(1).Ids().nRunState)));
        ASSERT_NE(pRun, nullptr);
        EXPECT_EQ(pRun->text(), QString::fromUtf8("运转"));
        EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_multi_monitor_last_position.png"))));
        bChecked = true;
        EXPECT_TRUE(driver.Close(dlg));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bChecked);
    EXPECT_TRUE(driver.Boxes().empty());
    g_modbusLink.Close();
    ResetProcessState();
}
}  // namespace
