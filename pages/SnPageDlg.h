#pragma once
// The Sn page: system parameters of 4600KR, 4600DN and 4700HL. Making it writes nothing into the
// store: Sn-13 (the 4600DN control mode) keeps what the document was read or loaded with.
#include "pages/ParameterPage.h"

class CSnPageDlg : public CParameterPage {
public:
    explicit CSnPageDlg(CWnd* pParentWnd = nullptr);
};
