#pragma once
// One open port behind a communications handle: a real line (termios) or a virtual one.
#include <cstddef>

#include "platform/serial/Comm.h"

class CSerialPort {
public:
    virtual ~CSerialPort() = default;

    virtual bool Purge(DWORD flags) = 0;
    // SETDTR, CLRDTR, SETRTS or CLRRTS.
    virtual bool EscapeFunction(DWORD function) = 0;
    virtual bool SetTimeouts(const COMMTIMEOUTS& timeouts) = 0;
    virtual bool GetState(DCB& dcb) = 0;
    virtual bool SetState(const DCB& dcb) = 0;
    virtual bool GetQueues(COMSTAT& stat) = 0;
    // Takes at most count queued bytes; never waits.
    virtual bool Read(void* buffer, size_t count, size_t& read) = 0;
    // Returns once the driver has taken every byte.
    virtual bool Write(const void* buffer, size_t count, size_t& written) = 0;
};
