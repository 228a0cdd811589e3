#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/SimBus.h"
#include "tests/support/DriveSimProcess.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

std::string FindInPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t colon = dirs.find(':', start);
        std::string candidate = dirs.substr(start, colon - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return {};
}

class DriveSimProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.Launch({"--station", "1:4600KR:QXWKLPZC0050YR", "--station", "31:4600VT:QXWVLRZE0001YR",
                                  "--reg", "1:0101=0020,0007", "--reg", "31:Pn-27=0029", "--delay-ms", "1"}));
    }

    // The reply to one request, read over the link as a client of the program.
    Bytes Exchange(const Bytes& request, size_t expected)
    {
        int fd = open(m_sim.Link().c_str(), O_RDWR | O_NOCTTY);
        if (fd < 0)
            return {};
        termios t{};
        tcgetattr(fd, &t);
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
        Bytes reply;
        if (write(fd, request.data(), request.size()) == ssize_t(request.size())) {
            long long deadline = MonotonicMs() + 5000;
            while (reply.size() < expected && MonotonicMs() < deadline) {
                pollfd pfd{fd, POLLIN, 0};
                if (poll(&pfd, 1, int(std::max(1LL, deadline - MonotonicMs()))) <= 0)
                    break;
                std::uint8_t buffer[64];
                ssize_t n = read(fd, buffer, sizeof buffer);
                if (n > 0)
                    reply.insert(reply.end(), buffer, buffer + n);
            }
        }
        close(fd);
        return reply;
    }

    CDriveSimProcess m_sim;
};

Bytes Frame(Bytes body)
{
    SimAppendCrc(body);
    return body;
}
}  // namespace

TEST_F(DriveSimProgram, AnswersOverItsPseudoTerminalAndEndsCleanly)
{
    struct stat st{};
    ASSERT_EQ(lstat(m_sim.Link().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    EXPECT_EQ(Exchange(Frame({0x01, 0x03, 0x01, 0x01, 0x00, 0x02}), 9), Frame({0x01, 0x03, 0x04, 0x00, 0x20, 0x00, 0x07}));
    const Bytes probe = {0x01, 0x08, 0x00, 0x00, 0xAA, 0x55, 0x5E, 0x94};
    EXPECT_EQ(Exchange(probe, 8), probe);
    EXPECT_EQ(Exchange(Frame({0x1F, 0x03, 0x01, 0x1C, 0x00, 0x01}), 7), Frame({0x1F, 0x03, 0x02, 0x00, 0x29}));
    EXPECT_EQ(Exchange(Frame({0x1F, 0x03, 0x06, 0x00, 0x00, 0x01}), 5), Frame({0x1F, 0x83, 0x04}));

    EXPECT_EQ(m_sim.Stop(SIGTERM), 0);
    EXPECT_NE(lstat(m_sim.Link().c_str(), &st), 0) << "the link is removed";
    EXPECT_NE(m_sim.Output().find(" 01 08 00 00 AA 55 5E 94 -> 01 08 00 00 AA 55 5E 94\n"), std::string::npos)
        << m_sim.Output();
}

TEST_F(DriveSimProgram, AnswersAStandardModbusMaster)
{
    std::string mbpoll = FindInPath("mbpoll");
    if (mbpoll.empty())
        GTEST_SKIP() << "mbpoll is not installed";

    auto run = [&](std::vector<std::string> args) {
        std::vector<std::string> all = {mbpoll, "-m", "rtu", "-b", "9600", "-P", "none", "-d", "8", "-s", "1",
                                        "-t", "4:hex", "-0", "-1", "-o", "2"};
        all.insert(all.end(), args.begin(), args.end());
        CChildProcess child;
        EXPECT_TRUE(child.Start(all));
        child.Wait();
        return child.Output();
    };
    std::string read = run({"-a", "1", "-r", "257", "-c", "2", m_sim.Link()});
    EXPECT_NE(read.find("[257]: \t0x0020"), std::string::npos) << read;
    EXPECT_NE(read.find("[258]: \t0x0007"), std::string::npos) << read;

    // Cn-09 and Cn-10.
    std::string written = run({"-a", "1", "-r", "520", m_sim.Link(), "--", "0x0123", "0x0456"});
    EXPECT_NE(written.find("Written 2 references"), std::string::npos) << written;
    std::string back = run({"-a", "1", "-r", "520", "-c", "2", m_sim.Link()});
    EXPECT_NE(back.find("[520]: \t0x0123"), std::string::npos) << back;
    EXPECT_NE(back.find("[521]: \t0x0456"), std::string::npos) << back;

    EXPECT_EQ(m_sim.Stop(SIGINT), 0);
    EXPECT_NE(m_sim.Output().find(" 01 10 02 08 00 02 04 01 23 04 56 "), std::string::npos) << m_sim.Output();
}
