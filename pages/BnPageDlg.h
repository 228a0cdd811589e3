#pragma once
// The Bn page: times, PID and further settings (4600KR, 4600DN, 4700HL).
#include "pages/ParameterPage.h"

class CBnPageDlg : public CParameterPage {
public:
    explicit CBnPageDlg(CWnd* pParentWnd = nullptr);
};
