#include "monitor/single/SelectStationDlg.h"

#include "app/state/ConnectionState.h"
#include "app/state/DocumentState.h"
#include "app/state/FrameMessages.h"
#include "app/state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/TextHelpers.h"
#include "pages/ModelCatalog.h"
#include "platform/core/DataExchange.h"
#include "res/Resource.h"
#include "transfer/StationList.h"

namespace {
// The capacity registers of a station, each one register into the store under its group.
struct CapacityRead {
    DriveSeries nSeries;
    const char* pszRequest;
    const char* pszKey;
    int nIndex;
};

const CapacityRead kCapacityReads[] = {
    {SERIES_4600KR, "01010001", "Sn", 0},   // Sn-01, the capacity code
    {SERIES_4600KR, "013D0001", "Sn", 60},  // Sn-61, the load flag
    {SERIES_4600KR, "02210001", "Cn", 33},  // Cn-34, for the monitor's tables
    {SERIES_4700HL, "01010001", "Sn", 0},
    {SERIES_4600VT, "011C0001", "Pn", 27},  // Pn-27
};

// The model of the capacity texts just read, by the catalogue: a match sets g_strModel, anything
// else leaves it. A 4600DN drive does not tell its model.
void IdentifyStationModel(DriveSeries nSeries)
{
    switch (nSeries) {
    case SERIES_4600KR:
        ModelCatalog::IdentifyModel(nSeries, g_strSnValues[0], g_strSnValues[60], g_strModel);
        break;
    case SERIES_4700HL:
        ModelCatalog::IdentifyModel(nSeries, g_strSnValues[0], "", g_strModel);
        break;
    case SERIES_4600VT:
        ModelCatalog::IdentifyModel(nSeries, g_strPnValues[27], "", g_strModel);
        break;
    default:
        break;
    }
}
}  // namespace

CSelectStationDlg::CSelectStationDlg(CWnd* pParentWnd) : CDialog(IDD_SELECT_STATION, pParentWnd) {}

void CSelectStationDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATION_CHOICE, m_comboStation);
}

BOOL CSelectStationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Items of three characters; a shorter tail is no item.
    const size_t nItems = g_strConnectedStations.size() / 3;
    for (size_t i = 0; i < nItems; ++i) {
        std::string strItem = g_strConnectedStations.substr(3 * i, 3);
        while (!strItem.empty() && strItem.back() == ' ')
            strItem.pop_back();
        m_comboStation.AddString(strItem);
    }
    m_comboStation.SetCurSel(0);
    m_bStationOK = 1;
    UpdateData(FALSE);
    return TRUE;
}

void CSelectStationDlg::OnOK()
{
    UpdateData(TRUE);
    const int nSel = m_comboStation.GetCurSel();
    m_strStation = nSel >= 0 ? m_comboStation.GetLBText(nSel) : std::string();
    const std::string strAddress = StationAddress(unsigned(TextToInt(m_strStation)));
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    for (const CapacityRead& read : kCapacityReads) {
        if (read.nSeries != nSeries)
            continue;
        if (!g_modbusLink.ReadRegisters(strAddress, read.pszRequest, read.nIndex, read.pszKey, 1)) {
            m_bStationOK = 0;
            EndDialog(IDCANCEL);
            return;
        }
    }
    IdentifyStationModel(nSeries);
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_MODEL_CHANGED, 0, 0);
    EndDialog(IDOK);
}
