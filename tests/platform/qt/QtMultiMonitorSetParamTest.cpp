// A panel's parameter setting refused on the screen: a 4600KR drive in Drive mode takes no Sn
// value; the refusal's box with its warning icon, and the panel afterwards, rendered for a look.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>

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
// Opens the monitor dialog modally on one simulated drive and tries to write a parameter that the
// drive's mode forbids. The handler given to driver.OnDialog does the work while DoModal is
// running: it lets time pass, stops the poll timers, types a value and clicks the set button. A
// second callback, queued with driver.Then, inspects the message box and closes it. The series,
// the station list and the activity are globals set before the dialog is built, so the process
// state is reset at both ends.
TEST(QtMultiMonitorSetParam, ADriveModeRefusalOnThePanel)
{
    ResetProcessState();
    ResetMessageQueue();
    CTestDriver driver;
    CSimBus bus;
    CVirtualSerialDevice line("COM1:", SimBusRemote(bus));
    CSimDrive& drive = bus.AddStation(1, ESimSeries::KR4600, "QXWKLPZC0010UW");
    drive.SetParameter("Cn", 27, 0);
    drive.Control().SetDriveMode(true);
    g_strSeries = "4600KR";
    UseTestLineSettings(0);
    ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
    g_bConnected = 1;
    g_strConnectedStations = "01 ";
    g_strActivity = ACTIVITY_MULTI_MONITOR;

    CMultiMonitorDlg dlg;
    // An ASSERT inside a lambda leaves just that lambda, not the test. The flag is set after the
    // handler's last ASSERT, so a handler that stopped early or never ran is caught after DoModal.
    bool bChecked = false;
    driver.OnDialog(IDD_MULTI_MONITOR, [&](CDialog&) {
        driver.Advance(2000);
        // The timers have had their time in the Advance above and are killed here to keep timed
        // polls out of the entry and the box. The loop relies on the four timer IDs being
        // consecutive.
        for (UINT nID = CMultiMonitorDlg::IDT_POLL_PANEL1; nID <= CMultiMonitorDlg::IDT_POLL_PANEL4; ++nID)
            dlg.KillTimer(nID);
        MonitorPanel& panel = dlg.Panel(1);
        EXPECT_TRUE(driver.Select(dlg, panel.Ids().nParamCombo, panel.m_comboParam.FindStringExact(-1, "Sn-05")));
        EXPECT_TRUE(driver.Type(dlg, panel.Ids().nSetValue, "1"));
        Settle();
        QWidget* pDialog = W(&dlg);
        ASSERT_NE(pDialog, nullptr);
        // The box on the screen, as the program shows it.
        MessageBoxHandler previous =
            SetMessageBoxHandler([](const MessageBoxRequest& r) { return CQtScreen::Get()->ShowMessageBox(r); });
        bool bBoxSeen = false;
        // Queued before the click, because the click returns after the box has closed; the box can
        // be examined only from a callback that runs meanwhile.
        driver.Then([&] {
            Settle();
            QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
            ASSERT_NE(pBox, nullptr);
            EXPECT_TRUE(pBox->isVisible());
            EXPECT_EQ(pBox->text(), QString::fromUtf8("Drive模式，Sn参数无法写入！"));
            EXPECT_EQ(pBox->icon(), QMessageBox::Warning);
            EXPECT_TRUE(pBox->grab().save(TestPicture(QStringLiteral("qt_multi_monitor_refusal_box.png"))));
            bBoxSeen = true;
            ASSERT_EQ(pBox->buttons().size(), 1);
            // Pressing the sole button closes the box, which lets the click that raised it finish.
            pBox->buttons().front()->click();
        });
        EXPECT_TRUE(driver.Click(dlg, panel.Ids().nSetParam));
        SetMessageBoxHandler(std::move(previous));
        EXPECT_TRUE(bBoxSeen);
        Settle();
        // Nothing was set: the panel shows the value its poll read, the entry stays typed.
        auto* pValue = qobject_cast<QLineEdit*>(W(dlg.GetDlgItem(panel.Ids().nParamValue)));
        ASSERT_NE(pValue, nullptr);
        EXPECT_EQ(pValue->text(), QStringLiteral("006"));
        auto* pEntry = qobject_cast<QLineEdit*>(W(dlg.GetDlgItem(panel.Ids().nSetValue)));
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->text(), QStringLiteral("1"));
        EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_multi_monitor_refusal.png"))));
        bChecked = true;
        EXPECT_TRUE(driver.Close(dlg));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bChecked);
    g_modbusLink.Close();
    ResetProcessState();
}
}  // namespace
