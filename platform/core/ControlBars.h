#pragma once
// The frame's toolbar and status bar.
//
// Toolbar: buttons and separators from a toolbar resource, each button with its image, its
// enabled, checked and indeterminate state, and its tool tip (the text of its prompt after "\n").
// The indeterminate look changes nothing but the look. A click on an enabled button sends its
// command to the frame; the pointer over a button shows its prompt in the status bar (fly-by).
//
// Status bar: panes with an id, a style, a width in pixels and a text. Both bars are brought up
// to date by the update handlers of their ids at idle.
#include <string>
#include <vector>

#include "platform/core/CmdUI.h"
#include "platform/core/FrameworkIds.h"
#include "platform/core/Wnd.h"

class CFrameWnd;

// Control bar styles.
enum : DWORD {
    CBRS_TOOLTIPS = 0x0010,
    CBRS_FLYBY = 0x0020,
    CBRS_SIZE_DYNAMIC = 0x0080,
    CBRS_ALIGN_TOP = 0x1000,
    CBRS_ALIGN_BOTTOM = 0x4000,
    CBRS_TOP = CBRS_ALIGN_TOP,
    CBRS_BOTTOM = CBRS_ALIGN_BOTTOM,
    CBRS_GRIPPER = 0x00400000,
    CBRS_FLOATING = 0x00800000,
};
enum : DWORD { TBSTYLE_FLAT = 0x0800 };
// Toolbar button styles and states.
enum : UINT { TBBS_BUTTON = 0x0, TBBS_SEPARATOR = 0x1, TBBS_CHECKED = 0x0100, TBBS_INDETERMINATE = 0x0200, TBBS_DISABLED = 0x0400 };
// Status pane styles.
enum : UINT { SBPS_NORMAL = 0x0, SBPS_NOBORDERS = 0x0100, SBPS_POPOUT = 0x0200, SBPS_DISABLED = 0x04000000, SBPS_STRETCH = 0x08000000 };

class CControlBar : public CWnd {
public:
    DWORD GetBarStyle() const { return m_dwBarStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwBarStyle = dwStyle; }
    // Docking is not offered: bars stay where their frame put them.
    BOOL IsFloating() const { return FALSE; }
    // Height the frame gives the bar.
    virtual int GetBarHeight() const = 0;
    virtual void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) = 0;
    CFrameWnd* GetParentFrame() const;

protected:
    DWORD m_dwBarStyle = 0;
};

class CToolBar : public CControlBar {
public:
    const char* GetClassName() const override { return "ToolBar"; }
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT nIDResource);
    DWORD GetCtrlStyle() const { return m_dwCtrlStyle; }

    int GetCount() const { return int(m_buttons.size()); }
    UINT GetItemID(int nIndex) const;  // 0 for a separator
    int CommandToIndex(UINT nID) const;
    UINT GetButtonStyle(int nIndex) const;  // TBBS_* style and state bits
    UINT GetImageId(int nIndex) const;      // the picture of a button, 0 for a separator
    std::string GetToolTipText(int nIndex) const;
    BOOL GetItemRect(int nIndex, CRect* pRect) const;

    // The toolbar control's view of the same buttons, by command id.
    CToolBar& GetToolBarCtrl() { return *this; }
    BOOL EnableButton(UINT nID, BOOL bEnable = TRUE);
    BOOL CheckButton(UINT nID, BOOL bCheck = TRUE);
    BOOL Indeterminate(UINT nID, BOOL bIndeterminate = TRUE);
    BOOL IsButtonEnabled(UINT nID) const;
    BOOL IsButtonChecked(UINT nID) const;
    BOOL IsButtonIndeterminate(UINT nID) const;

    int GetBarHeight() const override { return m_cyButton + 12; }
    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) override;

    // The user's input: a click on button nIndex; the pointer over it (-1: it left the bar).
    void ClickButton(int nIndex);
    void HoverButton(int nIndex);

protected:
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    int HitTest(CPoint point) const;

    struct Button {
        UINT nID = 0;
        UINT nStyle = TBBS_BUTTON;
        UINT nImage = 0;
    };
    Button* FindButton(UINT nID);
    const Button* FindButton(UINT nID) const;
    BOOL SetState(UINT nID, UINT nBit, BOOL bOn);

    std::vector<Button> m_buttons;
    DWORD m_dwCtrlStyle = 0;
    int m_cxButton = 16;
    int m_cyButton = 16;
    int m_nHover = -1;
};

class CStatusBar : public CControlBar {
public:
    const char* GetClassName() const override { return "StatusBar"; }
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    // One pane an id; each pane's text is its id's string, its width that text's width.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return int(m_panes.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nID) const;
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    int GetPaneWidth(int nIndex) const;
    std::string GetPaneText(int nIndex) const;
    BOOL SetPaneText(int nIndex, const std::string& text, BOOL bUpdate = TRUE);

    // Pixels a text of nBytes bytes takes in the bar's font.
    static int TextWidth(int nBytes) { return nBytes * 6; }

    int GetBarHeight() const override { return 20; }
    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHandler) override;
    // Pane nIndex is left alone by the update (the frame shows a prompt there).
    void SetUpdateSkip(int nIndex) { m_nSkip = nIndex; }

protected:
    struct Pane {
        UINT nID = 0;
        UINT nStyle = SBPS_NORMAL;
        int cxWidth = 0;
        std::string strText;
    };
    std::vector<Pane> m_panes;
    int m_nSkip = -1;
};
