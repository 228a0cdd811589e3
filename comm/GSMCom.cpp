/*
 * Carries one request and reply at a time over a serial port: Open claims and configures it,
 * WriteProc sends the buffer the caller has set, ReadProc collects the answer. ReadProc never
 * waits, so the caller must allow time for the reply. INVALID_HANDLE_VALUE marks a closed port
 * throughout.
 */
#include "comm/GSMCom.h"

#include <cstring>

#include "state/DocumentState.h"
#include "comm/SerialSettings.h"
#include "platform/core/MessageBox.h"
#include "res/Resource.h"

CGSMCom::CGSMCom()
    // 0 would be standard input here: no handle is "invalid", never 0.
    : m_hPort(INVALID_HANDLE_VALUE), m_hSpare1(INVALID_HANDLE_VALUE), m_hSpare2(INVALID_HANDLE_VALUE),
      m_pSendData(nullptr), m_nSendLength(0), m_nReceived(0)
{
    std::memset(m_szReceived, 0, sizeof m_szReceived);
}

// Copies share the handle, so closing here would let a dying temporary shut the port under the
// object still using it.
CGSMCom::~CGSMCom() = default;

short CGSMCom::Open(const std::string& portName)
{
    // An open port stays as it is: opening over it would lose its handle and keep the device
    // locked until the program ends.
    if (m_hPort != INVALID_HANDLE_VALUE)
        return -1;
    m_hPort = CreateFile(portName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         INVALID_HANDLE_VALUE);
    if (m_hPort == INVALID_HANDLE_VALUE)
        return -1;
    SetupComm(m_hPort, 300, 300);
    PurgeComm(m_hPort, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
    EscapeCommFunction(m_hPort, SETDTR);
    EscapeCommFunction(m_hPort, SETRTS);
    COMMTIMEOUTS timeouts;
    SetCommTimeouts(m_hPort, &timeouts);

    DCB dcb;
    // The port's present settings are the base: an index outside the cases below, say parity 3,
    // leaves its field unchanged.
    if (!GetCommState(m_hPort, &dcb)) {
        // Without this reset the check at the top would refuse every later Open.
        CloseHandle(m_hPort);
        m_hPort = INVALID_HANDLE_VALUE;
        return -1;
    }
    if (DWORD baud = SerialBaudRate(SeriesFromText(g_strSeries), g_nBaudIndex))
        dcb.BaudRate = baud;
    if (g_nDataBitsIndex == 0)
        dcb.ByteSize = 7;
    else if (g_nDataBitsIndex == 1)
        dcb.ByteSize = 8;
    if (g_nParityIndex == 0)
        dcb.Parity = EVENPARITY;
    else if (g_nParityIndex == 1)
        dcb.Parity = ODDPARITY;
    else if (g_nParityIndex == 2)
        dcb.Parity = NOPARITY;
    if (g_nStopBitsIndex == 0)
        dcb.StopBits = ONESTOPBIT;
    else if (g_nStopBitsIndex == 1)
        dcb.StopBits = TWOSTOPBITS;
    dcb.fRtsControl = RTS_CONTROL_ENABLE;
    if (!SetCommState(m_hPort, &dcb)) {
        CloseHandle(m_hPort);
        m_hPort = INVALID_HANDLE_VALUE;
        return -1;
    }
    return 0;
}

int CGSMCom::WriteProc()
{
    DWORD written = 0;
    // A negative length would become a huge DWORD: -1 turns into 4294967295.
    if (m_nSendLength < 0 ||
        !WriteFile(m_hPort, m_pSendData, DWORD(m_nSendLength), &written, nullptr)) {
        AfxMessageBox(IDS_PORT_WRITE_ERROR, MB_OK);
        return 0;
    }
    return 1;
}

int CGSMCom::ReadProc()
{
    DWORD errors = 0;
    COMSTAT stat;
    ClearCommError(m_hPort, &errors, &stat);
    // m_nReceived and the buffer still hold the previous read here, so only the result tells.
    if (stat.cbInQue == 0)
        return 0;
    // With 60 bytes queued, 41 are taken and the purge drops the other 19.
    DWORD want = stat.cbInQue < DWORD(RECEIVE_SIZE) ? stat.cbInQue : DWORD(RECEIVE_SIZE);
    DWORD read = 0;
    ReadFile(m_hPort, m_szReceived, want, &read, nullptr);
    m_nReceived = int(read);
    // Whatever is beyond the buffer, or arrives late, belongs to no transaction.
    PurgeComm(m_hPort, PURGE_RXCLEAR);
    return 1;
}

void CGSMCom::Close()
{
    // Pointers let the reset reach the members, so a second Close does nothing.
    for (HANDLE* handle : {&m_hPort, &m_hSpare1, &m_hSpare2}) {
        if (*handle != INVALID_HANDLE_VALUE) {
            CloseHandle(*handle);
            *handle = INVALID_HANDLE_VALUE;
        }
    }
}
