#pragma once
// A session's end in a job on the virtual line: the job runs in a child process, where the end
// ends it as it ends the program (ExitInstance, then the signal itself). The child notes each
// request the line carries as it goes; the test then reads how the child ended, what it said on
// stderr and those requests.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/SessionEnd.h"

struct EndedChild {
    int nStatus = -1;            // waitpid's
    std::string strErr;          // all it wrote on stderr
    std::vector<std::string> notes;  // the lines it noted, in order
};

class CSessionEndChild {
public:
    // Runs body in a child with its stderr and notes in files of dir; body notes through Note.
    static EndedChild Run(const std::string& dir, const std::function<void()>& body)
    {
        const std::string strErrPath = dir + "/child.err", strNotesPath = dir + "/child.notes";
        std::fflush(nullptr);
        const pid_t parent = getpid();
        const pid_t child = fork();
        if (child == 0) {
            // A test that dies takes the child with it.
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
                _exit(90);
            const int err = open(strErrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            s_nNotes = open(strNotesPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (err < 0 || s_nNotes < 0 || dup2(err, STDERR_FILENO) < 0)
                _exit(91);
            CatchSessionEnd();
            body();
            _exit(92);  // nothing ended it
        }
        EndedChild ended;
        if (child < 0)
            return ended;
        waitpid(child, &ended.nStatus, 0);
        std::ifstream err(strErrPath);
        std::stringstream text;
        text << err.rdbuf();
        ended.strErr = text.str();
        std::ifstream notes(strNotesPath);
        for (std::string line; std::getline(notes, line);)
            ended.notes.push_back(line);
        return ended;
    }
    // In the child: a line noted at once (the child ends by a signal, with nothing flushed).
    static void Note(const std::string& line)
    {
        const std::string text = line + "\n";
        [[maybe_unused]] ssize_t n = write(s_nNotes, text.data(), text.size());
    }
    // In the child: the session ends now, as the session manager's signal ends it.
    static void EndSession() { kill(getpid(), SIGTERM); }

private:
    static inline int s_nNotes = -1;
};

inline bool EndedBySessionEnd(const EndedChild& ended)
{
    return WIFSIGNALED(ended.nStatus) && WTERMSIG(ended.nStatus) == SIGTERM;
}
