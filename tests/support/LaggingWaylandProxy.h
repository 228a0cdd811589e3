#pragma once
// A Wayland display that lags: a go-between for Wayland clients and the test's compositor that
// holds every byte it passes, each way, for a set time, in order, as a remote display or a loaded
// panel PC does. The file descriptors that ride with the bytes (keymaps, shared memory pools,
// dmabufs) pass with exactly the bytes they came with. It listens on a socket of its own in the
// compositor's runtime folder, which the clients' WAYLAND_DISPLAY names, and connects each client
// that comes to the compositor's socket. It reads the clients' requests as they pass, to tell which
// top-level windows they made and took down (a window unmapped and mapped anew is a new top-level).
#include <sys/un.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "LaggingPump.h"

class CLaggingWaylandProxy : public CLaggingPump {
public:
    // A top-level window (xdg_toplevel) a client made: its title as last set, and whether it was
    // taken down since.
    struct Toplevel {
        std::string title;
        bool bDestroyed = false;
    };

    CLaggingWaylandProxy() = default;
    ~CLaggingWaylandProxy() override { Stop(); }

    // Starts passing clients of a socket of its own in runtimeDir to the compositor's socket
    // (display, as WAYLAND_DISPLAY names it: a name in runtimeDir or a path), holding the bytes
    // lagMs each way; false with the reason in Why().
    bool Start(const std::string& runtimeDir, const std::string& display, int lagMs)
    {
        m_compositor = !display.empty() && display[0] == '/' ? display : runtimeDir + "/" + display;
        int listenFd = -1;
        for (int n = 0; n < 100 && listenFd < 0; ++n) {
            const std::string name = "wayland-lagging-" + std::to_string(n);
            const std::string path = runtimeDir + "/" + name;
            if (access(path.c_str(), F_OK) == 0)
                continue;
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            sockaddr_un address{};
            socklen_t length = 0;
            if (fd >= 0 && Address(path, address, length) &&
                bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 16) == 0) {
                listenFd = fd;
                m_path = path;
                m_display = name;
            } else if (fd >= 0) {
                close(fd);
            }
        }
        if (listenFd < 0) {
            m_why = "no socket for the lagging display in " + runtimeDir;
            return false;
        }
        return StartPump(listenFd, lagMs);
    }
    // Ends the clients' connections and stops listening.
    void Stop()
    {
        StopPump();
        if (!m_path.empty())
            unlink(m_path.c_str());
        m_path.clear();
    }

    // The lagging display, for the clients' WAYLAND_DISPLAY (in the same runtime folder).
    const std::string& Display() const { return m_display; }
    // Every top-level window the clients made so far, in the order they made them.
    std::vector<Toplevel> Toplevels() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_toplevels;
    }
    // The surfaces' commits the clients asked for so far.
    long long Commits() const { return m_nCommits; }

private:
    // The objects of a client's that tell its top-level windows and commits, by their ids.
    struct Objects {
        std::string partial;  // the start of a request still to come whole
        bool bLost = false;   // something not a request came: nothing more is read of this client
        std::set<std::uint32_t> registries, compositors, wmBases, xdgSurfaces, surfaces;
        std::map<std::uint32_t, size_t> toplevels;  // to the index in m_toplevels
    };
    struct Client : Connection {
        Objects objects;
    };

    static bool Address(const std::string& path, sockaddr_un& address, socklen_t& length)
    {
        if (path.size() >= sizeof address.sun_path)
            return false;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size() + 1);
        return true;
    }

    int ConnectToServer() const override
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        socklen_t length = 0;
        if (fd >= 0 && Address(m_compositor, address, length) &&
            connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && fcntl(fd, F_SETFL, O_NONBLOCK) == 0)
            return fd;
        if (fd >= 0)
            close(fd);
        return -1;
    }

    std::unique_ptr<Connection> NewConnection() const override { return std::make_unique<Client>(); }

    // The client's requests: each an object id, a word of its size (high half) and opcode (low
    // half), in the machine's order, then its arguments; a string is its length with its zero,
    // then its bytes padded to 4.
    void ReadRequests(Objects& objects, const char* p, size_t n)
    {
        if (objects.bLost)
            return;
        objects.partial.append(p, n);
        size_t at = 0;
        while (objects.partial.size() - at >= 8) {
            const std::uint32_t word = Word(objects.partial, at + 4);
            const size_t size = word >> 16;
            if (size < 8 || size % 4 != 0) {
                objects.partial.clear();
                objects.bLost = true;
                return;
            }
            if (objects.partial.size() - at < size)
                break;
            Request(objects, objects.partial.substr(at, size), Word(objects.partial, at), word & 0xFFFF);
            at += size;
        }
        objects.partial.erase(0, at);
    }
    static std::uint32_t Word(const std::string& bytes, size_t at)
    {
        std::uint32_t value = 0;
        if (at + 4 <= bytes.size())
            std::memcpy(&value, bytes.data() + at, 4);
        return value;
    }
    // A string argument at (advanced past it).
    static std::string String(const std::string& bytes, size_t& at)
    {
        const std::uint32_t length = Word(bytes, at);
        at += 4;
        if (length == 0 || at + length > bytes.size())
            return {};
        std::string s = bytes.substr(at, length - 1);
        at += (length + 3) / 4 * 4;
        return s;
    }
    void Request(Objects& objects, const std::string& message, std::uint32_t id, std::uint32_t opcode)
    {
        if (id == 1 && opcode == 1) {  // wl_display.get_registry
            objects.registries.insert(Word(message, 8));
        } else if (objects.registries.count(id) && opcode == 0) {  // wl_registry.bind
            size_t at = 12;
            const std::string interface = String(message, at);
            const std::uint32_t newId = Word(message, at + 4);
            if (interface == "wl_compositor")
                objects.compositors.insert(newId);
            else if (interface == "xdg_wm_base")
                objects.wmBases.insert(newId);
        } else if (objects.compositors.count(id) && opcode == 0) {  // wl_compositor.create_surface
            objects.surfaces.insert(Word(message, 8));
        } else if (objects.surfaces.count(id)) {
            if (opcode == 0)  // wl_surface.destroy
                objects.surfaces.erase(id);
            else if (opcode == 6)  // wl_surface.commit
                ++m_nCommits;
        } else if (objects.wmBases.count(id)) {
            if (opcode == 0)  // xdg_wm_base.destroy
                objects.wmBases.erase(id);
            else if (opcode == 2)  // xdg_wm_base.get_xdg_surface
                objects.xdgSurfaces.insert(Word(message, 8));
        } else if (objects.xdgSurfaces.count(id)) {
            if (opcode == 0) {  // xdg_surface.destroy
                objects.xdgSurfaces.erase(id);
            } else if (opcode == 1) {  // xdg_surface.get_toplevel
                std::lock_guard<std::mutex> lock(m_mutex);
                objects.toplevels[Word(message, 8)] = m_toplevels.size();
                m_toplevels.push_back({});
            }
        } else if (auto it = objects.toplevels.find(id); it != objects.toplevels.end()) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (opcode == 0) {  // xdg_toplevel.destroy
                m_toplevels[it->second].bDestroyed = true;
                objects.toplevels.erase(it);
            } else if (opcode == 2) {  // xdg_toplevel.set_title
                size_t at = 8;
                m_toplevels[it->second].title = String(message, at);
            }
        }
    }

    void ReadInto(Connection& connection, Way& way) override
    {
        Client& client = static_cast<Client&>(connection);
        char buffer[65536];
        // As many descriptors as a message may carry.
        alignas(cmsghdr) char control[CMSG_SPACE(253 * sizeof(int))];
        for (;;) {
            iovec io = {buffer, sizeof buffer};
            msghdr message{};
            message.msg_iov = &io;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t n = recvmsg(way.from, &message, MSG_CMSG_CLOEXEC);
            if (n > 0) {
                std::vector<int> fds;
                for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
                    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
                        continue;
                    const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
                    for (size_t i = 0; i < count; ++i) {
                        int fd = -1;
                        std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
                        fds.push_back(fd);
                    }
                }
                if (&way == &client.up)
                    ReadRequests(client.objects, buffer, size_t(n));
                Hold(way, std::string(buffer, size_t(n)), std::move(fds));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                return;
            HoldEnd(way);
            return;
        }
    }

    std::string m_compositor;
    std::string m_path;
    std::string m_display;
    mutable std::mutex m_mutex;
    std::vector<Toplevel> m_toplevels;
    std::atomic<long long> m_nCommits{0};
};
