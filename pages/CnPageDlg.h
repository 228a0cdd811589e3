#pragma once
// The Cn page: V/F pattern, motor data and the settings that follow them (4600KR, 4600DN, 4700HL).
#include "pages/ParameterPage.h"

class CCnPageDlg : public CParameterPage {
public:
    explicit CCnPageDlg(CWnd* pParentWnd = nullptr);
};
