#include "platform/sys/ShellOpen.h"

#include <cctype>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {
constexpr long kFileNotFound = 2;
constexpr long kStarted = 42;

// Openers are not waited for; finished ones are reaped at the next call.
std::vector<pid_t> g_openers;
ShellOpener g_opener;

void ReapFinished()
{
    std::erase_if(g_openers, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// A link starts with its scheme ("https:", "mailto:"); anything else is a path.
bool IsLink(const std::string& target)
{
    if (target.empty() || !std::isalpha(static_cast<unsigned char>(target[0])))
        return false;
    for (char c : target) {
        if (c == ':')
            return true;
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

long StartOpener(const std::string& target)
{
    ReapFinished();
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return kFileNotFound;
    g_openers.push_back(pid);
    return kStarted;
}
}  // namespace

long ShellOpen(const std::string& target)
{
    // The desktop's opener reports a missing file only to the user, long after it started: the
    // caller hears of it here, as from the Windows shell.
    struct stat st;
    if (!IsLink(target) && stat(target.c_str(), &st) != 0)
        return kFileNotFound;
    return g_opener ? g_opener(target) : StartOpener(target);
}

ShellOpener SetShellOpener(ShellOpener opener)
{
    ShellOpener previous = std::move(g_opener);
    g_opener = std::move(opener);
    return previous;
}
