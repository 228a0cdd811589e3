#pragma once
// The drive simulator program of the build, run as a child on a pseudo-terminal link that it
// makes in a fresh temporary folder; the folder goes with the object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

class CDriveSimProcess : public CChildProcess {
public:
    explicit CDriveSimProcess(int endSignal = SIGKILL) : CChildProcess(endSignal) {}
    ~CDriveSimProcess()
    {
        End();
        if (!m_link.empty())
            unlink(m_link.c_str());
        if (!m_dir.empty())
            rmdir(m_dir.c_str());
    }

    // Starts the program with "--link <folder>/com1" and then args, and waits until it is ready:
    // until it says so, or with --quiet among args until the link is there.
    ::testing::AssertionResult Launch(const std::vector<std::string>& args)
    {
        std::string dir = ::testing::TempDir() + "drivesimXXXXXX";
        if (!mkdtemp(dir.data()))
            return ::testing::AssertionFailure() << "no temporary folder";
        m_dir = dir;
        m_link = m_dir + "/com1";
        const std::string program = ProgramDir() + "/parvitune-drivesim";
        if (access(program.c_str(), X_OK) != 0)
            return ::testing::AssertionFailure() << "not found: " << program;
        std::vector<std::string> all = {program, "--link", m_link};
        all.insert(all.end(), args.begin(), args.end());
        if (!Start(all, true))
            return ::testing::AssertionFailure() << "cannot start " << program;
        const bool quiet = std::find(args.begin(), args.end(), "--quiet") != args.end();
        if (quiet ? !WaitForPath(m_link) : !WaitFor(" ready\n"))
            return ::testing::AssertionFailure() << "not ready:\n" << Output();
        return ::testing::AssertionSuccess();
    }
    // The pseudo-terminal's path, a link the program removes when it ends cleanly.
    const std::string& Link() const { return m_link; }

private:
    std::string m_dir;
    std::string m_link;
};
