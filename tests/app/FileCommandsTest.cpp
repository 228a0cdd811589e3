// The document commands as the user gives them: File New through the model selection, File Open
// with its refusals, Save, Save As and Close with their prompts; what each leaves of the open
// document, its file and the recent-file list.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "model/ModelSelectDlg.h"
#include "pages/ModelCatalog.h"
#include "pages/ParameterTable.h"
#include "StartedApp.h"

namespace {

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int ComboIndex(CDialog& dlg, UINT nID, const std::string& strText)
{
    auto* pCombo = static_cast<CComboBox*>(dlg.GetDlgItem(nID));
    for (int i = 0; i < pCombo->GetCount(); ++i)
        if (pCombo->GetLBText(i) == strText)
            return i;
    ADD_FAILURE() << strText << " is not offered";
    return -1;
}

// The factory defaults of a model: every group's defaults worked out with the Sn and Cn values
// they depend on being the model's own defaults (not what a document held before).
std::vector<std::vector<std::string>> FactoryDefaults(const std::string& strSeries, const std::string& strModel)
{
    DriveContext ctx;
    ctx.nSeries = SeriesFromText(strSeries);
    ctx.strModel = strModel;
    std::vector<std::vector<std::string>> defaults(GROUP_COUNT);
    for (int nPass = 0; nPass < 3; ++nPass) {
        for (int g = 0; g < GROUP_COUNT; ++g) {
            if (!SeriesHasGroup(ctx.nSeries, ParameterGroup(g)))
                continue;
            defaults[size_t(g)] = GetDefaultTexts(ctx, ParameterGroup(g));
            const std::vector<std::string>& d = defaults[size_t(g)];
            if (g == GROUP_SN && d.size() >= 61) {
                ctx.strSn01 = d[0];
                ctx.strSn13 = d[12];
                ctx.strSn61 = d[60];
            } else if (g == GROUP_SN && d.size() >= 13) {
                ctx.strSn01 = d[0];
                ctx.strSn13 = d[12];
            } else if (g == GROUP_CN && d.size() >= 34) {
                ctx.strCn34 = d[33];
            }
        }
    }
    return defaults;
}

class FileCommandsTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        ASSERT_TRUE(Start());
    }

    void Command(UINT nID)
    {
        Main()->SendMessage(WM_COMMAND, nID);
        m_driver.Pump();
    }
    // The model selection's next run: the user picks the series and model and clicks OK; before
    // that, what the program looks like while the dialog is up goes to m_whileChoosing.
    void ChooseModel(const std::string& strSeries, const std::string& strModel)
    {
        m_driver.OnDialog(IDD_MODEL_SELECT, [=, this](CDialog& dlg) {
            m_whileChoosing = {Child() && Child()->IsWindowVisible(), g_strDocTitle, g_strDocPath, g_bDocFileOpen,
                               Main()->m_bOnlineEditEnabled || Main()->m_bOnlineEdit};
            m_driver.Select(dlg, IDC_SERIES_LIST, ComboIndex(dlg, IDC_SERIES_LIST, strSeries));
            m_driver.Select(dlg, IDC_MODEL_LIST, ComboIndex(dlg, IDC_MODEL_LIST, strModel));
            m_driver.Click(dlg, IDOK);
        });
    }
    void CancelModel()
    {
        m_driver.OnDialog(IDD_MODEL_SELECT, [this](CDialog& dlg) { m_driver.Click(dlg, IDCANCEL); });
    }
    // A document of the current series and kind from the store as it is, in the folder.
    std::string WriteFile(const std::string& strName, int nKind = DOC_PARAMETERS)
    {
        const std::string path = m_dir + "/" + strName;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_EQ(CParamFile::Write(path, nKind), 1);
        CloseDocumentFile();
        g_strDocPath.clear();
        g_strDocTitle.clear();
        return path;
    }
    // Opens a document of the series from a new file of that name, as the recent-file list does.
    void OpenDocument(const char* pszSeries, const std::string& strName, int nKind = DOC_PARAMETERS)
    {
        g_strSeries = pszSeries;
        const std::string path = WriteFile(strName, nKind);
        ASSERT_NE(theApp.OpenDocumentFile(path.c_str()), nullptr);
        m_driver.Pump();
    }
    void CloseAll()
    {
        g_bModified = 0;
        if (Child())
            Child()->SendMessage(WM_CLOSE);
        CloseDocumentFile();
        m_driver.ClearBoxes();
    }
    std::string Recent(int n) { return (*theApp.GetRecentFileList())[n]; }

    struct WhileChoosing {
        bool bWindowShown = false;
        std::string strDocTitle, strDocPath;
        int bDocFileOpen = 0;
        bool bOnline = false;
    } m_whileChoosing;
};

// ---- File New

TEST_F(FileCommandsTest, FileNewGivesEachModelItsFactoryDefaultsWhichTheFileKeepsByteForByte)
{
    std::vector<std::pair<std::string, std::string>> cases = {
        {"4600VT", "QXWVLRZE0002YR"},
        {"4600DN", "QXWDLPZE0030UW"},
        {"4700HL", ModelCatalog::GetModels(SERIES_4700HL).back()},
        {"4600KR", "QXWKLPZC0001UW"},
    };
    // Every 4600KR model that a drive reports under two capacity codes: its Sn-01 default follows
    // the values of Sn-61 and Cn-34.
    for (const std::string& strModel : ModelCatalog::GetModels(SERIES_4600KR)) {
        const std::string own = ModelCatalog::GetCapacityCode(SERIES_4600KR, strModel, "0", "");
        if (ModelCatalog::GetCapacityCode(SERIES_4600KR, strModel, "1", "2") != own ||
            ModelCatalog::GetCapacityCode(SERIES_4600KR, strModel, "1", "4") != own)
            cases.emplace_back("4600KR", strModel);
    }
    ASSERT_EQ(cases.size(), 4u + 18u);

    int nCase = 0;
    for (const auto& [strSeries, strModel] : cases) {
        SCOPED_TRACE(strSeries + " " + strModel);
        // The first runs with no document open, the others over the last one, whose last tab is
        // shown and whose values would give other Sn-01 defaults.
        if (Child()) {
            ClickTab(View()->m_tabPages.GetPageCount() - 1);
            g_strSnValues[60] = "1";
            g_strCnValues[33] = "2";
        }
        ChooseModel(strSeries, strModel);
        Command(ID_NEW_DOCUMENT);
        ASSERT_NE(Child(), nullptr) << m_driver.Dump();
        EXPECT_TRUE(m_driver.Boxes().empty());
        EXPECT_EQ(g_strSeries, strSeries);
        EXPECT_EQ(g_strModel, strModel);
        EXPECT_EQ(g_nDocKind, DOC_PARAMETERS);
        EXPECT_EQ(g_strActivity, "创建新文档...");
        EXPECT_EQ(g_bModified, 0);
        EXPECT_EQ(g_strDocPath, "");
        EXPECT_EQ(g_strDocTitle, "");
        EXPECT_EQ(Child()->GetActiveDocument()->GetTitle(), "无标题");
        EXPECT_TRUE(Child()->IsWindowVisible());
        EXPECT_TRUE(Child()->IsZoomed());
        // Edits go to the group shown: the first tab.
        EXPECT_EQ(g_nCurrentPage, 0);
        EXPECT_EQ(View()->m_tabPages.GetVisiblePage(), 0);
        EXPECT_TRUE(Page(0)->IsShown());

        const auto defaults = FactoryDefaults(strSeries, strModel);
        for (int t = 0; t < View()->m_tabPages.GetPageCount(); ++t) {
            CParameterPage* pPage = Page(t);
            const ParameterGroup g = pPage->GetGroup();
            const std::vector<std::string>& d = defaults[size_t(g)];
            const CTextArray values = g_paramStore.Values(g);
            ASSERT_FALSE(d.empty()) << GroupKey(g);
            for (size_t i = 0; i < d.size(); ++i)
                ASSERT_EQ(values[int(i)], d[i]) << FormatParameterCode(g, int(i) + 1);
            for (int r = 1; r < pPage->m_grid.GetRowCount(); ++r) {
                ASSERT_EQ(pPage->m_grid.GetItemText(r, 3), d.at(size_t(r - 1))) << GroupKey(g) << " row " << r;
                ASSERT_EQ(pPage->m_grid.GetItemText(r, 4), values[r - 1]) << GroupKey(g) << " row " << r;
            }
        }
        if (strSeries == "4600KR") {
            EXPECT_EQ(g_strSnValues[0],
                      ModelCatalog::GetCapacityCode(SERIES_4600KR, strModel, g_strSnValues[60], g_strCnValues[33]));
        }

        // Save: the new document has no file yet, so Save As names one.
        const std::string ext = CParamFile::GetExtension(strSeries, DOC_PARAMETERS);
        const std::string name = "new" + std::to_string(nCase++) + "." + ext, path = m_dir + "/" + name;
        const size_t nDialogs = m_driver.FileDialogs().size();
        m_driver.AnswerFile(path);
        Command(ID_FILE_SAVE);
        ASSERT_EQ(m_driver.FileDialogs().size(), nDialogs + 1);
        EXPECT_EQ(m_driver.FileDialogs().back().filter, strSeries + " Files(*." + ext + ")|*." + ext + "||");
        EXPECT_EQ(m_driver.FileDialogs().back().fileName, "无标题");
        const std::string saved = Bytes(path);
        EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), strSeries == "4600VT" ? 83 : 214);
        EXPECT_EQ(g_strDocPath, path);
        EXPECT_EQ(Child()->GetActiveDocument()->GetTitle(), name);

        // Closed, opened again through File Open and saved: the same bytes.
        Command(ID_FILE_CLOSE);
        ASSERT_EQ(Child(), nullptr);
        m_driver.AnswerFile(path);
        Command(ID_FILE_OPEN);
        ASSERT_NE(Child(), nullptr) << m_driver.Dump();
        EXPECT_EQ(g_strActivity, "打开文档...");
        EXPECT_EQ(g_strModel, strModel);
        Command(ID_FILE_SAVE);
        EXPECT_EQ(Bytes(path), saved);
        EXPECT_EQ(Recent(0), path);
        EXPECT_TRUE(m_driver.Boxes().empty());
    }
}

struct NewOverOpenCase {
    const char* what;
    const char* activity;
    int modified;
    const char* path;          // the document's file: "" none, "good", "bad" (a folder that is not there)
    std::vector<int> answers;  // the save prompt's answer, then the box of a failed save
    bool saveAsCancelled;      // a Save As dialog comes and the user cancels it
    bool prompt;               // the save prompt comes
    bool modelDialog;          // the model selection comes (and the user clicks OK)
};

TEST_F(FileCommandsTest, FileNewOverAnOpenDocumentAsksOnlyForTypedOpenedOrReadOnesAndGoesOnOnlyAfterAGoodSave)
{
    const NewOverOpenCase cases[] = {
        {"opened, unmodified", "打开文档...", 0, "good", {}, false, false, true},
        {"opened, No", "打开文档...", 1, "good", {IDNO}, false, true, true},
        {"typed, Yes, saved", "创建新文档...", 1, "good", {IDYES}, false, true, true},
        {"read from a drive, Yes, Save As cancelled", "变频器读出数据", 1, "", {IDYES}, true, true, false},
        {"opened, Yes, the save fails", "打开文档...", 1, "bad", {IDYES, IDOK}, false, true, false},
        {"a comparison, modified", "文档与文档比较...", 1, "good", {}, false, false, true},
    };
    for (const NewOverOpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAll();
        OpenDocument("4700HL", "old.HL3");
        const std::string good = m_dir + "/old.HL3";
        const std::string before = Bytes(good);
        g_strActivity = c.activity;
        g_strDocPath = std::string(c.path) == "good" ? good : std::string(c.path) == "bad" ? m_dir + "/none/x.HL3" : "";
        const std::string pathBefore = g_strDocPath, titleBefore = g_strDocTitle;
        g_strOnValues[5] = "typed";
        g_bModified = c.modified;
        Main()->m_bOnlineEditEnabled = Main()->m_bOnlineEdit = 1;
        for (int answer : c.answers)
            m_driver.AnswerBox(answer);
        if (c.saveAsCancelled)
            m_driver.CancelFile();
        if (c.modelDialog)
            ChooseModel("4600KR", "QXWKLPZC0005UW");
        CView* pView = View();
        Command(ID_NEW_DOCUMENT);
        EXPECT_EQ(m_driver.PendingSteps(), 0u);

        ASSERT_EQ(m_driver.Boxes().size(), c.answers.size());
        if (c.prompt) {
            const auto& prompt = m_driver.Boxes()[0];
            EXPECT_EQ(prompt.text, "文档未保存，是否保存？");
            EXPECT_EQ(prompt.caption, "保存");
            EXPECT_EQ(prompt.buttons, UINT(MB_YESNO));
            EXPECT_EQ(prompt.icon, UINT(MB_ICONQUESTION));
            EXPECT_EQ(prompt.pOwner, pView);
        }
        if (c.answers.size() > 1) {
            EXPECT_EQ(m_driver.Boxes()[1].text, "无法保存文档！");
        }
        // What was typed is in the file only when the user said Yes and the save went through.
        EXPECT_EQ(Bytes(good) != before, c.answers == std::vector<int>{IDYES} && std::string(c.path) == "good");
        ASSERT_NE(Child(), nullptr);
        if (c.modelDialog) {
            // The old document had given way before the choice: hidden, without title, path or
            // file, and no longer edited online.
            EXPECT_FALSE(m_whileChoosing.bWindowShown);
            EXPECT_FALSE(m_whileChoosing.bOnline);
            EXPECT_EQ(m_whileChoosing.strDocTitle, "");
            EXPECT_EQ(m_whileChoosing.strDocPath, "");
            EXPECT_EQ(m_whileChoosing.bDocFileOpen, 0);
            EXPECT_EQ(g_strSeries, "4600KR");
            EXPECT_EQ(g_bModified, 0);
            EXPECT_EQ(g_strOnValues[5], "typed") << "a group the new series has no pages for keeps its texts";
            EXPECT_TRUE(Child()->IsWindowVisible());
            CDocumentFile other;
            EXPECT_TRUE(other.OpenForRead(good)) << "the old file is released";
        } else {
            // The document stays as it was, shown, with its file.
            EXPECT_TRUE(Child()->IsWindowVisible());
            EXPECT_EQ(g_strSeries, "4700HL");
            EXPECT_EQ(g_strActivity, c.activity);
            EXPECT_EQ(g_strDocPath, pathBefore);
            EXPECT_EQ(g_strDocTitle, titleBefore);
            EXPECT_EQ(g_bModified, 1);
            EXPECT_EQ(g_strOnValues[5], "typed");
            EXPECT_EQ(View()->m_tabPages.GetPageCount(), 5);
            EXPECT_EQ(Main()->m_bOnlineEdit, 1);
        }
        m_driver.ClearBoxes();
    }
}

TEST_F(FileCommandsTest, FileNewCancelledClosesAnOpenDocumentWithoutAFurtherQuestion)
{
    OpenDocument("4600DN", "kept.DN2");
    CancelModel();
    Command(ID_NEW_DOCUMENT);
    EXPECT_EQ(Child(), nullptr);
    EXPECT_TRUE(m_driver.Boxes().empty());
    EXPECT_EQ(g_strActivity, "");
    EXPECT_EQ(g_strSeries, "4600DN");
    EXPECT_EQ(g_bDocFileOpen, 0);
    // With no document, Cancel changes nothing, and OK starts the new one unmodified, whatever
    // the flag was left at by a document that went without a question.
    g_bModified = 1;
    CancelModel();
    Command(ID_NEW_DOCUMENT);
    EXPECT_EQ(Child(), nullptr);
    ChooseModel("4600VT", "QXWVLRZER500UW");
    Command(ID_NEW_DOCUMENT);
    ASSERT_NE(Child(), nullptr);
    EXPECT_EQ(g_bModified, 0);
    EXPECT_EQ(Child()->GetActiveDocument()->GetTitle(), "无标题");
    EXPECT_EQ(View()->m_tabPages.GetItemText(0), "Pn");
    EXPECT_EQ(g_strPnValues[27], "20");
}

// The keys reach the document with no click before them: the page tabs have the focus after File
// New with no document, File New over one (the same window renewed) and File Open over one.
TEST_F(FileCommandsTest, NewAndOpenedDocumentsTakeThePageKeysWithoutAClick)
{
    g_strSeries = "4600DN";
    const std::string path = WriteFile("keys.DN2");
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"new", [&] { ChooseModel("4600KR", "QXWKLPZC0001UW"); Command(ID_NEW_DOCUMENT); }},
        {"new over it", [&] { ChooseModel("4700HL", ModelCatalog::GetModels(SERIES_4700HL).front()); Command(ID_NEW_DOCUMENT); }},
        {"open over it", [&] { g_strSeries = "4600DN"; m_driver.AnswerFile(path); Command(ID_FILE_OPEN); }},
    };
    for (const auto& [what, give] : steps) {
        SCOPED_TRACE(what);
        if (Child())
            ClickTab(2);  // the last document's page and focus go with it
        give();
        ASSERT_NE(Child(), nullptr) << m_driver.Dump();
        EXPECT_EQ(CWnd::GetFocus(), &View()->m_tabPages) << m_driver.Dump();
        EXPECT_EQ(g_nCurrentPage, 0);
        m_driver.PressKey(VK_NEXT, MK_CONTROL);
        EXPECT_EQ(g_nCurrentPage, 1);
        EXPECT_TRUE(Page(1)->IsShown());
        m_driver.PressKey(VK_TAB, MK_CONTROL);
        EXPECT_EQ(g_nCurrentPage, 2);
        m_driver.PressKey(VK_LEFT);
        EXPECT_EQ(g_nCurrentPage, 1);
        EXPECT_TRUE(Page(1)->IsShown());
        EXPECT_TRUE(m_driver.Boxes().empty());
    }
}

// ---- File Open

TEST_F(FileCommandsTest, FileOpenOffersTheSeriesFiltersAndTakesANameWithoutExtensionByTheFilterChosen)
{
    const struct {
        const char* series;
        const char* filter;
    } filters[] = {
        {"4600KR", "4600KR Files (*.KR2)|*.KR2|compare file (*.mkr)|*.mkr|"},
        {"4600VT", "4600VT Files (*.VT2)|*.VT2|compare file (*.mvt)|*.mvt|"},
        {"4600DN", "4600DN Files (*.DN2)|*.DN2|compare file (*.mdn)|*.mdn|"},
        {"4700HL", "4700HL Files (*.HL3)|*.HL3|compare file (*.mhl)|*.mhl|"},
    };
    for (const auto& f : filters) {
        g_strSeries = f.series;
        m_driver.CancelFile();
        Command(ID_FILE_OPEN);
        const FileDialogRequest& request = m_driver.FileDialogs().back();
        EXPECT_TRUE(request.bOpen);
        EXPECT_EQ(request.filter, f.filter);
        EXPECT_EQ(request.defaultExt, "");
        EXPECT_EQ(request.fileName, "");
        EXPECT_EQ(request.flags, DWORD(OFN_HIDEREADONLY));
        EXPECT_EQ(Child(), nullptr);
    }
    // A series text that is none of the four opens no dialog.
    const size_t nDialogs = m_driver.FileDialogs().size();
    g_strSeries = "4600XX";
    Command(ID_FILE_OPEN);
    EXPECT_EQ(m_driver.FileDialogs().size(), nDialogs);

    g_strSeries = "4600KR";
    g_strModel = "QXWKLPZC0002UW";
    WriteFile("pump.KR2");
    g_strSnDocsCompare[0][4] = "3";
    WriteFile("pump.mkr", DOC_DOC_VS_DOC);
    g_strModel.clear();
    g_paramStore.EmptyAll();
    m_driver.AnswerFile(m_dir + "/pump", 2);
    Command(ID_FILE_OPEN);
    ASSERT_NE(Child(), nullptr) << m_driver.Dump();
    EXPECT_EQ(g_strDocPath, m_dir + "/pump.mkr");
    EXPECT_EQ(g_nDocKind, DOC_DOC_VS_DOC);
    EXPECT_EQ(g_strDocTitle, "pump");
    EXPECT_EQ(Child()->GetActiveDocument()->GetTitle(), "pump.mkr");
    CloseAll();
    m_driver.AnswerFile(m_dir + "/pump", 1);
    Command(ID_FILE_OPEN);
    ASSERT_NE(Child(), nullptr);
    EXPECT_EQ(g_strDocPath, m_dir + "/pump.KR2");
    EXPECT_EQ(g_nDocKind, DOC_PARAMETERS);
    EXPECT_EQ(g_strModel, "QXWKLPZC0002UW");
    EXPECT_EQ(Recent(0), m_dir + "/pump.KR2");
    EXPECT_TRUE(m_driver.Boxes().empty());
}

struct RefusalCase {
    const char* what;
    const char* series;    // of the open document, or the current one with none open
    const char* open;      // the open document's file in the folder, nullptr for none
    const char* chosen;    // the path the user chooses, in the folder
    const char* box;
};

TEST_F(FileCommandsTest, FileOpenRefusesByNameSeriesAndExtensionAndLeavesTheOpenDocumentAsItWas)
{
    const char* kOpen = "32982";
    const char* kSeries = "Series different,can not open!";
    const char* kFormat = "The file format is not correctly,can not open!";
    const RefusalCase cases[] = {
        {"the same name in another folder", "4600KR", "A.KR2", "other/A.KR2", kOpen},
        {"the compare file of the open one", "4600KR", "A.KR2", "A.mkr", kOpen},
        {"no extension, the name of the open one", "4600KR", "A.KR2", "A", kOpen},
        {"lower-case extension", "4600KR", "A.KR2", "x.kr2", kFormat},
        {"a 4600VT file while 4600KR is current", "4600KR", "A.KR2", "X.VT2", kFormat},
        {"a 4600KR file while 4600VT is current", "4600VT", "A.VT2", "X.KR2", kSeries},
        {"a 4600DN compare file while 4600KR is current", "4600KR", "A.KR2", "X.mdn", kSeries},
        {"a 4700HL file while 4600DN is current", "4600DN", "A.DN2", "X.HL3", kSeries},
        {"a 4600KR compare file while 4700HL is current", "4700HL", "A.HL3", "X.mkr", kSeries},
        {"a 4600VT compare file while 4700HL is current", "4700HL", "A.HL3", "X.mvt", kFormat},
        {"another extension", "4600DN", "A.DN2", "X.txt", kFormat},
        {"a name that is only the extension, no document open", "4600KR", nullptr, ".KR2", kOpen},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAll();
        g_strSeries = c.series;
        if (c.open) {
            OpenDocument(c.series, c.open);
            g_strActivity = "创建新文档...";
            g_strSnValues[0] = "typed";
            g_bModified = 1;
        }
        const std::string docPath = g_strDocPath, docTitle = g_strDocTitle;
        CChildFrame* pChild = Child();
        m_driver.AnswerFile(m_dir + "/" + c.chosen).AnswerBox(IDOK);
        Command(ID_FILE_OPEN);
        ASSERT_EQ(m_driver.Boxes().size(), 1u);
        const auto& box = m_driver.Boxes()[0];
        EXPECT_EQ(box.text, std::string(c.box) == kOpen ? "此文档已打开，请检查！" : c.box);
        EXPECT_EQ(box.caption, "KR/VT/DN/HL Parvitune");
        EXPECT_EQ(box.buttons, UINT(MB_OK));
        EXPECT_EQ(box.icon, UINT(MB_ICONWARNING));
        EXPECT_EQ(Child(), pChild);
        EXPECT_EQ(g_strSeries, c.series);
        if (c.open) {
            EXPECT_EQ(g_strDocPath, docPath);
            EXPECT_EQ(g_strDocTitle, docTitle);
            EXPECT_EQ(g_strActivity, "创建新文档...");
            EXPECT_EQ(g_strSnValues[0], "typed");
            EXPECT_EQ(g_bModified, 1);
            CDocumentFile other;
            EXPECT_FALSE(other.OpenForRead(docPath)) << "the open document keeps its file";
        }
    }
}

// ---- Save As and Close

TEST_F(FileCommandsTest, SaveAsProposesTheTitleAsksBeforeReplacingAFileAndNamesTheDocumentAfterItsFile)
{
    ChooseModel("4600DN", "QXWDLPZE0001UW");
    Command(ID_NEW_DOCUMENT);
    ASSERT_NE(Child(), nullptr);
    g_strModel = "other";
    const std::string other = WriteFile("other.DN2");
    g_strModel = "QXWDLPZE0001UW";
    const std::string otherBytes = Bytes(other);

    // A name without extension takes the series' one.
    m_driver.AnswerFile(m_dir + "/pump");
    Command(ID_FILE_SAVE_AS);
    const FileDialogRequest& request = m_driver.FileDialogs().back();
    EXPECT_FALSE(request.bOpen);
    EXPECT_EQ(request.filter, "4600DN Files(*.DN2)|*.DN2||");
    EXPECT_EQ(request.defaultExt, "DN2");
    EXPECT_EQ(request.fileName, "无标题");
    EXPECT_EQ(request.flags, DWORD(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    const std::string pump = m_dir + "/pump.DN2";
    EXPECT_TRUE(std::filesystem::exists(pump));
    EXPECT_EQ(g_strDocPath, pump);
    EXPECT_EQ(g_strDocTitle, "pump");
    EXPECT_EQ(Child()->GetActiveDocument()->GetTitle(), "pump.DN2");
    EXPECT_EQ(Recent(0), pump);

    // Over an existing file: No lets the user choose again (here: cancel), Yes replaces it.
    g_bModified = 1;
    m_driver.AnswerFile(other).AnswerBox(IDNO).CancelFile();
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "other.DN2 已存在。\n要替换它吗?");
    EXPECT_EQ(m_driver.Boxes()[0].buttons, UINT(MB_YESNO));
    EXPECT_EQ(m_driver.FileDialogs().back().fileName, "pump.DN2");
    EXPECT_EQ(Bytes(other), otherBytes);
    EXPECT_EQ(g_strDocPath, pump);
    EXPECT_EQ(g_bModified, 1);
    m_driver.AnswerFile(other).AnswerBox(IDYES);
    Command(ID_FILE_SAVE_AS);
    EXPECT_NE(Bytes(other), otherBytes);
    EXPECT_EQ(Bytes(other), Bytes(pump));
    EXPECT_EQ(g_strDocPath, other);
    EXPECT_EQ(g_bModified, 0);
    EXPECT_EQ(Child()->GetActiveDocument()->GetTitle(), "other.DN2");
    EXPECT_EQ(Recent(0), other);
    EXPECT_EQ(Recent(1), pump);

    // A value still being typed goes into the file: the top of a whole-number range, typed over
    // the value in a Cn row.
    ClickTab(1);
    CListGridCtrl& grid = Page(1)->m_grid;
    int nRow = 1;
    std::string strTyped;
    for (; nRow < grid.GetRowCount(); ++nRow) {
        const RangeText range = ParseRangeText(grid.GetItemText(nRow, 2));
        strTyped = range.strHigh;
        if (range.nKind == RANGE_NUMERIC && !range.bDecimal && !range.bNegative && !strTyped.empty() &&
            strTyped.find_first_not_of("0123456789") == std::string::npos && strTyped != g_strCnValues[nRow - 1])
            break;
    }
    ASSERT_LT(nRow, grid.GetRowCount());
    ClickCell(*Page(1), nRow, 4);
    ASSERT_TRUE(grid.IsEditing());
    for (size_t i = 0; i < g_strCnValues[nRow - 1].size(); ++i)
        m_driver.PressKey(VK_BACK);
    for (char ch : strTyped)
        m_driver.PressKey(UINT(ch));
    const size_t nBoxes = m_driver.Boxes().size();
    m_driver.AnswerFile(m_dir + "/typed.DN2");
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(g_bCellEditing, 0);
    EXPECT_EQ(g_strCnValues[nRow - 1], strTyped);
    EXPECT_EQ(m_driver.Boxes().size(), nBoxes) << m_driver.Dump();
    const std::string typed = Bytes(m_dir + "/typed.DN2");
    // Line 5 + 67 + (row - 1) holds the Cn value.
    std::vector<std::string> lines;
    for (size_t pos = 0, end; (end = typed.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(typed.substr(pos, end - pos));
    ASSERT_EQ(lines.size(), 214u);
    EXPECT_EQ(lines[size_t(4 + 67 + nRow - 1)], strTyped);
}

struct CloseCase {
    const char* what;
    int modified;
    const char* path;          // "" none, "good", "bad"
    std::vector<int> answers;  // the prompt's answer, then the box of a failed save
    int saveAs;                // 0 no Save As dialog, 1 cancelled, 2 a file chosen
    bool stays;
};

TEST_F(FileCommandsTest, FileCloseAsksYesNoCancelAndClosesAModifiedDocumentOnlyAfterAGoodSaveOrNo)
{
    const CloseCase cases[] = {
        {"unmodified", 0, "good", {}, 0, false},
        {"Cancel", 1, "good", {IDCANCEL}, 0, true},
        {"No", 1, "good", {IDNO}, 0, false},
        {"Yes, saved to its file", 1, "good", {IDYES}, 0, false},
        {"Yes, Save As cancelled", 1, "", {IDYES}, 1, true},
        {"Yes, Save As to a new file", 1, "", {IDYES}, 2, false},
        {"Yes, the save fails", 1, "bad", {IDYES, IDOK}, 0, true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAll();
        OpenDocument("4600KR", "doc.KR2");
        const std::string good = m_dir + "/doc.KR2", chosen = m_dir + "/chosen.KR2";
        std::filesystem::remove(chosen);
        const std::string before = Bytes(good);
        g_strActivity = "变频器读出数据";
        g_strDocPath = std::string(c.path) == "good" ? good : std::string(c.path) == "bad" ? m_dir + "/none/x.KR2" : "";
        const std::string pathBefore = g_strDocPath;
        g_strSnValues[2] = "typed";
        g_bModified = c.modified;
        for (int answer : c.answers)
            m_driver.AnswerBox(answer);
        if (c.saveAs == 1)
            m_driver.CancelFile();
        if (c.saveAs == 2)
            m_driver.AnswerFile(chosen);
        Command(ID_FILE_CLOSE);
        EXPECT_EQ(m_driver.PendingSteps(), 0u);

        ASSERT_EQ(m_driver.Boxes().size(), c.answers.size());
        if (!c.answers.empty()) {
            const auto& prompt = m_driver.Boxes()[0];
            EXPECT_EQ(prompt.text, "文档未保存，是否保存？");
            EXPECT_EQ(prompt.caption, "保存");
            EXPECT_EQ(prompt.buttons, UINT(MB_YESNOCANCEL));
            EXPECT_EQ(prompt.icon, UINT(MB_ICONQUESTION));
        }
        if (c.answers.size() > 1) {
            EXPECT_EQ(m_driver.Boxes()[1].text, "无法保存文档！");
        }
        EXPECT_EQ(Child() != nullptr, c.stays);
        EXPECT_EQ(g_strDocPath, c.stays ? pathBefore : "");
        EXPECT_EQ(g_bModified, c.stays ? 1 : 0);
        // File Close keeps the activity.
        EXPECT_EQ(g_strActivity, "变频器读出数据");
        const bool savedGood = c.answers == std::vector<int>{IDYES} && std::string(c.path) == "good";
        EXPECT_EQ(Bytes(good) != before, savedGood);
        EXPECT_EQ(std::filesystem::exists(chosen), c.saveAs == 2);
        if (c.saveAs == 2) {
            EXPECT_EQ(Recent(0), chosen);
        }
        if (!c.stays) {
            CDocumentFile other;
            EXPECT_TRUE(other.OpenForRead(good)) << "the closed document's file is released";
        }
    }
}

}  // namespace
