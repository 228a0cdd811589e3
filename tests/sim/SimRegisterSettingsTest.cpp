#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>

#include "sim/SimBus.h"
#include "sim/SimRegisterSettings.h"

namespace {
class SimRegisterSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bus.AddStation(1, ESimSeries::KR4600);
        m_bus.AddStation(2, ESimSeries::DN4600);
        m_bus.AddStation(31, ESimSeries::VT4600);
    }
    CSimBus m_bus;
};
}  // namespace

TEST_F(SimRegisterSettings, SettingsAndTheirRefusals)
{
    struct Row {
        const char* setting;
        const char* error;  // nullptr: taken
        int station;
        std::uint16_t address, word;  // a word it sets
    };
    const Row rows[] = {
        {"1:Sn-01=0020", nullptr, 1, 0x0101, 0x0020},
        {"1:0101H=0021,7", nullptr, 1, 0x0102, 0x0007},
        {"1:0020=0010", nullptr, 1, 0x0020, 0x0010},
        {"2:Sn-24=00aF", nullptr, 2, 0x0117, 0x00AF},
        {"31:Pn-27=0029", nullptr, 31, 0x011C, 0x0029},
        {"31:Pn-00=1", nullptr, 31, 0x0101, 0x0001},
        {"1:Sn-99=1", "Sn-99 is no parameter of a 4600KR drive", 0, 0, 0},
        {"1:Pn-27=1", "Pn-27 is no parameter of a 4600KR drive", 0, 0, 0},
        {"2:Cn-43=1", "Cn-43 is no parameter of a 4600DN drive", 0, 0, 0},
        {"1:0600=1", "register 0600H of \"1:0600=1\" is none of a 4600KR drive", 0, 0, 0},
        {"1:0143=1,2", "register 0144H", 0, 0, 0},
        {"3:Sn-01=1", "no drive at station 3", 0, 0, 0},
        {"1:Sn-01=12345", "bad word \"12345\"", 0, 0, 0},
        {"1:Sn-01=", "bad word \"\"", 0, 0, 0},
        {"1:Sn-01=1,,2", "bad word \"\"", 0, 0, 0},
        {"1:01G1=1", "bad register \"01G1\"", 0, 0, 0},
        {"1Sn-01=1", "bad register setting", 0, 0, 0},
        {"x:Sn-01=1", "bad register setting", 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.setting);
        std::string error;
        EXPECT_EQ(SimApplyRegisterSetting(m_bus, row.setting, error), row.error == nullptr);
        if (row.error)
            EXPECT_NE(error.find(row.error), std::string::npos) << error;
        else
            EXPECT_EQ(m_bus.Station(row.station)->Register(row.address), row.word);
    }
    // A refused setting sets none of its words.
    EXPECT_EQ(m_bus.Station(1)->Register(0x0143), 0);
}

TEST_F(SimRegisterSettings, FileOfSettings)
{
    const std::string path = std::string(::testing::TempDir()) + "/simregs." + std::to_string(getpid());
    {
        std::ofstream file(path);
        file << "# a whole set\r\n\n  1:Sn-02=000F  \r\n1:Cn-01=0898,0258\n\t# more\n31:Pn-69=001F\n1:Sn-68=1\n1:Sn-03=1\n";
    }
    std::string error;
    EXPECT_FALSE(SimLoadRegisterFile(m_bus, path, error));
    EXPECT_EQ(error, path + ":7: Sn-68 is no parameter of a 4600KR drive (\"1:Sn-68=1\")");
    EXPECT_EQ(m_bus.Station(1)->Parameter("Sn", 2), 15);
    EXPECT_EQ(m_bus.Station(1)->Parameter("Cn", 2), 0x0258);
    EXPECT_EQ(m_bus.Station(31)->Parameter("Pn", 69), 31);
    EXPECT_EQ(m_bus.Station(1)->Parameter("Sn", 3), 0) << "nothing after the refused line";
    unlink(path.c_str());

    EXPECT_FALSE(SimLoadRegisterFile(m_bus, path, error));
    EXPECT_EQ(error, "cannot read " + path);
}
