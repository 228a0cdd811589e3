/*
 * Turns three constant tables, one row per catalogue model, into lists of ModelBlock that override
 * the ranges and defaults of Cn parameters. GetCnModelBlocks is the way in: its first call runs
 * Blocks over each table, Blocks hands every row to KRBlock, DNBlock or HLBlock, and later calls
 * return the lists already built. Each maker starts from the texts of the voltage class, told from
 * the model name, and adds the row's own texts; those for 4600KR and 4600DN also attach variants
 * tied to Sn settings. Nulls in the rows carry meaning: a variant that does not exist, or a text
 * this row leaves alone.
 */
#include "pages/CnModelBlocks.h"

#include <iterator>

namespace {

// Copies a constant table into a vector, so that a maker can append one model's writes without
// touching the shared array. N is deduced from the array reference: a table can grow without a
// count to update, while a plain pointer would not compile here.
template <int N>
std::vector<ParameterWrite> Writes(const ParameterWrite (&writes)[N])
{
    return std::vector<ParameterWrite>(std::begin(writes), std::end(writes));
}

// Tells the voltage class from the last two characters of the name: "QXWKLPZC0001YR" gives true,
// "QXWKLPZC0001UW" false. Any other ending, lower-case "yr" included, also gives false and so
// lands on the UW tables. The pointer must not be null, since a std::string is made from it.
bool IsYR(const char* pszModel)
{
    const std::string strModel = pszModel;
    // The length test has to come first: for a name of one character, size() - 2 would wrap round
    // to a huge position and compare would throw std::out_of_range.
    return strModel.size() >= 2 && strModel.compare(strModel.size() - 2, 2, "YR") == 0;
}

// ---- 4600KR ------------------------------------------------------------------------------------

// Written by every model of the voltage class.
const ParameterWrite s_krUW[] = {
    {.nNumber = 1, .pszRange = "150.0 - 255.0 V", .pszDefault = "220.0"},
    {.nNumber = 3, .pszRange = "0.1 - 255.0 V", .pszDefault = "220.0"},
    {.nNumber = 6, .pszRange = "0.1 - 255.0 V", .pszDefault = "14.9"},
    {.nNumber = 8, .pszRange = "0.1 - 255.0 V", .pszDefault = "7.9"},
    {.nNumber = 39, .pszRange = "150 - 210 V", .pszDefault = "200"},
};
const ParameterWrite s_krYR[] = {
    {.nNumber = 1, .pszRange = "300.0 - 510.0 V", .pszDefault = "440.0"},
    {.nNumber = 3, .pszRange = "0.2 - 510.0 V", .pszDefault = "440.0"},
    {.nNumber = 6, .pszRange = "0.2 - 510.0 V", .pszDefault = "29.8"},
    {.nNumber = 8, .pszRange = "0.2 - 510.0 V", .pszDefault = "15.8"},
    {.nNumber = 39, .pszRange = "300 - 420 V", .pszDefault = "400"},
};

// Defaults of Cn-34, Cn-37, Cn-57, Cn-58, Cn-59 and Cn-60, in this order.
const int s_krVariantNumbers[6] = {34, 37, 57, 58, 59, 60};

// A drive whose Sn-01 holds the next smaller model's code (set up with Sn-61 "1") runs this model
// with the smaller motor: its current range and motor data. Three models also single out their
// own code with Sn-61 "0".
struct CnKRModel {
    const char* pszModel;
    // The range text carries its unit, the default in pszCn09 does not.
    const char* pszCn09Range;
    const char* pszCn09;
    const char* pszCn12;
    const char* pszCn13;
    const char* pszOwnSn01;  // tested with Sn-61 "0"; nullptr: no such test
    // In the order of s_krVariantNumbers, as are the other two arrays. Read only when pszOwnSn01
    // is set, so a row without that test can leave it as {}, which makes six null pointers.
    const char* apszOwn[6];
    const char* pszSmallerSn01;  // nullptr: one variant only
    // Belongs to pszSmallerSn01: the rows set both or neither.
    const char* pszSmallerCn09Range;
    const char* apszSmaller[6];
    // KRBlock reads this for every model, so each row must fill all six.
    const char* apszOtherwise[6];
};

// A row with a smaller variant repeats data of the row above it: that row's Cn-09 range and the
// last four of its apszOtherwise texts. For QXWKLPZC0002UW these are "0.5 - 9.6 A" and "4.470",
// "1.970", "9.60", "150.0", all found in QXWKLPZC0001UW; Cn-34 is the model's own, "4" against "6"
// there. A correction to one row's motor data or range therefore has to be carried into the next
// row too. Where pszOwnSn01 is set, its texts differ from apszOtherwise in Cn-34 alone, such as
// "4" against "2" for QXWKLPZC0030YR.
const CnKRModel s_krModels[] = {
    {"QXWKLPZC0001UW", "0.5 - 9.6 A", "3.4", "5.732", "64",
     nullptr, {},
     nullptr, nullptr, {},
     {"6", "0.5", "4.470", "1.970", "9.60", "150.0"}},
    {"QXWKLPZC0002UW", "0.7 - 12.8 A", "6.1", "2.407", "108",
     nullptr, {},
     "001", "0.5 - 9.6 A", {"4", "0.5", "4.470", "1.970", "9.60", "150.0"},
     {"6", "0.5", "1.740", "0.830", "5.06", "89.1"}},
    {"QXWKLPZC0003UW", "1.0 - 19.2 A", "8.7", "1.583", "142",
     nullptr, {},
     "002", "0.7 - 12.8 A", {"2", "0.5", "1.740", "0.830", "5.06", "89.1"},
     {"6", "0.5", "1.200", "0.620", "3.81", "85.3"}},
    {"QXWKLPZC0005UW", "1.8 - 35.0 A", "14.6", "0.684", "208",
     nullptr, {},
     nullptr, nullptr, {},
     {"6", "0.5", "0.610", "0.300", "2.56", "56.1"}},
    {"QXWKLPZC7R50UW", "2.4 - 48.0 A", "20.1", "0.444", "252",
     nullptr, {},
     "004", "1.8 - 35.0 A", {"2", "0.7", "0.610", "0.300", "2.56", "56.1"},
     {"6", "0.7", "0.350", "0.240", "1.77", "37.9"}},
    {"QXWKLPZC0010UW", "3.2 - 64.0 A", "25.1", "0.288", "285",
     nullptr, {},
     "005", "2.4 - 48.0 A", {"4", "0.7", "0.350", "0.240", "1.77", "37.9"},
     {"6", "0.7", "0.250", "0.180", "1.32", "31.5"}},
    {"QXWKLPZC0015UW", "4.8 - 96.0 A", "36.7", "0.159", "370",
     nullptr, {},
     nullptr, nullptr, {},
     {"4", "0.7", "0.140", "0.150", "1.10", "28.1"}},
    {"QXWKLPZC0020UW", "6.4 - 128.0 A", "50.3", "0.109", "471",
     nullptr, {},
     "007", "4.8 - 96.0 A", {"2", "0.7", "0.140", "0.150", "1.10", "28.1"},
     {"4", "0.7", "0.100", "0.110", "0.81", "22.2"}},
    {"QXWKLPZC0025UW", "8.0 - 160.0 A", "62.9", "0.077", "425",
     nullptr, {},
     "008", "6.4 - 128.0 A", {"2", "0.7", "0.100", "0.110", "0.81", "22.2"},
     {"4", "1.0", "0.060", "0.090", "0.63", "16.9"}},
    {"QXWKLPZC0030UW", "9.6 - 192.0 A", "74.0", "0.060", "582",
     nullptr, {},
     "009", "8.0 - 160.0 A", {"4", "1.0", "0.060", "0.090", "0.63", "16.9"},
     {"2", "1.0", "0.050", "0.080", "0.56", "15.2"}},
    {"QXWKLPZC0040UW", "13.0 - 260.0 A", "98.0", "0.041", "536",
     nullptr, {},
     "010", "9.6 - 192.0 A", {"2", "1.0", "0.050", "0.080", "0.56", "15.2"},
     {"4", "1.0", "0.040", "0.060", "0.39", "13.6"}},
    {"QXWKLPZC0001YR", "0.3 - 5.2 A", "1.7", "22.970", "64",
     nullptr, {},
     nullptr, nullptr, {},
     {"6", "0.5", "17.900", "7.870", "38.40", "599.0"}},
    {"QXWKLPZC0002YR", "0.4 - 8.0 A", "2.9", "9.628", "108",
     nullptr, {},
     "021", "0.3 - 5.2 A", {"4", "0.5", "17.900", "7.870", "38.40", "599.0"},
     {"6", "0.5", "6.970", "3.300", "20.20", "356.0"}},
    {"QXWKLPZC0003YR", "0.5 - 9.6 A", "4.0", "6.333", "142",
     nullptr, {},
     "022", "0.4 - 8.0 A", {"6", "0.5", "6.970", "3.300", "20.20", "356.0"},
     {"6", "0.5", "4.780", "2.480", "15.20", "341.0"}},
    {"QXWKLPZC0005YR", "0.9 - 17.4 A", "7.3", "2.735", "208",
     nullptr, {},
     nullptr, nullptr, {},
     {"6", "0.5", "2.420", "1.190", "10.20", "224.0"}},
    {"QXWKLPZC7R50YR", "1.2 - 24.0 A", "10.2", "1.776", "252",
     nullptr, {},
     "024", "0.9 - 17.4 A", {"2", "0.7", "2.420", "1.190", "10.20", "224.0"},
     {"6", "0.7", "1.390", "0.940", "7.08", "151.0"}},
    {"QXWKLPZC0010YR", "1.5 - 30.0 A", "12.6", "1.151", "285",
     nullptr, {},
     "025", "1.2 - 24.0 A", {"4", "0.7", "1.390", "0.940", "7.08", "151.0"},
     {"6", "0.7", "1.020", "0.700", "5.28", "126.0"}},
    {"QXWKLPZC0015YR", "2.4 - 48.0 A", "18.6", "0.634", "370",
     nullptr, {},
     "026", "1.5 - 30.0 A", {"2", "0.7", "1.020", "0.700", "5.28", "126.0"},
     {"4", "0.7", "0.570", "0.600", "4.40", "113.0"}},
    {"QXWKLPZC0020YR", "3.2 - 64.0 A", "24.8", "0.436", "471",
     nullptr, {},
     "027", "2.4 - 48.0 A", {"2", "0.7", "0.570", "0.600", "4.40", "113.0"},
     {"4", "0.7", "0.410", "0.440", "3.24", "88.6"}},
    {"QXWKLPZC0025YR", "4.0 - 80.0 A", "31.1", "0.308", "425",
     nullptr, {},
     "028", "3.2 - 64.0 A", {"2", "0.7", "0.410", "0.440", "3.24", "88.6"},
     {"6", "0.7", "0.480", "0.360", "2.52", "67.6"}},
    {"QXWKLPZC0030YR", "4.8 - 96.0 A", "33.9", "0.239", "583",
     "030", {"4", "0.7", "0.210", "0.320", "2.24", "60.6"},
     "029", "4.0 - 80.0 A", {"2", "0.7", "0.480", "0.360", "2.52", "67.6"},
     {"2", "0.7", "0.210", "0.320", "2.24", "60.6"}},
    {"QXWKLPZC0040YR", "6.4 - 128.0 A", "45.6", "0.164", "536",
     nullptr, {},
     nullptr, nullptr, {},
     {"4", "0.7", "0.170", "0.220", "1.56", "54.3"}},
    {"QXWKLPZC0050YR", "8.0 - 160.0 A", "59.0", "0.133", "641",
     "032", {"6", "0.7", "0.100", "0.170", "1.44", "35.0"},
     "031", "6.4 - 128.0 A", {"2", "0.7", "0.170", "0.220", "1.56", "54.3"},
     {"2", "0.7", "0.100", "0.170", "1.44", "35.0"}},
    {"QXWKLPZC0060YR", "9.6 - 192.0 A", "70.5", "0.110", "737",
     nullptr, {},
     nullptr, nullptr, {},
     {"4", "0.7", "0.090", "0.140", "1.24", "29.6"}},
    {"QXWKLPZC0075YR", "12.8 - 256.0 A", "80.0", "0.074", "790",
     "034", {"4", "0.7", "0.090", "0.140", "1.24", "29.6"},
     "033", "9.6 - 192.0 A", {"2", "0.7", "0.090", "0.140", "1.24", "29.6"},
     {"2", "0.7", "0.090", "0.140", "1.24", "29.6"}},
};

// Pairs text i with number i of s_krVariantNumbers, so {"6", "0.5", ...} sets Cn-34 to "6" and
// Cn-37 to "0.5". The parameter is a reference to an array of exactly six, which makes the
// compiler reject an array of another length; the order inside it is not checked by anything.
std::vector<ParameterWrite> KRVariant(const char* const (&apszTexts)[6])
{
    std::vector<ParameterWrite> writes;
    for (int i = 0; i < 6; ++i)
        writes.push_back(SetDefault(s_krVariantNumbers[i], apszTexts[i]));
    return writes;
}

// Builds one 4600KR block. For QXWKLPZC0030YR that is the five YR writes, then Cn-09, Cn-12 and
// Cn-13, and three variants: Sn-01 "030" with Sn-61 "0", Sn-01 "029", and the fallback.
// QXWKLPZC0001UW, with both codes null, ends up with the fallback alone.
ModelBlock KRBlock(const CnKRModel& m)
{
    ModelBlock block;
    block.pszModel = m.pszModel;
    block.writes = IsYR(m.pszModel) ? Writes(s_krYR) : Writes(s_krUW);
    block.writes.push_back(SetRangeDefault(9, m.pszCn09Range, m.pszCn09));
    block.writes.push_back(SetDefault(12, m.pszCn12));
    block.writes.push_back(SetDefault(13, m.pszCn13));
    // The null test also guards the texts: without it a row with {} would yield a variant of six
    // null defaults.
    if (m.pszOwnSn01)
        block.variants.push_back(Variant(When(CK_SN01, m.pszOwnSn01), When(CK_SN61, "0"), KRVariant(m.apszOwn)));
    if (m.pszSmallerSn01) {
        ModelVariant smaller = Variant(When(CK_SN01, m.pszSmallerSn01), KRVariant(m.apszSmaller));
        // Only the range of Cn-09 is narrowed to the smaller model's; the variant brings no
        // default of its own for it. For QXWKLPZC0002UW the range becomes "0.5 - 9.6 A" beside the
        // default "6.1" from the block. This must be added before the push_back below, which
        // copies the variant.
        smaller.writes.push_back(SetRange(9, m.pszSmallerCn09Range));
        block.variants.push_back(smaller);
    }
    // Added for every model and placed after the tested variants, for which it is the fallback.
    block.variants.push_back(Otherwise(KRVariant(m.apszOtherwise)));
    return block;
}

// ---- 4600DN ------------------------------------------------------------------------------------

const ParameterWrite s_dnUW[] = {
    {.nNumber = 1, .pszRange = "150 - 255.0 V", .pszDefault = "220.0"},
    {.nNumber = 3, .pszRange = "0.1 - 255.0 V", .pszDefault = "220.0"},
    {.nNumber = 6, .pszRange = "0.1 - 255.0 V"},
    {.nNumber = 8, .pszRange = "0.1 - 255.0 V"},
    {.nNumber = 25, .pszDefault = "0"},
    {.nNumber = 33, .pszRange = "0 - 50 V"},
};
// Cn-06 and Cn-08 get only a range here, as in s_dnUW, because their defaults depend on the
// control mode and come from the mode tables below.
const ParameterWrite s_dnYR[] = {
    {.nNumber = 1, .pszRange = "300 - 510.0 V", .pszDefault = "440.0"},
    {.nNumber = 3, .pszRange = "0.2 - 510.0 V", .pszDefault = "440.0"},
    {.nNumber = 6, .pszRange = "0.2 - 510.0 V"},
    {.nNumber = 8, .pszRange = "0.2 - 510.0 V"},
    {.nNumber = 25, .pszDefault = "0"},
    {.nNumber = 33, .pszRange = "0 - 100 V"},
};

// Control mode "00" and "01"; in any other mode these keep their base texts.
const ParameterWrite s_dnMode00UW[] = {
    {.nNumber = 6, .pszDefault = "16.5"},
    {.nNumber = 8, .pszDefault = "11.0"},
    {.nNumber = 33, .pszDefault = "50"},
};
// Twice the UW voltages: 16.5 becomes 33.0, 11.0 becomes 22.0, 50 becomes 100. The Cn-33 default
// is the top of the range the voltage class sets, "0 - 50 V" or "0 - 100 V".
const ParameterWrite s_dnMode00YR[] = {
    {.nNumber = 6, .pszDefault = "33.0"},
    {.nNumber = 8, .pszDefault = "22.0"},
    {.nNumber = 33, .pszDefault = "100"},
};
// Mode "01" also sets Cn-07 and Cn-35, which mode "00" leaves alone. The "150" for Cn-33 is no
// voltage: it belongs to the "0 - 200%" range from s_dnMode01Rows and would lie outside the "0 -
// 50 V" of s_dnUW.
const ParameterWrite s_dnMode01UW[] = {
    {.nNumber = 6, .pszDefault = "11.0"},
    {.nNumber = 7, .pszDefault = "1.0"},
    {.nNumber = 8, .pszDefault = "4.3"},
    {.nNumber = 33, .pszDefault = "150"},
    {.nNumber = 35, .pszDefault = "0.2"},
};
// Only Cn-06 and Cn-08 are doubled against the UW table; Cn-07, Cn-33 and Cn-35 have the same
// defaults in both classes.
const ParameterWrite s_dnMode01YR[] = {
    {.nNumber = 6, .pszDefault = "22.0"},
    {.nNumber = 7, .pszDefault = "1.0"},
    {.nNumber = 8, .pszDefault = "8.6"},
    {.nNumber = 33, .pszDefault = "150"},
    {.nNumber = 35, .pszDefault = "0.2"},
};

// One row feeds three sets of writes: the block itself and the variants for control modes "00" and
// "01". The rows are filled by position and nearly all members are plain strings, so a value put
// in the wrong column still compiles.
struct CnDNModel {
    const char* pszModel;
    const char* pszCn09Range;
    const char* pszCarrierRange;  // Cn-23 and Cn-24
    const char* pszCn09;
    const char* pszCarrier;  // Cn-23 and Cn-24
    const char* pszCn31;     // in every mode; nullptr: the mode sets write it
    // Set together with pszCn31Mode01, and only where pszCn31 is null.
    const char* pszCn31Mode00;
    const char* pszCn31Mode01;
    const char* pszCn37;
    const char* pszCn40;
    const char* pszCn41;  // nullptr: the base text stays
    // Cn-32 changes its meaning with the mode, hence two texts with different formats:
    // QXWDLPZE0002UW has "108" here and "13.40" for mode "01", where the row is in mH.
    const char* pszCn32Mode00;
    const char* pszCn32Mode01;
};

// Each row gives Cn-31 in one of two ways: a single text for every mode, as "5.732" for
// QXWDLPZE0001UW, or a pair by mode, as "2.407" and "2.466" for QXWDLPZE0002UW. A new row should
// keep to this: with all three null Cn-31 would get no default from its model, and with all three
// set the pair would compete with the single text. Cn-41 has a text from QXWDLPZE0040UW and
// QXWDLPZE0075YR upwards.
const CnDNModel s_dnModels[] = {
    {"QXWDLPZER500UW", "0.3 - 6.4 A", "0.4 - 15.0 KHz", "1.9", "15.0", "11.760", nullptr, nullptr, "0.7", "0.5", nullptr, "48", "42.21"},
    {"QXWDLPZE0001UW", "0.5 - 9.6 A", "0.4 - 15.0 KHz", "3.4", "15.0", "5.732", nullptr, nullptr, "1.0", "0.5", nullptr, "64", "19.07"},
    {"QXWDLPZE0002UW", "0.7 - 12.8 A", "0.4 - 15.0 KHz", "6.1", "15.0", nullptr, "2.407", "2.466", "1.0", "0.5", nullptr, "108", "13.40"},
    {"QXWDLPZE0003UW", "1.0 - 19.2 A", "0.4 - 15.0 KHz", "8.7", "15.0", nullptr, "1.583", "1.600", "1.0", "0.5", nullptr, "142", "9.81"},
    {"QXWDLPZE0005UW", "1.6 - 32.0 A", "0.4 - 15.0 KHz", "13.5", "15.0", nullptr, "0.684", "0.707", "2.0", "0.5", nullptr, "208", "6.34"},
    {"QXWDLPZE7R50UW", "2.4 - 48.0 A", "0.4 - 15.0 KHz", "20.1", "15.0", nullptr, "0.444", "0.398", "2.0", "0.7", nullptr, "252", "4.22"},
    {"QXWDLPZE0010UW", "3.2 - 64.0 A", "0.4 - 15.0 KHz", "25.1", "15.0", nullptr, "0.288", "0.222", "2.0", "0.7", nullptr, "285", "2.65"},
    {"QXWDLPZE0015UW", "4.8 - 96.0 A", "0.4 - 15.0 KHz", "36.7", "15.0", nullptr, "0.159", "0.230", "2.0", "0.7", nullptr, "370", "2.23"},
    {"QXWDLPZE0020UW", "6.4 - 128.0 A", "0.4 - 15.0 KHz", "50.3", "15.0", nullptr, "0.109", "0.138", "2.0", "0.7", nullptr, "471", "1.48"},
    {"QXWDLPZE0025UW", "8.0 - 160.0 A", "0.4 - 15.0 KHz", "62.9", "10.0", nullptr, "0.077", "0.102", "2.0", "0.1", nullptr, "425", "1.39"},
    {"QXWDLPZE0030UW", "9.6 - 192.0 A", "0.4 - 15.0 KHz", "72.9", "10.0", nullptr, "0.060", "0.080", "2.0", "0.1", nullptr, "582", "1.15"},
    {"QXWDLPZE0040UW", "13.0 - 260.0 A", "0.4 - 10.0 KHz", "96.7", "10.0", nullptr, "0.041", "0.067", "2.0", "0.1", "80", "536", "1.15"},
    {"QXWDLPZE0050UW", "16.0 - 320.0 A", "0.4 - 10.0 KHz", "124.0", "10.0", nullptr, "0.033", "0.045", "2.0", "0.1", "80", "641", "1.15"},
    {"QXWDLPZE0060UW", "18.3 - 266.0 A", "0.4 - 10.0 KHz", "143.5", "3.0", nullptr, "0.028", "0.035", "2.0", "0.1", "80", "737", "1.15"},
    {"QXWDLPZE0075UW", "22.4 - 448.0 A", "0.4 - 10.0 KHz", "183.5", "3.0", nullptr, "0.019", "0.028", "2.0", "0.1", "80", "790", "1.15"},
    {"QXWDLPZE0100UW", "30.0 - 600.0 A", "0.4 - 10.0 KHz", "230.0", "3.0", nullptr, "0.007", "0.019", "2.0", "0.1", "80", "1800", "1.15"},
    {"QXWDLPZER500YR", "0.2 - 3.2 A", "0.4 - 15.0 KHz", "1.0", "15.0", "47.020", nullptr, nullptr, "1.0", "0.5", nullptr, "48", "168.70"},
    {"QXWDLPZE0001YR", "0.3 - 5.2 A", "0.4 - 15.0 KHz", "1.7", "15.0", "22.929", nullptr, nullptr, "1.0", "0.5", nullptr, "64", "80.76"},
    {"QXWDLPZE0002YR", "0.4 - 8.0 A", "0.4 - 15.0 KHz", "2.9", "15.0", "9.629", nullptr, nullptr, "1.0", "0.5", nullptr, "108", "53.25"},
    {"QXWDLPZE0003YR", "0.5 - 9.6 A", "0.4 - 15.0 KHz", "4.0", "15.0", "6.333", nullptr, nullptr, "1.0", "0.5", nullptr, "142", "40.03"},
    {"QXWDLPZE0005YR", "0.8 - 16.0 A", "0.4 - 15.0 KHz", "6.8", "15.0", "2.735", nullptr, nullptr, "2.0", "0.5", nullptr, "208", "24.84"},
    {"QXWDLPZE7R50YR", "1.2 - 24.0 A", "0.4 - 15.0 KHz", "10.0", "15.0", "1.776", nullptr, nullptr, "2.0", "0.7", nullptr, "252", "16.87"},
    {"QXWDLPZE0010YR", "1.6 - 32.0 A", "0.4 - 15.0 KHz", "12.6", "15.0", "1.151", nullptr, nullptr, "2.0", "0.7", nullptr, "285", "10.59"},
    {"QXWDLPZE0015YR", "2.4 - 48.0 A", "0.4 - 15.0 KHz", "18.6", "15.0", "0.634", nullptr, nullptr, "2.0", "0.7", nullptr, "370", "8.93"},
    {"QXWDLPZE0020YR", "3.2 - 64.0 A", "0.4 - 15.0 KHz", "24.8", "15.0", "0.436", nullptr, nullptr, "2.0", "1.0", nullptr, "471", "5.90"},
    {"QXWDLPZE0025YR", "4.0 - 80.0 A", "0.4 - 10.0 KHz", "31.1", "10.0", "0.308", nullptr, nullptr, "2.0", "1.0", nullptr, "425", "5.54"},
    {"QXWDLPZE0030YR", "4.8 - 96.0 A", "0.4 - 10.0 KHz", "36.3", "10.0", "0.239", nullptr, nullptr, "2.0", "1.0", nullptr, "582", "4.59"},
    {"QXWDLPZE0040YR", "6.4 - 128.0 A", "0.4 - 10.0 KHz", "48.7", "10.0", "0.164", nullptr, nullptr, "2.0", "1.0", nullptr, "536", "3.59"},
    {"QXWDLPZE0050YR", "8.0 - 160.0 A", "0.4 - 10.0 KHz", "59.0", "10.0", "0.133", nullptr, nullptr, "2.0", "1.0", nullptr, "641", "2.60"},
    {"QXWDLPZE0060YR", "9.6 - 192.0 A", "0.4 - 10.0 KHz", "70.5", "10.0", "0.110", nullptr, nullptr, "2.0", "1.0", nullptr, "737", "2.26"},
    {"QXWDLPZE0075YR", "12.8 - 256.0 A", "0.4 - 10.0 KHz", "88.0", "10.0", "0.074", nullptr, nullptr, "2.0", "1.0", "80", "790", "2.26"},
    {"QXWDLPZE0100YR", "16.5 - 330.0 A", "0.4 - 10.0 KHz", "114.0", "3.0", "0.027", nullptr, nullptr, "2.0", "1.0", "80", "1800", "2.26"},
    {"QXWDLPZE0125YR", "19.2 - 384.0 A", "0.4 - 10.0 KHz", "143.0", "3.0", "0.051", nullptr, nullptr, "2.0", "1.0", "80", "2900", "2.26"},
    {"QXWDLPZE0150YR", "22.4 - 448.0 A", "0.4 - 6.0 KHz", "175.0", "3.0", "0.036", nullptr, nullptr, "2.0", "2.0", "80", "2900", "2.26"},
    {"QXWDLPZE0175YR", "27.0 - 540.0 A", "0.4 - 5.0 KHz", "206.0", "3.0", "0.032", nullptr, nullptr, "2.0", "2.0", "80", "2600", "2.26"},
    {"QXWDLPZE0215YR", "30.0 - 600.0 A", "0.4 - 10.0 KHz", "248.0", "3.0", "0.023", nullptr, nullptr, "2.0", "2.0", "80", "2500", "2.26"},
    {"QXWDLPZE0250YR", "34.0 - 680.0 A", "0.4 - 2.0 KHz", "290.0", "2.0", "0.020", nullptr, nullptr, "2.0", "2.0", "80", "2600", "2.26"},
    {"QXWDLPZE0300YR", "45.0 - 900.0 A", "0.4 - 2.0 KHz", "348.0", "2.0", "0.022", nullptr, nullptr, "2.0", "2.0", "80", "1850", "2.26"},
    {"QXWDLPZE0400YR", "60.0 - 1200.0 A", "0.4 - 2.0 KHz", "465.0", "2.0", "0.014", nullptr, nullptr, "2.0", "2.0", "80", "3600", "2.26"},
};

// In control mode "01" Cn-32 and Cn-33 are other parameters, whatever the model (none included).
const ParameterWrite s_dnMode01Rows[] = {
    {.nNumber = 32, .pszName = "马达漏电感(LS)", .pszRange = "0.00 - 200.00 mH"},
    {.nNumber = 33, .pszName = "转矩限制", .pszRange = "0 - 200%"},
};

// Builds one 4600DN block: the class texts, the model's own writes, and one variant for each of
// the control modes "00" and "01". There is no fallback variant as in KRBlock, so in another mode
// only the block's own writes are on offer.
ModelBlock DNBlock(const CnDNModel& m)
{
    const bool bYR = IsYR(m.pszModel);
    ModelBlock block;
    block.pszModel = m.pszModel;
    block.writes = bYR ? Writes(s_dnYR) : Writes(s_dnUW);
    block.writes.push_back(SetRangeDefault(9, m.pszCn09Range, m.pszCn09));
    block.writes.push_back(SetRangeDefault(23, m.pszCarrierRange, m.pszCarrier));
    block.writes.push_back(SetRangeDefault(24, m.pszCarrierRange, m.pszCarrier));
    // Null for models whose Cn-31 depends on the mode; the write is appended all the same, and the
    // two variants below carry the texts. The reverse holds for a model with a single text, whose
    // mode writes are the null ones.
    block.writes.push_back(SetDefault(31, m.pszCn31));
    block.writes.push_back(SetDefault(37, m.pszCn37));
    block.writes.push_back(SetDefault(40, m.pszCn40));
    block.writes.push_back(SetDefault(41, m.pszCn41));

    // Starts from the mode table of the voltage class and adds the two defaults that differ by
    // model. For QXWDLPZE0002UW this gives Cn-06 "16.5", Cn-08 "11.0", Cn-33 "50", Cn-31 "2.407"
    // and Cn-32 "108".
    ModelVariant mode00 = Variant(When(CK_SN13, "00"), bYR ? Writes(s_dnMode00YR) : Writes(s_dnMode00UW));
    mode00.writes.push_back(SetDefault(31, m.pszCn31Mode00));
    mode00.writes.push_back(SetDefault(32, m.pszCn32Mode00));
    ModelVariant mode01 = Variant(When(CK_SN13, "01"), bYR ? Writes(s_dnMode01YR) : Writes(s_dnMode01UW));
    mode01.writes.push_back(SetDefault(31, m.pszCn31Mode01));
    // Only the default is set here; the name and the mH range that go with it come from
    // s_dnMode01Rows.
    mode01.writes.push_back(SetDefault(32, m.pszCn32Mode01));
    // The assignment copies both variants, so all their writes must have been added by now. Their
    // conditions exclude each other, as Sn-13 holds one mode at a time.
    block.variants = {mode00, mode01};
    return block;
}

// ---- 4700HL ------------------------------------------------------------------------------------

const ParameterWrite s_hlUW[] = {
    {.nNumber = 1, .pszRange = "150.0 - 255.0 V", .pszDefault = "220.0"},
    {.nNumber = 3, .pszRange = "0.1 - 255.0 V", .pszDefault = "220.0"},
    {.nNumber = 6, .pszRange = "0.1 - 255.0 V", .pszDefault = "55.0"},
    {.nNumber = 8, .pszRange = "0.1 - 255.0 V", .pszDefault = "8.0"},
    {.nNumber = 25, .pszDefault = "0"},
    {.nNumber = 37, .pszDefault = "2.0"},
};
// The voltages are twice those of s_hlUW, such as 55.0 and 110.0 for Cn-06; Cn-25 and Cn-37 are
// the same in both classes.
const ParameterWrite s_hlYR[] = {
    {.nNumber = 1, .pszRange = "300.0 - 510.0 V", .pszDefault = "440.0"},
    {.nNumber = 3, .pszRange = "0.2 - 510.0 V", .pszDefault = "440.0"},
    {.nNumber = 6, .pszRange = "0.2 - 510.0 V", .pszDefault = "110.0"},
    {.nNumber = 8, .pszRange = "0.2 - 510.0 V", .pszDefault = "16.0"},
    {.nNumber = 25, .pszDefault = "0"},
    {.nNumber = 37, .pszDefault = "2.0"},
};

// As no text depends on an Sn setting, one set of columns is enough. Cn-23 and Cn-24 share their
// two members, so a row cannot give them different limits.
struct CnHLModel {
    const char* pszModel;
    const char* pszCn09Range;
    const char* pszCarrierRange;  // Cn-23 and Cn-24
    const char* pszCn09;
    const char* pszCarrier;  // Cn-23 and Cn-24
    const char* pszCn40;
    const char* pszCn41;  // nullptr: the base text stays
    const char* pszCn58;
    // Two hexadecimal digits: "09" is followed by "0A", and "0F" by "10".
    const char* pszCn60;  // the model's capacity code
};

// The capacity codes rise by one from row to row within a class, from "04" for UW and from "24"
// for YR, so a row put in between would break the sequence. Cn-41 has a text from QXWHLPZE0040UW
// and QXWHLPZE0075YR upwards.
const CnHLModel s_hlModels[] = {
    {"QXWHLPZE0005UW", "1.6 - 32.0 A", "0.4 - 10.0 KHz", "13.5", "10.0", "0.5", nullptr, "122.90", "04"},
    {"QXWHLPZE7R50UW", "2.4 - 48.0 A", "0.4 - 10.0 KHz", "20.1", "10.0", "0.7", nullptr, "94.75", "05"},
    {"QXWHLPZE0010UW", "3.2 - 64.0 A", "0.4 - 10.0 KHz", "25.1", "10.0", "0.7", nullptr, "72.69", "06"},
    {"QXWHLPZE0015UW", "4.8 - 96.0 A", "0.4 - 10.0 KHz", "36.7", "10.0", "0.7", nullptr, "70.44", "07"},
    {"QXWHLPZE0020UW", "6.4 - 128.0 A", "0.4 - 10.0 KHz", "50.3", "10.0", "0.7", nullptr, "63.13", "08"},
    {"QXWHLPZE0025UW", "7.2 - 144.0 A", "0.4 - 6.0 KHz", "62.0", "6.0", "1.0", nullptr, "57.87", "09"},
    {"QXWHLPZE0030UW", "8.8 - 176.0 A", "0.4 - 6.0 KHz", "73.0", "6.0", "1.0", nullptr, "51.79", "0A"},
    {"QXWHLPZE0040UW", "11.7 - 234.0 A", "0.4 - 6.0 KHz", "97.4", "6.0", "1.0", "80", "46.27", "0B"},
    {"QXWHLPZE0050UW", "14.4 - 288.0 A", "0.4 - 6.0 KHz", "118.0", "6.0", "1.0", "80", "38.16", "0C"},
    {"QXWHLPZE0060UW", "16.7 - 334.0 A", "0.4 - 3.0 KHz", "141.0", "3.0", "1.0", "80", "35.78", "0D"},
    {"QXWHLPZE0075UW", "21.2 - 424.0 A", "0.4 - 3.0 KHz", "176.0", "3.0", "1.0", "80", "31.35", "0E"},
    {"QXWHLPZE0100UW", "28.8 - 576.0 A", "0.4 - 3.0 KHz", "227.0", "3.0", "1.0", "80", "23.10", "0F"},
    {"QXWHLPZE0125UW", "32.7 - 654.0 A", "0.4 - 3.0 KHz", "284.0", "3.0", "1.0", "80", "14.85", "10"},
    {"QXWHLPZE0005YR", "0.8 - 16.0 A", "0.4 - 10.0 KHz", "6.8", "10.0", "0.5", nullptr, "245.80", "24"},
    {"QXWHLPZE7R50YR", "1.2 - 24.0 A", "0.4 - 10.0 KHz", "10.1", "10.0", "0.7", nullptr, "189.50", "25"},
    {"QXWHLPZE0010YR", "1.6 - 32.0 A", "0.4 - 10.0 KHz", "12.6", "10.0", "0.7", nullptr, "145.38", "26"},
    {"QXWHLPZE0015YR", "2.4 - 48.0 A", "0.4 - 10.0 KHz", "18.6", "10.0", "0.7", nullptr, "140.88", "27"},
    {"QXWHLPZE0020YR", "3.2 - 64.0 A", "0.4 - 10.0 KHz", "24.8", "10.0", "0.7", nullptr, "126.26", "28"},
    {"QXWHLPZE0025YR", "3.8 - 76.0 A", "0.4 - 6.0 KHz", "31.0", "6.0", "1.0", nullptr, "115.74", "29"},
    {"QXWHLPZE0030YR", "4.4 - 88.0 A", "0.4 - 6.0 KHz", "36.0", "6.0", "1.0", nullptr, "103.58", "2A"},
    {"QXWHLPZE0040YR", "5.9 - 118.0 A", "0.4 - 6.0 KHz", "49.0", "6.0", "1.0", nullptr, "92.54", "2B"},
    {"QXWHLPZE0050YR", "7.5 - 150.0 A", "0.4 - 6.0 KHz", "59.0", "6.0", "1.0", nullptr, "76.32", "2C"},
    {"QXWHLPZE0060YR", "8.6 - 172.0 A", "0.4 - 6.0 KHz", "71.0", "6.0", "1.0", nullptr, "71.56", "2D"},
    {"QXWHLPZE0075YR", "11.1 - 222.0 A", "0.4 - 6.0 KHz", "88.0", "6.0", "1.0", "80", "67.20", "2E"},
    {"QXWHLPZE0100YR", "15.1 - 302.0 A", "0.4 - 3.0 KHz", "114.0", "3.0", "1.0", "80", "46.20", "2F"},
    {"QXWHLPZE0125YR", "18.9 - 378.0 A", "0.4 - 3.0 KHz", "143.0", "3.0", "2.0", "80", "41.22", "30"},
    {"QXWHLPZE0150YR", "23.1 - 462.0 A", "0.4 - 3.0 KHz", "175.0", "3.0", "2.0", "80", "36.23", "31"},
    {"QXWHLPZE0175YR", "26.7 - 534.0 A", "0.4 - 3.0 KHz", "205.0", "3.0", "2.0", "80", "33.88", "32"},
    {"QXWHLPZE0215YR", "30.4 - 608.0 A", "0.4 - 3.0 KHz", "235.0", "3.0", "2.0", "80", "30.13", "33"},
    {"QXWHLPZE0250YR", "34.0 - 680.0 A", "0.4 - 3.0 KHz", "305.0", "3.0", "2.0", "80", "29.20", "34"},
    {"QXWHLPZE0300YR", "38.0 - 760.0 A", "0.4 - 3.0 KHz", "348.0", "2.0", "2.0", "80", "27.13", "35"},
    {"QXWHLPZE0350YR", "51.6 - 1032.0 A", "0.4 - 3.0 KHz", "410.0", "2.0", "2.0", "80", "24.45", "36"},
    {"QXWHLPZE0400YR", "58.5 - 1170.0 A", "0.4 - 3.0 KHz", "465.0", "2.0", "2.0", "80", "21.76", "37"},
    {"QXWHLPZE0500YR", "73.2 - 1464.0 A", "0.4 - 3.0 KHz", "582.0", "2.0", "2.0", "80", "16.38", "38"},
};

// Builds one 4700HL block, which has no variants. The class table and the writes added here name
// different parameters, so their order within the block does not decide any text.
ModelBlock HLBlock(const CnHLModel& m)
{
    ModelBlock block;
    block.pszModel = m.pszModel;
    block.writes = IsYR(m.pszModel) ? Writes(s_hlYR) : Writes(s_hlUW);
    block.writes.push_back(SetRangeDefault(9, m.pszCn09Range, m.pszCn09));
    block.writes.push_back(SetRangeDefault(23, m.pszCarrierRange, m.pszCarrier));
    block.writes.push_back(SetRangeDefault(24, m.pszCarrierRange, m.pszCarrier));
    block.writes.push_back(SetDefault(40, m.pszCn40));
    // Null for the smaller models, and appended without a test as in DNBlock.
    block.writes.push_back(SetDefault(41, m.pszCn41));
    block.writes.push_back(SetDefault(58, m.pszCn58));
    block.writes.push_back(SetDefault(60, m.pszCn60));
    return block;
}

// Makes one block per row and keeps the table's order. Model and N are deduced from the table, and
// the maker must take that same row type, so pairing a table with the wrong maker does not
// compile.
template <class Model, int N>
std::vector<ModelBlock> Blocks(const Model (&models)[N], ModelBlock (*pMake)(const Model&))
{
    std::vector<ModelBlock> blocks;
    for (const Model& m : models)
        blocks.push_back(pMake(m));
    return blocks;
}

} // namespace

// The first call builds the lists of all three series, whichever one is asked for, because the
// statics are initialised before the switch; C++ makes that initialisation safe against concurrent
// first calls. The references stay valid until the program's statics are destroyed, so a caller
// need not copy the list.
const std::vector<ModelBlock>& GetCnModelBlocks(DriveSeries nSeries)
{
    static const std::vector<ModelBlock> s_kr = Blocks(s_krModels, KRBlock);
    // Built in a lambda because one more block has to follow the models' own. With QXWDLPZE0002UW
    // in mode "01", the model block sets the Cn-33 range to "0 - 50 V" and the last block then
    // replaces it with "0 - 200%", which suits the default "150". Were it put first, the voltage
    // range would win.
    static const std::vector<ModelBlock> s_dn = [] {
        std::vector<ModelBlock> blocks = Blocks(s_dnModels, DNBlock);
        // Last: the mode "01" texts stand over whatever the model set.
        blocks.push_back(AnyModel({Variant(When(CK_SN13, "01"), Writes(s_dnMode01Rows))}));
        return blocks;
    }();
    static const std::vector<ModelBlock> s_hl = Blocks(s_hlModels, HLBlock);
    // Gives the default branch an object to refer to, since returning a temporary vector would
    // leave the caller with a dangling reference.
    static const std::vector<ModelBlock> s_none;
    switch (nSeries) {
    case SERIES_4600KR: return s_kr;
    case SERIES_4600DN: return s_dn;
    case SERIES_4700HL: return s_hl;
    default: return s_none;
    }
}
