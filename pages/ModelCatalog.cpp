/*
 * Looks drive models up in fixed tables, one per series, and translates between model codes and
 * capacity codes. ModelsOf picks the table of a series, and both the lookup by model code and the
 * search by capacity code walk it from the top. The tables are constant and nothing is kept
 * between calls, so the calls may come in any order. Only 4600KR rows carry load fields; they make
 * the answers for that series depend on Sn-61 and, from model to code, on Cn-34 too.
 */
#include "pages/ModelCatalog.h"

namespace {

// The pointers refer to string literals, which stay valid for the whole run. A row that leaves out
// the last two fields gets null there, which switches the load rules off for it.
struct CatalogModel {
    const char* pszCode;      // 14-character model code
    const char* pszCapacity;  // the capacity code of the model's own drive
    // 4600KR only: the capacity code the drive reports with the load flag Sn-61 set ("1"), which is
    // that of the next smaller model; null where there is none.
    const char* pszLoadCapacity = nullptr;
    // 4600KR only: when set, the model is also identified by its own code whatever Sn-61 holds, and
    // its capacity code turns to pszLoadCapacity only when Cn-34 also holds this text.
    const char* pszLoadCn34 = nullptr;
};

// For a given Sn-61 text a capacity code fits at most one row, and a changed row must keep that.
// It holds because the load codes differ from each other and none of them repeats the own code of
// a row with a Cn-34 text.
const CatalogModel s_kr[] = {
    {"QXWKLPZC0001UW", "001"},
    {"QXWKLPZC0002UW", "002", "001"},
    {"QXWKLPZC0003UW", "003", "002", "2"},
    {"QXWKLPZC0005UW", "004"},
    {"QXWKLPZC7R50UW", "005", "004"},
    {"QXWKLPZC0010UW", "006", "005", "4"},
    {"QXWKLPZC0015UW", "007"},
    {"QXWKLPZC0020UW", "008", "007"},
    {"QXWKLPZC0025UW", "009", "008"},
    {"QXWKLPZC0030UW", "010", "009"},
    {"QXWKLPZC0040UW", "011", "010", "2"},
    {"QXWKLPZC0001YR", "021"},
    {"QXWKLPZC0002YR", "022", "021"},
    {"QXWKLPZC0003YR", "023", "022", "2"},
    {"QXWKLPZC0005YR", "024"},
    {"QXWKLPZC7R50YR", "025", "024"},
    {"QXWKLPZC0010YR", "026", "025"},
    {"QXWKLPZC0015YR", "027", "026"},
    {"QXWKLPZC0020YR", "028", "027"},
    {"QXWKLPZC0025YR", "029", "028"},
    {"QXWKLPZC0030YR", "030", "029", "2"},
    {"QXWKLPZC0040YR", "031"},
    {"QXWKLPZC0050YR", "032", "031", "2"},
    {"QXWKLPZC0060YR", "033"},
    {"QXWKLPZC0075YR", "034", "033", "2"},
};

// Capacity codes must differ within this table, since IdentifyModel stops at the first equal one.
const CatalogModel s_vt[] = {
    {"QXWVLRZER500UW", "20"}, {"QXWVLRZE0001UW", "21"}, {"QXWVLRZE0002UW", "22"}, {"QXWVLRZE0003UW", "23"},
    {"QXWVLRZER500YR", "40"}, {"QXWVLRZE0001YR", "41"}, {"QXWVLRZE0002YR", "42"}, {"QXWVLRZE0003YR", "43"},
};

const CatalogModel s_dn[] = {
    {"QXWDLPZER500UW", "00"}, {"QXWDLPZE0001UW", "01"}, {"QXWDLPZE0002UW", "02"}, {"QXWDLPZE0003UW", "03"},
    {"QXWDLPZE0005UW", "04"}, {"QXWDLPZE7R50UW", "05"}, {"QXWDLPZE0010UW", "06"}, {"QXWDLPZE0015UW", "07"},
    {"QXWDLPZE0020UW", "08"}, {"QXWDLPZE0025UW", "09"}, {"QXWDLPZE0030UW", "0A"}, {"QXWDLPZE0040UW", "0B"},
    {"QXWDLPZE0050UW", "0C"}, {"QXWDLPZE0060UW", "0D"}, {"QXWDLPZE0075UW", "0E"}, {"QXWDLPZE0100UW", "0F"},
    {"QXWDLPZER500YR", "20"}, {"QXWDLPZE0001YR", "21"}, {"QXWDLPZE0002YR", "22"}, {"QXWDLPZE0003YR", "23"},
    {"QXWDLPZE0005YR", "24"}, {"QXWDLPZE7R50YR", "25"}, {"QXWDLPZE0010YR", "26"}, {"QXWDLPZE0015YR", "27"},
    {"QXWDLPZE0020YR", "28"}, {"QXWDLPZE0025YR", "29"}, {"QXWDLPZE0030YR", "2A"}, {"QXWDLPZE0040YR", "2B"},
    {"QXWDLPZE0050YR", "2C"}, {"QXWDLPZE0060YR", "2D"}, {"QXWDLPZE0075YR", "2E"}, {"QXWDLPZE0100YR", "2F"},
    {"QXWDLPZE0125YR", "30"}, {"QXWDLPZE0150YR", "31"}, {"QXWDLPZE0175YR", "32"}, {"QXWDLPZE0215YR", "33"},
    {"QXWDLPZE0250YR", "34"}, {"QXWDLPZE0300YR", "35"}, {"QXWDLPZE0400YR", "36"},
};

// A capacity code has a meaning only within its series: "36" is QXWHLPZE0350YR here but
// QXWDLPZE0400YR in the 4600DN table.
const CatalogModel s_hl[] = {
    {"QXWHLPZE0005UW", "04"}, {"QXWHLPZE7R50UW", "05"}, {"QXWHLPZE0010UW", "06"}, {"QXWHLPZE0015UW", "07"},
    {"QXWHLPZE0020UW", "08"}, {"QXWHLPZE0025UW", "09"}, {"QXWHLPZE0030UW", "0A"}, {"QXWHLPZE0040UW", "0B"},
    {"QXWHLPZE0050UW", "0C"}, {"QXWHLPZE0060UW", "0D"}, {"QXWHLPZE0075UW", "0E"}, {"QXWHLPZE0100UW", "0F"},
    {"QXWHLPZE0125UW", "10"},
    {"QXWHLPZE0005YR", "24"}, {"QXWHLPZE7R50YR", "25"}, {"QXWHLPZE0010YR", "26"}, {"QXWHLPZE0015YR", "27"},
    {"QXWHLPZE0020YR", "28"}, {"QXWHLPZE0025YR", "29"}, {"QXWHLPZE0030YR", "2A"}, {"QXWHLPZE0040YR", "2B"},
    {"QXWHLPZE0050YR", "2C"}, {"QXWHLPZE0060YR", "2D"}, {"QXWHLPZE0075YR", "2E"}, {"QXWHLPZE0100YR", "2F"},
    {"QXWHLPZE0125YR", "30"}, {"QXWHLPZE0150YR", "31"}, {"QXWHLPZE0175YR", "32"}, {"QXWHLPZE0215YR", "33"},
    {"QXWHLPZE0250YR", "34"}, {"QXWHLPZE0300YR", "35"}, {"QXWHLPZE0350YR", "36"}, {"QXWHLPZE0400YR", "37"},
    {"QXWHLPZE0500YR", "38"},
};

struct SeriesModels {
    const CatalogModel* pModels;
    int nModels;
};

// Taking the array by reference lets the compiler supply N, so a row added to a table is counted
// without any other change.
template <int N>
constexpr SeriesModels Models(const CatalogModel (&models)[N])
{
    return {models, N};
}

SeriesModels ModelsOf(DriveSeries nSeries)
{
    switch (nSeries) {
    case SERIES_4600KR: return Models(s_kr);
    case SERIES_4600VT: return Models(s_vt);
    case SERIES_4600DN: return Models(s_dn);
    case SERIES_4700HL: return Models(s_hl);
    // The zero length ends the loops over the result at once, so the null pointer is never read.
    default: return {nullptr, 0};
    }
}

// The result points into the static table itself and not to a copy; FindModel relies on this to
// work out a position.
const CatalogModel* FindEntry(DriveSeries nSeries, const std::string& strModel)
{
    const SeriesModels models = ModelsOf(nSeries);
    for (int i = 0; i < models.nModels; ++i)
        if (strModel == models.pModels[i].pszCode)
            return &models.pModels[i];
    return nullptr;
}

} // namespace

std::vector<std::string> ModelCatalog::GetModels(DriveSeries nSeries)
{
    const SeriesModels models = ModelsOf(nSeries);
    std::vector<std::string> codes;
    for (int i = 0; i < models.nModels; ++i)
        codes.push_back(models.pModels[i].pszCode);
    return codes;
}

int ModelCatalog::FindModel(DriveSeries nSeries, const std::string& strModel)
{
    const CatalogModel* pEntry = FindEntry(nSeries, strModel);
    // Subtracting the start of the same table gives the index: QXWVLRZE0002UW on 4600VT gives 2,
    // which is also its place in the GetModels list.
    return pEntry ? int(pEntry - ModelsOf(nSeries).pModels) : -1;
}

std::string ModelCatalog::GetCapacityCode(DriveSeries nSeries, const std::string& strModel,
                                          const std::string& strSn61, const std::string& strCn34)
{
    const CatalogModel* pEntry = FindEntry(nSeries, strModel);
    if (!pEntry)
        return "";
    // QXWKLPZC0002UW with Sn-61 "1" gives "001" whatever Cn-34 holds. QXWKLPZC0003UW gives "002"
    // only if Cn-34 is "2" as well, and otherwise keeps "003". With the empty default arguments
    // the result is the model's own code.
    if (pEntry->pszLoadCapacity && strSn61 == "1" && (!pEntry->pszLoadCn34 || strCn34 == pEntry->pszLoadCn34))
        return pEntry->pszLoadCapacity;
    return pEntry->pszCapacity;
}

// Cn-34 is not asked for, so a row with a Cn-34 text is accepted under either of its codes: with
// Sn-61 "1" both "002" and "003" give QXWKLPZC0003UW. Code "001" with "1" passes over
// QXWKLPZC0001UW, whose own code needs "0", and gives QXWKLPZC0002UW.
int ModelCatalog::IdentifyModel(DriveSeries nSeries, const std::string& strCapacity,
                                const std::string& strSn61, std::string& strModel)
{
    if (nSeries == SERIES_4600DN)
        return 0;  // the capacity code of a 4600DN drive does not name its model
    const SeriesModels models = ModelsOf(nSeries);
    for (int i = 0; i < models.nModels; ++i) {
        const CatalogModel& m = models.pModels[i];
        bool bMatch;
        // The load fields are null outside 4600KR, so comparing the codes is enough and Sn-61
        // plays no part.
        if (nSeries != SERIES_4600KR)
            bMatch = strCapacity == m.pszCapacity;
        else  // the model's pairs in catalogue order: (smaller code, "1"), then (own code, "0" or any)
            bMatch = (m.pszLoadCapacity && strCapacity == m.pszLoadCapacity && strSn61 == "1") ||
                     (strCapacity == m.pszCapacity && (m.pszLoadCn34 || strSn61 == "0"));
        if (bMatch) {
            strModel = m.pszCode;
            return 1;
        }
    }
    return 0;
}
