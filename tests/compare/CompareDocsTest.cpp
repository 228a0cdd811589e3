// Two documents compared with each other through the command: the records, indices and title
// rows, the kind 2 document that shows, saves and reopens them, the refusals in their order, the
// browse buttons' reading of a file, and the close box.
#include "CompareFixture.h"

#include <sys/stat.h>

#include "compare/CompareDocsDlg.h"
#include "platform/core/Edit.h"
#include "platform/sys/DocumentFile.h"
#include "platform/sys/Gbk.h"

namespace {
using CompareDocsTest = CompareFixture;

// Values are compared as text, so numerically equal entries still give a row: "3" against "03",
// "60.0" against "60.00" and "Hz" against "hz" each count as a difference.
TEST_F(CompareDocsTest, TwoDocumentsGiveARowForEachDifferingValueAndAKind2Document)
{
    ASSERT_TRUE(Start());
    // The filler sets values by zero-based index, and a parameter's number in Sn, Cn, An, Bn or On
    // is one higher: index 4 of Cn is the Cn-05 that the grid shows further down. The text before
    // the last dot of the file name later becomes the column title.
    const std::string a = WriteDoc("pump.station.KR2", "4600KR", "QXWKLPZC0015UW", [] {
        g_strSnValues[1] = "3";
        g_strCnValues[4] = "60.0";
        g_strAnValues[16] = "Hz";
    });
    const std::string b = WriteDoc("fan.KR2", "4600KR", "QXWKLPZC0015UW", [] {
        g_strSnValues[1] = "03";      // case and digits count: "3" is not "03"
        g_strCnValues[4] = "60.00";
        g_strCnValues[62] = "7";      // Cn-63: no 4600KR parameter, still walked
        g_strAnValues[16] = "hz";
        g_strOnValues[0] = "5";       // On of a 4600KR document, compared all the same
    });
    // The order of the two paths matters: the first goes to slot 1 and column 2 of the compare
    // tables, the second to slot 2 and column 3.
    RunCompare(ID_COMPARE_DOCS, {a, b});

    // Indices gives the parameter indices held by the rows of kind 2, so an empty list means that
    // the group has no differing value.
    EXPECT_EQ(Indices(2, GROUP_SN), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Indices(2, GROUP_CN), (std::vector<std::string>{"4", "62"}));
    EXPECT_EQ(Indices(2, GROUP_AN), (std::vector<std::string>{"16"}));
    EXPECT_EQ(Indices(2, GROUP_BN), (std::vector<std::string>{}));
    EXPECT_EQ(Indices(2, GROUP_ON), (std::vector<std::string>{"0"}));
    EXPECT_EQ(Indices(2, GROUP_PN), (std::vector<std::string>{}));
    // Rows are packed from 0 in the order of the walk and don't sit at their parameter's index:
    // index 4 gives row 0, and index 62 follows directly as row 1.
    EXPECT_EQ(g_strCnDocsCompare[0][2], "60.0");
    EXPECT_EQ(g_strCnDocsCompare[0][3], "60.00");
    EXPECT_EQ(g_strCnDocsCompare[1][2], "") << "empty in document A, set in B";
    EXPECT_EQ(g_strCnDocsCompare[1][3], "7");
    EXPECT_EQ(g_strOnDocsCompare[0][2], "");
    // The row at GroupSize(g), one past the last possible record, holds the titles. Every group
    // gets them, even Bn and Pn, which have no rows here. Only the last extension is cut off, so
    // pump.station.KR2 keeps its inner dot.
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const CTextTable table = g_paramStore.DocsCompare(g);
        EXPECT_EQ(table.GetAt(GroupSize(g), 2), "pump.station") << g;
        EXPECT_EQ(table.GetAt(GroupSize(g), 3), "fan") << g;
    }
    EXPECT_EQ(g_nDocKind, DOC_DOC_VS_DOC);
    EXPECT_EQ(g_strActivity, "文档与文档比较...");
    EXPECT_EQ(g_strSeries, "4600KR");
    EXPECT_EQ(g_strModel, "QXWKLPZC0015UW");
    EXPECT_EQ(MainFrameState().m_bOnlineEditEnabled, 1);
    ASSERT_NE(View(), nullptr);
    // The pages show the records with names and codes from the indices (Cn-63 is no 4600KR
    // parameter: its row is kept for the file but not shown).
    EXPECT_EQ(Page(1)->m_grid.GetRowCount(), 1 + 1);
    // Grid row 0 is the header, so the first record stands in row 1. Its code is made from the
    // stored index: 4 + 1 gives Cn-05.
    EXPECT_EQ(Page(1)->m_grid.GetItemText(1, 1), "Cn-05");
    EXPECT_EQ(Page(1)->m_grid.GetItemText(0, 2), "pump.station");
    EXPECT_TRUE(m_driver.Boxes().empty());

    // Saved and opened again: the same rows.
    const auto sn = Rows(2, GROUP_SN), cn = Rows(2, GROUP_CN), an = Rows(2, GROUP_AN);
    // The rows were copied beforehand because reopening fills the same global tables. Cn includes
    // the row for index 62, which no page shows, so the file has to carry the stored rows and not
    // just the visible ones.
    SaveAndReopen("pair.mkr");
    EXPECT_EQ(g_nDocKind, DOC_DOC_VS_DOC);
    EXPECT_EQ(Rows(2, GROUP_SN), sn);
    EXPECT_EQ(Rows(2, GROUP_CN), cn);
    EXPECT_EQ(Rows(2, GROUP_AN), an);
}

// Pn counts from 0, unlike the other groups: index 76 is Pn-76 itself. All three values differ
// between the files, yet only index 78 may give a row.
TEST_F(CompareDocsTest, Pn76And77NeverTakePartAndTheSameFileTwiceGivesNoRows)
{
    ASSERT_TRUE(Start());
    const std::string a = WriteDoc("a.VT2", "4600VT", "QXWVLRZE0002YR", [] {
        g_strPnValues[76] = "0005";
        g_strPnValues[77] = "1.10";
        g_strPnValues[78] = "1";
    });
    const std::string b = WriteDoc("b.VT2", "4600VT", "QXWVLRZE0002YR", [] {
        g_strPnValues[76] = "0000";
        g_strPnValues[77] = "1.20";
        g_strPnValues[78] = "2";
    });
    RunCompare(ID_COMPARE_DOCS, {a, b});
    EXPECT_EQ(Indices(2, GROUP_PN), (std::vector<std::string>{"78"}));
    EXPECT_EQ(Indices(2, GROUP_SN), (std::vector<std::string>{}));
    // Pn has 79 values, 0 to 78, so its title row is 79.
    EXPECT_EQ(g_strPnDocsCompare[79][2], "a");
    const auto pn = Rows(2, GROUP_PN);
    SaveAndReopen("pair.mvt");
    EXPECT_EQ(Rows(2, GROUP_PN), pn);

    // The first document is closed before the second run, so the view found at the end can only
    // belong to the comparison of the file with itself.
    ASSERT_EQ(Main()->CloseDocumentWindow(), 1);
    // Picking one path for both slots is not refused. It gives an ordinary document with the title
    // in both columns and no records.
    RunCompare(ID_COMPARE_DOCS, {a, a});
    EXPECT_EQ(Indices(2, GROUP_PN), (std::vector<std::string>{}));
    EXPECT_EQ(g_strPnDocsCompare[79][2], "a");
    EXPECT_EQ(g_strPnDocsCompare[79][3], "a");
    EXPECT_NE(View(), nullptr);
}

// One dialog stays open through five presses of OK. Each press checks the two slots as they then
// stand, so an earlier refusal must not affect a later attempt.
TEST_F(CompareDocsTest, TheChecksRefuseInTheirOrderAndRunAfreshAtEachOK)
{
    ASSERT_TRUE(Start());
    const std::string kr = WriteDoc("kr.KR2", "4600KR", "QXWKLPZC0015UW", [] { g_strSnValues[4] = "1"; });
    const std::string krOther = WriteDoc("other.KR2", "4600KR", "QXWKLPZC0005UW");
    const std::string krNoModel = WriteDoc("nomodel.KR2", "4600KR", "");
    const std::string dn = WriteDoc("dn.DN2", "4600DN", "QXWKLPZC0015UW");
    // Slot 1 alone; then slot 2 a series apart, a model apart, "" against a code; then a match.
    m_driver.OnDialog(IDD_COMPARE_DOCS, [&](CDialog& dlg) {
        // Slot 1 is filled once and kept. The first OK comes with slot 2 still empty, and each
        // later round replaces slot 2 before pressing OK again.
        EXPECT_TRUE(m_driver.Click(dlg, IDC_COMPARE_BROWSE1));
        for (int i = 0; i < 5; ++i) {
            if (i > 0) {
                EXPECT_TRUE(m_driver.Click(dlg, IDC_COMPARE_BROWSE2));
            }
            EXPECT_TRUE(m_driver.Click(dlg, IDOK));
            if (i < 4) {
                EXPECT_EQ(g_nDocKind, DOC_NONE) << "nothing is compared while a check fails";
            }
        }
    });
    // The answers are queued in the order the dialog will ask for them: a file for slot 1 and a
    // box for the first OK, then a file and a box for each refused pick. The last pick gets a file
    // alone, since its OK must pass without a message.
    m_driver.AnswerFile(kr).AnswerBox(IDOK);
    for (const std::string& path : {dn, krOther, krNoModel})
        m_driver.AnswerFile(path).AnswerBox(IDOK);
    m_driver.AnswerFile(m_dir + "/kr.KR2");
    Main()->SendMessage(WM_COMMAND, ID_COMPARE_DOCS);

    ASSERT_EQ(m_driver.Boxes().size(), 4u) << m_driver.Dump();
    EXPECT_EQ(m_driver.Boxes()[0].text, "请先选择要比较的文档！");
    // The 4600DN document has the same model code as slot 1, so this refusal can come from the
    // series alone.
    EXPECT_EQ(m_driver.Boxes()[1].text, "变频器系列不同，无法比较！");
    EXPECT_EQ(m_driver.Boxes()[2].text, "变频器机种不同，无法比较！");
    // An empty model is compared like any other text. It does not match a code, so the document
    // without a model is refused as well.
    EXPECT_EQ(m_driver.Boxes()[3].text, "变频器机种不同，无法比较！");
    for (const auto& box : m_driver.Boxes())
        EXPECT_EQ(box.icon, UINT(MB_ICONWARNING));
    EXPECT_EQ(g_nDocKind, DOC_DOC_VS_DOC);
    // Both slots end with the same file, so its one set Sn value gives no row.
    EXPECT_EQ(g_paramStore.CountCompareRows(2, GROUP_SN), 0);
    // Sn has 67 values, which makes 67 its title row. Column 3 names the last pick and none of the
    // refused ones.
    EXPECT_EQ(g_strSnDocsCompare[67][3], "kr");
}

// Two empty series are equal to each other, so the series check passes although the extensions
// differ. The values are then walked as for a document with the groups Sn to On.
TEST_F(CompareDocsTest, TwoDocumentsWithoutASeriesAreComparedOverSnToOn)
{
    ASSERT_TRUE(Start());
    // Builds a raw document: four leading lines, the third being the empty series and the fourth
    // the model, then 210 values from Sn to On. Line index 4 is therefore the first Sn value, and
    // 4 + 209 = 213 is the last On value, index 23 of its group.
    auto lines = [](const char* sn01, const char* on24) {
        std::vector<std::string> doc = {"h", "0", "", "M"};
        for (int i = 0; i < 210; ++i)
            doc.push_back("v" + std::to_string(i));
        doc[4] = sn01;
        doc[4 + 209] = on24;
        return doc;
    };
    const std::string a = WriteRaw("a.KR2", lines("1", "x"));
    const std::string b = WriteRaw("b.DN2", lines("2", "y"));
    RunCompare(ID_COMPARE_DOCS, {a, b});
    EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
    EXPECT_EQ(Indices(2, GROUP_SN), (std::vector<std::string>{"0"}));
    EXPECT_EQ(Indices(2, GROUP_ON), (std::vector<std::string>{"23"}));
    // Joining the two cells checks both the values and their sides: "x" from the first file must
    // stand before "y" from the second.
    EXPECT_EQ(g_strOnDocsCompare[0][2] + g_strOnDocsCompare[0][3], "xy");
    EXPECT_EQ(g_nDocKind, DOC_DOC_VS_DOC);
    EXPECT_EQ(g_strSeries, "");
    EXPECT_EQ(g_strModel, "M");
    EXPECT_NE(View(), nullptr);
}

// A slot's file as the browse button reads it.
struct BrowseCase {
    // Serves as the file name too. The part before the dot is one letter, which the test takes as
    // the expected title.
    const char* name;
    std::vector<std::string> lines;
    const char* box;      // the refusal, or nullptr
    const char* series;   // what the slot then holds
    // The group, index and value name one sample to look up in the slot. They are not looked at
    // when a refusal is expected.
    ParameterGroup nGroup;
    int nIndex;
    const char* value;
};

TEST_F(CompareDocsTest, TheBrowseButtonReadsTheFileByItsThirdLine)
{
    // A 4600VT file has its 79 Pn values straight after the four leading lines, so value i is at
    // line index 4 + i.
    std::vector<std::string> vt = {"h", "0", "4600VT", "QXWVLRZE0002YR"};
    for (int i = 0; i < 79; ++i)
        vt.push_back("p" + std::to_string(i));
    std::vector<std::string> krAsVT = vt;
    std::vector<std::string> kr = {"h", "0", "4600KR", "QXWKLPZC0015UW"};
    for (int i = 0; i < 210; ++i)
        kr.push_back("v" + std::to_string(i));
    // In the 4600KR rows the groups follow one another: v0 to v66 are Sn, v67 is the first Cn
    // value and v209 is On index 23. A file that ends after the model is still accepted, and its
    // values read as empty text.
    const BrowseCase cases[] = {
        // Pn-78 is the 83rd line.
        {"a.VT2", vt, nullptr, "4600VT", GROUP_PN, 78, "p78"},
        // The extension need not match the series inside.
        {"b.KR2", krAsVT, nullptr, "4600VT", GROUP_PN, 0, "p0"},
        {"c.VT2", kr, nullptr, "4600KR", GROUP_ON, 23, "v209"},
        {"d.HL3", kr, nullptr, "4600KR", GROUP_CN, 0, "v67"},
        // Four lines: series and model, every value "".
        {"e.DN2", {"h", "0", "4600DN", "QXWDLPZE0002UW"}, nullptr, "4600DN", GROUP_SN, 0, ""},
        // The extension in lower case is refused.
        {"f.kr2", kr, "文档格式不正确，无法打开！", "", GROUP_SN, 0, ""},
        {"noext", kr, "文档格式不正确，无法打开！", "", GROUP_SN, 0, ""},
    };
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteRaw(c.name, c.lines);
        // A new dialog object for each case starts with empty slots. It outlives its window, so
        // the slot can still be examined after DoModal returns.
        CCompareDocsDlg dlg;
        m_driver.ClearBoxes();
        m_driver.OnDialog(IDD_COMPARE_DOCS, [&](CDialog& d) {
            EXPECT_TRUE(m_driver.Click(d, IDC_COMPARE_BROWSE1));
            EXPECT_EQ(d.GetDlgItem(IDC_COMPARE_PATH1)->GetWindowText(), c.box ? "" : path);
            EXPECT_TRUE(m_driver.Click(d, IDCANCEL));
        });
        // The file and the box answer must be queued before DoModal, which does not return until
        // the handler has clicked Cancel.
        m_driver.AnswerFile(path);
        if (c.box)
            m_driver.AnswerBox(IDOK);
        dlg.DoModal();
        ASSERT_EQ(m_driver.Boxes().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(m_driver.Boxes()[0].text, c.box);
            EXPECT_EQ(dlg.m_slots[0].m_strPath, "");
            continue;
        }
        EXPECT_EQ(dlg.m_slots[0].m_strSeries, c.series);
        EXPECT_EQ(dlg.m_slots[0].m_strModel, c.lines[3]);
        EXPECT_EQ(dlg.m_slots[0].Value(c.nGroup, c.nIndex), c.value);
        EXPECT_EQ(dlg.m_slots[0].m_strTitle, std::string(c.name).substr(0, 1));
    }
    // The file dialog: the four parameter documents, as an open dialog.
    ASSERT_FALSE(m_driver.FileDialogs().empty());
    EXPECT_TRUE(m_driver.FileDialogs().back().bOpen);
    EXPECT_EQ(m_driver.FileDialogs().back().filter,
              "4600VT Files (*.VT2)|*.VT2|4600KR Files (*.KR2)|*.KR2|4600DN Files (*.DN2)|*.DN2|4700HL Files (*.HL3)|*.HL3|");
}

TEST_F(CompareDocsTest, APickReplacesWhatItReadsAndARefusedOrCancelledPickKeepsTheSlot)
{
    std::vector<std::string> vt = {"h", "0", "4600VT", "QXWVLRZE0002YR"};
    for (int i = 0; i < 79; ++i)
        vt.push_back("p" + std::to_string(i));
    std::vector<std::string> kr = {"h", "0", "4600KR", "QXWKLPZC0015UW"};
    for (int i = 0; i < 210; ++i)
        kr.push_back("v" + std::to_string(i));
    // A file name of the OS (UTF-8) gives a title of the program's texts (GBK).
    const std::string pathVT = WriteRaw(u8"一号泵.station.VT2", vt);
    // The same slot takes a 4600VT file first and a 4600KR file last. The two fill different
    // groups, which shows what a pick overwrites and what it leaves alone.
    const std::string pathKR = WriteRaw("fan.KR2", kr);
    const std::string pathHeld = WriteRaw("held.KR2", kr);
    // Stays open until the test ends. A document file held by one open can't be opened by another,
    // which is what makes the third click fail.
    CDocumentFile holder;
    ASSERT_TRUE(holder.OpenForRead(pathHeld));

    CCompareDocsDlg dlg;
    m_driver.OnDialog(IDD_COMPARE_DOCS, [&](CDialog& d) {
        EXPECT_TRUE(m_driver.Click(d, IDC_COMPARE_BROWSE2));
        EXPECT_EQ(dlg.m_slots[1].m_strTitle, "一号泵.station");
        EXPECT_TRUE(m_driver.Click(d, IDC_COMPARE_BROWSE2));  // cancelled
        EXPECT_TRUE(m_driver.Click(d, IDC_COMPARE_BROWSE2));  // held by another open
        // The edit box shows the path converted to GBK, while the slot keeps the path as the file
        // dialog gave it. The two texts differ for this name, so the slot's path and not the box's
        // text is the one to open.
        EXPECT_EQ(d.GetDlgItem(IDC_COMPARE_PATH2)->GetWindowText(), Utf8ToGbk(pathVT));
        EXPECT_EQ(dlg.m_slots[1].m_strPath, pathVT);
        EXPECT_EQ(dlg.m_slots[1].m_strTitle, "一号泵.station");
        EXPECT_TRUE(m_driver.Click(d, IDC_COMPARE_BROWSE2));
        EXPECT_EQ(d.GetDlgItem(IDC_COMPARE_PATH2)->GetWindowText(), pathKR);
        // The box is read-only: only the button fills it.
        EXPECT_TRUE(dynamic_cast<CEdit*>(d.GetDlgItem(IDC_COMPARE_PATH2))->IsReadOnly());
        EXPECT_TRUE(m_driver.Click(d, IDCANCEL));
    });
    // Four clicks use these in turn: a file, a cancel, a held file with its box, and a file.
    // Cancelling shows no message, so one box is expected in all.
    m_driver.AnswerFile(pathVT).CancelFile().AnswerFile(pathHeld).AnswerBox(IDOK).AnswerFile(pathKR);
    dlg.DoModal();
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "无法打开文档！");
    EXPECT_EQ(m_driver.Boxes()[0].icon, UINT(MB_ICONERROR));
    // A folder named like a document is no file to open.
    const std::string folder = m_dir + "/folder.KR2";
    // The folder's name has a valid extension, so it gets past the check of the name and fails at
    // the opening, with that message instead of the one about the format.
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    m_driver.ClearBoxes();
    // The same dialog object runs again, so the slots still hold the picks of the first run.
    m_driver.OnDialog(IDD_COMPARE_DOCS, [&](CDialog& d) {
        EXPECT_TRUE(m_driver.Click(d, IDC_COMPARE_BROWSE2));
        EXPECT_TRUE(m_driver.Click(d, IDCANCEL));
    });
    m_driver.AnswerFile(folder).AnswerBox(IDOK);
    dlg.DoModal();
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "无法打开文档！");
    EXPECT_EQ(m_driver.Boxes()[0].icon, UINT(MB_ICONERROR));
    EXPECT_EQ(dlg.m_slots[1].m_strPath, pathKR);
    // The slot is now a mixture: Sn to On come from the 4600KR pick, while Pn still has the values
    // of the 4600VT pick before it. The refused folder changed none of them.
    const CCompareDocSlot& slot = dlg.m_slots[1];
    EXPECT_EQ(slot.m_strSeries, "4600KR");
    EXPECT_EQ(slot.m_strTitle, "fan");
    EXPECT_EQ(slot.Value(GROUP_SN, 0), "v0");
    EXPECT_EQ(slot.Value(GROUP_PN, 5), "p5") << "the groups a pick does not read keep the older values";
    // The file is closed again: another open may hold it.
    CDocumentFile again;
    EXPECT_TRUE(again.OpenForRead(pathKR));
}

// Closing the window by its close box is not the same as Cancel: Cancel leaves the compare tables
// alone, while the close box empties the cells that a comparison may write.
TEST_F(CompareDocsTest, TheCloseBoxEmptiesWhatOKWritesAndCancelTouchesNothing)
{
    ASSERT_TRUE(Start());
    // Every cell, title rows included, gets a marker first, so a cell that was emptied can be told
    // from one that was not touched.
    for (int g = 0; g < GROUP_COUNT; ++g)
        for (int r = 0; r <= GroupSize(g); ++r)
            for (int s = 0; s < 5; ++s)
                g_paramStore.DocsCompare(g).SetAt(r, s, "x");
    m_driver.OnDialog(IDD_COMPARE_DOCS, [&](CDialog& d) { EXPECT_TRUE(m_driver.Click(d, IDCANCEL)); });
    Main()->SendMessage(WM_COMMAND, ID_COMPARE_DOCS);
    EXPECT_EQ(g_strSnDocsCompare[3][2], "x");

    m_driver.OnDialog(IDD_COMPARE_DOCS, [&](CDialog& d) { EXPECT_TRUE(m_driver.Close(d)); });
    Main()->SendMessage(WM_COMMAND, ID_COMPARE_DOCS);
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const CTextTable t = g_paramStore.DocsCompare(g);
        // Pn-76 and Pn-77 take no part, so at most 79 - 2 = 77 Pn rows can be written, rows 0 to
        // 76.
        const int nRows = g == GROUP_PN ? 77 : GroupSize(g);
        for (int r = 0; r < nRows; ++r) {
            EXPECT_EQ(t.GetAt(r, 0) + t.GetAt(r, 1), "xx");
            // Only the columns from 2 on are emptied in the record rows; columns 0 and 1 keep
            // their markers. In the title row just columns 2 and 3 are emptied, since column 4
            // holds no title.
            EXPECT_EQ(t.GetAt(r, 2) + t.GetAt(r, 3) + t.GetAt(r, 4), "") << g << " " << r;
        }
        EXPECT_EQ(t.GetAt(GroupSize(g), 2) + t.GetAt(GroupSize(g), 3), "");
        EXPECT_EQ(t.GetAt(GroupSize(g), 4), "x");
    }
    EXPECT_EQ(g_strPnDocsCompare[77][2], "x") << "rows past the most a comparison writes stay";
    EXPECT_EQ(g_nDocKind, DOC_NONE);
    EXPECT_EQ(View(), nullptr);
}

}  // namespace
