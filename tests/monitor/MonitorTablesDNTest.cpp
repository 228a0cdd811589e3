// The 4600DN tables of the monitor for every model and control-mode text, against the texts the
// monitor must hold.
#include <gtest/gtest.h>

#include "MonitorTableCheck.h"

namespace {
// The rows below store only the end of a model name; RowOf puts this in front before comparing, so
// "0040UW" stands for "QXWDLPZE0040UW".
const char kPrefix[] = "QXWDLPZE";

// Per model: Sn-01 default, Cn-09 range and default, Cn-23 and Cn-24 range and default, the
// defaults of Cn-37, Cn-40 and Cn-41. The last row is for no model.
struct DNModelRow {
    // For the last row this text is a mere label: RowOf never compares it, and the test replaces
    // the name built from it with an empty one.
    const char* pszModel;
    // ExpectedDN reads these by position: 0 is Sn-01, 1 and 2 are Cn-09, 3 and 4 serve both Cn-23
    // and Cn-24, 5 to 7 are Cn-37, Cn-40 and Cn-41. A text put in the wrong place still compiles
    // and shows only as a failed comparison.
    const char* pszCells[8];
};
// New models go above the last row, because RowOf falls back to whatever stands last and the test
// blanks the last name. That row is not all empty: without a model the monitor still has the Cn-23
// and Cn-24 range and "100" for Cn-41.
const DNModelRow kModels[] = {
    {"R500UW", {"00", "0.3 - 6.4 A", "1.9", "0.4 - 15.0 KHz", "15.0", "0.7", "0.5", "100"}},
    {"0001UW", {"01", "0.5 - 9.6 A", "3.4", "0.4 - 15.0 KHz", "15.0", "1.0", "0.5", "100"}},
    {"0002UW", {"02", "0.7 - 12.8 A", "6.1", "0.4 - 15.0 KHz", "15.0", "1.0", "0.5", "100"}},
    {"0003UW", {"03", "1.0 - 19.2 A", "8.7", "0.4 - 15.0 KHz", "15.0", "1.0", "0.5", "100"}},
    {"0005UW", {"04", "1.6 - 32.0 A", "13.5", "0.4 - 15.0 KHz", "15.0", "2.0", "0.5", "100"}},
    {"7R50UW", {"05", "2.4 - 48.0 A", "20.1", "0.4 - 15.0 KHz", "15.0", "2.0", "0.7", "100"}},
    {"0010UW", {"06", "3.2 - 64.0 A", "25.1", "0.4 - 15.0 KHz", "15.0", "2.0", "0.7", "100"}},
    {"0015UW", {"07", "4.8 - 96.0 A", "36.7", "0.4 - 15.0 KHz", "15.0", "2.0", "0.7", "100"}},
    {"0020UW", {"08", "6.4 - 128.0 A", "50.3", "0.4 - 15.0 KHz", "15.0", "2.0", "0.7", "100"}},
    {"0025UW", {"09", "8.0 - 160.0 A", "62.9", "0.4 - 15.0 KHz", "10.0", "2.0", "0.1", "100"}},
    {"0030UW", {"0A", "9.6 - 192.0 A", "72.9", "0.4 - 15.0 KHz", "10.0", "2.0", "0.1", "100"}},
    {"0040UW", {"0B", "13.0 - 260.0 A", "96.7", "0.4 - 10.0 KHz", "10.0", "2.0", "0.1", "80"}},
    {"0050UW", {"0C", "16.0 - 320.0 A", "124.0", "0.4 - 10.0 KHz", "10.0", "2.0", "0.1", "80"}},
    {"0060UW", {"0D", "18.3 - 266.0 A", "143.5", "0.4 - 10.0 KHz", "3.0", "2.0", "0.1", "80"}},
    {"0075UW", {"0E", "22.4 - 448.0 A", "183.5", "0.4 - 10.0 KHz", "3.0", "2.0", "0.1", "80"}},
    {"0100UW", {"0F", "30.0 - 600.0 A", "230.0", "0.4 - 10.0 KHz", "3.0", "2.0", "0.1", "80"}},
    {"R500YR", {"20", "0.2 - 3.2 A", "1.0", "0.4 - 15.0 KHz", "15.0", "1.0", "0.5", "100"}},
    {"0001YR", {"21", "0.3 - 5.2 A", "1.7", "0.4 - 15.0 KHz", "15.0", "1.0", "0.5", "100"}},
    {"0002YR", {"22", "0.4 - 8.0 A", "2.9", "0.4 - 15.0 KHz", "15.0", "1.0", "0.5", "100"}},
    {"0003YR", {"23", "0.5 - 9.6 A", "4.0", "0.4 - 15.0 KHz", "15.0", "1.0", "0.5", "100"}},
    {"0005YR", {"24", "0.8 - 16.0 A", "6.8", "0.4 - 15.0 KHz", "15.0", "2.0", "0.5", "100"}},
    {"7R50YR", {"25", "1.2 - 24.0 A", "10.0", "0.4 - 15.0 KHz", "15.0", "2.0", "0.7", "100"}},
    {"0010YR", {"26", "1.6 - 32.0 A", "12.6", "0.4 - 15.0 KHz", "15.0", "2.0", "0.7", "100"}},
    {"0015YR", {"27", "2.4 - 48.0 A", "18.6", "0.4 - 15.0 KHz", "15.0", "2.0", "0.7", "100"}},
    {"0020YR", {"28", "3.2 - 64.0 A", "24.8", "0.4 - 15.0 KHz", "15.0", "2.0", "1.0", "100"}},
    {"0025YR", {"29", "4.0 - 80.0 A", "31.1", "0.4 - 10.0 KHz", "10.0", "2.0", "1.0", "100"}},
    {"0030YR", {"2A", "4.8 - 96.0 A", "36.3", "0.4 - 10.0 KHz", "10.0", "2.0", "1.0", "100"}},
    {"0040YR", {"2B", "6.4 - 128.0 A", "48.7", "0.4 - 10.0 KHz", "10.0", "2.0", "1.0", "100"}},
    {"0050YR", {"2C", "8.0 - 160.0 A", "59.0", "0.4 - 10.0 KHz", "10.0", "2.0", "1.0", "100"}},
    {"0060YR", {"2D", "9.6 - 192.0 A", "70.5", "0.4 - 10.0 KHz", "10.0", "2.0", "1.0", "100"}},
    {"0075YR", {"2E", "12.8 - 256.0 A", "88.0", "0.4 - 10.0 KHz", "10.0", "2.0", "1.0", "80"}},
    {"0100YR", {"2F", "16.5 - 330.0 A", "114.0", "0.4 - 10.0 KHz", "3.0", "2.0", "1.0", "80"}},
    {"0125YR", {"30", "19.2 - 384.0 A", "143.0", "0.4 - 10.0 KHz", "3.0", "2.0", "1.0", "80"}},
    {"0150YR", {"31", "22.4 - 448.0 A", "175.0", "0.4 - 6.0 KHz", "3.0", "2.0", "2.0", "80"}},
    {"0175YR", {"32", "27.0 - 540.0 A", "206.0", "0.4 - 5.0 KHz", "3.0", "2.0", "2.0", "80"}},
    {"0215YR", {"33", "30.0 - 600.0 A", "248.0", "0.4 - 10.0 KHz", "3.0", "2.0", "2.0", "80"}},
    {"0250YR", {"34", "34.0 - 680.0 A", "290.0", "0.4 - 2.0 KHz", "2.0", "2.0", "2.0", "80"}},
    {"0300YR", {"35", "45.0 - 900.0 A", "348.0", "0.4 - 2.0 KHz", "2.0", "2.0", "2.0", "80"}},
    {"0400YR", {"36", "60.0 - 1200.0 A", "465.0", "0.4 - 2.0 KHz", "2.0", "2.0", "2.0", "80"}},
    {"no model", {"", "", "", "0.4 - 15.0 KHz", "", "", "", "100"}},
};

// Per model and mode: the Cn-31 default in mode "00", "01" and any other, the Cn-32 default in
// mode "00" and "01", the Bn-08 default in mode "01".
struct DNModeRow {
    const char* pszModel;
    // Positions 0 to 2 are Cn-31 in mode "00", "01" and any other, 3 and 4 are Cn-32 in "00" and
    // "01", 5 is Bn-08 in "01". Cn-32 has no cell for other modes, since ExpectedDN expects an
    // empty default there.
    const char* pszCells[6];
};
// This table is searched separately from kModels, so a model added there needs a row here too;
// otherwise it gets the no-model texts for Cn-31, Cn-32 and Bn-08. The third cell is empty for the
// UW models from 0002UW up, while the YR rows repeat one Cn-31 text for each mode.
const DNModeRow kModes[] = {
    {"R500UW", {"11.760", "11.760", "11.760", "48", "42.21", "2.9"}},
    {"0001UW", {"5.732", "5.732", "5.732", "64", "19.07", "2.5"}},
    {"0002UW", {"2.407", "2.466", "", "108", "13.40", "2.6"}},
    {"0003UW", {"1.583", "1.600", "", "142", "9.81", "2.9"}},
    {"0005UW", {"0.684", "0.707", "", "208", "6.34", "3.3"}},
    {"7R50UW", {"0.444", "0.398", "", "252", "4.22", "1.5"}},
    {"0010UW", {"0.288", "0.222", "", "285", "2.65", "1.3"}},
    {"0015UW", {"0.159", "0.230", "", "370", "2.23", "1.7"}},
    {"0020UW", {"0.109", "0.138", "", "471", "1.48", "1.6"}},
    {"0025UW", {"0.077", "0.102", "", "425", "1.39", "1.7"}},
    {"0030UW", {"0.060", "0.080", "", "582", "1.15", "1.7"}},
    {"0040UW", {"0.041", "0.067", "", "536", "1.15", "1.8"}},
    {"0050UW", {"0.033", "0.045", "", "641", "1.15", "1.3"}},
    {"0060UW", {"0.028", "0.035", "", "737", "1.15", "1.6"}},
    {"0075UW", {"0.019", "0.028", "", "790", "1.15", "1.5"}},
    {"0100UW", {"0.007", "0.019", "", "1800", "1.15", "1.4"}},
    {"R500YR", {"47.020", "47.020", "47.020", "48", "168.70", "2.7"}},
    {"0001YR", {"22.929", "22.929", "22.929", "64", "80.76", "2.6"}},
    {"0002YR", {"9.629", "9.629", "9.629", "108", "53.25", "2.5"}},
    {"0003YR", {"6.333", "6.333", "6.333", "142", "40.03", "3.0"}},
    {"0005YR", {"2.735", "2.735", "2.735", "208", "24.84", "3.2"}},
    {"7R50YR", {"1.776", "1.776", "1.776", "252", "16.87", "1.5"}},
    {"0010YR", {"1.151", "1.151", "1.151", "285", "10.59", "1.3"}},
    {"0015YR", {"0.634", "0.634", "0.634", "370", "8.93", "1.7"}},
    {"0020YR", {"0.436", "0.436", "0.436", "471", "5.90", "1.6"}},
    {"0025YR", {"0.308", "0.308", "0.308", "425", "5.54", "1.7"}},
    {"0030YR", {"0.239", "0.239", "0.239", "582", "4.59", "1.7"}},
    {"0040YR", {"0.164", "0.164", "0.164", "536", "3.59", "1.8"}},
    {"0050YR", {"0.133", "0.133", "0.133", "641", "2.60", "1.3"}},
    {"0060YR", {"0.110", "0.110", "0.110", "737", "2.26", "1.6"}},
    {"0075YR", {"0.074", "0.074", "0.074", "790", "2.26", "1.5"}},
    {"0100YR", {"0.027", "0.027", "0.027", "1800", "2.26", "1.4"}},
    {"0125YR", {"0.051", "0.051", "0.051", "2900", "2.26", "1.4"}},
    {"0150YR", {"0.036", "0.036", "0.036", "2900", "2.26", "1.4"}},
    {"0175YR", {"0.032", "0.032", "0.032", "2600", "2.26", "1.4"}},
    {"0215YR", {"0.023", "0.023", "0.023", "2500", "2.26", "1.3"}},
    {"0250YR", {"0.020", "0.020", "0.020", "2600", "2.26", "1.3"}},
    {"0300YR", {"0.022", "0.022", "0.022", "1850", "2.26", "1.2"}},
    {"0400YR", {"0.014", "0.014", "0.014", "3600", "2.26", "1.2"}},
    {"no model", {"", "", "", "", "", "0.0"}},
};

// The row of the model, or the no-model row (the table's last).
template <typename Row, std::size_t N>
const Row& RowOf(const Row (&rows)[N], const std::string& strModel)
{
    // The bound i + 1 < N leaves the last row out of the search, so it can be reached only as the
    // fallback. The comparison is exact, including case.
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (strModel == std::string(kPrefix) + rows[i].pszModel)
            return rows[i];
    // Returned by reference into the table, which lets ExpectedDN recognise this row by its
    // address.
    return rows[N - 1];
}

// Lists just the cells that follow the model or Sn-13. A cell left out is compared with the
// baseline tables instead, so a row that starts to depend on either of them has to be added here.
CExpectedCells ExpectedDN(const DriveContext& ctx)
{
    CExpectedCells cells;
    const DNModelRow& model = RowOf(kModels, ctx.strModel);
    const DNModeRow& modes = RowOf(kModes, ctx.strModel);
    // Compares addresses, not texts: RowOf returned a reference to an element of kModels, and only
    // the last element means that no model matched.
    const bool bModel = &model != &kModels[std::size(kModels) - 1];
    // First index of the arrays below: 0 without a model, 1 for UW, 2 for YR. "QXWDLPZE0040UW"
    // gives 1. The ending is looked at only after a row was found, so an unlisted name ending in
    // "UW" stays 0.
    const int nClass = !bModel ? 0 : EndsWith(ctx.strModel, "UW") ? 1 : 2;
    // Modes "10", "11" and an empty Sn-13 leave both flags false and so take the "other" texts.
    const bool b00 = ctx.strSn13 == "00", b01 = ctx.strSn13 == "01";
    // Picks among three texts by mode. It hands back one of the pointers it was given; Set then
    // copies the text into a string.
    auto byMode = [&](const char* psz00, const char* psz01, const char* pszOther) { return b00 ? psz00 : b01 ? psz01 : pszOther; };

    cells.Default(GROUP_SN, 1, model.pszCells[0]);
    // Follows the mode alone, so it holds without a model too.
    cells.Default(GROUP_SN, 2, b01 ? "0F" : "01");

    const char* const cn01Range[] = {"", "150 - 255.0 V", "300 - 510.0 V"};
    const char* const voltRange[] = {"", "0.1 - 255.0 V", "0.2 - 510.0 V"};
    const char* const cn01Default[] = {"", "220.0", "440.0"};
    const char* const cn25Default[] = {"", "0", "0"};
    // Columns are mode "00", "01" and any other, in the order byMode takes them; cn08 and cn33 are
    // laid out the same way.
    const char* const cn06[][3] = {{"", "", ""}, {"16.5", "11.0", ""}, {"33.0", "22.0", ""}};
    // Only two columns, chosen by b01: 0 for each mode but "01". Mode "10" thus shares its text
    // with "00" instead of being empty as in cn06. The same goes for cn35.
    const char* const cn07[][2] = {{"1.5", "1.5"}, {"1.5", "1.0"}, {"1.5", "1.0"}};
    const char* const cn08[][3] = {{"", "", ""}, {"11.0", "4.3", ""}, {"22.0", "8.6", ""}};
    const char* const cn33Range[] = {"", "0 - 50 V", "0 - 100 V"};
    const char* const cn33[][3] = {{"", "", ""}, {"50", "150", ""}, {"100", "150", ""}};
    const char* const cn35[][2] = {{"2.0", "2.0"}, {"2.0", "0.2"}, {"2.0", "0.2"}};

    cells.Both(GROUP_CN, 1, cn01Range[nClass], cn01Default[nClass]);
    cells.Both(GROUP_CN, 3, voltRange[nClass], cn01Default[nClass]);
    cells.Both(GROUP_CN, 6, voltRange[nClass], byMode(cn06[nClass][0], cn06[nClass][1], cn06[nClass][2]));
    cells.Default(GROUP_CN, 7, cn07[nClass][b01]);
    cells.Both(GROUP_CN, 8, voltRange[nClass], byMode(cn08[nClass][0], cn08[nClass][1], cn08[nClass][2]));
    cells.Both(GROUP_CN, 9, model.pszCells[1], model.pszCells[2]);
    cells.Both(GROUP_CN, 23, model.pszCells[3], model.pszCells[4]);
    cells.Both(GROUP_CN, 24, model.pszCells[3], model.pszCells[4]);
    cells.Default(GROUP_CN, 25, cn25Default[nClass]);
    cells.Default(GROUP_CN, 31, byMode(modes.pszCells[0], modes.pszCells[1], modes.pszCells[2]));
    // Mode "01" changes the range and its unit as well as the default. For 0040UW, mode "00" gives
    // "0 - 65535 W" with "536", mode "01" gives "0.00 - 200.00 mH" with "1.15", and mode "10"
    // keeps the W range with an empty default.
    cells.Both(GROUP_CN, 32, b01 ? "0.00 - 200.00 mH" : "0 - 65535 W", byMode(modes.pszCells[3], modes.pszCells[4], ""));
    // In mode "01" the range is the percentage even without a model, though the default is then
    // empty; in other modes the range follows the model class.
    cells.Both(GROUP_CN, 33, b01 ? "0 - 200%" : cn33Range[nClass], byMode(cn33[nClass][0], cn33[nClass][1], cn33[nClass][2]));
    cells.Default(GROUP_CN, 35, cn35[nClass][b01]);
    cells.Default(GROUP_CN, 37, model.pszCells[5]);
    cells.Default(GROUP_CN, 40, model.pszCells[6]);
    cells.Default(GROUP_CN, 41, model.pszCells[7]);
    // The no-model row holds "0.0" for this cell, so without a model the default is the same in
    // each mode and only the range changes.
    cells.Both(GROUP_BN, 8, b01 ? "0.0 - 20.0 Hz" : "0 - 9.9% ", b01 ? modes.pszCells[5] : "0.0");
    return cells;
}
}  // namespace

// Runs 41 names (39 models, the empty one and a lower-case one) with five mode texts each, 205
// contexts in all.
TEST(MonitorTablesDN, EveryModelAndControlModeGivesTheMonitorTexts)
{
    // Built without a model and in mode "00". It supplies the expected text for cells that
    // ExpectedDN does not set, which must therefore be equal in each context tried.
    const CMonitorParameterTables baseline = BuiltTables(MonitorContext(SERIES_4600DN, "", "", "00"));
    std::vector<std::string> models;
    for (const DNModelRow& row : kModels)
        models.push_back(std::string(kPrefix) + row.pszModel);
    // Overwrites the name just built from the no-model row, which is why that row must be last in
    // kModels.
    models.back() = "";  // no model
    // A lower-case name must count as no model, although its letters match a listed one.
    models.push_back("qxwdlpze0040uw");
    for (const std::string& strModel : models)
        for (const char* pszMode : {"00", "01", "10", "11", ""}) {
            // Sn-01, Sn-61 and Cn-34 stay empty, so the model name and Sn-13 are the only things
            // that vary.
            const DriveContext ctx = MonitorContext(SERIES_4600DN, strModel, "", pszMode);
            ExpectMonitorTables(ctx, ExpectedDN(ctx), baseline);
        }
}
