#pragma once
// The model selection of File New: the series, the model of that series and its data sheet.
// OK makes the choice the new document's (series, model, kind, new-document flag, activity);
// Cancel, Escape and the close box change nothing. While a station is connected only the
// connection's series is offered.
//
//   CModelSelectDlg dlg;          // no parent: the main window owns it
//   if (dlg.DoModal() == IDOK)    // g_strSeries, g_strModel, g_bNewDocument, g_nDocKind and
//       ...                       // g_strActivity now describe the new document
#include <string>

#include "platform/core/ComboBox.h"
#include "platform/core/Dialog.h"

class CModelSelectDlg : public CDialog {
public:
    explicit CModelSelectDlg(CWnd* pParent = nullptr);

    // The sheet of entry nIndex of the series' model list ("4600VT", "4600KR", "4600DN",
    // "4700HL"): nine lines "label: value", each but the last ended by a line feed alone.
    // "" when the series or the entry does not exist.
    std::string BuildModelSheet(const std::string& strSeries, int nIndex) const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    void OnSelchangeSeries();
    void OnSelchangeModel();

    // The sheet's labels, from the string table.
    std::string m_strLabelModel;
    std::string m_strLabelMotor;
    std::string m_strLabelCurrent;
    std::string m_strLabelCapacity;
    std::string m_strLabelInVoltage;
    std::string m_strLabelOutVoltage;
    std::string m_strLabelInFrequency;
    std::string m_strLabelOutFrequency;
    std::string m_strLabelBaseBlock;
    std::string m_strLabelPowerLoss;

    CComboBox m_cbSeries;
    CComboBox m_cbModel;
    std::string m_strSheet;  // the text of the sheet control

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
