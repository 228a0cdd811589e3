/*
 * Lets the user pick a series and a model and shows the matching data sheet while choosing.
 * OnInitDialog fills the series list and runs OnSelchangeSeries, which refills the model list from
 * ModelCatalog and shows the sheet of entry 0; OnSelchangeModel then replaces only the sheet. Both
 * build it with BuildModelSheet, where the model combo's position serves as the catalogue index,
 * so the list must keep the order it was filled in. The globals of the new document are written in
 * OnOK alone.
 */
#include "model/ModelSelectDlg.h"

#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "model/ModelDataSheets.h"
#include "pages/ModelCatalog.h"
#include "platform/core/CmdTarget.h"
#include "platform/core/DataExchange.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"

namespace {
// The series in the order the list offers them and a text is compared with them.
const DriveSeries kSeriesOrder[] = {SERIES_4600VT, SERIES_4600KR, SERIES_4600DN, SERIES_4700HL};

DriveSeries OfferedSeries(const std::string& strText)
{
    // The comparison is exact and uses the same SeriesText that fills the list, so an offered item
    // maps back to its series and other text gives SERIES_NONE.
    for (DriveSeries nSeries : kSeriesOrder)
        if (strText == SeriesText(nSeries))
            return nSeries;
    return SERIES_NONE;
}

const CCommandEntry<CModelSelectDlg> kCommands[] = {
    {CBN_SELCHANGE, IDC_MODEL_LIST, &CModelSelectDlg::OnSelchangeModel},
    {CBN_SELCHANGE, IDC_SERIES_LIST, &CModelSelectDlg::OnSelchangeSeries},
};
}  // namespace

CModelSelectDlg::CModelSelectDlg(CWnd* pParent) : CDialog(IDD_MODEL_SELECT, pParent)
{
    // The labels are loaded here and not in OnInitDialog, so BuildModelSheet has them even on a
    // dialog that was never opened.
    m_strLabelModel = LoadStringResource(IDS_SHEET_MODEL);
    m_strLabelMotor = LoadStringResource(IDS_SHEET_MOTOR);
    m_strLabelCurrent = LoadStringResource(IDS_SHEET_CURRENT);
    m_strLabelCapacity = LoadStringResource(IDS_SHEET_CAPACITY);
    m_strLabelInVoltage = LoadStringResource(IDS_SHEET_IN_VOLTAGE);
    m_strLabelInFrequency = LoadStringResource(IDS_SHEET_IN_FREQUENCY);
    m_strLabelOutVoltage = LoadStringResource(IDS_SHEET_OUT_VOLTAGE);
    m_strLabelOutFrequency = LoadStringResource(IDS_SHEET_OUT_FREQUENCY);
    m_strLabelBaseBlock = LoadStringResource(IDS_SHEET_BASE_BLOCK);
    m_strLabelPowerLoss = LoadStringResource(IDS_SHEET_POWER_LOSS);
}

BOOL CModelSelectDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    // The dialog's own table is tried first; the base class gets the message only if no entry took
    // it.
    return RouteCommand(this, kCommands, nID, nCode) || CDialog::OnCmdMsg(nID, nCode, pExtra);
}

void CModelSelectDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SERIES_LIST, m_cbSeries);
    DDX_Control(pDX, IDC_MODEL_LIST, m_cbModel);
    DDX_Text(pDX, IDC_MODEL_SHEET, m_strSheet);
}

std::string CModelSelectDlg::BuildModelSheet(const std::string& strSeries, int nIndex) const
{
    const DriveSeries nSeries = OfferedSeries(strSeries);
    ModelDataSheet sheet;
    // An index of -1 or one past the list is refused here as well, so callers can pass a combo
    // position unchecked.
    if (!GetModelDataSheet(nSeries, nIndex, sheet))
        return "";
    const std::string& strLastLabel = nSeries == SERIES_4600VT ? m_strLabelPowerLoss : m_strLabelBaseBlock;
    return m_strLabelModel + ": " + sheet.strModel + "\n" +
           m_strLabelMotor + ": " + sheet.strMotor + "\n" +
           m_strLabelCurrent + ": " + sheet.strCurrent + "\n" +
           m_strLabelCapacity + ": " + sheet.strCapacity + "\n" +
           m_strLabelInVoltage + ": " + sheet.strInVoltage + "\n" +
           m_strLabelInFrequency + ": " + sheet.strInFrequency + "\n" +
           m_strLabelOutVoltage + ": " + sheet.strOutVoltage + "\n" +
           m_strLabelOutFrequency + ": " + sheet.strOutFrequency + "\n" +
           strLastLabel + ": " + sheet.strLastLine;
}

BOOL CModelSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_cbSeries.ResetContent();
    // A connected line belongs to one series: a new document may only be of that series.
    for (DriveSeries nSeries : kSeriesOrder)
        if (!g_bConnected || g_strSeries == SeriesText(nSeries))
            m_cbSeries.AddString(SeriesText(nSeries));
    m_cbSeries.SetCurSel(0);
    // Called directly to fill the model list and the sheet for the series just preselected.
    OnSelchangeSeries();
    UpdateData(FALSE);
    return TRUE;
}

void CModelSelectDlg::OnSelchangeSeries()
{
    const std::string strSeries = m_cbSeries.GetLBText(m_cbSeries.GetCurSel());
    const DriveSeries nSeries = OfferedSeries(strSeries);
    m_cbModel.ResetContent();
    if (nSeries != SERIES_NONE) {
        for (const std::string& strModel : ModelCatalog::GetModels(nSeries))
            m_cbModel.AddString(strModel);
        // Entry 0 matches the SetCurSel(0) below: the text is built before the selection is made
        // but describes the same model.
        m_strSheet = BuildModelSheet(strSeries, 0);
    }
    // Always the first model of the series, whichever model the previous series had chosen.
    m_cbModel.SetCurSel(0);
    UpdateData(FALSE);
}

void CModelSelectDlg::OnSelchangeModel()
{
    const std::string strSeries = m_cbSeries.GetLBText(m_cbSeries.GetCurSel());
    if (OfferedSeries(strSeries) != SERIES_NONE)
        m_strSheet = BuildModelSheet(strSeries, m_cbModel.GetCurSel());  // no model chosen: no sheet
    UpdateData(FALSE);
}

void CModelSelectDlg::OnOK()
{
    // The model is the chosen item's text, which is the catalogue's code at that place.
    g_strModel = m_cbModel.GetLBText(m_cbModel.GetCurSel());
    const DriveSeries nSeries = OfferedSeries(m_cbSeries.GetLBText(m_cbSeries.GetCurSel()));
    if (nSeries != SERIES_NONE)
        g_strSeries = SeriesText(nSeries);
    g_bNewDocument = 1;
    g_nDocKind = DOC_PARAMETERS;
    g_strActivity = LoadStringResource(IDS_ACTIVITY_NEW_DOCUMENT);
    // The base class comes last, so the globals already describe the new document when the dialog
    // ends with OK.
    CDialog::OnOK();
}
