// The single-station monitor on the screen, watching a 4600KR drive it has started: its state
// texts, values, LED pictures and rows at their places, rendered for a look.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/ProcessState.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "monitor/single/SingleMonitorDlg.h"
#include "platform/serial/VirtualSerialDevice.h"
#include "platform/test/TestDriver.h"
#include "QtTestSupport.h"
#include "res/Resource.h"
#include "tests/comm/ModbusLinkFixture.h"
#include "tests/support/SimLine.h"

namespace {
QString Shown(CDialog& dlg, UINT nID)
{
    QWidget* pWidget = W(dlg.GetDlgItem(nID));
    if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget))
        return pEdit->text();
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        return pLabel->text();
    return QString();
}

TEST(QtSingleMonitor, ARunningDriveOnTheScreen)
{
    ResetProcessState();
    ResetMessageQueue();
    CTestDriver driver;
    CSimBus bus;
    CVirtualSerialDevice line("COM1:", SimBusRemote(bus));
    CSimDrive& drive = bus.AddStation(5, ESimSeries::KR4600, "QXWKLPZC0010UW");
    drive.SetParameter("Cn", 27, 0);
    drive.Control().SetInputTerminals(0x0015);  // S1, S3, S5 wired on
    drive.SetRegister(0x002F, 0x0005);          // RA and DO2 closed
    g_strSeries = "4600KR";
    UseTestLineSettings(0);
    ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
    g_bConnected = 1;
    g_strActivity = ACTIVITY_SINGLE_MONITOR;
    g_strStationTitles.SetAt(4, G("1号泵"));
    MainFrameState().m_strMonitorStation = "05";

    CSingleMonitorDlg dlg;
    bool bChecked = false;
    driver.OnDialog(IDD_SINGLE_MONITOR, [&](CDialog&) {
        // Started from the window: its set-point, then the run command.
        EXPECT_TRUE(driver.Type(dlg, IDC_MONITOR_FREQ_ENTRY, "45"));
        EXPECT_TRUE(driver.Click(dlg, IDC_MONITOR_APPLY_FREQ));
        EXPECT_TRUE(driver.Click(dlg, IDC_MONITOR_RUN));
        // The Cn-02 value as the chosen parameter; 10 s: the motor has reached its 45 Hz.
        EXPECT_TRUE(driver.Select(dlg, IDC_MONITOR_FUNCTION, dlg.m_comboFunction.FindStringExact(-1, "Cn-02")));
        driver.Advance(10000);
        Settle();
        QWidget* pDialog = W(&dlg);
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("Station: 05-1号泵"));
        EXPECT_EQ(Shown(dlg, IDC_MONITOR_RUN_TEXT), QString::fromUtf8("运转"));
        EXPECT_EQ(Shown(dlg, IDC_MONITOR_MODE_TEXT), QStringLiteral("PRG"));
        EXPECT_EQ(Shown(dlg, IDC_MONITOR_DIR_TEXT), QString::fromUtf8("正转>>"));
        EXPECT_EQ(Shown(dlg, IDC_MONITOR_SET_FREQ), QStringLiteral("45.00"));
        EXPECT_EQ(Shown(dlg, IDC_MONITOR_VALUE1), QStringLiteral("45.00"));
        EXPECT_EQ(Shown(dlg, IDC_MONITOR_PARAM_VALUE), QStringLiteral("60.0"));
        EXPECT_EQ(Shown(dlg, IDC_MONITOR_LABEL1 + 2), QString::fromUtf8("PG速度回授"));
        // Each LED shows its picture, lit or not, and no caption over it.
        for (UINT id : {IDC_MONITOR_S1, IDC_MONITOR_S2, IDC_MONITOR_RA, IDC_MONITOR_DO1, IDC_MONITOR_DO2}) {
            auto* pButton = qobject_cast<QPushButton*>(W(dlg.GetDlgItem(id)));
            ASSERT_NE(pButton, nullptr) << id;
            EXPECT_FALSE(pButton->icon().isNull()) << id;
            EXPECT_TRUE(pButton->text().isEmpty()) << id;
            EXPECT_GE(pButton->width(), pButton->iconSize().width()) << id;
        }
        EXPECT_EQ(pDialog->findChildren<QGroupBox*>().size(), 3);
        // Every control inside the window, none but the hidden picture carrier out of sight.
        for (QWidget* pChild : pDialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(pDialog->rect().contains(pChild->geometry())) << pChild->metaObject()->className();
        EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_single_monitor.png"))));
        bChecked = true;
        EXPECT_TRUE(driver.Click(dlg, IDC_MONITOR_EXIT));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bChecked);
    g_modbusLink.Close();
    ResetProcessState();
}
}  // namespace
