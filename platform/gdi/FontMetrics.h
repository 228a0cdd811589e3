#pragma once
// The fixed font model that printing measures with, in logical units (0.1 mm on a printed page).
// Two faces: a bold sans (every face but the Courier ones; advances of the Helvetica-Bold table,
// which Arial bold shares) and a mono face (Courier, Courier New: one width for every byte).
// A requested average width stretches the glyphs to it; a Chinese character (two GBK bytes) is
// two average widths wide, a stray byte one. Ascent and descent are fixed shares of the character
// height: Arial bold 33 is 30 + 7 = 37, Courier New 36 is 30 + 11 = 41, 49 is 41 + 15 = 56.
#include <string>
#include <vector>

#include "platform/core/LogFont.h"

struct TEXTMETRIC;

// The font's metrics; nTmHeight (not 0) stands for the model's ascent + descent, split in the
// model's proportion.
void MeasureFont(const LOGFONT& lf, TEXTMETRIC* pMetrics, LONG nTmHeight = 0);
// Whether the font is of the mono face.
BOOL IsMonoFace(const LOGFONT& lf);
// The character height (em) of the font: -lfHeight, or lfHeight less the internal leading.
int FontCharHeight(const LOGFONT& lf);

// One run of a text: single-byte characters, double-byte (Chinese) ones, or one stray byte that
// is no character (drawn as a replacement mark).
struct TextRun {
    enum Kind { Single, Double, Stray } kind = Single;
    std::string bytes;  // GBK
    double dLeft = 0;   // offset from the text's left edge, logical units
    double dWidth = 0;  // the run's width by the model
};
// Splits the GBK text into runs with their places by the model.
std::vector<TextRun> SplitTextRuns(const LOGFONT& lf, const std::string& strText);
// The text's width by the model, rounded to whole units.
int TextWidth(const LOGFONT& lf, const std::string& strText);
