#pragma once
// Whether an ordinary user's program opens a port the program let go of (its exclusive flag keeps
// every other user's open out with EBUSY).
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

// The errno of an open of path by an ordinary user (0: it opened): this user, or pNobody when the
// test runs as root, whom the exclusive flag does not keep out.
inline int OrdinaryOpen(const std::string& path, const passwd* pNobody)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (pNobody && (setgroups(0, nullptr) != 0 || setgid(pNobody->pw_gid) != 0 || setuid(pNobody->pw_uid) != 0))
            _exit(200);
        const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        _exit(fd >= 0 ? 0 : errno);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
