#include "state/ParamFile.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "state/DocumentState.h"
#include "state/ParameterStore.h"
#include "platform/core/MessageBox.h"
#include "platform/sys/Gbk.h"
#include "res/Resource.h"

namespace {
const char kHeaderLine[] = "KR/VT/DN/HL Parvitune Ver:1.0";

CParamFile::RecentFileHook& RecentFileHookSlot()
{
    static CParamFile::RecentFileHook hook;
    return hook;
}

void AddToRecentFileList(const std::string& strPath)
{
    if (RecentFileHookSlot())
        RecentFileHookSlot()(strPath);
}

// The kind line as a C atoi reads it (blanks, sign, digits; no digits gives 0), without atoi's
// undefined overflow: a number beyond int is no kind at all.
int ParseKind(const std::string& strLine)
{
    const long nValue = std::strtol(strLine.c_str(), nullptr, 10);
    if (nValue < -1000 || nValue > 1000)
        return DOC_NONE;
    return int(nValue);
}

// Hands every text of the body of a document of this kind and series to f, in file order: a
// parameter document holds every group the store has but Pn (Pn alone for 4600VT), a compare
// document the groups of its series.
template <class F>
void ForEachBodyText(int nKind, DriveSeries nSeries, F f)
{
    if (nKind < DOC_PARAMETERS || nKind > DOC_DOC_VS_DEFAULTS)
        return;
    const bool bPn = SeriesHasGroup(nSeries, GROUP_PN);
    // Names and codes of kinds 2 and 3 are found again from the index text: not stored.
    const int nFirstString = nKind == DOC_DRIVE_VS_DEFAULTS ? 0 : 2;
    const int nLastString = CParameterStore::GetCompareStringCount(nKind) - 1;
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const ParameterGroup nGroup = ParameterGroup(g);
        if (nKind == DOC_PARAMETERS) {
            if ((nGroup == GROUP_PN) != bPn)
                continue;
            const CTextArray values = g_paramStore.Values(nGroup);
            for (int i = 0; i < values.GetSize(); ++i)
                f(values[i]);
            continue;
        }
        if (!SeriesHasGroup(nSeries, nGroup))
            continue;
        const CTextTable rows = g_paramStore.Compare(nKind, nGroup);
        for (int r = 0; r < rows.GetRowCount(); ++r)
            for (int s = nFirstString; s <= nLastString; ++s)
                f(rows[r][s]);
    }
}
}  // namespace

std::string CParamFile::GetExtension(const std::string& strSeries, int nKind)
{
    if (nKind < DOC_PARAMETERS || nKind > DOC_DOC_VS_DEFAULTS)
        return {};
    const DriveSeries nSeries = SeriesFromText(strSeries);
    return nKind == DOC_PARAMETERS ? ParameterDocumentExtension(nSeries) : CompareDocumentExtension(nSeries);
}

std::string CParamFile::GetFileName(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

std::string CParamFile::GetFileTitle(const std::string& strPath)
{
    std::string strName = GetFileName(strPath);
    const size_t nPoint = strName.rfind('.');
    if (nPoint != std::string::npos)
        strName.erase(nPoint);
    return Utf8ToGbk(strName);
}

CParamFile::RecentFileHook CParamFile::SetRecentFileHook(RecentFileHook hook)
{
    return std::exchange(RecentFileHookSlot(), std::move(hook));
}

void ResetParamFileStartState()
{
    RecentFileHookSlot() = nullptr;
}

int CParamFile::Read(const std::string& strPath)
{
    CloseDocumentFile();
    if (!g_fileDoc.OpenForRead(strPath)) {
        AfxMessageBox(IDS_CANNOT_OPEN_DOCUMENT, MB_OK | MB_ICONERROR);
        return 0;
    }
    std::string strVersion, strKind, strSeries, strModel;
    g_fileDoc.ReadLine(strVersion);
    g_fileDoc.ReadLine(strKind);
    g_fileDoc.ReadLine(strSeries);
    g_fileDoc.ReadLine(strModel);
    const int nKind = ParseKind(strKind);
    // The body is read aside first: a file refused halfway must leave the open document whole.
    std::vector<std::string> body;
    if (nKind >= DOC_PARAMETERS && nKind <= DOC_DOC_VS_DEFAULTS && IsKnownSeries(strSeries)) {
        size_t nTexts = 0;
        ForEachBodyText(nKind, SeriesFromText(strSeries), [&](std::string&) { ++nTexts; });
        body.resize(nTexts);
        // ReadLine empties its target at the end of the file, so a short file leaves the rest empty.
        for (std::string& strText : body)
            g_fileDoc.ReadLine(strText);
    }
    // A file is outside input: a kind or series the program has no pages for would leave it
    // with a document it can neither show nor save, and a line longer than any document holds
    // means the file is no document at all.
    if (nKind < DOC_PARAMETERS || nKind > DOC_DOC_VS_DEFAULTS || !IsKnownSeries(strSeries) ||
        g_fileDoc.ReadFailed()) {
        CloseDocumentFile();
        AfxMessageBox(IDS_CANNOT_OPEN_DOCUMENT, MB_OK | MB_ICONERROR);
        return 0;
    }

    AddToRecentFileList(strPath);
    g_strActivity = ACTIVITY_OPEN_DOCUMENT;
    g_strDocTitle = GetFileTitle(strPath);
    g_nDocKind = nKind;
    g_strSeries = strSeries;
    g_strModel = strModel;
    size_t nText = 0;
    ForEachBodyText(nKind, SeriesFromText(strSeries), [&](std::string& strText) { strText = std::move(body[nText++]); });
    g_bNewDocument = 0;
    // A document just read holds what its file holds: the previous document's flag must not
    // bring spurious save prompts with it.
    g_bModified = 0;
    g_strDocPath = strPath;
    g_bDocFileOpen = 1;
    return 1;
}

int CParamFile::Write(const std::string& strPath, int nKind)
{
    CloseDocumentFile();
    // A document the reader would refuse is not saved: nothing written is no success.
    if (nKind < DOC_PARAMETERS || nKind > DOC_DOC_VS_DEFAULTS || !IsKnownSeries(g_strSeries) ||
        !g_fileDoc.CreateForWrite(strPath)) {
        AfxMessageBox(IDS_CANNOT_SAVE_DOCUMENT, MB_OK | MB_ICONERROR);
        return 0;
    }
    g_fileDoc.WriteLine(kHeaderLine);
    g_fileDoc.WriteLine(std::to_string(nKind));
    g_fileDoc.WriteLine(g_strSeries);
    g_fileDoc.WriteLine(g_strModel);
    ForEachBodyText(nKind, SeriesFromText(g_strSeries), [](std::string& strText) { g_fileDoc.WriteLine(strText); });
    if (!g_fileDoc.Flush() || g_fileDoc.WriteFailed() || g_fileDoc.BytesWritten() == 0) {
        CloseDocumentFile();
        AfxMessageBox(IDS_CANNOT_SAVE_DOCUMENT, MB_OK | MB_ICONERROR);
        return 0;
    }

    g_strDocPath = strPath;
    g_bModified = 0;
    g_strDocTitle = GetFileTitle(strPath);
    g_bDocFileOpen = 1;
    AddToRecentFileList(strPath);
    return 1;
}
