#include <gtest/gtest.h>

#include "state/DriveIdentity.h"
#include "sim/SimRegisterMap.h"

TEST(DriveIdentity, SeriesTextsExtensionsAndGroups)
{
    struct Case {
        DriveSeries nSeries;
        const char* pszText;
        const char* pszParameterExt;
        const char* pszCompareExt;
        const char* pszGroups;  // keys of the groups it has
    } cases[] = {
        {SERIES_4600KR, "4600KR", "KR2", "mkr", "SnCnAnBn"},
        {SERIES_4600VT, "4600VT", "VT2", "mvt", "Pn"},
        {SERIES_4600DN, "4600DN", "DN2", "mdn", "SnCnAnBn"},
        {SERIES_4700HL, "4700HL", "HL3", "mhl", "SnCnAnBnOn"},
        {SERIES_NONE, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszText);
        EXPECT_STREQ(SeriesText(c.nSeries), c.pszText);
        if (c.nSeries != SERIES_NONE) {
            EXPECT_EQ(SeriesFromText(c.pszText), c.nSeries);
            EXPECT_EQ(IsKnownSeries(c.pszText), 1);
        }
        EXPECT_STREQ(ParameterDocumentExtension(c.nSeries), c.pszParameterExt);
        EXPECT_STREQ(CompareDocumentExtension(c.nSeries), c.pszCompareExt);
        std::string strGroups;
        for (int g = GROUP_NONE; g <= GROUP_COUNT; ++g)
            if (SeriesHasGroup(c.nSeries, ParameterGroup(g)))
                strGroups += GroupKey(ParameterGroup(g));
        EXPECT_EQ(strGroups, c.pszGroups);
    }
    for (const char* s : {"", "4600kr", "4600XX", "4600KR ", " 4600KR"}) {
        EXPECT_EQ(SeriesFromText(s), SERIES_NONE) << s;
        EXPECT_EQ(IsKnownSeries(s), 0) << s;
    }
}

TEST(DriveIdentity, GroupsKeysPagesSizesAndFirstNumbers)
{
    struct Case {
        ParameterGroup nGroup;
        const char* pszKey;
        int nPage, nSize, nFirst;
    } cases[] = {
        {GROUP_SN, "Sn", 0x01, 67, 1}, {GROUP_CN, "Cn", 0x02, 63, 1}, {GROUP_AN, "An", 0x04, 17, 1},
        {GROUP_BN, "Bn", 0x05, 39, 1}, {GROUP_ON, "On", 0x03, 24, 1}, {GROUP_PN, "Pn", 0x01, 79, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszKey);
        EXPECT_STREQ(GroupKey(c.nGroup), c.pszKey);
        EXPECT_EQ(GroupFromKey(c.pszKey), c.nGroup);
        EXPECT_EQ(GroupRegisterPage(c.nGroup), c.nPage);
        EXPECT_EQ(GroupSize(c.nGroup), c.nSize);
        EXPECT_LE(GroupSize(c.nGroup), MAX_GROUP_SIZE);
        EXPECT_EQ(GroupFirstNumber(c.nGroup), c.nFirst);
    }
    for (const char* s : {"sn", "", "Sn ", "SN"})
        EXPECT_EQ(GroupFromKey(s), GROUP_NONE) << s;
    EXPECT_STREQ(GroupKey(GROUP_NONE), "");
    EXPECT_STREQ(GroupKey(GROUP_COUNT), "");
    EXPECT_EQ(GroupSize(GROUP_COUNT), 0);
    EXPECT_EQ(GroupRegisterPage(GROUP_NONE), -1);
}

TEST(DriveIdentity, ParameterIdNumberIndexRowAndCode)
{
    struct Case {
        ParameterId id;
        int nIndex, nRow;
        const char* pszCode;
    } cases[] = {
        {{GROUP_SN, 1}, 0, 1, "Sn-01"},   {{GROUP_SN, 67}, 66, 67, "Sn-67"},
        {{GROUP_CN, 34}, 33, 34, "Cn-34"}, {{GROUP_ON, 24}, 23, 24, "On-24"},
        {{GROUP_PN, 0}, 0, 1, "Pn-00"},   {{GROUP_PN, 78}, 78, 79, "Pn-78"},
        {{GROUP_BN, 100}, 99, 100, "Bn-100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCode);
        EXPECT_EQ(c.id.Index(), c.nIndex);
        EXPECT_EQ(c.id.Row(), c.nRow);
        EXPECT_EQ(c.id.Code(), c.pszCode);
        EXPECT_EQ(ParameterId::FromIndex(c.id.nGroup, c.nIndex), c.id);
        EXPECT_EQ(ParameterId::FromRow(c.id.nGroup, c.nRow), c.id);
    }
    EXPECT_TRUE((ParameterId{GROUP_PN, 78}.IsInStore()));
    EXPECT_FALSE((ParameterId{GROUP_PN, 79}.IsInStore()));
    EXPECT_FALSE((ParameterId{GROUP_SN, 0}.IsInStore()));
    EXPECT_FALSE((ParameterId{GROUP_BN, 40}.IsInStore()));
    EXPECT_FALSE((ParameterId{GROUP_NONE, 1}.IsInStore()));
}

TEST(DriveIdentity, RegistersAsTheDrivesNumberThem)
{
    // The examples of the register rule, then every parameter against the simulated drives' map,
    // which is written independently of the program.
    EXPECT_EQ((ParameterId{GROUP_SN, 61}.Register(SERIES_4600KR)), 0x013D);
    EXPECT_EQ((ParameterId{GROUP_SN, 13}.Register(SERIES_4600DN)), 0x010C);
    EXPECT_EQ((ParameterId{GROUP_PN, 27}.Register(SERIES_4600VT)), 0x011C);
    EXPECT_EQ((ParameterId{GROUP_PN, 78}.Register(SERIES_4600VT)), 0x014F);
    EXPECT_EQ((ParameterId{GROUP_CN, 27}.Register(SERIES_4600KR)), 0x021A);
    EXPECT_EQ((ParameterId{GROUP_ON, 1}.Register(SERIES_4700HL)), 0x0300);
    EXPECT_EQ((ParameterId{GROUP_AN, 1}.Register(SERIES_4600DN)), 0x0400);
    EXPECT_EQ((ParameterId{GROUP_BN, 1}.Register(SERIES_4700HL)), 0x0500);
    EXPECT_EQ((ParameterId{GROUP_SN, 1}.Register(SERIES_4600VT)), -1);
    EXPECT_EQ((ParameterId{GROUP_ON, 1}.Register(SERIES_4600KR)), -1);
    EXPECT_EQ((ParameterId{GROUP_SN, 1}.Register(SERIES_NONE)), -1);

    const ESimSeries simSeries[SERIES_COUNT] = {ESimSeries::KR4600, ESimSeries::VT4600, ESimSeries::DN4600,
                                                ESimSeries::HL4700};
    for (int s = 0; s < SERIES_COUNT; ++s)
        for (int g = 0; g < GROUP_COUNT; ++g)
            for (int i = 0; i < GroupSize(g); ++i) {
                const ParameterId id = ParameterId::FromIndex(ParameterGroup(g), i);
                EXPECT_EQ(id.Register(DriveSeries(s)), SimParameterRegister(simSeries[s], GroupKey(id.nGroup), id.nNumber))
                    << SeriesText(DriveSeries(s)) << ' ' << id.Code();
            }
}
