#pragma once
// The print preview window: the toolbar's buttons (a dialog template of the program) over the
// page area, modal over the main window. It shows one page of the job at a time; at every paint
// (a page turned, a zoom, the screen asking) the view draws that page again into a fresh record,
// which the screen paints (platform/qt) scaled to the zoom.
#include <memory>

#include "platform/core/Dialog.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrintInfo.h"

class CView;

// The page area: the window the screen paints the shown page into.
class CPreviewPage : public CWnd {
public:
    const char* GetClassName() const override { return "PreviewPage"; }
    // The record of the page shown (nullptr before the first paint), its device and the zoom.
    const CRecordedPage* GetPage() const { return m_pPage; }
    const PrinterDevice& GetDevice() const { return m_device; }
    int GetZoom() const { return m_nZoom; }

private:
    friend class CPreviewWnd;
    const CRecordedPage* m_pPage = nullptr;
    PrinterDevice m_device;
    int m_nZoom = 0;
};

class CPreviewWnd : public CDialog {
public:
    // The zoom steps: the whole page, then larger.
    enum : int { ZOOM_LEVELS = 3 };

    CPreviewWnd(UINT nIDToolbar, CView* pView, CPrintInfo* pInfo, const PrinterDevice& device);
    ~CPreviewWnd() override;
    const char* GetClassName() const override { return "PrintPreview"; }

    // The preview that is open, if any.
    static CPreviewWnd* Current();

    // The page shown, the job's last page as the preview uses it (at least 1), and the zoom.
    UINT GetCurPage() const { return m_nPage; }
    UINT GetLastPage() const;
    int GetZoom() const { return m_nZoom; }
    // How often the view drew a page for this preview.
    int GetPaintCount() const { return m_nPaints; }
    CPreviewPage& GetPageWnd() { return m_page; }
    const CRecordedPage* GetShownPage() const { return m_page.GetPage(); }
    // Whether the user chose Print (the job runs after the window is gone).
    BOOL PrintChosen() const { return m_bPrint; }

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    // Page Down and Page Up turn the pages, wherever the focus is in the window.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;

private:
    void ShowPage(UINT nPage);
    void SetZoom(int nZoom);
    // Draws the shown page again (the view's OnPrepareDC and OnPrint) and tells the screen.
    void Redraw();
    void UpdateButtons();
    void LayoutPage();

    CView* m_pView;
    CPrintInfo* m_pInfo;
    PrinterDevice m_device;
    CPreviewPage m_page;
    std::unique_ptr<CDC> m_pDC;
    UINT m_nPage = 1;
    int m_nZoom = 0;
    int m_nPaints = 0;
    BOOL m_bPrint = FALSE;
    int m_nToolbarHeight = 0;
    CPreviewWnd* m_pPrevious = nullptr;
};
