/*
 * Holds the ratings of the drive models as constant tables and assembles one ModelDataSheet from
 * them on request. SheetsOf maps a series to its rows, its voltage runs and its two frequency
 * texts; both public functions go through it, so an unknown series comes out as an empty table. A
 * sheet is joined by position: the same index picks the row here and the model code in
 * ModelCatalog's list, and the last voltage run that starts at or before it supplies the voltages.
 * Rows therefore have to keep the catalogue's order.
 */
#include "model/ModelDataSheets.h"

#include <span>
#include <vector>

#include "pages/ModelCatalog.h"

namespace {

// The ratings of one model; the rest of its sheet is the same for a run of models.
struct SheetRow {
    const char* pszMotor;
    const char* pszCurrent;
    const char* pszCapacity;
    const char* pszLastLine;
};

// The voltages of the models from nFirst on (up to the next run).
struct VoltageRun {
    // Index into the series' rows, counted from 0 across both voltage classes. The first run of a
    // table starts at 0 so that each row falls into a run, and the others follow in ascending
    // order. Inserting a row shifts the start of the runs after it.
    int nFirst;
    const char* pszIn;
    const char* pszOut;
};

// A view only: the spans and pointers refer to the constant tables of this file, so a copy is
// cheap and nothing needs freeing. Value-initialized, it has no rows and null texts, so the index
// must be checked against rows before the rest is used.
struct SeriesSheets {
    std::span<const SheetRow> rows;
    std::span<const VoltageRun> voltages;
    const char* pszInFrequency;
    const char* pszOutFrequency;
};

// The rows of each series in catalogue order. The texts are shown as they stand: a unit's case,
// a decimal's zero ("2.0 KVA" beside "2 KVA") and a blank are all part of the sheet.
const SheetRow s_vt[] = {
    // class UW (200 V)
    {"0.5 HP", "3 A", "1.2 KVA", "0.5 S"},
    {"1 HP", "4.7 A", "2.0 KVA", "0.5 S"},
    {"2 HP", "7 A", "2.8 KVA", "0.5 S"},
    {"3 HP", "9.7 A", "3.9 KVA", "0.5 S"},
    // class YR (400 V)
    {"0.5 HP", "1.7 A", "1.3 KVA", "0.5 S"},
    {"1 HP", "2.8 A", "2.1 KVA", "0.5 S"},
    {"2 HP", "4 A", "3.1 KVA", "0.5 S"},
    {"3 HP", "5.1 A", "3.9 KVA", "0.5 S"},
};
const VoltageRun s_vtVoltages[] = {
    {0, "1/3-Phase  200 - 230(-15% - +10%) V", "Three-phase 200 - 230 V"},
    {4, "3-Phase  380 - 460(-15% - +10%) V", "Three-phase 380 - 460 V"},
};

// A motor text is no key: "0.75 KW" stands at index 0 with 4.8 A and at index 11 with 2.6 A, so a
// row is found by its index alone.
const SheetRow s_kr[] = {
    // class UW (200 V), single or three phase
    {"0.75 KW", "4.8 A", "2 KVA", "0.5 S"},
    {"1.5 KW", "6.4 A", "2.7 KVA", "0.5 S"},
    {"2.2 KW", "9.6 A", "4 KVA", "0.5 S"},
    {"4 KW", "17.5 A", "7.5 KVA", "0.5 S"},
    // class UW (200 V), three phase
    {"5.5 KW", "24 A", "10.1 KVA", "0.7 S"},
    {"7.5 KW", "32 A", "13.7 KVA", "0.7 S"},
    {"11 KW", "48 A", "20.6 KVA", "0.7 S"},
    {"15 KW", "64 A", "27.4 KVA", "0.7 S"},
    {"18.5 KW", "80 A", "34 KVA", "1.0 S"},
    {"22 KW", "96 A", "41 KVA", "1.0 S"},
    {"30 KW", "130 A", "54 KVA", "1.0 s"},
    // class YR (400 V)
    {"0.75 KW", "2.6 A", "2.2 KVA", "0.5 S"},
    {"1.5 KW", "4 A", "3.4 KVA", "0.5 S"},
    {"2.2 KW", "4.8 A", "4.1 KVA", "0.5 S"},
    {"4 KW", "8.7 A", "7.5 KVA", "0.5 S"},
    {"5.5 KW", "12 A", "10.3 KVA", "0.7 S"},
    {"7.5 KW", "15 A", "12.3 KVA", "0.7 S"},
    {"11 KW", "24 A", "20.6 KVA", "0.7 S"},
    {"15 KW", "32 A", "27.4 KVA", "0.7 S"},
    {"18.5 KW", "40 A", "34 KVA", "0.7 S"},
    {"22 KW", "48 A", "41 KVA", "0.7 S"},
    {"30 KW", "64 A", "54 KVA", "0.7 S"},
    {"37 KW", "80 A", "68 KVA", "0.7 S"},
    {"45 KW", "96 A", "82 KVA", "0.7 S"},
    {"55 KW", "128 A", "110 KVA", "0.7 S"},
};
// Three runs, because the 200 V class splits: its first 4 rows take one or three phases, the next
// 7 three phases only, and 4 + 7 = 11 is where the 400 V class begins. Only the input text differs
// between the first two runs.
const VoltageRun s_krVoltages[] = {
    {0, "1/3-Phase  200 - 230(-15% - +10%) V", "Three-phase 220 - 230 V"},
    {4, "3-Phase  200 - 230(-15% - +10%) V", "Three-phase 220 - 230 V"},
    {11, "3-Phase  380 - 460(-15% - +10%) V", "Three-phase 380 - 460 V"},
};

const SheetRow s_dn[] = {
    // class UW (200 V)
    {"0.5 HP", "3.2 A", "1.4 KVA", "0.5 S"},
    {"1 HP", "4.8 A", "2.1 KVA", "0.5 S"},
    {"2 HP", "6.4 A", "2.7 KVA", "0.5 S"},
    {"3 HP", "9.6 A", "4.1 KVA", "0.5 S"},
    {"5 HP", "16 A", "6.9 KVA", "0.5 S"},
    {"7.5 HP", "24 A", "10.3 KVA", "0.7 S"},
    {"10 HP", "32 A", "13.7 KVA", "0.7 S"},
    {"15 HP", "48 A", "20.6 KVA", "0.7 S"},
    {"20 HP", "64 A", "27.4 KVA", "0.7 S"},
    {"25 HP", "80 A", "34 KVA", "0.1 S"},
    {"30 HP", "96 A", "41 KVA", "0.1 S"},
    {"40 HP", "130 A", "54 KVA", "0.1 S"},
    {"50 HP", "160 A", "68 KVA", "0.1 S"},
    {"60 HP", "183 A", "78 KVA", "0.1 S"},
    {"75 HP", "224 A", "95 KVA", "0.1 S"},
    {"100 HP", "300 A", "130 KVA", "0.1 S"},
    // class YR (400 V)
    {"0.5 HP", "1.6 A", "1.4 KVA", "0.5 S"},
    {"1 HP", "2.6 A", "2.1 KVA", "0.5 S"},
    {"2 HP", "4.0 A", "3.4 KVA", "0.5 S"},
    {"3 HP", "4.8 A", "4.1 KVA", "0.5 S"},
    {"5 HP", "8 A", "6.9 KVA", "0.5 S"},
    {"7.5 HP", "12 A", "10.3 KVA", "0.7 S"},
    {"10 HP", "16 A", "13.7 KVA", "0.7 S"},
    {"15 HP", "24 A", "20.6 KVA", "0.7 S"},
    {"20 HP", "32 A", "27.4 KVA", "1.0 S"},
    {"25 HP", "40 A", "34 KVA", "1.0 S"},
    {"30 HP", "48 A", "41 KVA", "1.0 S"},
    {"40 HP", "64 A", "54 KVA", "1.0 S"},
    {"50 HP", "80 A", "68 KVA", "1.0 S"},
    {"60 HP", "96 A", "82 KVA", "1.0 S"},
    {"75 HP", "128 A", "110 KVA", "1.0 S"},
    {"100 HP", "165 A", "138 KVA", "1.0 S"},
    {"125 HP", "192 A", "180 KVA", "1.0 S"},
    {"150 HP", "224 A", "195 KVA", "2.0 S"},
    {"175 HP", "270 A", "230 KVA", "2.0 S"},
    {"215 HP", "300 A", "260 KVA", "2.0 S"},
    {"250 HP", "340 A", "290 KVA", "2.0 S"},
    {"300 HP", "450 A", "385 KVA", "2.0 S"},
    {"400 HP", "600 A", "510 KVA", "2.0 S"},
};
const VoltageRun s_dnVoltages[] = {
    {0, "3-Phase  200 - 230(-15% - +10%) V", "Three-phase 200/208/220/230 V"},
    {16, "3-Phase  380 - 480(-15% - +10%) V", "Three-phase 380/400/415/440/460/480 V"},
};

const SheetRow s_hl[] = {
    // class UW (200 V)
    {"5 HP", "16 A", "6.1 KVA", "1.0 S"},
    {"7.5 HP", "24 A", "9.1 KVA", "1.0 S"},
    {"10 HP", "32 A", "12.2 KVA", "1.0 S"},
    {"15 HP", "48 A", "18.3 KVA", "1.0 S"},
    {"20 HP", "64 A", "24.3 KVA", "1.0 S"},
    {"25 HP", "72 A", "27.4 KVA", "1.0 S"},
    {"30 HP", "88 A", "33 KVA", "1.0 S"},
    {"40 HP", "117 A", "44 KVA", "1.0 S"},
    {"50 HP", "144 A", "55 KVA", "1.0 S"},
    {"60 HP", "167 A", "63 KVA", "1.0 S"},
    {"75 HP", "212 A", "81 KVA", "1.0 S"},
    {"100 HP", "288 A", "110 KVA", "1.0 S"},
    {"125 HP", "327 A", "125 KVA", "1.0 S"},
    // class YR (400 V)
    {"5 HP", "8 A", "6 KVA", "1.0 S"},
    {"7.5 HP", "12 A", "9 KVA", "1.0 S"},
    {"10 HP", "16 A", "12 KVA", "1.0 S"},
    {"15 HP", "24 A", "18 KVA", "1.0 S"},
    {"20 HP", "32 A", "24 KVA", "1.0 S"},
    {"25 HP", "38 A", "29 KVA", "1.0 S"},
    {"30 HP", "44 A", "34 KVA", "1.0 S"},
    {"40 HP", "59 A", "45 KVA", "1.0 S"},
    {"50 HP", "75 A", "57 KVA", "1.0 S"},
    {"60 HP", "86 A", "66 KVA", "1.0 S"},
    {"75 HP", "111 A", "85 KVA", "1.0 S"},
    {"100 HP", "151 A", "115 KVA", "1.0 S"},
    {"125 HP", "189 A", "144 KVA", "2.0 S"},
    {"150 HP", "231 A", "176 KVA", "2.0 S"},
    {"175 HP", "267 A", "203 KVA", "2.0 S"},
    {"215 HP", "304 A", "232 KVA", "2.0 S"},
    {"250 HP", "340 A", "259 KVA", "2.0 S"},
    {"300 HP", "380 A", "290 KVA", "2.0 S"},
    {"350 HP", "516 A", "393 KVA", "2.0 S"},
    {"400 HP", "585 A", "446 KVA", "2.0 S"},
    {"500 HP", "732 A", "558 KVA", "2.0 S"},
};
// Index 12 (125 HP, 327 A) is the last row of the first run, and index 13 (5 HP, 8 A) opens the
// second.
const VoltageRun s_hlVoltages[] = {
    {0, "3-Phase  200 - 230(-15% - +10%) V", "Three-phase 200/208/220/230 V"},
    {13, "3-Phase  380 - 480(-15% - +10%) V", "Three-phase 380/400/415/440/460 V"},
};

const char kInFrequency[] = "50/60(±5%) Hz";
const char kOutFrequency[] = "400 Hz";

SeriesSheets SheetsOf(DriveSeries nSeries)
{
    switch (nSeries) {
    case SERIES_4600VT: return {s_vt, s_vtVoltages, kInFrequency, kOutFrequency};
    case SERIES_4600KR: return {s_kr, s_krVoltages, kInFrequency, kOutFrequency};
    case SERIES_4600DN: return {s_dn, s_dnVoltages, kInFrequency, kOutFrequency};
    case SERIES_4700HL: return {s_hl, s_hlVoltages, "50/60(-5% - 5%) Hz", "180 Hz"};
    // No rows: the count becomes 0, and GetModelDataSheet refuses each index before it reads the
    // empty voltage list or the null frequency texts.
    default: return {};
    }
}

}  // namespace

int GetModelDataSheetCount(DriveSeries nSeries)
{
    return int(SheetsOf(nSeries).rows.size());
}

int GetModelDataSheet(DriveSeries nSeries, int nIndex, ModelDataSheet& sheet)
{
    const SeriesSheets sheets = SheetsOf(nSeries);
    const std::vector<std::string> models = ModelCatalog::GetModels(nSeries);
    // The refusal comes before the first write to sheet, which keeps the caller's sheet unchanged
    // on 0. It also guards voltages.front() below, since a series without rows has no runs either.
    // Testing both lists keeps a difference in their lengths from indexing past the shorter one.
    if (nIndex < 0 || nIndex >= int(sheets.rows.size()) || nIndex >= int(models.size()))
        return 0;
    const SheetRow& row = sheets.rows[nIndex];
    const VoltageRun* pRun = &sheets.voltages.front();
    // There is no break: a later run that also starts at or before nIndex replaces the earlier
    // one, which is why the runs must ascend. For 4600KR and nIndex 12, the runs starting at 0, 4
    // and 11 qualify in turn and the last stays, giving the 380 - 460 V input beside the 1.5 KW, 4
    // A row.
    for (const VoltageRun& run : sheets.voltages)
        if (run.nFirst <= nIndex)
            pRun = &run;
    sheet.strModel = models[nIndex];
    sheet.strMotor = row.pszMotor;
    sheet.strCurrent = row.pszCurrent;
    sheet.strCapacity = row.pszCapacity;
    sheet.strInVoltage = pRun->pszIn;
    sheet.strInFrequency = sheets.pszInFrequency;
    sheet.strOutVoltage = pRun->pszOut;
    sheet.strOutFrequency = sheets.pszOutFrequency;
    sheet.strLastLine = row.pszLastLine;
    return 1;
}
