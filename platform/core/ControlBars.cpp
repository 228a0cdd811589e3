/*
 * Keeps the buttons of a toolbar and the panes of a status bar as vectors addressed by index or
 * command id. An update pass walks the vector with one adapter object, whose Enable, SetCheck and
 * SetText calls are turned into style bits or text of the current item. Setters notify the window
 * only when a value differs, so repeated passes with the same answers cause no further
 * notifications. Mouse input takes the other direction: a point becomes an index, the index an id,
 * and the id a command or prompt for the parent frame.
 */
#include "platform/core/ControlBars.h"

#include "platform/core/FrameWnd.h"
#include "platform/core/Resources.h"

CFrameWnd* CControlBar::GetParentFrame() const
{
    // The search starts at the parent and climbs, so the nearest enclosing frame wins; a bar
    // outside any frame gets nullptr.
    for (CWnd* p = GetParent(); p; p = p->GetParent()) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(p))
            return pFrame;
    }
    return nullptr;
}

// ---- Toolbar

namespace {
class CToolCmdUI : public CCmdUI {
public:
    CToolBar* m_pBar = nullptr;
    void Enable(BOOL bOn) override
    {
        // This override replaces the base version, so it must set the flag itself. Otherwise
        // DoUpdate would take the item as undecided and overwrite the handler's answer with the
        // result of the command probe.
        m_bEnableChanged = TRUE;
        m_pBar->EnableButton(m_nID, bOn);
    }
    void SetCheck(int nCheck) override { m_pBar->CheckButton(m_nID, nCheck != 0); }
};

class CStatusCmdUI : public CCmdUI {
public:
    CStatusBar* m_pBar = nullptr;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        // The style is read first so that changing one bit keeps the pane's others, such as
        // SBPS_STRETCH.
        UINT style = m_pBar->GetPaneStyle(int(m_nIndex));
        m_pBar->SetPaneStyle(int(m_nIndex), bOn ? style & ~SBPS_DISABLED : style | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        UINT style = m_pBar->GetPaneStyle(int(m_nIndex));
        // A pane has no check mark; any nonzero check, the indeterminate 2 included, shows as
        // SBPS_POPOUT.
        m_pBar->SetPaneStyle(int(m_nIndex), nCheck ? style | SBPS_POPOUT : style & ~SBPS_POPOUT);
    }
    void SetText(const std::string& text) override { m_pBar->SetPaneText(int(m_nIndex), text); }
};

const int kGripper = 8;
const int kSeparator = 8;
}  // namespace

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    m_dwCtrlStyle = dwCtrlStyle;
    // The bar styles ride in the window style's place in the call, as callers write them.
    m_dwBarStyle = dwStyle & ~(WS_CHILD | WS_VISIBLE);
    // Only the visible bit is passed on from the caller's style; the CBRS_ bits stay in
    // m_dwBarStyle, where GetItemRect and HoverButton test them.
    DWORD wndStyle = WS_CHILD | (dwStyle & WS_VISIBLE);
    return CWnd::CreateEx(pParentWnd, nID, "", wndStyle, CRect(0, 0, 0, GetBarHeight()));
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    const ToolBarTemplate* t = FindToolBarTemplate(nIDResource);
    if (!t)
        return FALSE;
    m_cxButton = t->cxButton;
    m_cyButton = t->cyButton;
    m_buttons.clear();
    // Images are counted apart from buttons because separators use none: with ids 5, 0, 6 and two
    // images, id 6 takes the second. Buttons beyond the last image keep image 0.
    size_t image = 0;
    for (UINT id : t->buttons) {
        Button b;
        b.nID = id;
        if (id == 0) {
            b.nStyle = TBBS_SEPARATOR;
        } else if (image < t->images.size()) {
            b.nImage = t->images[image++];
        }
        m_buttons.push_back(b);
    }
    Notify(WndChange::Items);
    return TRUE;
}

UINT CToolBar::GetItemID(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    return m_buttons[size_t(nIndex)].nID;
}

int CToolBar::CommandToIndex(UINT nID) const
{
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // Loaded separators all carry id 0, so they are passed over and a lookup of 0 gives -1.
        if (m_buttons[i].nID == nID && !(m_buttons[i].nStyle & TBBS_SEPARATOR))
            return int(i);
    }
    return -1;
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].nStyle : 0;
}

UINT CToolBar::GetImageId(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[size_t(nIndex)].nImage : 0;
}

std::string CToolBar::GetToolTipText(int nIndex) const
{
    UINT id = GetItemID(nIndex);
    if (!id)
        return {};
    // A prompt "Open a file\nOpen" yields "Open"; one without a newline has no tip.
    std::string prompt = LoadStringResource(id);
    size_t nl = prompt.find('\n');
    return nl == std::string::npos ? std::string() : prompt.substr(nl + 1);
}

BOOL CToolBar::GetItemRect(int nIndex, CRect* pRect) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    // Positions are summed from the left edge on each call. With 16-pixel buttons and a gripper, a
    // button, a separator and a button start at x = 8, 31 and 39; the last spans 39 to 62 across
    // and 3 to 25 down.
    int x = (m_dwBarStyle & CBRS_GRIPPER) ? kGripper : 2;
    for (int i = 0; i < nIndex; ++i)
        x += (m_buttons[size_t(i)].nStyle & TBBS_SEPARATOR) ? kSeparator : m_cxButton + 7;
    int cx = (m_buttons[size_t(nIndex)].nStyle & TBBS_SEPARATOR) ? kSeparator : m_cxButton + 7;
    *pRect = CRect(x, 3, x + cx, 3 + m_cyButton + 6);
    return TRUE;
}

CToolBar::Button* CToolBar::FindButton(UINT nID)
{
    int i = CommandToIndex(nID);
    return i < 0 ? nullptr : &m_buttons[size_t(i)];
}

const CToolBar::Button* CToolBar::FindButton(UINT nID) const
{
    int i = CommandToIndex(nID);
    return i < 0 ? nullptr : &m_buttons[size_t(i)];
}

BOOL CToolBar::SetState(UINT nID, UINT nBit, BOOL bOn)
{
    Button* b = FindButton(nID);
    if (!b)
        return FALSE;
    // Only nBit changes, so states combine: disabling a checked button gives 0x0100 | 0x0400 =
    // 0x0500.
    UINT style = bOn ? b->nStyle | nBit : b->nStyle & ~nBit;
    if (style != b->nStyle) {
        b->nStyle = style;
        Notify(WndChange::Items);
    }
    return TRUE;
}

BOOL CToolBar::EnableButton(UINT nID, BOOL bEnable)
{
    return SetState(nID, TBBS_DISABLED, !bEnable);
}

BOOL CToolBar::CheckButton(UINT nID, BOOL bCheck)
{
    return SetState(nID, TBBS_CHECKED, bCheck);
}

BOOL CToolBar::Indeterminate(UINT nID, BOOL bIndeterminate)
{
    return SetState(nID, TBBS_INDETERMINATE, bIndeterminate);
}

BOOL CToolBar::IsButtonEnabled(UINT nID) const
{
    const Button* b = FindButton(nID);
    return b && !(b->nStyle & TBBS_DISABLED);
}

BOOL CToolBar::IsButtonChecked(UINT nID) const
{
    const Button* b = FindButton(nID);
    return b && (b->nStyle & TBBS_CHECKED);
}

BOOL CToolBar::IsButtonIndeterminate(UINT nID) const
{
    const Button* b = FindButton(nID);
    return b && (b->nStyle & TBBS_INDETERMINATE);
}

void CToolBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    CToolCmdUI state;
    state.m_pBar = this;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].nStyle & TBBS_SEPARATOR)
            continue;
        // The adapter finds its button by id, so id and index must both be set before DoUpdate
        // runs the handlers.
        state.m_nID = m_buttons[i].nID;
        state.m_nIndex = UINT(i);
        state.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}

void CToolBar::ClickButton(int nIndex)
{
    UINT id = GetItemID(nIndex);
    // Id 0 stands for a separator as well as an index out of range, including the -1 of a missed
    // hit test.
    if (!id || (GetButtonStyle(nIndex) & TBBS_DISABLED) || !IsWindowEnabled())
        return;
    // Posting lets the mouse handler return before the command runs.
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void CToolBar::HoverButton(int nIndex)
{
    UINT id = GetItemID(nIndex);
    if (nIndex == m_nHover)
        return;
    // Separators are stored as -1, like empty space. The index is stored before the frame and
    // fly-by checks, so it follows the pointer even when no prompt is shown.
    m_nHover = id ? nIndex : -1;
    CFrameWnd* pFrame = GetParentFrame();
    if (!pFrame || !(m_dwBarStyle & CBRS_FLYBY))
        return;
    if (id)
        pFrame->SetMessageText(id);
    else
        pFrame->EndPrompt();
}

int CToolBar::HitTest(CPoint point) const
{
    // Separators count as hits here; the callers sort them out by their id of 0.
    for (int i = 0; i < GetCount(); ++i) {
        CRect r;
        if (GetItemRect(i, &r) && r.PtInRect(point))
            return i;
    }
    return -1;
}

void CToolBar::OnLButtonUp(UINT, CPoint point)
{
    ClickButton(HitTest(point));
}

void CToolBar::OnMouseMove(UINT, CPoint point)
{
    HoverButton(HitTest(point));
}

// ---- Status bar

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    m_dwBarStyle = dwStyle & ~(WS_CHILD | WS_VISIBLE);
    DWORD wndStyle = WS_CHILD | (dwStyle & WS_VISIBLE);
    return CWnd::CreateEx(pParentWnd, nID, "", wndStyle, CRect(0, 0, 0, GetBarHeight()));
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.nID = lpIDArray[i];
        pane.strText = LoadStringResource(pane.nID);
        // The width is fixed from the initial text, 3 bytes giving 18 pixels; SetPaneText leaves
        // it as it is.
        pane.cxWidth = TextWidth(int(pane.strText.size()));
        m_panes.push_back(pane);
    }
    Notify(WndChange::Items);
    return TRUE;
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].nID : 0;
}

int CStatusBar::CommandToIndex(UINT nID) const
{
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // Unlike the toolbar's lookup this one also matches id 0; among panes sharing an id the
        // first wins.
        if (m_panes[i].nID == nID)
            return int(i);
    }
    return -1;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    // A bad index leaves the three outputs untouched, so callers should initialise them.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const Pane& p = m_panes[size_t(nIndex)];
    nID = p.nID;
    nStyle = p.nStyle;
    cxWidth = p.cxWidth;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& p = m_panes[size_t(nIndex)];
    if (p.nID == nID && p.nStyle == nStyle && p.cxWidth == cxWidth)
        return;
    p.nID = nID;
    p.nStyle = nStyle;
    p.cxWidth = cxWidth;
    Notify(WndChange::Items);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].nStyle : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    // Going through SetPaneInfo keeps id and width and inherits its check for unchanged values.
    if (nIndex >= 0 && nIndex < GetCount())
        SetPaneInfo(nIndex, m_panes[size_t(nIndex)].nID, nStyle, m_panes[size_t(nIndex)].cxWidth);
}

int CStatusBar::GetPaneWidth(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].cxWidth : 0;
}

std::string CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[size_t(nIndex)].strText : std::string();
}

BOOL CStatusBar::SetPaneText(int nIndex, const std::string& text, BOOL)
{
    // FALSE means a bad index only; setting the same text again still returns TRUE.
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& p = m_panes[size_t(nIndex)];
    if (p.strText != text) {
        p.strText = text;
        Notify(WndChange::Items);
    }
    return TRUE;
}

void CStatusBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    CStatusCmdUI state;
    state.m_pBar = this;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        // Updating the skipped pane could overwrite the prompt shown there. The default of -1
        // matches no pane.
        if (int(i) == m_nSkip)
            continue;
        state.m_nID = m_panes[i].nID;
        state.m_nIndex = UINT(i);
        state.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}
