// The connect dialog and the connect-all window on the screen: every control at its place with
// its text and state, rendered for a look.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "platform/core/Edit.h"
#include "QtTestSupport.h"
#include "res/Resource.h"
#include "transfer/ConnectAllDlg.h"
#include "transfer/ConnectDlg.h"

namespace {
class QtConnectDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        ResetMessageQueue();
    }
    void TearDown() override { ResetProcessState(); }
};

TEST_F(QtConnectDialogsTest, TheConnectDialogShowsTheSeriesSettings)
{
    g_strSeries = "4700HL";
    CConnectDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONNECT));
    dlg.ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDialog = W(&dlg);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("连接"));
    auto* pBaud4 = qobject_cast<QRadioButton*>(W(dlg.GetDlgItem(IDC_BAUD_4)));
    ASSERT_NE(pBaud4, nullptr);
    EXPECT_EQ(pBaud4->text(), QStringLiteral("19200"));
    for (UINT id : {IDC_PORT_COM1, IDC_BAUD_1, IDC_DATA_BITS_7, IDC_PARITY_EVEN, IDC_STOP_BITS_1, IDC_SINGLE})
        EXPECT_TRUE(qobject_cast<QRadioButton*>(W(dlg.GetDlgItem(id)))->isChecked()) << id;
    EXPECT_FALSE(qobject_cast<QRadioButton*>(W(dlg.GetDlgItem(IDC_ALL_STATIONS)))->isChecked());
    EXPECT_EQ(qobject_cast<QLineEdit*>(W(dlg.GetDlgItem(IDC_STATION_LIST)))->text(), QStringLiteral("1"));
    EXPECT_TRUE(W(dlg.GetDlgItem(IDOK))->isEnabled());
    EXPECT_FALSE(W(dlg.GetDlgItem(IDC_DISCONNECT))->isEnabled());
    EXPECT_TRUE(qobject_cast<QPushButton*>(W(dlg.GetDlgItem(IDOK)))->isDefault());
    EXPECT_EQ(pDialog->findChildren<QGroupBox*>().size(), 4);
    EXPECT_EQ(pDialog->findChildren<QRadioButton*>().size(), 17);
    // Every control stays inside the dialog.
    for (QWidget* pChild : pDialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(pDialog->rect().contains(pChild->geometry())) << pChild->metaObject()->className();

    // The mode radio for all stations greys the list.
    dlg.CheckRadioButton(IDC_SINGLE, IDC_ALL_STATIONS, IDC_ALL_STATIONS);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALL_STATIONS, BN_CLICKED));
    Settle();
    EXPECT_FALSE(W(dlg.GetDlgItem(IDC_STATION_LIST))->isEnabled());
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_connect.png"))));
    dlg.DestroyWindow();
    Settle();
}

TEST_F(QtConnectDialogsTest, TheConnectAllWindowShowsTheScanProgress)
{
    CConnectAllDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_CONNECT_ALL));
    dlg.ShowWindow(SW_SHOW);
    dlg.m_progress.SetRange(0, 30);
    dlg.m_progress.SetPos(12);
    Settle();
    QWidget* pDialog = W(&dlg);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("连接所有变频器"));
    auto* pBar = qobject_cast<QProgressBar*>(W(dlg.GetDlgItem(IDC_STATION_PROGRESS)));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->maximum(), 30);
    EXPECT_EQ(pBar->value(), 12);
    EXPECT_EQ(qobject_cast<QPushButton*>(W(dlg.GetDlgItem(IDCANCEL)))->text(), QString::fromUtf8("取消"));
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_connect_all.png"))));
    dlg.DestroyWindow();
    Settle();
}
}  // namespace
