// The station titles: the grid of stations 1 to 31 and their descriptions, edits that only change
// the cell, OK keeping what was typed for the next opening, Cancel keeping the old titles.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "app/ProcessState.h"
#include "app/StationTitleDlg.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "platform/test/TestDriver.h"
#include "res/Resource.h"

namespace {
class StationTitleDlgTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }

    // Runs the dialog with actions inside it; its result.
    int Run(std::function<void(CStationTitleDlg&)> actions)
    {
        CStationTitleDlg dlg;
        m_driver.OnDialog(IDD_STATION_TITLES, [&](CDialog&) { actions(dlg); });
        return dlg.DoModal();
    }
    // Types text into the description of station nRow and ends the edit with Enter.
    void TypeTitle(CStationTitleDlg& dlg, int nRow, const std::string& text)
    {
        dlg.m_grid.EnsureVisible(nRow, 1);
        CRect rc;
        ASSERT_TRUE(dlg.m_grid.GetCellRect(nRow, 1, &rc));
        ASSERT_TRUE(m_driver.ClickAt(&dlg.m_grid, rc.CenterPoint()));
        ASSERT_NE(dlg.m_grid.GetInPlaceEdit(), nullptr);
        ASSERT_TRUE(m_driver.Type(dlg.m_grid, IDC_INPLACE_CONTROL, text));
        ASSERT_TRUE(m_driver.PressKey(VK_RETURN));
        EXPECT_EQ(dlg.m_grid.GetInPlaceEdit(), nullptr);
    }

    CTestDriver m_driver;
};

TEST_F(StationTitleDlgTest, TheGridListsTheStationsWithTheirTitles)
{
    g_strStationTitles[0] = "一号泵";
    g_strStationTitles[30] = "三十一号风机";
    Run([&](CStationTitleDlg& dlg) {
        EXPECT_EQ(g_bStationTitleDlgOpen, 1);
        EXPECT_EQ(dlg.GetWindowText(), "站别描述");
        CListGridCtrl& grid = dlg.m_grid;
        ASSERT_EQ(grid.GetRowCount(), 32);
        ASSERT_EQ(grid.GetColumnCount(), 2);
        EXPECT_EQ(grid.GetFixedRowCount(), 1);
        EXPECT_EQ(grid.GetFixedColumnCount(), 1);
        EXPECT_EQ(grid.GetItemText(0, 0), "站别号");
        EXPECT_EQ(grid.GetItemText(0, 1), "名称描述");
        EXPECT_EQ(grid.GetRowHeight(0), 33);
        EXPECT_EQ(grid.GetBkColor(), RGB(255, 255, 255));
        int nMin = -1, nMax = -1;
        grid.GetScrollRange(SB_VERT, &nMin, &nMax);
        EXPECT_EQ(nMin, 0);
        EXPECT_EQ(nMax, 750);
        for (int nRow = 1; nRow <= 31; ++nRow) {
            EXPECT_EQ(grid.GetItemText(nRow, 0), std::to_string(nRow));
            EXPECT_TRUE(grid.GetItemState(nRow, 0) & GVIS_READONLY) << nRow;
            EXPECT_TRUE(grid.IsCellEditable(nRow, 1)) << nRow;
            EXPECT_EQ(grid.GetItemFgColour(nRow, 1), RGB(0, 0, 255));
            EXPECT_EQ(grid.GetRowHeight(nRow), 25);
        }
        EXPECT_EQ(grid.GetItemText(1, 1), "一号泵");
        EXPECT_EQ(grid.GetItemText(31, 1), "三十一号风机");
        EXPECT_EQ(grid.GetItemFormat(0, 1), UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORDBREAK));
        EXPECT_EQ(grid.GetItemFormat(5, 0), UINT(DT_CENTER | DT_SINGLELINE));
        EXPECT_EQ(grid.GetItemFormat(5, 1), UINT(DT_LEFT | DT_VCENTER | DT_SINGLELINE));
        const LOGFONT* pHeader = grid.GetItemFont(0, 0);
        const LOGFONT* pCell = grid.GetItemFont(7, 1);
        ASSERT_TRUE(pHeader && pCell);
        EXPECT_EQ(pHeader->lfHeight, 21);
        EXPECT_EQ(pHeader->lfWidth, 11);
        EXPECT_EQ(pHeader->lfWeight, 900);
        EXPECT_EQ(pCell->lfHeight, 16);
        EXPECT_EQ(pCell->lfWidth, 9);
        EXPECT_EQ(pCell->lfWeight, 400);
        EXPECT_STREQ(pCell->lfFaceName, "Times New Roman");
        EXPECT_EQ(pCell->lfPitchAndFamily, 0x31);
        // The number takes a third of the dialog's width less its margin, the title two.
        CRect rect;
        dlg.GetWindowRect(&rect);
        EXPECT_EQ(grid.GetColumnWidth(0), (rect.Width() - 25) / 3);
        EXPECT_EQ(grid.GetColumnWidth(1), (rect.Width() - 25) / 3 * 2);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(g_bStationTitleDlgOpen, 0);
}

TEST_F(StationTitleDlgTest, WhatWasTypedIsKeptAcrossOpeningsAndCancelKeepsTheOldTitles)
{
    // Online editing and a document station change nothing here: an edit only changes the cell.
    MainFrameState().m_bOnlineEdit = 1;
    g_strDocStation = "05";
    g_strSeries = "4600KR";
    EXPECT_EQ(Run([&](CStationTitleDlg& dlg) {
                  TypeTitle(dlg, 1, "一号泵");
                  TypeTitle(dlg, 31, "Fan 31");
                  // Enter ended the edit, not the dialog.
                  EXPECT_EQ(CTestDriver::ModalDialog(), &dlg);
                  EXPECT_EQ(dlg.m_grid.GetItemText(1, 1), "一号泵");
                  EXPECT_EQ(g_strStationTitles[0], "");
                  EXPECT_TRUE(m_driver.Click(dlg, IDOK));
              }),
              IDOK);
    EXPECT_EQ(g_strStationTitles[0], "一号泵");
    EXPECT_EQ(g_strStationTitles[30], "Fan 31");
    EXPECT_EQ(g_bModified, 0);
    EXPECT_TRUE(m_driver.Boxes().empty());

    EXPECT_EQ(Run([&](CStationTitleDlg& dlg) {
                  EXPECT_EQ(dlg.m_grid.GetItemText(1, 1), "一号泵");
                  EXPECT_EQ(dlg.m_grid.GetItemText(31, 1), "Fan 31");
                  TypeTitle(dlg, 1, "备用");
                  // Escape in the grid does not close the dialog either.
                  ASSERT_TRUE(m_driver.PressKey(VK_ESCAPE));
                  EXPECT_EQ(CTestDriver::ModalDialog(), &dlg);
                  EXPECT_TRUE(m_driver.Click(dlg, IDCANCEL));
              }),
              IDCANCEL);
    EXPECT_EQ(g_strStationTitles[0], "一号泵");

    // An edit still open when OK is clicked ends first and counts.
    EXPECT_EQ(Run([&](CStationTitleDlg& dlg) {
                  CRect rc;
                  ASSERT_TRUE(dlg.m_grid.GetCellRect(2, 1, &rc));
                  ASSERT_TRUE(m_driver.ClickAt(&dlg.m_grid, rc.CenterPoint()));
                  ASSERT_TRUE(m_driver.Type(dlg.m_grid, IDC_INPLACE_CONTROL, "二号"));
                  EXPECT_TRUE(m_driver.Click(dlg, IDOK));
              }),
              IDOK);
    EXPECT_EQ(g_strStationTitles[1], "二号");
    EXPECT_EQ(g_strStationTitles[0], "一号泵");
}
}  // namespace
