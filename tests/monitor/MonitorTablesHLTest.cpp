// The 4700HL tables of the monitor for every model, against the texts the monitor must hold; the
// monitor's own motor-constant bounds of the small UW models included.
#include <gtest/gtest.h>

#include "MonitorTableCheck.h"

namespace {
// Put before each row's model ending to form the full name, as in "QXWHLPZE" + "0005UW" =
// "QXWHLPZE0005UW".
const char kPrefix[] = "QXWHLPZE";

// Per model: the Sn-01 and Cn-60 default, Cn-09 range and default, the defaults of Cn-58, On-17
// and On-18.
struct HLModelRow {
    // Must be six characters with the class letters at positions 4 and 5, because ExpectedHL reads
    // them there. The lists in ExpectedHL name models by this same text.
    const char* pszModel;
    // Read by position: 0 serves both Sn-01 and Cn-60, 1 and 2 are the Cn-09 range and default, 3
    // is Cn-58, 4 is On-17 and 5 is On-18.
    const char* pszCells[6];
};
// Holds real models only; a name not found here is handled by a null pointer in ExpectedHL. A
// model added here must also be entered in the lists there, or it falls into their last branch or
// keeps the initial text.
const HLModelRow kModels[] = {
    {"0005UW", {"04", "1.6 - 32.0 A", "13.5", "122.90", "0.684", "208"}},
    {"7R50UW", {"05", "2.4 - 48.0 A", "20.1", "94.75", "0.444", "252"}},
    {"0010UW", {"06", "3.2 - 64.0 A", "25.1", "72.69", "0.288", "285"}},
    {"0015UW", {"07", "4.8 - 96.0 A", "36.7", "70.44", "0.159", "370"}},
    {"0020UW", {"08", "6.4 - 128.0 A", "50.3", "63.13", "0.109", "471"}},
    {"0025UW", {"09", "7.2 - 144.0 A", "62.0", "57.87", "0.077", "425"}},
    {"0030UW", {"0A", "8.8 - 176.0 A", "73.0", "51.79", "0.060", "582"}},
    {"0040UW", {"0B", "11.7 - 234.0 A", "97.4", "46.27", "0.041", "536"}},
    {"0050UW", {"0C", "14.4 - 288.0 A", "118.0", "38.16", "0.033", "641"}},
    {"0060UW", {"0D", "16.7 - 334.0 A", "141.0", "35.78", "0.028", "737"}},
    {"0075UW", {"0E", "21.2 - 424.0 A", "176.0", "31.35", "0.019", "790"}},
    {"0100UW", {"0F", "28.8 - 576.0 A", "227.0", "23.10", "0.007", "1800"}},
    {"0125UW", {"10", "32.7 - 654.0 A", "284.0", "14.85", "0.005", "2100"}},
    {"0005YR", {"24", "0.8 - 16.0 A", "6.8", "245.80", "2.735", "208"}},
    {"7R50YR", {"25", "1.2 - 24.0 A", "10.1", "189.50", "1.776", "252"}},
    {"0010YR", {"26", "1.6 - 32.0 A", "12.6", "145.38", "1.151", "285"}},
    {"0015YR", {"27", "2.4 - 48.0 A", "18.6", "140.88", "0.634", "370"}},
    {"0020YR", {"28", "3.2 - 64.0 A", "24.8", "126.26", "0.436", "471"}},
    {"0025YR", {"29", "3.8 - 76.0 A", "31.0", "115.74", "0.308", "425"}},
    {"0030YR", {"2A", "4.4 - 88.0 A", "36.0", "103.58", "0.239", "582"}},
    {"0040YR", {"2B", "5.9 - 118.0 A", "49.0", "92.54", "0.164", "536"}},
    {"0050YR", {"2C", "7.5 - 150.0 A", "59.0", "76.32", "0.133", "641"}},
    {"0060YR", {"2D", "8.6 - 172.0 A", "71.0", "71.56", "0.110", "737"}},
    {"0075YR", {"2E", "11.1 - 222.0 A", "88.0", "67.20", "0.074", "790"}},
    {"0100YR", {"2F", "15.1 - 302.0 A", "114.0", "46.20", "0.027", "1800"}},
    {"0125YR", {"30", "18.9 - 378.0 A", "143.0", "41.22", "0.036", "2900"}},
    {"0150YR", {"31", "23.1 - 462.0 A", "175.0", "36.23", "0.023", "2500"}},
    {"0175YR", {"32", "26.7 - 534.0 A", "205.0", "33.88", "0.020", "2600"}},
    {"0215YR", {"33", "30.4 - 608.0 A", "235.0", "30.13", "0.022", "2500"}},
    {"0250YR", {"34", "34.0 - 680.0 A", "305.0", "29.20", "0.014", "2600"}},
    {"0300YR", {"35", "38.0 - 760.0 A", "348.0", "27.13", "0.012", "2800"}},
    {"0350YR", {"36", "51.6 - 1032.0 A", "410.0", "24.45", "0.010", "2400"}},
    {"0400YR", {"37", "58.5 - 1170.0 A", "465.0", "21.76", "0.009", "3200"}},
    {"0500YR", {"38", "73.2 - 1464.0 A", "582.0", "16.38", "0.007", "3600"}},
};

// Exact comparison with each entry. None of the lists used here contains an empty text, so the
// empty ending that stands for no model matches none of them.
bool IsOneOf(const std::string& strSuffix, std::initializer_list<const char*> suffixes)
{
    for (const char* pszSuffix : suffixes)
        if (strSuffix == pszSuffix)
            return true;
    return false;
}

// Combines texts that depend on the class (UW, YR or none), texts from the model's own row, and
// texts shared by sets of models. The sets are cut differently for each parameter, so they cannot
// be derived from one another. Cells not set here are compared with the baseline.
CExpectedCells ExpectedHL(const DriveContext& ctx)
{
    CExpectedCells cells;
    // Stays null when the name is not in kModels, be it empty, of another prefix or in other case.
    const HLModelRow* pModel = nullptr;
    for (const HLModelRow& row : kModels)
        if (ctx.strModel == std::string(kPrefix) + row.pszModel)
            pModel = &row;
    const std::string s = pModel ? pModel->pszModel : "";
    // The test of pModel must come first: s is empty without a model, and compare(4, ...) on an
    // empty string throws std::out_of_range.
    const bool bUW = pModel && s.compare(4, 2, "UW") == 0;
    const int nClass = !pModel ? 0 : bUW ? 1 : 2;

    const char* const cn01Range[] = {"", "150.0 - 255.0 V", "300.0 - 510.0 V"};
    const char* const cn01Default[] = {"", "220.0", "440.0"};
    const char* const voltRange[] = {"", "0.1 - 255.0 V", "0.2 - 510.0 V"};
    const char* const cn06Default[] = {"", "55.0", "110.0"};
    // Without a model the range is not empty but a frequency range, while the default is empty;
    // with a model it is the same voltage range as Cn-03 and Cn-06.
    const char* const cn08Range[] = {"50.0 - 180.0 Hz", "0.1 - 255.0 V", "0.2 - 510.0 V"};
    const char* const cn08Default[] = {"", "8.0", "16.0"};
    const char* const on19Range[] = {"", "0 - 50 V", "0 - 100 V"};
    const char* const on19Default[] = {"", "50", "100"};
    cells.Both(GROUP_CN, 1, cn01Range[nClass], cn01Default[nClass]);
    cells.Both(GROUP_CN, 3, voltRange[nClass], cn01Default[nClass]);
    cells.Both(GROUP_CN, 6, voltRange[nClass], cn06Default[nClass]);
    cells.Both(GROUP_CN, 8, cn08Range[nClass], cn08Default[nClass]);
    cells.Both(GROUP_ON, 19, on19Range[nClass], on19Default[nClass]);

    // These four depend only on whether a model was recognised, not on which one.
    cells.Default(GROUP_CN, 25, pModel ? "0" : "");
    cells.Default(GROUP_CN, 37, pModel ? "2.0" : "");
    cells.Default(GROUP_ON, 8, pModel ? "30" : "");
    cells.Default(GROUP_ON, 9, pModel ? "5" : "");

    // Stands in for a model's cells so that the lines below need no null test. It needs as many
    // entries as pszCells.
    const char* const noModel[6] = {"", "", "", "", "", ""};
    const char* const* pCells = pModel ? pModel->pszCells : noModel;
    cells.Default(GROUP_SN, 1, pCells[0]);
    cells.Default(GROUP_CN, 60, pCells[0]);
    cells.Both(GROUP_CN, 9, pCells[1], pCells[2]);
    cells.Default(GROUP_CN, 58, pCells[3]);
    cells.Default(GROUP_ON, 17, pCells[4]);
    cells.Default(GROUP_ON, 18, pCells[5]);

    // Carrier frequency.
    const char* pszCarrier = "";
    // Both texts stay empty only without a model, as the four lists together cover the 34 models.
    const char* pszCarrierDefault = "";
    // The comma joins the two assignments into one statement, so both belong to the branch without
    // braces. The last two branches share a range and differ in the default: 0250YR has "3.0",
    // 0300YR has "2.0".
    if (IsOneOf(s, {"0005UW", "7R50UW", "0010UW", "0015UW", "0020UW", "0005YR", "7R50YR", "0010YR", "0015YR", "0020YR"}))
        pszCarrier = "0.4 - 10.0 KHz", pszCarrierDefault = "10.0";
    else if (IsOneOf(s, {"0025UW", "0030UW", "0040UW", "0050UW", "0025YR", "0030YR", "0040YR", "0050YR", "0060YR", "0075YR"}))
        pszCarrier = "0.4 - 6.0 KHz", pszCarrierDefault = "6.0";
    else if (IsOneOf(s, {"0060UW", "0075UW", "0100UW", "0125UW", "0100YR", "0125YR", "0150YR", "0175YR", "0215YR", "0250YR"}))
        pszCarrier = "0.4 - 3.0 KHz", pszCarrierDefault = "3.0";
    else if (IsOneOf(s, {"0300YR", "0350YR", "0400YR", "0500YR"}))
        pszCarrier = "0.4 - 3.0 KHz", pszCarrierDefault = "2.0";
    cells.Both(GROUP_CN, 23, pszCarrier, pszCarrierDefault);
    cells.Both(GROUP_CN, 24, pszCarrier, pszCarrierDefault);

    const char* pszCn40 = "";
    // The final branch takes the models not listed, which are the YR ones from 0125YR up. It tests
    // pModel so that an unrecognised name keeps the empty text.
    if (IsOneOf(s, {"0005UW", "0005YR"}))
        pszCn40 = "0.5";
    else if (IsOneOf(s, {"7R50UW", "0010UW", "0015UW", "0020UW", "7R50YR", "0010YR", "0015YR", "0020YR"}))
        pszCn40 = "0.7";
    else if (IsOneOf(s, {"0025UW", "0030UW", "0040UW", "0050UW", "0060UW", "0075UW", "0100UW", "0125UW", "0025YR",
                         "0030YR", "0040YR", "0050YR", "0060YR", "0075YR", "0100YR"}))
        pszCn40 = "1.0";
    else if (pModel)
        pszCn40 = "2.0";
    cells.Default(GROUP_CN, 40, pszCn40);
    // A name without a model is not in the list and so expects "100", not an empty text. The limit
    // lies at a different size per class: 0040UW is in it, 0060YR is not.
    const bool b80 = IsOneOf(s, {"0040UW", "0050UW", "0060UW", "0075UW", "0100UW", "0125UW", "0075YR", "0100YR",
                                 "0125YR", "0150YR", "0175YR", "0215YR", "0250YR", "0300YR", "0350YR", "0400YR", "0500YR"});
    cells.Default(GROUP_CN, 41, b80 ? "80" : "100");

    // Motor constants On-20 to On-24 by three sets of models.
    const char* const onRanges[4][5] = {
        {"", "", "", "", ""},
        {"0.000 - 65.535 ", "0.000 - 65.535 ", "0.000 - 65.535 mH", "0.000 - 65.535 ", "0.00 - 655.35 mH"},
        {"0.0000 - 65.535 ", "0.0000 - 65.535 ", "0.0000 - 65.535 mH", "0.0000 - 65.535 ", "0.000 - 655.35 mH"},
        {"0.0000 - 6.5535 ", "0.0000 - 6.5535 ", "0.0000 - 6.5535 mH", "0.0000 - 6.5535 ", "0.000 - 65.535 mH"},
    };
    // Column 0 is for On-20 to On-23, column 1 for On-24, which has one decimal less. Set 2 shows
    // its defaults with the decimals of set 1, although its lower bounds have one more.
    const char* const onDefaults[4][2] = {{"", ""}, {"0.000", "0.00"}, {"0.000", "0.00"}, {"0.0000", "0.000"}};
    // 0 is the row of empty texts for no model. Set 3 takes what the two lists leave: the UW
    // models from 0025UW and the YR models from 0075YR.
    int nSet = 0;
    if (IsOneOf(s, {"0005UW", "7R50UW", "0010UW", "0015UW", "0020UW"}))
        nSet = 1;
    else if (IsOneOf(s, {"0005YR", "7R50YR", "0010YR", "0015YR", "0020YR", "0025YR", "0030YR", "0040YR", "0050YR", "0060YR"}))
        nSet = 2;
    else if (pModel)
        nSet = 3;
    // i runs over On-20 to On-24, and i == 4 selects the second default column. For 0040UW, in set
    // 3, On-20 gets "0.0000 - 6.5535 " with "0.0000", and On-24 gets "0.000 - 65.535 mH" with
    // "0.000".
    for (int i = 0; i < 5; ++i)
        cells.Both(GROUP_ON, 20 + i, onRanges[nSet][i], onDefaults[nSet][i == 4]);
    return cells;
}
}  // namespace

// ExpectMonitorTables also compares the monitor with the pages, so each context fails both when an
// unlisted difference appears and when an override changes nothing.
TEST(MonitorTablesHL, EveryModelGivesTheMonitorTexts)
{
    // Built without a model; it gives the expected text of the cells ExpectedHL leaves out.
    const CMonitorParameterTables baseline = BuiltTables(MonitorContext(SERIES_4700HL, ""));
    // Three names that must give the no-model texts: an empty one, one with another prefix though
    // it ends in "UW", and a listed model in lower case.
    std::vector<std::string> models = {"", "QXWKLPZC0002UW", "qxwhlpze0040uw"};
    for (const HLModelRow& row : kModels)
        models.push_back(std::string(kPrefix) + row.pszModel);
    for (const std::string& strModel : models) {
        // Only the series and model are set, as ExpectedHL looks at nothing but the model name.
        const DriveContext ctx = MonitorContext(SERIES_4700HL, strModel);
        ExpectMonitorTables(ctx, ExpectedHL(ctx), baseline);
    }
}

// The one difference from the pages: the small UW models' bounds of On-21 to On-24 carry the
// decimals of their values (On-20 has them on the pages too).
TEST(MonitorTablesHL, SmallUWModelsKeepTheMonitorsMotorConstantBounds)
{
    // The same five models as set 1 in ExpectedHL; the two lists have to change together.
    for (const char* pszModel : {"QXWHLPZE0005UW", "QXWHLPZE7R50UW", "QXWHLPZE0010UW", "QXWHLPZE0015UW", "QXWHLPZE0020UW"}) {
        const DriveContext ctx = MonitorContext(SERIES_4700HL, pszModel);
        const CMonitorParameterTables tables = BuiltTables(ctx);
        // The tables are indexed from 0 and parameters numbered from 1, hence the subtraction.
        // GetParameterDescriptor below takes the number itself.
        auto range = [&](int nNumber) { return tables.Range(GROUP_ON, nNumber - 1); };
        auto defaultText = [&](int nNumber) { return tables.Default(GROUP_ON, nNumber - 1); };
        EXPECT_EQ(range(20), "0.000 - 65.535 ") << pszModel;
        EXPECT_EQ(range(21), "0.000 - 65.535 ") << pszModel;
        EXPECT_EQ(range(22), "0.000 - 65.535 mH") << pszModel;
        EXPECT_EQ(range(23), "0.000 - 65.535 ") << pszModel;
        EXPECT_EQ(range(24), "0.00 - 655.35 mH") << pszModel;
        EXPECT_EQ(defaultText(21), "0.000") << pszModel;
        EXPECT_EQ(defaultText(24), "0.00") << pszModel;
        // The pages say the same bounds with a decimal more.
        EXPECT_EQ(GetParameterDescriptor(ctx, GROUP_ON, 21).strRange, "0.0000 - 65.535 ") << pszModel;
    }
    // The next model up is in the third set, where monitor and pages agree.
    const CMonitorParameterTables tables = BuiltTables(MonitorContext(SERIES_4700HL, "QXWHLPZE0025UW"));
    // Marks the upper edge of the overridden models: 0025UW must show the set 3 bounds, so an
    // override reaching one model too far fails here.
    EXPECT_EQ(tables.Range(GROUP_ON, 21 - 1), "0.0000 - 6.5535 ");
}
