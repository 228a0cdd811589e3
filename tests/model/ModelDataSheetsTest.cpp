// The data sheets of the model selection: every model's sheet as the user reads it, in the
// catalogue's order and tied to the catalogue's entries.
#include <gtest/gtest.h>

#include <string>

#include "model/ModelDataSheets.h"
#include "model/ModelSelectDlg.h"
#include "pages/ModelCatalog.h"

namespace {

// Every sheet: series, model combo index, model code, motor, current, capacity, last line.
struct SheetRow {
    // Series text, handed as it is to BuildModelSheet and used to find the row's entries in the
    // two smaller tables.
    const char* pszSeries;
    // Counts from 0 and starts again with each series; it is also the place FindModel must return
    // for the model code.
    int nIndex;
    const char* pszModel;
    // The value texts carry their units and are compared character by character, so spacing and
    // trailing zeros count.
    const char* pszMotor;
    const char* pszCurrent;
    const char* pszCapacity;
    // Only the value of the sheet's last line; its label depends on the series and comes from
    // SeriesLines.
    const char* pszLastLine;
};
// Rows of a series must stay in index order, because the test counts them as it goes. Keep each
// text exactly as the sheet shows it: 4600KR gives motors in KW and the other series in HP, and a
// current may read "4 A" in one series and "4.0 A" in another.
const SheetRow kSheets[] = {
    {"4600VT", 0, "QXWVLRZER500UW", "0.5 HP", "3 A", "1.2 KVA", "0.5 S"},
    {"4600VT", 1, "QXWVLRZE0001UW", "1 HP", "4.7 A", "2.0 KVA", "0.5 S"},
    {"4600VT", 2, "QXWVLRZE0002UW", "2 HP", "7 A", "2.8 KVA", "0.5 S"},
    {"4600VT", 3, "QXWVLRZE0003UW", "3 HP", "9.7 A", "3.9 KVA", "0.5 S"},
    {"4600VT", 4, "QXWVLRZER500YR", "0.5 HP", "1.7 A", "1.3 KVA", "0.5 S"},
    {"4600VT", 5, "QXWVLRZE0001YR", "1 HP", "2.8 A", "2.1 KVA", "0.5 S"},
    {"4600VT", 6, "QXWVLRZE0002YR", "2 HP", "4 A", "3.1 KVA", "0.5 S"},
    {"4600VT", 7, "QXWVLRZE0003YR", "3 HP", "5.1 A", "3.9 KVA", "0.5 S"},
    {"4600KR", 0, "QXWKLPZC0001UW", "0.75 KW", "4.8 A", "2 KVA", "0.5 S"},
    {"4600KR", 1, "QXWKLPZC0002UW", "1.5 KW", "6.4 A", "2.7 KVA", "0.5 S"},
    {"4600KR", 2, "QXWKLPZC0003UW", "2.2 KW", "9.6 A", "4 KVA", "0.5 S"},
    {"4600KR", 3, "QXWKLPZC0005UW", "4 KW", "17.5 A", "7.5 KVA", "0.5 S"},
    {"4600KR", 4, "QXWKLPZC7R50UW", "5.5 KW", "24 A", "10.1 KVA", "0.7 S"},
    {"4600KR", 5, "QXWKLPZC0010UW", "7.5 KW", "32 A", "13.7 KVA", "0.7 S"},
    {"4600KR", 6, "QXWKLPZC0015UW", "11 KW", "48 A", "20.6 KVA", "0.7 S"},
    {"4600KR", 7, "QXWKLPZC0020UW", "15 KW", "64 A", "27.4 KVA", "0.7 S"},
    {"4600KR", 8, "QXWKLPZC0025UW", "18.5 KW", "80 A", "34 KVA", "1.0 S"},
    {"4600KR", 9, "QXWKLPZC0030UW", "22 KW", "96 A", "41 KVA", "1.0 S"},
    {"4600KR", 10, "QXWKLPZC0040UW", "30 KW", "130 A", "54 KVA", "1.0 s"},
    {"4600KR", 11, "QXWKLPZC0001YR", "0.75 KW", "2.6 A", "2.2 KVA", "0.5 S"},
    {"4600KR", 12, "QXWKLPZC0002YR", "1.5 KW", "4 A", "3.4 KVA", "0.5 S"},
    {"4600KR", 13, "QXWKLPZC0003YR", "2.2 KW", "4.8 A", "4.1 KVA", "0.5 S"},
    {"4600KR", 14, "QXWKLPZC0005YR", "4 KW", "8.7 A", "7.5 KVA", "0.5 S"},
    {"4600KR", 15, "QXWKLPZC7R50YR", "5.5 KW", "12 A", "10.3 KVA", "0.7 S"},
    {"4600KR", 16, "QXWKLPZC0010YR", "7.5 KW", "15 A", "12.3 KVA", "0.7 S"},
    {"4600KR", 17, "QXWKLPZC0015YR", "11 KW", "24 A", "20.6 KVA", "0.7 S"},
    {"4600KR", 18, "QXWKLPZC0020YR", "15 KW", "32 A", "27.4 KVA", "0.7 S"},
    {"4600KR", 19, "QXWKLPZC0025YR", "18.5 KW", "40 A", "34 KVA", "0.7 S"},
    {"4600KR", 20, "QXWKLPZC0030YR", "22 KW", "48 A", "41 KVA", "0.7 S"},
    {"4600KR", 21, "QXWKLPZC0040YR", "30 KW", "64 A", "54 KVA", "0.7 S"},
    {"4600KR", 22, "QXWKLPZC0050YR", "37 KW", "80 A", "68 KVA", "0.7 S"},
    {"4600KR", 23, "QXWKLPZC0060YR", "45 KW", "96 A", "82 KVA", "0.7 S"},
    {"4600KR", 24, "QXWKLPZC0075YR", "55 KW", "128 A", "110 KVA", "0.7 S"},
    {"4600DN", 0, "QXWDLPZER500UW", "0.5 HP", "3.2 A", "1.4 KVA", "0.5 S"},
    {"4600DN", 1, "QXWDLPZE0001UW", "1 HP", "4.8 A", "2.1 KVA", "0.5 S"},
    {"4600DN", 2, "QXWDLPZE0002UW", "2 HP", "6.4 A", "2.7 KVA", "0.5 S"},
    {"4600DN", 3, "QXWDLPZE0003UW", "3 HP", "9.6 A", "4.1 KVA", "0.5 S"},
    {"4600DN", 4, "QXWDLPZE0005UW", "5 HP", "16 A", "6.9 KVA", "0.5 S"},
    {"4600DN", 5, "QXWDLPZE7R50UW", "7.5 HP", "24 A", "10.3 KVA", "0.7 S"},
    {"4600DN", 6, "QXWDLPZE0010UW", "10 HP", "32 A", "13.7 KVA", "0.7 S"},
    {"4600DN", 7, "QXWDLPZE0015UW", "15 HP", "48 A", "20.6 KVA", "0.7 S"},
    {"4600DN", 8, "QXWDLPZE0020UW", "20 HP", "64 A", "27.4 KVA", "0.7 S"},
    {"4600DN", 9, "QXWDLPZE0025UW", "25 HP", "80 A", "34 KVA", "0.1 S"},
    {"4600DN", 10, "QXWDLPZE0030UW", "30 HP", "96 A", "41 KVA", "0.1 S"},
    {"4600DN", 11, "QXWDLPZE0040UW", "40 HP", "130 A", "54 KVA", "0.1 S"},
    {"4600DN", 12, "QXWDLPZE0050UW", "50 HP", "160 A", "68 KVA", "0.1 S"},
    {"4600DN", 13, "QXWDLPZE0060UW", "60 HP", "183 A", "78 KVA", "0.1 S"},
    {"4600DN", 14, "QXWDLPZE0075UW", "75 HP", "224 A", "95 KVA", "0.1 S"},
    {"4600DN", 15, "QXWDLPZE0100UW", "100 HP", "300 A", "130 KVA", "0.1 S"},
    {"4600DN", 16, "QXWDLPZER500YR", "0.5 HP", "1.6 A", "1.4 KVA", "0.5 S"},
    {"4600DN", 17, "QXWDLPZE0001YR", "1 HP", "2.6 A", "2.1 KVA", "0.5 S"},
    {"4600DN", 18, "QXWDLPZE0002YR", "2 HP", "4.0 A", "3.4 KVA", "0.5 S"},
    {"4600DN", 19, "QXWDLPZE0003YR", "3 HP", "4.8 A", "4.1 KVA", "0.5 S"},
    {"4600DN", 20, "QXWDLPZE0005YR", "5 HP", "8 A", "6.9 KVA", "0.5 S"},
    {"4600DN", 21, "QXWDLPZE7R50YR", "7.5 HP", "12 A", "10.3 KVA", "0.7 S"},
    {"4600DN", 22, "QXWDLPZE0010YR", "10 HP", "16 A", "13.7 KVA", "0.7 S"},
    {"4600DN", 23, "QXWDLPZE0015YR", "15 HP", "24 A", "20.6 KVA", "0.7 S"},
    {"4600DN", 24, "QXWDLPZE0020YR", "20 HP", "32 A", "27.4 KVA", "1.0 S"},
    {"4600DN", 25, "QXWDLPZE0025YR", "25 HP", "40 A", "34 KVA", "1.0 S"},
    {"4600DN", 26, "QXWDLPZE0030YR", "30 HP", "48 A", "41 KVA", "1.0 S"},
    {"4600DN", 27, "QXWDLPZE0040YR", "40 HP", "64 A", "54 KVA", "1.0 S"},
    {"4600DN", 28, "QXWDLPZE0050YR", "50 HP", "80 A", "68 KVA", "1.0 S"},
    {"4600DN", 29, "QXWDLPZE0060YR", "60 HP", "96 A", "82 KVA", "1.0 S"},
    {"4600DN", 30, "QXWDLPZE0075YR", "75 HP", "128 A", "110 KVA", "1.0 S"},
    {"4600DN", 31, "QXWDLPZE0100YR", "100 HP", "165 A", "138 KVA", "1.0 S"},
    {"4600DN", 32, "QXWDLPZE0125YR", "125 HP", "192 A", "180 KVA", "1.0 S"},
    {"4600DN", 33, "QXWDLPZE0150YR", "150 HP", "224 A", "195 KVA", "2.0 S"},
    {"4600DN", 34, "QXWDLPZE0175YR", "175 HP", "270 A", "230 KVA", "2.0 S"},
    {"4600DN", 35, "QXWDLPZE0215YR", "215 HP", "300 A", "260 KVA", "2.0 S"},
    {"4600DN", 36, "QXWDLPZE0250YR", "250 HP", "340 A", "290 KVA", "2.0 S"},
    {"4600DN", 37, "QXWDLPZE0300YR", "300 HP", "450 A", "385 KVA", "2.0 S"},
    {"4600DN", 38, "QXWDLPZE0400YR", "400 HP", "600 A", "510 KVA", "2.0 S"},
    {"4700HL", 0, "QXWHLPZE0005UW", "5 HP", "16 A", "6.1 KVA", "1.0 S"},
    {"4700HL", 1, "QXWHLPZE7R50UW", "7.5 HP", "24 A", "9.1 KVA", "1.0 S"},
    {"4700HL", 2, "QXWHLPZE0010UW", "10 HP", "32 A", "12.2 KVA", "1.0 S"},
    {"4700HL", 3, "QXWHLPZE0015UW", "15 HP", "48 A", "18.3 KVA", "1.0 S"},
    {"4700HL", 4, "QXWHLPZE0020UW", "20 HP", "64 A", "24.3 KVA", "1.0 S"},
    {"4700HL", 5, "QXWHLPZE0025UW", "25 HP", "72 A", "27.4 KVA", "1.0 S"},
    {"4700HL", 6, "QXWHLPZE0030UW", "30 HP", "88 A", "33 KVA", "1.0 S"},
    {"4700HL", 7, "QXWHLPZE0040UW", "40 HP", "117 A", "44 KVA", "1.0 S"},
    {"4700HL", 8, "QXWHLPZE0050UW", "50 HP", "144 A", "55 KVA", "1.0 S"},
    {"4700HL", 9, "QXWHLPZE0060UW", "60 HP", "167 A", "63 KVA", "1.0 S"},
    {"4700HL", 10, "QXWHLPZE0075UW", "75 HP", "212 A", "81 KVA", "1.0 S"},
    {"4700HL", 11, "QXWHLPZE0100UW", "100 HP", "288 A", "110 KVA", "1.0 S"},
    {"4700HL", 12, "QXWHLPZE0125UW", "125 HP", "327 A", "125 KVA", "1.0 S"},
    {"4700HL", 13, "QXWHLPZE0005YR", "5 HP", "8 A", "6 KVA", "1.0 S"},
    {"4700HL", 14, "QXWHLPZE7R50YR", "7.5 HP", "12 A", "9 KVA", "1.0 S"},
    {"4700HL", 15, "QXWHLPZE0010YR", "10 HP", "16 A", "12 KVA", "1.0 S"},
    {"4700HL", 16, "QXWHLPZE0015YR", "15 HP", "24 A", "18 KVA", "1.0 S"},
    {"4700HL", 17, "QXWHLPZE0020YR", "20 HP", "32 A", "24 KVA", "1.0 S"},
    {"4700HL", 18, "QXWHLPZE0025YR", "25 HP", "38 A", "29 KVA", "1.0 S"},
    {"4700HL", 19, "QXWHLPZE0030YR", "30 HP", "44 A", "34 KVA", "1.0 S"},
    {"4700HL", 20, "QXWHLPZE0040YR", "40 HP", "59 A", "45 KVA", "1.0 S"},
    {"4700HL", 21, "QXWHLPZE0050YR", "50 HP", "75 A", "57 KVA", "1.0 S"},
    {"4700HL", 22, "QXWHLPZE0060YR", "60 HP", "86 A", "66 KVA", "1.0 S"},
    {"4700HL", 23, "QXWHLPZE0075YR", "75 HP", "111 A", "85 KVA", "1.0 S"},
    {"4700HL", 24, "QXWHLPZE0100YR", "100 HP", "151 A", "115 KVA", "1.0 S"},
    {"4700HL", 25, "QXWHLPZE0125YR", "125 HP", "189 A", "144 KVA", "2.0 S"},
    {"4700HL", 26, "QXWHLPZE0150YR", "150 HP", "231 A", "176 KVA", "2.0 S"},
    {"4700HL", 27, "QXWHLPZE0175YR", "175 HP", "267 A", "203 KVA", "2.0 S"},
    {"4700HL", 28, "QXWHLPZE0215YR", "215 HP", "304 A", "232 KVA", "2.0 S"},
    {"4700HL", 29, "QXWHLPZE0250YR", "250 HP", "340 A", "259 KVA", "2.0 S"},
    {"4700HL", 30, "QXWHLPZE0300YR", "300 HP", "380 A", "290 KVA", "2.0 S"},
    {"4700HL", 31, "QXWHLPZE0350YR", "350 HP", "516 A", "393 KVA", "2.0 S"},
    {"4700HL", 32, "QXWHLPZE0400YR", "400 HP", "585 A", "446 KVA", "2.0 S"},
    {"4700HL", 33, "QXWHLPZE0500YR", "500 HP", "732 A", "558 KVA", "2.0 S"},
};

// The lines shared by runs of models: series, first and last index, input and output voltage.
struct VoltageRun {
    const char* pszSeries;
    // Both ends belong to the run, so 0 to 3 covers four models.
    int nFirst;
    int nLast;
    // The whole text after the label, including the two spaces that follow "Phase".
    const char* pszIn;
    const char* pszOut;
};
// The runs of a series must cover its indices without a gap or an overlap. A gap leaves a row
// without voltages, and in an overlap the later run would win. 4600KR needs three runs because its
// input changes at index 4 while its output stays the same until index 11.
const VoltageRun kVoltages[] = {
    {"4600VT", 0, 3, "1/3-Phase  200 - 230(-15% - +10%) V", "Three-phase 200 - 230 V"},
    {"4600VT", 4, 7, "3-Phase  380 - 460(-15% - +10%) V", "Three-phase 380 - 460 V"},
    {"4600KR", 0, 3, "1/3-Phase  200 - 230(-15% - +10%) V", "Three-phase 220 - 230 V"},
    {"4600KR", 4, 10, "3-Phase  200 - 230(-15% - +10%) V", "Three-phase 220 - 230 V"},
    {"4600KR", 11, 24, "3-Phase  380 - 460(-15% - +10%) V", "Three-phase 380 - 460 V"},
    {"4600DN", 0, 15, "3-Phase  200 - 230(-15% - +10%) V", "Three-phase 200/208/220/230 V"},
    {"4600DN", 16, 38, "3-Phase  380 - 480(-15% - +10%) V", "Three-phase 380/400/415/440/460/480 V"},
    {"4700HL", 0, 12, "3-Phase  200 - 230(-15% - +10%) V", "Three-phase 200/208/220/230 V"},
    {"4700HL", 13, 33, "3-Phase  380 - 480(-15% - +10%) V", "Three-phase 380/400/415/440/460 V"},
};

// Per series: input and output frequency and the label of the last line.
struct SeriesLines {
    // The key of the row: ExpectedSheet looks it up by text, and each series has one row.
    const char* pszSeries;
    const char* pszInFrequency;
    const char* pszOutFrequency;
    // Label without the colon and space, which ExpectedSheet adds.
    const char* pszLastLabel;
};
// Only 4600VT has a different last label, and only 4700HL differs in its frequencies; its input
// range is spelled with plain ASCII signs. The other texts contain a character outside ASCII, so
// how this file is encoded and compiled decides the bytes that are compared.
const SeriesLines kSeriesLines[] = {
    {"4600VT", "50/60(±5%) Hz", "400 Hz", "允许瞬停时间"},
    {"4600KR", "50/60(±5%) Hz", "400 Hz", "最小遮断时间"},
    {"4600DN", "50/60(±5%) Hz", "400 Hz", "最小遮断时间"},
    {"4700HL", "50/60(-5% - 5%) Hz", "180 Hz", "最小遮断时间"},
};

// Puts a sheet together from the three tables, independently of the dialog. Row 5 of 4600KR falls
// in the run 4 to 10, so it gets the 3-Phase 200 - 230 input, the 220 - 230 V output, 400 Hz and a
// last line of "0.7 S".
std::string ExpectedSheet(const SheetRow& row)
{
    const VoltageRun* pRun = nullptr;
    // Wrapping one side in std::string compares the characters; comparing the two pointers would
    // only compare addresses.
    for (const VoltageRun& run : kVoltages)
        if (std::string(run.pszSeries) == row.pszSeries && run.nFirst <= row.nIndex && row.nIndex <= run.nLast)
            pRun = &run;
    const SeriesLines* pLines = nullptr;
    for (const SeriesLines& lines : kSeriesLines)
        if (std::string(lines.pszSeries) == row.pszSeries)
            pLines = &lines;
    // This text matches no sheet, so a row missing from a table fails its comparison with a
    // readable reason instead of reading through a null pointer.
    if (!pRun || !pLines)
        return "no voltage run or series lines for this row";
    // Starting from a std::string makes each + a concatenation, since two literals cannot be
    // added. The sheet has nine lines with a line feed between them and none after the last.
    return std::string("模式: ") + row.pszModel + "\n" +
           "最大适用马达: " + row.pszMotor + "\n" +
           "额定输出电流: " + row.pszCurrent + "\n" +
           "额定输出容量: " + row.pszCapacity + "\n" +
           "输入电压: " + pRun->pszIn + "\n" +
           "输入频率: " + pLines->pszInFrequency + "\n" +
           "输出电压: " + pRun->pszOut + "\n" +
           "输出频率: " + pLines->pszOutFrequency + "\n" +
           pLines->pszLastLabel + ": " + row.pszLastLine;
}

}  // namespace

// Walks the table once and ties three things together for each row: its place in the series, the
// catalogue's place for its code, and the full sheet text. The counts gathered on the way then
// show that neither the table nor the catalogue has a model the other lacks.
TEST(ModelDataSheets, EveryModelHasItsSheetInCatalogueOrder)
{
    CModelSelectDlg dlg;
    // Rows seen so far for each series, indexed by DriveSeries. Before a row is counted this is
    // the index it must have; after the loop it is the number of rows.
    int nRows[SERIES_COUNT] = {};
    for (const SheetRow& row : kSheets) {
        SCOPED_TRACE(std::string(row.pszSeries) + " " + std::to_string(row.nIndex));
        const DriveSeries nSeries = SeriesFromText(row.pszSeries);
        // Must stop the test here, because the next step uses the series as an index into nRows.
        ASSERT_NE(nSeries, SERIES_NONE);
        // The rows of a series come one after the other, each at its catalogue place.
        EXPECT_EQ(row.nIndex, nRows[nSeries]++);
        // Finding the code at the same index keeps the sheets lined up with the catalogue: a model
        // inserted in only one of them shifts every later row and fails from there on.
        EXPECT_EQ(ModelCatalog::FindModel(nSeries, row.pszModel), row.nIndex);
        EXPECT_EQ(dlg.BuildModelSheet(row.pszSeries, row.nIndex), ExpectedSheet(row));
    }
    // One sheet for each catalogue model and none beside them.
    for (DriveSeries nSeries : {SERIES_4600VT, SERIES_4600KR, SERIES_4600DN, SERIES_4700HL}) {
        // Indices run from 0 to nModels - 1, so nModels is the first one past the end. That index
        // and -1 must both give an empty sheet.
        const int nModels = int(ModelCatalog::GetModels(nSeries).size());
        EXPECT_EQ(nRows[nSeries], nModels) << SeriesText(nSeries);
        EXPECT_EQ(GetModelDataSheetCount(nSeries), nModels) << SeriesText(nSeries);
        EXPECT_EQ(dlg.BuildModelSheet(SeriesText(nSeries), nModels), "") << SeriesText(nSeries);
        EXPECT_EQ(dlg.BuildModelSheet(SeriesText(nSeries), -1), "") << SeriesText(nSeries);
    }
    // 8 + 25 + 39 + 34. The checks above compare the table with the catalogue, so they would still
    // pass if both lost the same model; the fixed total would not.
    EXPECT_EQ(nRows[SERIES_4600VT] + nRows[SERIES_4600KR] + nRows[SERIES_4600DN] + nRows[SERIES_4700HL], 106);
}

// Compares with one written-out literal, so the labels, their order and the line breaks are
// checked without ExpectedSheet, and then looks at the encoding itself.
TEST(ModelDataSheets, TheFirst4600KRSheetByteForByte)
{
    CModelSelectDlg dlg;
    const std::string strSheet = dlg.BuildModelSheet("4600KR", 0);
    EXPECT_EQ(strSheet,
              "模式: QXWKLPZC0001UW\n"
              "最大适用马达: 0.75 KW\n"
              "额定输出电流: 4.8 A\n"
              "额定输出容量: 2 KVA\n"
              "输入电压: 1/3-Phase  200 - 230(-15% - +10%) V\n"
              "输入频率: 50/60(±5%) Hz\n"
              "输出电压: Three-phase 220 - 230 V\n"
              "输出频率: 400 Hz\n"
              "最小遮断时间: 0.5 S");
    // Counts bytes, not characters. In GBK the 42 Chinese characters and the plus-minus sign take
    // 2 bytes each, 86 in all, and the 138 ASCII characters make 224; in UTF-8 the same text would
    // take 266. The literal searched for next is split after \xC0 because a hex escape takes every
    // hex digit that follows, and the 5 would become part of it.
    EXPECT_EQ(strSheet.size(), 224u);
    // The one character of a value outside ASCII, as the GBK bytes A1 C0.
    EXPECT_NE(strSheet.find("(\xA1\xC0" "5%)"), std::string::npos);
    // The lines are parted by a line feed alone.
    EXPECT_EQ(strSheet.find('\r'), std::string::npos);
}

TEST(ModelDataSheets, NoSheetForATextThatIsNoSeries)
{
    CModelSelectDlg dlg;
    // Index 0 exists in every real series, so an empty sheet here is due to the text. The match is
    // exact: lower case, a trailing space and a shortened name are all refused.
    for (const char* pszSeries : {"", "4600kr", "4600KR ", "4700"}) {
        EXPECT_EQ(dlg.BuildModelSheet(pszSeries, 0), "") << pszSeries;
    }
    ModelDataSheet sheet;
    // A mark to show that a refused request leaves the caller's sheet as it was; both calls below
    // must return 0 without replacing it.
    sheet.strModel = "kept";
    EXPECT_EQ(GetModelDataSheet(SERIES_NONE, 0, sheet), 0);
    // 4600VT has the indices 0 to 7, so 8 is the first one outside.
    EXPECT_EQ(GetModelDataSheet(SERIES_4600VT, 8, sheet), 0);
    EXPECT_EQ(sheet.strModel, "kept");
}
