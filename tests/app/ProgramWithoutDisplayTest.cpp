// The program started where there is no display: one line that says so and how to get one, a
// failed exit; its registration switches still work.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {
// This environment without the display, platform and settings variables, plus extra.
std::vector<std::string> Environment(const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p) {
        std::string e = *p;
        // An entry without an '=' makes find return npos, so the whole entry serves as its name.
        std::string name = e.substr(0, e.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" && name != "XDG_CONFIG_HOME")
            env.push_back(e);
    }
    // The extras go in after the filter, so a test can put back a DISPLAY that was just taken out
    // of the inherited entries.
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// A display number no X server answers on here.
std::string SilentDisplay()
{
    int n = 4077;
    struct stat st{};
    // stat gives 0 while a socket file of that number exists, so the search goes on to the first
    // free number: with X4077 taken and X4078 free, the result is ":4078".
    while (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0)
        ++n;
    return ":" + std::to_string(n);
}

class ProgramWithoutDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the string must end with them, and
        // m_dir then holds the real folder name.
        m_dir = ::testing::TempDir() + "nodisplayXXXXXX";
        ASSERT_NE(mkdtemp(m_dir.data()), nullptr);
        m_program = ProgramDir() + "/parvitune";
        ASSERT_EQ(access(m_program.c_str(), X_OK), 0) << "not found: " << m_program;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The program's exit status; its standard output and error in m_output.
    int Run(const std::vector<std::string>& args, const std::vector<std::string>& env)
    {
        std::vector<std::string> all = {m_program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<std::string> environment = Environment(env);
        // The settings go to the test's own folder, so registering and unregistering leave the
        // user's real settings alone.
        environment.push_back("XDG_CONFIG_HOME=" + m_dir);
        CChildProcess child;
        // A failed start returns before m_output is set, so the text of an earlier run in the same
        // test would still be there.
        if (!child.Start(all, true, &environment))
            return -1;
        int status = child.Wait(60000);
        m_output = child.Output();
        return status;
    }

    std::string m_dir;
    std::string m_program;
    std::string m_output;
};

TEST_F(ProgramWithoutDisplay, SaysSoInOneLineAndFails)
{
    const std::string silent = SilentDisplay();
    const struct {
        std::vector<std::string> env;
        std::string why;
    } cases[] = {
        {{}, "(DISPLAY is not set)"},
        {{"DISPLAY=" + silent}, "(the display " + silent + " does not answer)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Run({}, c.env), 1);
        EXPECT_EQ(std::count(m_output.begin(), m_output.end(), '\n'), 1) << m_output;
        // rfind with position 0 can match only at the very start, so no other text may come before
        // the message.
        EXPECT_EQ(m_output.rfind("parvitune: no display to show the window on ", 0), 0u) << m_output;
        EXPECT_NE(m_output.find(c.why), std::string::npos) << m_output;
        // The newline is part of the searched text. As only one was counted above, the hint must
        // close that single line.
        EXPECT_NE(m_output.find("xvfb-run parvitune\n"), std::string::npos) << m_output;
    }
}

TEST_F(ProgramWithoutDisplay, RegistersAndUnregistersQuietly)
{
    // Each slash in the application's name is written as %2F, which keeps the name one path
    // component instead of four nested ones.
    const std::string settings = m_dir + "/VORA KELTRA/KR%2FVT%2FDN%2FHL Parvitune";
    EXPECT_EQ(Run({"/RegServer"}, {}), 0);
    EXPECT_EQ(m_output, "");
    ASSERT_TRUE(std::filesystem::exists(settings));
    EXPECT_EQ(Run({"/UnregServer"}, {"DISPLAY=" + SilentDisplay()}), 0);
    EXPECT_EQ(m_output, "");
}
}  // namespace
