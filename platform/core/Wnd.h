#pragma once
// Windows as objects with state. Every change of state is told to the window observers (the
// screen backend mirrors the windows through them); input arrives as messages (MessageLoop.h).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CmdTarget.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Rect.h"

class CWnd;
class CScrollBar;
class CDataExchange;

// What changed on a window.
enum class WndChange {
    Created,
    Destroyed,
    Attached,  // another object now stands for the same window (DDX_Control)
    Text,
    Enabled,
    Visible,
    Rect,
    Style,
    Focus,      // the window got or lost the focus
    Check,      // check boxes and radio buttons
    Selection,  // combo, list and tab selection
    Items,      // combo, list and tab items
    Range,      // progress and scroll ranges
    Position,   // progress and scroll positions
    Image,      // bitmap on a button or static
    Paint,      // the window asked to be drawn again (a static's colours, say)
};

class CWndObserver {
public:
    virtual ~CWndObserver() = default;
    virtual void OnWindowChanged(CWnd* pWnd, WndChange change) = 0;
};
void AddWindowObserver(CWndObserver* observer);
void RemoveWindowObserver(CWndObserver* observer);

// The screen the top-level windows are placed on.
enum : int { SM_CXSCREEN = 0, SM_CYSCREEN = 1 };
int GetSystemMetrics(int index);
void SetScreenSize(int cx, int cy);

BOOL IsWindow(HWND hWnd);
// Gives up the mouse capture (CWnd::SetCapture).
BOOL ReleaseCapture();

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;  // destroys the window if it still exists
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND hWnd);
    // The kind of window, for observers and dumps ("Dialog", "Edit", "Button" ...).
    virtual const char* GetClassName() const { return "Window"; }

    // Creates the window: a child of pParent when style has WS_CHILD, else a top-level window
    // owned by pParent (or the main window). rect is in the parent's client coordinates (screen for
    // top-level windows). Sends WM_CREATE.
    BOOL CreateEx(CWnd* pParent, UINT nID, const std::string& text, DWORD style, const CRect& rect);
    virtual BOOL DestroyWindow();

    // Tree
    UINT GetDlgCtrlID() const { return m_nID; }
    void SetDlgCtrlID(UINT nID) { m_nID = nID; }
    CWnd* GetParent() const;  // the parent of a child, the owner of a top-level window
    CWnd* GetOwner() const { return m_pOwner; }
    void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetTopLevelParent();
    BOOL IsChild(const CWnd* pWnd) const;  // pWnd is a descendant of this
    const std::vector<CWnd*>& GetChildren() const { return m_children; }
    CWnd* GetDlgItem(UINT nID) const;  // a direct child
    CWnd* GetNextDlgGroupItem(CWnd* pCtl, BOOL bPrevious = FALSE) const;

    // Text (GBK)
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const { return DoGetText(); }
    void GetWindowText(std::string& text) const { text = DoGetText(); }
    int GetWindowTextLength() const { return int(DoGetText().size()); }
    void SetDlgItemText(UINT nID, const std::string& text);
    std::string GetDlgItemText(UINT nID) const;
    int GetDlgItemText(UINT nID, std::string& text) const;
    void SetDlgItemInt(UINT nID, UINT value, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(UINT nID, BOOL* pTranslated = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(UINT nID, UINT check);
    UINT IsDlgButtonChecked(UINT nID) const;
    void CheckRadioButton(UINT nFirst, UINT nLast, UINT nCheck);
    UINT GetCheckedRadioButton(UINT nFirst, UINT nLast) const;

    // State
    BOOL EnableWindow(BOOL bEnable = TRUE);  // nonzero when it was disabled before
    BOOL IsWindowEnabled() const { return m_hWnd && m_bEnabled; }
    virtual BOOL ShowWindow(int nCmdShow);  // nonzero when it was visible before
    BOOL IsWindowVisible() const;   // it and all its parents are shown
    BOOL IsShown() const { return m_bVisible; }  // its own show state, whatever its parents'
    BOOL IsIconic() const { return m_nShowState == SW_SHOWMINIMIZED; }
    BOOL IsZoomed() const { return m_nShowState == SW_SHOWMAXIMIZED; }
    DWORD GetStyle() const { return m_dwStyle; }
    BOOL ModifyStyle(DWORD remove, DWORD add);

    // Geometry, in pixels
    void GetWindowRect(CRect* pRect) const;  // screen coordinates
    void GetClientRect(CRect* pRect) const;
    void MoveWindow(int x, int y, int cx, int cy, BOOL bRepaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pInsertAfter, int x, int y, int cx, int cy, UINT flags);
    void ClientToScreen(CPoint* pPoint) const;
    void ClientToScreen(CRect* pRect) const;
    void ScreenToClient(CPoint* pPoint) const;
    void ScreenToClient(CRect* pRect) const;
    // Centres over the parent (a child), else over pAlternateOwner, the owner or the main window
    // when shown, else the screen; kept on the screen.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // Focus
    CWnd* SetFocus();  // returns the window that had it
    static CWnd* GetFocus();
    // The mouse capture: the window hears of the pointer's moves wherever it goes (the screen
    // tells it when the pointer has left). Returns the window that had it.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    // Asks the screen to draw the window again.
    void Invalidate(BOOL bErase = TRUE);

    // Messages and timers
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    UINT SetTimer(UINT nIDEvent, UINT nElapse, void* = nullptr);
    BOOL KillTimer(UINT nIDEvent);
    int MessageBox(const std::string& text, const std::string& caption = "", UINT type = 0);

    // Data exchange: TRUE moves the controls into the members, FALSE the members into the controls.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Makes this object the window of the dialog item nID of pParent (its state carries over).
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Key and other input before dispatch; TRUE when handled (nothing more is done with it).
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Every message to the window; routes to the handlers below.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // What no handler took: WM_CLOSE destroys the window; WM_SYSCOMMAND minimises, maximises or
    // restores it (its caption's buttons, given as input).
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual int OnCreate();
    virtual void OnDestroy() {}
    virtual void OnClose();
    virtual void OnTimer(UINT nIDEvent) { (void)nIDEvent; }
    virtual void OnSize(UINT nType, int cx, int cy) { (void)nType, (void)cx, (void)cy; }
    virtual void OnPaint() {}
    virtual void OnSetFocus(CWnd* pOldWnd) { (void)pOldWnd; }
    virtual void OnKillFocus(CWnd* pNewWnd) { (void)pNewWnd; }
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar, (void)nRepCnt, (void)nFlags; }
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar, (void)nRepCnt, (void)nFlags; }
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { (void)nChar, (void)nRepCnt, (void)nFlags; }
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point) { (void)nFlags, (void)point; }
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point) { (void)nFlags, (void)point; }
    virtual void OnMouseMove(UINT nFlags, CPoint point) { (void)nFlags, (void)point; }
    // The screen asks which pointer to show over the window (SetCursor, Cursor.h); TRUE when the
    // window set one.
    virtual BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) { (void)pWnd, (void)nHitTest, (void)message; return FALSE; }
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { (void)nSBCode, (void)nPos, (void)pScrollBar; }
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) { (void)nSBCode, (void)nPos, (void)pScrollBar; }
    // After the window is gone (the object may delete itself here).
    virtual void PostNcDestroy() {}
    // SubclassDlgItem: the object has just become the window's, before anyone hears of it.
    virtual void PreSubclassWindow() {}

    // Whether a click gives this window the focus.
    virtual BOOL TakesFocusOnClick() const { return FALSE; }
    virtual void DoSetText(const std::string& text);
    virtual std::string DoGetText() const { return m_strText; }
    // Takes over the state of the object that stood for the window so far (DDX_Control).
    virtual void TakeStateFrom(CWnd& other);
    // Sends a control notification (WM_COMMAND) to the parent.
    void NotifyParent(UINT nCode);
    void Notify(WndChange change);
    // Children created from a template are owned by their parent.
    void AdoptChild(std::unique_ptr<CWnd> pChild);

    UINT m_nID = 0;
    std::string m_strText;
    BOOL m_bEnabled = TRUE;
    BOOL m_bVisible = FALSE;
    int m_nShowState = SW_SHOWNORMAL;
    DWORD m_dwStyle = 0;
    CRect m_rect;  // in the parent's client coordinates; screen for top-level windows
    CWnd* m_pParent = nullptr;
    CWnd* m_pOwner = nullptr;
    std::vector<CWnd*> m_children;
    std::vector<std::unique_ptr<CWnd>> m_ownedChildren;

    friend BOOL PreTranslateInput(MSG*);
    friend const CWnd* ShownEnabledTop(const CWnd*);  // MessageLoop.cpp: whether input can reach it
    friend class CDialog;
};

// A window's name for dumps: class, id and text.
std::string DescribeWindow(const CWnd* pWnd);
// The window tree below every top-level window, one line a window (UTF-8, for test failures).
std::string DumpWindowTree();
// Every top-level window, in creation order.
std::vector<CWnd*> GetTopLevelWindows();

// Deletes window objects at the queue's next quiet moment (a handler of theirs may still be running).
void DeferDelete(std::vector<std::unique_ptr<CWnd>> objects);
// Deletes them now, when no handler runs (the main loop has ended): the program's last windows go
// while everything they use still stands.
void DeleteDeferredObjects();
