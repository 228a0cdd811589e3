/*
 * Checks the arithmetic behind printed text: cell metrics from a LOGFONT, text widths from bytes,
 * and the splitting of mixed text into runs. MeasureFont takes the font and a text height the
 * device may impose, while TextWidth and SplitTextRuns take the font and the raw bytes. The
 * expected numbers are fixed, so a change in rounding or in a face's widths shows up here.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/DC.h"
#include "platform/gdi/FontMetrics.h"

namespace {
// Negates the height, so callers give a character height as a positive number. A width of 0 leaves
// the average width to the face.
LOGFONT Font(LONG nHeight, LONG nWidth, LONG nWeight, const char* pszFace)
{
    LOGFONT lf;
    lf.lfHeight = -nHeight;
    lf.lfWidth = nWidth;
    lf.lfWeight = nWeight;
    lf.lfPitchAndFamily = FF_SWISS;
    std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
    return lf;
}
}  // namespace

TEST(FontModel, MetricsOfThePrintedFonts)
{
    struct Case {
        LONG nHeight, nWidth, nWeight;
        const char* pszFace;
        LONG nTmHeight;  // the device's override
        LONG tmHeight, tmAscent, tmDescent, tmAveCharWidth;
    };
    const Case cases[] = {
        {33, 17, 700, "Arial", 0, 37, 30, 7, 17},
        {36, 21, 400, "Courier New", 0, 41, 30, 11, 21},
        {49, 27, 700, "Courier New", 0, 56, 41, 15, 27},
        {12, 8, 400, "Courier New", 0, 14, 10, 4, 8},
        // A device that says so: the worked pages' 33 and 37.
        {33, 17, 700, "Arial", 33, 33, 27, 6, 17},
        {33, 17, 700, "Arial", 37, 37, 30, 7, 17},
        // No width asked: the face's own average.
        {36, 0, 400, "Courier New", 0, 41, 30, 11, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszFace) + " " + std::to_string(c.nHeight) + " device " + std::to_string(c.nTmHeight));
        TEXTMETRIC tm;
        // A device height of 0 means no override. With one, ascent and descent are split anew: 33
        // instead of 37 takes Arial from 30 + 7 to 27 + 6.
        MeasureFont(Font(c.nHeight, c.nWidth, c.nWeight, c.pszFace), &tm, c.nTmHeight);
        EXPECT_EQ(tm.tmHeight, c.tmHeight);
        EXPECT_EQ(tm.tmAscent, c.tmAscent);
        EXPECT_EQ(tm.tmDescent, c.tmDescent);
        EXPECT_EQ(tm.tmAveCharWidth, c.tmAveCharWidth);
        EXPECT_EQ(tm.tmWeight, c.nWeight);
    }
}

TEST(FontModel, WidthsCountBytesAsThePrintedColumnsDo)
{
    const LOGFONT cell = Font(36, 21, 400, "Courier New");
    const LOGFONT title = Font(33, 17, 700, "Arial");
    struct Case {
        const LOGFONT* pFont;
        std::string text;
        int nWidth;
    };
    const Case cases[] = {
        {&cell, "Sn-01", 5 * 21},
        {&cell, "参数", 4 * 21},              // two widths a Chinese character
        {&cell, "0.1 - 5.0 秒", 12 * 21},
        {&cell, std::string("参\xB2", 3), 3 * 21},  // a cut character: its lead byte alone
        {&cell, "", 0},
        {&title, "页码:", 80},                // two Chinese characters (68) and a colon of 333/479 x 17
        {&title, "Sn", 45},                  // (667 + 611) / 479 x 17
        {&title, "WWW", 101},                // 3 x 944 / 479 x 17 = 100.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The width is rounded once, over the whole text. "Sn" gives 1278 / 479 x 17 = 45.4, so
        // 45; rounding each letter first would give 24 + 22 = 46.
        EXPECT_EQ(TextWidth(*c.pFont, c.text), c.nWidth);
    }
}

TEST(FontModel, SplitsTextIntoLatinChineseAndStrayRuns)
{
    const LOGFONT cell = Font(36, 21, 400, "Courier New");
    const std::vector<TextRun> runs = SplitTextRuns(cell, std::string("Cn-09 额定\x80x\xB2"));
    // Thirteen bytes: six single, four in two Chinese characters, then three runs of one byte. A
    // stray byte still takes one width, so the last run starts at 12 x 21 = 252.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].kind, TextRun::Single);
    EXPECT_EQ(runs[0].bytes, "Cn-09 ");
    EXPECT_EQ(runs[1].kind, TextRun::Double);
    EXPECT_DOUBLE_EQ(runs[1].dLeft, 6 * 21);
    EXPECT_DOUBLE_EQ(runs[1].dWidth, 4 * 21);
    EXPECT_EQ(runs[2].kind, TextRun::Stray);  // 0x80 is no lead byte
    EXPECT_EQ(runs[3].kind, TextRun::Single);
    EXPECT_EQ(runs[4].kind, TextRun::Stray);  // a lead byte at the end
    EXPECT_DOUBLE_EQ(runs[4].dLeft, 12 * 21);
}
