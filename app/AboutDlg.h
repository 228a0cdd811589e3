#pragma once
// The About box: the program's name and version, the maker's lines and the link to the maker's
// web site.
#include "app/HyperLink.h"
#include "platform/core/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    // The maker's web site, which the link opens.
    static const char* const HOME_PAGE;

    BOOL OnInitDialog() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    CHyperLink m_linkHome;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
