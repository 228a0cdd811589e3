// The document window in the running program: documents of each series and kind opened from
// their files, the page tabs and the note line, size changes, closing the window, the state the
// view's end resets, and open cell edits ended before Save, Close and Exit.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "pages/ParameterTable.h"
#include "StartedApp.h"

namespace {

// Drives the document window of the started program and checks its tabs, grids and note line
// together with the g_ globals that hold the document's state. A document comes either from a file
// that the test has just written out of the global store, or from the template with no path. Keys,
// clicks and answers to boxes go through m_driver, and an answer has to be queued before the
// message that raises its box. Because the state is global, a test that opens several documents
// closes each one before it opens the next.
class DocumentWindowTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // program that did not start.
        ASSERT_TRUE(Start());
    }

    // A document of the series and kind written from the store as it is now, then opened as File
    // Open opens it (the store emptied in between, so that all it shows comes from the file).
    CDocument* OpenFile(const char* pszSeries, int nKind, const std::string& strModel = "")
    {
        // Series and model have to be set before the write: Write is given only a path and a kind
        // and takes the rest from the globals.
        g_strSeries = pszSeries;
        g_strModel = strModel;
        // The counter gives doc0, doc1 and so on, so two calls in one test never share a path. The
        // extension follows the series and kind, for example KR2 for a 4600KR parameter document.
        const std::string path = m_dir + "/doc" + std::to_string(m_nFiles++) + "." +
                                 CParamFile::GetExtension(pszSeries, nKind);
        EXPECT_EQ(CParamFile::Write(path, nKind), 1);
        CloseDocumentFile();
        g_paramStore.EmptyAll();
        // Model, path and modified flag are blanked along with the store, so that a leftover
        // cannot pass for something the file supplied. The series stays set.
        g_strModel.clear();
        g_strDocPath.clear();
        g_bModified = 0;
        return g_pDocTemplate->OpenDocumentFile(path.c_str());
    }
    // A new parameter document of the series, with its pages filled.
    void OpenNew(const char* pszSeries)
    {
        // The pages are built from the current series, so it has to be in place before the
        // template opens the document.
        g_strSeries = pszSeries;
        g_nDocKind = DOC_PARAMETERS;
        // A null path asks for a new document without a file. ASSERT_ macros need a function
        // returning void, so this helper returns nothing, while OpenFile, which returns the
        // document, uses EXPECT_EQ.
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
    }
    std::string Note() { return View()->m_stcNote.GetWindowText(); }

    int m_nFiles = 0;
};

// ---- Documents of each series

TEST_F(DocumentWindowTest, EachSeriesShowsItsTabsWithTheRowsAndValuesOfItsFile)
{
    // tabs and rows run in parallel, one entry per tab. rows counts parameters without the header
    // row, and a null note means that the note is not compared.
    const struct {
        const char* series;
        std::vector<std::string> tabs;
        std::vector<int> rows;
        const char* note;
    } cases[] = {
        {"4600KR", {"Sn", "Cn", "An", "Bn"}, {67, 61, 17, 39}, "\r* 无感测器向量控制(Sn-66, Sn-67)很快将存在于4600KR系列UL型变频器上."},
        {"4600DN", {"Sn", "Cn", "An", "Bn"}, {28, 42, 9, 12}, nullptr},
        {"4700HL", {"Sn", "Cn", "An", "Bn", "On"}, {38, 63, 9, 26, 24}, " "},
        {"4600VT", {"Pn"}, {79}, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.series);
        // Each stored text names its own group and index, so a value that lands on the wrong page
        // or one row off is noticed. Groups the series has no page for are filled too.
        for (int g = 0; g < GROUP_COUNT; ++g) {
            const CTextArray values = g_paramStore.Values(g);
            for (int i = 0; i < values.GetSize(); ++i)
                values[i] = std::string(GroupKey(g)) + "=" + std::to_string(i);
        }
        g_nDocKind = DOC_PARAMETERS;
        ASSERT_NE(OpenFile(c.series, DOC_PARAMETERS), nullptr) << m_driver.Dump();
        CParvituneView* pView = View();
        ASSERT_NE(pView, nullptr);
        EXPECT_TRUE(Child()->IsZoomed());
        CPageTabCtrl& tabs = pView->m_tabPages;
        ASSERT_EQ(tabs.GetItemCount(), int(c.tabs.size()));
        ASSERT_EQ(tabs.GetPageCount(), int(c.tabs.size()));
        for (int t = 0; t < tabs.GetItemCount(); ++t) {
            EXPECT_EQ(tabs.GetItemText(t), c.tabs[size_t(t)]);
            CParameterPage* pPage = Page(t);
            ASSERT_NE(pPage, nullptr);
            EXPECT_EQ(pPage->IsShown(), t == 0) << t;
            // Row 0 is the header, so the 67 parameters of the 4600KR Sn page make 68 rows.
            EXPECT_EQ(pPage->m_grid.GetRowCount(), 1 + c.rows[size_t(t)]) << c.tabs[size_t(t)];
            const std::string key = GroupKey(pPage->GetGroup());
            EXPECT_EQ(pPage->m_grid.GetItemText(1, 4), key + "=0");
            // Column 4 shows the value, and row r shows store index r - 1. For the 67 Sn rows of
            // 4600KR the last row is 67 and has to end in "=66".
            EXPECT_EQ(pPage->m_grid.GetItemText(c.rows[size_t(t)], 4), key + "=" + std::to_string(c.rows[size_t(t)] - 1));
        }
        // Only the series' pages have windows.
        int nWindows = 0;
        for (CParameterPage* pPage : pView->GetPages())
            nWindows += pPage->GetSafeHwnd() != nullptr;
        EXPECT_EQ(nWindows, int(c.tabs.size()));
        if (c.note) {
            EXPECT_EQ(Note(), c.note);
        }
        EXPECT_EQ(g_nCurrentPage, 0);
        // The columns follow the window's width.
        CRect client;
        Child()->GetClientRect(&client);
        // The width less 4 pixels is split into 40 whole units. A client width of 1004 gives d =
        // 25, so column 0 is 400 pixels wide and column 4 is 150.
        const int d = (client.Width() - 4) / 40;
        // With d at zero the two width checks below would hold for columns of no width at all.
        EXPECT_GT(d, 0);
        EXPECT_EQ(Page(0)->m_grid.GetColumnWidth(0), 16 * d);
        EXPECT_EQ(Page(0)->m_grid.GetColumnWidth(4), 6 * d);
        // OpenFile left the document unmodified, so this close raises no prompt that would need an
        // answer.
        Child()->SendMessage(WM_CLOSE);
        ASSERT_EQ(Child(), nullptr);
    }
}

TEST_F(DocumentWindowTest, CompareDocumentsShowTheirColumnsAndTheTitlesOfTheirLastRows)
{
    // Kind 1, 4600KR: rows up to the first empty name.
    for (int r = 0; r < 3; ++r) {
        g_strSnDriveCompare[r][0] = "名" + std::to_string(r);
        g_strSnDriveCompare[r][1] = "Sn-0" + std::to_string(r + 1);
        g_strSnDriveCompare[r][2] = "0";
        g_strSnDriveCompare[r][3] = "1";
    }
    // Three rows were filled, but the second now has no name. The list therefore stops after row
    // 0, and the grid has the header and one row although the third entry still holds texts.
    g_strSnDriveCompare[1][0].clear();
    const char* titles1[] = {"名称描述", "参数No.", "出厂设定", "站别_03"};
    for (int s = 0; s < 4; ++s)
        g_strSnDriveCompare[67][s] = titles1[s];
    ASSERT_NE(OpenFile("4600KR", DOC_DRIVE_VS_DEFAULTS), nullptr);
    EXPECT_EQ(g_strActivity, "打开文档...");
    // The pages are members of the view, which goes with its window, so the grid pointer is
    // fetched again after every open.
    CListGridCtrl* pGrid = &Page(0)->m_grid;
    EXPECT_EQ(pGrid->GetColumnCount(), 4);
    EXPECT_EQ(pGrid->GetRowCount(), 2);
    EXPECT_EQ(pGrid->GetItemText(0, 3), "站别_03");
    EXPECT_EQ(pGrid->GetItemText(1, 0), "名0");
    Child()->SendMessage(WM_CLOSE);

    // Kind 2, 4600VT: names and codes from the index (the file keeps none).
    g_strPnDocsCompare[0][2] = "50.00";
    g_strPnDocsCompare[0][3] = "60.00";
    // The last column holds the parameter's index, counted from 0. Index 10 is shown as Pn-10, but
    // GetParameterDescriptor counts from 1, which is why the name check below asks for 11.
    g_strPnDocsCompare[0][4] = "10";
    // Pn has 79 parameters, at 0 to 78, so its titles are at 79.
    g_strPnDocsCompare[79][2] = "一号泵";
    g_strPnDocsCompare[79][3] = "二号泵";
    ASSERT_NE(OpenFile("4600VT", DOC_DOC_VS_DOC), nullptr);
    pGrid = &Page(0)->m_grid;
    EXPECT_EQ(pGrid->GetColumnCount(), 4);
    ASSERT_EQ(pGrid->GetRowCount(), 2);
    EXPECT_EQ(pGrid->GetItemText(0, 2), "一号泵");
    EXPECT_EQ(pGrid->GetItemText(0, 3), "二号泵");
    EXPECT_EQ(pGrid->GetItemText(1, 0), GetParameterDescriptor(CurrentDriveContext(), GROUP_PN, 11).strName);
    EXPECT_EQ(pGrid->GetItemText(1, 1), "Pn-10");
    EXPECT_EQ(pGrid->GetItemText(1, 3), "60.00");
    Child()->SendMessage(WM_CLOSE);

    // Kind 3, 4700HL: six columns on every page; the list ends at the first empty index.
    const char* row[] = {"", "", "0", "1", "2", "", "4"};
    for (int s = 0; s < 7; ++s)
        g_strCnDefaultsCompare[0][s] = g_strCnDefaultsCompare[1][s] = row[s];
    g_strCnDefaultsCompare[1][6] = "";
    // This entry lies behind the empty index and must not appear: the grid is expected to hold the
    // header and one row.
    g_strCnDefaultsCompare[2][6] = "7";
    g_strCnDefaultsCompare[63][3] = "甲";
    g_strCnDefaultsCompare[63][4] = "乙";
    ASSERT_NE(OpenFile("4700HL", DOC_DOC_VS_DEFAULTS), nullptr);
    EXPECT_EQ(Page(0)->m_grid.GetColumnCount(), 6);
    EXPECT_EQ(Page(4)->m_grid.GetColumnCount(), 6);
    pGrid = &Page(1)->m_grid;
    ASSERT_EQ(pGrid->GetRowCount(), 2);
    EXPECT_EQ(pGrid->GetItemText(0, 3), "甲");
    EXPECT_EQ(pGrid->GetItemText(0, 5), "");
    // Index 4 is shown as Cn-05: the Cn codes count from 1, unlike the Pn codes above.
    EXPECT_EQ(pGrid->GetItemText(1, 1), "Cn-05");
    CRect client;
    Child()->GetClientRect(&client);
    // Six columns share 60 units instead of 40. A client width of 1204 gives units of 20 pixels,
    // so column 0 is 380 wide.
    EXPECT_EQ(pGrid->GetColumnWidth(0), 19 * ((client.Width() - 4) / 60));
}

// ---- Tabs and notes

TEST_F(DocumentWindowTest, SwitchingTabsShowsTheirPageAndNoteAndAResizeShowsTheFirstTabsNote)
{
    g_nDocKind = DOC_PARAMETERS;
    ASSERT_NE(OpenFile("4600DN", DOC_PARAMETERS), nullptr);
    const std::string noteSn = LoadStringResource(IDS_NOTE_DN_SN), noteCn = LoadStringResource(IDS_NOTE_DN_CN);
    EXPECT_EQ(Note(), noteSn);
    ClickTab(1);
    EXPECT_EQ(g_nCurrentPage, 1);
    EXPECT_EQ(View()->m_tabPages.GetVisiblePage(), 1);
    EXPECT_TRUE(Page(1)->IsShown());
    EXPECT_FALSE(Page(0)->IsShown());
    EXPECT_EQ(Note(), noteCn);
    // The text is also compared literally, since comparing the note with its own resource could
    // not reveal a wrong resource text.
    EXPECT_EQ(Note(), "\r*1. 设定范围 (Cn-09) 是变频器额定输出电流的10% - 200% .\n*2. 出场设定值 (Cn-34) 达到100% 等于马达额定电溜 (Cn-09).");

    // A resize shows the first tab's note while the Cn page stays.
    Main()->ShowWindow(SW_RESTORE);
    Main()->MoveWindow(0, 0, 900, 640);
    EXPECT_EQ(Note(), noteSn);
    EXPECT_TRUE(Page(1)->IsShown());
    EXPECT_EQ(g_nCurrentPage, 1);
    // Clicking the visible tab changes nothing but its note.
    ClickTab(1);
    EXPECT_EQ(Note(), noteCn);
    EXPECT_EQ(g_nCurrentPage, 1);
    // Left and Right move between the tabs.
    m_driver.PressKey(VK_RIGHT);
    EXPECT_EQ(g_nCurrentPage, 2);
    EXPECT_TRUE(Page(2)->IsShown());
    EXPECT_EQ(Note(), LoadStringResource(IDS_NOTE_DN_AN));
    m_driver.PressKey(VK_LEFT);
    m_driver.PressKey(VK_LEFT);
    EXPECT_EQ(g_nCurrentPage, 0);
    EXPECT_EQ(Note(), noteSn);

    // The layout: tabs above, the note's 60 pixels below, on the pale ground.
    CRect client, tab, note;
    Child()->GetClientRect(&client);
    View()->m_tabPages.GetWindowRect(&tab);
    View()->m_stcNote.GetWindowRect(&note);
    // Tab control and note divide the client height between them: a height of 500 would give 440
    // for the tabs and 60 for the note.
    EXPECT_EQ(tab.Height(), client.Height() - 60);
    EXPECT_EQ(note.Height(), 60);
    EXPECT_EQ(note.Width(), client.Width());
    CCtlColorDC dc;
    // The handler is called directly, so the colours can be read from the device context without
    // painting. Brush and text background have to match, or the letters would stand on patches of
    // another colour.
    HBRUSH hBrush = View()->m_stcNote.CtlColor(&dc, CTLCOLOR_STATIC);
    ASSERT_NE(hBrush, nullptr);
    EXPECT_EQ(hBrush->GetColour(), RGB(250, 252, 210));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetBkColor(), RGB(250, 252, 210));
}

TEST_F(DocumentWindowTest, NewPagesStartOnTheFirstTabWhateverTabWasShown)
{
    g_nDocKind = DOC_PARAMETERS;
    ASSERT_NE(OpenFile("4700HL", DOC_PARAMETERS), nullptr);
    // Tab 4 exists only for 4700HL, the one series with five tabs. Were the index kept, it would
    // point past the four tabs of 4600KR, which end at 3.
    ClickTab(4);
    ASSERT_EQ(g_nCurrentPage, 4);
    EXPECT_EQ(Note(), LoadStringResource(IDS_NOTE_ON));
    // File New for another series rebuilds the tabs in the same view.
    g_strSeries = "4600KR";
    g_bNewDocument = 1;
    // ResetPages is called directly, which rebuilds the pages without going through the model
    // selection dialog.
    EXPECT_EQ(View()->ResetPages(), 1);
    EXPECT_EQ(g_nCurrentPage, 0);
    EXPECT_EQ(View()->m_tabPages.GetVisiblePage(), 0);
    EXPECT_EQ(View()->m_tabPages.GetItemCount(), 4);
    EXPECT_TRUE(Page(0)->IsShown());
    EXPECT_EQ(View()->m_pageOn.GetSafeHwnd(), nullptr);
    EXPECT_EQ(Page(0)->m_grid.GetRowCount(), 1 + 67);
    // A text that is no series leaves no tab.
    g_strSeries = "4600XX";
    View()->ResetPages();
    EXPECT_EQ(View()->m_tabPages.GetItemCount(), 0);
    EXPECT_EQ(View()->m_pageSn.GetSafeHwnd(), nullptr);
}

// A key pressed before any click must not reach a page nobody sees.
TEST_F(DocumentWindowTest, NoHiddenPageHoldsTheFocus)
{
    ASSERT_NE(OpenFile("4700HL", DOC_PARAMETERS), nullptr);
    // Having no focused window is accepted as well; only a focused window that is not visible
    // fails.
    if (CWnd* pFocus = CWnd::GetFocus()) {
        EXPECT_TRUE(pFocus->IsWindowVisible()) << m_driver.Dump();
    }
}

TEST_F(DocumentWindowTest, TheTabsHoldSixteenPagesAtMost)
{
    CPageTabCtrl tabs;
    CSnPageDlg page;
    // The limit counts entries, not distinct pages, so one page object can fill all sixteen
    // places. The next AddPage returns 0 and leaves the count alone, and indexes outside 0 to 15
    // give null.
    for (int i = 0; i < CPageTabCtrl::MAX_PAGES; ++i)
        EXPECT_EQ(tabs.AddPage("Sn", &page, IDD_SN_PAGE), 1);
    EXPECT_EQ(tabs.AddPage("Sn", &page, IDD_SN_PAGE), 0);
    EXPECT_EQ(tabs.GetPageCount(), 16);
    EXPECT_EQ(tabs.GetPage(15), &page);
    EXPECT_EQ(tabs.GetPage(16), nullptr);
    EXPECT_EQ(tabs.GetPage(-1), nullptr);
}

// ---- Closing the document window

struct CloseCase {
    const char* what;
    int forced;
    // In a forced close the activity decides whether a modified document is asked about: new,
    // opened and read ones are, a comparison is not. A normal close asks about a modified
    // comparison too.
    const char* activity;
    int modified;
    const char* path;                // "" none, "good", or "bad" (a folder that does not exist)
    std::vector<int> answers;        // message boxes, then IDCANCEL for a Save As dialog
    bool saveAsDialog;               // a Save As dialog comes and is cancelled
    std::vector<UINT> boxes;         // the buttons of the boxes shown: the prompt, then any failure
    bool stays;
    // This is still 1 after the forced close of a comparison, which goes without a question and
    // leaves the flag as it was.
    int modifiedAfter;
};

TEST_F(DocumentWindowTest, ClosingTheWindowFollowsThePromptAndWhetherTheCloseIsForced)
{
    // A normal close offers Cancel, and the window stays when the save is cancelled or fails. A
    // forced close offers only Yes and No, and the window goes whatever becomes of the save.
    const CloseCase cases[] = {
        {"normal, unmodified", 0, "打开文档...", 0, "good", {}, false, {}, false, 0},
        {"normal, Cancel", 0, "打开文档...", 1, "good", {IDCANCEL}, false, {MB_YESNOCANCEL}, true, 1},
        {"normal, No", 0, "变频器与默认值比较...", 1, "good", {IDNO}, false, {MB_YESNOCANCEL}, false, 0},
        {"normal, Yes, saved", 0, "创建新文档...", 1, "good", {IDYES}, false, {MB_YESNOCANCEL}, false, 0},
        {"normal, Yes, Save As cancelled", 0, "创建新文档...", 1, "", {IDYES}, true, {MB_YESNOCANCEL}, true, 1},
        {"normal, Yes, save fails", 0, "打开文档...", 1, "bad", {IDYES, IDOK}, false, {MB_YESNOCANCEL, MB_OK}, true, 1},
        {"forced, new, Yes, Save As cancelled", 1, "创建新文档...", 1, "", {IDYES}, true, {MB_YESNO}, false, 0},
        {"forced, opened, No", 1, "打开文档...", 1, "good", {IDNO}, false, {MB_YESNO}, false, 0},
        {"forced, read, Yes, saved", 1, "变频器读出数据", 1, "good", {IDYES}, false, {MB_YESNO}, false, 0},
        {"forced, read, Yes, save fails", 1, "变频器读出数据", 1, "bad", {IDYES, IDOK}, false, {MB_YESNO, MB_OK}, false, 0},
        {"forced, compare", 1, "文档与文档比较...", 1, "good", {}, false, {}, false, 1},
        {"forced, unmodified", 1, "打开文档...", 0, "good", {}, false, {}, false, 0},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        OpenNew("4600KR");
        const std::string good = m_dir + "/close.KR2";
        // A file left by an earlier case would make the existence check below meaningless.
        std::filesystem::remove(good);
        g_strDocPath = std::string(c.path) == "good" ? good : std::string(c.path) == "bad" ? m_dir + "/none/x.KR2" : "";
        const std::string pathBefore = g_strDocPath;
        // Activity and modified flag are set after OpenNew, so that nothing opening the document
        // does to them can change the case.
        g_strActivity = c.activity;
        g_bModified = c.modified;
        m_driver.ClearBoxes();
        // The boxes are modal, so SendMessage does not return until they are answered. The answers
        // must be waiting in the order in which the boxes come.
        for (int answer : c.answers)
            m_driver.AnswerBox(answer);
        if (c.saveAsDialog)
            m_driver.CancelFile();
        g_bForcedClose = c.forced;
        Child()->SendMessage(WM_CLOSE);
        // The flag is taken back at once, or the clean-up close at the end of the loop would be a
        // forced one too.
        g_bForcedClose = 0;
        // A step left over means that an expected box or dialog never came.
        EXPECT_EQ(m_driver.PendingSteps(), 0u);

        ASSERT_EQ(m_driver.Boxes().size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(m_driver.Boxes()[i].buttons, c.boxes[i]) << i;
        if (!c.boxes.empty()) {
            const auto& prompt = m_driver.Boxes()[0];
            EXPECT_EQ(prompt.text, "文档未保存，是否保存？");
            EXPECT_EQ(prompt.caption, "保存");
            EXPECT_EQ(prompt.icon, UINT(MB_ICONQUESTION));
        }
        if (c.boxes.size() > 1) {
            EXPECT_EQ(m_driver.Boxes()[1].text, "无法保存文档！");
        }
        EXPECT_EQ(Child() != nullptr, c.stays);
        EXPECT_EQ(g_bModified, c.modifiedAfter);
        EXPECT_EQ(g_strActivity, c.stays ? c.activity : "");
        EXPECT_EQ(g_strDocPath, c.stays ? pathBefore : "");
        // The file may exist only after a lone Yes with a usable path. A failed save has the
        // answers Yes and OK, so it does not equal the one-element list.
        EXPECT_EQ(std::filesystem::exists(good), c.answers == std::vector<int>{IDYES} && !c.saveAsDialog &&
                                                     std::string(c.path) == "good");
        if (Child()) {
            // A window that stayed is still modified. Clearing the flag lets it close without a
            // prompt, for which no answer is queued.
            g_bModified = 0;
            Child()->SendMessage(WM_CLOSE);
        }
        ASSERT_EQ(Child(), nullptr);
        CloseDocumentFile();
    }
}

TEST_F(DocumentWindowTest, TheWindowDoesNotCloseWhileACellIsEdited)
{
    OpenNew("4600KR");
    ClickCell(*Page(0), 2, 4);
    ASSERT_EQ(g_bCellEditing, 1);
    g_strActivity = "创建新文档...";
    // Modified, and with an activity that is asked about even in a forced close, this document
    // would normally raise the prompt. That no box appears shows that the open edit stops the
    // close before the question.
    g_bModified = 1;
    Child()->SendMessage(WM_CLOSE);
    g_bForcedClose = 1;
    Child()->SendMessage(WM_CLOSE);
    g_bForcedClose = 0;
    EXPECT_NE(Child(), nullptr);
    EXPECT_TRUE(m_driver.Boxes().empty());
    EXPECT_TRUE(Page(0)->m_grid.IsEditing());
    EXPECT_EQ(g_strActivity, "创建新文档...");
    // Escape ends the edit and the next line drops the modified flag, so neither is left to hold
    // up a later close.
    m_driver.PressKey(VK_ESCAPE);
    g_bModified = 0;
}

TEST_F(DocumentWindowTest, TheViewsEndResetsTheDocumentStateAndTheOnlineFlags)
{
    g_nDocKind = DOC_PARAMETERS;
    ASSERT_NE(OpenFile("4700HL", DOC_PARAMETERS, "QXWHLPZE0005UW"), nullptr);
    ClickTab(3);
    // The globals get recognisable contents first, since a reset of something already empty would
    // prove nothing. The title is asserted below for the same reason.
    g_strDocStation = "05";
    g_strPrintTitle[0] = "标题";
    g_strBnDefaultsCompare[3][2] = "x";
    Main()->m_bOnlineEditEnabled = 1;
    Main()->m_bOnlineEdit = 1;
    ASSERT_FALSE(g_strDocTitle.empty());
    Child()->SendMessage(WM_CLOSE);
    ASSERT_EQ(Child(), nullptr);
    EXPECT_EQ(g_strDocTitle, "");
    EXPECT_EQ(g_strDocStation, "");
    EXPECT_EQ(g_strModel, "");
    EXPECT_EQ(g_nDocKind, DOC_NONE);
    EXPECT_EQ(g_nCurrentPage, 0);
    EXPECT_EQ(g_strPrintTitle[0], "");
    EXPECT_EQ(g_strBnDefaultsCompare[3][2], "");
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int i = 0; i < GroupSize(g); ++i)
            ASSERT_EQ(g_paramStore.Values(g).GetAt(i), "") << GroupKey(g) << i;
    EXPECT_EQ(Main()->m_bOnlineEditEnabled, 0);
    EXPECT_EQ(Main()->m_bOnlineEdit, 0);
    // The close box empties the activity: Save, Save As and printing are off.
    EXPECT_EQ(g_strActivity, "");
    // Idle processing brings the command states up to date, so it has to run before they are read.
    Idle();
    EXPECT_FALSE(Main()->IsCommandEnabled(ID_FILE_SAVE));
    EXPECT_FALSE(Main()->IsCommandEnabled(ID_PRINT));
}

// ---- Open cell edits and Save, Close, Exit

TEST_F(DocumentWindowTest, SaveCloseAndExitEndTheCellEditOfWhicheverPageHasOne)
{
    const struct {
        const char* series;
        int tab;
    } cases[] = {{"4600KR", 1}, {"4600DN", 1}, {"4700HL", 4}, {"4600VT", 0}};
    const UINT commands[] = {ID_FILE_SAVE, ID_FILE_CLOSE, ID_APP_EXIT};
    for (UINT command : commands) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.series) + " command " + std::to_string(command));
            OpenNew(c.series);
            const std::string path = m_dir + "/edit.dat";
            // With a path set, Save and the Yes answer both write straight to it, and no Save As
            // dialog has to be answered.
            g_strDocPath = path;
            g_strActivity = "创建新文档...";
            if (c.tab)
                ClickTab(c.tab);
            CParameterPage* pPage = Page(c.tab);
            // A row whose entries are not range-checked (without a model, a model's range is empty).
            int nRow = 1;
            while (nRow < pPage->m_grid.GetRowCount() &&
                   (!pPage->m_grid.GetItemText(nRow, 2).empty() || !pPage->m_grid.IsCellEditable(nRow, 4)))
                ++nRow;
            ASSERT_LT(nRow, pPage->m_grid.GetRowCount());
            ClickCell(*pPage, nRow, 4);
            ASSERT_TRUE(pPage->m_grid.IsEditing());
            // No Enter follows: the typed text is still in the open editor when the command
            // arrives, and the command has to end the edit.
            m_driver.PressKey('7');
            // This is taken before the edit ends but read when the prompt comes. The expected 7
            // needs a live view of the store, not a snapshot.
            const CTextArray values = g_paramStore.Values(pPage->GetGroup());
            std::vector<std::string> log;
            if (command != ID_FILE_SAVE) {
                // The step runs when the prompt is up and notes the stored value before Yes is
                // given, which shows that the edit was taken over before the question. Store index
                // nRow - 1 belongs to grid row nRow because of the header. Save asks nothing, so
                // nothing is queued for it.
                m_driver.Then([&] { log.push_back("prompt, value " + values.GetAt(nRow - 1)); }).AnswerBox(IDYES);
            }
            Main()->SendMessage(WM_COMMAND, command);
            m_driver.Pump();
            EXPECT_EQ(g_bCellEditing, 0);
            if (command != ID_FILE_SAVE) {
                EXPECT_EQ(log, std::vector<std::string>{"prompt, value 7"});
            }
            // What was typed is in the file.
            std::ifstream in(path, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Each value has a line of its own, so the 7 is looked for between two line ends.
            // Otherwise a 7 inside another number would match. Binary mode keeps the \r\n pairs
            // intact.
            EXPECT_NE(text.find("\r\n7\r\n"), std::string::npos);
            if (command == ID_APP_EXIT) {
                EXPECT_EQ(AfxGetMainWnd(), nullptr);
                // Exit has ended the program, so it is started afresh for the next case. The
                // continue skips the clean-up below, which is meant for a program still running.
                Stop();
                ASSERT_TRUE(Start());
                continue;
            }
            // After Save the window is still open, while after Close it has already gone.
            if (Child()) {
                g_bModified = 0;
                Child()->SendMessage(WM_CLOSE);
            }
            CloseDocumentFile();
        }
    }
}

}  // namespace
