// The main toolbar: its buttons and our own 16 x 16 pictures for them, and the program's icon.
#include "platform/core/FrameworkIds.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"

namespace {
// A zero is a separator, not a command. The other entries are buttons and take their pictures from
// kMainImages in turn.
const UINT kMainButtons[] = {
    ID_NEW_DOCUMENT, ID_FILE_OPEN, ID_FILE_SAVE, ID_PRINT, ID_FILE_PRINT_PREVIEW, 0,
    ID_CONNECT, ID_SINGLE_MONITOR, ID_MULTI_MONITOR, ID_READ_PARAMS, ID_WRITE_PARAMS, 0,
    ID_HELP_FILE,
};
// One picture for each button, with separators skipped: ID_CONNECT is the seventh entry above but
// the sixth button, so it gets 12806, the connect picture. Adding or moving a button means doing
// the same here, or the pictures after it shift to the wrong commands.
const UINT kMainImages[] = {
    12801, 12802, 12803, 12804, 12805, 12806, 12807, 12808, 12809, 12810, 12811,
};
// The 16 x 16 stated here is the picture size and has to agree with the entries of kImages.
const ToolBarTemplate kMainToolBar = {IDR_MAINFRAME, 16, 16, kMainButtons, kMainImages};

// k black, d dark grey, g grey, w white, b blue, c cyan, y yellow, r red, G green, '.' none
const char* const kNew[] = {
    "................", "..kkkkkkkk......", "..kwwwwwwkk.....", "..kwwwwwwkwk....",
    "..kwwwwwwkkkk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...", "..kwwwwwwwwwk...", "..kkkkkkkkkkk...", "................",
};
// Sixteen strings of sixteen letters, one string per pixel row from the top. An edited row must
// keep its length to match the size declared in kImages.
const char* const kOpen[] = {
    "................", "................", "..........kkk...", ".........k...k.k",
    "..............kk", ".kkk.........kkk", "kyyykkkkkkk.....", "kyyyyyyyyyk.....",
    "kyyyykkkkkkkkkk.", "kyyykdddddddddk.", "kyykdddddddddk..", "kykdddddddddk...",
    "kkdddddddddk....", "kkkkkkkkkkk.....", "................", "................",
};
const char* const kSave[] = {
    "................", ".kkkkkkkkkkkkkk.", ".kbkwwwwwwwwkbk.", ".kbkwwwwwwwwkbk.",
    ".kbkwwwwwwwwkbk.", ".kbkwwwwwwwwkbk.", ".kbbkkkkkkkkbbk.", ".kbbbbbbbbbbbbk.",
    ".kbbkkkkkkkkbbk.", ".kbbkggkwwwkbbk.", ".kbbkggkwwwkbbk.", ".kbbkggkwwwkbbk.",
    "..kbkkkkkkkkkbk.", "...kkkkkkkkkkkk.", "................", "................",
};
const char* const kPrint[] = {
    "................", "....kkkkkkkk....", "....kwwwwwwk....", "....kwkkkkwk....",
    "....kwwwwwwk....", "..kkkkkkkkkkkk..", ".kggggggggggggk.", ".kggggggggGGggk.",
    ".kggggggggggggk.", ".kkkkkkkkkkkkkk.", ".kgkwwwwwwwwkgk.", "..kkwkkkkkkwkk..",
    "....wwwwwwwww...", "....kkkkkkkkk...", "................", "................",
};
const char* const kPreview[] = {
    "................", ".kkkkkkkkk......", ".kwwwwwwwk......", ".kwkkkkkwk......",
    ".kwwwwwwwk......", ".kwkkkkkwk......", ".kwwwkkkkk......", ".kwwkcccck......",
    ".kwkccccccck....", ".kwkcccwccck....", ".kkkccwcccck....", "....kcccccck....",
    ".....kcccckkk...", "......kkkk.kkk..", "............kkk.", ".............k..",
};
const char* const kConnect[] = {
    "................", "...k...k........", "...k...k........", "..kkkkkkk.......",
    "..kgggggk.......", "..kgggggk.......", "...kgggk........", "....kGk.........",
    "....kGk....k...k", "....kGk....k...k", ".....kGG..kkkkkk", ".......GG.kgggk.",
    "........GGkgggk.", "...........kgk..", "............k...", "................",
};
const char* const kSingle[] = {
    "................", "..kkkkkkkkkkkk..", "..kddddddddddk..", "..kdbbbbbbbbdk..",
    "..kdbGbbbbbbdk..", "..kdbbGbbGbbdk..", "..kdbbbGbbGbdk..", "..kdbbbbGbbbdk..",
    "..kdbbbbbbbbdk..", "..kddddddddddk..", "..kkkkkkkkkkkk..", "......kddk......",
    "....kkkkkkkk....", "....kggggggk....", "....kkkkkkkk....", "................",
};
const char* const kMulti[] = {
    "................", "kkkkkkkk........", "kbbbbbbk........", "kbGbbGbk........",
    "kbbGbbbk........", "kkkkkkkk........", "...kk...kkkkkkkk", ".kkkkkk.kbbbbbbk",
    "........kbbGbbbk", "........kbGbbGbk", "........kbbbbbbk", "........kkkkkkkk",
    "...........kk...", ".........kkkkkk.", "................", "................",
};
const char* const kRead[] = {
    "................", ".....kkkkkk.....", ".....kddddk.....", ".....kkkkkk.....",
    ".......rr.......", ".......rr.......", ".......rr.......", ".....rrrrrr.....",
    "......rrrr......", ".......rr.......", "..kkkkkkkkkkkk..", "..kwwwwwwwwwwk..",
    "..kwkkkkkkkkwk..", "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", "................",
};
const char* const kWrite[] = {
    "................", "..kkkkkkkkkkkk..", "..kwwwwwwwwwwk..", "..kwkkkkkkkkwk..",
    "..kwwwwwwwwwwk..", "..kkkkkkkkkkkk..", ".......bb.......", "......bbbb......",
    ".....bbbbbb.....", ".......bb.......", ".......bb.......", ".......bb.......",
    ".....kkkkkk.....", ".....kddddk.....", ".....kkkkkk.....", "................",
};
const char* const kHelp[] = {
    "................", ".....kkkkkk.....", "....kbbbbbbk....", "...kbbkkkkbbk...",
    "...kbbk..kbbk...", "....kk...kbbk...", ".........kbbk...", "........kbbk....",
    ".......kbbk.....", "......kbbk......", "......kbbk......", ".......kk.......",
    "......kbbk......", "......kbbk......", ".......kk.......", "................",
};
// The program: a drive with its display and a connector.
const char* const kIcon[] = {
    "................", "..kkkkkkkkkkkk..", "..kggggggggggk..", "..kgkkkkkkkkgk..",
    "..kgkGGGGGGkgk..", "..kgkGkGkGGkgk..", "..kgkkkkkkkkgk..", "..kggggggggggk..",
    "..kgrgggggbggk..", "..kggggggggggk..", "..kgkdkdkdkdgk..", "..kggggggggggk..",
    "..kkkkkkkkkkkk..", "....k......k....", "...kkk....kkk...", "................",
};
// The document window's icon, found under IDR_PARVITYPE.
const char* const kDocIcon[] = {
    "................", "...kkkkkkkk.....", "...kwwwwwwkk....", "...kwwwwwwkwk...",
    "...kwkkkkwkkkk..", "...kwwwwwwwwwk..", "...kwkkkkkkkwk..", "...kwwwwwwwwwk..",
    "...kwGGGGGGwwk..", "...kwwwwwwwwwk..", "...kwkkkkkkkwk..", "...kwwwwwwwwwk..",
    "...kwkkkkkwwwk..", "...kwwwwwwwwwk..", "...kkkkkkkkkkk..", "................",
};

// Ties ids to pictures. Each id in kMainImages needs an entry here, so a new button picture takes
// three steps: the drawing, its id in the button list and its row in this table.
const ImageTemplate kImages[] = {
    {IDR_MAINFRAME, 16, 16, kIcon}, {IDR_PARVITYPE, 16, 16, kDocIcon},
    {12801, 16, 16, kNew},          {12802, 16, 16, kOpen},
    {12803, 16, 16, kSave},         {12804, 16, 16, kPrint},
    {12805, 16, 16, kPreview},      {12806, 16, 16, kConnect},
    {12807, 16, 16, kSingle},       {12808, 16, 16, kMulti},
    {12809, 16, 16, kRead},         {12810, 16, 16, kWrite},
    {12811, 16, 16, kHelp},
};
}  // namespace

// One toolbar exists, and any other id gives null, which callers have to check for. The pointer
// refers to static data and must not be freed.
const ToolBarTemplate* ProgramToolBar(UINT nID)
{
    return nID == IDR_MAINFRAME ? &kMainToolBar : nullptr;
}

// The values are Windows COLORREFs, 0x00BBGGRR, with red in the lowest byte. So 'r' is 0x2020D0,
// whose D0 is the red part, and 'b' is 0xA05000, whose A0 is the blue part. Read as RGB, the two
// would swap.
long ProgramPaletteColour(char letter)
{
    // Case matters: 'g' is grey and 'G' is green.
    switch (letter) {
    case 'k': return 0x000000;
    case 'd': return 0x606060;
    case 'g': return 0xC0C0C0;
    case 'w': return 0xFFFFFF;
    case 'b': return 0xA05000;
    case 'c': return 0xF0E0A0;
    case 'y': return 0x40D0F0;
    case 'r': return 0x2020D0;
    case 'G': return 0x30A030;
    // The '.' of the pictures ends up here, as does an unknown letter. Black is 0, so "no colour"
    // needs a value outside 0 to 0xFFFFFF; the signed return type allows -1.
    default: return -1;
    }
}

// Goes through the pictures of this toolbar and the icons first, then passes the id on, so callers
// need only one function for all images. What it returns is static data that the caller does not
// own.
const ImageTemplate* ProgramImage(UINT nID)
{
    // A plain scan is enough for a table this short. If an id were entered twice, the first entry
    // would win.
    for (const ImageTemplate& t : kImages) {
        if (t.nID == nID)
            return &t;
    }
    // The monitor's LED pictures are kept in a table of their own. An id present in both places
    // would resolve to the one in kImages, so the two sets of ids must stay apart.
    return MonitorLedImage(nID);
}
