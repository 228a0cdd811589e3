#pragma once
// The station choice that opens the single-station monitor: one of the connected stations, whose
// model is then identified from the drive's capacity registers and announced to the main window.
// The monitor opens only after OK with m_bStationOK still 1.
#include <string>

#include "platform/core/ComboBox.h"
#include "platform/core/Dialog.h"

class CSelectStationDlg : public CDialog {
public:
    explicit CSelectStationDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    // Reads the chosen drive's capacity registers and identifies its model; ends with OK, or as
    // by Cancel (m_bStationOK 0) after a failed read, whose reason the link has shown.
    void OnOK() override;

    int m_bStationOK = 0;     // 1 from the start on; 0 after a failed identification read
    std::string m_strStation; // the chosen station as listed: two decimal digits ("05")
    CComboBox m_comboStation;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
