#pragma once
// The multi-document main frame and its document windows. The document area holds the document
// windows (the program keeps at most one); the one last activated is the active one, hidden or
// not, and commands go to it first. While a document window exists the main frame shows that
// window's menu.
//
// A document window can be hidden, minimised and maximised; each change delivers a size event
// with the client size (maximised: the whole document area).
#include <vector>

#include "platform/core/FrameWnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
public:
    const char* GetClassName() const override { return "MDIFrame"; }
    // The active document window (nullptr when none); pbMaximized tells whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    // Makes pChild the active document window; a shown one takes the keyboard focus to its view
    // unless the focus is in a window outside the main window (a modeless dialog keeps it).
    void MDIActivate(CMDIChildWnd* pChild);
    const std::vector<CMDIChildWnd*>& GetDocumentWindows() const { return m_children; }
    CWnd* GetMDIClient() { return &m_wndMDIClient; }

    CDocument* GetActiveDocument() override;
    CFrameWnd* GetActiveFrame() override;
    BOOL FocusActiveView() override;
    CMenu* GetMenu() override;
    void RecalcLayout() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

protected:
    BOOL OnCreateClient(CCreateContext* pContext) override;
    // Whether the focus may go to the active document window's view now: nothing has it, or a
    // window of the main window has it that is not in pChild already.
    BOOL FocusMayMoveTo(CMDIChildWnd* pChild) const;
    CWnd* GetClientWindow() const override { return const_cast<CMDIClient*>(&m_wndMDIClient); }

    class CMDIClient : public CWnd {
    public:
        const char* GetClassName() const override { return "MDIClient"; }
    };
    CMDIClient m_wndMDIClient;
    std::vector<CMDIChildWnd*> m_children;
    CMDIChildWnd* m_pActiveChild = nullptr;

    friend class CMDIChildWnd;
};

class CMDIChildWnd : public CFrameWnd {
public:
    const char* GetClassName() const override { return "MDIChild"; }
    // pParentWnd is the main frame (the document area becomes the parent); the menu of
    // nIDResource is shown by the main frame while this window exists.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = DWORD(WS_CHILD) | DWORD(WS_OVERLAPPEDWINDOW) | DWORD(FWS_ADDTOTITLE),
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    void ActivateFrame(int nCmdShow = -1) override;
    // Hiding, too, tells the window its client size (the pages lay themselves out on every change);
    // maximising a maximised window whose size was changed puts it back over the document area.
    // The active window, shown again, takes the focus to its view (as MDIActivate).
    BOOL ShowWindow(int nCmdShow) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // The close box of the window's caption.
    BOOL HasCloseBox() const { return (GetStyle() & WS_SYSMENU) != 0; }
    void MDIDestroy() { DestroyWindow(); }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CRect GetMaximizedRect() const override;
    CMDIFrameWnd* m_pMDIFrame = nullptr;
};
