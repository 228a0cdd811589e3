// The 4600KR tables of the monitor for every model and every text of Sn-01, Sn-61 and Cn-34 that
// chooses rows, against the texts the monitor must hold.
#include <gtest/gtest.h>

#include "MonitorTableCheck.h"

namespace {
// Common start of the 4600KR model texts. The tables below hold just the last six characters, so
// 0005UW stands for QXWKLPZC0005UW; FindSn01 joins the two for its lookup and the test joins them
// again to build its contexts.
const char kPrefix[] = "QXWKLPZC";

// Capacity code of each model, and the one it shows when Sn-61 is "1" (only when Cn-34 holds the
// text of the last column, where one is given).
struct KRSn01 {
    const char* pszModel;
    const char* pszOwn;
    // Equal to pszOwn where Sn-61 makes no difference; Sn01Texts looks for that equality and then
    // takes another model's code.
    const char* pszLoad;
    // Null means that Cn-34 has no say, so it must be tested before it is compared with a string.
    const char* pszLoadCn34;
};
// The order counts: Sn01Texts steps back one row to borrow a neighbour's code, so a model put in
// elsewhere changes which Sn-01 texts are tried. A row also needs its partner in kCn, and in
// kSmaller where pszLoad differs from pszOwn.
const KRSn01 kSn01[] = {
    {"0001UW", "001", "001", nullptr},
    {"0002UW", "002", "001", nullptr},
    {"0003UW", "003", "002", "2"},
    {"0005UW", "004", "004", nullptr},
    {"7R50UW", "005", "004", nullptr},
    {"0010UW", "006", "005", "4"},
    {"0015UW", "007", "007", nullptr},
    {"0020UW", "008", "007", nullptr},
    {"0025UW", "009", "008", nullptr},
    {"0030UW", "010", "009", nullptr},
    {"0040UW", "011", "010", "2"},
    {"0001YR", "021", "021", nullptr},
    {"0002YR", "022", "021", nullptr},
    {"0003YR", "023", "022", "2"},
    {"0005YR", "024", "024", nullptr},
    {"7R50YR", "025", "024", nullptr},
    {"0010YR", "026", "025", nullptr},
    {"0015YR", "027", "026", nullptr},
    {"0020YR", "028", "027", nullptr},
    {"0025YR", "029", "028", nullptr},
    {"0030YR", "030", "029", "2"},
    {"0040YR", "031", "031", nullptr},
    {"0050YR", "032", "031", "2"},
    {"0060YR", "033", "033", nullptr},
    {"0075YR", "034", "033", "2"},
};

// The models whose V/F curve default stays "1" with Sn-61 "1".
const char* const kPlainLoad[] = {"0001UW", "0005UW", "0015UW", "0001YR", "0005YR", "0040YR", "0060YR"};

// Per model: Cn-09 range, then the defaults of Cn-09, Cn-12, Cn-13, Cn-34, Cn-37, Cn-57 to Cn-60.
struct KRCnRow {
    const char* pszModel;
    // Cell 0 is the range of Cn-09 and cells 1 to 9 are defaults, in the order of the defaults
    // array in ExpectedKR; the two orders must be changed together.
    const char* pszCells[10];
};
// Rows are found by name, so their order is free. A model left out here would be expected to show
// the texts of no model.
const KRCnRow kCn[] = {
    {"0001UW", {"0.5 - 9.6 A", "3.4", "5.732", "64", "6", "0.5", "4.470", "1.970", "9.60", "150.0"}},
    {"0002UW", {"0.7 - 12.8 A", "6.1", "2.407", "108", "6", "0.5", "1.740", "0.830", "5.06", "89.1"}},
    {"0003UW", {"1.0 - 19.2 A", "8.7", "1.583", "142", "6", "0.5", "1.200", "0.620", "3.81", "85.3"}},
    {"0005UW", {"1.8 - 35.0 A", "14.6", "0.684", "208", "6", "0.5", "0.610", "0.300", "2.56", "56.1"}},
    {"7R50UW", {"2.4 - 48.0 A", "20.1", "0.444", "252", "6", "0.7", "0.350", "0.240", "1.77", "37.9"}},
    {"0010UW", {"3.2 - 64.0 A", "25.1", "0.288", "285", "6", "0.7", "0.250", "0.180", "1.32", "31.5"}},
    {"0015UW", {"4.8 - 96.0 A", "36.7", "0.159", "370", "4", "0.7", "0.140", "0.150", "1.10", "28.1"}},
    {"0020UW", {"6.4 - 128.0 A", "50.3", "0.109", "471", "4", "0.7", "0.100", "0.110", "0.81", "22.2"}},
    {"0025UW", {"8.0 - 160.0 A", "62.9", "0.077", "425", "4", "1.0", "0.060", "0.090", "0.63", "16.9"}},
    {"0030UW", {"9.6 - 192.0 A", "74.0", "0.060", "582", "2", "1.0", "0.050", "0.080", "0.56", "15.2"}},
    {"0040UW", {"13.0 - 260.0 A", "98.0", "0.041", "536", "4", "1.0", "0.040", "0.060", "0.39", "13.6"}},
    {"0001YR", {"0.3 - 5.2 A", "1.7", "22.970", "64", "6", "0.5", "17.900", "7.870", "38.40", "599.0"}},
    {"0002YR", {"0.4 - 8.0 A", "2.9", "9.628", "108", "6", "0.5", "6.970", "3.300", "20.20", "356.0"}},
    {"0003YR", {"0.5 - 9.6 A", "4.0", "6.333", "142", "6", "0.5", "4.780", "2.480", "15.20", "341.0"}},
    {"0005YR", {"0.9 - 17.4 A", "7.3", "2.735", "208", "6", "0.5", "2.420", "1.190", "10.20", "224.0"}},
    {"7R50YR", {"1.2 - 24.0 A", "10.2", "1.776", "252", "6", "0.7", "1.390", "0.940", "7.08", "151.0"}},
    {"0010YR", {"1.5 - 30.0 A", "12.6", "1.151", "285", "6", "0.7", "1.020", "0.700", "5.28", "126.0"}},
    {"0015YR", {"2.4 - 48.0 A", "18.6", "0.634", "370", "4", "0.7", "0.570", "0.600", "4.40", "113.0"}},
    {"0020YR", {"3.2 - 64.0 A", "24.8", "0.436", "471", "4", "0.7", "0.410", "0.440", "3.24", "88.6"}},
    {"0025YR", {"4.0 - 80.0 A", "31.1", "0.308", "425", "6", "0.7", "0.480", "0.360", "2.52", "67.6"}},
    {"0030YR", {"4.8 - 96.0 A", "33.9", "0.239", "583", "2", "0.7", "0.210", "0.320", "2.24", "60.6"}},
    {"0040YR", {"6.4 - 128.0 A", "45.6", "0.164", "536", "4", "0.7", "0.170", "0.220", "1.56", "54.3"}},
    {"0050YR", {"8.0 - 160.0 A", "59.0", "0.133", "641", "2", "0.7", "0.100", "0.170", "1.44", "35.0"}},
    {"0060YR", {"9.6 - 192.0 A", "70.5", "0.110", "737", "4", "0.7", "0.090", "0.140", "1.24", "29.6"}},
    {"0075YR", {"12.8 - 256.0 A", "80.0", "0.074", "790", "2", "0.7", "0.090", "0.140", "1.24", "29.6"}},
};

// When Sn-01 holds the code of the next smaller model: Cn-09 range, the defaults of Cn-34, Cn-37
// and Cn-57 to Cn-60.
struct KRSmallerRow {
    const char* pszModel;
    // In each row this is the same code as the model's pszLoad in kSn01, which is why Sn01Texts
    // reaches these rows with the text it takes from there.
    const char* pszSn01;
    const char* pszCells[7];
};
const KRSmallerRow kSmaller[] = {
    {"0002UW", "001", {"0.5 - 9.6 A", "4", "0.5", "4.470", "1.970", "9.60", "150.0"}},
    {"0003UW", "002", {"0.7 - 12.8 A", "2", "0.5", "1.740", "0.830", "5.06", "89.1"}},
    {"7R50UW", "004", {"1.8 - 35.0 A", "2", "0.7", "0.610", "0.300", "2.56", "56.1"}},
    {"0010UW", "005", {"2.4 - 48.0 A", "4", "0.7", "0.350", "0.240", "1.77", "37.9"}},
    {"0020UW", "007", {"4.8 - 96.0 A", "2", "0.7", "0.140", "0.150", "1.10", "28.1"}},
    {"0025UW", "008", {"6.4 - 128.0 A", "2", "0.7", "0.100", "0.110", "0.81", "22.2"}},
    {"0030UW", "009", {"8.0 - 160.0 A", "4", "1.0", "0.060", "0.090", "0.63", "16.9"}},
    {"0040UW", "010", {"9.6 - 192.0 A", "2", "1.0", "0.050", "0.080", "0.56", "15.2"}},
    {"0002YR", "021", {"0.3 - 5.2 A", "4", "0.5", "17.900", "7.870", "38.40", "599.0"}},
    {"0003YR", "022", {"0.4 - 8.0 A", "6", "0.5", "6.970", "3.300", "20.20", "356.0"}},
    {"7R50YR", "024", {"0.9 - 17.4 A", "2", "0.7", "2.420", "1.190", "10.20", "224.0"}},
    {"0010YR", "025", {"1.2 - 24.0 A", "4", "0.7", "1.390", "0.940", "7.08", "151.0"}},
    {"0015YR", "026", {"1.5 - 30.0 A", "2", "0.7", "1.020", "0.700", "5.28", "126.0"}},
    {"0020YR", "027", {"2.4 - 48.0 A", "2", "0.7", "0.570", "0.600", "4.40", "113.0"}},
    {"0025YR", "028", {"3.2 - 64.0 A", "2", "0.7", "0.410", "0.440", "3.24", "88.6"}},
    {"0030YR", "029", {"4.0 - 80.0 A", "2", "0.7", "0.480", "0.360", "2.52", "67.6"}},
    {"0050YR", "031", {"6.4 - 128.0 A", "2", "0.7", "0.170", "0.220", "1.56", "54.3"}},
    {"0075YR", "033", {"9.6 - 192.0 A", "2", "0.7", "0.090", "0.140", "1.24", "29.6"}},
};

// Looks the whole model text up, case included: QXWKLPZC0002UW finds the row 0002UW, while
// qxwklpzc0002uw, an empty text or another series' model gives null. The pointer is into kSn01 and
// stays valid.
const KRSn01* FindSn01(const std::string& strModel)
{
    for (const KRSn01& row : kSn01)
        if (strModel == std::string(kPrefix) + row.pszModel)
            return &row;
    return nullptr;
}

// The texts of the rows that follow the model, Sn-01, Sn-61 and Cn-34.
CExpectedCells ExpectedKR(const DriveContext& ctx)
{
    // Built in layers: the Sn defaults, the texts of the voltage class, the rows of the model and
    // last the exceptions that Sn-01 picks. Later layers name cells that earlier ones have set, so
    // the order must stay.
    CExpectedCells cells;
    const KRSn01* pModel = FindSn01(ctx.strModel);
    const std::string strSuffix = pModel ? pModel->pszModel : "";

    // Sn-01 and Sn-02 defaults.
    std::string strSn01;
    if (pModel) {
        strSn01 = pModel->pszOwn;
        // Example: 0010UW with Sn-61 "1" expects "005" when Cn-34 is "4" and its own "006" when
        // Cn-34 is "2"; 0002UW has no such condition and expects "001" with either.
        if (ctx.strSn61 == "1" && (!pModel->pszLoadCn34 || ctx.strCn34 == pModel->pszLoadCn34))
            strSn01 = pModel->pszLoad;
    }
    cells.Default(GROUP_SN, 1, strSn01);
    bool bPlain = false;
    for (const char* pszPlain : kPlainLoad)
        bPlain = bPlain || strSuffix == pszPlain;
    // Cn-34 plays no part here. With no model bPlain is false, so Sn-61 "1" still expects "7".
    cells.Default(GROUP_SN, 2, ctx.strSn61 == "1" && !bPlain ? "7" : "1");

    // The class rows.
    const int nClass = !pModel ? 0 : EndsWith(strSuffix, "UW") ? 1 : 2;
    // Each array is indexed by nClass: 0 for no model, 1 for UW, 2 for YR, whose figures are twice
    // those of UW.
    const char* const cn01Range[] = {"", "150.0 - 255.0 V", "300.0 - 510.0 V"};
    const char* const cn01Default[] = {"", "220.0", "440.0"};
    const char* const voltRange[] = {"", "0.1 - 255.0 V", "0.2 - 510.0 V"};
    const char* const cn06Default[] = {"", "14.9", "29.8"};
    const char* const cn08Default[] = {"", "7.9", "15.8"};
    const char* const cn39Range[] = {"", "150 - 210 V", "300 - 420 V"};
    const char* const cn39Default[] = {"", "200", "400"};
    cells.Both(GROUP_CN, 1, cn01Range[nClass], cn01Default[nClass]);
    cells.Both(GROUP_CN, 3, voltRange[nClass], cn01Default[nClass]);
    cells.Both(GROUP_CN, 6, voltRange[nClass], cn06Default[nClass]);
    cells.Both(GROUP_CN, 8, voltRange[nClass], cn08Default[nClass]);
    cells.Both(GROUP_CN, 39, cn39Range[nClass], cn39Default[nClass]);

    // The rows of each model; without one, empty but Cn-34 "6" and Cn-37 "0.5".
    const char* const noModel[10] = {"", "", "", "", "6", "0.5", "", "", "", ""};
    const char* const* pCells = noModel;
    for (const KRCnRow& row : kCn)
        if (strSuffix == row.pszModel)
            pCells = row.pszCells;
    cells.Range(GROUP_CN, 9, pCells[0]);
    // Parameter numbers for cells 1 to 9, hence the i + 1: Cn-09 takes cell 1, Cn-34 cell 4 and
    // Cn-60 cell 9.
    const int defaults[] = {9, 12, 13, 34, 37, 57, 58, 59, 60};
    for (int i = 0; i < 9; ++i)
        cells.Default(GROUP_CN, defaults[i], pCells[i + 1]);

    // With their own code and Sn-61 "0" these three models expect another Cn-34 than the "2" kCn
    // gives them. No row of kSmaller holds a model's own code, so this block and the loop below
    // never act on the same context.
    if (pModel && ctx.strSn01 == pModel->pszOwn && ctx.strSn61 == "0") {
        if (strSuffix == "0030YR" || strSuffix == "0075YR")
            cells.Default(GROUP_CN, 34, "4");
        if (strSuffix == "0050YR")
            cells.Default(GROUP_CN, 34, "6");
    }

    for (const KRSmallerRow& row : kSmaller) {
        if (strSuffix != row.pszModel || ctx.strSn01 != row.pszSn01)
            continue;
        // Example: 0010UW with Sn-01 "005" expects the Cn-09 range of 7R50UW, "2.4 - 48.0 A", and
        // Cn-34 "4" in place of "6", but keeps its own defaults of Cn-09, Cn-12 and Cn-13.
        cells.Range(GROUP_CN, 9, row.pszCells[0]);
        const int smaller[] = {34, 37, 57, 58, 59, 60};
        for (int i = 0; i < 6; ++i)
            cells.Default(GROUP_CN, smaller[i], row.pszCells[i + 1]);
    }
    return cells;
}

// Sn-01 texts to try with a model: its own code, another model's (the next smaller one's where
// that chooses rows of its own) and one that is no model's.
std::vector<std::string> Sn01Texts(const KRSn01& model)
{
    std::string strOther = model.pszLoad;
    // Where both codes are equal a neighbour's is borrowed: 0005UW gets "003" from the row before,
    // and 0001UW, which has none before it, gets "002" from the row after. Taking the address
    // needs model to be an element of kSn01 itself, not a copy.
    if (strOther == model.pszOwn)
        strOther = &model == &kSn01[0] ? kSn01[1].pszOwn : (&model - 1)->pszOwn;
    return {model.pszOwn, strOther, ""};
}
}  // namespace

TEST(MonitorTablesKR, EveryModelAndSelectorTextGivesTheMonitorTexts)
{
    const CMonitorParameterTables baseline = BuiltTables(MonitorContext(SERIES_4600KR, ""));
    const char* const sn61s[] = {"0", "1", ""};
    // Includes both texts that pszLoadCn34 uses, "2" and "4", so each conditional row is tried
    // with a match and a mismatch.
    const char* const cn34s[] = {"2", "4", "6"};
    // 25 models with three texts each of Sn-01, Sn-61 and Cn-34 make 675 contexts.
    for (const KRSn01& model : kSn01) {
        const std::string strModel = std::string(kPrefix) + model.pszModel;
        for (const std::string& strSn01 : Sn01Texts(model))
            for (const char* pszSn61 : sn61s)
                for (const char* pszCn34 : cn34s) {
                    const DriveContext ctx = MonitorContext(SERIES_4600KR, strModel, strSn01, "", pszSn61, pszCn34);
                    ExpectMonitorTables(ctx, ExpectedKR(ctx), baseline);
                }
    }
    // No model: an empty code, another series' code, a code in other letters.
    for (const char* pszModel : {"", "QXWHLPZE0005UW", "qxwklpzc0002uw"})
        for (const char* pszSn61 : sn61s) {
            // Sn-01 "002" and Cn-34 "2" could pick rows for a known model; here only the Sn-02
            // default follows a selector, and the other expected texts are those of no model.
            const DriveContext ctx = MonitorContext(SERIES_4600KR, pszModel, "002", "", pszSn61, "2");
            ExpectMonitorTables(ctx, ExpectedKR(ctx), baseline);
        }
}
