#pragma once
// The write-to-all window opened from the 4600VT write dialog (held in g_pWriteAllVTDlg): the same
// walk, handed no groups; its stations get the whole Pn group.
#include "transfer/WriteAllDlg.h"

class CWriteAllVTDlg : public CWriteAllDlg {
public:
    using CWriteAllDlg::CWriteAllDlg;
};
