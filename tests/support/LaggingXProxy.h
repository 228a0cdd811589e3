#pragma once
// A display that lags: a go-between for X clients and the test's own X server that holds every
// byte it passes, each way, for a set time, in order, as a remote display or a loaded machine
// does. It listens on a display number of its own (an abstract socket, where X clients on Linux
// look first: no file is made), and connects each client that comes to the server's socket.
// File descriptors do not pass (Qt then needs QT_XCB_NO_MITSHM=1).
#include <sys/un.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "LaggingPump.h"

class CLaggingXProxy : public CLaggingPump {
public:
    CLaggingXProxy() = default;
    ~CLaggingXProxy() override { Stop(); }

    // Starts passing clients of a display of its own to the server of display (":n"), holding
    // the bytes lagMs each way; false with the reason in Why().
    bool Start(const std::string& display, int lagMs)
    {
        if (display.size() < 2 || display[0] != ':') {
            m_why = "not a local display: " + display;
            return false;
        }
        m_server = "/tmp/.X11-unix/X" + display.substr(1, display.find('.') - 1);
        // A number no server uses: neither its lock file nor its socket file is there, and its
        // abstract socket is free.
        int listenFd = -1;
        for (int n = 500; n < 1000 && listenFd < 0; ++n) {
            const std::string file = "/tmp/.X11-unix/X" + std::to_string(n);
            if (access(file.c_str(), F_OK) == 0 || access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0)
                continue;
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            sockaddr_un address{};
            socklen_t length = 0;
            Address(file, true, address, length);
            if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 16) == 0) {
                listenFd = fd;
                m_display = ":" + std::to_string(n);
            } else if (fd >= 0) {
                close(fd);
            }
        }
        if (listenFd < 0) {
            m_why = "no free display number for the lagging display";
            return false;
        }
        return StartPump(listenFd, lagMs);
    }
    // Ends the clients' connections and stops listening.
    void Stop() { StopPump(); }

    // The lagging display (":n").
    const std::string& Display() const { return m_display; }
    // The replies the server has sent its clients so far: each answers a request the client
    // waits for (requests asked together share one wait).
    long long Replies() const { return m_nReplies; }

private:
    // The server's way is read message by message, to count its replies.
    struct Client : Connection {
        bool bOrderSeen = false, bBigEndian = false;  // as the client's first byte chose
        // The start of the server's message under way, and how much of it is still to come after
        // that.
        std::string head;
        size_t rest = 0;
        bool bSetUp = false;  // the connection's first message (the setup's answer) has passed
    };

    static void Address(const std::string& path, bool bAbstract, sockaddr_un& address, socklen_t& length)
    {
        address.sun_family = AF_UNIX;
        const size_t at = bAbstract ? 1 : 0;  // an abstract name begins with a zero byte
        std::memcpy(address.sun_path + at, path.data(), path.size());
        length = socklen_t(offsetof(sockaddr_un, sun_path) + at + path.size() + (bAbstract ? 0 : 1));
    }

    // The server's socket as X clients find it: its abstract name first (the socket file in /tmp
    // may be another network namespace's server of the same number), then the file.
    int ConnectToServer() const override
    {
        for (const bool bAbstract : {true, false}) {
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            socklen_t length = 0;
            Address(m_server, bAbstract, address, length);
            if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                fcntl(fd, F_SETFL, O_NONBLOCK) == 0)
                return fd;
            if (fd >= 0)
                close(fd);
        }
        return -1;
    }

    std::unique_ptr<Connection> NewConnection() const override { return std::make_unique<Client>(); }

    // Counts the replies among the server's messages: 32 bytes each, a reply's and a generic
    // event's with more after them (their length, in 4-byte units, at byte 4); the setup's answer,
    // first, with its length at byte 6.
    void CountReplies(Client& client, const char* p, size_t n)
    {
        auto number = [&](size_t at, size_t size) {
            std::uint32_t value = 0;
            for (size_t i = 0; i < size; ++i) {
                const auto byte = std::uint8_t(client.head[client.bBigEndian ? at + i : at + size - 1 - i]);
                value = (value << 8) | byte;
            }
            return value;
        };
        while (n > 0) {
            if (client.rest > 0) {
                const size_t k = std::min(client.rest, n);
                client.rest -= k;
                p += k;
                n -= k;
                continue;
            }
            const size_t k = std::min(8 - client.head.size(), n);
            client.head.append(p, k);
            p += k;
            n -= k;
            if (client.head.size() < 8)
                return;
            const auto type = std::uint8_t(client.head[0] & 0x7F);
            if (!client.bSetUp) {
                client.bSetUp = true;
                client.rest = 4 * size_t(number(6, 2));
            } else {
                if (type == 1)
                    ++m_nReplies;
                client.rest = 24 + (type == 1 || type == 35 ? 4 * size_t(number(4, 4)) : 0);
            }
            client.head.clear();
        }
    }

    void ReadInto(Connection& connection, Way& way) override
    {
        Client& client = static_cast<Client&>(connection);
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(way.from, buffer, sizeof buffer);
            if (n > 0) {
                if (&way == &client.up && !client.bOrderSeen) {
                    client.bOrderSeen = true;
                    client.bBigEndian = buffer[0] == 'B';
                }
                if (&way == &client.down)
                    CountReplies(client, buffer, size_t(n));
                Hold(way, std::string(buffer, size_t(n)));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            HoldEnd(way);
            return;
        }
    }

    std::string m_server;
    std::string m_display;
    std::atomic<long long> m_nReplies{0};
};
