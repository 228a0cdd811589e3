/*
 * Checks how a COM name becomes a device path: an environment variable goes before the stored
 * setting, and that before the built-in ttyS path. The store is a file in a temporary folder, and
 * the test unhooks it before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "platform/serial/PortMap.h"
#include "platform/sys/SettingsStore.h"

TEST(PortMap, EnvironmentThenSettingsThenDefault)
{
    std::string dir = ::testing::TempDir() + "portmapXXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    CSettingsStore store(dir + "/settings");
    ASSERT_TRUE(store.WriteString("Ports", "COM2", "/dev/ttyUSB0"));
    SetPortSettingsStore(&store);
    unsetenv("PARVITUNE_COM2");
    setenv("PARVITUNE_COM3", "/dev/pts/7", 1);

    EXPECT_EQ(CommDevicePath("COM1:"), "/dev/ttyS0");
    EXPECT_EQ(CommDevicePath("COM2:"), "/dev/ttyUSB0");
    EXPECT_EQ(CommDevicePath("COM3:"), "/dev/pts/7");
    EXPECT_EQ(CommDevicePath("com4"), "/dev/ttyS3");
    // COM2 has a stored path by now, so this shows both that the variable wins and that it is read
    // at each call.
    setenv("PARVITUNE_COM2", "/dev/ttyACM1", 1);
    EXPECT_EQ(CommDevicePath("COM2:"), "/dev/ttyACM1");
    // Not one of the four: a device path of its own.
    EXPECT_EQ(CommDevicePath("COM5:"), "COM5:");
    EXPECT_EQ(CommDevicePath("/dev/ttyS9"), "/dev/ttyS9");
    EXPECT_EQ(PortNumberOf("COM4:"), 3);
    EXPECT_EQ(PortNumberOf("COM0:"), -1);

    // The store is a local of this test, so the pointer to it must not outlast it.
    SetPortSettingsStore(nullptr);
    unsetenv("PARVITUNE_COM2");
    unsetenv("PARVITUNE_COM3");
    EXPECT_EQ(CommDevicePath("COM2:"), "/dev/ttyS1");
    unlink(store.FilePath().c_str());
    rmdir(dir.c_str());
}
