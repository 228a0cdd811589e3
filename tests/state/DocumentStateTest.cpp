#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "tests/app/AppTestState.h"
#include "tests/support/TextArrayReports.h"

namespace {
// Taken before main runs, so no test has touched the state yet.
struct StartValues {
    int nDocKind = g_nDocKind;
    std::string strSeries = g_strSeries;
    std::string strModel = g_strModel;
    int bModified = g_bModified, bNewDocument = g_bNewDocument, bDocFileOpen = g_bDocFileOpen;
    int bForcedClose = g_bForcedClose, nCurrentPage = g_nCurrentPage, bCellEditing = g_bCellEditing;
    int bStationTitleDlgOpen = g_bStationTitleDlgOpen;
    std::string strDocPath = g_strDocPath, strDocTitle = g_strDocTitle, strActivity = g_strActivity;
    std::string strDocStation = g_strDocStation, strAppDir = g_strAppDir;
    int nStationTitles = g_strStationTitles.GetSize(), nPrintTitles = g_strPrintTitle.GetSize();
    int bConnected = g_bConnected;
    std::string strConnected = g_strConnectedStations, strFailed = g_strFailedStations;
    std::string strProbe = g_strProbeStation;
    std::string strSn0 = g_strSnValues[0], strPn78 = g_strPnValues[78];
    bool bNoDialogs = !g_pDocTemplate && !g_pConnectAllDlg && !g_pWriteAllDlg && !g_pWriteAllVTDlg;
};
const StartValues s_start;

using DocumentStateTest = AppStateTest;
}  // namespace

TEST(DocumentStateStart, EveryVariableHasItsStartValue)
{
    EXPECT_EQ(s_start.nDocKind, DOC_NONE);
    EXPECT_EQ(s_start.strSeries, "4600KR");
    EXPECT_EQ(s_start.strModel, "");
    EXPECT_EQ(s_start.bModified, 0);
    EXPECT_EQ(s_start.bNewDocument, 0);
    EXPECT_EQ(s_start.bDocFileOpen, 0);
    EXPECT_EQ(s_start.bForcedClose, 0);
    EXPECT_EQ(s_start.nCurrentPage, 0);
    EXPECT_EQ(s_start.bCellEditing, 0);
    EXPECT_EQ(s_start.bStationTitleDlgOpen, 0);
    EXPECT_EQ(s_start.strDocPath, "");
    EXPECT_EQ(s_start.strDocTitle, "");
    EXPECT_EQ(s_start.strActivity, "");
    EXPECT_EQ(s_start.strDocStation, "");
    EXPECT_EQ(s_start.strAppDir, "");
    EXPECT_EQ(s_start.nStationTitles, 31);
    EXPECT_EQ(s_start.nPrintTitles, 6);
    EXPECT_EQ(s_start.bConnected, 0);
    EXPECT_EQ(s_start.strConnected, "");
    EXPECT_EQ(s_start.strFailed, "");
    EXPECT_EQ(s_start.strProbe, "");
    EXPECT_EQ(s_start.strSn0, "");
    EXPECT_EQ(s_start.strPn78, "");
    EXPECT_TRUE(s_start.bNoDialogs);
    EXPECT_EQ(DOC_PARAMETERS, 0);
    EXPECT_EQ(DOC_DRIVE_VS_DEFAULTS, 1);
    EXPECT_EQ(DOC_DOC_VS_DOC, 2);
    EXPECT_EQ(DOC_DOC_VS_DEFAULTS, 3);
}

TEST(DocumentStateStart, ActivityTextsAreTheStringTablesOwn)
{
    const std::pair<UINT, const char*> activities[] = {
        {IDS_ACTIVITY_READ_PARAMS, ACTIVITY_READ_PARAMS},
        {IDS_ACTIVITY_READ_FROM_DRIVE, ACTIVITY_READ_FROM_DRIVE},
        {IDS_ACTIVITY_COMPARE_DRIVE, ACTIVITY_COMPARE_DRIVE},
        {IDS_ACTIVITY_COMPARE_DOCS, ACTIVITY_COMPARE_DOCS},
        {IDS_ACTIVITY_COMPARE_DEFAULTS, ACTIVITY_COMPARE_DEFAULTS},
        {IDS_ACTIVITY_NEW_DOCUMENT, ACTIVITY_NEW_DOCUMENT},
        {IDS_ACTIVITY_OPEN_DOCUMENT, ACTIVITY_OPEN_DOCUMENT},
        {IDS_ACTIVITY_SINGLE_MONITOR, ACTIVITY_SINGLE_MONITOR},
        {IDS_ACTIVITY_MULTI_MONITOR, ACTIVITY_MULTI_MONITOR},
        {IDS_ACTIVITY_WRITE_ALL, ACTIVITY_WRITE_ALL},
    };
    for (const auto& [id, text] : activities)
        EXPECT_EQ(LoadStringResource(id), text) << id;
    EXPECT_EQ(LoadStringResource(32966), "读参数...");
    EXPECT_EQ(LoadStringResource(32875), "打开文档...");
}

TEST_F(DocumentStateTest, ResetEmptiesWhatTheViewsEndResetsAndKeepsTheRest)
{
    g_strDocTitle = "参数表";
    g_strDocStation = "1F";
    g_strModel = "4600KR-0050YR";
    g_nDocKind = DOC_DOC_VS_DEFAULTS;
    g_bNewDocument = 1;
    g_nCurrentPage = 4;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        g_paramStore.Values(g)[0] = "1";
        for (int k = 1; k <= 3; ++k) {
            const CTextTable t = g_paramStore.Compare(k, g);
            t[t.GetRowCount() - 1][t.GetStringCount() - 1] = "h";
        }
    }
    for (int i = 0; i < PRINT_TITLE_COUNT; ++i)
        g_strPrintTitle[i] = "标题";

    // What stays.
    g_strSeries = "4700HL";
    g_strActivity = ACTIVITY_READ_FROM_DRIVE;
    g_bModified = 1;
    g_strDocPath = PathOf("kept.HL3");
    g_bConnected = 1;
    g_strConnectedStations = "05 01 ";
    g_strFailedStations = "07 ";
    g_strProbeStation = "07";
    g_strStationTitles[0] = "一号机";
    g_strStationTitles[30] = "三十一号机";
    g_strAppDir = "/opt/parvitune";
    g_bCellEditing = 1;
    g_bStationTitleDlgOpen = 1;
    g_bForcedClose = 1;
    ASSERT_TRUE(g_fileDoc.CreateForWrite(g_strDocPath));
    g_bDocFileOpen = 1;

    ResetDocumentState();

    EXPECT_EQ(g_strDocTitle, "");
    EXPECT_EQ(g_strDocStation, "");
    EXPECT_EQ(g_strModel, "");
    EXPECT_EQ(g_nDocKind, DOC_NONE);
    EXPECT_EQ(g_bNewDocument, 0);
    EXPECT_EQ(g_nCurrentPage, 0);
    for (int g = 0; g < GROUP_COUNT; ++g) {
        EXPECT_EQ(g_paramStore.Values(g)[0], "") << g;
        for (int k = 1; k <= 3; ++k) {
            const CTextTable t = g_paramStore.Compare(k, g);
            EXPECT_EQ(t[t.GetRowCount() - 1][t.GetStringCount() - 1], "") << g << " " << k;
        }
    }
    for (int i = 0; i < PRINT_TITLE_COUNT; ++i)
        EXPECT_EQ(g_strPrintTitle[i], "");

    EXPECT_EQ(g_strSeries, "4700HL");
    EXPECT_EQ(g_strActivity, ACTIVITY_READ_FROM_DRIVE);
    EXPECT_EQ(g_bModified, 1);
    EXPECT_EQ(g_strDocPath, PathOf("kept.HL3"));
    EXPECT_EQ(g_bConnected, 1);
    EXPECT_EQ(g_strConnectedStations, "05 01 ");
    EXPECT_EQ(g_strFailedStations, "07 ");
    EXPECT_EQ(g_strProbeStation, "07");
    EXPECT_EQ(g_strStationTitles[0], "一号机");
    EXPECT_EQ(g_strStationTitles[30], "三十一号机");
    EXPECT_EQ(g_strAppDir, "/opt/parvitune");
    EXPECT_EQ(g_bCellEditing, 1);
    EXPECT_EQ(g_bStationTitleDlgOpen, 1);
    EXPECT_EQ(g_bForcedClose, 1);
    EXPECT_TRUE(g_fileDoc.IsOpen()) << "the document file is the document's to close";
    EXPECT_EQ(g_bDocFileOpen, 1);
}

TEST_F(DocumentStateTest, StationAndPrintTitlesAreBoundsChecked)
{
    {
        CExpectTextArrayReports outside;
        g_strStationTitles[31] = "stray";
        EXPECT_EQ(g_strStationTitles[31], "");
        g_strPrintTitle.SetAt(6, "stray");
        EXPECT_EQ(g_strPrintTitle.GetAt(6), "");
        EXPECT_EQ(g_strPrintTitle.GetAt(-1), "");
        EXPECT_EQ(outside.Reports(), (std::vector<std::string>{"station titles[31] of 31", "station titles[31] of 31",
                                                               "print titles[6] of 6", "print titles[6] of 6",
                                                               "print titles[-1] of 6"}));
    }
    for (int i = 0; i < STATION_TITLE_COUNT; ++i)
        EXPECT_EQ(g_strStationTitles[i], "");
}
