#pragma once
// One port of the simulator: a pseudo-terminal whose slave is reachable at a link path, and
// the bytes on their way in and out of it.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class CPtyLink {
public:
    CPtyLink() = default;
    ~CPtyLink();
    CPtyLink(const CPtyLink&) = delete;
    CPtyLink& operator=(const CPtyLink&) = delete;

    // Creates the pseudo-terminal and the symbolic link to its slave; a path that exists is left
    // alone and refused.
    bool Create(const std::string& linkPath, std::string& error);
    // Removes the link if it still points at this terminal.
    void RemoveLink();

    int Master() const { return m_master; }
    const std::string& LinkPath() const { return m_linkPath; }
    const std::string& SlavePath() const { return m_slavePath; }

    // Reads what the master has; false when nothing could be read.
    bool ReadAvailable(std::uint64_t nowMicros);
    // Sends the bursts whose time has come.
    void FlushDue(std::uint64_t nowMicros);
    // The next time something is due out, or 0.
    std::uint64_t NextDueMicros() const;
    void Schedule(std::uint64_t dueMicros, const std::vector<std::uint8_t>& bytes);

    std::vector<std::uint8_t> m_input;
    std::uint64_t m_lastInputMicros = 0;

private:
    struct Pending {
        std::uint64_t dueMicros;
        std::vector<std::uint8_t> bytes;
    };
    int m_master = -1;
    int m_slave = -1;
    bool m_linked = false;
    std::string m_linkPath;
    std::string m_slavePath;
    std::deque<Pending> m_output;
};
