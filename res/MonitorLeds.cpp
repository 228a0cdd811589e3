// The monitors' terminal pictures: each terminal's label in black, on red when lit and on grey
// when not, in a dark frame. The labels are drawn with small pixel fonts of our own. The
// single-station monitor and the panels of the multi-station monitor have pictures of their own
// sizes and ids; one painter draws both.
#include <array>
#include <string>
#include <vector>

#include "res/ProgramResources.h"
#include "res/Resource.h"

namespace {
struct Glyph {
    char ch;
    const char* rows[7];  // '#' ink, '.' none; all rows of one glyph are equally wide
};

struct PixelFont {
    const Glyph* pGlyphs;
    size_t nGlyphs;
    int nRows;
};

// Seven rows: the single-station monitor's labels.
const Glyph kGlyphs[] = {
    {' ', {"..", "..", "..", "..", "..", "..", ".."}},
    {'-', {"...", "...", "...", "###", "...", "...", "..."}},
    {'~', {".....", ".....", ".#...", "#.#.#", "...#.", ".....", "....."}},
    {'[', {"##", "#.", "#.", "#.", "#.", "#.", "##"}},
    {']', {"##", ".#", ".#", ".#", ".#", ".#", "##"}},
    {'(', {".#", "#.", "#.", "#.", "#.", "#.", ".#"}},
    {')', {"#.", ".#", ".#", ".#", ".#", ".#", "#."}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".###.", "#...#", "#....", ".###.", "....#", "#...#", ".###."}},
};

// Five rows: the panels' labels, whose buttons are small. The one and the brackets are narrow,
// so that the longest labels keep clear of their frames.
const Glyph kSmallGlyphs[] = {
    {' ', {"..", "..", "..", "..", ".."}},
    {'-', {"...", "...", "###", "...", "..."}},
    {'~', {".....", ".#...", "#.#.#", "...#.", "....."}},
    {'(', {".#", "#.", "#.", "#.", ".#"}},
    {')', {"#.", ".#", ".#", ".#", "#."}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}},
    {'1', {".#", "##", ".#", ".#", ".#"}},
    {'2', {"##.", "..#", ".#.", "#..", "###"}},
    {'3', {"##.", "..#", ".#.", "..#", "##."}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}},
    {'5', {"###", "#..", "##.", "..#", "##."}},
    {'6', {".##", "#..", "###", "#.#", "###"}},
    {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}},
    {'9', {"###", "#.#", "###", "..#", "##."}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}},
    {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}},
    {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}},
};

const PixelFont kFont = {kGlyphs, std::size(kGlyphs), 7};
const PixelFont kSmallFont = {kSmallGlyphs, std::size(kSmallGlyphs), 5};

const Glyph* FindGlyph(const PixelFont& font, char ch)
{
    for (size_t i = 0; i < font.nGlyphs; ++i)
        if (font.pGlyphs[i].ch == ch)
            return &font.pGlyphs[i];
    return &font.pGlyphs[0];
}

// The single-station monitor's input terminals are square-ish, its outputs wide enough for the
// longest label. The panels' fill their buttons exactly (the template's sizes in the layer's
// dialog units: 13 by 13 pixels for the inputs, 45 by 15 for the relay, 36 by 15 for the
// outputs): a larger picture would be cut at the button's edges.
constexpr int kHeight = 13;
constexpr int kInputWidth = 17;
constexpr int kOutputWidth = 51;
constexpr int kPanelHeight = 15;
constexpr int kPanelInputWidth = 13;
constexpr int kPanelInputHeight = 13;
constexpr int kPanelRelayWidth = 45;
constexpr int kPanelOutputWidth = 36;

struct LedPicture {
    UINT nLitId;
    UINT nUnlitId;
    const char* pszLabel;
    int nWidth = 0;  // 0: the single-station monitor's sizes
    int nHeight = kHeight;
};

const LedPicture kLeds[] = {
    {IDB_LED_S1_ON, IDB_LED_S1_OFF, "S1"},
    {IDB_LED_S2_ON, IDB_LED_S2_OFF, "S2"},
    {IDB_LED_S3_ON, IDB_LED_S3_OFF, "S3"},
    {IDB_LED_S4_ON, IDB_LED_S4_OFF, "S4"},
    {IDB_LED_S5_ON, IDB_LED_S5_OFF, "S5"},
    {IDB_LED_S6_ON, IDB_LED_S6_OFF, "S6"},
    {IDB_LED_S7_ON, IDB_LED_S7_OFF, "S7"},
    {IDB_LED_S8_ON, IDB_LED_S8_OFF, "S8"},
    {IDB_LED_KR_RA_ON, IDB_LED_KR_RA_OFF, "RA-RB-RC"},
    {IDB_LED_KR_DO1_ON, IDB_LED_KR_DO1_OFF, "DO1-DOG"},
    {IDB_LED_KR_DO2_ON, IDB_LED_KR_DO2_OFF, "DO2-DOG"},
    {IDB_LED_DN_RA_ON, IDB_LED_DN_RA_OFF, "[9] ~ [10]"},
    {IDB_LED_DN_DO1_ON, IDB_LED_DN_DO1_OFF, "[25]~[27]"},
    {IDB_LED_DN_DO2_ON, IDB_LED_DN_DO2_OFF, "[26]~[27]"},
    {IDB_LED_HL_RA_ON, IDB_LED_HL_RA_OFF, "R2A-R2C"},
    {IDB_LED_HL_DO1_ON, IDB_LED_HL_DO1_OFF, "DO1-DCOM"},
    {IDB_LED_HL_DO2_ON, IDB_LED_HL_DO2_OFF, "R1A-R1C"},
    {IDB_LED_VT_RA_ON, IDB_LED_VT_RA_OFF, "(A)-(B)-(C)"},
    {IDB_LED_VT_DO1_ON, IDB_LED_VT_DO1_OFF, "(11) - (12)"},
    {IDB_PANEL_S1_ON, IDB_PANEL_S1_OFF, "S1", kPanelInputWidth, kPanelInputHeight},
    {IDB_PANEL_S2_ON, IDB_PANEL_S2_OFF, "S2", kPanelInputWidth, kPanelInputHeight},
    {IDB_PANEL_S3_ON, IDB_PANEL_S3_OFF, "S3", kPanelInputWidth, kPanelInputHeight},
    {IDB_PANEL_S4_ON, IDB_PANEL_S4_OFF, "S4", kPanelInputWidth, kPanelInputHeight},
    {IDB_PANEL_S5_ON, IDB_PANEL_S5_OFF, "S5", kPanelInputWidth, kPanelInputHeight},
    {IDB_PANEL_S6_ON, IDB_PANEL_S6_OFF, "S6", kPanelInputWidth, kPanelInputHeight},
    {IDB_PANEL_S7_ON, IDB_PANEL_S7_OFF, "S7", kPanelInputWidth, kPanelInputHeight},
    {IDB_PANEL_S8_ON, IDB_PANEL_S8_OFF, "S8", kPanelInputWidth, kPanelInputHeight},
    {IDB_PANEL_KR_RA_ON, IDB_PANEL_KR_RA_OFF, "RA-RB-RC", kPanelRelayWidth, kPanelHeight},
    {IDB_PANEL_KR_DO1_ON, IDB_PANEL_KR_DO1_OFF, "DO1-DOG", kPanelOutputWidth, kPanelHeight},
    {IDB_PANEL_KR_DO2_ON, IDB_PANEL_KR_DO2_OFF, "DO2-DOG", kPanelOutputWidth, kPanelHeight},
    {IDB_PANEL_DN_RA_ON, IDB_PANEL_DN_RA_OFF, "9~10", kPanelRelayWidth, kPanelHeight},
    {IDB_PANEL_DN_DO1_ON, IDB_PANEL_DN_DO1_OFF, "25~27", kPanelOutputWidth, kPanelHeight},
    {IDB_PANEL_DN_DO2_ON, IDB_PANEL_DN_DO2_OFF, "26~27", kPanelOutputWidth, kPanelHeight},
    {IDB_PANEL_HL_RA_ON, IDB_PANEL_HL_RA_OFF, "R2A-R2C", kPanelRelayWidth, kPanelHeight},
    {IDB_PANEL_HL_DO1_ON, IDB_PANEL_HL_DO1_OFF, "DO1", kPanelOutputWidth, kPanelHeight},
    {IDB_PANEL_HL_DO2_ON, IDB_PANEL_HL_DO2_OFF, "R1A-R1C", kPanelOutputWidth, kPanelHeight},
    {IDB_PANEL_VT_RA_ON, IDB_PANEL_VT_RA_OFF, "(A)-(B)-(C)", kPanelRelayWidth, kPanelHeight},
    {IDB_PANEL_VT_DO1_ON, IDB_PANEL_VT_DO1_OFF, "(11)-(12)", kPanelOutputWidth, kPanelHeight},
};

struct DrawnPicture {
    std::vector<std::string> rows;
    std::vector<const char*> rowPointers;
    ImageTemplate image;
};

// The label centred on the background letter (r red, g grey), framed in dark grey. A label too
// wide for its frame with a gap between letters goes without the gaps.
void Draw(DrawnPicture& picture, UINT nID, const char* pszLabel, int nWidth, int nHeight, char background,
          const PixelFont& font)
{
    std::vector<const Glyph*> glyphs;
    int nInk = 0;
    for (const char* p = pszLabel; *p; ++p) {
        glyphs.push_back(FindGlyph(font, *p));
        nInk += int(std::string(glyphs.back()->rows[0]).size());
    }
    const int nGap = nInk + int(glyphs.size()) - 1 <= nWidth - 2 ? 1 : 0;
    const int nTextWidth = nInk + nGap * (int(glyphs.size()) - 1);
    picture.rows.assign(size_t(nHeight), std::string(size_t(nWidth), background));
    for (int y = 0; y < nHeight; ++y) {
        picture.rows[size_t(y)].front() = 'd';
        picture.rows[size_t(y)].back() = 'd';
    }
    picture.rows.front().assign(size_t(nWidth), 'd');
    picture.rows.back().assign(size_t(nWidth), 'd');
    int x = (nWidth - nTextWidth) / 2;
    const int nTop = (nHeight - font.nRows) / 2;
    for (const Glyph* g : glyphs) {
        const int w = int(std::string(g->rows[0]).size());
        for (int y = 0; y < font.nRows; ++y)
            for (int i = 0; i < w; ++i)
                if (g->rows[y][i] == '#' && x + i > 0 && x + i < nWidth - 1)
                    picture.rows[size_t(y + nTop)][size_t(x + i)] = 'k';
        x += w + nGap;
    }
    for (const std::string& row : picture.rows)
        picture.rowPointers.push_back(row.c_str());
    picture.image = {nID, nWidth, nHeight, picture.rowPointers.data()};
}

const std::vector<DrawnPicture>& Pictures()
{
    static const std::vector<DrawnPicture> pictures = [] {
        std::vector<DrawnPicture> drawn(2 * std::size(kLeds));
        size_t i = 0;
        for (const LedPicture& led : kLeds) {
            const bool bInput = led.pszLabel[0] == 'S';
            const int nWidth = led.nWidth ? led.nWidth : bInput ? kInputWidth : kOutputWidth;
            const PixelFont& font = led.nWidth ? kSmallFont : kFont;
            Draw(drawn[i++], led.nLitId, led.pszLabel, nWidth, led.nHeight, 'r', font);
            Draw(drawn[i++], led.nUnlitId, led.pszLabel, nWidth, led.nHeight, 'g', font);
        }
        return drawn;
    }();
    return pictures;
}
}  // namespace

const ImageTemplate* MonitorLedImage(UINT nID)
{
    for (const DrawnPicture& picture : Pictures())
        if (picture.image.nID == nID)
            return &picture.image;
    return nullptr;
}
