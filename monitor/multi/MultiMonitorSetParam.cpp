// The panels' parameter setting, and the model refresh it runs before a Cn, On or Pn parameter.
//
// A set writes one parameter of the panel's station: after the series' refusals, the panel's
// model found again and its group's texts rebuilt (Cn, On, Pn), and the entry checked against the
// panel's texts, the word goes to the parameter's register and the enter command confirms it.
// The check and the word take one context, the panel's own drive (PanelDescriptorContext), so a
// panel whose drive differs from the document never writes a word scaled for another model.
#include <initializer_list>

#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/TextHelpers.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "monitor/multi/PanelInputCheck.h"
#include "monitor/multi/PanelValueEncoder.h"
#include "monitor/MonitorParamLists.h"
#include "monitor/MonitorStartCheck.h"
#include "pages/ModelCatalog.h"
#include "pages/ParameterRegisters.h"
#include "pages/ParameterValidator.h"
#include "platform/core/MessageBox.h"
#include "res/Resource.h"
#include "state/DocumentState.h"

namespace {
// A one-register read of a capacity parameter into the panel's slot text.
struct CapacityRead {
    const char* pszRequest;
    const char* pszKey;
    MonitorSlotFamily nFamily;
};

const CapacityRead kKRCapacity = {"01010001", "0101H", MSF_KR_CAPACITY};   // Sn-01
const CapacityRead kKRLoadDuty = {"013D0001", "013DH", MSF_KR_LOAD_DUTY};  // Sn-61
const CapacityRead kHLCapacity = {"01010001", "0101H", MSF_HL_CAPACITY};   // Sn-01
const CapacityRead kVTCapacity = {"011C0001", "011CH", MSF_VT_CAPACITY};   // Pn-27

std::string SlotText(MonitorSlotFamily nFamily, int nPanel)
{
    const std::string* pText = MonitorSlotText(nFamily, nPanel);
    return pText ? *pText : std::string();
}

int ShowCommError()
{
    AfxMessageBox(g_strCommError, MB_OK | MB_ICONERROR);
    return 0;
}

int Refuse(UINT nString, UINT nIcon)
{
    AfxMessageBox(nString, MB_OK | nIcon);
    return 0;
}

// The panel's capacity reads, then its model when they name one (kept otherwise), then the
// group's texts for that model. 0 after the box of a failed read, with nothing changed but the
// slot texts read before it.
int RefreshPanelModel(MonitorPanel& panel, DriveSeries nSeries, std::initializer_list<CapacityRead> reads,
                      ParameterGroup nGroup, void (*build)(PanelDescriptorBlock&, const DriveContext&))
{
    const int k = panel.m_nPanel;
    if (k < 1 || k > PANEL_COUNT)
        return 0;
    for (const CapacityRead& read : reads)
        if (!g_modbusLink.ReadRegisters(panel.m_strStation, read.pszRequest, k, read.pszKey, 1))
            return ShowCommError();
    const std::string strCapacity = SlotText(reads.begin()->nFamily, k);
    const std::string strSn61 = nSeries == SERIES_4600KR ? SlotText(MSF_KR_LOAD_DUTY, k) : std::string();
    ModelCatalog::IdentifyModel(nSeries, strCapacity, strSn61, panel.m_strModel);
    build(panel.m_descriptors, PanelDescriptorContext(nGroup, k, panel.m_strModel));
    return 1;
}
}  // namespace

// ---- The model refresh

int CMultiMonitorDlg::RefreshKRModel(MonitorPanel& panel)
{
    return RefreshPanelModel(panel, SERIES_4600KR, {kKRCapacity, kKRLoadDuty}, GROUP_CN, BuildKRCnTable);
}

int CMultiMonitorDlg::RefreshDNModel(MonitorPanel& panel)
{
    // A 4600DN drive does not tell its model: the panel takes the document's.
    if (panel.m_nPanel < 1 || panel.m_nPanel > PANEL_COUNT)
        return 0;
    panel.m_strModel = g_strModel;
    BuildDNCnTable(panel.m_descriptors, PanelDescriptorContext(GROUP_CN, panel.m_nPanel, panel.m_strModel));
    return 1;
}

int CMultiMonitorDlg::RefreshHLModel(MonitorPanel& panel)
{
    return RefreshPanelModel(panel, SERIES_4700HL, {kHLCapacity}, GROUP_CN, BuildHLCnTable);
}

int CMultiMonitorDlg::RefreshHLModelOn(MonitorPanel& panel)
{
    return RefreshPanelModel(panel, SERIES_4700HL, {kHLCapacity}, GROUP_ON, BuildHLOnTable);
}

int CMultiMonitorDlg::RefreshVTModel(MonitorPanel& panel)
{
    return RefreshPanelModel(panel, SERIES_4600VT, {kVTCapacity}, GROUP_PN, BuildVTPnTable);
}

// ---- The check and the word

int CMultiMonitorDlg::ValidateParameterInput(int nNumber, const std::string& strGroup, const std::string& strEntry,
                                             int k)
{
    const PanelDescriptorBlock* pBlock = k >= 1 && k <= PANEL_COUNT ? &Panel(k).m_descriptors : nullptr;
    const std::string strModel = pBlock ? Panel(k).m_strModel : std::string();
    const MonitorParameterEntry entry = ValidatePanelParameterInput(
        pBlock, nNumber, strGroup, strEntry, PanelDescriptorContext(GroupFromKey(strGroup), k, strModel));
    return ShowParameterInputCheck(entry.check);
}

int CMultiMonitorDlg::TextToFloat(float* pValue, const std::string& strText)
{
    return ::TextToFloat(pValue, strText);
}

std::string CMultiMonitorDlg::EncodeParameterValue(const std::string& strText, int nIndex, const std::string& strKey,
                                                   int k)
{
    const ParameterGroup nGroup = GroupFromKey(strKey);
    // A register's bit text needs only the series.
    const DriveContext ctx = nGroup != GROUP_NONE && k >= 1 && k <= PANEL_COUNT
                                 ? PanelDescriptorContext(nGroup, k, Panel(k).m_strModel)
                                 : CurrentDriveContext();
    const ParameterEncoding encoding = EncodePanelParameterValue(strText, nIndex, strKey, ctx);
    return encoding.IsEncoded() ? encoding.strWord : std::string();
}

// ---- The setting

void CMultiMonitorDlg::OnSetParam(MonitorPanel& panel)
{
    if (panel.m_bStopped || panel.m_bConnected != 1)
        return;
    const int nSel = panel.m_comboParam.GetCurSel();
    const std::string strItem = nSel >= 0 ? panel.m_comboParam.GetLBText(nSel) : std::string();
    const std::string strEntry = panel.m_editSetValue.GetWindowText();
    if (strEntry.empty()) {
        AfxMessageBox(IDS_ENTER_VALUE_FIRST, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const DriveSeries nSeries = SeriesFromText(g_strSeries);
    const ParameterId id = ChosenParameter(nSeries, strItem);
    // Nothing chosen: nothing is written, so nothing is shown as set.
    if (id.nGroup == GROUP_NONE || !SetPanelParameter(panel, nSeries, id, strEntry))
        return;
    panel.m_editParamValue.SetWindowText(strEntry);
    UpdateData(FALSE);
}

int CMultiMonitorDlg::SetPanelParameter(MonitorPanel& panel, DriveSeries nSeries, ParameterId id,
                                        const std::string& strEntry)
{
    const int k = panel.m_nPanel;
    const std::string strGroup = GroupKey(id.nGroup);
    const std::string& strStation = panel.m_strStation;
    bool bEnter = true;       // confirm the value with the enter command
    bool bModelCopy = false;  // the document's model follows the panel's (4700HL On, 4600VT Pn)
    bool bMaxFreq = false;    // read the maximum frequency again (4600KR Cn-02, 4600VT Pn-02)

    if (nSeries == SERIES_4600VT && (id.nNumber == 76 || id.nNumber == 77))
        return Refuse(IDS_PN76_PN77_NOT_WRITABLE, MB_ICONINFORMATION);
    // The panel reaches the drive at its address, which therefore stays.
    if (IsStationAddressParameter(nSeries, id))
        return Refuse(IDS_MONITOR_STATION_ADDRESS, MB_ICONWARNING);

    switch (nSeries) {
    case SERIES_4600KR:
        if (id.nGroup == GROUP_SN) {
            if (!ValidateParameterInput(id.nNumber, strGroup, strEntry, k))
                return 0;
            if (!CheckKRDriveMode(panel, id.nGroup))
                return 0;
        } else if (id.nGroup == GROUP_CN) {
            if (!CheckKRDriveMode(panel, id.nGroup))
                return 0;
            if (!g_modbusLink.ReadRegisters(strStation, "01020001", 0, "0102H", 1))
                return ShowCommError();
            // The V/F points are the drive's own unless Sn-02 chooses the free curve.
            if (g_nVFCurve != 15 && id.nNumber >= 2 && id.nNumber <= 8)
                return Refuse(IDS_VF_CURVE_NOT_15, MB_ICONWARNING);
            if (!RefreshKRModel(panel) || !ValidateParameterInput(id.nNumber, strGroup, strEntry, k))
                return 0;
            bMaxFreq = id.nNumber == 2;
        } else {
            if (!ValidateParameterInput(id.nNumber, strGroup, strEntry, k))
                return 0;
            // In Drive mode the drive takes An and Bn at once, and refuses the enter command.
            bEnter = panel.m_strStatusStation == strStation && !IsDriveModeStatus(nSeries, panel.m_strStatusWord);
        }
        break;
    case SERIES_4600DN:
        if (id.nGroup == GROUP_CN && !RefreshDNModel(panel))
            return 0;
        if (!ValidateParameterInput(id.nNumber, strGroup, strEntry, k))
            return 0;
        break;
    case SERIES_4700HL:
        if (id.nGroup == GROUP_CN && !RefreshHLModel(panel))
            return 0;
        if (id.nGroup == GROUP_ON && !RefreshHLModelOn(panel))
            return 0;
        if (!ValidateParameterInput(id.nNumber, strGroup, strEntry, k))
            return 0;
        bModelCopy = id.nGroup == GROUP_ON;
        break;
    case SERIES_4600VT:
        if (!RefreshVTModel(panel) || !ValidateParameterInput(id.nNumber, strGroup, strEntry, k))
            return 0;
        bModelCopy = true;
        bMaxFreq = id.nNumber == 2;
        break;
    default:
        return 0;
    }
    if (bModelCopy)
        g_strModel = panel.m_strModel;

    const std::string strWord = EncodeParameterValue(strEntry, id.Index(), strGroup, k);
    if (strWord.empty())
        return 0;  // the check refuses every entry without a word: nothing to write
    if (!g_modbusLink.WriteRegisters(strStation, ParameterWriteBody(nSeries, id, strWord), strGroup))
        return ShowCommError();
    if (bEnter && !SendEnterCommand(strStation, nSeries))
        return ShowCommError();

    // The drive's maximum frequency changed: without a good read the panel has none to scale its
    // frequencies by, and stops as after a failed poll; the fault reset reads it again.
    if (bMaxFreq && !ReadPanelMaxFrequency(panel, nSeries)) {
        StopPanelOnCommError(panel);
        return 0;
    }
    if (nSeries == SERIES_4600DN && id == ParameterId{GROUP_SN, 13}) {
        // The control mode chooses the parameters offered: the list again, Sn-13 chosen.
        FillDNParamCombo(panel);
        panel.m_comboParam.SetCurSel(id.Index());
    }
    return 1;
}

int CMultiMonitorDlg::CheckKRDriveMode(MonitorPanel& panel, ParameterGroup nGroup)
{
    switch (IsDriveModeActive(panel.m_strStation, SERIES_4600KR)) {
    case DRIVE_MODE_UNKNOWN:
        return ShowCommError();
    case DRIVE_MODE_ON:
        panel.KeepStatusWord(g_szStatusWord);
        return Refuse(DriveModeRefusalString(SERIES_4600KR, nGroup), MB_ICONWARNING);
    default:
        panel.KeepStatusWord(g_szStatusWord);
        return 1;
    }
}
