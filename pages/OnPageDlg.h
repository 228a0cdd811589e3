#pragma once
// The On page: control words and motor constants of 4700HL.
#include "pages/ParameterPage.h"

class COnPageDlg : public CParameterPage {
public:
    explicit COnPageDlg(CWnd* pParentWnd = nullptr);
};
