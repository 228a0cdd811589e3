#pragma once
// A serial device on termios, held exclusively (TIOCEXCL against other opens, flock against
// opens that may pass TIOCEXCL, such as root's).
#include <memory>
#include <string>

#include "platform/serial/SerialPort.h"

struct termios;

class CTermiosPort : public CSerialPort {
public:
    // Null when the device cannot be opened, is not a terminal, or is held by another open.
    static std::unique_ptr<CTermiosPort> Open(const std::string& path);
    ~CTermiosPort() override;
    CTermiosPort(const CTermiosPort&) = delete;
    CTermiosPort& operator=(const CTermiosPort&) = delete;

    bool Purge(DWORD flags) override;
    bool EscapeFunction(DWORD function) override;
    bool SetTimeouts(const COMMTIMEOUTS& timeouts) override;
    bool GetState(DCB& dcb) override;
    bool SetState(const DCB& dcb) override;
    bool GetQueues(COMSTAT& stat) override;
    bool Read(void* buffer, size_t count, size_t& read) override;
    bool Write(const void* buffer, size_t count, size_t& written) override;

    int Descriptor() const { return m_fd; }
    bool IsPseudoTerminal() const;

    // Puts the block's line settings into t, with the line raw and reads never waiting;
    // false when the block holds settings a terminal cannot have.
    static bool ApplyState(termios& t, const DCB& dcb);

private:
    explicit CTermiosPort(int fd) : m_fd(fd) {}
    int m_fd;
};
