/*
 * Runs the parvitune-drivesim program as a child process and talks to it through its link as a
 * serial client would, so that arguments, pseudo-terminal, frames, log and exit status are tested
 * together. Requests go out through ExchangeOn, which opens the link anew for each exchange,
 * mostly with a checksum added by Frame. The log is examined once the program has been stopped or
 * has ended. Runs that are expected to end by themselves with an error go through RunToEnd, which
 * supplies the link and collects status and output.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/SimBus.h"
#include "tests/support/DriveSimProcess.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// The reply to one request, read over the link as a client of the program.
Bytes ExchangeOn(const std::string& link, const Bytes& request, size_t expected)
{
    int fd = open(link.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return {};
    termios t{};
    tcgetattr(fd, &t);
    // Raw mode keeps the terminal layer from echoing, translating or holding back bytes until a
    // line end, which would spoil binary frames.
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
    Bytes reply;
    if (write(fd, request.data(), request.size()) == ssize_t(request.size())) {
        long long deadline = MonotonicMs() + 5000;
        while (reply.size() < expected && MonotonicMs() < deadline) {
            pollfd pfd{fd, POLLIN, 0};
            // The deadline can pass between the loop's test and this call, and poll takes a
            // negative timeout as no limit, hence the floor of 1 ms.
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

class DriveSimProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two drives of different series share the link, so the station byte must select the right
        // one. The first --reg fills consecutive registers, 0101H with 0020H and 0102H with 0007H;
        // the second names its register by parameter code.
        ASSERT_TRUE(m_sim.Launch({"--station", "1:4600KR:QXWKLPZC0050YR", "--station", "31:4600VT:QXWVLRZE0001YR",
                                  "--reg", "1:0101=0020,0007", "--reg", "31:Pn-27=0029", "--delay-ms", "1"}));
    }
    Bytes Exchange(const Bytes& request, size_t expected) { return ExchangeOn(m_sim.Link(), request, expected); }

    CDriveSimProcess m_sim;
};

// Takes the body by value and returns it with its checksum, so requests and expected replies can
// both be written without one.
Bytes Frame(Bytes body)
{
    SimAppendCrc(body);
    return body;
}
}  // namespace

TEST_F(DriveSimProgram, AnswersOverItsPseudoTerminalAndEndsCleanly)
{
    struct stat st{};
    // lstat looks at the link itself, where stat would follow it to the terminal device.
    ASSERT_EQ(lstat(m_sim.Link().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // A read reply has 5 + 2n bytes: station, function, byte count, n registers and two of
    // checksum, so two registers make 9.
    EXPECT_EQ(Exchange(Frame({0x01, 0x03, 0x01, 0x01, 0x00, 0x02}), 9), Frame({0x01, 0x03, 0x04, 0x00, 0x20, 0x00, 0x07}));
    // Written out with its checksum, so the simulator's CRC is also held against fixed bytes and
    // not only against its own SimAppendCrc. Function 08H sends the request back unchanged.
    const Bytes probe = {0x01, 0x08, 0x00, 0x00, 0xAA, 0x55, 0x5E, 0x94};
    EXPECT_EQ(Exchange(probe, 8), probe);
    // 1FH is station 31, and Pn-27 is read at 011CH.
    EXPECT_EQ(Exchange(Frame({0x1F, 0x03, 0x01, 0x1C, 0x00, 0x01}), 7), Frame({0x1F, 0x03, 0x02, 0x00, 0x29}));
    // A refusal is five bytes long: the function with its high bit set, 03H becoming 83H, then the
    // exception code.
    EXPECT_EQ(Exchange(Frame({0x1F, 0x03, 0x06, 0x00, 0x00, 0x01}), 5), Frame({0x1F, 0x83, 0x04}));

    EXPECT_EQ(m_sim.Stop(SIGTERM), 0);
    // lstat again: stat would also fail on a link left dangling after its terminal was gone.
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
        // The option -0 makes mbpoll take references as the addresses on the wire, so 257 is
        // 0101H. With -1 it polls once and ends; without it the Wait below would not return.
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
    // Both values went out in one function 10H request: address 0208H (520), two registers, four
    // data bytes. The pattern stops before the checksum.
    EXPECT_NE(m_sim.Output().find(" 01 10 02 08 00 02 04 01 23 04 56 "), std::string::npos) << m_sim.Output();
}

namespace {
// The program run with args after a link in a fresh folder, to its end; its exit status and what
// it printed, errors included.
struct Ended {
    int status;
    std::string output;
};
// Waits for the program to end, so it suits only arguments that make it end by itself. A status of
// -1 means that the folder or the start failed, which cannot be mistaken for the program's own 2.
Ended RunToEnd(std::vector<std::string> args, bool withLink = true)
{
    std::string dir = ::testing::TempDir() + "drivesimXXXXXX";
    // mkdtemp writes the final name over the X's in place, so dir holds the real path from here
    // on.
    if (!mkdtemp(dir.data()))
        return {-1, "no temporary folder"};
    const std::string link = dir + "/com1";
    std::vector<std::string> all = {ProgramDir() + "/parvitune-drivesim"};
    if (withLink) {
        all.push_back("--link");
        all.push_back(link);
    }
    all.insert(all.end(), args.begin(), args.end());
    CChildProcess child;
    Ended ended{-1, {}};
    if (child.Start(all, true)) {
        ended.status = child.Wait();
        ended.output = child.Output();
    }
    struct stat st{};
    // A leftover link is noted in the output and then removed, because rmdir takes only an empty
    // folder.
    if (lstat(link.c_str(), &st) == 0) {
        ended.output += "\n(the link was left behind)";
        unlink(link.c_str());
    }
    rmdir(dir.c_str());
    return ended;
}
}  // namespace

// A bad argument ends the program at once with exit status 2 and a message that names it.
TEST(DriveSimProgramArguments, BadArgumentsAreRefused)
{
    struct Row {
        std::vector<std::string> args;
        // A part of the expected output, not the whole of it.
        const char* message;
    };
    const Row rows[] = {
        {{"--station", "1:4600KR:BOGUS"}, "--station \"1:4600KR:BOGUS\": \"BOGUS\" is no 4600KR model; the models of the series are QXWKLPZC0001UW"},
        {{"--station", "1:4600KR:QXWVLRZE0001YR"}, "\"QXWVLRZE0001YR\" is no 4600KR model"},
        {{"--station", "1:4600XX"}, "\"4600XX\" is no series"},
        {{"--station", "4600KR"}, "--station \"4600KR\": give N:SERIES[:MODEL] or FIRST-LAST:SERIES[:MODEL] with stations from 1 to 247"},
        {{"--station", "0:4600KR"}, "--station \"0:4600KR\": station 0 is outside 1 to 247"},
        {{"--station", "5-3:4600KR"}, "--station \"5-3:4600KR\": the range 5-3 is reversed; give the lower station first"},
        // A bad range is named for what is wrong with it; "give the stations first" only where none are.
        {{"--station", "1-31:4600KR", "--run", "31-1:50"}, "--run \"31-1:50\": the range 31-1 is reversed"},
        {{"--station", "1:4600KR", "--silent-at", "0-40:5"}, "--silent-at \"0-40:5\": station 0 is outside 1 to 247"},
        {{"--station", "1:4600KR", "--trip-at", "1-1000:5:0004"}, "--trip-at \"1-1000:5:0004\": station 1000 is outside 1 to 247"},
        {{"--station", "1:4600KR", "--trip-at", ""}, "--trip-at \"\": the value is empty; see --help"},
        {{"--station", "1:4600KR", "--run", "one:50"}, "--run \"one:50\": give the stations first, as N:... or FIRST-LAST:..."},
        {{"--station", "1-3:4600KR", "--fault", "1-3:0004"}, "--fault \"1-3:0004\": give one station, as N:...; ranges are for"},
        {{"--station", "1:4600KR", "--station", "1:4600VT"}, "station 1 is given twice"},
        {{"--station", "1-4:4600KR", "--station", "4-6:4600VT"}, "station 4 is given twice"},
        {{"--station", "1-2:4600KR", "--run", "1-3:30"}, "--run \"1-3:30\": no --station 3 is given"},
        {{"--station", "1:4600KR", "--trip-at", "1:5"}, "give N:SECONDS:WORD1[,WORD2]"},
        {{"--station", "1:4600KR", "--trip-at", "1:5:0000"}, "a fault needs at least one bit set"},
        {{"--station", "1:4600KR", "--silent-at", "1:soon"}, "--silent-at \"1:soon\": give N:SECONDS"},
        {{"--station", "1:4600KR", "--reg", "1:Sn-99=0001"}, "--reg: Sn-99 is no parameter of a 4600KR drive"},
        {{"--station", "1:4600KR", "--reg", "1:0101=0020,0007,"}, "--reg: bad word \"\""},
        {{"--station", "1:4600KR", "--regs", "/nonexistent/regs"}, "--regs: cannot read /nonexistent/regs"},
        {{"--station", "1:4600DN", "--mode", "1:DRV"}, "--mode \"1:DRV\": a 4600DN drive has no Drive mode"},
        {{"--station", "1:4600KR", "--mode", "1:RUN"}, "the mode is DRV or PRG"},
        {{"--station", "1:4600KR", "--run", "1:60.01"}, "60.01 Hz is above the drive's maximum frequency of 60.0 Hz"},
        {{"--station", "1:4600KR", "--run", "1:30:backwards"}, "give N:HZ or N:HZ:reverse"},
        {{"--station", "1:4600KR", "--fault", "1:0000"}, "a fault needs at least one bit set"},
        {{"--station", "1:4600KR", "--fault", "2:0001"}, "--fault \"2:0001\": no --station 2 is given"},
        {{"--station", "1:4600KR", "--delay-ms", "-5"}, "--delay-ms \"-5\": give milliseconds from 0 to 10000"},
        {{"--station", "1:4600KR", "--verbose"}, "unknown option \"--verbose\"; see --help"},
        {{"--station"}, "option --station needs a value"},
        {{"--quiet"}, "give at least one --link and one --station"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        Ended ended = RunToEnd(row.args);
        EXPECT_EQ(ended.status, 2);
        // rfind with position 0 can match only at the very start, so nothing may be printed ahead
        // of the program's name.
        EXPECT_EQ(ended.output.rfind("parvitune-drivesim: ", 0), 0u) << ended.output;
        EXPECT_NE(ended.output.find(row.message), std::string::npos) << ended.output;
        // The general hint is allowed only in the row that expects it; in the others it would hide
        // what is really wrong with the range or value.
        if (!std::string(row.message).ends_with("give the stations first, as N:... or FIRST-LAST:...")) {
            EXPECT_EQ(ended.output.find("give the stations first"), std::string::npos) << ended.output;
        }
    }
    // The "--quiet" row has a link but no station; this run is the opposite case, a station
    // without a link.
    Ended noLink = RunToEnd({"--station", "1:4600KR"}, false);
    EXPECT_EQ(noLink.status, 2);
    EXPECT_NE(noLink.output.find("give at least one --link"), std::string::npos) << noLink.output;
}

// A path that exists, the link of a simulator that still runs included, is left alone.
TEST(DriveSimProgramArguments, ExistingLinkIsRefused)
{
    CDriveSimProcess first;
    ASSERT_TRUE(first.Launch({"--station", "1:4600KR"}));
    CChildProcess second;
    // The second program gets another station number, so the path is the only thing the two have
    // in common.
    ASSERT_TRUE(second.Start({ProgramDir() + "/parvitune-drivesim", "--link", first.Link(), "--station", "2:4600KR"}, true));
    EXPECT_EQ(second.Wait(), 2);
    EXPECT_NE(second.Output().find("--link " + first.Link() + ": the path exists"), std::string::npos)
        << second.Output();
    // Station 1 must still answer through the same path, which shows that the refused program
    // neither replaced nor removed the link on its way out.
    const Bytes probe = {0x01, 0x08, 0x00, 0x00, 0xAA, 0x55, 0x5E, 0x94};
    EXPECT_EQ(ExchangeOn(first.Link(), probe, 8), probe) << "the first simulator keeps its link";
}

TEST(DriveSimProgramArguments, QuietPrintsNothing)
{
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(sim.Launch({"--station", "1:4600KR", "--quiet"}));
    // The exchange gives the program something it would otherwise log, so the empty output below
    // means more than an idle run.
    const Bytes probe = {0x01, 0x08, 0x00, 0x00, 0xAA, 0x55, 0x5E, 0x94};
    EXPECT_EQ(ExchangeOn(sim.Link(), probe, 8), probe);
    EXPECT_EQ(sim.Stop(SIGTERM), 0);
    EXPECT_EQ(sim.Output(), "");
}

// The help names the functions a drive answers, and each of its examples starts drives that
// answer (with the example's link put in a folder of the test's own).
TEST(DriveSimProgramArguments, HelpAndItsExamples)
{
    CChildProcess help;
    ASSERT_TRUE(help.Start({ProgramDir() + "/parvitune-drivesim", "--help"}, true));
    EXPECT_EQ(help.Wait(), 0);
    const std::string text = help.Output();
    for (const char* function : {"03H  read holding registers", "10H  write multiple registers", "08H  diagnostics",
                                 "Any other function gets exception 01"})
        EXPECT_NE(text.find(function), std::string::npos) << function;

    int examples = 0;
    // Starts at the heading, so a command line higher up in the help is not taken for an example.
    std::istringstream lines(text.substr(text.find("Examples:")));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> args;
        for (std::string word; words >> word;)
            args.push_back(word);
        if (args.size() < 3 || args[0] != "parvitune-drivesim" || args[1] != "--link")
            continue;
        SCOPED_TRACE(line);
        ++examples;
        // Drops the program name, "--link" and its path, since Launch supplies a link of its own.
        // What is left begins with the example's first option.
        args.erase(args.begin(), args.begin() + 3);
        CDriveSimProcess sim(SIGTERM);
        ASSERT_TRUE(sim.Launch(args));
        // Relies on each example giving --station directly after the link. For a range such as
        // "1-31:4600KR" this yields "1-31", of which stoi reads the leading 1, the first station.
        const std::string station = args[1].substr(0, args[1].find(':'));
        Bytes probe = {std::uint8_t(std::stoi(station)), 0x08, 0x00, 0x00, 0xAA, 0x55};
        SimAppendCrc(probe);
        EXPECT_EQ(ExchangeOn(sim.Link(), probe, 8), probe);
        EXPECT_EQ(sim.Stop(SIGTERM), 0);
    }
    // Without a minimum, a change in the help's layout that let no line through the filter would
    // pass with nothing tested.
    EXPECT_GE(examples, 3);
}

// A range of stations started alike, and the faults and silences due from the start.
TEST(DriveSimProgramArguments, StationRangesAndTimedEvents)
{
    CDriveSimProcess sim(SIGTERM);
    // Events at second 0 are due at once, so no waiting is needed before the checks. The trip of
    // station 20 lies 900 seconds ahead and must not show yet.
    ASSERT_TRUE(sim.Launch({"--station", "1-31:4600KR", "--run", "2-31:30", "--trip-at", "7:0:0004", "--silent-at",
                            "12:0", "--trip-at", "20:900:0004"}));
    // Station 1 lies outside the --run range and stands still, 2 and 31 are the ends of that
    // range, 7 has tripped, and 20 has its trip still to come.
    for (int station : {1, 2, 7, 20, 31}) {
        SCOPED_TRACE(station);
        Bytes status = ExchangeOn(sim.Link(), Frame({std::uint8_t(station), 0x03, 0x00, 0x20, 0x00, 0x02}), 9);
        ASSERT_EQ(status.size(), 9u);
        // Run bit 0 (tripped: stopped, fault bit 7), the fault word.
        const int nStatus = status[3] << 8 | status[4];
        EXPECT_EQ(nStatus & 0x0001, station == 1 || station == 7 ? 0 : 1);
        EXPECT_EQ((nStatus & 0x0080) != 0, station == 7);
        EXPECT_EQ(status[5] << 8 | status[6], station == 7 ? 0x0004 : 0);
    }
    // Station 12 was started running but is silent from second 0, so this call takes the full five
    // seconds before it returns nothing.
    EXPECT_TRUE(ExchangeOn(sim.Link(), Frame({12, 0x03, 0x00, 0x20, 0x00, 0x01}), 7).empty());
    EXPECT_EQ(sim.Stop(SIGTERM), 0);
}

// Drives started from a file of settings, in the mode, run and fault state the options give.
TEST(DriveSimProgramArguments, StartingState)
{
    // The process id keeps test runs that share a temporary folder from using the same file.
    const std::string path = std::string(::testing::TempDir()) + "/drivesim-regs." + std::to_string(getpid());
    {
        // The inner block closes the stream, so the lines are on disk before the program reads
        // them.
        std::ofstream file(path);
        file << "# station 1\n1:Sn-02=000F\n1:Cn-02=01F4\n5:Sn-23=0005\n";
    }
    CDriveSimProcess sim(SIGTERM);
    ASSERT_TRUE(sim.Launch({"--station", "1:4600KR:QXWKLPZC0050YR", "--station", "5:4700HL:QXWHLPZE0050YR", "--regs",
                            path, "--reg", "1:Cn-02=0258", "--mode", "1:DRV", "--fault", "1:0002,0008", "--run",
                            "5:25.5:reverse"}));
    // The file goes as soon as Launch returns, so the program must have read its settings by then.
    unlink(path.c_str());
    // 4600KR: Sn-02, Cn-02 (the --reg after the file), status in Drive mode and in fault, fault words.
    EXPECT_EQ(ExchangeOn(sim.Link(), Frame({0x01, 0x03, 0x01, 0x02, 0x00, 0x01}), 7), Frame({0x01, 0x03, 0x02, 0x00, 0x0F}));
    // Cn-02 is at 0201H. The answer 0258H, not the file's 01F4H, shows that the single --reg
    // overrides the file.
    EXPECT_EQ(ExchangeOn(sim.Link(), Frame({0x01, 0x03, 0x02, 0x01, 0x00, 0x01}), 7), Frame({0x01, 0x03, 0x02, 0x02, 0x58}));
    // The status 0090H is fault bit 7 (0080H) together with bit 4 (0010H) for Drive mode; the two
    // fault words follow it at 0021H and 0022H.
    EXPECT_EQ(ExchangeOn(sim.Link(), Frame({0x01, 0x03, 0x00, 0x20, 0x00, 0x03}), 11),
              Frame({0x01, 0x03, 0x06, 0x00, 0x90, 0x00, 0x02, 0x00, 0x08}));
    // In Drive mode the drive refuses its Cn parameters.
    EXPECT_EQ(ExchangeOn(sim.Link(), Frame({0x01, 0x10, 0x02, 0x00, 0x00, 0x01, 0x02, 0x08, 0x98}), 5),
              Frame({0x01, 0x90, 0x04}));
    // 4700HL: running in reverse (status bits 0 and 1) towards 25.50 Hz (0023H), at station 5.
    Bytes status = ExchangeOn(sim.Link(), Frame({0x05, 0x03, 0x00, 0x20, 0x00, 0x04}), 13);
    ASSERT_EQ(status.size(), 13u);
    EXPECT_EQ(status[4] & 0x03, 0x03);
    // The fourth register, 0023H, starts at byte 3 + 2 * 3 = 9 and counts hundredths of a hertz,
    // so 25.5 Hz reads as 2550.
    EXPECT_EQ(status[9] << 8 | status[10], 2550);
    EXPECT_EQ(sim.Stop(SIGTERM), 0);
}
