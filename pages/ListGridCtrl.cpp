#include "pages/ListGridCtrl.h"

#include <cstring>

namespace {

// Editors whose end has not been handled yet, in every grid. When Tab or an arrow chains edits,
// the next editor opens before the last one has finished ending, so the flag must follow the
// count rather than the last editor's own end.
int g_nOpenEditors = 0;

} // namespace

CListGridCtrl::~CListGridCtrl()
{
    // Editors report their end here while this grid is still whole.
    DestroyWindow();
}

BOOL CListGridCtrl::SetItem(const GV_ITEM* pItem)
{
    return CGridCtrl::SetItem(pItem);
}

BOOL CListGridCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SendMessage(WM_HELP_KEY, VK_F1, 0);
        return TRUE;
    }
    return CGridCtrl::PreTranslateMessage(pMsg);
}

void CListGridCtrl::OnEndEditCell(int nRow, int nCol, const std::string& strText)
{
    if (auto* pOwner = dynamic_cast<CCellEditOwner*>(GetParent()))
        pOwner->OnEndEditCell(*this, nRow, nCol, strText);
    else
        CGridCtrl::OnEndEditCell(nRow, nCol, strText);
}

void CListGridCtrl::OnEditorOpened(CInPlaceEdit*)
{
    ++g_nOpenEditors;
    g_bCellEditing = 1;
}

void CListGridCtrl::OnEditorClosed(CInPlaceEdit*)
{
    if (g_nOpenEditors > 0)
        --g_nOpenEditors;
    g_bCellEditing = g_nOpenEditors > 0 ? 1 : 0;
}

LOGFONT ListGridFont(LONG nHeight, LONG nWidth, LONG nWeight, const char* pszFace)
{
    LOGFONT lf;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfWeight = nWeight;
    lf.lfCharSet = 0;            // ANSI
    lf.lfOutPrecision = 3;       // stroke
    lf.lfClipPrecision = 2;      // stroke
    lf.lfQuality = 1;            // draft
    lf.lfPitchAndFamily = 0x31;  // fixed pitch, modern
    std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
    return lf;
}

void ResetListGridStartState()
{
    g_nOpenEditors = 0;
}
