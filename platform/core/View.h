#pragma once
// Views: the window of a document inside its frame. A view asks its own handlers, then its
// document's, for commands. The form view is made from a dialog template and hosts its controls.
#include <string>

#include "platform/core/FrameWnd.h"

class CDC;
class CPrintInfo;

class CView : public CWnd {
public:
    const char* GetClassName() const override { return "View"; }
    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const;

    // Creates the view as child nID of pParent for the context's document.
    virtual BOOL Create(CWnd* pParent, UINT nID, CCreateContext* pContext);
    virtual void OnInitialUpdate();
    // The view is about to lose its frame's focus (its frame hidden, another document window
    // activated): a view that passes the focus on to its controls notes which one has it.
    virtual void SaveFocusControl() {}

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The steps of a print job and of the print preview (platform/gdi runs them), in this order:
    // OnPreparePrinting (FALSE stops the job), OnBeginPrinting, then for every page OnPrepareDC
    // and OnPrint with pInfo->m_nCurPage, then OnEndPrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo) { (void)pInfo; return FALSE; }
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { (void)pDC, (void)pInfo; }
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) { (void)pDC, (void)pInfo; }
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo) { (void)pInfo; OnDraw(pDC); }
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { (void)pDC, (void)pInfo; }
    virtual void OnDraw(CDC* pDC) { (void)pDC; }

protected:
    // The view's own handlers; derived views override it (not OnCmdMsg) to keep the route.
    virtual BOOL OnOwnCmdMsg(UINT nID, int nCode, void* pExtra);
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;
    friend class CDocument;
};

class CFormView : public CView {
public:
    explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}
    const char* GetClassName() const override { return "FormView"; }
    UINT GetTemplateId() const { return m_nIDTemplate; }

    // Creates the view and the template's controls (hidden ones stay hidden).
    BOOL Create(CWnd* pParent, UINT nID, CCreateContext* pContext) override;
    // Binds the controls (UpdateData(FALSE)), then the view's update.
    void OnInitialUpdate() override;
    // The form's size in pixels.
    CSize GetFormSize() const { return m_sizeForm; }
    // Sizes the parent frame to the form; with bShrinkOnly it only gets smaller.
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    void MapDialogRect(CRect* pRect) const;
    void SaveFocusControl() override;

protected:
    // The focus goes on to the control that had it last, else to the form's first tab stop.
    void OnSetFocus(CWnd* pOldWnd) override;

    UINT m_nIDTemplate;
    HWND m_hWndFocus = nullptr;
    std::string m_strFontName;
    int m_nFontSize = 8;
    CSize m_sizeForm;
};
