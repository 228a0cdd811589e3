/*
 * Simulates a serial line in memory, with the clock deciding when characters show up. A port
 * forwards its calls to the device, where the settings, modem lines and queue live, so these
 * outlast the port. Write works out when the frame would have left the wire and asks the remote at
 * once for its answer; Deliver queues that answer with an arrival time for each character. Read,
 * Purge and GetQueues see just the characters whose time has come, as counted by Arrived.
 */
#include "platform/serial/VirtualSerialDevice.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/core/Clock.h"

namespace {
// Holds bare pointers: a device's constructor enters it and its destructor takes it out. As a
// local static, the map is built on first use, so even a device made during static initialization
// finds it ready.
std::map<std::string, CVirtualSerialDevice*>& Registry()
{
    static std::map<std::string, CVirtualSerialDevice*> registry;
    return registry;
}
}  // namespace

// The open port: forwards to its device, and fails once the device is gone.
class CVirtualSerialPort : public CSerialPort {
public:
    explicit CVirtualSerialPort(CVirtualSerialDevice* device) : m_device(device) {}
    ~CVirtualSerialPort() override
    {
        if (m_device)
            m_device->m_open = nullptr;
    }

    bool Purge(DWORD flags) override { return m_device && m_device->Purge(flags); }
    bool EscapeFunction(DWORD function) override { return m_device && m_device->EscapeFunction(function); }
    bool SetTimeouts(const COMMTIMEOUTS&) override { return m_device != nullptr; }
    bool GetState(DCB& dcb) override
    {
        if (!m_device)
            return false;
        dcb = m_device->m_dcb;
        return true;
    }
    bool SetState(const DCB& dcb) override { return m_device && m_device->SetState(dcb); }
    bool GetQueues(COMSTAT& stat) override
    {
        if (!m_device)
            return false;
        stat.cbInQue = DWORD(m_device->Arrived());
        // Write hands the whole frame over at once, so nothing is left waiting to be sent.
        stat.cbOutQue = 0;
        return true;
    }
    bool Read(void* buffer, size_t count, size_t& read) override
    {
        read = 0;
        return m_device && m_device->Read(buffer, count, read);
    }
    bool Write(const void* buffer, size_t count, size_t& written) override
    {
        written = 0;
        return m_device && m_device->Write(buffer, count, written);
    }

    CVirtualSerialDevice* m_device;
};

CVirtualSerialDevice::CVirtualSerialDevice(const std::string& name, CSerialRemote remote)
    : m_name(name), m_remote(std::move(remote))
{
    m_dcb.BaudRate = 9600;
    Registry()[m_name] = this;
}

CVirtualSerialDevice::~CVirtualSerialDevice()
{
    // The port may outlive the device; without this its calls and its destructor would use a
    // dangling pointer.
    if (m_open)
        m_open->m_device = nullptr;
    auto it = Registry().find(m_name);
    // A later device of the same name replaces the entry, which must then stay.
    if (it != Registry().end() && it->second == this)
        Registry().erase(it);
}

CVirtualSerialDevice* CVirtualSerialDevice::Find(const std::string& name)
{
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

std::unique_ptr<CSerialPort> CVirtualSerialDevice::OpenPort()
{
    if (m_open)
        return nullptr;
    auto port = std::make_unique<CVirtualSerialPort>(this);
    m_open = port.get();
    return port;
}

unsigned CVirtualSerialDevice::BitsPerCharacter() const
{
    return 1u + m_dcb.ByteSize + (m_dcb.Parity != NOPARITY ? 1u : 0u) + (m_dcb.StopBits == TWOSTOPBITS ? 2u : 1u);
}

// Rounds up, so that no character comes early: at 9600 baud and 10 bits a character, one takes
// 1042 microseconds and ten take 10417.
std::uint64_t CVirtualSerialDevice::WireMicros(size_t count) const
{
    std::uint64_t baud = m_dcb.BaudRate ? m_dcb.BaudRate : 9600;
    return (std::uint64_t(count) * BitsPerCharacter() * 1000000u + baud - 1) / baud;
}

BYTE CVirtualSerialDevice::Mask() const
{
    return m_dcb.ByteSize >= 8 ? 0xFF : BYTE((1u << m_dcb.ByteSize) - 1);
}

void CVirtualSerialDevice::Deliver(const std::vector<BYTE>& bytes, std::uint64_t startMicros)
{
    // Starting no earlier than m_rxFreeAt keeps m_rx in order of time; Arrived relies on that when
    // it stops at the first character still to come.
    std::uint64_t start = std::max(startMicros, m_rxFreeAt);
    // Times are reckoned from the burst's start, not from the character before, so that the
    // rounding does not add up.
    for (size_t i = 0; i < bytes.size(); ++i)
        m_rx.push_back({BYTE(bytes[i] & Mask()), start + WireMicros(i + 1)});
    if (!bytes.empty())
        m_rxFreeAt = start + WireMicros(bytes.size());
}

bool CVirtualSerialDevice::Purge(DWORD flags)
{
    // Characters still on the wire are not in the queue yet: they arrive after the purge.
    if (flags & PURGE_RXCLEAR)
        m_rx.erase(m_rx.begin(), m_rx.begin() + std::ptrdiff_t(Arrived()));
    return true;
}

bool CVirtualSerialDevice::EscapeFunction(DWORD function)
{
    switch (function) {
    case SETDTR: m_dtr = true; return true;
    case CLRDTR: m_dtr = false; return true;
    case SETRTS: m_rts = true; return true;
    case CLRRTS: m_rts = false; return true;
    default: return false;
    }
}

bool CVirtualSerialDevice::SetState(const DCB& dcb)
{
    // A refused block leaves the old settings in force. Characters already queued keep the times
    // they were given, whatever is set later.
    if (dcb.BaudRate == 0 || dcb.ByteSize < 5 || dcb.ByteSize > 8 || dcb.Parity > EVENPARITY ||
        (dcb.StopBits != ONESTOPBIT && dcb.StopBits != TWOSTOPBITS))
        return false;
    m_dcb = dcb;
    if (dcb.fRtsControl == RTS_CONTROL_ENABLE)
        m_rts = true;
    else if (dcb.fRtsControl == RTS_CONTROL_DISABLE)
        m_rts = false;
    return true;
}

size_t CVirtualSerialDevice::Arrived() const
{
    std::uint64_t now = GetClock().NowMicros();
    size_t n = 0;
    while (n < m_rx.size() && m_rx[n].atMicros <= now)
        ++n;
    return n;
}

bool CVirtualSerialDevice::Read(void* buffer, size_t count, size_t& read)
{
    read = std::min(count, Arrived());
    BYTE* out = static_cast<BYTE*>(buffer);
    for (size_t i = 0; i < read; ++i)
        out[i] = m_rx[i].byte;
    m_rx.erase(m_rx.begin(), m_rx.begin() + std::ptrdiff_t(read));
    return true;
}

bool CVirtualSerialDevice::Write(const void* buffer, size_t count, size_t& written)
{
    if (count > 0 && !buffer)
        return false;
    std::vector<BYTE> frame(count);
    if (count)
        std::memcpy(frame.data(), buffer, count);
    for (BYTE& b : frame)
        b &= Mask();
    // A write made while the one before is still on the wire starts when that one ends; the caller
    // does not wait for either.
    std::uint64_t start = std::max(GetClock().NowMicros(), m_txFreeAt);
    std::uint64_t end = start + WireMicros(count);
    m_txFreeAt = end;
    m_writes.push_back(frame);
    written = count;
    if (m_remote && count) {
        // Each gap counts from the end of the burst before it. With end at 5000, a gap of 2000 and
        // one character of 1042, an idle line is free again at 8042, and the next gap starts
        // there.
        std::uint64_t at = end;
        for (const CSerialBurst& burst : m_remote(frame, end)) {
            at += burst.gapMicros;
            Deliver(burst.bytes, at);
            if (!burst.bytes.empty())
                at = m_rxFreeAt;
        }
    }
    return true;
}
