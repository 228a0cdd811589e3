/*
 * Defines the storage behind the one open document's shared state and the routines that take it
 * back. ResetDocumentStartState restores the values of the initialisers, while ResetDocumentState
 * ends one document and leaves the series, path and file as they are. Both write the globals
 * directly, so a new variable needs its line in the first and, if it belongs to a single document,
 * in the second.
 */
#include "state/DocumentState.h"

#include "state/ParameterStore.h"

constinit int g_nDocKind = DOC_NONE;
// Spelled out because constant initialisation cannot call SeriesText; it must stay equal to the
// SERIES_4600KR text that the start reset assigns.
constinit std::string g_strSeries = "4600KR";
constinit std::string g_strModel;
constinit int g_bModified = 0;
constinit int g_bNewDocument = 0;
constinit std::string g_strDocPath;
constinit std::string g_strDocTitle;
constinit CDocumentFile g_fileDoc;
constinit int g_bDocFileOpen = 0;
constinit int g_bForcedClose = 0;
constinit int g_nCurrentPage = 0;
constinit int g_bCellEditing = 0;
constinit int g_bStationTitleDlgOpen = 0;
constinit std::string g_strActivity;
constinit int g_nDocumentSerial = 0;

const char ACTIVITY_READ_PARAMS[] = "读参数...";
const char ACTIVITY_READ_FROM_DRIVE[] = "变频器读出数据";
const char ACTIVITY_COMPARE_DRIVE[] = "变频器与默认值比较...";
const char ACTIVITY_COMPARE_DOCS[] = "文档与文档比较...";
const char ACTIVITY_COMPARE_DEFAULTS[] = "文档与默认值比较...";
const char ACTIVITY_NEW_DOCUMENT[] = "创建新文档...";
const char ACTIVITY_OPEN_DOCUMENT[] = "打开文档...";
const char ACTIVITY_SINGLE_MONITOR[] = "单机监控...";
const char ACTIVITY_MULTI_MONITOR[] = "多机监控...";
const char ACTIVITY_WRITE_ALL[] = "写入所有变频器...";

namespace {
// Wrapped in a struct: GCC 12 leaves a constinit array of strings at namespace scope
// zero-filled, which is no valid string.
struct CTitleTexts {
    std::string strStation[STATION_TITLE_COUNT];
    std::string strPrint[PRINT_TITLE_COUNT];
};
constinit CTitleTexts s_titles;
}  // namespace

constinit std::string g_strDocStation;
constinit CTextArray g_strStationTitles(s_titles.strStation, STATION_TITLE_COUNT, "station titles");
constinit CTextArray g_strPrintTitle(s_titles.strPrint, PRINT_TITLE_COUNT, "print titles");
constinit std::string g_strAppDir;

constinit CMultiDocTemplate* g_pDocTemplate = nullptr;
constinit CConnectAllDlg* g_pConnectAllDlg = nullptr;
constinit CWriteAllDlg* g_pWriteAllDlg = nullptr;
constinit CWriteAllVTDlg* g_pWriteAllVTDlg = nullptr;

void ResetDocumentStartState()
{
    // This also clears g_bDocFileOpen, which therefore has no line of its own below.
    CloseDocumentFile();
    g_nDocKind = DOC_NONE;
    g_strSeries = SeriesText(SERIES_4600KR);
    g_strModel.clear();
    g_bModified = 0;
    g_bNewDocument = 0;
    g_strDocPath.clear();
    g_strDocTitle.clear();
    g_bForcedClose = 0;
    g_nCurrentPage = 0;
    g_bCellEditing = 0;
    g_bStationTitleDlgOpen = 0;
    g_strActivity.clear();
    g_nDocumentSerial = 0;
    g_strDocStation.clear();
    g_strStationTitles.EmptyAll();
    g_strPrintTitle.EmptyAll();
    g_strAppDir.clear();
    // The pointers are only dropped; nothing is deleted here, so whoever owns the objects must
    // have ended them before.
    g_pDocTemplate = nullptr;
    g_pConnectAllDlg = nullptr;
    g_pWriteAllDlg = nullptr;
    g_pWriteAllVTDlg = nullptr;
}

void ResetDocumentState()
{
    g_strDocTitle.clear();
    g_strDocStation.clear();
    g_strModel.clear();
    g_nDocKind = DOC_NONE;
    g_bNewDocument = 0;
    g_nCurrentPage = 0;
    ResetParameterStoreStartState();
    g_strPrintTitle.EmptyAll();
    // Code that kept the serial, say 4, now reads 5 and can tell that its document is gone.
    ++g_nDocumentSerial;
}

void CloseDocumentFile()
{
    g_fileDoc.Close();
    g_bDocFileOpen = 0;
}
