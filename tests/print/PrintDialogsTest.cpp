// The print options by series (boxes shown, captions, ticks, what OK stores) and the print title
// (its texts kept for the next opening, the edits' byte limits, the page number's edit).
#include <gtest/gtest.h>

#include <functional>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "platform/core/Button.h"
#include "platform/core/Edit.h"
#include "platform/test/TestDriver.h"
#include "print/PrintOptionsDlg.h"
#include "print/PrintTitleDlg.h"
#include "res/Resource.h"

namespace {
// Each test starts and ends with the process state reset, since the dialogs work on globals such
// as g_strSeries and g_strPrintTitle, and what one test leaves there would show in the next. A
// test first gives m_driver a handler for a dialog's resource ID and then calls DoModal; the
// handler works the open dialog and ends it with a click on IDOK or IDCANCEL, which DoModal
// returns.
class PrintDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }

    // nID must name a button of dlg, since the cast's result is dereferenced at once.
    CButton& Box(CDialog& dlg, UINT nID) { return *dynamic_cast<CButton*>(CTestDriver::Find(dlg, nID)); }

    CTestDriver m_driver;
};

TEST_F(PrintDialogsTest, OptionsShowTheSeriesGroupsAllTicked)
{
    struct SeriesCase {
        const char* series;
        bool shown[5];  // Sn (or Pn), Cn, An, Bn, On
        const char* firstCaption;
    };
    const SeriesCase cases[] = {
        {"4600KR", {true, true, true, true, false}, "打印 Sn 参数"},
        {"4600DN", {true, true, true, true, false}, "打印 Sn 参数"},
        {"4700HL", {true, true, true, true, true}, "打印 Sn 参数"},
        {"4600VT", {true, false, false, false, false}, "打印 Pn 参数"},
    };
    // Same order as SeriesCase::shown, because one index reads both. The first box serves as Sn
    // or, for 4600VT, as Pn under the same ID.
    const UINT boxes[5] = {IDC_GROUP_SN, IDC_GROUP_CN, IDC_GROUP_AN, IDC_GROUP_BN, IDC_GROUP_ON};
    for (const SeriesCase& c : cases) {
        g_strSeries = c.series;
        // Opening twice: a cleared box is ticked again.
        for (int nRun = 0; nRun < 2; ++nRun) {
            CPrintOptionsDlg dlg;
            m_driver.OnDialog(IDD_PRINT_OPTIONS, [&](CDialog& d) {
                EXPECT_EQ(d.GetWindowText(), "打印");
                EXPECT_EQ(Box(d, IDC_GROUP_SN).GetWindowText(), c.firstCaption);
                for (int i = 0; i < 5; ++i) {
                    EXPECT_EQ(bool(Box(d, boxes[i]).IsWindowVisible()), c.shown[i]) << c.series << " box " << i;
                    // The tick of a hidden box is not looked at here; the next test shows that it
                    // stores 0.
                    if (c.shown[i]) {
                        EXPECT_EQ(Box(d, boxes[i]).GetCheck(), BST_CHECKED) << c.series << " box " << i;
                    }
                }
                EXPECT_TRUE(Box(d, IDC_PRINT_TITLE_BOX).IsWindowVisible());
                EXPECT_EQ(Box(d, IDC_PRINT_TITLE_BOX).GetCheck(), BST_CHECKED);
                // Clears the first box before OK, so the second run would find it clear if a
                // choice outlived its dialog.
                m_driver.Click(d, IDC_GROUP_SN);
                m_driver.Click(d, IDOK);
            });
            ASSERT_EQ(dlg.DoModal(), IDOK);
        }
    }
}

TEST_F(PrintDialogsTest, OptionsStoreTheFirstBoxAsPnFor4600VT)
{
    g_strSeries = "4600VT";
    CPrintOptionsDlg dlg;
    m_driver.OnDialog(IDD_PRINT_OPTIONS, [&](CDialog& d) {
        m_driver.Click(d, IDC_GROUP_SN);
        m_driver.Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The one click turned this from 1 to 0, while the untouched title box still gives 1.
    EXPECT_EQ(dlg.m_bPrintPn, 0);
    EXPECT_EQ(dlg.m_bPrintTitle, 1);
    // The hidden boxes were never ticked; the Sn member is no choice and stays 0.
    EXPECT_EQ(dlg.m_bPrintCn + dlg.m_bPrintAn + dlg.m_bPrintBn + dlg.m_bPrintOn + dlg.m_bPrintSn, 0);

    g_strSeries = "4600KR";
    CPrintOptionsDlg dlgKR;
    m_driver.OnDialog(IDD_PRINT_OPTIONS, [&](CDialog& d) {
        m_driver.Click(d, IDC_GROUP_CN);
        m_driver.Click(d, IDC_PRINT_TITLE_BOX);
        m_driver.Click(d, IDOK);
    });
    ASSERT_EQ(dlgKR.DoModal(), IDOK);
    // For this series the same first box sets m_bPrintSn. Left alone it gives 1, as do An and Bn;
    // the two clicked boxes give 0.
    EXPECT_EQ(dlgKR.m_bPrintSn, 1);
    EXPECT_EQ(dlgKR.m_bPrintCn, 0);
    EXPECT_EQ(dlgKR.m_bPrintAn, 1);
    EXPECT_EQ(dlgKR.m_bPrintBn, 1);
    EXPECT_EQ(dlgKR.m_bPrintOn, 0);  // hidden and clear
    EXPECT_EQ(dlgKR.m_bPrintPn, 0);
    EXPECT_EQ(dlgKR.m_bPrintTitle, 0);
}

TEST_F(PrintDialogsTest, TitleTextsAreKeptAndLimitedInBytes)
{
    CPrintTitleDlg dlg;
    m_driver.OnDialog(IDD_PRINT_TITLE, [&](CDialog& d) {
        EXPECT_EQ(d.GetWindowText(), "打印标题");
        CWnd* pPage = CTestDriver::Find(d, IDC_PRINT_PAGE);
        ASSERT_NE(pPage, nullptr);
        EXPECT_FALSE(pPage->IsWindowEnabled());
        EXPECT_EQ(pPage->GetWindowText(), "");
        // One byte more than each edit takes; the title's 14th Chinese character is refused whole.
        m_driver.Type(d, IDC_PRINT_TITLE, "一二三四五六七八九十甲乙丙丁");
        // Eight bytes fill this edit; the nine of the next text leave the same eight.
        m_driver.Type(d, IDC_PRINT_VERSION, "V1.2.345");
        m_driver.Type(d, IDC_PRINT_VERSION, "V1.2.3456");
        m_driver.Type(d, IDC_PRINT_COMPANY, "ABCDEFGHIJKLMNOPQRS");
        // Ten bytes, of which the first eight stay.
        m_driver.Type(d, IDC_PRINT_DATE, "2026-12-14");
        // Twelve characters of two bytes each in GBK; nine of them stay, 18 bytes, as many as the
        // company keeps of its 19 letters.
        m_driver.Type(d, IDC_PRINT_PROGRAMMER, "张三李四王五赵六钱七孙八");
        m_driver.Type(d, IDC_PRINT_REMARKS, std::string(42, 'r'));
        m_driver.Click(d, IDOK);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // OK stores the texts in the order title, version, company, date, programmer, remarks, at the
    // indexes 0 to 5.
    EXPECT_EQ(g_strPrintTitle[0], "一二三四五六七八九十甲乙丙");
    EXPECT_EQ(g_strPrintTitle[1], "V1.2.345");
    EXPECT_EQ(g_strPrintTitle[2], "ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(g_strPrintTitle[3], "2026-12-");
    EXPECT_EQ(g_strPrintTitle[4], "张三李四王五赵六钱");
    EXPECT_EQ(g_strPrintTitle[5], std::string(41, 'r'));

    // The next opening shows them; Cancel keeps them; empty texts are stored as they are.
    CPrintTitleDlg again;
    m_driver.OnDialog(IDD_PRINT_TITLE, [&](CDialog& d) {
        EXPECT_EQ(CTestDriver::Find(d, IDC_PRINT_TITLE)->GetWindowText(), "一二三四五六七八九十甲乙丙");
        EXPECT_EQ(CTestDriver::Find(d, IDC_PRINT_REMARKS)->GetWindowText(), std::string(41, 'r'));
        // Typed only to be dropped: the stored title is compared again after Cancel.
        m_driver.Type(d, IDC_PRINT_TITLE, "X");
        m_driver.Click(d, IDCANCEL);
    });
    ASSERT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(g_strPrintTitle[0], "一二三四五六七八九十甲乙丙");

    CPrintTitleDlg emptied;
    m_driver.OnDialog(IDD_PRINT_TITLE, [&](CDialog& d) {
        m_driver.Type(d, IDC_PRINT_VERSION, "");
        // Sets the empty text outright, so the edit is empty whatever typing an empty text does to
        // the "V1.2.345" it opened with.
        CTestDriver::Find(d, IDC_PRINT_VERSION)->SetWindowText("");
        m_driver.Click(d, IDOK);
    });
    ASSERT_EQ(emptied.DoModal(), IDOK);
    EXPECT_EQ(g_strPrintTitle[1], "");
    // The neighbouring text was not touched and must come back from the edit unchanged.
    EXPECT_EQ(g_strPrintTitle[2], "ABCDEFGHIJKLMNOPQR");
}
}  // namespace
