#pragma once
// The An page: the step and jog frequencies (4600KR, 4600DN, 4700HL).
#include "pages/ParameterPage.h"

class CAnPageDlg : public CParameterPage {
public:
    explicit CAnPageDlg(CWnd* pParentWnd = nullptr);
};
