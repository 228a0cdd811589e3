/*
 * Reads a parameter document into a slot and holds the rules both document comparisons share.
 * BrowseCompareDocument checks the extension, opens the file and takes it line by line: two lines
 * skipped, then series, model and the values, whose groups depend on the series text.
 * ComparedGroups names the same groups for the comparison, and Value gives bounds-checked access
 * to the texts. RenewCompareDocument is the closing step, run once the records and globals are in
 * place.
 */
#include "compare/CompareDocSlot.h"

#include <sys/stat.h>

#include "state/DocumentState.h"
#include "state/ParamFile.h"
#include "platform/core/DataExchange.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/FileDialog.h"
#include "platform/core/FrameWnd.h"
#include "platform/core/MessageBox.h"
#include "platform/sys/DocumentFile.h"
#include "platform/sys/Gbk.h"
#include "res/Resource.h"

namespace {
const char kFilter[] =
    "4600VT Files (*.VT2)|*.VT2|4600KR Files (*.KR2)|*.KR2|4600DN Files (*.DN2)|*.DN2|4700HL Files (*.HL3)|*.HL3|";
const char* const kExtensions[] = {"VT2", "KR2", "DN2", "HL3"};

// Also the order of the value lines in a file, so reordering it would put texts into the wrong
// groups.
const ParameterGroup kDocumentGroups[] = {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON};

bool IsDocumentExtension(const std::string& strExt)
{
    for (const char* pszExt : kExtensions)
        if (strExt == pszExt)
            return true;
    return false;
}

bool IsFolder(const std::string& strPath)
{
    struct stat st {};
    // A path that cannot be examined counts as no folder; the attempt to open it then decides.
    return ::stat(strPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The next line of the file, or "" once it is exhausted.
std::string NextLine(CDocumentFile& file)
{
    std::string line;
    if (!file.ReadLine(line))
        line.clear();
    return line;
}
}  // namespace

const std::string& CCompareDocSlot::Value(ParameterGroup nGroup, int nIndex) const
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string s_empty;
    if (!IsGroup(nGroup) || nIndex < 0 || nIndex >= GroupSize(nGroup))
        return s_empty;
    return m_strValues[nGroup][nIndex];
}

BrowseResult BrowseCompareDocument(CCompareDocSlot& slot)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, nullptr);
    if (dlg.DoModal() != IDOK)
        return BROWSE_CANCELLED;
    const std::string strPath = dlg.GetPathName();
    if (!IsDocumentExtension(dlg.GetFileExt())) {
        AfxMessageBox(IDS_WRONG_DOCUMENT_FORMAT, MB_ICONWARNING);
        return BROWSE_WRONG_FORMAT;
    }
    CDocumentFile file;
    // A folder opens for reading here but holds no document.
    if (IsFolder(strPath) || !file.OpenForRead(strPath)) {
        AfxMessageBox(IDS_CANNOT_OPEN_DOCUMENT, MB_ICONERROR);
        return BROWSE_OPEN_FAILED;
    }
    // The slot is changed only from here on, after the last refusal, so a failed pick keeps the
    // earlier document.
    slot.m_strTitle = CParamFile::GetFileTitle(strPath);
    NextLine(file);  // header
    NextLine(file);  // kind
    slot.m_strSeries = NextLine(file);
    slot.m_strModel = NextLine(file);
    // The fifth line of the file is the first value: Pn-00 for "4600VT", Sn-01 for any other
    // series text.
    if (slot.m_strSeries == SeriesText(SERIES_4600VT)) {
        for (int i = 0; i < GroupSize(GROUP_PN); ++i)
            slot.m_strValues[GROUP_PN][i] = NextLine(file);
    } else {
        for (ParameterGroup nGroup : kDocumentGroups)
            for (int i = 0; i < GroupSize(nGroup); ++i)
                slot.m_strValues[nGroup][i] = NextLine(file);
    }
    slot.m_strPath = strPath;
    file.Close();
    return BROWSE_READ;
}

std::vector<ParameterGroup> ComparedGroups(const std::string& strSeries)
{
    if (strSeries == SeriesText(SERIES_4600VT))
        return {GROUP_PN};
    return std::vector<ParameterGroup>(std::begin(kDocumentGroups), std::end(kDocumentGroups));
}

bool IsComparedIndex(ParameterGroup nGroup, int nIndex)
{
    // Pn counts from 00, so its index equals its number. The exclusion is tied to Pn and leaves
    // other groups whole.
    return !(nGroup == GROUP_PN && (nIndex == 76 || nIndex == 77));
}

void RenewCompareDocument()
{
    auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* pFrame = pMain ? pMain->GetActiveFrame() : nullptr;
    // Without a main frame or an active document the template is used; without a template either,
    // nothing happens.
    if (CDocument* pDoc = pFrame ? pFrame->GetActiveDocument() : nullptr)
        pDoc->OnNewDocument();
    else if (g_pDocTemplate)
        g_pDocTemplate->OpenDocumentFile(nullptr);
}

void DDX_SlotPath(CDataExchange* pDX, UINT nIDC, const std::string& strPath)
{
    // The exchange works on a converted copy, so a save pass cannot overwrite the slot's path with
    // screen text.
    std::string strText = Utf8ToGbk(strPath);
    DDX_Text(pDX, nIDC, strText);
}
