#pragma once
// The print options shown before every print: the parameter groups of a parameter document and
// the title block. The series decides the boxes: 4600KR and 4600DN Sn to Bn, 4700HL Sn to On,
// 4600VT only the first box, captioned for Pn. Every shown box starts ticked; the last choice is
// not restored.
#include "platform/core/Button.h"
#include "platform/core/Dialog.h"

class CPrintOptionsDlg : public CDialog {
public:
    explicit CPrintOptionsDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // 1 ticked, 0 clear after OK. The first box goes to m_bPrintPn for 4600VT and to m_bPrintSn
    // otherwise; the other of the two stays 0 and is no choice (the view keeps its own flag).
    int m_bPrintOn = 0;
    int m_bPrintPn = 0;
    int m_bPrintSn = 0;
    int m_bPrintCn = 0;
    int m_bPrintAn = 0;
    int m_bPrintBn = 0;
    int m_bPrintTitle = 0;
    CButton m_btnBn;
    CButton m_btnAn;
    CButton m_btnCn;
    CButton m_btnSn;
    CButton m_btnTitle;
    CButton m_btnOn;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
