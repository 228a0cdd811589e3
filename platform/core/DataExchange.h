#pragma once
// Data exchange between a dialog's members and its controls (UpdateData). Loading
// (m_bSaveAndValidate FALSE) writes the members into the controls; saving reads them back and
// validates; a failed check shows its box, puts the focus on the control and stops the exchange.
#include <string>

#include "platform/core/Wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_pDlgWnd(pDlgWnd), m_bSaveAndValidate(bSaveAndValidate) {}
    // The control nID of the dialog (remembered for a failing check), nullptr when it has none.
    CWnd* PrepareCtrl(UINT nID);
    // Shows nothing itself: focuses the last prepared control and marks the exchange failed.
    void Fail();

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    BOOL m_bFailed = FALSE;
    CWnd* m_pLastCtrl = nullptr;
};

// Whole-text integer as the framework reads one: optional blanks and sign, digits, blanks.
BOOL ParseInteger(const std::string& text, long& value);

void DDX_Text(CDataExchange* pDX, UINT nID, std::string& value);
void DDX_Text(CDataExchange* pDX, UINT nID, int& value);
void DDX_Check(CDataExchange* pDX, UINT nID, int& value);
// nID is the first radio button of its group; the value is the index of the checked one, -1 none.
void DDX_Radio(CDataExchange* pDX, UINT nID, int& value);
void DDX_CBIndex(CDataExchange* pDX, UINT nID, int& index);
void DDX_LBIndex(CDataExchange* pDX, UINT nID, int& index);
// Makes rControl the control nID (once); its state carries over.
void DDX_Control(CDataExchange* pDX, UINT nID, CWnd& rControl);
// Loading limits the last edit's typing to nChars bytes; saving refuses a longer value.
void DDV_MaxChars(CDataExchange* pDX, const std::string& value, int nChars);
