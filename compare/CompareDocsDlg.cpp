/*
 * Compares two parameter documents with each other and leaves the rows that differ in the
 * parameter store. OnBrowseDoc fills one slot at a time; OnOK demands two paths with equal series
 * and model texts, then writes value A, value B and the index for each difference, and the titles
 * for every group. Only then does it set the globals and renew the open document. OnClose empties
 * the records but leaves the globals alone.
 */
#include "compare/CompareDocsDlg.h"

#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "res/Resource.h"

namespace {
const UINT kPathBoxes[] = {IDC_COMPARE_PATH1, IDC_COMPARE_PATH2};
const CCommandEntry<CCompareDocsDlg> kCommands[] = {
    {BN_CLICKED, IDC_COMPARE_BROWSE1, &CCompareDocsDlg::OnBrowseDoc1},
    {BN_CLICKED, IDC_COMPARE_BROWSE2, &CCompareDocsDlg::OnBrowseDoc2},
};

// Texts of a document-vs-document row: value A, value B, the index.
constexpr int kValueAText = 2;
constexpr int kValueBText = 3;
constexpr int kIndexText = 4;
// The most Pn rows a comparison writes: Pn-76 and Pn-77 never take part.
constexpr int kMostPnRows = 77;
}  // namespace

CCompareDocsDlg::CCompareDocsDlg(CWnd* pParentWnd) : CDialog(IDD_COMPARE_DOCS, pParentWnd) {}

void CCompareDocsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The boxes show the paths; they are read-only, so nothing comes back from them.
    for (int k = 0; k < SLOT_COUNT; ++k)
        DDX_SlotPath(pDX, kPathBoxes[k], m_slots[k].m_strPath);
}

BOOL CCompareDocsDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    return RouteCommand(this, kCommands, nID, nCode) || CDialog::OnCmdMsg(nID, nCode, pExtra);
}

void CCompareDocsDlg::OnBrowseDoc1()
{
    OnBrowseDoc(0);
}

void CCompareDocsDlg::OnBrowseDoc2()
{
    OnBrowseDoc(1);
}

void CCompareDocsDlg::OnBrowseDoc(int nSlot)
{
    const BrowseResult nResult = BrowseCompareDocument(m_slots[nSlot]);
    // After a cancelled pick or a wrong extension there is nothing new to show.
    if (nResult == BROWSE_READ || nResult == BROWSE_OPEN_FAILED)
        UpdateData(FALSE);
}

void CCompareDocsDlg::OnOK()
{
    UpdateData(TRUE);
    const CCompareDocSlot& a = m_slots[0];
    const CCompareDocSlot& b = m_slots[1];
    if (a.m_strPath.empty() || b.m_strPath.empty()) {
        AfxMessageBox(IDS_CHOOSE_DOCUMENTS, MB_ICONWARNING);
        return;
    }
    if (a.m_strSeries != b.m_strSeries) {
        AfxMessageBox(IDS_SERIES_DIFFER, MB_ICONWARNING);
        return;
    }
    // The texts must match exactly, so an empty model agrees only with another empty one.
    if (a.m_strModel != b.m_strModel) {
        AfxMessageBox(IDS_MODELS_DIFFER, MB_ICONWARNING);
        return;
    }
    for (ParameterGroup nGroup : ComparedGroups(a.m_strSeries)) {
        const CTextTable records = g_paramStore.DocsCompare(nGroup);
        // Advances only on a difference, which packs the records from the top: if indexes 2 and 7
        // differ, they become rows 0 and 1, and the index texts "2" and "7" tell which parameters
        // they are.
        int nRow = 0;
        for (int i = 0; i < GroupSize(nGroup); ++i) {
            if (!IsComparedIndex(nGroup, i) || a.Value(nGroup, i) == b.Value(nGroup, i))
                continue;
            records.SetAt(nRow, kValueAText, a.Value(nGroup, i));
            records.SetAt(nRow, kValueBText, b.Value(nGroup, i));
            records.SetAt(nRow, kIndexText, std::to_string(i));
            ++nRow;
        }
    }
    // Takes every group, not just the compared ones. Row GroupSize lies past the value rows, so a
    // title never lands on a value.
    for (int nGroup = 0; nGroup < GROUP_COUNT; ++nGroup) {
        const CTextTable records = g_paramStore.DocsCompare(nGroup);
        records.SetAt(GroupSize(nGroup), kValueAText, a.m_strTitle);
        records.SetAt(GroupSize(nGroup), kValueBText, b.m_strTitle);
    }

    // The globals come before the renewal, as the pages made there read them; a refused check
    // above leaves them unchanged.
    g_strActivity = ACTIVITY_COMPARE_DOCS;
    g_nDocKind = DOC_DOC_VS_DOC;
    g_strSeries = a.m_strSeries;
    g_strModel = a.m_strModel;
    RenewCompareDocument();
    MainFrameState().m_bOnlineEditEnabled = 1;
    CDialog::OnOK();
}

void CCompareDocsDlg::OnClose()
{
    for (int nGroup = 0; nGroup < GROUP_COUNT; ++nGroup) {
        const CTextTable records = g_paramStore.DocsCompare(nGroup);
        // For Pn this covers rows 0 to 76, the fullest comparison possible; its title row is
        // emptied separately below.
        const int nRows = nGroup == GROUP_PN ? kMostPnRows : GroupSize(nGroup);
        for (int nRow = 0; nRow < nRows; ++nRow)
            for (int nText = kValueAText; nText <= kIndexText; ++nText)
                records.SetAt(nRow, nText, "");
        // OnOK writes no index text to the title row, so clearing two texts is enough.
        records.SetAt(GroupSize(nGroup), kValueAText, "");
        records.SetAt(GroupSize(nGroup), kValueBText, "");
    }
    CDialog::OnClose();
}
