/*
 * Commits edits of parameter cells against a simulated drive and checks the requests sent, the
 * boxes shown, the stored text and g_bModified together. Online, a text that is not refused goes
 * through a status read for some series and pages, then the value write and the enter command, and
 * the first failure ends the chain. Cell and store take the text only when the chain completes;
 * offline, a changed text is checked and stored directly. Series, model, status word and store are
 * globals, so a test sets them before it builds the edit. TakeRequests and TakeBoxes also empty
 * what they return.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/MonitorValues.h"
#include "pages/CellEditCommit.h"
#include "pages/ListGridCtrl.h"
#include "pages/ParameterTable.h"
#include "tests/pages/DriveLineFixture.h"

namespace {
// Both are 16-character bit texts for g_szStatusWord, and they differ only in the twelfth
// character. An and Bn edits of 4600KR look at that word, not at the drive, to decide whether the
// enter command is sent.
const char PROGRAM_MODE_STATUS[] = "0000000000000000";
const char KR_DRIVE_MODE_STATUS[] = "0000000000010000";
}  // namespace

class CellEditCommitTest : public DriveLineFixture {
protected:
    // Returns the simulated drive so that a test can change its mode, inject a fault or read back
    // a register. The text set at index 12 belongs to Sn-13, because the stored values count from
    // 0.
    CSimDrive& Open(const SeriesDocument& doc, bool bOnline = true)
    {
        CSimDrive& drive = OpenDocument(doc.simSeries, doc.pszSeries, doc.pszModel, bOnline);
        // The 4600DN documents of these tests are in control mode "00" unless a test says otherwise.
        if (doc.simSeries == ESimSeries::DN4600)
            g_strSnValues.SetAt(12, "00");
        return drive;
    }
    // The edit of a parameter's value cell, its row texts as the page shows them (from the tables,
    // for the open document), the cell showing the store's text.
    CellEdit Edit(ParameterGroup nGroup, int nNumber, const std::string& strText)
    {
        // ParameterId turns the printed number into a table row and a store index. Callers must
        // not do this by hand, because Pn numbers start at 0 while those of the other groups used
        // here start at 1.
        const ParameterId id{nGroup, nNumber};
        // The context comes from the globals at the moment of the call. An edit built before the
        // series, the model or Sn-13 changes would carry the range and default of the old state.
        const ParameterDescriptor row = GetParameterDescriptor(CurrentDriveContext(), nGroup, id.Row());
        CellEdit edit;
        edit.nSeries = SeriesFromText(g_strSeries);
        edit.nGroup = nGroup;
        edit.nRow = id.Row();
        edit.strText = strText;
        // The old text is taken from the store, so a test that needs a certain one must call
        // Store() first. Whether the edit counts as changed depends on this text against strText.
        edit.strCellText = Stored(id);
        edit.strStation = g_strDocStation;
        // The input check works with these texts, and its message quotes them: code "Sn-05" with
        // bounds 0 and 2 gives the box text "Sn-05设定值只能在 0 到 2范围内".
        edit.input = {row.strCode, row.strRange, row.strDefault};
        return edit;
    }
    static std::string Stored(ParameterId id) { return g_paramStore.Values(id.nGroup).GetAt(id.Index()); }
    static void Store(ParameterId id, const std::string& strText) { g_paramStore.Values(id.nGroup).SetAt(id.Index(), strText); }
};

// One row of the online outcomes: a document of the series read from the drive at station 1, the
// parameter's cell showing pszCell, pszText typed in; the requests in order, the boxes, and what
// the cell, the store and g_bModified then hold.
struct OnlineCase {
    const char* pszWhat;
    const SeriesDocument* pDoc;
    ParameterGroup nGroup;
    int nNumber;
    const char* pszCell;
    const char* pszText;
    std::function<void(CSimDrive&)> prepare;  // the drive's and the program's state before the edit
    // For example "011001050001020001" is station 01, function 10H, register 0105H, one register,
    // two data bytes and the word 0001H. "010300200001" reads one register at 0020H.
    std::vector<std::string> requests;        // station, function and body; the CRC is added
    std::vector<ShownBox> boxes;
    CellEditResult nResult;
    bool bTaken;     // the cell and the store take the text
    // This does not follow bTaken. A refusal because of the drive's mode, or a failure on the
    // link, sets it to 1 although the text is not taken. A refused text, a refused station address
    // or a page the series has not leaves it 0.
    int bModified;   // g_bModified after
};

// GoogleTest builds a new fixture object for each case, so the members of one case do not carry
// over to the next.
class CellEditOnlineTable : public CellEditCommitTest, public ::testing::WithParamInterface<OnlineCase> {};

// What the cases expect differs by series and page. 4600KR reads status register 0020H before
// writing Sn or Cn, and 4600VT reads 0010H before Pn; 4600DN and 4700HL write without reading. The
// enter command is a write of 0 to 0900H, or to 0400H for 4600VT. For An and Bn, 4600KR reads no
// status and sends the enter command only if the status word already held shows program mode.
TEST_P(CellEditOnlineTable, RequestsBoxesAndWhatCellStoreAndModifiedHold)
{
    const OnlineCase& c = GetParam();
    CSimDrive& drive = Open(*c.pDoc);
    const ParameterId id{c.nGroup, c.nNumber};
    // The old text must be in the store before Edit() runs, since Edit() copies it into the cell.
    Store(id, c.pszCell);
    const std::string strSn13 = Stored({GROUP_SN, 13});
    // This runs after Open() because it needs the opened drive, and just before the commit so that
    // an injected fault meets the first request of the edit. A case with nullptr needs no
    // preparation.
    if (c.prepare)
        c.prepare(drive);

    const CellEditOutcome outcome = CommitCellEdit(Edit(c.nGroup, c.nNumber, c.pszText));

    EXPECT_EQ(outcome.nResult, c.nResult);
    // The words in the expected frames are the typed texts without their decimal point: "5.00" is
    // 500 or 01F4H, "20.0" is 200 or 00C8H. A bit text is read as binary, so "0101" for Sn-05 of
    // 4600DN is 0005H.
    EXPECT_EQ(TakeRequests(), FrameTexts(c.requests));
    EXPECT_EQ(TakeBoxes(), c.boxes);
    EXPECT_EQ(outcome.bSetCellText, c.bTaken ? 1 : 0);
    // The mark depends only on whether the typed text differs from the cell. It is therefore set
    // for a changed text that is refused or fails, and stays clear for an unchanged text that is
    // written again.
    EXPECT_EQ(outcome.bMarkCellModified, std::string(c.pszCell) != c.pszText ? 1 : 0);
    EXPECT_EQ(Stored(id), c.bTaken ? c.pszText : c.pszCell);
    EXPECT_EQ(g_bModified, c.bModified);
    // The document's own control mode changes only when Sn-13 itself is written.
    if (!(c.pDoc == &DN && id == ParameterId{GROUP_SN, 13})) {
        EXPECT_EQ(Stored({GROUP_SN, 13}), strSn13);
    }
}

namespace {
// Changes the simulated drive only. The program does not know of the new mode until it reads the
// status.
void DriveMode(CSimDrive& drive)
{
    drive.Control().SetDriveMode(true);
}
// Changes only the status the program remembers, not the drive. Together with DriveMode() a case
// can make the two disagree, which is how the stale-status case gets its enter command refused.
void LastStatus(const char* pszStatus)
{
    SetBitText(g_szStatusWord, pszStatus);
}
}  // namespace

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// OnlineCase. Failures then name the case by pszWhat.
void PrintTo(const OnlineCase& c, std::ostream* os)
{
    *os << c.pszWhat;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryPageAndSeries, CellEditOnlineTable, ::testing::Values(
    // Page 0.
    OnlineCase{"KR Sn, program mode", &KR, GROUP_SN, 5, "0", "1", nullptr,
               {"010300200001", "011001050001020001", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"KR Sn, Drive mode", &KR, GROUP_SN, 5, "0", "1", DriveMode,
               {"010300200001"}, {{EXCLAMATION_SN, MB_ICONEXCLAMATION}}, CER_DRIVE_MODE_REFUSED, false, 1},
    OnlineCase{"KR Sn sent again", &KR, GROUP_SN, 5, "0", "0", nullptr,
               {"010300200001", "011001050001020000", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"DN Sn, register NN-1", &DN, GROUP_SN, 5, "0000", "0101", nullptr,
               {"011001040001020005", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"DN Sn-02 changed", &DN, GROUP_SN, 2, "01", "02", nullptr,
               {"011001010001020002", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"DN Sn-02 sent again", &DN, GROUP_SN, 2, "01", "01", nullptr,
               {}, {{EXCLAMATION_SL, MB_ICONEXCLAMATION}}, CER_SL_MODE_REFUSED, false, 1},
    OnlineCase{"HL Sn", &HL, GROUP_SN, 2, "2", "3", nullptr,
               {"011001020001020003", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"VT Pn, program mode", &VT, GROUP_PN, 0, "1", "2", nullptr,
               {"010300100001", "011001010001020002", "011004000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"VT Pn, Drive mode", &VT, GROUP_PN, 0, "1", "2", DriveMode,
               {"010300100001"}, {{EXCLAMATION_PN, MB_ICONEXCLAMATION}}, CER_DRIVE_MODE_REFUSED, false, 1},
    // Page 1.
    OnlineCase{"KR Cn, program mode", &KR, GROUP_CN, 10, "30", "40", nullptr,
               {"010300200001", "011002090001020028", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"KR Cn, Drive mode", &KR, GROUP_CN, 10, "30", "40", DriveMode,
               {"010300200001"}, {{EXCLAMATION_CN, MB_ICONEXCLAMATION}}, CER_DRIVE_MODE_REFUSED, false, 1},
    OnlineCase{"DN Cn", &DN, GROUP_CN, 10, "1.5", "2.0", nullptr,
               {"011002090001020014", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"HL Cn", &HL, GROUP_CN, 10, "1.5", "2.0", nullptr,
               {"011002090001020014", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    // Page 2: 4600KR reads no status and confirms by the status last read anywhere.
    OnlineCase{"KR An, no status ever read", &KR, GROUP_AN, 1, "0.00", "5.00", nullptr,
               {"0110040000010201F4"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"KR An, last status program mode", &KR, GROUP_AN, 1, "0.00", "5.00",
               [](CSimDrive&) { LastStatus(PROGRAM_MODE_STATUS); },
               {"0110040000010201F4", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"DN An", &DN, GROUP_AN, 1, "0.00", "5.00", nullptr,
               {"0110040000010201F4", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"HL An", &HL, GROUP_AN, 1, "0.00", "5.00", nullptr,
               {"0110040000010201F4", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    // Page 3.
    OnlineCase{"KR Bn in Drive mode, last status Drive mode", &KR, GROUP_BN, 1, "10.0", "20.0",
               [](CSimDrive& drive) { DriveMode(drive); LastStatus(KR_DRIVE_MODE_STATUS); },
               {"0110050000010200C8"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"KR Bn, last status program mode", &KR, GROUP_BN, 1, "10.0", "20.0",
               [](CSimDrive&) { LastStatus(PROGRAM_MODE_STATUS); },
               {"0110050000010200C8", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"DN Bn", &DN, GROUP_BN, 9, "80", "90", nullptr,
               {"01100508000102005A", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"HL Bn", &HL, GROUP_BN, 1, "10.0", "20.0", nullptr,
               {"0110050000010200C8", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    // Page 4.
    OnlineCase{"HL On", &HL, GROUP_ON, 7, "0.10", "0.20", nullptr,
               {"011003060001020014", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    // Pages a series has not.
    OnlineCase{"KR On", &KR, GROUP_ON, 7, "0.10", "0.20", nullptr, {}, {}, CER_NO_WRITE, false, 0},
    OnlineCase{"VT Cn", &VT, GROUP_CN, 10, "30", "40", nullptr, {}, {}, CER_NO_WRITE, false, 0},

    // The station address: refused when changed, written again when not.
    OnlineCase{"KR Sn-36 changed", &KR, GROUP_SN, 36, "01", "02", nullptr,
               {}, {{EXCLAMATION_STATION, MB_ICONEXCLAMATION}}, CER_STATION_ADDRESS_REFUSED, false, 0},
    OnlineCase{"HL Sn-23 changed", &HL, GROUP_SN, 23, "01", "02", nullptr,
               {}, {{EXCLAMATION_STATION, MB_ICONEXCLAMATION}}, CER_STATION_ADDRESS_REFUSED, false, 0},
    OnlineCase{"VT Pn-69 changed", &VT, GROUP_PN, 69, "1", "2", nullptr,
               {}, {{EXCLAMATION_STATION, MB_ICONEXCLAMATION}}, CER_STATION_ADDRESS_REFUSED, false, 0},
    OnlineCase{"KR Sn-36 sent again", &KR, GROUP_SN, 36, "01", "01", nullptr,
               {"010300200001", "011001240001020001", "011009000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"VT Pn-69 sent again", &VT, GROUP_PN, 69, "1", "1", nullptr,
               {"010300100001", "011001460001020001", "011004000001020000"}, {}, CER_WRITTEN, true, 1},
    OnlineCase{"DN has no station address", &DN, GROUP_SN, 23, "0", "1", nullptr,
               {"011001160001020001", "011009000001020000"}, {}, CER_WRITTEN, true, 1},

    // Refusals of the text: its message, nothing sent, the document not modified.
    OnlineCase{"input check", &KR, GROUP_SN, 5, "0", "3", nullptr,
               {}, {{"Sn-05设定值只能在 0 到 2范围内", MB_OK}}, CER_INPUT_REFUSED, false, 0},
    OnlineCase{"input check of a text sent again", &HL, GROUP_SN, 2, "9", "9", nullptr,
               {}, {{"Sn-02设定值只能在 0 到 4范围内", MB_OK}}, CER_INPUT_REFUSED, false, 0},
    OnlineCase{"no word for the text (unchecked range)", &DN, GROUP_SN, 1, "02", "0a", nullptr,
               {}, {{"输入值与Sn-01格式不符！", MB_OK}}, CER_ENCODING_REFUSED, false, 0},
    OnlineCase{"no word for the text, before the status read", &KR, GROUP_SN, 1, "002", "70000", nullptr,
               {}, {{"Sn-01设定值只能在 0 到 65535范围内", MB_OK}}, CER_ENCODING_REFUSED, false, 0},

    // The link's failures: its own box, nothing more written, the document modified.
    OnlineCase{"status read fails after a program-mode status", &KR, GROUP_SN, 5, "0", "1",
               [](CSimDrive& drive) { LastStatus(PROGRAM_MODE_STATUS); drive.InjectFault(CSimFault::MakeSilence()); },
               {"010300200001"}, {{"发送命令错误！", MB_ICONSTOP}}, CER_STATUS_READ_FAILED, false, 1},
    OnlineCase{"VT status read fails", &VT, GROUP_PN, 0, "1", "2",
               [](CSimDrive& drive) { drive.InjectFault(CSimFault::MakeBadCrc()); },
               {"010300100001"}, {{"返回数据错误！", MB_ICONSTOP}}, CER_STATUS_READ_FAILED, false, 1},
    OnlineCase{"value refused by the drive (V/F point, curve not 15)", &KR, GROUP_CN, 2, "60.0", "50.0", nullptr,
               {"010300200001", "0110020100010201F4"}, {{"参数存储失败！", MB_ICONSTOP}}, CER_VALUE_WRITE_FAILED, false, 1},
    OnlineCase{"value write unanswered", &HL, GROUP_CN, 10, "1.5", "2.0",
               [](CSimDrive& drive) { drive.InjectFault(CSimFault::MakeSilence()); },
               {"011002090001020014"}, {{"发送命令错误！", MB_ICONSTOP}}, CER_VALUE_WRITE_FAILED, false, 1},
    OnlineCase{"enter command refused (KR An, stale program-mode status, drive in Drive mode)", &KR, GROUP_AN, 1,
               "0.00", "5.00", [](CSimDrive& drive) { DriveMode(drive); LastStatus(PROGRAM_MODE_STATUS); },
               {"0110040000010201F4", "011009000001020000"}, {{"参数存储失败！", MB_ICONSTOP}}, CER_ENTER_FAILED,
               false, 1},
    OnlineCase{"enter command refused by the drive", &HL, GROUP_CN, 10, "1.5", "2.0",
               [](CSimDrive& drive) { drive.SetBehaviour(std::make_shared<CRefuseEnter>()); },
               {"011002090001020014", "011009000001020000"}, {{"资料写入错误！", MB_ICONSTOP}}, CER_ENTER_FAILED,
               false, 1}
));
// clang-format on

TEST_F(CellEditCommitTest, OfflineAChangedTextIsCheckedThenStoredAndMarksTheDocument)
{
    Open(KR, false);
    const ParameterId id{GROUP_SN, 5};
    Store(id, "0");

    // The range check also applies offline: "3" lies outside 0 to 2, so neither the store nor the
    // document changes.
    CellEditOutcome outcome = CommitCellEdit(Edit(GROUP_SN, 5, "3"));
    EXPECT_EQ(outcome.nResult, CER_INPUT_REFUSED);
    EXPECT_EQ(TakeBoxes(), (std::vector<ShownBox>{{"Sn-05设定值只能在 0 到 2范围内", MB_OK}}));
    // The cell is marked because "3" differs from "0", although its text stays. The caller has to
    // apply bMarkCellModified and bSetCellText separately.
    EXPECT_EQ(outcome.bMarkCellModified, 1);
    EXPECT_EQ(outcome.bSetCellText, 0);
    EXPECT_EQ(Stored(id), "0");
    EXPECT_EQ(g_bModified, 0);

    // The refusal left "0" in the store, so Edit() again builds a changed text, this time one
    // within the range.
    outcome = CommitCellEdit(Edit(GROUP_SN, 5, "2"));
    EXPECT_EQ(outcome.nResult, CER_STORED);
    EXPECT_EQ(outcome.bSetCellText, 1);
    EXPECT_EQ(Stored(id), "2");
    EXPECT_EQ(g_bModified, 1);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(CellEditCommitTest, OfflineAnUnchangedTextIsLeftAlone)
{
    Open(KR, false);
    const ParameterId id{GROUP_SN, 5};
    Store(id, "9");  // out of its range, and still not checked
    const CellEditOutcome outcome = CommitCellEdit(Edit(GROUP_SN, 5, "9"));
    // Offline, an unchanged text ends the edit before the range check. Online it would be checked
    // and refused, as the case "input check of a text sent again" shows.
    EXPECT_EQ(outcome.nResult, CER_NOTHING);
    EXPECT_EQ(outcome.bMarkCellModified, 0);
    EXPECT_EQ(outcome.bSetCellText, 0);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(g_bModified, 0);
}

TEST_F(CellEditCommitTest, OfflineEveryGroupOfEverySeriesStoresAtRowMinusOne)
{
    struct Case {
        const SeriesDocument* pDoc;
        ParameterGroup nGroup;
        int nNumber;
        const char* pszText;
    };
    const Case cases[] = {
        {&KR, GROUP_CN, 10, "40"}, {&DN, GROUP_BN, 9, "90"},    {&HL, GROUP_ON, 7, "0.20"},
        {&HL, GROUP_AN, 9, "1.00"}, {&VT, GROUP_PN, 0, "2"},    {&VT, GROUP_PN, 78, "1"},
    };
    for (const Case& c : cases) {
        // The reset gives each case its own g_bModified, so a 1 seen below comes from this case's
        // edit. Series and model have to be set again after it and before Edit(), which reads
        // them.
        ResetProcessState();
        g_strSeries = c.pDoc->pszSeries;
        g_strModel = c.pDoc->pszModel;
        // With online editing off, the series and model globals are enough and no drive has to be
        // opened.
        MainFrameState().m_bOnlineEdit = 0;
        const CellEdit edit = Edit(c.nGroup, c.nNumber, c.pszText);
        const CellEditOutcome outcome = CommitCellEdit(edit);
        const std::string strWhat = std::string(c.pDoc->pszSeries) + ' ' + edit.input.strCode;
        EXPECT_EQ(outcome.nResult, CER_STORED) << strWhat;
        // The index is taken from the edit's row and not from ParameterId::Index(), so the rule
        // "row minus one" is checked apart from the Stored() helper. Pn-00 is the case in which
        // number and row cannot be the same.
        EXPECT_EQ(g_paramStore.Values(c.nGroup).GetAt(edit.nRow - 1), c.pszText) << strWhat;
        EXPECT_EQ(g_bModified, 1) << strWhat;
    }
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CellEditCommitTest, StationTitleDialogTheCellTakesTheTextAndNothingElseHappens)
{
    Open(KR);  // online editing on: the dialog's grid still writes nothing
    // While this flag is set, the commit neither checks the text nor writes to the store or the
    // drive, even with online editing on.
    g_bStationTitleDlgOpen = 1;
    // Only the row, the group and the two texts are filled in. There is no code, range or station,
    // and GROUP_NONE names no parameter group, so nothing on this path may depend on them.
    CellEdit edit;
    edit.nRow = 3;
    edit.nGroup = GROUP_NONE;
    edit.strCellText = "";
    edit.strText = "一号泵";
    CellEditOutcome outcome = CommitCellEdit(edit);
    EXPECT_EQ(outcome.nResult, CER_TITLE_TAKEN);
    EXPECT_EQ(outcome.bMarkCellModified, 1);
    EXPECT_EQ(outcome.bSetCellText, 1);

    // This imitates the grid after it has taken the text. The second commit then sees equal texts
    // and has nothing to do.
    edit.strCellText = edit.strText;
    outcome = CommitCellEdit(edit);
    EXPECT_EQ(outcome.nResult, CER_NOTHING);
    EXPECT_EQ(outcome.bSetCellText, 0);

    EXPECT_EQ(g_bModified, 0);
    EXPECT_TRUE(TakeRequests().empty());
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(CellEditCommitTest, TheDriveHoldsWhatWasWrittenConfirmedOnlyWhenTheEnterCommandWent)
{
    CSimDrive& drive = Open(KR);
    ASSERT_EQ(CommitCellEdit(Edit(GROUP_SN, 5, "1")).nResult, CER_WRITTEN);
    EXPECT_EQ(drive.Parameter("Sn", 5), 1);
    // For 4600KR, Sn-05 is register 0105H, so the number is added to 0100H directly. An-01 below
    // is 0400H, where the number less one is added.
    EXPECT_TRUE(drive.Control().IsConfirmed(0x0105));

    // 4600KR An before any status read anywhere: written, shown, never confirmed.
    ResetMonitorValuesStartState();
    // The Sn-05 edit above read a program-mode status, and with that still held this edit would
    // send the enter command. The reset of the monitor values just before is what makes it an edit
    // without a known status.
    ASSERT_EQ(CommitCellEdit(Edit(GROUP_AN, 1, "5.00")).nResult, CER_WRITTEN);
    EXPECT_EQ(drive.Parameter("An", 1), 500);
    EXPECT_FALSE(drive.Control().IsConfirmed(0x0400));

    // The enter command refused: the drive holds the new value, the cell and the store the old.
    drive.Control().SetDriveMode(true);
    // The program now remembers program mode while the drive is in Drive mode. A 4600KR An edit
    // does not read the status again, so the value is written, the enter command follows and the
    // drive refuses it.
    SetBitText(g_szStatusWord, PROGRAM_MODE_STATUS);
    ASSERT_EQ(CommitCellEdit(Edit(GROUP_AN, 2, "7.50")).nResult, CER_ENTER_FAILED);
    // The value write came first and is not undone: "7.50" stays in the drive as 750, while the
    // store keeps its old text.
    EXPECT_EQ(drive.Parameter("An", 2), 750);
    EXPECT_EQ(Stored({GROUP_AN, 2}), "");
}

TEST_F(CellEditCommitTest, TheStoreTakesTheTextAsTyped)
{
    Open(HL);
    Store({GROUP_CN, 10}, "1.5");
    ASSERT_EQ(CommitCellEdit(Edit(GROUP_CN, 10, "2")).nResult, CER_WRITTEN);
    // The text is not brought into the form of the range. "2" is stored as typed, yet it goes out
    // as 20, 0014H, the same word as for "2.0".
    EXPECT_EQ(Stored({GROUP_CN, 10}), "2");
    // Request 0 is the value write, since 4700HL reads no status before it. The enter command
    // comes after it.
    EXPECT_EQ(TakeRequests()[0], FrameText("011002090001020014"));
}

TEST_F(CellEditCommitTest, DNControlModeOfTheDocumentChangesOnlyWithSn13Itself)
{
    CSimDrive& drive = Open(DN);
    const ParameterId sn13{GROUP_SN, 13};

    // Writing another Sn parameter leaves the document's mode.
    ASSERT_EQ(CommitCellEdit(Edit(GROUP_SN, 5, "0101")).nResult, CER_WRITTEN);
    // Open() put "00" there, and a written Sn-05 must not disturb it.
    EXPECT_EQ(Stored(sn13), "00");

    // Sn-13 itself: the drive changes its mode, and so does the document.
    ASSERT_EQ(CommitCellEdit(Edit(GROUP_SN, 13, "01")).nResult, CER_WRITTEN);
    // The drive and the document have to change together, because the document's mode decides the
    // range and the decimals of later edits.
    EXPECT_EQ(drive.Control().ControlMode(), 1);
    EXPECT_EQ(Stored(sn13), "01");
    // Empties the record of the Sn edits, so that the comparison below sees only the requests of
    // Cn-32.
    TakeRequests();

    // In the document's mode "01" Cn-32 is the leakage inductance (0.00 - 200.00 mH): it goes out
    // with two decimals (13.50 is 1350, never the 13 a mode-"00" word would carry).
    Store({GROUP_CN, 32}, "10.00");
    // Edit() reads the context now, after Sn-13 became "01", and so gets the range with two
    // decimals. 13.50 becomes 1350, 0546H, and Cn-32 is register 021FH, 0200H plus 31.
    ASSERT_EQ(CommitCellEdit(Edit(GROUP_CN, 32, "13.50")).nResult, CER_WRITTEN);
    EXPECT_EQ(TakeRequests(), FrameTexts({"0110021F0001020546", "011009000001020000"}));
    EXPECT_EQ(Stored(sn13), "01");
    // A failed attempt leaves it too.
    drive.InjectFault(CSimFault::MakeSilence());
    // The silent drive fails the value write, so this edit ends before the enter command. The
    // attempts above covered the path that completes.
    EXPECT_EQ(CommitCellEdit(Edit(GROUP_BN, 9, "90")).nResult, CER_VALUE_WRITE_FAILED);
    EXPECT_EQ(Stored(sn13), "01");
}

TEST_F(CellEditCommitTest, EndCellEditTakesTheRowFromTheGridAndUpdatesTheCell)
{
    CSimDrive& drive = Open(HL);
    CListGridCtrl grid;
    // Row 2 is the row edited, so at least three rows are needed, counted from 0. The five columns
    // run from 0 to 4, with the value in the last.
    grid.SetRowCount(3);
    grid.SetColumnCount(5);
    // Row 2 of the Sn page: name, code, range, default, value.
    const char* const cells[] = {"V/F曲线选择", "Sn-02", "0 - 4 ", "2", "2"};
    for (int c = 0; c < 5; ++c)
        grid.SetItemText(2, c, cells[c]);

    // The caller gives only the group, the position and the typed text. Code, range, default and
    // old value have to come from the cells filled in above.
    CellEditOutcome outcome = EndCellEdit(grid, GROUP_SN, 2, 4, "5");
    EXPECT_EQ(outcome.nResult, CER_INPUT_REFUSED);
    EXPECT_EQ(TakeBoxes(), (std::vector<ShownBox>{{"Sn-02设定值只能在 0 到 4范围内", MB_OK}}));
    EXPECT_EQ(grid.GetItemText(2, 4), "2");
    // The cell is marked although its text went back to "2", as in the commit itself: the mark
    // records a changed input and not a success.
    EXPECT_TRUE(grid.GetModified(2, 4));

    // The refused "5" left "2" in the cell, so this is a change from "2" to "3" and is written.
    outcome = EndCellEdit(grid, GROUP_SN, 2, 4, "3");
    EXPECT_EQ(outcome.nResult, CER_WRITTEN);
    // CommitCellEdit only reports through its outcome whether the cell takes the text. EndCellEdit
    // applies that outcome to the grid, so its callers need not set the text themselves.
    EXPECT_EQ(grid.GetItemText(2, 4), "3");
    EXPECT_EQ(Stored({GROUP_SN, 2}), "3");
    EXPECT_EQ(drive.Parameter("Sn", 2), 3);
    // Nothing was sent for the refused "5": the record holds only the value write and the enter
    // command of the second edit. Sn-02 of 4700HL is register 0102H.
    EXPECT_EQ(TakeRequests(), FrameTexts({"011001020001020003", "011009000001020000"}));
}
