#pragma once
// Frame windows: a window with a menu, control bars, accelerators and one client (a view, or the
// MDI area), that routes commands and keeps its menu, toolbar and status bar up to date.
//
// Command routing. A frame's OnCmdMsg asks, in this order, its active view (which asks its
// document), its own handlers (OnOwnCmdMsg, which derived frames override), and, for the main
// window, the application. The MDI frame asks its active document window first (MDIFrameWnd.h).
// Commands from menus and accelerators run only when their update rule enables them.
//
// Prompts. SetMessageText shows a command's prompt (its string before "\n") in status pane 0
// while the pointer is on a menu entry or a button; the idle update leaves that pane alone until
// EndPrompt.
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/core/CmdUI.h"
#include "platform/core/ControlBars.h"
#include "platform/core/FrameworkIds.h"
#include "platform/core/Menu.h"
#include "platform/core/Resources.h"
#include "platform/core/Wnd.h"

class CView;
class CDocument;
class CDocTemplate;

// Messages of the framework.
enum : UINT {
    WM_INITMENUPOPUP = 0x0117,
    WM_MENUSELECT = 0x011F,
    WM_SETMESSAGESTRING = 0x0362,
    WM_IDLEUPDATECMDUI = 0x0363,
    WM_INITIALUPDATE = 0x0364,
};
// Frame styles.
enum : DWORD {
    FWS_ADDTOTITLE = 0x00008000,
    WS_OVERLAPPEDWINDOW = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
};
// The accelerator code in WM_COMMAND's high word.
enum : UINT { CN_ACCELERATOR = 1 };

struct CREATESTRUCT {
    DWORD style = 0;
    std::string lpszName;  // the title (GBK)
    int x = 0, y = 0, cx = 0, cy = 0;
    CWnd* pParent = nullptr;
};

// What a new frame is made for: the view to create and the document it shows.
struct CCreateContext {
    std::function<CView*()> m_pNewViewClass;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
};

// After a modal window has gone: the focus goes back to the window that had it before, or, when
// that one went meanwhile, to the active view of the frame the modal window came up over
// (pOwner's, else the main window's), as that frame comes to the fore again.
void RestoreFocusAfterModal(HWND hFocusBefore, CWnd* pOwner);

// Makes an object of class T with new, for templates and contexts.
#define RUNTIME_CLASS(T) ([]() { return new T; })

class CFrameWnd : public CWnd {
public:
    CFrameWnd() = default;
    const char* GetClassName() const override { return "Frame"; }

    // Creates the frame with the title, menu and accelerators of resource nIDResource (the title
    // is the resource string up to its first "\n").
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    UINT GetResourceId() const { return m_nIDResource; }

    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(const std::string& title) { m_strTitle = title; }
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    // The menu bar shown now (nullptr without one).
    virtual CMenu* GetMenu() { return m_pMenuShown; }
    CMenu* GetOwnMenu() { return m_menu.GetMenuItemCount() ? &m_menu : nullptr; }

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pView) { m_pViewActive = pView; }
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame() { return this; }
    virtual void ActivateFrame(int nCmdShow = -1);
    // Gives the keyboard focus to the active view, which passes it on to its controls; FALSE when
    // no shown view can take it.
    virtual BOOL FocusActiveView();
    // A frame minimised from maximised comes back maximised by SW_RESTORE, as the platform's do.
    BOOL ShowWindow(int nCmdShow) override;
    // Whether a restore of the minimised frame maximises it.
    BOOL RestoresMaximized() const { return IsIconic() && m_bRestoreMaximized; }
    // Sends the initial update to the views, then shows the frame when bMakeVisible.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Places the control bars and the client.
    virtual void RecalcLayout();
    CControlBar* GetControlBar(UINT nID) const;

    // Fly-by prompts in status pane 0.
    void SetMessageText(UINT nID);
    void SetMessageText(const std::string& text);
    void EndPrompt();
    virtual void GetMessageString(UINT nID, std::string& rMessage) const;
    UINT GetTrackingId() const { return m_nIDTracking; }

    // A menu of the bar is about to pop up: its entries are brought up to date.
    virtual void OnInitMenuPopup(CMenu* pPopupMenu);
    // The pointer is on menu entry nItemID, enabled or not (nFlags: its MF_ flags; 0xFFFF: the
    // menu went away). A row that opens a popup, a separator or no entry (id 0) has no prompt.
    void OnMenuSelect(UINT nItemID, UINT nFlags = 0);
    // The idle step: a pending paint, then the control bars' update handlers.
    virtual void OnIdleUpdateCmdUI();
    // Paints now when a change asked for it (as the screen would at the next quiet moment).
    void UpdateWindow();
    void Invalidate() { m_bPaintPending = TRUE; }

    // Whether command nID is enabled by the update rules now.
    BOOL IsCommandEnabled(UINT nID) { return ::IsCommandEnabled(this, nID); }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bAutoMenuEnable = TRUE;  // entries without update handler follow their command handler
    BOOL m_bAutoDelete = TRUE;      // the object is deleted when its window is gone

protected:
    // The frame's own handlers; derived frames override it (not OnCmdMsg) to keep the route.
    virtual BOOL OnOwnCmdMsg(UINT nID, int nCode, void* pExtra);
    int OnCreate() override;
    virtual BOOL OnCreateClient(CCreateContext* pContext);
    CView* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void PostNcDestroy() override;
    // The rectangle a maximised frame takes.
    virtual CRect GetMaximizedRect() const;
    // The window the client area goes to (the view, or the MDI area).
    virtual CWnd* GetClientWindow() const;
    void SetMenuShown(CMenu* pMenu);

    std::string m_strTitle;
    UINT m_nIDResource = 0;
    CMenu m_menu;
    CMenu* m_pMenuShown = nullptr;
    std::span<const AccelTemplateItem> m_accel;
    CView* m_pViewActive = nullptr;
    CCreateContext* m_pCreateContext = nullptr;
    UINT m_nIDTracking = 0;
    BOOL m_bPaintPending = FALSE;
    CRect m_rectRestored;
    BOOL m_bMaximizedRect = FALSE;
    BOOL m_bRestoreMaximized = FALSE;
};
