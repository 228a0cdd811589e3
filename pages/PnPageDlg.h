#pragma once
// The Pn page, the one page of a 4600VT document. Its own drive comparison never lists Pn-76 (the
// last fault) and Pn-77 (the software version): they report the drive, nobody sets them.
#include "pages/ParameterPage.h"

class CPnPageDlg : public CParameterPage {
public:
    explicit CPnPageDlg(CWnd* pParentWnd = nullptr);

protected:
    BOOL IsLeftOutOfDriveCompare(int nRow) const override;
};
