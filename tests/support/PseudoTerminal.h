#pragma once
// A pseudo-terminal pair for end-to-end tests of the serial port, and a bounded wait on it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

// Milliseconds on the monotonic clock, for the bounded waits of end-to-end tests.
inline long long MonotonicMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

class CPseudoTerminal {
public:
    CPseudoTerminal()
    {
        char name[128] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0) {
            m_slavePath = name;
            termios t{};
            tcgetattr(m_slave, &t);
            cfmakeraw(&t);
            tcsetattr(m_slave, TCSANOW, &t);
        }
    }
    ~CPseudoTerminal()
    {
        if (m_master >= 0)
            close(m_master);
        if (m_slave >= 0)
            close(m_slave);
    }
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    bool IsOpen() const { return m_master >= 0 && m_slave >= 0; }
    int Master() const { return m_master; }
    // The test's own open of the slave: the same terminal the port under test opens.
    int Slave() const { return m_slave; }
    const std::string& SlavePath() const { return m_slavePath; }

    termios SlaveAttributes() const
    {
        termios t{};
        tcgetattr(m_slave, &t);
        return t;
    }

    int SlaveQueued() const
    {
        int n = 0;
        ioctl(m_slave, FIONREAD, &n);
        return n;
    }

    // Waits (at most timeoutMs) until the slave side has at least count bytes queued.
    bool WaitSlaveQueued(int count, int timeoutMs = 2000) const
    {
        // The terminal hands bytes over asynchronously: look again until they are all there.
        long long deadline = MonotonicMs() + timeoutMs;
        while (SlaveQueued() < count) {
            if (MonotonicMs() >= deadline)
                return false;
            pollfd pfd{-1, 0, 0};
            poll(&pfd, 0, 2);
        }
        return true;
    }

    // Reads from the master what the port wrote: up to count bytes, waiting at most timeoutMs.
    std::vector<unsigned char> ReadMaster(size_t count, int timeoutMs = 2000) const
    {
        std::vector<unsigned char> bytes;
        long long deadline = MonotonicMs() + timeoutMs;
        while (bytes.size() < count && MonotonicMs() < deadline) {
            pollfd pfd{m_master, POLLIN, 0};
            if (poll(&pfd, 1, int(std::max(1LL, deadline - MonotonicMs()))) > 0) {
                unsigned char buffer[256];
                ssize_t n = read(m_master, buffer, std::min(sizeof buffer, count - bytes.size()));
                if (n > 0)
                    bytes.insert(bytes.end(), buffer, buffer + n);
            }
        }
        return bytes;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
};
