/*
 * Builds dialogs from templates, runs them modally or modelessly, and handles their keyboard. Both
 * ways of opening go through CreateFromTemplate, which looks up the template, creates the hidden
 * window and its controls, sends WM_INITDIALOG and settles focus and position. DoModal then runs a
 * loop around a CModalFrame on its own stack, and EndDialog ends that frame if there is one or
 * else just hides the window. Keys are turned into WM_COMMAND, focus moves or radio clicks in
 * PreTranslateMessage. Handlers may destroy windows along the way, so several steps keep a handle
 * and check it again instead of trusting a pointer.
 */
#include "platform/core/Dialog.h"

#include <algorithm>
#include <map>

#include "platform/core/Button.h"
#include "platform/core/ComboBox.h"
#include "platform/core/Edit.h"
#include "platform/core/FrameWnd.h"
#include "platform/core/ListBox.h"
#include "platform/core/ProgressCtrl.h"
#include "platform/core/Resources.h"
#include "platform/core/ScrollBar.h"
#include "platform/core/Static.h"
#include "platform/core/TabCtrl.h"

namespace {
// A static inside a function is built on first use, so templates may be registered from the
// initialisers of other static objects, whatever their order. ControlClasses works the same way.
std::vector<const DialogTemplate*>& Registered()
{
    static std::vector<const DialogTemplate*> templates;
    return templates;
}

std::map<std::string, std::function<std::unique_ptr<CWnd>()>>& ControlClasses()
{
    static std::map<std::string, std::function<std::unique_ptr<CWnd>()>> classes;
    return classes;
}

// Stands in for a template class nobody registered: a plain window that still reports the class
// name the template asked for.
class CCustomControl : public CWnd {
public:
    explicit CCustomControl(std::string name) : m_strClass(std::move(name)) {}
    const char* GetClassName() const override { return m_strClass.c_str(); }

private:
    std::string m_strClass;
};

}  // namespace

std::unique_ptr<CWnd> MakeTemplateControl(const DialogControl& c)
{
    switch (c.kind) {
    case CtlKind::Static:
        return std::make_unique<CStatic>();
    case CtlKind::Edit:
        return std::make_unique<CEdit>();
    case CtlKind::Button:
        return std::make_unique<CButton>();
    case CtlKind::ComboBox:
        return std::make_unique<CComboBox>();
    case CtlKind::ListBox:
        return std::make_unique<CListBox>();
    case CtlKind::Progress:
        return std::make_unique<CProgressCtrl>();
    case CtlKind::ScrollBar:
        return std::make_unique<CScrollBar>();
    case CtlKind::Tab:
        return std::make_unique<CTabCtrl>();
    case CtlKind::Custom:
        break;
    }
    std::string name = c.className ? c.className : "Custom";
    // The lookup happens when the control is made, so a class must be registered before the first
    // dialog using it is created.
    auto it = ControlClasses().find(name);
    if (it != ControlClasses().end())
        return it->second();
    return std::make_unique<CCustomControl>(name);
}

// Integer arithmetic throughout: 9 points give (864 + 36) / 72 = 12, plus 2 is 14, so the result
// is 7 by 14; 8 points give 6 by 13. The font name has no influence.
CSize GetDialogBaseUnits(const std::string&, int pointSize)
{
    // Character height of the font at 96 dots per inch plus leading; average width half of it.
    int cy = (pointSize * 96 + 36) / 72 + 2;
    return CSize(cy / 2, cy);
}

const DialogTemplate* FindDialogTemplate(UINT nId)
{
    for (const DialogTemplate* t : GetSourceDialogTemplates()) {
        if (t && t->id == nId)
            return t;
    }
    // Searched from the newest back, so a later registration of the same id replaces an earlier
    // one. The resource source above still comes before both.
    for (auto it = Registered().rbegin(); it != Registered().rend(); ++it) {
        if ((*it)->id == nId)
            return *it;
    }
    return nullptr;
}

void RegisterDialogTemplate(const DialogTemplate* pTemplate)
{
    Registered().push_back(pTemplate);
}

void RegisterControlClass(const std::string& className, std::function<std::unique_ptr<CWnd>()> factory)
{
    ControlClasses()[className] = std::move(factory);
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

void CDialog::MapDialogRect(CRect* pRect) const
{
    // Needs the font fields that CreateFromTemplate sets before its first call. With a 9 point
    // font (7 by 14), x = 50 becomes 50 * 7 / 4 = 87 and y = 20 becomes 20 * 14 / 8 = 35. Each
    // edge is rounded by itself, so equal widths in units can differ by a pixel.
    CSize base = GetDialogBaseUnits(m_strFontName, m_nFontSize);
    pRect->left = pRect->left * base.cx / 4;
    pRect->right = pRect->right * base.cx / 4;
    pRect->top = pRect->top * base.cy / 8;
    pRect->bottom = pRect->bottom * base.cy / 8;
}

BOOL CDialog::CreateFromTemplate(CWnd* pParentWnd)
{
    const DialogTemplate* t = FindDialogTemplate(m_nIDTemplate);
    // A dialog whose window exists is refused, so one object never gets a second set of controls.
    if (!t || m_hWnd)
        return FALSE;
    m_strFontName = t->fontName ? t->fontName : "";
    m_nFontSize = t->fontSize;
    CRect rect(t->x, t->y, t->x + t->cx, t->y + t->cy);
    MapDialogRect(&rect);
    if (!CreateEx(pParentWnd, 0, t->caption ? t->caption : "", t->style & ~WS_VISIBLE, rect))
        return FALSE;
    // OnInitDialog may destroy the window, so the handle is kept to test for that before anything
    // below touches it.
    HWND hSelf = m_hWnd;
    for (const DialogControl& c : t->controls) {
        std::unique_ptr<CWnd> pControl = MakeTemplateControl(c);
        CRect r(c.x, c.y, c.x + c.cx, c.y + c.cy);
        MapDialogRect(&r);
        // Visibility comes from bHidden alone; a WS_VISIBLE in the control's own style is dropped
        // first.
        DWORD style = (c.style & ~WS_VISIBLE) | WS_CHILD | (c.bHidden ? 0u : DWORD(WS_VISIBLE));
        BOOL focusable = c.kind != CtlKind::Static && c.kind != CtlKind::Progress && c.kind != CtlKind::ScrollBar &&
                         !(c.kind == CtlKind::Button && (c.style & BS_TYPEMASK) == BS_GROUPBOX);
        if (focusable)
            style |= WS_TABSTOP;
        // Ownership passes to the dialog only when creation succeeds; otherwise the object is
        // deleted at the end of this pass and the dialog goes on without that control.
        if (pControl->CreateEx(this, c.id, c.text ? c.text : "", style, r))
            AdoptChild(std::move(pControl));
    }
    // Remembers the position before WM_INITDIALOG, so that a dialog moved or resized by
    // OnInitDialog is not centred over its choice.
    CRect placed = m_rect;
    // A FALSE result means OnInitDialog has set the focus itself, and the search for a first tab
    // stop is skipped.
    BOOL setFocus = BOOL(SendMessage(WM_INITDIALOG));
    if (!IsWindow(hSelf))
        return FALSE;
    // A child dialog made hidden (a page behind a tab) takes no focus: keys would go to a window
    // nobody sees.
    if (setFocus && (!(t->style & WS_CHILD) || (t->style & WS_VISIBLE))) {
        for (CWnd* p : m_children) {
            if (IsTabStop(p)) {
                p->SetFocus();
                break;
            }
        }
    }
    if (!(t->style & WS_CHILD) && m_rect == placed)
        CenterWindow();
    if (t->style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

int CDialog::DoModal()
{
    CModalFrame frame(CModalFrame::Dialog);
    frame.m_nTemplateId = m_nIDTemplate;
    m_pModalFrame = &frame;
    // Kept as a handle because the focused window may be gone by the time the dialog closes.
    HWND hFocusBefore = CWnd::GetFocus() ? CWnd::GetFocus()->m_hWnd : nullptr;
    // Owned by the window the user works in: a window manager keeps the dialog above its owner
    // only, and the main window may lie under a modal window raised since.
    CWnd* pOwner = GetSafeOwner(m_pParentWnd);
    if (!CreateFromTemplate(pOwner ? pOwner : m_pParentWnd)) {
        // The frame dies with this function, so the pointer must be cleared on each way out.
        // Creation can also fail halfway, when a window may already exist.
        m_pModalFrame = nullptr;
        DestroyWindow();
        return -1;
    }
    frame.m_hDialog = m_hWnd;
    // EndDialog may have been called from OnInitDialog. The dialog is then never shown and no loop
    // starts, but its result is still returned.
    if (!frame.m_bEnded) {
        ShowWindow(SW_SHOW);
        RunModalLoop(frame);
    }
    m_pModalFrame = nullptr;
    if (m_hWnd) {
        ShowWindow(SW_HIDE);
        DestroyWindow();
    }
    RestoreFocusAfterModal(hFocusBefore, m_pParentWnd);
    return frame.m_nResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(pParentWnd);
}

void CDialog::EndDialog(int nResult)
{
    if (m_pModalFrame)
        m_pModalFrame->End(nResult);
    else
        ShowWindow(SW_HIDE);
}

BOOL CDialog::DestroyWindow()
{
    // Focus, owner and style are read before the window goes, since they cannot be relied on
    // afterwards. Child pages and dialogs still in DoModal's loop are left out: they do not hand
    // the focus back here.
    CWnd* pFocus = CWnd::GetFocus();
    const BOOL bHeld = !(m_dwStyle & WS_CHILD) && !m_pModalFrame && pFocus && (pFocus == this || IsChild(pFocus));
    const HWND hFocus = bHeld ? pFocus->m_hWnd : nullptr;
    const HWND hOwner = m_pOwner ? m_pOwner->m_hWnd : nullptr;
    const BOOL bDestroyed = CWnd::DestroyWindow();
    if (bHeld && IsWindow(hOwner))
        RestoreFocusAfterModal(hFocus, CWnd::FromHandle(hOwner));
    return bDestroyed;
}

BOOL CDialog::ShowWindow(int nCmdShow)
{
    BOOL wasVisible = CWnd::ShowWindow(nCmdShow);
    // Only the change from hidden to shown paints. The handle is tested because showing may have
    // led to the window's destruction.
    if (!wasVisible && nCmdShow != SW_HIDE && m_hWnd)
        SendMessage(WM_PAINT);
    return wasVisible;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // When validation fails the dialog stays open, with the focus already on the offending
    // control.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    // As Win32's dialogs do: the close box is Cancel, unless the Cancel button is disabled.
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    // Posted, not sent, so the dialog ends only after the close message has been dealt with.
    if (!pCancel || pCancel->IsWindowEnabled())
        PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(pCancel ? pCancel->m_hWnd : nullptr));
}

CWnd* CDialog::GetDefaultButton() const
{
    for (CWnd* p : m_children) {
        auto* pButton = dynamic_cast<CButton*>(p);
        if (pButton && pButton->GetButtonStyle() == BS_DEFPUSHBUTTON)
            return p;
    }
    // Without a button of default style the OK button serves; the result is nullptr if that is
    // missing too.
    return GetDlgItem(IDOK);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Dialog keys belong to top-level dialogs; pages inside other windows leave them alone.
    if ((m_dwStyle & WS_CHILD) || pMsg->message != WM_KEYDOWN)
        return FALSE;
    CWnd* pFocus = CWnd::FromHandle(pMsg->hwnd);
    switch (pMsg->wParam) {
    case VK_RETURN: {
        auto* pFocusButton = dynamic_cast<CButton*>(pFocus);
        // A push button of this dialog that has the focus takes Enter ahead of the default button.
        // Check boxes and radio buttons do not, so Enter on them goes to the default.
        CWnd* pButton = pFocusButton && pFocusButton->GetParent() == this &&
                                (pFocusButton->GetButtonStyle() == BS_PUSHBUTTON ||
                                 pFocusButton->GetButtonStyle() == BS_DEFPUSHBUTTON)
                            ? pFocusButton
                            : GetDefaultButton();
        UINT id = pButton ? pButton->GetDlgCtrlID() : UINT(IDOK);
        // With no button at all IDOK is still sent, so OnOK runs. A disabled button sends nothing,
        // yet the key counts as handled.
        if (!pButton || pButton->IsWindowEnabled())
            SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(pButton ? pButton->m_hWnd : nullptr));
        return TRUE;
    }
    case VK_ESCAPE: {
        CWnd* pCancel = GetDlgItem(IDCANCEL);
        if (!pCancel || pCancel->IsWindowEnabled())
            SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(pCancel ? pCancel->m_hWnd : nullptr));
        return TRUE;
    }
    case VK_TAB:
        NextDlgCtrl((pMsg->keyState & MK_SHIFT) != 0);
        return TRUE;
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: {
        std::vector<CWnd*> radios = GroupRadios(pFocus);
        auto it = std::find(radios.begin(), radios.end(), pFocus);
        // FALSE leaves the arrow to the focused control, such as an edit moving its caret. A lone
        // radio button has nowhere to go either.
        if (it == radios.end() || radios.size() < 2)
            return FALSE;
        const size_t n = radios.size();
        const size_t i = size_t(it - radios.begin());
        const BOOL previous = pMsg->wParam == VK_UP || pMsg->wParam == VK_LEFT;
        // Wraps at both ends: with three buttons, Up from index 0 gives (0 + 3 - 1) % 3 = 2 and
        // Down from index 2 gives 0.
        CWnd* pNext = radios[previous ? (i + n - 1) % n : (i + 1) % n];
        HWND hNext = pNext->m_hWnd;
        pNext->SetFocus();
        // Moving the focus can run handlers that destroy the button, so it is looked up afresh by
        // handle before the click.
        auto* pRadio = dynamic_cast<CButton*>(CWnd::FromHandle(hNext));
        if (pRadio && pRadio->GetButtonStyle() == BS_AUTORADIOBUTTON && pRadio->GetCheck() != BST_CHECKED)
            pRadio->SendMessage(BM_CLICK);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

std::vector<CWnd*> CDialog::GroupRadios(CWnd* pCtl) const
{
    std::vector<CWnd*> radios;
    auto it = std::find(m_children.begin(), m_children.end(), pCtl);
    if (it == m_children.end())
        return radios;
    // The group: from its WS_GROUP control up to the next one.
    auto first = it;
    while (first != m_children.begin() && !((*first)->GetStyle() & WS_GROUP))
        --first;
    auto last = it + 1;
    while (last != m_children.end() && !((*last)->GetStyle() & WS_GROUP))
        ++last;
    for (auto p = first; p != last; ++p) {
        auto* pRadio = dynamic_cast<CButton*>(*p);
        // Hidden and disabled buttons are left out, so neither the arrows nor Tab can land on
        // them.
        if (pRadio && pRadio->IsRadioButton() && pRadio->IsShown() && pRadio->IsWindowEnabled())
            radios.push_back(pRadio);
    }
    return radios;
}

BOOL CDialog::IsTabStop(CWnd* pCtl) const
{
    // Shown by itself: the dialog may not be yet (its first focus is set before it shows).
    if (!(pCtl->GetStyle() & WS_TABSTOP) || !pCtl->IsShown() || !pCtl->IsWindowEnabled())
        return FALSE;
    auto* pRadio = dynamic_cast<CButton*>(pCtl);
    if (!pRadio || !pRadio->IsRadioButton())
        return TRUE;
    // A radio group is one stop: its checked button, or its first when none is checked.
    std::vector<CWnd*> radios = GroupRadios(pCtl);
    for (CWnd* p : radios) {
        if (static_cast<CButton*>(p)->GetCheck() == BST_CHECKED)
            return p == pCtl;
    }
    // Also reached when the checked button is hidden or disabled, as GroupRadios drops it; the
    // first usable button then keeps the group within reach of Tab.
    return !radios.empty() && radios.front() == pCtl;
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    // OK and Cancel are taken here before the base class sees them, so other behaviour belongs in
    // an override of OnOK or OnCancel.
    if (nCode == BN_CLICKED && nID == IDOK) {
        OnOK();
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra);
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(message, wParam, lParam);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (pWndCtrl) {
        pWndCtrl->SetFocus();
        if (auto* pEdit = dynamic_cast<CEdit*>(pWndCtrl))
            pEdit->SetSel(0, -1);
    }
}

void CDialog::NextDlgCtrl(BOOL bPrevious)
{
    const size_t n = m_children.size();
    CWnd* pFocus = CWnd::GetFocus();
    size_t at = n;
    for (size_t i = 0; i < n && at == n; ++i) {
        // The focus may lie deeper, inside a child's own children; the search then starts from
        // that direct child.
        if (m_children[i] == pFocus || m_children[i]->IsChild(pFocus))
            at = i;
    }
    // From the focus to the next stop in tab order (a radio group's stop may not be where the
    // focus is); without a focus here, to the first stop.
    for (size_t k = 1; k <= n; ++k) {
        // With five controls and the focus at 1, Tab tries 2, 3, 4, 0, 1 and Shift+Tab tries 0, 4,
        // 3, 2, 1. Without a focus here the order is 0 to 4 in both directions.
        size_t i = at == n ? k - 1 : bPrevious ? (at + n - k) % n : (at + k) % n;
        if (IsTabStop(m_children[i])) {
            GotoDlgCtrl(m_children[i]);
            return;
        }
    }
}
