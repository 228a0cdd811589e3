#include "platform/sys/ProgramFolder.h"

#include <unistd.h>
#include <vector>

std::string GetProgramFolder()
{
    // readlink does not say how long the target is: grow until it fits.
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return ".";
        if (size_t(n) < buffer.size()) {
            std::string path(buffer.data(), size_t(n));
            size_t slash = path.rfind('/');
            if (slash == std::string::npos)
                return ".";
            return slash == 0 ? "/" : path.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}
