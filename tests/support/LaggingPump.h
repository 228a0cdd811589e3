#pragma once
// What the lagging displays share: for each client that connects, a connection to the real
// display, and every byte read on either way held for a set time, then written on, in order, with
// the file descriptors that came with it. One thread does it all; a display of its own says how
// its clients' bytes are read (ReadInto) and where its server is (ConnectToServer).
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class CLaggingPump {
public:
    CLaggingPump(const CLaggingPump&) = delete;
    CLaggingPump& operator=(const CLaggingPump&) = delete;

    const std::string& Why() const { return m_why; }

protected:
    CLaggingPump() = default;
    // The display that derives stops the pump first (StopPump), while its own part is still there.
    virtual ~CLaggingPump() = default;

    // Bytes read from one side, with the file descriptors that came with them, for the other once
    // due; an empty chunk with bEnd is the end.
    struct Chunk {
        long long dueMicros = 0;
        std::string bytes;
        std::vector<int> fds;
        bool bEnd = false;
    };
    // One way of a client's connection.
    struct Way {
        int from = -1, to = -1;
        std::deque<Chunk> held;
        size_t written = 0;  // of the first chunk
        bool bReadEnded = false, bDone = false;
        ~Way()
        {
            for (Chunk& chunk : held)
                for (int fd : chunk.fds)
                    close(fd);
        }
    };
    struct Connection {
        int client = -1, server = -1;
        Way up, down;  // to the server, to the client
        virtual ~Connection()
        {
            close(client);
            close(server);
        }
    };

    // Reads what has come on way, holding it (Hold) until it is due.
    virtual void ReadInto(Connection& connection, Way& way) = 0;
    // A new connection to the real display, non-blocking, or -1.
    virtual int ConnectToServer() const = 0;
    virtual std::unique_ptr<Connection> NewConnection() const { return std::make_unique<Connection>(); }

    static long long NowMicros()
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
    }
    void Hold(Way& way, std::string bytes, std::vector<int> fds = {})
    {
        way.held.push_back({NowMicros() + m_lagMicros, std::move(bytes), std::move(fds), false});
    }
    void HoldEnd(Way& way)
    {
        way.bReadEnded = true;
        way.held.push_back({NowMicros() + m_lagMicros, {}, {}, true});
    }

    // Starts passing the clients that come to listenFd, holding their bytes lagMs each way.
    bool StartPump(int listenFd, int lagMs)
    {
        m_listen = listenFd;
        m_lagMicros = (long long)lagMs * 1000;
        if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
            m_why = "no pipe";
            return false;
        }
        m_thread = std::thread([this] { Run(); });
        return true;
    }
    // Ends the clients' connections and stops listening.
    void StopPump()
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

    std::string m_why;

private:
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
            std::unique_ptr<Connection> pClient = NewConnection();
            pClient->client = client;
            pClient->server = server;
            pClient->up.from = pClient->down.to = client;
            pClient->up.to = pClient->down.from = server;
            m_clients.push_back(std::move(pClient));
        }
    }

    // Passes on what is due, a chunk's descriptors with its first bytes; the time the next chunk
    // falls due, or -1.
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
            iovec io = {chunk.bytes.data() + way.written, chunk.bytes.size() - way.written};
            msghdr message{};
            message.msg_iov = &io;
            message.msg_iovlen = 1;
            alignas(cmsghdr) char control[CMSG_SPACE(253 * sizeof(int))];
            if (!chunk.fds.empty()) {
                const size_t size = chunk.fds.size() * sizeof(int);
                message.msg_control = control;
                message.msg_controllen = CMSG_SPACE(size);
                cmsghdr* c = CMSG_FIRSTHDR(&message);
                c->cmsg_level = SOL_SOCKET;
                c->cmsg_type = SCM_RIGHTS;
                c->cmsg_len = CMSG_LEN(size);
                std::memcpy(CMSG_DATA(c), chunk.fds.data(), size);
            }
            const ssize_t n = sendmsg(way.to, &message, MSG_NOSIGNAL);
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return -1;  // the other side reads first: written when it can take more
            if (n < 0) {
                way.bDone = true;  // the other side has gone
                for (Chunk& held : way.held)
                    for (int fd : held.fds)
                        close(fd);
                way.held.clear();
                break;
            }
            // The other side holds its own copies now.
            for (int fd : chunk.fds)
                close(fd);
            chunk.fds.clear();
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
            std::erase_if(m_clients, [](const std::unique_ptr<Connection>& p) { return p->up.bDone && p->down.bDone; });
            std::vector<pollfd> fds = {{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
            std::vector<std::pair<Connection*, Way*>> readers;  // the ways of fds[2] on that read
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
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
    std::vector<std::unique_ptr<Connection>> m_clients;
};
