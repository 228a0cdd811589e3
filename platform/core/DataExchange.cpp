/*
 * Moves values between a dialog's members and its controls, one function per kind of value serving
 * both directions. An exchange records its control in the CDataExchange object, so that a later
 * check or Fail can act on it. Once a check has failed, the calls that follow return without
 * touching controls or values, so one run reports one error. Order therefore matters: DDV_MaxChars
 * takes no id and must come right after the exchange of the control it limits.
 */
#include "platform/core/DataExchange.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/core/Button.h"
#include "platform/core/ComboBox.h"
#include "platform/core/Edit.h"
#include "platform/core/ListBox.h"
#include "platform/core/MessageBox.h"

namespace {
// The framework's own prompts.
const char* const kEnterInteger = "请输入一个整数。";

// The control nID as a TCtrl, nullptr when the exchange has failed or the dialog has none.
template <class TCtrl>
TCtrl* PrepareCtrlOf(CDataExchange* pDX, UINT nID)
{
    if (pDX->m_bFailed)
        return nullptr;
    // A control of another class also gives nullptr, so the caller skips it and leaves its value
    // alone, but m_pLastCtrl has already moved to that control.
    return dynamic_cast<TCtrl*>(pDX->PrepareCtrl(nID));
}

// Loading writes only a text that differs from the control's: an entry the user is typing in
// keeps its caret, selection and undo through every reload of the same value.
void LoadText(CWnd* p, const std::string& text)
{
    if (p->GetWindowText() != text)
        p->SetWindowText(text);
}

// The selected index of a combo or list box.
template <class TCtrl>
void ExchangeCurSel(CDataExchange* pDX, UINT nID, int& index)
{
    auto* p = PrepareCtrlOf<TCtrl>(pDX, nID);
    if (!p)
        return;
    if (pDX->m_bSaveAndValidate)
        index = p->GetCurSel();
    else
        p->SetCurSel(index);
}
}  // namespace

BOOL ParseInteger(const std::string& text, long& value)
{
    const char* s = text.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    // The INT_MIN and INT_MAX test matters where long has 64 bits: "3000000000" raises no ERANGE
    // there, yet would not survive the cast to int in DDX_Text. An empty text leaves end at s and
    // is refused.
    if (end == s || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return FALSE;
    while (*end == ' ' || *end == '\t')
        ++end;
    // Anything but blanks after the digits refuses the whole text: "12 " gives 12, "12a" fails and
    // leaves value untouched.
    if (*end)
        return FALSE;
    value = v;
    return TRUE;
}

CWnd* CDataExchange::PrepareCtrl(UINT nID)
{
    m_pLastCtrl = m_pDlgWnd->GetDlgItem(nID);
    return m_pLastCtrl;
}

void CDataExchange::Fail()
{
    if (m_pLastCtrl) {
        m_pLastCtrl->SetFocus();
        if (auto* pEdit = dynamic_cast<CEdit*>(m_pLastCtrl))
            pEdit->SetSel(0, -1);
    }
    m_bFailed = TRUE;
}

void DDX_Text(CDataExchange* pDX, UINT nID, std::string& value)
{
    CWnd* p = PrepareCtrlOf<CWnd>(pDX, nID);
    if (!p)
        return;
    if (pDX->m_bSaveAndValidate)
        value = p->GetWindowText();
    else
        LoadText(p, value);
}

void DDX_Text(CDataExchange* pDX, UINT nID, int& value)
{
    CWnd* p = PrepareCtrlOf<CWnd>(pDX, nID);
    if (!p)
        return;
    if (!pDX->m_bSaveAndValidate) {
        LoadText(p, std::to_string(value));
        return;
    }
    long v = 0;
    if (!ParseInteger(p->GetWindowText(), v)) {
        AfxMessageBox(kEnterInteger, MB_ICONEXCLAMATION);
        pDX->Fail();
        return;
    }
    value = int(v);
}

void DDX_Check(CDataExchange* pDX, UINT nID, int& value)
{
    auto* p = PrepareCtrlOf<CButton>(pDX, nID);
    if (!p)
        return;
    if (pDX->m_bSaveAndValidate)
        value = p->GetCheck();
    else
        p->SetCheck(value);
}

void DDX_Radio(CDataExchange* pDX, UINT nID, int& value)
{
    CWnd* pFirst = PrepareCtrlOf<CWnd>(pDX, nID);
    if (!pFirst)
        return;
    // Saving starts from "none checked"; the value < 0 test below then lets the first checked
    // button win.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group runs from nID to the next control that starts a group; only radio buttons count.
    int index = 0;
    CWnd* pDlg = pDX->m_pDlgWnd;
    for (CWnd* p = pFirst;;) {
        auto* pRadio = dynamic_cast<CButton*>(p);
        if (pRadio && pRadio->IsRadioButton()) {
            if (pDX->m_bSaveAndValidate) {
                if (pRadio->GetCheck() && value < 0)
                    value = index;
            } else {
                pRadio->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
            }
            // Counts radio buttons only, so in a group of radio, label, radio the second radio has
            // index 1, not 2.
            ++index;
        }
        const auto& children = pDlg->GetChildren();
        auto it = std::find(children.begin(), children.end(), p);
        if (it == children.end() || ++it == children.end() || ((*it)->GetStyle() & WS_GROUP))
            break;
        p = *it;
    }
}

void DDX_CBIndex(CDataExchange* pDX, UINT nID, int& index)
{
    ExchangeCurSel<CComboBox>(pDX, nID, index);
}

void DDX_LBIndex(CDataExchange* pDX, UINT nID, int& index)
{
    ExchangeCurSel<CListBox>(pDX, nID, index);
}

void DDX_Control(CDataExchange* pDX, UINT nID, CWnd& rControl)
{
    if (pDX->m_bFailed)
        return;
    // A control that already has a window is left as it is, which makes it harmless to run the
    // exchange again on each UpdateData.
    if (!rControl.m_hWnd)
        rControl.SubclassDlgItem(nID, pDX->m_pDlgWnd);
    pDX->m_pLastCtrl = &rControl;
}

void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars)
{
    if (pDX->m_bFailed)
        return;
    if (!pDX->m_bSaveAndValidate) {
        if (auto* pEdit = dynamic_cast<CEdit*>(pDX->m_pLastCtrl))
            pEdit->SetLimitText(UINT(nChars));
        return;
    }
    // The length is in bytes, so a character stored in two bytes uses up two of nChars.
    if (int(value.size()) > nChars) {
        AfxMessageBox("请输入不超过 " + std::to_string(nChars) + " 个字符。", MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}
