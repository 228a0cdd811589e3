#include "platform/sys/ShellOpen.h"

#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {
// Openers are not waited for; finished ones are reaped at the next call.
std::vector<pid_t> g_openers;

void ReapFinished()
{
    std::erase_if(g_openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
}  // namespace

long ShellOpen(const std::string& target)
{
    ReapFinished();
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return 2;
    g_openers.push_back(pid);
    return 42;
}
