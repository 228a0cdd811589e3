/*
 * Drives CDocumentFile against real files: lines go out through WriteLine and Flush and come back
 * through ReadLine, while a second object probes the lock that an open file holds. The bytes on
 * disk are written or read with plain fstreams, so the class is not judged by its own reading.
 * Tests that create a file remove it as their last step, which a failing ASSERT skips.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sys/DocumentFile.h"

namespace {
// The process id keeps two simultaneous runs of the test program off each other's files.
std::string TempPath(const char* name)
{
    return std::string(::testing::TempDir()) + "/" + name + "." + std::to_string(getpid());
}

// A path that cannot be opened yields an empty string. The ifstream asks for no lock, so it can
// also read a file that a CDocumentFile still holds.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(DocumentFile, CrLfRoundTripUnderExclusiveLock)
{
    const std::string path = TempPath("doc.KR2");
    const std::string lines[] = {"KR/VT/DN/HL Parvitune Ver:1.0", "0", "4600KR", "", "別名", "12.5"};
    {
        // Nothing calls Close in this block: the destructor has to release the lock, or
        // OpenForRead further down would be refused.
        CDocumentFile file;
        ASSERT_TRUE(file.CreateForWrite(path));
        // Both objects live in one process, so the lock must also conflict there; classic fcntl
        // record locks would not.
        CDocumentFile other;
        EXPECT_FALSE(other.OpenForRead(path)) << "a second open must be refused while held";
        EXPECT_FALSE(other.CreateForWrite(path));
        for (const auto& l : lines)
            ASSERT_TRUE(file.WriteLine(l));
        ASSERT_TRUE(file.Flush());
        EXPECT_FALSE(file.WriteFailed());
    }
    // Six lines give six CR LF pairs, one of them after the last line; the empty line shows as two
    // pairs in a row.
    EXPECT_EQ(ReadAll(path), "KR/VT/DN/HL Parvitune Ver:1.0\r\n0\r\n4600KR\r\n\r\n\x84\x65\xc3\xfb\r\n12.5\r\n");

    CDocumentFile file;
    ASSERT_TRUE(file.OpenForRead(path));
    CDocumentFile other;
    EXPECT_FALSE(other.OpenForRead(path));
    std::string line;
    for (const auto& l : lines) {
        ASSERT_TRUE(file.ReadLine(line));
        EXPECT_EQ(line, l);
    }
    // The final CR LF ends line six and does not begin an empty seventh.
    EXPECT_FALSE(file.ReadLine(line));
    file.Close();
    EXPECT_TRUE(other.OpenForRead(path)) << "closing releases the lock";
    std::remove(path.c_str());
}

TEST(DocumentFile, ReadsLfOnlyAndLastLineWithoutEnd)
{
    const std::string path = TempPath("lf.txt");
    {
        std::ofstream out(path, std::ios::binary);
        out << "a\nb\r\r\nc";
    }
    CDocumentFile file;
    ASSERT_TRUE(file.OpenForRead(path));
    std::string line;
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "a");
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "b\r");  // only one CR is a line end
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(line, "c");
    EXPECT_FALSE(file.ReadLine(line));
    std::remove(path.c_str());
}

TEST(DocumentFile, CreateDoesNotEmptyAFileAnotherHolds)
{
    const std::string path = TempPath("held.txt");
    CDocumentFile holder;
    ASSERT_TRUE(holder.CreateForWrite(path));
    holder.WriteLine("kept");
    // Brings the line to disk, where ReadAll looks for it below.
    holder.Flush();
    CDocumentFile second;
    // The lock has to be won before the file is truncated; opening with truncation first would
    // lose "kept" although the call fails.
    EXPECT_FALSE(second.CreateForWrite(path));
    EXPECT_EQ(ReadAll(path), "kept\r\n");
    std::remove(path.c_str());
}

TEST(DocumentFile, MissingFileAndFailedWrites)
{
    CDocumentFile file;
    EXPECT_FALSE(file.OpenForRead(TempPath("missing")));
    // A file that cannot be read is no empty document: the read has failed.
    ASSERT_TRUE(file.OpenForRead(::testing::TempDir()));
    // The old text shows that a failed ReadLine clears the string.
    std::string line = "old";
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_TRUE(line.empty());
    EXPECT_TRUE(file.ReadFailed());
    file.Close();
    EXPECT_FALSE(file.WriteLine("x"));
    // On Linux, writes to /dev/full fail for lack of space. WriteLine's result is not checked
    // because the line may still be buffered; the error must show by Flush.
    if (access("/dev/full", W_OK) == 0) {
        ASSERT_TRUE(file.CreateForWrite("/dev/full"));
        file.WriteLine("x");
        EXPECT_FALSE(file.Flush());
        EXPECT_TRUE(file.WriteFailed());
    }
}

TEST(DocumentFile, LongLinesAcrossBlocksAndALineNoDocumentHolds)
{
    const size_t max = CDocumentFile::kMaxLineBytes;
    // Lengths exclude the CR LF: a line of exactly kMaxLineBytes is read, one byte more fails.
    const struct {
        size_t length;  // of the second line
        bool read;
    } cases[] = {{10000, true}, {max, true}, {max + 1, false}, {8 * max, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string path = TempPath("long.txt");
        const std::string longLine(c.length, 'x');
        {
            std::ofstream out(path, std::ios::binary);
            out << "first\r\n" << longLine << "\r\nlast";
        }
        CDocumentFile file;
        ASSERT_TRUE(file.OpenForRead(path));
        std::string line;
        ASSERT_TRUE(file.ReadLine(line));
        EXPECT_EQ(line, "first");
        EXPECT_EQ(file.ReadLine(line), c.read);
        EXPECT_EQ(file.ReadFailed(), !c.read);
        if (c.read) {
            EXPECT_EQ(line, longLine);
            ASSERT_TRUE(file.ReadLine(line));
            EXPECT_EQ(line, "last");
        }
        // A failed read stays failed: nothing after the line is taken for the document.
        EXPECT_FALSE(file.ReadLine(line));
        EXPECT_TRUE(line.empty());
        file.Close();
        std::remove(path.c_str());
    }
}

TEST(DocumentFile, AProgramStartedWhileTheFileIsOpenDoesNotKeepItsLock)
{
    const std::string path = TempPath("shared.KR2");
    CDocumentFile file;
    ASSERT_TRUE(file.CreateForWrite(path));
    pid_t pid = -1;
    char prog[] = "sleep";
    char arg[] = "30";
    char* argv[] = {prog, arg, nullptr};
    // A spawned program inherits descriptors not marked close-on-exec, and with them a lock bound
    // to the open file, which would then outlast Close here.
    ASSERT_EQ(posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ), 0);
    file.Close();
    CDocumentFile again;
    // EXPECT, not ASSERT, so that the child is killed and reaped even when this fails.
    EXPECT_TRUE(again.OpenForRead(path)) << "the child holds the lock";
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::remove(path.c_str());
}
