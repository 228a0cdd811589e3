#pragma once
// The serial port of the system: opens one of "COM1:" to "COM4:" exclusively with the serial
// settings, sends a prepared buffer, takes the bytes waiting, closes.
#include <string>

#include "platform/core/Types.h"
#include "platform/serial/Comm.h"

class CGSMCom {
public:
    enum { RECEIVE_SIZE = 41 };

    CGSMCom();
    // A copy shares the open port.
    CGSMCom(const CGSMCom& other) = default;
    CGSMCom& operator=(const CGSMCom& other) = default;
    // Does not close the port.
    virtual ~CGSMCom();

    // 0 the port is open and configured, -1 it could not be opened or configured.
    short Open(const std::string& portName);
    // 1 written, 0 failed (after a message box).
    int WriteProc();
    // 1 bytes were taken, 0 nothing was waiting.
    int ReadProc();
    void Close();

    HANDLE m_hPort;
    HANDLE m_hSpare1;
    HANDLE m_hSpare2;
    const BYTE* m_pSendData;
    BYTE m_szReceived[RECEIVE_SIZE];
    int m_nSendLength;
    int m_nReceived;
};
