// The comparisons on the screen: the three dialogs with their controls in place, and the kind 3
// document a comparison of documents with the factory defaults makes. The looks are saved for a
// person to check.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/MainFrame.h"
#include "app/ParvituneView.h"
#include "compare/CompareDefaultsDlg.h"
#include "compare/CompareDocsDlg.h"
#include "compare/CompareDriveDlg.h"
#include "compare/FactoryDefaults.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "res/Resource.h"
#include "QtProgramTest.h"

namespace {
class QtCompareTest : public QtProgramTest {
protected:
    static void ExpectInside(QWidget* pDialog)
    {
        for (QWidget* pChild : pDialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(pDialog->rect().contains(pChild->geometry())) << pChild->metaObject()->className();
    }
};

// Slot k holds a 4600KR document of the model at its defaults but for the values given.
void FillSlot(CCompareDocSlot& slot, const char* pszPath, const char* pszTitle)
{
    slot.m_strPath = pszPath;
    slot.m_strTitle = G(pszTitle);
    slot.m_strSeries = "4600KR";
    slot.m_strModel = "QXWKLPZC0005UW";
    const DriveContext ctx{SERIES_4600KR, slot.m_strModel, "", "", "", ""};
    for (int g = 0; g < GROUP_COUNT; ++g) {
        DriveContext own = ctx;
        if (g == GROUP_ON)
            own.nSeries = SERIES_4700HL;
        const std::vector<std::string> texts = GetCompareDefaultTexts(own, ParameterGroup(g));
        for (int i = 0; i < int(texts.size()); ++i)
            slot.m_strValues[g][i] = texts[size_t(i)];
    }
}

TEST_F(QtCompareTest, TheDialogsAndAComparisonWithTheFactoryDefaults)
{
    CMainFrame* pMain = dynamic_cast<CMainFrame*>(Start());
    ASSERT_NE(pMain, nullptr);
    pMain->ShowWindow(SW_RESTORE);
    pMain->MoveWindow(0, 0, 1100, 760);
    Settle();

    // The station choice of a drive comparison.
    g_strConnectedStations = "12 03 07 ";
    CCompareDriveDlg drive;
    ASSERT_TRUE(drive.Create(IDD_COMPARE_DRIVE));
    drive.ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDrive = W(&drive);
    ASSERT_NE(pDrive, nullptr);
    EXPECT_EQ(pDrive->windowTitle(), QString::fromUtf8("比较变频器与默认值"));
    auto* pCombo = qobject_cast<QComboBox*>(W(drive.GetDlgItem(IDC_COMPARE_STATION)));
    ASSERT_NE(pCombo, nullptr);
    EXPECT_EQ(pCombo->count(), 3);
    EXPECT_EQ(pCombo->currentText(), QStringLiteral("03"));
    ExpectInside(pDrive);
    EXPECT_TRUE(pDrive->grab().save(TestPicture(QStringLiteral("qt_compare_drive.png"))));
    drive.DestroyWindow();
    Settle();

    // Document with document: two slots filled.
    auto docs = std::make_unique<CCompareDocsDlg>();
    ASSERT_TRUE(docs->Create(IDD_COMPARE_DOCS));
    docs->m_slots[0].m_strPath = "/home/engineer/pumps/pump.station.KR2";
    docs->m_slots[1].m_strPath = "/home/engineer/pumps/a-very-long-folder-name/fan.KR2";
    docs->UpdateData(FALSE);
    docs->ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDocs = W(docs.get());
    EXPECT_EQ(pDocs->windowTitle(), QString::fromUtf8("比较文档与文档"));
    auto* pPath = qobject_cast<QLineEdit*>(W(docs->GetDlgItem(IDC_COMPARE_PATH1)));
    ASSERT_NE(pPath, nullptr);
    EXPECT_TRUE(pPath->isReadOnly());
    EXPECT_EQ(pPath->text(), QStringLiteral("/home/engineer/pumps/pump.station.KR2"));
    EXPECT_EQ(qobject_cast<QPushButton*>(W(docs->GetDlgItem(IDC_COMPARE_BROWSE2)))->text(),
              QString::fromUtf8("文档(&2) 路径..."));
    ExpectInside(pDocs);
    EXPECT_TRUE(pDocs->grab().save(TestPicture(QStringLiteral("qt_compare_docs.png"))));
    docs->DestroyWindow();
    Settle();

    // Documents with the defaults: three slots, then OK makes the kind 3 document.
    auto defaults = std::make_unique<CCompareDefaultsDlg>();
    ASSERT_TRUE(defaults->Create(IDD_COMPARE_DEFAULTS));
    FillSlot(defaults->m_slots[0], "/home/engineer/pumps/one.KR2", "一号泵站");
    FillSlot(defaults->m_slots[1], "/home/engineer/pumps/two.KR2", "二号泵站");
    FillSlot(defaults->m_slots[2], "/home/engineer/pumps/spare.KR2", "备用机");
    defaults->m_slots[0].m_strValues[GROUP_SN][1] = "4";
    defaults->m_slots[1].m_strValues[GROUP_SN][8] = "50.0";
    defaults->m_slots[2].m_strValues[GROUP_SN][8] = "55.0";
    defaults->m_slots[2].m_strValues[GROUP_SN][60] = "";
    defaults->UpdateData(FALSE);
    defaults->ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDefaults = W(defaults.get());
    EXPECT_EQ(pDefaults->windowTitle(), QString::fromUtf8("比较文档与默认值"));
    EXPECT_TRUE(qobject_cast<QPushButton*>(W(defaults->GetDlgItem(IDOK)))->isDefault());
    ExpectInside(pDefaults);
    EXPECT_TRUE(pDefaults->grab().save(TestPicture(QStringLiteral("qt_compare_defaults.png"))));
    defaults->OnOK();
    Settle();
    defaults->DestroyWindow();
    defaults.reset();
    theApp.OnIdle(0);
    Settle();

    EXPECT_EQ(g_nDocKind, DOC_DOC_VS_DEFAULTS);
    CMDIChildWnd* pChild = pMain->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    auto* pView = dynamic_cast<CParvituneView*>(pChild->GetActiveView());
    ASSERT_NE(pView, nullptr);
    CListGridCtrl& grid = pView->m_pageSn.m_grid;
    ASSERT_EQ(grid.GetColumnCount(), 6);
    EXPECT_EQ(grid.GetItemText(0, 5), G("备用机"));
    EXPECT_EQ(grid.GetItemText(1, 1), "Sn-02");
    EXPECT_TRUE(W(&grid)->isVisible());
    EXPECT_TRUE(W(pMain)->grab().save(TestPicture(QStringLiteral("qt_compare_defaults_document.png"))));
}
}  // namespace
