// The write dialogs on the screen: every control at its place with its text and state, rendered
// for a look.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "QtTestSupport.h"
#include "res/Resource.h"
#include "transfer/WriteAllDlg.h"
#include "transfer/WriteParamDlg.h"
#include "transfer/WriteParamVTDlg.h"

namespace {
// Opens each of the three write dialogs modelessly on a real Qt screen and checks what a user
// would see there. A test sets the drive series where the dialog depends on it, then creates and
// shows the dialog and settles the event loop. W() then gives the Qt widget behind a window or
// control, so texts and states are read from Qt itself. ExpectInside checks the layout, and a grab
// is saved as a picture for a person to look at. Each test ends by destroying its dialog and
// settling again, so that the next one starts without it.
class QtWriteDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        ResetMessageQueue();
    }
    void TearDown() override { ResetProcessState(); }

    static void ExpectInside(QWidget* pDialog)
    {
        // Only direct children are compared, because a widget's geometry is in its parent's
        // coordinates: a control nested deeper would be measured against the wrong rectangle.
        // Hidden children are checked too.
        for (QWidget* pChild : pDialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(pDialog->rect().contains(pChild->geometry())) << pChild->metaObject()->className();
    }
};

TEST_F(QtWriteDialogsTest, TheWriteDialogOffersTheTargetAndTheGroups)
{
    // The series is a global, set before Create so that it holds while the dialog builds itself:
    // 4700HL shows all five group boxes, 4600KR below hides the On box.
    g_strSeries = "4700HL";
    CWriteParamDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_WRITE_PARAMS));
    dlg.ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDialog = W(&dlg);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("写入"));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(W(dlg.GetDlgItem(IDC_WRITE_SINGLE)))->isChecked());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(W(dlg.GetDlgItem(IDC_WRITE_ALL)))->isChecked());
    EXPECT_EQ(qobject_cast<QLineEdit*>(W(dlg.GetDlgItem(IDC_STATION_LIST)))->text(), QStringLiteral("1"));
    for (UINT id : {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN, IDC_GROUP_ON}) {
        auto* pBox = qobject_cast<QCheckBox*>(W(dlg.GetDlgItem(id)));
        ASSERT_NE(pBox, nullptr) << id;
        EXPECT_TRUE(pBox->isChecked()) << id;
        // isVisible is true only when the ancestors are shown as well, hence ShowWindow and Settle
        // before this.
        EXPECT_TRUE(pBox->isVisible()) << id;
    }
    EXPECT_EQ(qobject_cast<QCheckBox*>(W(dlg.GetDlgItem(IDC_GROUP_ON)))->text(), QString::fromUtf8("专用参数 (On-xx)"));
    EXPECT_EQ(pDialog->findChildren<QGroupBox*>().size(), 2);
    EXPECT_TRUE(qobject_cast<QPushButton*>(W(dlg.GetDlgItem(IDOK)))->isDefault());
    ExpectInside(pDialog);
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_write_params.png"))));
    dlg.DestroyWindow();
    Settle();

    // 4600KR: no On box.
    g_strSeries = "4600KR";
    CWriteParamDlg dlgKR;
    ASSERT_TRUE(dlgKR.Create(IDD_WRITE_PARAMS));
    dlgKR.ShowWindow(SW_SHOW);
    Settle();
    EXPECT_FALSE(W(dlgKR.GetDlgItem(IDC_GROUP_ON))->isVisible());
    // The Bn box proves that the dialog itself is on the screen; without it, the hidden On box
    // could merely mean that nothing was shown.
    EXPECT_TRUE(W(dlgKR.GetDlgItem(IDC_GROUP_BN))->isVisible());
    EXPECT_TRUE(W(&dlgKR)->grab().save(TestPicture(QStringLiteral("qt_write_params_kr.png"))));
    dlgKR.DestroyWindow();
    Settle();
}

TEST_F(QtWriteDialogsTest, The4600VTDialogOffersTheTarget)
{
    g_strSeries = "4600VT";
    CWriteParamVTDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_WRITE_PARAMS_VT));
    dlg.ShowWindow(SW_SHOW);
    // Every station chosen: the list greys.
    dlg.CheckRadioButton(IDC_WRITE_SINGLE, IDC_WRITE_ALL, IDC_WRITE_ALL);
    // CheckRadioButton only moves the mark and sends no click, so the notification is sent by hand
    // for the dialog to react and grey the station list.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WRITE_ALL, BN_CLICKED));
    Settle();
    QWidget* pDialog = W(&dlg);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("选择"));
    EXPECT_TRUE(qobject_cast<QRadioButton*>(W(dlg.GetDlgItem(IDC_WRITE_ALL)))->isChecked());
    EXPECT_FALSE(W(dlg.GetDlgItem(IDC_STATION_LIST))->isEnabled());
    EXPECT_EQ(qobject_cast<QPushButton*>(W(dlg.GetDlgItem(IDOK)))->text(), QString::fromUtf8("确定"));
    ExpectInside(pDialog);
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_write_params_vt.png"))));
    dlg.DestroyWindow();
    Settle();
}

TEST_F(QtWriteDialogsTest, TheWriteToAllWindowNamesTheStationAndCountsTheStations)
{
    CWriteAllDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_WRITE_ALL));
    dlg.ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDialog = W(&dlg);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("写入所有变频器"));
    // The step of station 3, which is not connected: named in the caption, the bar at its place.
    dlg.m_nCurrent = 3;
    dlg.WriteNextStation();
    Settle();
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("站别 03 未连接"));
    auto* pBar = qobject_cast<QProgressBar*>(W(dlg.GetDlgItem(IDC_STATION_PROGRESS)));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->maximum(), 30);
    // One less than the station number: station 3 puts the bar at 2 of 30.
    EXPECT_EQ(pBar->value(), 2);
    EXPECT_EQ(qobject_cast<QPushButton*>(W(dlg.GetDlgItem(IDCANCEL)))->text(), QString::fromUtf8("取消"));
    ExpectInside(pDialog);
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_write_all.png"))));
    dlg.DestroyWindow();
    Settle();
}
}  // namespace
