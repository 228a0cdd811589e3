/*
 * Flattens the process-wide state into one list of texts, so that a single comparison by position
 * can tell whether ResetProcessState restores it. One list is taken during static initialization;
 * the test then overwrites the state, resets it and builds the list again. Both lists come from
 * the same function, so equal positions mean the same value as long as the array sizes agree. The
 * link object is left out of the list and is compared with a newly constructed one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "state/ParamFile.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/SerialSettings.h"

namespace {
// Every process-wide value as one list of texts (the link object, made at run time, apart).
std::vector<std::string> Everything()
{
    // Pointers are recorded only as null or not null, and the document file only as open or not,
    // so the list never follows a pointer. A new global is covered once it is added here and also
    // changed in the test below.
    std::vector<std::string> all = {
        std::to_string(g_nDocKind), g_strSeries, g_strModel, std::to_string(g_bModified),
        std::to_string(g_bNewDocument), g_strDocPath, g_strDocTitle, std::to_string(g_bDocFileOpen),
        std::to_string(g_fileDoc.IsOpen()), std::to_string(g_bForcedClose), std::to_string(g_nCurrentPage),
        std::to_string(g_bCellEditing), std::to_string(g_bStationTitleDlgOpen), g_strActivity,
        std::to_string(g_nDocumentSerial), g_strDocStation,
        g_strAppDir, std::to_string(g_pDocTemplate != nullptr), std::to_string(g_pConnectAllDlg != nullptr),
        std::to_string(g_pWriteAllDlg != nullptr), std::to_string(g_pWriteAllVTDlg != nullptr),
        std::to_string(g_bConnected), g_strConnectedStations, g_strFailedStations, g_strProbeStation,
        std::to_string(g_nPortIndex), std::to_string(g_nBaudIndex), std::to_string(g_nDataBitsIndex),
        std::to_string(g_nStopBitsIndex), std::to_string(g_nParityIndex), g_strCommError, g_szStatusWord,
        g_szFaultWord1, g_szFaultWord2, g_szCommandWord, g_szOutputWord, std::to_string(g_nVFCurve),
    };
    // The spare main-window state that code below the shell uses while no main window exists.
    const CMainFrameState& frame = MainFrameState();
    for (int n : {frame.m_bOnlineEditEnabled, frame.m_bOnlineEdit, frame.m_bGroupOn, frame.m_bGroupBn,
                  frame.m_bGroupAn, frame.m_bGroupCn, frame.m_bGroupSn, frame.m_bWriteAll, frame.m_bReadFailed})
        all.push_back(std::to_string(n));
    // The arrays are reached through plain pointers, which carry no length: the 6 has to follow
    // the arrays' declared size.
    for (const int* p : {frame.m_nConnectKR, frame.m_nConnectDN, frame.m_nConnectHL, frame.m_nConnectVT})
        for (int i = 0; i < 6; ++i)
            all.push_back(std::to_string(p[i]));
    for (const std::string& str : {frame.m_strMonitorStation, frame.m_strCompareStation, frame.m_strCompareStationHex,
                                   frame.m_strWriteStations, frame.m_strCurrentStation})
        all.push_back(str);
    // Only the sizes count here, not the contents; the test's one and two entries give "1/2".
    all.push_back(std::to_string(frame.m_arrCommaPos.size()) + "/" + std::to_string(frame.m_arrStations.size()));
    for (int i = 0; i < g_strStationTitles.GetSize(); ++i)
        all.push_back(g_strStationTitles[i]);
    for (int i = 0; i < g_strPrintTitle.GetSize(); ++i)
        all.push_back(g_strPrintTitle[i]);
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const CTextArray values = g_paramStore.Values(g);
        for (int i = 0; i < values.GetSize(); ++i)
            all.push_back(values[i]);
        // The comparison tables are numbered from 1, unlike the groups.
        for (int k = 1; k <= 3; ++k) {
            const CTextTable rows = g_paramStore.Compare(k, g);
            for (int r = 0; r < rows.GetRowCount(); ++r)
                for (int s = 0; s < rows.GetStringCount(); ++s)
                    all.push_back(rows[r][s]);
        }
    }
    // The loop needs the families to have consecutive values, and one added after the last is not
    // visited. A family without a text in some slot gives null and adds nothing to the list.
    for (int f = MSF_MAX_FREQ; f <= MSF_VT_CAPACITY; ++f)
        for (int slot = 0; slot < MONITOR_SLOT_COUNT; ++slot)
            if (const std::string* p = MonitorSlotText(MonitorSlotFamily(f), slot))
                all.push_back(*p);
    for (int i = 0; i < g_strMonitorValues.GetSize(); ++i)
        all.push_back(g_strMonitorValues[i]);
    for (int i = 0; i < g_strMonitorIO.GetSize(); ++i)
        all.push_back(g_strMonitorIO[i]);
    return all;
}

// Taken before main runs, so nothing has touched the state yet.
const std::vector<std::string> s_start = Everything();
}  // namespace

TEST(ProcessState, ResetBringsBackEveryStartValue)
{
    // A real file is opened so that the reset has something to close; its open state is one of the
    // listed values.
    const std::string strPath = ::testing::TempDir() + "parvitune_process_state.KR2";
    ASSERT_TRUE(g_fileDoc.CreateForWrite(strPath));
    g_bDocFileOpen = 1;
    g_nDocKind = DOC_DOC_VS_DEFAULTS;
    for (std::string* p : {&g_strSeries, &g_strModel, &g_strDocPath, &g_strDocTitle, &g_strActivity, &g_strDocStation,
                           &g_strAppDir, &g_strConnectedStations, &g_strFailedStations, &g_strProbeStation,
                           &g_strCommError, &g_modbusLink.m_strLastError, &g_modbusLink.m_strMaxFreq})
        *p = "x";
    // 3 is neither 0 nor 1, so a flag differs from its start value whichever of the two that was.
    for (int* p : {&g_bModified, &g_bNewDocument, &g_bForcedClose, &g_nCurrentPage, &g_bCellEditing,
                   &g_bStationTitleDlgOpen, &g_bConnected, &g_nPortIndex, &g_nBaudIndex, &g_nDataBitsIndex,
                   &g_nStopBitsIndex, &g_nParityIndex, &g_nVFCurve, &g_modbusLink.m_nReceived, &g_nDocumentSerial})
        *p = 3;
    // These addresses do not point to objects of the named types. They serve only to be non-null,
    // so the reset may clear these pointers but must not use or delete what they point to.
    g_pDocTemplate = reinterpret_cast<CMultiDocTemplate*>(&g_nDocKind);
    g_pConnectAllDlg = reinterpret_cast<CConnectAllDlg*>(&g_nDocKind);
    g_pWriteAllDlg = reinterpret_cast<CWriteAllDlg*>(&g_nDocKind);
    g_pWriteAllVTDlg = reinterpret_cast<CWriteAllVTDlg*>(&g_nDocKind);
    for (char* psz : {g_szStatusWord, g_szFaultWord1, g_szFaultWord2, g_szCommandWord, g_szOutputWord})
        std::strcpy(psz, "0101");
    g_strStationTitles[30] = "x";
    CMainFrameState& frame = MainFrameState();
    // One entry of each connection array is marked, at differing positions that include 0 and 5,
    // the two ends.
    for (int* p : {&frame.m_bOnlineEditEnabled, &frame.m_bOnlineEdit, &frame.m_bGroupOn, &frame.m_bGroupBn,
                   &frame.m_bGroupAn, &frame.m_bGroupCn, &frame.m_bGroupSn, &frame.m_bWriteAll, &frame.m_bReadFailed,
                   &frame.m_nConnectKR[5], &frame.m_nConnectDN[0], &frame.m_nConnectHL[3], &frame.m_nConnectVT[1]})
        *p = 3;
    for (std::string* p : {&frame.m_strMonitorStation, &frame.m_strCompareStation, &frame.m_strCompareStationHex,
                           &frame.m_strWriteStations, &frame.m_strCurrentStation})
        *p = "x";
    frame.m_arrCommaPos = {1};
    frame.m_arrStations = {1, 2};
    g_strPrintTitle[5] = "x";
    // The last cell is marked, so clearing that stops short shows up. In a group of 10, that is
    // value 9, but row 10 of each comparison table, which has a row beyond the values.
    for (int g = 0; g < GROUP_COUNT; ++g) {
        g_paramStore.Values(g)[GroupSize(g) - 1] = "x";
        for (int k = 1; k <= 3; ++k)
            g_paramStore.Compare(k, g)[GroupSize(g)][CParameterStore::GetCompareStringCount(k) - 1] = "x";
    }
    for (int f = MSF_MAX_FREQ; f <= MSF_VT_CAPACITY; ++f)
        for (int slot = 0; slot < MONITOR_SLOT_COUNT; ++slot)
            if (std::string* p = MonitorSlotText(MonitorSlotFamily(f), slot))
                *p = "x";
    g_strMonitorValues[7] = "x";
    g_strMonitorIO[3] = "x";
    std::vector<std::string> recent;
    // The hook refers to a local vector, so it must not outlive this test.
    CParamFile::SetRecentFileHook([&recent](const std::string& p) { recent.push_back(p); });
    ASSERT_NE(Everything(), s_start);

    ResetProcessState();

    const std::vector<std::string> after = Everything();
    // Stops here if an array changed its length, since the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(after.size(), s_start.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], s_start[i]) << "value " << i;
    // The link's changed members are not in the list, so a new object supplies their expected
    // values.
    const CModbusLink fresh;
    EXPECT_EQ(g_modbusLink.m_strLastError, fresh.m_strLastError);
    EXPECT_EQ(g_modbusLink.m_strMaxFreq, fresh.m_strMaxFreq);
    EXPECT_EQ(g_modbusLink.m_nReceived, fresh.m_nReceived);
    EXPECT_EQ(g_modbusLink.m_hPort, INVALID_HANDLE_VALUE);
    // Setting a hook returns the previous one, so this call both checks that the reset removed it
    // and clears it if it did not.
    EXPECT_FALSE(CParamFile::SetRecentFileHook(nullptr)) << "the recent-file hook stays installed";
    std::remove(strPath.c_str());
}
