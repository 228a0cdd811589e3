#pragma once
// What becomes of the text of a closed cell editor, changed or not. In the station-title dialog it
// goes into the cell. On a parameter page it is checked and then, offline, stored with the
// document marked modified; online it is written to the drive the document came from and
// confirmed with the enter command, and only when both writes succeed do the cell and the store
// take it. Online, an unchanged text is checked and written again.
#include <string>

#include "state/DriveIdentity.h"
#include "pages/ParameterValidator.h"

class CGridCtrl;

// One ended cell edit on a parameter page (or in the station-title dialog).
struct CellEdit {
    DriveSeries nSeries = SERIES_NONE;
    ParameterGroup nGroup = GROUP_NONE;  // the page's group
    int nRow = 0;                        // grid row from 1 (ParameterId::FromRow)
    std::string strText;                 // the editor's text
    std::string strCellText;             // the cell's text, which the editor did not change
    std::string strStation;              // "%02X" station an online write goes to
    ParameterInputRow input;             // the row's code, range and default as it shows them
};

enum CellEditResult {
    CER_NOTHING,                  // an unchanged text offline or in the station-title dialog
    CER_TITLE_TAKEN,              // station-title dialog: the cell takes the text
    CER_STORED,                   // offline: cell and store take the text
    CER_INPUT_REFUSED,            // the check's message: nothing changes
    CER_ENCODING_REFUSED,         // no register word for the text: the same kind of message
    CER_STATION_ADDRESS_REFUSED,  // a changed station address online (32970)
    CER_NO_WRITE,                 // online on a group the series has not
    CER_STATUS_READ_FAILED,       // the link's message: nothing written
    CER_DRIVE_MODE_REFUSED,       // 32891, 32893, 32983: nothing written
    CER_SL_MODE_REFUSED,          // 4600DN Sn-02 sent again (32948): nothing written
    CER_VALUE_WRITE_FAILED,       // the link's message
    CER_ENTER_FAILED,             // the drive holds the value, unconfirmed; the link's message
    CER_WRITTEN,                  // written (and confirmed where due): cell and store take the text
};
// The document is marked modified by an offline store and by every online attempt that passed
// the checks of the text, whatever became of it (CER_STATUS_READ_FAILED to CER_WRITTEN).

struct CellEditOutcome {
    CellEditResult nResult = CER_NOTHING;
    int bMarkCellModified = 0;  // the text differs from the cell's: the grid's modified mark
    int bSetCellText = 0;       // the cell shows the text
};

// The refusals of one online cell write, in order: a group outside the series (silently), a
// changed station address, the input check, a text with no register word, then the step before
// the write (a Drive-mode status read for 4600KR Sn and Cn and 4600VT Pn; 4600DN Sn-02 sent again
// in SL mode). Each refusal but the first shows its message. Only the status read reaches the
// drive.
struct ParameterWriteCheck {
    int bWritable = 0;
    CellEditResult nRefusal = CER_NOTHING;  // when not writable
    std::string strWord;                    // the register word when writable
};
ParameterWriteCheck CheckParameterWritable(const CellEdit& edit, int bChanged);

// Decides and does what the edit asks: shows the refusals, writes to the drive, stores the text
// (element row-1 of the group's value texts) and sets g_bModified. The grid is the caller's: it
// marks the cell modified and puts the text into it as the outcome says. The online switch is the
// main window's m_bOnlineEdit, the station-title dialog's g_bStationTitleDlgOpen.
CellEditOutcome CommitCellEdit(const CellEdit& edit);

// The end of a cell edit on a grid: the row's code, range and default from the three cells before
// the column, the cell's text, g_strSeries and g_strDocStation make the edit; the outcome goes
// into the grid's cell.
CellEditOutcome EndCellEdit(CGridCtrl& grid, ParameterGroup nGroup, int nRow, int nCol, const std::string& strText);
