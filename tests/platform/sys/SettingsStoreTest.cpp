/*
 * Checks where CSettingsStore puts its file by default and that entries written by one instance
 * are found, changed and deleted by a later one on the same path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

#include "platform/sys/SettingsStore.h"

TEST(SettingsStore, DefaultPathEscapesTheName)
{
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // A slash in the application name becomes %2F, so the name stays a single path component;
    // spaces are kept.
    EXPECT_EQ(CSettingsStore::DefaultPath("VORA KELTRA", "KR/VT/DN/HL Parvitune"),
              "/cfg/VORA KELTRA/KR%2FVT%2FDN%2FHL Parvitune");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(CSettingsStore::DefaultPath("K", "A"), "/home/u/.config/K/A");
}

TEST(SettingsStore, WritesReadsAndDeletesAcrossInstances)
{
    // Neither this directory nor "sub" is created here, so the store has to make them when it
    // writes.
    const std::string dir = std::string(::testing::TempDir()) + "/settings." + std::to_string(getpid());
    const std::string path = dir + "/sub/app";
    {
        CSettingsStore store(path);
        EXPECT_EQ(store.GetString("Recent File List", "File1", "none"), "none");
        ASSERT_TRUE(store.WriteString("Recent File List", "File1", "/tmp/a b.KR2"));
        // A line break, a backslash and, below, a key with an equals sign must not upset the
        // stored format.
        ASSERT_TRUE(store.WriteString("Recent File List", "File2", "line\nbreak\\"));
        ASSERT_TRUE(store.WriteInt("Ports", "Count", 4));
        ASSERT_TRUE(store.WriteString("AppID", "k=v", "x"));
    }
    // The first store is gone by now, so these values can only come from the file.
    CSettingsStore again(path);
    EXPECT_EQ(again.GetString("Recent File List", "File1"), "/tmp/a b.KR2");
    EXPECT_EQ(again.GetString("Recent File List", "File2"), "line\nbreak\\");
    EXPECT_EQ(again.GetInt("Ports", "Count", 0), 4);
    EXPECT_EQ(again.GetInt("Ports", "Missing", 7), 7);
    EXPECT_TRUE(again.HasSection("AppID"));
    ASSERT_TRUE(again.DeleteSection("AppID"));
    EXPECT_FALSE(again.HasSection("AppID"));
    ASSERT_TRUE(again.DeleteEntry("Recent File List", "File1"));
    EXPECT_FALSE(again.Get("Recent File List", "File1").has_value());
    // Deleting File1 must leave its neighbour in the section.
    EXPECT_TRUE(again.Get("Recent File List", "File2").has_value());
    // No temporary file is left beside the store.
    std::ifstream tmp(path + ".tmp." + std::to_string(getpid()));
    EXPECT_FALSE(tmp.good());
    std::system(("rm -rf '" + dir + "'").c_str());
}
