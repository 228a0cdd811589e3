/*
 * Computes font and text sizes from constant tables, so the same LOGFONT and bytes give the same
 * numbers wherever it runs. The character height comes first; the average width follows from it
 * unless the font requests one, and MeasureFont builds the metrics on both. SplitTextRuns walks
 * the bytes and gives each character its advance, and TextWidth adds up the runs. CDC places
 * centred and right-aligned text by these widths, so changing a constant here moves recorded text.
 */
#include "platform/gdi/FontMetrics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "platform/gdi/DC.h"

namespace {
// Advances of the bold sans face for bytes 32 to 126, in thousandths of the character height.
const short kSansBold[95] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,  // ' ' to '/'
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,  // '0' to '?'
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,  // '@' to 'O'
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,  // 'P' to '_'
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,  // '`' to 'o'
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,       // 'p' to '~'
};
// The bold sans face's own average width, in the same thousandths: a requested width stretches
// every advance by width / (this share of the height).
constexpr double kSansAverage = 479;
// A monospaced face uses this for every single byte: at height 36 with no requested width the
// advance is 21.6.
constexpr double kMonoAverage = 600;
// Ascent and descent as shares of the character height.
constexpr double kSansAscent = 0.905, kSansDescent = 0.212;
// Each face's two shares add up to more than 1 (1.117 and 1.133), which makes the cell taller than
// the character height.
constexpr double kMonoAscent = 0.833, kMonoDescent = 0.300;
// A font that names no height.
constexpr int kDefaultCharHeight = 36;

// Only the face name is lowered before comparing, so pszPart must be given in lower case.
BOOL ContainsNoCase(const char* pszFace, const char* pszPart)
{
    const size_t n = std::strlen(pszPart);
    for (const char* p = pszFace; *p; ++p) {
        size_t i = 0;
        while (i < n && p[i] && std::tolower(static_cast<unsigned char>(p[i])) == pszPart[i])
            ++i;
        if (i == n)
            return TRUE;
    }
    return FALSE;
}

// A height of 36 with no requested width gives 17.244 for the sans face. The fraction is kept so
// that rounding happens once, at the end of a measurement.
double AverageWidth(const LOGFONT& lf)
{
    if (lf.lfWidth > 0)
        return double(lf.lfWidth);
    return FontCharHeight(lf) * (IsMonoFace(lf) ? kMonoAverage : kSansAverage) / 1000.0;
}

BOOL IsLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

BOOL IsTrailByte(unsigned char c)
{
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}
}  // namespace

BOOL IsMonoFace(const LOGFONT& lf)
{
    // The extra zero byte ends the string even when lfFaceName fills its whole array.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
    return ContainsNoCase(face, "courier");
}

int FontCharHeight(const LOGFONT& lf)
{
    if (lf.lfHeight < 0)
        return int(-lf.lfHeight);
    if (lf.lfHeight == 0)
        return kDefaultCharHeight;
    // A positive height is the cell (ascent + descent).
    const double cell = IsMonoFace(lf) ? kMonoAscent + kMonoDescent : kSansAscent + kSansDescent;
    // A cell of 40 in the sans face gives 40 / 1.117, rounded to 36. The lower limit of 1 keeps a
    // tiny cell from yielding a height of zero.
    return std::max(1, int(std::lround(lf.lfHeight / cell)));
}

void MeasureFont(const LOGFONT& lf, TEXTMETRIC* pMetrics, LONG nTmHeight)
{
    if (!pMetrics)
        return;
    const BOOL bMono = IsMonoFace(lf);
    const double ascent = bMono ? kMonoAscent : kSansAscent;
    const double descent = bMono ? kMonoDescent : kSansDescent;
    const int em = FontCharHeight(lf);
    TEXTMETRIC tm;
    // A given height is divided in the ratio of ascent to descent, and the descent takes the
    // remainder so that the two always add up to it: 50 in the sans face gives 41 and 9. Without
    // one, a character height of 36 gives 33 + 8 = 41.
    if (nTmHeight > 0) {
        tm.tmHeight = nTmHeight;
        tm.tmAscent = std::lround(nTmHeight * ascent / (ascent + descent));
        tm.tmDescent = nTmHeight - tm.tmAscent;
    } else {
        tm.tmAscent = std::lround(em * ascent);
        tm.tmDescent = std::lround(em * descent);
        tm.tmHeight = tm.tmAscent + tm.tmDescent;
    }
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - em);
    tm.tmAveCharWidth = std::lround(AverageWidth(lf));
    // Two averages are also the advance of a double-byte character.
    tm.tmMaxCharWidth = std::lround(2 * AverageWidth(lf));
    tm.tmWeight = lf.lfWeight ? lf.lfWeight : LONG(FW_NORMAL);
    *pMetrics = tm;
}

std::vector<TextRun> SplitTextRuns(const LOGFONT& lf, const std::string& strText)
{
    const BOOL bMono = IsMonoFace(lf);
    const double avg = AverageWidth(lf);
    std::vector<TextRun> runs;
    double x = 0;
    // Neighbouring characters of one kind join a run, whose dLeft is the pen position at its first
    // character. Stray bytes each get a run of their own.
    auto add = [&](TextRun::Kind kind, const char* p, size_t n, double width) {
        if (runs.empty() || runs.back().kind != kind || kind == TextRun::Stray) {
            TextRun run;
            run.kind = kind;
            run.dLeft = x;
            runs.push_back(run);
        }
        runs.back().bytes.append(p, n);
        runs.back().dWidth += width;
        x += width;
    };
    for (size_t i = 0; i < strText.size();) {
        const auto c = static_cast<unsigned char>(strText[i]);
        if (c < 0x80) {
            double width = avg;
            // Control bytes and 127 have no table entry and take the advance of a space. At height
            // 36, 'A' advances 722 * 17.244 / 479, about 25.99; a requested width of 20 stretches
            // it to about 30.15.
            if (!bMono)
                width = (c >= 32 && c <= 126 ? kSansBold[c - 32] : kSansBold[0]) * avg / kSansAverage;
            add(TextRun::Single, &strText[i], 1, width);
            ++i;
        } else if (IsLeadByte(c) && i + 1 < strText.size() && IsTrailByte(static_cast<unsigned char>(strText[i + 1]))) {
            add(TextRun::Double, &strText[i], 2, 2 * avg);
            i += 2;
        } else {
            // A lead byte at the end of the text or before an invalid trail byte lands here, as do
            // 0x80 and 0xFF. Only one byte is consumed, so the byte after it is still read as a
            // character of its own.
            add(TextRun::Stray, &strText[i], 1, avg);
            ++i;
        }
    }
    return runs;
}

int TextWidth(const LOGFONT& lf, const std::string& strText)
{
    double width = 0;
    for (const TextRun& run : SplitTextRuns(lf, strText))
        width += run.dWidth;
    // The sum is rounded once, so errors do not build up: 'A' and one double-byte character at
    // height 36 give 25.99 + 34.49, recorded as 60.
    return int(std::lround(width));
}
