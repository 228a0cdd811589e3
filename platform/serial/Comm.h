#pragma once
// The Win32 communications calls the system makes, on handles of this layer. A handle is a
// small positive number (never 0, which is standard input here); a port name "COM1:" .. "COM4:"
// opens the device the port map gives, or a virtual device registered under the name.
#include <string>

#include "platform/core/Types.h"

using HANDLE = int;
constexpr HANDLE INVALID_HANDLE_VALUE = -1;

enum : DWORD {
    GENERIC_READ = 0x80000000u,
    GENERIC_WRITE = 0x40000000u,
    OPEN_EXISTING = 3,
    FILE_ATTRIBUTE_NORMAL = 0x80,
};

// PurgeComm flags.
enum : DWORD {
    PURGE_TXABORT = 0x0001,
    PURGE_RXABORT = 0x0002,
    PURGE_TXCLEAR = 0x0004,
    PURGE_RXCLEAR = 0x0008,
};

// EscapeCommFunction functions.
enum : DWORD { SETRTS = 3, CLRRTS = 4, SETDTR = 5, CLRDTR = 6 };

enum : BYTE { NOPARITY = 0, ODDPARITY = 1, EVENPARITY = 2 };
enum : BYTE { ONESTOPBIT = 0, TWOSTOPBITS = 2 };
enum : DWORD { DTR_CONTROL_DISABLE = 0, DTR_CONTROL_ENABLE = 1 };
enum : DWORD { RTS_CONTROL_DISABLE = 0, RTS_CONTROL_ENABLE = 1, RTS_CONTROL_HANDSHAKE = 2 };

// The device control block: the fields a port here has.
struct DCB {
    DWORD BaudRate = 0;
    BYTE ByteSize = 8;
    BYTE Parity = NOPARITY;
    BYTE StopBits = ONESTOPBIT;
    DWORD fParity = 0;       // parity checking of received bytes
    DWORD fDtrControl = DTR_CONTROL_ENABLE;
    DWORD fRtsControl = RTS_CONTROL_ENABLE;
};

struct COMMTIMEOUTS {
    DWORD ReadIntervalTimeout = 0;
    DWORD ReadTotalTimeoutMultiplier = 0;
    DWORD ReadTotalTimeoutConstant = 0;
    DWORD WriteTotalTimeoutMultiplier = 0;
    DWORD WriteTotalTimeoutConstant = 0;
};

struct COMSTAT {
    DWORD cbInQue = 0;   // bytes received and not yet read
    DWORD cbOutQue = 0;  // bytes not yet sent
};

// Opens a port exclusively; INVALID_HANDLE_VALUE when it does not exist or is held by
// another open (this program's or another's). Share mode and attributes are accepted as given:
// a port is always exclusive.
HANDLE CreateFile(const std::string& name, DWORD desiredAccess, DWORD shareMode,
                  void* securityAttributes, DWORD creationDisposition, DWORD flagsAndAttributes,
                  HANDLE templateFile);
BOOL CloseHandle(HANDLE handle);

// Queue sizes are the driver's business here: accepted and ignored.
BOOL SetupComm(HANDLE handle, DWORD inQueue, DWORD outQueue);
BOOL PurgeComm(HANDLE handle, DWORD flags);
BOOL EscapeCommFunction(HANDLE handle, DWORD function);
// A read never waits: it takes what is queued, up to the count asked for, whatever the time-outs.
BOOL SetCommTimeouts(HANDLE handle, const COMMTIMEOUTS* timeouts);
BOOL GetCommState(HANDLE handle, DCB* dcb);
BOOL SetCommState(HANDLE handle, const DCB* dcb);
// errors (line error flags) is always 0 here; stat gets the queue counts.
BOOL ClearCommError(HANDLE handle, DWORD* errors, COMSTAT* stat);
BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* read, void* overlapped);
// Blocks until every byte is taken by the driver.
BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* written, void* overlapped);
