#include "pages/CellEditCommit.h"

#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "pages/ParameterRegisters.h"
#include "platform/grid/GridCtrl.h"
#include "res/Resource.h"

namespace {
ParameterWriteCheck Refused(CellEditResult nRefusal)
{
    ParameterWriteCheck check;
    check.nRefusal = nRefusal;
    return check;
}

ParameterWriteCheck RefusedWithBox(CellEditResult nRefusal, UINT nStringId)
{
    AfxMessageBox(nStringId, MB_ICONEXCLAMATION | MB_OK);
    return Refused(nRefusal);
}

// The text goes into the group's value texts, as typed.
void StoreText(ParameterGroup nGroup, int nRow, const std::string& strText)
{
    const ParameterId id = ParameterId::FromRow(nGroup, nRow);
    if (id.IsInStore())
        g_paramStore.Values(nGroup).SetAt(id.Index(), strText);
}

CellEditResult WriteOnline(const CellEdit& edit, const std::string& strWord)
{
    const ParameterId id = ParameterId::FromRow(edit.nGroup, edit.nRow);
    if (!g_modbusLink.WriteRegisters(edit.strStation, ParameterWriteBody(edit.nSeries, id, strWord),
                                     GroupKey(edit.nGroup)))
        return CER_VALUE_WRITE_FAILED;
    if (IsEnterCommandDue(edit.nSeries, edit.nGroup) && !SendEnterCommand(edit.strStation, edit.nSeries))
        return CER_ENTER_FAILED;
    StoreText(edit.nGroup, edit.nRow, edit.strText);
    return CER_WRITTEN;
}

int MarksDocumentModified(CellEditResult nResult)
{
    switch (nResult) {
    case CER_STORED:
    case CER_STATUS_READ_FAILED:
    case CER_DRIVE_MODE_REFUSED:
    case CER_SL_MODE_REFUSED:
    case CER_VALUE_WRITE_FAILED:
    case CER_ENTER_FAILED:
    case CER_WRITTEN:
        return 1;
    default:
        return 0;
    }
}
}  // namespace

ParameterWriteCheck CheckParameterWritable(const CellEdit& edit, int bChanged)
{
    const ParameterId id = ParameterId::FromRow(edit.nGroup, edit.nRow);
    if (!SeriesHasGroup(edit.nSeries, edit.nGroup) || !id.IsInStore())
        return Refused(CER_NO_WRITE);
    // The drive answers at the address it holds: a new one would cut the document off from it.
    if (bChanged && IsStationAddressParameter(edit.nSeries, id))
        return RefusedWithBox(CER_STATION_ADDRESS_REFUSED, IDS_ONLINE_STATION_ADDRESS);
    if (!ValidateParameterInput(edit.input, edit.strText))
        return Refused(CER_INPUT_REFUSED);
    // A text the check lets through may still have no word (a range the check does not test):
    // refused here, before anything goes to the drive.
    const ParameterEncoding encoding = EncodeParameterValue(edit.strText, id.Index(), GroupKey(edit.nGroup),
                                                            ParameterWriteContext(edit.nSeries));
    if (!encoding.IsEncoded()) {
        ShowParameterInputCheck(CheckEncodedInput(id.Code(), encoding));
        return Refused(CER_ENCODING_REFUSED);
    }

    if (IsRefusedInDriveMode(edit.nSeries, edit.nGroup)) {
        switch (IsDriveModeActive(edit.strStation, edit.nSeries)) {
        case DRIVE_MODE_UNKNOWN:
            return Refused(CER_STATUS_READ_FAILED);
        case DRIVE_MODE_ON:
            return RefusedWithBox(CER_DRIVE_MODE_REFUSED, DriveModeRefusalString(edit.nSeries, edit.nGroup));
        case DRIVE_MODE_OFF:
            break;
        }
    }
    // Online Sn writes of a 4600DN drive count as SL mode, which keeps the V/F curve Sn-02: sending
    // it again is refused; a changed one goes to the drive, which has the last word.
    if (edit.nSeries == SERIES_4600DN && edit.nGroup == GROUP_SN && id.nNumber == 2 && !bChanged)
        return RefusedWithBox(CER_SL_MODE_REFUSED, IDS_SL_MODE_SN02);

    ParameterWriteCheck check;
    check.bWritable = 1;
    check.strWord = encoding.strWord;
    return check;
}

CellEditOutcome CommitCellEdit(const CellEdit& edit)
{
    CellEditOutcome outcome;
    const int bChanged = edit.strText != edit.strCellText;
    outcome.bMarkCellModified = bChanged;

    if (g_bStationTitleDlgOpen) {
        if (bChanged) {
            outcome.nResult = CER_TITLE_TAKEN;
            outcome.bSetCellText = 1;
        }
        return outcome;
    }

    if (!MainFrameState().m_bOnlineEdit) {
        // Offline an unchanged text is left alone: not checked, not stored.
        if (!bChanged)
            return outcome;
        if (!ValidateParameterInput(edit.input, edit.strText)) {
            outcome.nResult = CER_INPUT_REFUSED;
            return outcome;
        }
        StoreText(edit.nGroup, edit.nRow, edit.strText);
        outcome.nResult = CER_STORED;
    } else {
        const ParameterWriteCheck check = CheckParameterWritable(edit, bChanged);
        outcome.nResult = check.bWritable ? WriteOnline(edit, check.strWord) : check.nRefusal;
    }
    outcome.bSetCellText = outcome.nResult == CER_STORED || outcome.nResult == CER_WRITTEN;
    if (MarksDocumentModified(outcome.nResult))
        g_bModified = 1;
    return outcome;
}

CellEditOutcome EndCellEdit(CGridCtrl& grid, ParameterGroup nGroup, int nRow, int nCol, const std::string& strText)
{
    CellEdit edit;
    edit.nSeries = SeriesFromText(g_strSeries);
    edit.nGroup = nGroup;
    edit.nRow = nRow;
    edit.strText = strText;
    edit.strCellText = grid.GetItemText(nRow, nCol);
    edit.strStation = g_strDocStation;
    // The value column follows the code, range and default columns.
    if (nCol >= 3)
        edit.input = {grid.GetItemText(nRow, nCol - 3), grid.GetItemText(nRow, nCol - 2),
                      grid.GetItemText(nRow, nCol - 1)};

    const CellEditOutcome outcome = CommitCellEdit(edit);
    if (outcome.bMarkCellModified)
        grid.SetModified(TRUE, nRow, nCol);
    if (outcome.bSetCellText)
        grid.SetItemText(nRow, nCol, strText);
    return outcome;
}
