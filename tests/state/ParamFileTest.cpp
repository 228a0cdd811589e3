#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "tests/app/AppTestState.h"

namespace {
using ParamFileTest = AppStateTest;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

bool Exists(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// The lines of a file that must end every line with CR LF.
std::vector<std::string> CrLfLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find("\r\n", pos);
        EXPECT_NE(end, std::string::npos) << "unterminated last line";
        if (end == std::string::npos)
            break;
        lines.push_back(bytes.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

std::string FileOf(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const auto& l : lines)
        bytes += l + "\r\n";
    return bytes;
}

// A recognisable GBK text for every text of the store.
std::string ValueText(int g, int i)
{
    return "值" + std::to_string(g) + "." + std::to_string(i);
}
std::string CompareText(int k, int g, int r, int s)
{
    return "比" + std::to_string(k) + "." + std::to_string(g) + "." + std::to_string(r) + "." + std::to_string(s);
}

void FillStore()
{
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const CTextArray v = g_paramStore.Values(g);
        for (int i = 0; i < v.GetSize(); ++i)
            v[i] = ValueText(g, i);
        for (int k = 1; k <= 3; ++k) {
            const CTextTable t = g_paramStore.Compare(k, g);
            for (int r = 0; r < t.GetRowCount(); ++r)
                for (int s = 0; s < t.GetStringCount(); ++s)
                    t[r][s] = CompareText(k, g, r, s);
        }
    }
}

struct FileCase {
    const char* series;
    int kind;
    size_t lines;
};

const FileCase kFileCases[] = {
    {"4600KR", 0, 214}, {"4600DN", 0, 214}, {"4700HL", 0, 214}, {"4600VT", 0, 83},
    {"4600KR", 1, 764}, {"4600DN", 1, 764}, {"4700HL", 1, 864}, {"4600VT", 1, 324},
    {"4600KR", 2, 574}, {"4600DN", 2, 574}, {"4700HL", 2, 649}, {"4600VT", 2, 244},
    {"4600KR", 3, 954}, {"4600DN", 3, 954}, {"4700HL", 3, 1079}, {"4600VT", 3, 404},
};

// Groups a compare body of the series covers, and the texts written of each row.
std::vector<int> CompareGroups(const std::string& series)
{
    if (series == "4600VT")
        return {GROUP_PN};
    if (series == "4700HL")
        return {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON};
    return {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN};
}
std::vector<int> WrittenStrings(int kind)
{
    if (kind == 1)
        return {0, 1, 2, 3};
    if (kind == 2)
        return {2, 3, 4};
    return {2, 3, 4, 5, 6};
}
}  // namespace

TEST_F(ParamFileTest, EverySeriesAndKindWritesItsLinesAndReadsThemBack)
{
    for (const FileCase& c : kFileCases) {
        SCOPED_TRACE(std::string(c.series) + " kind " + std::to_string(c.kind));
        Restart();
        m_recent.clear();
        const std::string ext = CParamFile::GetExtension(c.series, c.kind);
        const std::string path = PathOf(std::string(u8"文档") + c.series + "." + ext);
        FillStore();
        g_strSeries = c.series;
        g_strModel = "4600KR-0050YR";
        g_nDocKind = c.kind;
        g_bModified = 1;

        ASSERT_EQ(CParamFile::Write(path, c.kind), 1);
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(g_bModified, 0);
        EXPECT_EQ(g_strDocPath, path);
        EXPECT_EQ(g_strDocTitle, std::string("文档") + c.series);
        EXPECT_EQ(g_bDocFileOpen, 1);
        EXPECT_EQ(m_recent, std::vector<std::string>{path});
        {
            CDocumentFile other;
            EXPECT_FALSE(other.OpenForRead(path)) << "held while the document is open";
        }
        CloseDocumentFile();

        const std::string bytes = ReadBytes(path);
        const std::vector<std::string> lines = CrLfLines(bytes);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0], "KR/VT/DN/HL Parvitune Ver:1.0");
        EXPECT_EQ(lines[1], std::to_string(c.kind));
        EXPECT_EQ(lines[2], c.series);
        EXPECT_EQ(lines[3], "4600KR-0050YR");

        // Body, by the line numbers of the format (line n is lines[n - 1]).
        if (c.kind == 0 && std::string(c.series) == "4600VT") {
            for (int k = 0; k <= 78; ++k)
                ASSERT_EQ(lines[5 + k - 1], ValueText(GROUP_PN, k)) << "Pn-" << k;
        } else if (c.kind == 0) {
            const int first[] = {5, 72, 135, 152, 191};  // line of Sn-01, Cn-01, An-01, Bn-01, On-01
            for (int g = GROUP_SN; g <= GROUP_ON; ++g)
                for (int i = 0; i < GroupSize(g); ++i)
                    ASSERT_EQ(lines[first[g] + i - 1], ValueText(g, i)) << g << " " << i;
        } else {
            const std::vector<int> strings = WrittenStrings(c.kind);
            const int s = int(strings.size());
            int groupRow = 0;  // rows of the groups before this one
            for (int g : CompareGroups(c.series)) {
                for (int r = 0; r <= GroupSize(g); ++r)
                    for (int j = 0; j < s; ++j)
                        ASSERT_EQ(lines[5 + (groupRow + r) * s + j - 1], CompareText(c.kind, g, r, strings[j]))
                            << g << " row " << r << " text " << strings[j];
                groupRow += GroupSize(g) + 1;
            }
        }

        // Read back into an emptied store; texts the file does not cover keep what they hold.
        ResetDocumentState();
        g_strSeries = std::string(c.series) == "4600KR" ? "4600VT" : "4600KR";
        g_bNewDocument = 1;
        g_bModified = 1;  // left over from the previous document
        const std::string uncovered = c.kind == 0 ? ValueText(GROUP_SN, 0) : "kept";
        if (c.kind == 0 && std::string(c.series) == "4600VT")
            g_strSnValues[0] = uncovered;
        if (c.kind != 0)
            g_paramStore.Compare(c.kind, GROUP_PN == CompareGroups(c.series)[0] ? GROUP_SN : GROUP_PN)[0][1] = uncovered;
        if (c.kind >= 2)
            g_paramStore.Compare(c.kind, CompareGroups(c.series)[0])[0][0] = "名称";  // names are not stored

        ASSERT_EQ(CParamFile::Read(path), 1);
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(g_nDocKind, c.kind);
        EXPECT_EQ(g_strSeries, c.series);
        EXPECT_EQ(g_strModel, "4600KR-0050YR");
        EXPECT_EQ(g_strActivity, ACTIVITY_OPEN_DOCUMENT);
        EXPECT_EQ(g_strDocTitle, std::string("文档") + c.series);
        EXPECT_EQ(g_strDocPath, path);
        EXPECT_EQ(g_bNewDocument, 0);
        EXPECT_EQ(g_bDocFileOpen, 1);
        EXPECT_EQ(g_bModified, 0);
        EXPECT_EQ(m_recent, (std::vector<std::string>{path, path}));
        if (c.kind == 0) {
            const bool vt = std::string(c.series) == "4600VT";
            for (int g = vt ? GROUP_PN : GROUP_SN; g <= (vt ? GROUP_PN : GROUP_ON); ++g)
                for (int i = 0; i < GroupSize(g); ++i)
                    ASSERT_EQ(g_paramStore.Values(g)[i], ValueText(g, i));
            if (vt)
                EXPECT_EQ(g_strSnValues[0], uncovered);
            else
                EXPECT_EQ(g_strPnValues[0], "");
        } else {
            for (int g : CompareGroups(c.series))
                for (int r = 0; r <= GroupSize(g); ++r)
                    for (int s : WrittenStrings(c.kind))
                        ASSERT_EQ(g_paramStore.Compare(c.kind, g)[r][s], CompareText(c.kind, g, r, s));
            const int other = CompareGroups(c.series)[0] == GROUP_PN ? GROUP_SN : GROUP_PN;
            EXPECT_EQ(g_paramStore.Compare(c.kind, other)[0][1], uncovered);
            if (c.kind >= 2) {
                EXPECT_EQ(g_paramStore.Compare(c.kind, CompareGroups(c.series)[0])[0][0], "名称");
            }
            EXPECT_EQ(g_strSnValues[0], "");
        }
        {
            CDocumentFile other;
            EXPECT_FALSE(other.OpenForRead(path)) << "held while the document is open";
        }

        // Saving what was read gives the same bytes.
        const std::string again = PathOf(std::string("again.") + ext);
        ASSERT_EQ(CParamFile::Write(again, c.kind), 1);
        CloseDocumentFile();
        EXPECT_EQ(ReadBytes(again), bytes);
    }
}

TEST_F(ParamFileTest, GbkNamesAndTitlesSurviveAReadAndSaveByteForByte)
{
    // A drive compare and a document compare as earlier versions wrote them, with GBK names,
    // extended GBK, trail bytes equal to '\', blanks and tabs: bytes are never touched.
    std::vector<std::string> kr(4 + 760);
    kr[0] = "KR/VT/DN/HL Parvitune Ver:1.0";
    kr[1] = "1";
    kr[2] = "4600KR";
    kr[3] = "4600KR-0050YR";
    const std::vector<std::string> row0 = {"频率指令 別", "Sn-01", "0\t", "1 "};
    const std::vector<std::string> header = {"名称描述", "参数No.", "出厂设定", "站别_05"};
    for (int j = 0; j < 4; ++j) {
        kr[4 + j] = row0[size_t(j)];
        kr[4 + 67 * 4 + j] = header[size_t(j)];  // Sn row N
    }
    kr[4 + 68 * 4] = "\x81\x5C\x95\x5C\xFE\xFE";  // Cn row 0 name

    std::vector<std::string> hl(4 + 645);
    hl[0] = "KR/VT/DN/HL Parvitune Ver:1.0";
    hl[1] = "2";
    hl[2] = "4700HL";
    hl[3] = "";
    hl[4] = "";  // value A empty: the row still takes part by its index
    hl[5] = "60.0";
    hl[6] = "0";
    hl[4 + 67 * 3] = "旧文档";      // Sn row N: the names of documents A and B
    hl[4 + 67 * 3 + 1] = "新文档";
    hl[4 + 214 * 3] = "变频器甲";   // On row N
    hl[4 + 214 * 3 + 1] = "变频器乙";

    const struct {
        std::vector<std::string> lines;
        const char* name;
        const char* title;
        int kind;
    } cases[] = {
        {kr, u8"比较文件.mkr", "比较文件", 1},
        {hl, u8"文档比较.mhl", "文档比较", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Restart();
        const std::string original = FileOf(c.lines);
        const std::string path = PathOf(std::string(u8"原") + c.name);
        WriteBytes(path, original);
        ASSERT_EQ(CParamFile::Read(path), 1);
        EXPECT_EQ(g_nDocKind, c.kind);
        EXPECT_EQ(g_strDocTitle, std::string("原") + c.title);
        if (c.kind == 1) {
            EXPECT_EQ(g_strSnDriveCompare[0][0], "频率指令 別");
            EXPECT_EQ(g_strSnDriveCompare[67][3], "站别_05");
            EXPECT_EQ(g_strCnDriveCompare[0][0], "\x81\x5C\x95\x5C\xFE\xFE");
            EXPECT_EQ(g_paramStore.CountCompareRows(1, GROUP_SN), 1);
        } else {
            EXPECT_EQ(g_strSnDocsCompare[67][2], "旧文档");
            EXPECT_EQ(g_strOnDocsCompare[24][3], "变频器乙");
            EXPECT_EQ(g_paramStore.CountCompareRows(2, GROUP_SN), 1);
        }
        const std::string saved = PathOf(c.name);
        ASSERT_EQ(CParamFile::Write(saved, g_nDocKind), 1);
        EXPECT_EQ(g_strDocTitle, c.title);
        CloseDocumentFile();
        EXPECT_EQ(ReadBytes(saved), original);
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ParamFileTest, MissingLinesReadAsEmptyTexts)
{
    const struct {
        const char* content;
        int kind;
    } cases[] = {
        {"KR/VT/DN/HL Parvitune Ver:1.0\r\n0\r\n4600KR\r\n\r\n", 0},
        {"KR/VT/DN/HL Parvitune Ver:1.0\r\n3\r\n4700HL\r\n4700HL-0100UW\r\n", 3},
        {"\r\n0\r\n4600VT", 0},  // no model line, last line without its end
        {"x\r\n2\r\n4600DN\r\nm\r\n5.0\r\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        Restart();
        for (int g = 0; g < GROUP_COUNT; ++g) {
            for (int i = 0; i < GroupSize(g); ++i)
                g_paramStore.Values(g)[i] = "junk";
            const CTextTable t = g_paramStore.Compare(c.kind == 0 ? 1 : c.kind, g);
            for (int r = 0; r < t.GetRowCount(); ++r)
                for (int s = 0; s < t.GetStringCount(); ++s)
                    t[r][s] = "junk";
        }
        const std::string path = PathOf("short.doc");
        WriteBytes(path, c.content);
        ASSERT_EQ(CParamFile::Read(path), 1);
        EXPECT_EQ(g_nDocKind, c.kind);
        if (c.kind == 0) {
            const bool vt = g_strSeries == "4600VT";
            for (int g = vt ? GROUP_PN : GROUP_SN; g <= (vt ? GROUP_PN : GROUP_ON); ++g)
                for (int i = 0; i < GroupSize(g); ++i)
                    ASSERT_EQ(g_paramStore.Values(g)[i], "") << g << " " << i;
            EXPECT_EQ(g_strModel, "");
        } else {
            const int first = c.kind == 2 ? 1 : 0;  // the kind-2 file holds one text
            int n = 0;
            for (int g : CompareGroups(g_strSeries))
                for (int r = 0; r <= GroupSize(g); ++r)
                    for (int s : WrittenStrings(c.kind))
                        if (n++ >= first) {
                            ASSERT_EQ(g_paramStore.Compare(c.kind, g)[r][s], "") << g << " " << r << " " << s;
                        }
            if (c.kind == 2) {
                EXPECT_EQ(g_strSnDocsCompare[0][2], "5.0");
            }
            EXPECT_EQ(g_paramStore.CountCompareRows(c.kind, GROUP_SN), 0);
        }
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ParamFileTest, KindLineReadsAsAtoiDoes)
{
    const struct {
        const char* line;
        int kind;
    } cases[] = {{"x", 0}, {"", 0}, {" 2abc", 2}, {"+3", 3}, {"1.9", 1}, {"\t0", 0}, {"-0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Restart();
        const std::string path = PathOf("kind.DN2");
        WriteBytes(path, std::string("KR/VT/DN/HL Parvitune Ver:1.0\r\n") + c.line + "\r\n4600DN\r\n\r\n");
        ASSERT_EQ(CParamFile::Read(path), 1);
        EXPECT_EQ(g_nDocKind, c.kind);
        EXPECT_EQ(g_strSeries, "4600DN");
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ParamFileTest, RefusedFilesShowCannotOpenAndChangeNothing)
{
    const std::string locked = PathOf("locked.KR2");
    WriteBytes(locked, "KR/VT/DN/HL Parvitune Ver:1.0\r\n0\r\n4600KR\r\n\r\n");
    CDocumentFile holder;
    ASSERT_TRUE(holder.OpenForRead(locked));
    // A line longer than a document can hold: in the body after values already read, and in the
    // header.
    const std::string longLine(CDocumentFile::kMaxLineBytes + 1, '9');
    const std::string longBody = "KR/VT/DN/HL Parvitune Ver:1.0\r\n0\r\n4600VT\r\nm2\r\n1\r\n" + longLine + "\r\n2\r\n";
    const std::string longModel = "KR/VT/DN/HL Parvitune Ver:1.0\r\n0\r\n4600VT\r\n" + longLine + "\r\n";

    const struct {
        const char* what;
        std::string path;
        const char* content;  // nullptr: leave the path as it is
    } cases[] = {
        {"kind 7", PathOf("k7.KR2"), "KR/VT/DN/HL Parvitune Ver:1.0\r\n7\r\n4600KR\r\n\r\n"},
        {"kind -1", PathOf("km1.KR2"), "KR/VT/DN/HL Parvitune Ver:1.0\r\n-1\r\n4600KR\r\n\r\n"},
        {"kind beyond int", PathOf("kbig.KR2"), "h\r\n99999999999999999999\r\n4600KR\r\n\r\n"},
        {"series 4600XX", PathOf("xx.KR2"), "KR/VT/DN/HL Parvitune Ver:1.0\r\n0\r\n4600XX\r\n\r\n"},
        {"series in lower case", PathOf("lc.KR2"), "KR/VT/DN/HL Parvitune Ver:1.0\r\n0\r\n4600kr\r\n\r\n"},
        {"no series line", PathOf("two.KR2"), "KR/VT/DN/HL Parvitune Ver:1.0\r\n0\r\n"},
        {"empty file", PathOf("empty.KR2"), ""},
        {"missing file", PathOf("none.KR2"), nullptr},
        {"a folder", m_dir, nullptr},
        {"locked by another open", locked, nullptr},
        {"a value line too long", PathOf("longbody.VT2"), longBody.c_str()},
        {"the model line too long", PathOf("longmodel.VT2"), longModel.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.content)
            WriteBytes(c.path, c.content);
        // An open document whose state must survive the refusal.
        g_strActivity = ACTIVITY_READ_FROM_DRIVE;
        g_strDocTitle = "旧";
        g_nDocKind = 1;
        g_strSeries = "4600VT";
        g_strModel = "m";
        g_strDocPath = PathOf("old.mvt");
        g_bNewDocument = 1;
        g_strPnDriveCompare[0][0] = "kept";
        g_strPnValues[0] = g_strPnValues[1] = g_strPnValues[2] = "kept";
        m_boxes.clear();

        EXPECT_EQ(CParamFile::Read(c.path), 0);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, "无法打开文档！");
        EXPECT_EQ(m_boxes[0].type, UINT(MB_OK | MB_ICONERROR));
        EXPECT_EQ(g_strActivity, ACTIVITY_READ_FROM_DRIVE);
        EXPECT_EQ(g_strDocTitle, "旧");
        EXPECT_EQ(g_nDocKind, 1);
        EXPECT_EQ(g_strSeries, "4600VT");
        EXPECT_EQ(g_strModel, "m");
        EXPECT_EQ(g_strDocPath, PathOf("old.mvt"));
        EXPECT_EQ(g_bNewDocument, 1);
        EXPECT_EQ(g_strPnDriveCompare[0][0], "kept");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g_strPnValues[i], "kept") << i;
        EXPECT_TRUE(m_recent.empty());
        EXPECT_FALSE(g_fileDoc.IsOpen());
        EXPECT_EQ(g_bDocFileOpen, 0);
        if (c.content) {
            CDocumentFile again;
            EXPECT_TRUE(again.OpenForRead(c.path)) << "a refused file is not left locked";
        }
    }
}

TEST_F(ParamFileTest, ReadingAnotherFileReleasesTheOldOne)
{
    const std::string a = PathOf("a.KR2"), b = PathOf("b.VT2");
    ASSERT_EQ(CParamFile::Write(a, 0), 1);
    g_strSeries = "4600VT";
    {
        CDocumentFile file;
        ASSERT_TRUE(file.CreateForWrite(b));
        file.WriteLine("KR/VT/DN/HL Parvitune Ver:1.0");
        file.WriteLine("0");
        file.WriteLine("4600VT");
    }
    ASSERT_EQ(CParamFile::Read(b), 1);
    CDocumentFile other;
    EXPECT_TRUE(other.OpenForRead(a));
    EXPECT_FALSE(other.OpenForRead(b));
    // Saving over the file the document holds works: it is released first.
    ASSERT_EQ(CParamFile::Write(b, 0), 1);
    EXPECT_EQ(CrLfLines(ReadBytes(b)).size(), 83u);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ParamFileTest, FailedSaveShowsCannotSaveAndChangesNoState)
{
    const std::string held = PathOf("held.KR2");
    WriteBytes(held, "another program's file\r\n");
    CDocumentFile holder;
    ASSERT_TRUE(holder.OpenForRead(held));

    const struct {
        const char* what;
        std::string path;
        int kind;
        const char* series;
        bool created;  // the path exists after the attempt
    } cases[] = {
        {"kind 7 writes nothing", PathOf("k7.KR2"), 7, "4600KR", false},
        {"kind -1 writes nothing", PathOf("km1.KR2"), -1, "4600KR", false},
        {"unknown series writes nothing", PathOf("xx.KR2"), 0, "4600XX", false},
        {"missing folder", PathOf("none/a.KR2"), 0, "4600KR", false},
        {"held by another open", held, 0, "4600KR", true},
        {"device that takes no bytes", "/dev/full", 0, "4600KR", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.path == "/dev/full" && !Exists("/dev/full"))
            continue;
        g_strSeries = c.series;
        g_bModified = 1;
        g_strDocTitle = "旧文档";
        g_strDocPath = PathOf("old.KR2");
        ASSERT_TRUE(g_fileDoc.CreateForWrite(g_strDocPath));
        g_bDocFileOpen = 1;
        m_boxes.clear();

        EXPECT_EQ(CParamFile::Write(c.path, c.kind), 0);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text, "无法保存文档！");
        EXPECT_EQ(m_boxes[0].type, UINT(MB_OK | MB_ICONERROR));
        EXPECT_EQ(g_bModified, 1);
        EXPECT_EQ(g_strDocTitle, "旧文档");
        EXPECT_EQ(g_strDocPath, PathOf("old.KR2"));
        EXPECT_EQ(g_strSeries, c.series);
        EXPECT_TRUE(m_recent.empty());
        EXPECT_FALSE(g_fileDoc.IsOpen()) << "the old document file is closed first";
        EXPECT_EQ(g_bDocFileOpen, 0);
        EXPECT_EQ(Exists(c.path), c.created);
    }
    EXPECT_EQ(ReadBytes(held), "another program's file\r\n") << "a held file is never emptied";
}

TEST_F(ParamFileTest, ExtensionsAndTitlesFollowSeriesKindAndPath)
{
    const struct {
        const char* series;
        const char* param;
        const char* compare;
    } cases[] = {{"4600KR", "KR2", "mkr"}, {"4600VT", "VT2", "mvt"}, {"4600DN", "DN2", "mdn"}, {"4700HL", "HL3", "mhl"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CParamFile::GetExtension(c.series, 0), c.param);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(CParamFile::GetExtension(c.series, k), c.compare);
        EXPECT_EQ(CParamFile::GetExtension(c.series, 4), "");
        EXPECT_EQ(CParamFile::GetExtension(c.series, -1), "");
    }
    EXPECT_EQ(CParamFile::GetExtension("4600XX", 0), "");

    EXPECT_EQ(CParamFile::GetFileTitle(std::string(u8"/home/u/参数表.KR2")), "参数表");
    EXPECT_EQ(CParamFile::GetFileTitle("/a/b.c/name"), "name");
    EXPECT_EQ(CParamFile::GetFileTitle("/a/x.y.mkr"), "x.y");
    EXPECT_EQ(CParamFile::GetFileTitle("/a/.KR2"), "");
    EXPECT_EQ(CParamFile::GetFileTitle("plain.HL3"), "plain");
    EXPECT_EQ(CParamFile::GetFileName("/a/b.c/x.y.mkr"), "x.y.mkr");
}
