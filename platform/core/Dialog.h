#pragma once
// Dialogs made from templates, modal (DoModal) or modeless (Create).
//
// The framework's order: the window and its controls are created hidden; WM_INITDIALOG runs
// OnInitDialog (the base binds the controls with UpdateData(FALSE)); a top-level dialog that
// OnInitDialog did not place is centred; a modal one is shown and its loop runs until EndDialog;
// then it is hidden and destroyed (OnDestroy of the dialog before its controls go).
// OK runs OnOK (UpdateData(TRUE), then EndDialog(IDOK)); Cancel, Escape and the close box run
// OnCancel (EndDialog(IDCANCEL)); Enter clicks the default button unless it is disabled.
// Tab and Shift+Tab go from tab stop to tab stop; a group of radio buttons (WS_GROUP starts a
// group) is one stop, its checked button (or its first, with none checked), and the arrow keys move
// the choice within the group, clicking the button they reach.
#include <functional>
#include <memory>

#include "platform/core/DialogTemplate.h"
#include "platform/core/Wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate = 0, CWnd* pParentWnd = nullptr);
    const char* GetClassName() const override { return "Dialog"; }
    UINT GetTemplateId() const { return m_nIDTemplate; }

    // Runs the dialog modally; IDOK or IDCANCEL (EndDialog's value), -1 without a template.
    virtual int DoModal();
    // Creates the dialog modeless; OnInitDialog has run when it returns.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Ends a modal dialog with nResult; hides a modeless one (it stays until DestroyWindow).
    void EndDialog(int nResult);
    BOOL IsModal() const { return m_pModalFrame != nullptr; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Whether a click on the control ends the dialog (Cancel; a dialog may name its own way out).
    // Such a click, and the close box, given while a box came up over the dialog are kept for
    // when the box has gone (MessageLoop.h).
    virtual BOOL IsEndingControl(UINT nID) const { return nID == UINT(IDCANCEL); }

    // A dialog that appears is painted (OnPaint) as the screen draws it.
    BOOL ShowWindow(int nCmdShow) override;
    // A modeless dialog that goes with the focus gives it back as a closed modal one does
    // (RestoreFocusAfterModal): its owner comes to the fore.
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Dialog units of this dialog's font to pixels.
    void MapDialogRect(CRect* pRect) const;
    const std::string& GetFontName() const { return m_strFontName; }
    int GetFontSize() const { return m_nFontSize; }
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void NextDlgCtrl(BOOL bPrevious = FALSE);

protected:
    void OnClose() override;
    CWnd* GetDefaultButton() const;
    // Whether Tab stops at pCtl now, and the radio buttons of pCtl's group that can take the focus.
    BOOL IsTabStop(CWnd* pCtl) const;
    std::vector<CWnd*> GroupRadios(CWnd* pCtl) const;
    BOOL CreateFromTemplate(CWnd* pParentWnd);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    CModalFrame* m_pModalFrame = nullptr;
    std::string m_strFontName;
    int m_nFontSize = 8;
};

// Pixels per 4 horizontal and 8 vertical dialog units for a font: the layer's own fixed metrics
// (no font files are read), so that layouts and centring are the same on every machine.
CSize GetDialogBaseUnits(const std::string& fontName, int pointSize);

// Templates: the registered resource source's (Resources.h) and those registered one by one.
const DialogTemplate* FindDialogTemplate(UINT nId);
void RegisterDialogTemplate(const DialogTemplate* pTemplate);
// The window object for a template's control (not created yet); form views build theirs with it.
std::unique_ptr<CWnd> MakeTemplateControl(const DialogControl& c);
// Makes CtlKind::Custom controls of className (e.g. the grid) from templates.
void RegisterControlClass(const std::string& className, std::function<std::unique_ptr<CWnd>()> factory);
