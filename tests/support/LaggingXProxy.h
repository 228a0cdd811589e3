#pragma once
// A display that lags: a go-between for X clients and the test's own X server that holds every
// byte it passes, each way, for a set time, in order, as a remote display or a loaded machine
// does. It listens on a display number of its own (an abstract socket, where X clients on Linux
// look first: no file is made), and connects each client that comes to the server's socket.
// File descriptors do not pass (Qt then needs QT_XCB_NO_MITSHM=1).
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CLaggingXProxy {
public:
    CLaggingXProxy() = default;
    CLaggingXProxy(const CLaggingXProxy&) = delete;
    CLaggingXProxy& operator=(const CLaggingXProxy&) = delete;
    ~CLaggingXProxy() { Stop(); }

    // Starts passing clients of a display of its own to the server of display (":n"), holding
    // the bytes lagMs each way; false with the reason in Why().
    bool Start(const std::string& display, int lagMs)
    {
        m_lagMicros = (long long)lagMs * 1000;
        if (display.size() < 2 || display[0] != ':') {
            m_why = "not a local display: " + display;
            return false;
        }
        m_server = "/tmp/.X11-unix/X" + display.substr(1, display.find('.') - 1);
        // A number no server uses: neither its lock file nor its socket file is there, and its
        // abstract socket is free.
        for (int n = 500; n < 1000 && m_listen < 0; ++n) {
            const std::string file = "/tmp/.X11-unix/X" + std::to_string(n);
            if (access(file.c_str(), F_OK) == 0 || access(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), F_OK) == 0)
                continue;
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            sockaddr_un address{};
            socklen_t length = 0;
            Address(file, true, address, length);
            if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 16) == 0) {
                m_listen = fd;
                m_display = ":" + std::to_string(n);
            } else if (fd >= 0) {
                close(fd);
            }
        }
        if (m_listen < 0) {
            m_why = "no free display number for the lagging display";
            return false;
        }
        if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
            m_why = "no pipe";
            return false;
        }
        m_thread = std::thread([this] { Run(); });
        return true;
    }
    // Ends the clients' connections and stops listening.
    void Stop()
    {
        if (m_thread.joinable()) {
            const char c = 0;
            (void)!write(m_wake[1], &c, 1);
            m_thread.join();
        }
        m_clients.clear();
        for (int* fd : {&m_listen, &m_wake[0], &m_wake[1]}) {
            if (*fd >= 0)
                close(*fd);
            *fd = -1;
        }
    }

    // The lagging display (":n").
    const std::string& Display() const { return m_display; }
    const std::string& Why() const { return m_why; }
    // The replies the server has sent its clients so far: each answers a request the client
    // waits for (requests asked together share one wait).
    long long Replies() const { return m_nReplies; }

private:
    // Bytes read from one side, for the other once due; an empty chunk with bEnd is the end.
    struct Chunk {
        long long dueMicros = 0;
        std::string bytes;
        bool bEnd = false;
    };
    // One way of a client's connection.
    struct Way {
        int from = -1, to = -1;
        std::deque<Chunk> held;
        size_t written = 0;  // of the first chunk
        bool bReadEnded = false, bDone = false;
        // The server's way, read message by message: the start of the one under way, and how
        // much of it is still to come after that.
        std::string head;
        size_t rest = 0;
        bool bSetUp = false;  // the connection's first message (the setup's answer) has passed
    };
    struct Client {
        int client = -1, server = -1;
        Way up, down;  // to the server, to the client
        bool bOrderSeen = false, bBigEndian = false;  // as the client's first byte chose
        ~Client()
        {
            close(client);
            close(server);
        }
    };

    static long long NowMicros()
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
    }
    static void Address(const std::string& path, bool bAbstract, sockaddr_un& address, socklen_t& length)
    {
        address.sun_family = AF_UNIX;
        const size_t at = bAbstract ? 1 : 0;  // an abstract name begins with a zero byte
        std::memcpy(address.sun_path + at, path.data(), path.size());
        length = socklen_t(offsetof(sockaddr_un, sun_path) + at + path.size() + (bAbstract ? 0 : 1));
    }

    // The server's socket as X clients find it: its abstract name first (the socket file in /tmp
    // may be another network namespace's server of the same number), then the file.
    int ConnectToServer() const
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

    void Accept()
    {
        for (;;) {
            const int client = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0)
                return;
            const int server = ConnectToServer();
            if (server < 0) {
                close(client);
                continue;
            }
            auto pClient = std::make_unique<Client>();
            pClient->client = client;
            pClient->server = server;
            pClient->up.from = pClient->down.to = client;
            pClient->up.to = pClient->down.from = server;
            m_clients.push_back(std::move(pClient));
        }
    }

    // Counts the replies among the server's messages: 32 bytes each, a reply's and a generic
    // event's with more after them (their length, in 4-byte units, at byte 4); the setup's answer,
    // first, with its length at byte 6.
    void CountReplies(Client& client, const char* p, size_t n)
    {
        Way& way = client.down;
        auto number = [&](size_t at, size_t size) {
            std::uint32_t value = 0;
            for (size_t i = 0; i < size; ++i) {
                const auto byte = std::uint8_t(way.head[client.bBigEndian ? at + i : at + size - 1 - i]);
                value = (value << 8) | byte;
            }
            return value;
        };
        while (n > 0) {
            if (way.rest > 0) {
                const size_t k = std::min(way.rest, n);
                way.rest -= k;
                p += k;
                n -= k;
                continue;
            }
            const size_t k = std::min(8 - way.head.size(), n);
            way.head.append(p, k);
            p += k;
            n -= k;
            if (way.head.size() < 8)
                return;
            const auto type = std::uint8_t(way.head[0] & 0x7F);
            if (!way.bSetUp) {
                way.bSetUp = true;
                way.rest = 4 * size_t(number(6, 2));
            } else {
                if (type == 1)
                    ++m_nReplies;
                way.rest = 24 + (type == 1 || type == 35 ? 4 * size_t(number(4, 4)) : 0);
            }
            way.head.clear();
        }
    }

    void ReadInto(Client& client, Way& way)
    {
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
                way.held.push_back({NowMicros() + m_lagMicros, std::string(buffer, size_t(n)), false});
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            way.bReadEnded = true;
            way.held.push_back({NowMicros() + m_lagMicros, {}, true});
            return;
        }
    }

    // Passes on what is due; the time the next chunk falls due, or -1.
    long long WriteDue(Way& way, long long now)
    {
        while (!way.bDone && !way.held.empty() && way.held.front().dueMicros <= now) {
            Chunk& chunk = way.held.front();
            if (chunk.bEnd) {
                shutdown(way.to, SHUT_WR);
                way.bDone = true;
                way.held.clear();
                break;
            }
            const ssize_t n = send(way.to, chunk.bytes.data() + way.written, chunk.bytes.size() - way.written, MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return -1;  // the other side reads first: written when it can take more
            if (n < 0) {
                way.bDone = true;  // the other side has gone
                way.held.clear();
                break;
            }
            way.written += size_t(n);
            if (way.written == chunk.bytes.size()) {
                way.held.pop_front();
                way.written = 0;
            }
        }
        return !way.bDone && !way.held.empty() && way.held.front().dueMicros > now ? way.held.front().dueMicros : -1;
    }

    void Run()
    {
        for (;;) {
            const long long now = NowMicros();
            long long next = -1;
            for (auto& pClient : m_clients) {
                for (Way* way : {&pClient->up, &pClient->down}) {
                    const long long due = WriteDue(*way, now);
                    if (due >= 0 && (next < 0 || due < next))
                        next = due;
                }
            }
            // A client is done once each way has passed its end, or found the other side gone.
            std::erase_if(m_clients, [](const std::unique_ptr<Client>& p) { return p->up.bDone && p->down.bDone; });
            std::vector<pollfd> fds = {{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
            std::vector<std::pair<Client*, Way*>> readers;  // the ways of fds[2] on that read
            for (auto& pClient : m_clients) {
                for (Way* way : {&pClient->up, &pClient->down}) {
                    if (!way->bReadEnded && !way->bDone) {
                        fds.push_back({way->from, POLLIN, 0});
                        readers.push_back({pClient.get(), way});
                    }
                }
            }
            for (auto& pClient : m_clients) {
                // A chunk due but not taken yet: it waits for room on the other side.
                for (Way* way : {&pClient->up, &pClient->down}) {
                    if (!way->bDone && !way->held.empty() && way->held.front().dueMicros <= now)
                        fds.push_back({way->to, POLLOUT, 0});
                }
            }
            const int timeoutMs = next < 0 ? -1 : int((next - now + 999) / 1000);
            if (poll(fds.data(), nfds_t(fds.size()), timeoutMs) < 0 && errno != EINTR)
                return;
            if (fds[0].revents)
                return;
            if (fds[1].revents & POLLIN)
                Accept();
            for (size_t i = 0; i < readers.size(); ++i) {
                if (fds[2 + i].revents)
                    ReadInto(*readers[i].first, *readers[i].second);
            }
        }
    }

    long long m_lagMicros = 0;
    std::string m_server;
    std::string m_display;
    std::string m_why;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::vector<std::unique_ptr<Client>> m_clients;
    std::atomic<long long> m_nReplies{0};
};
