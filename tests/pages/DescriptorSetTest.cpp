#include <gtest/gtest.h>

#include "pages/ParameterTable.h"

// For every series and every model of it (and no model), every group the series has yields its
// whole table: one descriptor per row, each named and coded, none past the table.
TEST(DescriptorSet, EverySeriesModelAndGroup)
{
    const ParameterGroup groups[] = {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON, GROUP_PN};
    for (DriveSeries nSeries : {SERIES_4600KR, SERIES_4600VT, SERIES_4600DN, SERIES_4700HL}) {
        const std::string strSeries = SeriesText(nSeries);
        std::vector<std::string> models = ModelCatalog::GetModels(SeriesFromText(strSeries));
        models.push_back("");
        for (const std::string& strModel : models) {
            DriveContext ctx;
            ctx.nSeries = SeriesFromText(strSeries);
            ctx.strModel = strModel;
            ctx.strSn13 = "01";
            for (ParameterGroup nGroup : groups) {
                const int nTable = GetGroupRowCounts(SeriesFromText(strSeries), nGroup).nTable;
                const std::vector<ParameterDescriptor> list = GetParameterList(ctx, nGroup);
                ASSERT_EQ(int(list.size()), nTable) << strSeries << ' ' << GroupKey(nGroup);
                for (int nRow = 1; nRow <= nTable; ++nRow) {
                    EXPECT_FALSE(list[nRow - 1].strName.empty()) << strSeries << ' ' << strModel << ' ' << nRow;
                    EXPECT_EQ(list[nRow - 1].strCode, FormatParameterCode(nGroup, nRow));
                }
                EXPECT_TRUE(GetParameterDescriptor(ctx, nGroup, nTable + 1).IsEmpty());
            }
        }
    }
}
