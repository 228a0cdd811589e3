#pragma once
// The grid of every parameter page and of the station-title dialog.
#include "state/DocumentState.h"
#include "platform/grid/GridCtrl.h"

// Asks the main window for help (wParam VK_F1, lParam 0).
constexpr UINT WM_HELP_KEY = 0x471;

class CListGridCtrl;

// The window that holds a grid and takes the ends of its cell edits (a parameter page).
class CCellEditOwner {
public:
    virtual ~CCellEditOwner() = default;
    virtual void OnEndEditCell(CListGridCtrl& grid, int nRow, int nCol, const std::string& strText) = 0;
};

class CListGridCtrl : public CGridCtrl {
public:
    CListGridCtrl() = default;
    ~CListGridCtrl() override;

    BOOL SetItem(const GV_ITEM* pItem) override;
    // F1 for the grid or its editor goes to the main window as a help request, and no further.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Every end of a cell edit goes to the grid's parent when it is a CCellEditOwner, else to
    // the kit's own hook.
    void OnEndEditCell(int nRow, int nCol, const std::string& strText) override;

protected:
    void OnEditorOpened(CInPlaceEdit* pEdit) override;
    void OnEditorClosed(CInPlaceEdit* pEdit) override;
};

// The fonts of these grids: fixed pitch, modern family, stroke precision, draft quality; character
// height, width, weight and face.
LOGFONT ListGridFont(LONG nHeight, LONG nWidth, LONG nWeight, const char* pszFace);

// No editor counted open, as at start (ResetProcessState calls it; g_bCellEditing is the document
// state's).
void ResetListGridStartState();
