// The model selection of File New, driven as the user drives it: the lists it offers, the sheet
// it shows as the choice changes, and what OK and Cancel leave in the document's state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "model/ModelSelectDlg.h"
#include "pages/ModelCatalog.h"
#include "platform/test/TestDriver.h"
#include "res/Resource.h"

namespace {

// The order matters as well as the names: the tests pass a place in this array to Select as the
// place in the series list, so 1 is 4600KR and 3 is 4700HL.
const char* const kOfferedSeries[] = {"4600VT", "4600KR", "4600DN", "4700HL"};

// The cast is unchecked and the pointer is used at once, so nID must name a combo box that the
// dialog has.
CComboBox& Combo(CDialog& dlg, UINT nID)
{
    return *static_cast<CComboBox*>(dlg.GetDlgItem(nID));
}

std::vector<std::string> Items(CDialog& dlg, UINT nID)
{
    std::vector<std::string> items;
    for (int i = 0; i < Combo(dlg, nID).GetCount(); ++i)
        items.push_back(Combo(dlg, nID).GetLBText(i));
    return items;
}

// Needs a current selection, since the place from GetCurSel goes straight to GetLBText; after
// Select with -1 the tests read the sheet instead.
std::string Selected(CDialog& dlg, UINT nID)
{
    return Combo(dlg, nID).GetLBText(Combo(dlg, nID).GetCurSel());
}

std::string Sheet(CDialog& dlg)
{
    return dlg.GetDlgItem(IDC_MODEL_SHEET)->GetWindowText();
}

// What the dialog reads and writes of the process state.
struct ChosenState {
    std::string strSeries;
    std::string strModel;
    int bNewDocument;
    int nDocKind;
    std::string strActivity;
    bool operator==(const ChosenState&) const = default;
};

ChosenState CurrentState()
{
    // Filled by position: the order must follow the fields of ChosenState, and so must the braced
    // values the tests expect.
    return {g_strSeries, g_strModel, g_bNewDocument, g_nDocKind, g_strActivity};
}

class ModelSelectDlgTest : public ::testing::Test {
protected:
    // The state is global and outlives a test, so it is reset on both sides: a connection or
    // series set by one test must not decide what the next dialog offers.
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }

    // Runs the dialog as File New does (no parent) with the user's actions; its result.
    int Run(std::function<void(CDialog&)> actions)
    {
        // The actions must be registered before DoModal, which returns only once the dialog has
        // ended. Each script therefore finishes by closing the dialog, and may capture the test's
        // locals by reference.
        m_driver.OnDialog(IDD_MODEL_SELECT, std::move(actions));
        CModelSelectDlg dlg;
        return dlg.DoModal();
    }

    CTestDriver m_driver;
    // Its BuildModelSheet is called without DoModal. The shown sheet is compared with the same
    // class's own output, so these checks prove which sheet appears, not that its wording is
    // right.
    CModelSelectDlg m_sheets;  // builds the expected sheets
};

TEST_F(ModelSelectDlgTest, UnconnectedItOpensOn4600VTWhateverTheSeriesAndOKTakesTheFirstModel)
{
    for (const char* pszSeries : {"4600KR", "4700HL"}) {
        SCOPED_TRACE(pszSeries);
        // Clears what OK stored in the previous pass. The series, model and document kind set next
        // differ from the expected ones, so OK has to replace them.
        ResetProcessState();
        g_strSeries = pszSeries;
        g_strModel = "QXWHLPZE0500YR";
        g_nDocKind = DOC_DRIVE_VS_DEFAULTS;
        g_strActivity = ACTIVITY_OPEN_DOCUMENT;
        int nResult = Run([&](CDialog& dlg) {
            EXPECT_EQ(Items(dlg, IDC_SERIES_LIST), std::vector<std::string>(std::begin(kOfferedSeries), std::end(kOfferedSeries)));
            EXPECT_EQ(Selected(dlg, IDC_SERIES_LIST), "4600VT");
            EXPECT_EQ(Items(dlg, IDC_MODEL_LIST), ModelCatalog::GetModels(SERIES_4600VT));
            EXPECT_EQ(Selected(dlg, IDC_MODEL_LIST), "QXWVLRZER500UW");
            EXPECT_EQ(Sheet(dlg), m_sheets.BuildModelSheet("4600VT", 0));
            m_driver.Click(dlg, IDOK);
        });
        EXPECT_EQ(nResult, IDOK);
        EXPECT_EQ(CurrentState(), (ChosenState{"4600VT", "QXWVLRZER500UW", 1, DOC_PARAMETERS, "创建新文档..."}));
    }
}

TEST_F(ModelSelectDlgTest, ConnectedItOffersTheConnectionsSeriesAlone)
{
    g_bConnected = 1;
    g_strConnectedStations = "01 ";
    for (const char* pszSeries : kOfferedSeries) {
        SCOPED_TRACE(pszSeries);
        g_strSeries = pszSeries;
        const std::vector<std::string> models = ModelCatalog::GetModels(SeriesFromText(pszSeries));
        Run([&](CDialog& dlg) {
            EXPECT_EQ(Items(dlg, IDC_SERIES_LIST), std::vector<std::string>{pszSeries});
            EXPECT_EQ(Selected(dlg, IDC_SERIES_LIST), pszSeries);
            EXPECT_EQ(Items(dlg, IDC_MODEL_LIST), models);
            EXPECT_EQ(Selected(dlg, IDC_MODEL_LIST), models.at(0));
            EXPECT_EQ(Sheet(dlg), m_sheets.BuildModelSheet(pszSeries, 0));
            // The last model, not the preselected first, so that the code stored below shows that
            // OK takes the current choice.
            m_driver.Select(dlg, IDC_MODEL_LIST, int(models.size()) - 1);
            m_driver.Click(dlg, IDOK);
        });
        EXPECT_EQ(g_strSeries, pszSeries);
        EXPECT_EQ(g_strModel, models.back());
    }
}

TEST_F(ModelSelectDlgTest, ConnectedWithASeriesTextOfNoSeriesItOffersNothingAndOKKeepsTheSeries)
{
    g_bConnected = 1;
    g_strSeries = "4600XX";
    int nResult = Run([&](CDialog& dlg) {
        EXPECT_TRUE(Items(dlg, IDC_SERIES_LIST).empty());
        EXPECT_TRUE(Items(dlg, IDC_MODEL_LIST).empty());
        EXPECT_EQ(Sheet(dlg), "");
        m_driver.Click(dlg, IDOK);
    });
    EXPECT_EQ(nResult, IDOK);
    // OK still ends with IDOK and marks a new document: the unknown series text stays, while the
    // model is empty because there was none to choose.
    EXPECT_EQ(CurrentState(), (ChosenState{"4600XX", "", 1, DOC_PARAMETERS, "创建新文档..."}));
}

// Every model that OK can store: its sheet as it is chosen, its code on the sheet's first line as
// in the list, and the code OK stores is the catalogue's at that place.
TEST_F(ModelSelectDlgTest, EveryModelShowsItsSheetAndOKStoresItsCode)
{
    int nModels = 0;
    // No connection is set, so the list holds all four series and nSeries is the place both in
    // kOfferedSeries and in the list.
    for (int nSeries = 0; nSeries < 4; ++nSeries) {
        const char* pszSeries = kOfferedSeries[nSeries];
        const std::vector<std::string> models = ModelCatalog::GetModels(SeriesFromText(pszSeries));
        for (int i = 0; i < int(models.size()); ++i, ++nModels) {
            SCOPED_TRACE(std::string(pszSeries) + " " + std::to_string(i));
            Run([&](CDialog& dlg) {
                // The series goes first because choosing one refills the model list and moves it
                // back to its first entry.
                m_driver.Select(dlg, IDC_SERIES_LIST, nSeries);
                m_driver.Select(dlg, IDC_MODEL_LIST, i);
                EXPECT_EQ(Sheet(dlg), m_sheets.BuildModelSheet(pszSeries, i));
                // Cuts at the first line break; a sheet without one gives npos and is compared
                // whole.
                EXPECT_EQ(Sheet(dlg).substr(0, Sheet(dlg).find('\n')), "模式: " + Selected(dlg, IDC_MODEL_LIST));
                m_driver.Click(dlg, IDOK);
            });
            EXPECT_EQ(g_strSeries, pszSeries);
            EXPECT_EQ(g_strModel, models[i]);
            // This also holds the codes of a series distinct: FindModel could not return both
            // places of a code listed twice.
            EXPECT_EQ(ModelCatalog::FindModel(SeriesFromText(pszSeries), g_strModel), i);
        }
    }
    // Guards the loops themselves: a series whose list came back empty would run no pass and fail
    // nothing, but the total would fall short.
    EXPECT_EQ(nModels, 106);
}

TEST_F(ModelSelectDlgTest, AnotherSeriesRefillsTheModelsAndStartsAgainAtItsFirst)
{
    Run([&](CDialog& dlg) {
        m_driver.Select(dlg, IDC_SERIES_LIST, 1);
        // A place well away from 0, so that one carried over to the next series would show in the
        // check of GetCurSel.
        m_driver.Select(dlg, IDC_MODEL_LIST, 24);
        EXPECT_EQ(Selected(dlg, IDC_MODEL_LIST), "QXWKLPZC0075YR");
        EXPECT_EQ(Sheet(dlg), m_sheets.BuildModelSheet("4600KR", 24));
        m_driver.Select(dlg, IDC_SERIES_LIST, 2);
        EXPECT_EQ(Items(dlg, IDC_MODEL_LIST), ModelCatalog::GetModels(SERIES_4600DN));
        EXPECT_EQ(Combo(dlg, IDC_MODEL_LIST).GetCurSel(), 0);
        EXPECT_EQ(Sheet(dlg), m_sheets.BuildModelSheet("4600DN", 0));
        m_driver.Click(dlg, IDOK);
    });
    EXPECT_EQ(g_strSeries, "4600DN");
    EXPECT_EQ(g_strModel, "QXWDLPZER500UW");
}

TEST_F(ModelSelectDlgTest, NoModelChosenShowsNoSheet)
{
    Run([&](CDialog& dlg) {
        // -1 clears the selection, and the sheet must empty with it. Choosing place 3 afterwards
        // must bring a sheet back.
        m_driver.Select(dlg, IDC_MODEL_LIST, -1);
        EXPECT_EQ(Sheet(dlg), "");
        m_driver.Select(dlg, IDC_MODEL_LIST, 3);
        EXPECT_EQ(Sheet(dlg), m_sheets.BuildModelSheet("4600VT", 3));
        m_driver.Click(dlg, IDCANCEL);
    });
}

TEST_F(ModelSelectDlgTest, CancelEscapeAndTheCloseBoxChangeNothing)
{
    const std::function<void(CTestDriver&, CDialog&)> ways[] = {
        [](CTestDriver& driver, CDialog& dlg) { driver.Click(dlg, IDCANCEL); },
        [](CTestDriver& driver, CDialog&) { driver.PressKey(VK_ESCAPE); },
        [](CTestDriver& driver, CDialog& dlg) { driver.Close(dlg); },
    };
    // OK would set g_bNewDocument to 1 and store a 4600DN model, so a write made in spite of the
    // cancel shows against these values.
    g_strSeries = "4700HL";
    g_strModel = "QXWHLPZE0010YR";
    g_bNewDocument = 0;
    g_nDocKind = DOC_DOC_VS_DEFAULTS;
    g_strActivity = ACTIVITY_COMPARE_DEFAULTS;
    const ChosenState before = CurrentState();
    for (const auto& cancel : ways) {
        int nResult = Run([&](CDialog& dlg) {
            // Changes both lists first, so that there is a choice to discard.
            m_driver.Select(dlg, IDC_SERIES_LIST, 2);
            m_driver.Select(dlg, IDC_MODEL_LIST, 38);
            cancel(m_driver, dlg);
        });
        EXPECT_EQ(nResult, IDCANCEL);
        EXPECT_EQ(CurrentState(), before);
    }
}

TEST_F(ModelSelectDlgTest, EnterIsOK)
{
    int nResult = Run([&](CDialog& dlg) {
        // Only the series is chosen, so Enter must store the first 4700HL model, which the refill
        // selected.
        m_driver.Select(dlg, IDC_SERIES_LIST, 3);
        m_driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(nResult, IDOK);
    EXPECT_EQ(CurrentState(), (ChosenState{"4700HL", "QXWHLPZE0005UW", 1, DOC_PARAMETERS, "创建新文档..."}));
}

}  // namespace
