// The read dialogs and the progress window of a transfer on the screen: every control at its
// place with its text and state, rendered for a look.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>

#include "app/ProcessState.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "QtTestSupport.h"
#include "res/Resource.h"
#include "transfer/ReadParamDlg.h"
#include "transfer/ReadParamVTDlg.h"
#include "transfer/TransferProgressDlg.h"

namespace {
class QtReadDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        ResetMessageQueue();
        g_strConnectedStations = G("12 03 07 ");
    }
    void TearDown() override { ResetProcessState(); }

    static void ExpectInside(QWidget* pDialog)
    {
        for (QWidget* pChild : pDialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(pDialog->rect().contains(pChild->geometry())) << pChild->metaObject()->className();
    }
};

TEST_F(QtReadDialogsTest, TheReadDialogOffersStationsAndGroups)
{
    g_strSeries = "4700HL";
    CReadParamDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_READ_PARAMS));
    dlg.ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDialog = W(&dlg);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("读参数"));
    auto* pCombo = qobject_cast<QComboBox*>(W(dlg.GetDlgItem(IDC_READ_STATION)));
    ASSERT_NE(pCombo, nullptr);
    EXPECT_EQ(pCombo->count(), 3);
    EXPECT_EQ(pCombo->currentText(), QStringLiteral("03"));
    for (UINT id : {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN, IDC_GROUP_ON}) {
        auto* pBox = qobject_cast<QCheckBox*>(W(dlg.GetDlgItem(id)));
        ASSERT_NE(pBox, nullptr) << id;
        EXPECT_TRUE(pBox->isChecked()) << id;
        EXPECT_TRUE(pBox->isVisible()) << id;
    }
    EXPECT_EQ(qobject_cast<QCheckBox*>(W(dlg.GetDlgItem(IDC_GROUP_BN)))->text(), QString::fromUtf8("运转中可变更之参数 (Bn-xx)"));
    EXPECT_TRUE(qobject_cast<QPushButton*>(W(dlg.GetDlgItem(IDOK)))->isDefault());
    ExpectInside(pDialog);
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_read_params.png"))));
    dlg.DestroyWindow();
    Settle();

    // 4600KR: no On box.
    g_strSeries = "4600KR";
    CReadParamDlg dlgKR;
    ASSERT_TRUE(dlgKR.Create(IDD_READ_PARAMS));
    dlgKR.ShowWindow(SW_SHOW);
    Settle();
    EXPECT_FALSE(W(dlgKR.GetDlgItem(IDC_GROUP_ON))->isVisible());
    dlgKR.DestroyWindow();
    Settle();
}

TEST_F(QtReadDialogsTest, The4600VTDialogOffersTheStations)
{
    g_strSeries = "4600VT";
    CReadParamVTDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_READ_PARAMS_VT));
    dlg.ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDialog = W(&dlg);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("选择"));
    EXPECT_EQ(qobject_cast<QComboBox*>(W(dlg.GetDlgItem(IDC_STATION_CHOICE)))->currentText(), QStringLiteral("03"));
    EXPECT_EQ(qobject_cast<QPushButton*>(W(dlg.GetDlgItem(IDOK)))->text(), QString::fromUtf8("读取"));
    ExpectInside(pDialog);
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_read_params_vt.png"))));
    dlg.DestroyWindow();
    Settle();
}

TEST_F(QtReadDialogsTest, TheProgressWindowShowsTheGroupAndStation)
{
    CTransferProgressDlg::Window pDlg =
        CTransferProgressDlg::Open(66, CTransferProgressDlg::GetCaption(TRANSFER_READ, GROUP_SN) + "0C");
    ASSERT_TRUE(pDlg);
    pDlg->ShowRequest(24);
    Settle();
    QWidget* pWindow = W(pDlg.get());
    ASSERT_NE(pWindow, nullptr);
    EXPECT_TRUE(pWindow->isVisible());
    EXPECT_EQ(pWindow->windowTitle(), QString::fromUtf8("读取Sn参数从站别 0C"));
    // No close box: the job it shows cannot be stopped.
    EXPECT_FALSE(pWindow->windowFlags() & Qt::WindowCloseButtonHint);
    auto* pBar = qobject_cast<QProgressBar*>(W(pDlg->GetDlgItem(IDC_STATION_PROGRESS)));
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->maximum(), 66);
    EXPECT_EQ(pBar->value(), 24);
    EXPECT_TRUE(pWindow->grab().save(TestPicture(QStringLiteral("qt_transfer_progress.png"))));
    pDlg.reset();
    Settle();
}
}  // namespace
