#include "PtyLink.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {
std::string ReadLink(const std::string& path)
{
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n < 0)
        return {};
    return std::string(target, size_t(n));
}
}  // namespace

CPtyLink::~CPtyLink()
{
    RemoveLink();
    if (m_slave >= 0)
        close(m_slave);
    if (m_master >= 0)
        close(m_master);
}

bool CPtyLink::Create(const std::string& linkPath, std::string& error)
{
    m_linkPath = linkPath;
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    char name[128];
    if (ptsname_r(m_master, name, sizeof name) != 0) {
        error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    m_slavePath = name;
    // Held open by the simulator too, so that the master never sees a hang-up between clients,
    // and raw from the start, so that nothing is echoed before a client configures the line.
    m_slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slave < 0) {
        error = std::string("cannot open ") + name + ": " + std::strerror(errno);
        return false;
    }
    termios t{};
    tcgetattr(m_slave, &t);
    cfmakeraw(&t);
    tcsetattr(m_slave, TCSANOW, &t);
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);

    // A path that exists, even a link left by another simulator, is not ours to take over.
    if (symlink(name, linkPath.c_str()) != 0) {
        error = errno == EEXIST ? linkPath + " exists; it is left alone"
                                : "cannot create the link " + linkPath + ": " + std::strerror(errno);
        return false;
    }
    m_linked = true;
    return true;
}

void CPtyLink::RemoveLink()
{
    if (m_linked && ReadLink(m_linkPath) == m_slavePath)
        unlink(m_linkPath.c_str());
    m_linked = false;
}

bool CPtyLink::ReadAvailable(std::uint64_t nowMicros)
{
    bool any = false;
    std::uint8_t buffer[512];
    for (;;) {
        ssize_t n = read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            m_input.insert(m_input.end(), buffer, buffer + n);
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (any)
        m_lastInputMicros = nowMicros;
    return any;
}

void CPtyLink::Schedule(std::uint64_t dueMicros, const std::vector<std::uint8_t>& bytes)
{
    if (!bytes.empty())
        m_output.push_back({dueMicros, bytes});
}

std::uint64_t CPtyLink::NextDueMicros() const
{
    return m_output.empty() ? 0 : m_output.front().dueMicros;
}

void CPtyLink::FlushDue(std::uint64_t nowMicros)
{
    while (!m_output.empty() && m_output.front().dueMicros <= nowMicros) {
        const std::vector<std::uint8_t>& bytes = m_output.front().bytes;
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = write(m_master, bytes.data() + done, bytes.size() - done);
            if (n > 0)
                done += size_t(n);
            else if (!(n < 0 && errno == EINTR))
                break;  // the client's queue is full: the rest is lost, as on a real line
        }
        m_output.pop_front();
    }
}
