// Every heading and cell of every printed list, as the program fills and lays them out, stands
// whole and clear of the table's lines: the compare lists of the three kinds and the parameter
// lists, of 4600VT and the other series, with and without the title block, on an A4 sheet and on
// the printable area of a file target.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ListJobFixture.h"
#include "pages/ParameterTable.h"
#include "print/PrintTables.h"
#include "print/VTParamListRows.h"
#include "state/DocumentState.h"
#include "state/DriveContext.h"
#include "state/ParameterStore.h"
#include "platform/sys/Gbk.h"

namespace {

// Nearer than half a millimetre, a text reads as touching the line.
constexpr int kClear = 5;

// Titles of compared documents as file titles come: one longer than a narrow value column holds.
const char* const kTitleA = "一号泵站变频器";
const char* const kTitleB = "B2";
// The one text put into the value cells, so Document() has to allow only this text for them.
const char* const kValue = "-999.99";

// Document() fills the process state for one case and returns the texts its cells may show,
// PrintAll() lays the list out, and Touches() measures each recorded text against the recorded
// lines. ExpectedHeadings() has to agree with the title texts that Document() writes.
class PrintedTextsTest : public ListJobFixture {
protected:
    // The document of the case, with its grids' widths as a laid-out page leaves them, every
    // parameter of every group compared (kinds 1 to 3) and the headings as the comparisons write
    // them. Returns the texts its cells may show.
    std::set<std::string> Document(int nKind, const char* pszSeries, const char* pszModel)
    {
        // One test runs through many cases, so rows and titles of the case before must go first.
        // Kind, series and model are set next, because CurrentDriveContext() below depends on
        // them.
        ResetProcessState();
        g_nDocKind = nKind;
        g_strSeries = pszSeries;
        g_strModel = pszModel;
        const DriveSeries nSeries = SeriesFromText(g_strSeries);
        // The lead group holds the saved column widths and the row of titles: Pn for 4600VT, Sn
        // for the others.
        const ParameterGroup nLead = nSeries == SERIES_4600VT ? GROUP_PN : GROUP_SN;
        // One width for each printed column: five for the parameter list, six for two documents
        // against the defaults, four for the other two kinds. The numbers must match the headings
        // ExpectedHeadings() gives for the kind.
        const std::vector<int> saved = nKind == DOC_PARAMETERS         ? std::vector<int>{160, 50, 70, 60, 60}
                                       : nKind == DOC_DOC_VS_DEFAULTS ? std::vector<int>{190, 70, 70, 90, 90, 90}
                                                                      : std::vector<int>{170, 50, 90, 90};
        std::copy(saved.begin(), saved.end(), m_lists.m_nSavedColWidths[nLead]);

        std::set<std::string> texts = {kValue};
        const DriveContext ctx = CurrentDriveContext();
        if (nKind == DOC_PARAMETERS) {
            for (int g = 0; g < GROUP_COUNT; ++g) {
                CTextArray values = g_paramStore.Values(g);
                for (int i = 0; i < values.GetSize(); ++i)
                    values.SetAt(i, kValue);
                // The table is empty for groups that are not printed, and for 4600VT, whose texts
                // come from BuildVTParamListRows() below.
                for (const ParameterDescriptor& row : BuildPrintTable(ctx, ParameterGroup(g)))
                    texts.insert({row.strName, row.strCode, row.strRange, row.strDefault});
            }
            for (const std::vector<std::string>& row : BuildVTParamListRows())
                texts.insert(row.begin(), row.end());
            return texts;
        }
        for (int g = 0; g < GROUP_COUNT; ++g) {
            // Groups the series does not have get no rows, so none of their texts are allowed on
            // the page.
            if (!SeriesHasGroup(nSeries, ParameterGroup(g)))
                continue;
            const std::vector<ParameterDescriptor> params = GetParameterList(ctx, ParameterGroup(g));
            const CTextTable rows = g_paramStore.Compare(nKind, g);
            // The smaller of the two limits, so that no row is filled beyond the parameters or
            // beyond what the comparison prints.
            const int nRows = std::min<int>(int(params.size()), ComparePrintBound(g));
            // The last column of a comparison row holds the parameter's index, and the columns
            // from 2 up to it hold the values.
            const int nIndex = CParameterStore::GetCompareStringCount(nKind) - 1;
            for (int i = 0; i < nRows; ++i) {
                texts.insert({params[size_t(i)].strName, params[size_t(i)].strCode});
                // This kind carries name and code in the row itself. The others get only the index
                // i in the last column, yet name and code are among the allowed texts for them
                // too.
                if (nKind == DOC_DRIVE_VS_DEFAULTS) {
                    rows[i][0] = params[size_t(i)].strName;
                    rows[i][1] = params[size_t(i)].strCode;
                    rows[i][2] = rows[i][3] = kValue;
                    continue;
                }
                for (int s = 2; s < nIndex; ++s)
                    rows[i][s] = kValue;
                rows[i][nIndex] = std::to_string(i);
            }
        }
        const CTextTable title = g_paramStore.Compare(nKind, nLead);
        // The titles stand in the row just after the group's last parameter.
        const int nTitleRow = GroupSize(nLead);
        if (nKind == DOC_DRIVE_VS_DEFAULTS) {
            title[nTitleRow][2] = "出厂设定";
            title[nTitleRow][3] = "站别_07";
        } else if (nKind == DOC_DOC_VS_DOC) {
            title[nTitleRow][2] = kTitleA;
            title[nTitleRow][3] = kTitleB;
        } else {
            // The titles start at column 3 here. The heading of column 2, the factory setting, is
            // expected on the page but not written by this function.
            title[nTitleRow][3] = kTitleA;
            title[nTitleRow][4] = kTitleB;
            title[nTitleRow][5] = kTitleA;
        }
        return texts;
    }

    static std::vector<std::string> ExpectedHeadings(int nKind)
    {
        // The texts stand in column order from left to right, and the test compares them as a
        // whole, so a missing, extra or swapped heading shows up.
        switch (nKind) {
        case DOC_PARAMETERS: return {"名称描述", "参数No.", "设定范围", "出厂设定", "当前设定"};
        case DOC_DRIVE_VS_DEFAULTS: return {"名称描述", "参数No.", "出厂设定", "站别_07"};
        case DOC_DOC_VS_DOC: return {"名称描述", "参数No.", kTitleA, kTitleB};
        default: return {"名称描述", "参数No.", "出厂设定", kTitleA, kTitleB, kTitleA};
        }
    }

    // Where a text of the table comes nearer than kClear to a line that passes its box.
    static std::string Touches(const CRecordedPage& page, const CRecordedItem& text)
    {
        // y grows upwards, so the bottom is the smaller number: a top of -200 and a height of 40
        // give a bottom of -240.
        const int l = text.nLeft, r = text.nLeft + text.nWidth, top = text.nTop, bottom = text.nTop - text.nHeight;
        std::ostringstream out;
        for (const CRecordedItem* p : page.Lines()) {
            if (p->x == p->x2) {
                // The line counts only if it runs along some of the text's height. One that merely
                // ends level with the top or bottom edge does not.
                const bool bBeside = std::max(p->y, p->y2) > bottom && std::min(p->y, p->y2) < top;
                // Both bounds are strict: for a text from x 100 to 180, a line at 96 is too near
                // and one at 95 is clear. A line through the text is caught as well.
                if (bBeside && p->x > l - kClear && p->x < r + kClear)
                    out << "the line at x " << p->x << " ";
            } else if (p->y == p->y2) {
                // The same for level lines: a text between -240 and -200 is touched by lines above
                // -245 and below -195. A slanting line enters neither branch.
                const bool bOver = std::max(p->x, p->x2) > l && std::min(p->x, p->x2) < r;
                if (bOver && p->y > bottom - kClear && p->y < top + kClear)
                    out << "the line at y " << p->y << " ";
            }
        }
        // An empty result means that the text is clear of every line.
        return out.str();
    }
};

TEST_F(PrintedTextsTest, EveryHeadingAndCellStandsWholeClearOfTheLines)
{
    const struct {
        const char* pszSeries;
        const char* pszModel;
    } series[] = {
        {"4600KR", "QXWKLPZC0002UW"},
        {"4600DN", "QXWDLPZE0300YR"},
        {"4700HL", "QXWHLPZE0100UW"},
        {"4600VT", "QXWVLRZE0002UW"},
    };
    // An A4 sheet as a printer gives it, and the printable area of a file target.
    const struct {
        int nWidthMM, nHeightMM, nTmHeight;
    } sheets[] = {{210, 297, 33}, {200, 287, 0}};
    for (const auto& sheet : sheets) {
        // The device is set up before PrintAll(), which lays the pages out for this size.
        m_device.nHorzSizeMM = sheet.nWidthMM;
        m_device.nVertSizeMM = sheet.nHeightMM;
        m_device.nTmHeight = sheet.nTmHeight;
        for (int nKind : {DOC_PARAMETERS, DOC_DRIVE_VS_DEFAULTS, DOC_DOC_VS_DOC, DOC_DOC_VS_DEFAULTS}) {
            for (const auto& s : series) {
                for (int bTitle : {1, 0}) {
                    // Names the case in a failure, as 64 combinations run through the same checks.
                    SCOPED_TRACE(std::string(s.pszSeries) + " kind " + std::to_string(nKind) +
                                 (bTitle ? " with" : " without") + " the title block, " +
                                 std::to_string(sheet.nWidthMM) + " mm wide");
                    const std::set<std::string> cellTexts = Document(nKind, s.pszSeries, s.pszModel);
                    m_lists.m_bPrintTitle = bTitle;
                    const std::vector<CRecordedPage> pages = PrintAll();
                    ASSERT_FALSE(pages.empty());
                    // Collected over all pages of the case, so that one bad column gives one
                    // failure with a count and not one for each cell.
                    std::vector<std::string> faults;
                    int nCells = 0;
                    for (size_t p = 0; p < pages.size(); ++p) {
                        const CRecordedPage& page = pages[p];
                        const std::string strPage = "page " + std::to_string(p + 1) + ": ";
                        // Every page is checked, so the headings must be repeated on each one.
                        if (Headings(page) != ExpectedHeadings(nKind)) {
                            std::string strDrawn;
                            for (const std::string& strHeading : Headings(page))
                                strDrawn += " \"" + GbkToUtf8(strHeading) + "\"";
                            faults.push_back(strPage + "the headings drawn are" + strDrawn);
                        }
                        for (const CRecordedItem* pText : page.Texts()) {
                            // Only the table's texts are measured; those in another typeface are
                            // passed over.
                            if (std::string(pText->font.lfFaceName) != "Courier New")
                                continue;
                            const std::string strText = strPage + "\"" + GbkToUtf8(pText->text) + "\"";
                            // Normal weight marks a cell, which must show one of the document's
                            // texts in full, so a cut text is found here. Texts of other weights
                            // are only measured against the lines.
                            if (pText->font.lfWeight == FW_NORMAL) {
                                ++nCells;
                                if (!cellTexts.count(pText->text))
                                    faults.push_back(strText + " is no text of the list's");
                            }
                            const std::string strTouched = Touches(page, *pText);
                            if (!strTouched.empty())
                                faults.push_back(strText + " at (" + std::to_string(pText->nLeft) + ", " +
                                                 std::to_string(pText->nTop) + "), " + std::to_string(pText->nWidth) +
                                                 " wide, touches " + strTouched);
                        }
                    }
                    std::string strFaults;
                    // At most five are written out; the count in the message covers all of them.
                    for (size_t i = 0; i < faults.size() && i < 5; ++i)
                        strFaults += "\n  " + faults[i];
                    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first:" << strFaults;
                    // Without this a page with no cells at all would pass, as it has nothing to
                    // find fault with.
                    EXPECT_GT(nCells, 0);
                }
            }
        }
    }
}

}  // namespace
