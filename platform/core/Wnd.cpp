/*
 * Keeps a window system in memory: made-up handles lead to CWnd objects, while focus, capture, the
 * top-level list and the screen size are globals that the windows share. CreateEx enters a window
 * into these tables, DestroyWindow takes it out, and SubclassDlgItem puts another object behind an
 * existing handle. State changes are passed on to the registered observers, and WindowProc sorts
 * messages to the On... handlers. A handler may destroy windows, even the one being worked on, so
 * the longer methods hold handles across such calls and look them up again afterwards.
 */
#include "platform/core/Wnd.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "platform/sys/Gbk.h"

namespace {
// The map doesn't own its objects. A handle found here is a living window, which is what IsWindow
// and FromHandle rest on.
std::map<HWND, CWnd*> g_windows;
std::vector<CWnd*> g_topLevel;
// Kept out of static destruction: an observer may go after it, in an exit() with windows open.
std::vector<CWndObserver*>& Observers()
{
    static auto* pObservers = new std::vector<CWndObserver*>;
    return *pObservers;
}
// Handles count up and are not given out again, so an old handle can't lead to a newer window.
// Zero stays free to mean no window.
std::uintptr_t g_nextHandle = 1;
HWND g_hFocus = nullptr;
HWND g_hCapture = nullptr;
int g_screenCx = 1280;
int g_screenCy = 1024;

void TellObservers(CWnd* pWnd, WndChange change)
{
    // A copy: an observer may remove itself.
    std::vector<CWndObserver*> observers = Observers();
    for (CWndObserver* o : observers)
        o->OnWindowChanged(pWnd, change);
}
}  // namespace

void AddWindowObserver(CWndObserver* observer)
{
    Observers().push_back(observer);
}

void RemoveWindowObserver(CWndObserver* observer)
{
    std::erase(Observers(), observer);
}

int GetSystemMetrics(int index)
{
    return index == SM_CXSCREEN ? g_screenCx : index == SM_CYSCREEN ? g_screenCy : 0;
}

void SetScreenSize(int cx, int cy)
{
    // Windows are neither moved nor told; the new size counts from the next GetSystemMetrics or
    // CenterWindow.
    g_screenCx = cx;
    g_screenCy = cy;
}

BOOL IsWindow(HWND hWnd)
{
    return hWnd && g_windows.count(hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    auto it = g_windows.find(hWnd);
    return it == g_windows.end() ? nullptr : it->second;
}

std::vector<CWnd*> GetTopLevelWindows()
{
    // Returned as a copy, so a caller can destroy windows while walking through it.
    return g_topLevel;
}

CWnd::~CWnd()
{
    // By now the derived part of the object is gone, so virtual calls made from here reach CWnd's
    // versions. A class that needs its own handlers to run must destroy the window earlier.
    if (m_hWnd)
        DestroyWindow();
}

void CWnd::Notify(WndChange change)
{
    // Before creation and after destruction there is no handle, and changes are stored without
    // telling anyone.
    if (m_hWnd)
        TellObservers(this, change);
}

BOOL CWnd::CreateEx(CWnd* pParent, UINT nID, const std::string& text, DWORD style, const CRect& rect)
{
    if (m_hWnd)
        return FALSE;
    m_hWnd = reinterpret_cast<HWND>(g_nextHandle++);
    g_windows[m_hWnd] = this;
    m_nID = nID;
    m_strText = text;
    // Visibility and enabling live in their own members, so their two bits are kept out of the
    // stored style.
    m_dwStyle = style & ~(WS_VISIBLE | WS_DISABLED);
    m_bEnabled = !(style & WS_DISABLED);
    m_bVisible = (style & WS_VISIBLE) != 0;
    m_rect = rect;
    // A child joins its parent's list. A window without WS_CHILD, or without a parent, becomes
    // top-level and has an owner instead, by default the main window but never itself.
    if ((style & WS_CHILD) && pParent) {
        m_pParent = pParent;
        pParent->m_children.push_back(this);
    } else {
        m_pOwner = pParent ? pParent : AfxGetMainWnd();
        if (m_pOwner == this)
            m_pOwner = nullptr;
        g_topLevel.push_back(this);
    }
    // Observers hear of the window before WM_CREATE, and so before they hear of children that its
    // handler makes.
    TellObservers(this, WndChange::Created);
    // A handler that answers -1 refuses the creation, and the half-made window is taken down
    // again.
    if (SendMessage(WM_CREATE) == LRESULT(-1)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    HWND hWnd = m_hWnd;
    // The windows it owns go first, as the platform's do: none is left with an owner that is gone.
    std::vector<HWND> owned;
    // Handles are collected, not pointers: destroying one owned window may take another with it,
    // and the lookup below then skips the one that is gone.
    for (CWnd* p : g_topLevel)
        if (p->m_pOwner == this && p != this)
            owned.push_back(p->m_hWnd);
    for (HWND h : owned)
        if (CWnd* p = FromHandle(h))
            p->DestroyWindow();
    // An owned window's handler may have destroyed this window too, and perhaps its object. The
    // check therefore uses the local handle and touches no member.
    if (!IsWindow(hWnd))
        return TRUE;
    // The focus is simply dropped here, without a WM_KILLFOCUS to the window that had it.
    if (g_hFocus && (g_hFocus == hWnd || IsChild(FromHandle(g_hFocus))))
        g_hFocus = nullptr;
    // The window's own handler runs while its children still exist.
    SendMessage(WM_DESTROY);
    // The WM_DESTROY handler may itself have finished the destruction.
    if (!IsWindow(hWnd))
        return TRUE;
    // A copy, because each child removes itself from m_children as it goes.
    std::vector<CWnd*> children = m_children;
    for (CWnd* pChild : children)
        pChild->DestroyWindow();
    KillAllTimers(hWnd);
    if (g_hCapture == hWnd)
        g_hCapture = nullptr;
    // Told while the handle can still be looked up and the parent link still stands, so an
    // observer can tell where the window was.
    TellObservers(this, WndChange::Destroyed);
    g_windows.erase(hWnd);
    std::erase(g_topLevel, this);
    if (m_pParent) {
        std::erase(m_pParent->m_children, this);
        m_pParent = nullptr;
    }
    m_children.clear();
    m_hWnd = nullptr;
    // Children made from a template go with their window, but not while one of them may still be
    // running a handler further up the stack: they wait for the queue's next quiet moment.
    DeferDelete(std::move(m_ownedChildren));
    m_ownedChildren.clear();
    // This comes last, with no member touched after it, so an override may delete the object.
    PostNcDestroy();
    return TRUE;
}

void CWnd::AdoptChild(std::unique_ptr<CWnd> pChild)
{
    // This hands over ownership alone; the child enters m_children through its own creation.
    m_ownedChildren.push_back(std::move(pChild));
}

CWnd* CWnd::GetParent() const
{
    // The owner stands in for a missing parent here, whereas GetTopLevelParent, IsChild and the
    // coordinate methods follow real parents only.
    return m_pParent ? m_pParent : m_pOwner;
}

CWnd* CWnd::GetTopLevelParent()
{
    CWnd* p = this;
    while (p->m_pParent)
        p = p->m_pParent;
    return p;
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    // The walk starts at the parent, so a window is not its own child, and null gives FALSE.
    for (const CWnd* p = pWnd ? pWnd->m_pParent : nullptr; p; p = p->m_pParent) {
        if (p == this)
            return TRUE;
    }
    return FALSE;
}

CWnd* CWnd::GetDlgItem(UINT nID) const
{
    // Direct children only; where an ID occurs twice, the earlier one in the list wins.
    for (CWnd* p : m_children) {
        if (p->m_nID == nID)
            return p;
    }
    return nullptr;
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pCtl, BOOL bPrevious) const
{
    auto it = std::find(m_children.begin(), m_children.end(), pCtl);
    if (it == m_children.end())
        return nullptr;
    // The group: from its WS_GROUP control up to the next one.
    auto first = it;
    while (first != m_children.begin() && !((*first)->m_dwStyle & WS_GROUP))
        --first;
    // The search starts behind pCtl, so a control that carries WS_GROUP itself doesn't end its own
    // group.
    auto last = it + 1;
    while (last != m_children.end() && !((*last)->m_dwStyle & WS_GROUP))
        ++last;
    // Both directions wrap. With A, B, C and D, where A and D carry WS_GROUP, the one after C is A
    // and the one before A is C.
    if (bPrevious)
        return it == first ? *(last - 1) : *(it - 1);
    return it + 1 == last ? *first : *(it + 1);
}

void CWnd::DoSetText(const std::string& text)
{
    if (m_strText == text)
        return;
    m_strText = text;
    Notify(WndChange::Text);
}

void CWnd::SetWindowText(const std::string& text)
{
    DoSetText(text);
}

void CWnd::SetDlgItemText(UINT nID, const std::string& text)
{
    if (CWnd* p = GetDlgItem(nID))
        p->SetWindowText(text);
}

std::string CWnd::GetDlgItemText(UINT nID) const
{
    CWnd* p = GetDlgItem(nID);
    return p ? p->GetWindowText() : std::string();
}

int CWnd::GetDlgItemText(UINT nID, std::string& text) const
{
    text = GetDlgItemText(nID);
    // The length is in bytes, so a two-byte GBK character counts as two.
    return int(text.size());
}

void CWnd::SetDlgItemInt(UINT nID, UINT value, BOOL bSigned)
{
    // The longest result, "-2147483648", needs 12 bytes with its end mark. The same bits read
    // differently by sign: 0xFFFFFFFF gives "-1" or "4294967295".
    char buf[16];
    if (bSigned)
        std::snprintf(buf, sizeof buf, "%d", int(value));
    else
        std::snprintf(buf, sizeof buf, "%u", value);
    SetDlgItemText(nID, buf);
}

UINT CWnd::GetDlgItemInt(UINT nID, BOOL* pTranslated, BOOL bSigned) const
{
    long value = 0;
    // Without bSigned a negative number counts as a failure: "-5" gives 0 with *pTranslated FALSE.
    // That flag is what tells a failure from a real 0.
    BOOL ok = ParseInteger(GetDlgItemText(nID), value) && (bSigned || value >= 0);
    if (pTranslated)
        *pTranslated = ok;
    return ok ? UINT(value) : 0;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // The result is the earlier state, TRUE when the window was disabled, and not a sign of
    // success.
    BOOL wasDisabled = !m_bEnabled;
    if (m_bEnabled != (bEnable != 0)) {
        m_bEnabled = bEnable != 0;
        // A window that loses its input loses the focus too.
        if (!m_bEnabled && g_hFocus && (g_hFocus == m_hWnd || IsChild(FromHandle(g_hFocus))))
            g_hFocus = nullptr;
        Notify(WndChange::Enabled);
    }
    return wasDisabled;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    BOOL wasVisible = m_bVisible;
    BOOL show = nCmdShow != SW_HIDE;
    // Commands that name no state keep the present one, so hiding a maximised window and showing
    // it with SW_SHOWNA leaves it maximised.
    int state = nCmdShow == SW_SHOWMINIMIZED || nCmdShow == SW_MINIMIZE ? SW_SHOWMINIMIZED
                : nCmdShow == SW_SHOWMAXIMIZED                          ? SW_SHOWMAXIMIZED
                : nCmdShow == SW_HIDE                                   ? m_nShowState
                : nCmdShow == SW_SHOWNORMAL || nCmdShow == SW_RESTORE   ? SW_SHOWNORMAL
                                                                        : m_nShowState;
    BOOL stateChanged = state != m_nShowState;
    m_nShowState = state;
    if (m_bVisible != show) {
        m_bVisible = show;
        if (!show && g_hFocus && (g_hFocus == m_hWnd || IsChild(FromHandle(g_hFocus))))
            g_hFocus = nullptr;
        Notify(WndChange::Visible);
    }
    if (stateChanged) {
        Notify(WndChange::Style);
        // A window that is minimised, maximised or restored hears of its new size.
        UINT type = state == SW_SHOWMINIMIZED ? SIZE_MINIMIZED : state == SW_SHOWMAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED;
        // Minimising and maximising don't alter m_rect, so the message carries the unchanged size
        // and its type tells the difference.
        SendMessage(WM_SIZE, type, MAKELPARAM(unsigned(m_rect.Width()), unsigned(m_rect.Height())));
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    if (!m_hWnd)
        return FALSE;
    // A hidden ancestor hides the window, whatever its own flag says. Owners don't count.
    for (const CWnd* p = this; p; p = p->m_pParent) {
        if (!p->m_bVisible)
            return FALSE;
    }
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    // Removal comes before adding, so a bit named in both ends up set.
    DWORD style = (m_dwStyle & ~remove) | add;
    if (style == m_dwStyle)
        return FALSE;
    m_dwStyle = style;
    Notify(WndChange::Style);
    return TRUE;
}

void CWnd::GetWindowRect(CRect* pRect) const
{
    *pRect = m_rect;
    // m_rect is relative to the parent for a child and to the screen for a top-level window, so
    // only a child needs converting.
    if (m_pParent)
        m_pParent->ClientToScreen(pRect);
}

void CWnd::GetClientRect(CRect* pRect) const
{
    *pRect = CRect(0, 0, m_rect.Width(), m_rect.Height());
}

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL)
{
    SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
}

void CWnd::MoveWindow(const CRect& rect, BOOL bRepaint)
{
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT flags)
{
    CRect r = m_rect;
    // Moving keeps the size: (10,10,110,60) moved to 50,20 becomes (50,20,150,70). The size step
    // then works from the new corner.
    if (!(flags & SWP_NOMOVE))
        r = CRect(x, y, x + r.Width(), y + r.Height());
    if (!(flags & SWP_NOSIZE))
        r.right = r.left + cx, r.bottom = r.top + cy;
    BOOL resized = r.Size() != m_rect.Size();
    if (r != m_rect) {
        m_rect = r;
        Notify(WndChange::Rect);
    }
    // Sent after m_rect holds the new value, so a handler that asks for the client area gets the
    // new size. A pure move sends nothing.
    if (resized && m_hWnd)
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(unsigned(r.Width()), unsigned(r.Height())));
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(SW_SHOWNA);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::ClientToScreen(CPoint* pPoint) const
{
    // The offsets add up along the parents: point 1,1 in a child at 5,5 of a window at 100,50
    // becomes 106,56.
    for (const CWnd* p = this; p; p = p->m_pParent)
        pPoint->x += p->m_rect.left, pPoint->y += p->m_rect.top;
}

void CWnd::ClientToScreen(CRect* pRect) const
{
    CPoint origin;
    ClientToScreen(&origin);
    pRect->OffsetRect(origin.x, origin.y);
}

void CWnd::ScreenToClient(CPoint* pPoint) const
{
    CPoint origin;
    // Converting the point 0,0 gives this window's corner on the screen, which is then taken off.
    ClientToScreen(&origin);
    pPoint->x -= origin.x, pPoint->y -= origin.y;
}

void CWnd::ScreenToClient(CRect* pRect) const
{
    CPoint origin;
    ClientToScreen(&origin);
    pRect->OffsetRect(-origin.x, -origin.y);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    CRect area;
    CRect screen(0, 0, g_screenCx, g_screenCy);
    if (m_pParent) {
        m_pParent->GetClientRect(&area);
    } else {
        // The given window comes first, then the owner, then the main window. One that is hidden,
        // minimised or this window itself gives way to the whole screen.
        CWnd* pOver = pAlternateOwner ? pAlternateOwner : m_pOwner ? m_pOwner : AfxGetMainWnd();
        if (pOver && pOver != this && pOver->IsWindowVisible() && !pOver->IsIconic())
            pOver->GetWindowRect(&area);
        else
            area = screen;
    }
    int w = m_rect.Width();
    int h = m_rect.Height();
    // On a 1280 by 1024 screen a 400 by 300 window goes to 640 - 200 = 440 and 512 - 150 = 362.
    int x = (area.left + area.right) / 2 - w / 2;
    int y = (area.top + area.bottom) / 2 - h / 2;
    if (!m_pParent) {
        // The lower limit is applied last, so a window larger than the screen keeps its top left
        // corner in view. A child's position is relative to its parent, and this limit doesn't
        // apply.
        x = std::max(0, std::min(x, screen.right - w));
        y = std::max(0, std::min(y, screen.bottom - h));
    }
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(g_hFocus);
}

CWnd* CWnd::SetCapture()
{
    CWnd* pOld = GetCapture();
    if (m_hWnd)
        g_hCapture = m_hWnd;
    return pOld;
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(g_hCapture);
}

BOOL ReleaseCapture()
{
    g_hCapture = nullptr;
    return TRUE;
}

void CWnd::Invalidate(BOOL)
{
    Notify(WndChange::Paint);
}

CWnd* CWnd::SetFocus()
{
    CWnd* pOld = GetFocus();
    if (!m_hWnd || pOld == this)
        return pOld;
    // Handles are kept because the handlers called below may destroy either window.
    HWND hSelf = m_hWnd;
    HWND hOld = g_hFocus;
    // The loss of focus is handled completely, boxes and all, before the new window has it.
    g_hFocus = nullptr;
    if (pOld) {
        ::SendMessage(hOld, WM_KILLFOCUS, WPARAM(hSelf), 0);
        if (CWnd* p = FromHandle(hOld))
            p->Notify(WndChange::Focus);
    }
    // The handler for the loss may have destroyed this window or put the focus elsewhere; its
    // choice stands and this call gives way.
    if (!IsWindow(hSelf) || g_hFocus)
        return FromHandle(hOld);
    g_hFocus = hSelf;
    Notify(WndChange::Focus);
    ::SendMessage(hSelf, WM_SETFOCUS, WPARAM(hOld), 0);
    // Looked up again, so the result is null when the old window did not survive.
    return FromHandle(hOld);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

UINT CWnd::SetTimer(UINT nIDEvent, UINT nElapse, void*)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse);
}

BOOL CWnd::KillTimer(UINT nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT type)
{
    MessageBoxRequest request{text, caption.empty() ? GetMessageBoxCaption() : caption, type, this};
    return ShowMessageBox(request);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    // The exchange itself is the work of a DoDataExchange override; a field that fails marks the
    // CDataExchange, and that mark becomes the result.
    return !dx.m_bFailed;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::TakeStateFrom(CWnd& other)
{
    // Only looks and placement are copied. The handle, the ID and the links to other windows are
    // left to SubclassDlgItem.
    m_strText = other.m_strText;
    m_bEnabled = other.m_bEnabled;
    m_bVisible = other.m_bVisible;
    m_nShowState = other.m_nShowState;
    m_dwStyle = other.m_dwStyle;
    m_rect = other.m_rect;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    CWnd* pOld = pParent ? pParent->GetDlgItem(nID) : nullptr;
    // This object must not have a window yet, and the parent must have a control of that ID.
    if (m_hWnd || !pOld)
        return FALSE;
    TakeStateFrom(*pOld);
    // The handle stays the same, so focus, capture and timers that refer to it carry over.
    m_hWnd = pOld->m_hWnd;
    m_nID = nID;
    m_pParent = pParent;
    // Replacing in place keeps the order of the children, on which GetNextDlgGroupItem depends.
    std::replace(pParent->m_children.begin(), pParent->m_children.end(), pOld, this);
    m_children = std::move(pOld->m_children);
    for (CWnd* c : m_children)
        c->m_pParent = this;
    g_windows[m_hWnd] = this;
    // Without its handle the old object can be deleted harmlessly for the window, since its
    // destructor would otherwise destroy it.
    pOld->m_hWnd = nullptr;
    pOld->m_pParent = nullptr;
    PreSubclassWindow();
    // The template's object is no longer needed.
    auto& owned = pParent->m_ownedChildren;
    auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == pOld; });
    // The old object may still be running a handler, so its deletion is deferred. One that the
    // parent doesn't own is left to its owner.
    if (it != owned.end()) {
        std::vector<std::unique_ptr<CWnd>> gone;
        gone.push_back(std::move(*it));
        owned.erase(it);
            DeferDelete(std::move(gone));
    }
    TellObservers(this, WndChange::Attached);
    return TRUE;
}

void CWnd::CheckDlgButton(UINT nID, UINT check)
{
    if (CWnd* p = GetDlgItem(nID))
        p->SendMessage(BM_SETCHECK, check);
}

UINT CWnd::IsDlgButtonChecked(UINT nID) const
{
    CWnd* p = GetDlgItem(nID);
    // A missing control gives 0, the same answer as an unchecked one.
    return p ? UINT(p->SendMessage(BM_GETCHECK)) : 0;
}

void CWnd::CheckRadioButton(UINT nFirst, UINT nLast, UINT nCheck)
{
    // Both ends belong to the range. An nCheck outside it leaves all the buttons unchecked.
    for (UINT id = nFirst; id <= nLast; ++id)
        CheckDlgButton(id, id == nCheck ? BST_CHECKED : BST_UNCHECKED);
}

UINT CWnd::GetCheckedRadioButton(UINT nFirst, UINT nLast) const
{
    for (UINT id = nFirst; id <= nLast; ++id) {
        if (IsDlgButtonChecked(id))
            return id;
    }
    return 0;
}

void CWnd::NotifyParent(UINT nCode)
{
    // The ID goes in the low word and the code in the high word, as OnCommand takes them apart. An
    // owner is not told.
    if (m_pParent)
        m_pParent->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, nCode), LPARAM(m_hWnd));
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

int CWnd::OnCreate()
{
    return 0;
}

void CWnd::OnClose()
{
    // An override can keep the window open by not calling this.
    DestroyWindow();
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    if (TakesFocusOnClick())
        SetFocus();
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_CLOSE)
        DestroyWindow();
    if (message == WM_SYSCOMMAND) {
        // The low four bits of a system command are reserved for the system and must be masked off
        // before comparing: 0xF022 still means SC_MINIMIZE.
        switch (UINT(wParam) & 0xFFF0) {
        case SC_MINIMIZE: ShowWindow(SW_SHOWMINIMIZED); break;
        case SC_MAXIMIZE: ShowWindow(SW_SHOWMAXIMIZED); break;
        case SC_RESTORE: ShowWindow(SW_RESTORE); break;
        default: break;
        }
    }
    return 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The result travels back to CreateEx, where -1 refuses the window.
        return OnCreate();
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_COMMAND:
        return OnCommand(wParam, lParam);
    case WM_NOTIFY: {
        LRESULT result = 0;
        // The handler's BOOL is not used; what it stores in result is the answer, 0 by default.
        OnNotify(wParam, lParam, &result);
        return result;
    }
    case WM_TIMER:
        OnTimer(UINT(wParam));
        return 0;
    case WM_SIZE:
        // Width and height come as 16 bits each, width in the low word, as SetWindowPos and
        // ShowWindow pack them.
        OnSize(UINT(wParam), LOWORD(WPARAM(lParam)), HIWORD(WPARAM(lParam)));
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_SETFOCUS:
        // The handle becomes an object again, or null when that window no longer exists.
        OnSetFocus(FromHandle(HWND(wParam)));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(FromHandle(HWND(wParam)));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(UINT(wParam), 1, 0);
        return 0;
    case WM_KEYUP:
        OnKeyUp(UINT(wParam), 1, 0);
        return 0;
    case WM_CHAR:
        OnChar(UINT(wParam), 1, 0);
        return 0;
    case WM_LBUTTONDOWN:
        // These macros keep the sign, which LOWORD would lose: a position left of or above the
        // window is negative.
        OnLButtonDown(UINT(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(UINT(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(UINT(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(UINT(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        return 0;
    case WM_SETCURSOR:
        return OnSetCursor(FromHandle(HWND(wParam)), LOWORD(WPARAM(lParam)), HIWORD(WPARAM(lParam)));
    case WM_HSCROLL:
    case WM_VSCROLL: {
        // lParam carries the handle of the scroll bar; zero is in no table and gives the handler a
        // null bar.
        auto* pBar = reinterpret_cast<CScrollBar*>(FromHandle(HWND(lParam)));
        if (message == WM_HSCROLL)
            OnHScroll(LOWORD(wParam), HIWORD(wParam), pBar);
        else
            OnVScroll(LOWORD(wParam), HIWORD(wParam), pBar);
        return 0;
    }
    default:
        return DefWindowProc(message, wParam, lParam);
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT, int, void*)
{
    // The end of the command route: FALSE reports that nobody handled the command.
    return FALSE;
}

std::string DescribeWindow(const CWnd* pWnd)
{
    if (!pWnd)
        return "(none)";
    std::string s = pWnd->GetClassName();
    s += " " + std::to_string(pWnd->GetDlgCtrlID());
    // Window text is held in GBK and turned into UTF-8 for the description. A button might read:
    // CButton 1 "OK".
    s += " \"" + GbkToUtf8(pWnd->GetWindowText()) + "\"";
    return s;
}

namespace {
void DumpInto(std::string& out, const CWnd* pWnd, int depth)
{
    out.append(size_t(depth) * 2, ' ');
    out += DescribeWindow(pWnd);
    if (!pWnd->IsWindowEnabled())
        out += " disabled";
    // Children of a hidden window are marked too, because visibility takes in the parents.
    if (!pWnd->IsWindowVisible())
        out += " hidden";
    if (pWnd->GetSafeHwnd() == g_hFocus)
        out += " focus";
    out += "\n";
    for (const CWnd* c : pWnd->GetChildren())
        DumpInto(out, c, depth + 1);
}
}  // namespace

std::string DumpWindowTree()
{
    std::string out;
    // Owned windows are top-level as well, so they start at depth 0 and not below their owner.
    for (const CWnd* p : g_topLevel)
        DumpInto(out, p, 0);
    return out.empty() ? "(no windows)\n" : out;
}
