// The station titles on the screen: the grid of stations and descriptions inside the dialog, above
// its buttons; a picture of it.
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/ProcessState.h"
#include "app/StationTitleDlg.h"
#include "state/DocumentState.h"
#include "QtTestSupport.h"
#include "res/Resource.h"

namespace {
TEST(QtStationTitles, TheGridAndTheButtonsFitTheDialog)
{
    ResetProcessState();
    ResetMessageQueue();
    g_strStationTitles[0] = G("一号泵");
    g_strStationTitles[2] = G("冷却塔风机");
    CStationTitleDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_STATION_TITLES));
    dlg.ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDialog = W(&dlg);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("站别描述"));
    QWidget* pGrid = W(&dlg.m_grid);
    ASSERT_NE(pGrid, nullptr);
    for (QWidget* pChild : {pGrid, W(dlg.GetDlgItem(IDOK)), W(dlg.GetDlgItem(IDCANCEL))})
        EXPECT_TRUE(pDialog->rect().contains(pChild->geometry()));
    // Both columns inside the grid.
    EXPECT_LE(dlg.m_grid.GetColumnWidth(0) + dlg.m_grid.GetColumnWidth(1), pGrid->width());
    EXPECT_EQ(qobject_cast<QPushButton*>(W(dlg.GetDlgItem(IDOK)))->text(), QString::fromUtf8("确定"));
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_station_titles.png"))));
    dlg.DestroyWindow();
    Settle();
    ResetProcessState();
}
}  // namespace
