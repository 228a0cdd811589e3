#pragma once
// The connect dialog: the port and serial settings of the current series, and either a list of
// stations to probe and connect now or the scan of all stations by the connect-all window. It is
// also where the user disconnects. The settings chosen are kept per series for the next time.
#include <string>
#include <vector>

#include "platform/core/Button.h"
#include "platform/core/Dialog.h"

class CConnectDlg : public CDialog {
public:
    explicit CConnectDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSingle();
    void OnAll();
    void OnDefaults();
    void OnDisconnect();
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    std::vector<unsigned> m_arrCommaPos;        // the separating commas of the station list
    std::vector<unsigned> m_arrStations;        // the list's stations, ranges expanded, in list order
    std::vector<unsigned> m_arrNewStations;     // answered in this attempt and not connected before
    std::vector<unsigned> m_arrFailedStations;  // did not answer in this attempt
    CButton m_btnDisconnect;
    CButton m_btnConnect;
    int m_nPort = 0;      // 0 to 3: "COM1:" to "COM4:"
    int m_nBaud = 0;      // baud index of the series
    int m_nDataBits = 0;  // 0: 7 data bits, 1: 8
    int m_nParity = 0;    // 0 even, 1 odd, 2 none
    int m_nStopBits = 0;  // 0: one stop bit, 1: two
    int m_nMode = 0;      // 0: the station list, 1: all stations
    std::string m_strStationList;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    // The six saved settings of the current series: port, baud, data bits, parity, stop bits, mode.
    static int* SavedSettings();
    // Probes the listed stations and records what answered; ends the dialog unless the port
    // would not open.
    void ConnectList(const std::string& strPort);
    void ConnectAll(const std::string& strPort);
};
