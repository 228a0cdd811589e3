// A drive compared with its factory defaults through the command: the station dialog, the read of
// every group of the series from the chosen station by the read plans, the kind 1 document whose
// pages list what differs, the failures, and one run against the drive simulator program on a
// pseudo-terminal.
#include "tests/transfer/ReadFixture.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "compare/CompareDriveDlg.h"
#include "platform/core/Clock.h"
#include "sim/SimRegisterSettings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/DriveSimProcess.h"
#include "transfer/GroupReadPlans.h"

namespace {
// The register settings of a drive at its model's factory settings, from parvitune-factoryregs.
std::vector<std::string> FactoryRegisters(const std::string& strDrive)
{
    // The drive is described as station:series:model, and each output line is one setting that
    // SimApplyRegisterSetting or the simulator's register file takes. Waiting for the exit first
    // makes the output complete. The checks are EXPECT because ASSERT needs a function returning
    // void, so a failed start is reported and the function still returns.
    CChildProcess tool;
    EXPECT_TRUE(tool.Start({ProgramDir() + "/parvitune-factoryregs", strDrive}, true));
    EXPECT_EQ(tool.Wait(), 0);
    std::vector<std::string> lines;
    std::istringstream in(tool.Output());
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The codes the kind 1 document lists, over every group.
std::set<std::string> ListedCodes()
{
    // Column 1 of a row holds its code, such as An-02. CountCompareRows limits the walk to rows in
    // use, and the set lets the tests ask for a code without caring about row order.
    std::set<std::string> codes;
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int r = 0; r < g_paramStore.CountCompareRows(DOC_DRIVE_VS_DEFAULTS, g); ++r)
            codes.insert(g_paramStore.DriveCompare(g).GetAt(r, 1));
    return codes;
}

class CompareDriveTest : public ReadFixture {
protected:
    // The command: the station chosen by its list text and OK (or Cancel), then the job's tick.
    void CompareDrive(const std::string& strStation, int nBoxes = 0, UINT nButton = IDOK)
    {
        // The handler is set before the command is sent because the modal dialog runs inside
        // SendMessage. The station is captured by value so that the handler does not depend on the
        // caller's text.
        m_driver.OnDialog(IDD_COMPARE_DRIVE, [this, strStation, nButton](CDialog& dlg) {
            auto* pCombo = dynamic_cast<CComboBox*>(CTestDriver::Find(dlg, IDC_COMPARE_STATION));
            ASSERT_NE(pCombo, nullptr);
            EXPECT_TRUE(m_driver.Select(dlg, IDC_COMPARE_STATION, pCombo->FindStringExact(-1, strStation)));
            EXPECT_TRUE(m_driver.Click(dlg, nButton));
        });
        // One answer is queued for each message box the caller expects while the dialog or the job
        // runs.
        for (int i = 0; i < nBoxes; ++i)
            m_driver.AnswerBox(IDOK);
        Main()->SendMessage(WM_COMMAND, ID_COMPARE_DRIVE);
        // OK only starts a timer. Moving the test clock on by its period makes the tick come, and
        // the reads run inside this call.
        m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    }
    // The Connect button stands for the whole toolbar: its indeterminate state is how the tests
    // see that a job is pending.
    bool ToolbarGrey() { return Main()->m_wndToolBar.GetToolBarCtrl().IsButtonIndeterminate(ID_CONNECT); }
};

// The series appears twice, as the program's text and as the simulator's value, and the two must
// name the same drive.
struct DriveCase {
    const char* pszSeries;
    ESimSeries sim;
    const char* pszModel;
    std::vector<std::string> changes;  // "Sn-05=0003": the drive's register against its factory setting
    std::vector<std::string> listed;   // what the comparison must list
    int nRequests;                     // every request of the job
};

// GoogleTest finds this by its name and argument types and prints the model for a failing case;
// without it the structure would be shown as raw bytes.
void PrintTo(const DriveCase& c, std::ostream* os)
{
    *os << c.pszModel;
}

// Each row changes two registers and expects exactly those two codes. The totals include the reads
// before the plans: 33 = 2 + 31 for 4600KR, 25 = 1 + 24 for 4700HL, 11 = 1 + 10 for 4600VT, and 14
// with none before for 4600DN.
const DriveCase kDriveCases[] = {
    {"4600KR", ESimSeries::KR4600, "QXWKLPZC0050YR", {"An-02=04D2", "Bn-03=0063"}, {"An-02", "Bn-03"}, 33},
    {"4700HL", ESimSeries::HL4700, "QXWHLPZE0025UW", {"An-02=04D2", "On-01=0007"}, {"An-02", "On-01"}, 25},
    {"4600VT", ESimSeries::VT4600, "QXWVLRZE0002YR", {"Pn-10=0063", "Pn-78=0005"}, {"Pn-10", "Pn-78"}, 11},
    {"4600DN", ESimSeries::DN4600, "QXWDLPZE0010UW", {"An-02=04D2", "Cn-05=0123"}, {"An-02", "Cn-05"}, 14},
};

class CompareDriveSeriesTest : public CompareDriveTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(CompareDriveSeriesTest, TheDriveIsReadByEveryPlanAndItsChangedParametersAreListed)
{
    const DriveCase& c = GetParam();
    const DriveSeries nSeries = SeriesFromText(c.pszSeries);
    // Two stations are listed as connected but only 10 exists on the bus. It is not the first in
    // the list, so a job that ignored the choice would address 3 and fail.
    StartConnected(c.pszSeries, {3, 10});
    m_bus.AddStation(10, c.sim, c.pszModel);
    // The factory settings go in first and the changes on top. In the other order the factory
    // values would overwrite the changes and nothing would be listed.
    for (std::string line : FactoryRegisters(std::string("10:") + c.pszSeries + ":" + c.pszModel)) {
        std::string error;
        ASSERT_TRUE(SimApplyRegisterSetting(m_bus, line, error)) << error;
    }
    for (const std::string& change : c.changes) {
        std::string error;
        ASSERT_TRUE(SimApplyRegisterSetting(m_bus, "10:" + change, error)) << error;
    }
    // A 4600DN drive does not tell its model: the comparison takes the one the program holds.
    if (nSeries == SERIES_4600DN)
        g_strModel = c.pszModel;
    // The read dialogs' last ticks do not matter.
    CMainFrameState& frame = MainFrameState();
    // With Sn alone ticked, a job that followed the ticks would skip the other groups, and the
    // list of requests below would not match.
    frame.m_bGroupSn = 1;
    frame.m_bGroupCn = frame.m_bGroupAn = frame.m_bGroupBn = frame.m_bGroupOn = 0;
    CompareDrive("10");

    ASSERT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
    EXPECT_EQ(frame.m_strCompareStation, "10");
    EXPECT_EQ(frame.m_strCompareStationHex, "0A");
    // Every request to station 10, as the read plans of all the series' groups give them.
    std::vector<std::string> expected;
    // These single-register reads come before the plans. Each entry is a start address in hex and
    // a count in decimal. 4600DN has none, since its drive does not tell its model.
    if (nSeries == SERIES_4600KR)
        expected = {"0101 1", "013D 1"};
    else if (nSeries == SERIES_4700HL)
        expected = {"0101 1"};
    else if (nSeries == SERIES_4600VT)
        expected = {"011C 1"};
    for (int g = 0; g < GROUP_COUNT; ++g) {
        // The last argument is the control mode, "00" for the 4600DN drive of this test. Groups
        // without a plan, or that the series does not have, add nothing. The lists are compared in
        // order, so the job must read the groups in index order.
        const GroupReadPlan* pPlan = FindGroupReadPlan(nSeries, ParameterGroup(g), "00");
        if (!pPlan || !SeriesHasGroup(nSeries, ParameterGroup(g)))
            continue;
        for (const ReadRequest& r : ExpandReadPlan(*pPlan)) {
            // A marker is an entry of the plan that sends no request, so it must not be counted.
            if (r.IsMarker())
                continue;
            // The first four digits of a request body are the address and the rest is the count in
            // hex. A body of 01490007 becomes "0149 7", the form Requests gives.
            const std::string body = ReadRequestBody(nSeries, ParameterGroup(g), r);
            expected.push_back(body.substr(0, 4) + " " + std::to_string(std::stoi(body.substr(4), nullptr, 16)));
        }
    }
    EXPECT_EQ(Requests(), expected);
    // The expected list comes from the same plans the job uses, so it would follow a change to
    // them. The fixed number catches a request added or lost there.
    EXPECT_EQ(int(Requests().size()), c.nRequests);
    // The first byte of a request is the station address, 10 here. No request may reach station 3.
    for (const std::vector<BYTE>& w : m_line.Writes())
        EXPECT_EQ(w[0], 10);
    for (const ProgressShot& shot : m_shots)
        if (shot.nWindows > 0) {
            // The caption ends with the station in two hex digits, so 10 is looked for as 0A.
            // Shots taken with no progress window open have no caption to check.
            EXPECT_EQ(shot.strCaption.substr(shot.strCaption.size() - 2), "0A") << shot.strCaption;
        }
    EXPECT_TRUE(ProgressWindows().empty());

    // The kind 1 document: what differs from the defaults of the detected model.
    EXPECT_EQ(g_nDocKind, DOC_DRIVE_VS_DEFAULTS);
    EXPECT_EQ(g_strActivity, "变频器与默认值比较...");
    EXPECT_EQ(g_strModel, c.pszModel);
    ASSERT_NE(View(), nullptr);
    // The header of the drive's column names the station in decimal, unlike the progress caption.
    EXPECT_EQ(Page(0)->m_grid.GetItemText(0, 3), "站别_10");
    EXPECT_FALSE(ToolbarGrey());
    EXPECT_EQ(frame.m_bOnlineEditEnabled, 0);
    EXPECT_EQ(g_strDocStation, "");
    const std::set<std::string> listed = ListedCodes();
    for (const std::string& code : c.listed)
        EXPECT_EQ(listed.count(code), 1u) << code;
    // Nothing else but the drive's own address, which holds its station.
    const std::set<std::string> allowed(c.listed.begin(), c.listed.end());
    // The drive's own station address is a parameter as well: Sn-36, Sn-23 or Pn-69, depending on
    // the series. It may differ from the default without any change by the test.
    for (const std::string& code : listed)
        EXPECT_TRUE(allowed.count(code) || code == "Sn-36" || code == "Sn-23" || code == "Pn-69") << code;
    if (nSeries == SERIES_4600VT) {
        EXPECT_NE(g_strPnValues[76], "----") << "Pn-76 keeps what the drive sent";
    }
    if (nSeries == SERIES_4600DN) {
        EXPECT_EQ(g_strSnValues[12], "00") << "the drive's control mode, kept by the new document";
    }

    // Saved as a compare file and opened again: the same rows.
    auto rowsOf = [&] {
        // The walk goes up to and including row GroupSize(g), one past the records, and takes four
        // columns of each row, so the row after the records must survive the file as well.
        std::vector<std::string> texts;
        for (int g = 0; g < GROUP_COUNT; ++g)
            if (SeriesHasGroup(nSeries, ParameterGroup(g)))
                for (int r = 0; r <= GroupSize(g); ++r)
                    for (int t = 0; t < 4; ++t)
                        texts.push_back(g_paramStore.DriveCompare(g).GetAt(r, t));
        return texts;
    };
    const std::vector<std::string> before = rowsOf();
    auto* pDoc = dynamic_cast<CParvituneDoc*>(Child()->GetActiveDocument());
    ASSERT_NE(pDoc, nullptr);
    const std::string path = m_dir + "/drive." + CompareDocumentExtension(nSeries);
    ASSERT_EQ(pDoc->WriteParamFile(path, DOC_DRIVE_VS_DEFAULTS), 1);
    ASSERT_EQ(Main()->CloseDocumentWindow(), 1);
    // The tables must be empty after closing, or rows left from the first document could pass for
    // reopened ones. Pn or An is checked because every case changes a parameter there: Pn for
    // 4600VT and An for the other three.
    EXPECT_EQ(g_paramStore.CountCompareRows(DOC_DRIVE_VS_DEFAULTS, nSeries == SERIES_4600VT ? GROUP_PN : GROUP_AN), 0);
    ASSERT_NE(g_pDocTemplate->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(g_nDocKind, DOC_DRIVE_VS_DEFAULTS);
    EXPECT_EQ(rowsOf(), before);
}

// The suffix drops the four digits of the series, so "4600KR" gives a test named KR. Test names
// must be unique within the suite, which holds as long as no two rows end in the same letters.
INSTANTIATE_TEST_SUITE_P(EachSeries, CompareDriveSeriesTest, ::testing::ValuesIn(kDriveCases),
                         [](const auto& info) { return std::string(info.param.pszSeries).substr(4); });

TEST_F(CompareDriveTest, TheDialogListsTheConnectedStationsAndHandsOverTheChoice)
{
    // The stations are given out of order; the dialog must sort them and show two digits, so 1
    // becomes "01" at the top.
    StartConnected("4600KR", {12, 1, 3, 31});
    struct Choice {
        const char* item;
        const char* hex;
    };
    for (const Choice& c : {Choice{"12", "0C"}, Choice{"31", "1F"}, Choice{"01", "01"}}) {
        m_driver.OnDialog(IDD_COMPARE_DRIVE, [&](CDialog& dlg) {
            EXPECT_EQ(dlg.GetWindowText(), "比较变频器与默认值");
            auto& combo = *dynamic_cast<CComboBox*>(CTestDriver::Find(dlg, IDC_COMPARE_STATION));
            std::vector<std::string> items;
            for (int i = 0; i < combo.GetCount(); ++i)
                items.push_back(combo.GetLBText(i));
            EXPECT_EQ(items, (std::vector<std::string>{"01", "03", "12", "31"}));
            // The list opens on its first item even in the second and third rounds, when an
            // earlier choice is already stored.
            EXPECT_EQ(combo.GetCurSel(), 0);
            EXPECT_TRUE(m_driver.Select(dlg, IDC_COMPARE_STATION, combo.FindStringExact(-1, c.item)));
            EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        });
        // The clock is not moved here, so the checks below see the state between OK and the job's
        // tick: the choice stored, in decimal and hex (31 is 1F), the toolbar grey and nothing
        // read yet.
        Main()->SendMessage(WM_COMMAND, ID_COMPARE_DRIVE);
        EXPECT_EQ(MainFrameState().m_strCompareStation, c.item);
        EXPECT_EQ(MainFrameState().m_strCompareStationHex, c.hex);
        EXPECT_EQ(g_strActivity, "读参数...");
        EXPECT_TRUE(ToolbarGrey());
        // No drive answers: the job's first read fails.
        m_driver.AnswerBox(IDOK);
        m_driver.Advance(CMainFrame::JOB_TIMER_MS);
        // The toolbar is released after a failed job too. Otherwise the next round would find it
        // grey before its own OK.
        EXPECT_FALSE(ToolbarGrey());
    }

    // Cancel: nothing stored, no job, and still the activity of a read.
    g_strActivity.clear();
    // The failed jobs above have already written to the line, so Cancel is judged by the count
    // staying the same and not by an empty line.
    const size_t nWrites = m_line.Writes().size();
    CompareDrive("03", 0, IDCANCEL);
    // "01" is the last choice of the loop. The "03" selected before Cancel must not replace it.
    EXPECT_EQ(MainFrameState().m_strCompareStation, "01");
    EXPECT_EQ(g_strActivity, "读参数...");
    EXPECT_FALSE(ToolbarGrey());
    EXPECT_EQ(m_line.Writes().size(), nWrites);
}

TEST_F(CompareDriveTest, OKWithNoStationToChooseEndsAsCancel)
{
    StartConnected("4600KR", {});
    // Values set beforehand show whether OK stores anything: an empty choice would overwrite them,
    // while leaving them alone is what Cancel does.
    MainFrameState().m_strCompareStation = "07";
    MainFrameState().m_strCompareStationHex = "07";
    m_driver.OnDialog(IDD_COMPARE_DRIVE, [&](CDialog& dlg) {
        EXPECT_EQ(dynamic_cast<CComboBox*>(CTestDriver::Find(dlg, IDC_COMPARE_STATION))->GetCount(), 0);
        EXPECT_TRUE(m_driver.Click(dlg, IDOK));
    });
    // The command is offered only while connected; here the list is empty all the same.
    Main()->OnCompareDrive();
    // Gives a job that was wrongly started the time to tick, so that the empty line checked below
    // means something.
    m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    EXPECT_EQ(MainFrameState().m_strCompareStation, "07");
    EXPECT_EQ(MainFrameState().m_strCompareStationHex, "07");
    EXPECT_FALSE(ToolbarGrey());
    EXPECT_TRUE(m_line.Writes().empty());
}

// nFailAt counts requests from 0, and the job stops at the failing one, so nRequests is one more:
// failing at 13 makes 14 requests, failing at 1 makes 2.
struct FailCase {
    const char* pszName;
    int nFailAt;
    int nRequests;
    const char* pszModelAfter;
};

class CompareDriveFailureTest : public CompareDriveTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(CompareDriveFailureTest, AFailedReadEndsTheJobWithoutADocument)
{
    const FailCase& c = GetParam();
    StartConnected("4600KR", {7});
    m_bus.AddStation(7, ESimSeries::KR4600, "QXWKLPZC0050YR");
    // An older model name shows how far the job came: a failure at the second request leaves it
    // standing, while one in the middle of the groups leaves the model empty.
    g_strModel = "QXWOLDMODEL001";
    m_nFailAt = c.nFailAt;
    CompareDrive("07", 1);
    EXPECT_EQ(int(Requests().size()), c.nRequests);
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].icon, UINT(MB_ICONERROR));
    EXPECT_EQ(g_strModel, c.pszModelAfter);
    // By request 13 several groups have been answered, yet no value may remain. A job that fails
    // halfway must not leave part of a drive in the store.
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int i = 0; i < GroupSize(g); ++i)
            EXPECT_EQ(g_paramStore.Values(g).GetAt(i), "") << GroupKey(g) << " " << i;
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(g_nDocKind, DOC_NONE);
    EXPECT_EQ(g_strActivity, "读参数...");
    EXPECT_FALSE(ToolbarGrey());
    EXPECT_TRUE(ProgressWindows().empty());
    // The failure mark must be down again at the end, so that it does not carry over to the next
    // read.
    EXPECT_EQ(MainFrameState().m_bReadFailed, 0);
}

// The third Cn block of a 4600KR drive, and its Sn-61 read.
INSTANTIATE_TEST_SUITE_P(KR, CompareDriveFailureTest,
                         ::testing::Values(FailCase{"ThirdCnBlock", 13, 14, ""},
                                           FailCase{"LoadFlag", 1, 2, "QXWOLDMODEL001"}),
                         [](const auto& info) { return std::string(info.param.pszName); });

// The control mode in Sn-13 selects the read plans of a 4600DN drive, so it has to be known before
// the groups that depend on it are read.
TEST_F(CompareDriveTest, A4600DNDriveInMode11IsReadByThatModesPlansAndKeepsItsMode)
{
    StartConnected("4600DN", {2});
    m_bus.AddStation(2, ESimSeries::DN4600, "QXWDLPZE0010UW");
    std::string error;
    // Register value 3 is binary 11, which the program holds as the text "11" at index 12, Sn-13.
    ASSERT_TRUE(SimApplyRegisterSetting(m_bus, "2:Sn-13=0003", error)) << error;
    CompareDrive("02");
    ASSERT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
    EXPECT_EQ(g_strSnValues[12], "11");
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(g_strSnValues[12], "11") << "the pages of the new document keep the drive's mode";
    std::vector<std::string> cn;
    // The expected number of Cn requests is taken from the plan for mode "11", markers left out.
    for (const ReadRequest& r : ExpandReadPlan(*FindGroupReadPlan(SERIES_4600DN, GROUP_CN, "11")))
        if (!r.IsMarker())
            cn.push_back(ReadRequestBody(SERIES_4600DN, GROUP_CN, r));
    const std::vector<std::string> requests = Requests();
    size_t nCn = 0;
    // Counts the requests whose address starts with 02, those of Cn. Searching backwards from
    // position 0 can match only at the start of the text, so an 02 later in the address does not
    // count.
    for (const std::string& req : requests)
        nCn += req.rfind("02", 0) == 0;
    EXPECT_EQ(nCn, cn.size());
}

TEST_F(CompareDriveTest, ADriveOfNoKnownModelIsStillCompared)
{
    StartConnected("4600KR", {4});
    m_bus.AddStation(4, ESimSeries::KR4600, "QXWKLPZC0050YR");
    std::string error;
    // Replaces the value by which a 4600KR drive tells its model with one that matches none. The
    // model then stays empty, but the job goes on and still makes its document without a message.
    ASSERT_TRUE(SimApplyRegisterSetting(m_bus, "4:Sn-01=00EE", error)) << error;
    CompareDrive("04");
    EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
    EXPECT_EQ(g_strModel, "");
    EXPECT_EQ(g_nDocKind, DOC_DRIVE_VS_DEFAULTS);
    EXPECT_NE(View(), nullptr);
}

// ---- The drive simulator program on a pseudo-terminal, with the real clock

class CompareDrivePty : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        const std::string regs = m_dir + "/regs";
        {
            // The inner block closes the file, and so writes it out completely, before the
            // simulator is started to read it.
            std::ofstream out(regs);
            for (const std::string& line : FactoryRegisters("10:4600VT:QXWVLRZE0002YR"))
                out << line << "\n";
        }
        // The file holds the factory settings, and the single setting changes Pn-10 on top of
        // them, so that is the parameter the comparison must find.
        ASSERT_TRUE(m_sim.Launch({"--station", "10:4600VT:QXWVLRZE0002YR", "--regs", regs, "--reg",
                                  "10:Pn-10=0063", "--delay-ms", "1"}));
        // Makes COM1 stand for the simulator's end of the pseudo-terminal. It must be set before
        // the port is opened, and the link name exists only once the simulator is running.
        setenv("PARVITUNE_COM1", m_sim.Link().c_str(), 1);
    }
    void TearDown() override
    {
        // The port is closed first, while the simulator still runs: m_sim is a member and is
        // destroyed after TearDown. The variable is removed last, so that later tests do not open
        // this link.
        g_modbusLink.Close();
        StartedAppTest::TearDown();
        unsetenv("PARVITUNE_COM1");
    }

    CDriveSimProcess m_sim{SIGTERM};
};

TEST_F(CompareDrivePty, A4600VTDriveAtStation10IsComparedOverARealLine)
{
    ASSERT_TRUE(Start());
    // The line settings must stand before the port is opened below.
    g_nBaudIndex = 3;
    g_nDataBitsIndex = 1;
    g_nParityIndex = 2;
    g_nStopBitsIndex = 0;
    g_strSeries = "4600VT";
    ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
    // The connected state is set by hand instead of going through the connect command. The station
    // list is text in which a blank follows the number.
    g_bConnected = 1;
    g_strConnectedStations = "10 ";
    // No selection is needed: station 10 is the one item, and the list opens on its first item.
    m_driver.OnDialog(IDD_COMPARE_DRIVE, [&](CDialog& dlg) { EXPECT_TRUE(m_driver.Click(dlg, IDOK)); });
    Main()->SendMessage(WM_COMMAND, ID_COMPARE_DRIVE);
    // The job, run as its tick would run it, waits on the real clock while the simulator answers.
    Main()->KillTimer(CMainFrame::IDT_COMPARE_DRIVE);
    CRealClock realClock;
    // SetClock hands back the clock in use before. It is put back right after the job, because
    // realClock is a local object and must not stay installed after the test ends.
    CClock* pVirtual = SetClock(&realClock);
    Main()->ReadDriveForCompare();
    SetClock(pVirtual);
    m_driver.Pump();

    EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
    EXPECT_EQ(g_strModel, "QXWVLRZE0002YR");
    EXPECT_EQ(g_nDocKind, DOC_DRIVE_VS_DEFAULTS);
    ASSERT_NE(View(), nullptr);
    const std::set<std::string> listed = ListedCodes();
    EXPECT_EQ(listed.count("Pn-10"), 1u);
    for (const std::string& code : listed)
        EXPECT_TRUE(code == "Pn-10" || code == "Pn-69") << code;
    // Every request went to station 0AH.
    ASSERT_TRUE(m_sim.WaitFor(" 0A 03 01 49 00 07 ")) << m_sim.Output();
    // The frame is station 0A, function 03 (read registers), address 011C and count 0001: the same
    // read that the test on the simulated bus lists first for a 4600VT drive.
    EXPECT_NE(m_sim.Output().find(" 0A 03 01 1C 00 01 "), std::string::npos) << m_sim.Output();
    // The flag was raised by hand, so it is also taken down by hand before the port is closed in
    // TearDown.
    g_bConnected = 0;
}
}  // namespace
