#pragma once
// The six texts of the printed title block: title, version, company, date, programmer and
// remarks. They live in g_strPrintTitle while the view lives; OK stores them, Cancel keeps the
// old ones. The edits take at most as many GBK bytes as the title block has room for.
#include <string>

#include "platform/core/Dialog.h"

class CPrintTitleDlg : public CDialog {
public:
    explicit CPrintTitleDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    std::string m_strTitle;
    std::string m_strVersion;
    std::string m_strCompany;
    std::string m_strDate;
    std::string m_strProgrammer;
    std::string m_strRemarks;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
