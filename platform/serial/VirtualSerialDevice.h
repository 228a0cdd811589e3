#pragma once
// A serial line for tests, on the clock in force (platform/core/Clock.h). Whatever the port
// writes reaches the far end, a callback, at the time its last character has crossed the wire
// at the port's baud rate and frame size (1 start bit, the data bits, the parity bit if any, the
// stop bits); the far end's answer comes back character by character at the same rate, and a
// read takes only the characters whose time has come. With fewer than 8 data bits the bits above
// them are lost in both directions, as on a real line.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial/SerialPort.h"

struct CSerialBurst {
    std::uint64_t gapMicros = 0;  // silence on the line before the burst's first character
    std::vector<BYTE> bytes;
};

// The far end: called with one write of the port and the time its last character arrived
// there; returns the bursts it sends back, each after its gap (the first after that time).
using CSerialRemote =
    std::function<std::vector<CSerialBurst>(const std::vector<BYTE>& request, std::uint64_t atMicros)>;

class CVirtualSerialDevice {
public:
    // Registers the device under name ("COM1:", or a device path the port map may give).
    explicit CVirtualSerialDevice(const std::string& name, CSerialRemote remote = {});
    ~CVirtualSerialDevice();
    CVirtualSerialDevice(const CVirtualSerialDevice&) = delete;
    CVirtualSerialDevice& operator=(const CVirtualSerialDevice&) = delete;

    // The device registered under name, or null.
    static CVirtualSerialDevice* Find(const std::string& name);
    // A port on the device; null while another port has it open.
    std::unique_ptr<CSerialPort> OpenPort();

    void SetRemote(CSerialRemote remote) { m_remote = std::move(remote); }
    // Puts bytes on the line from the far end, the first character starting at startMicros
    // (or once the line is free).
    void Deliver(const std::vector<BYTE>& bytes, std::uint64_t startMicros);

    const std::string& Name() const { return m_name; }
    bool IsOpen() const { return m_open != nullptr; }
    const DCB& State() const { return m_dcb; }
    bool Dtr() const { return m_dtr; }
    bool Rts() const { return m_rts; }
    unsigned BitsPerCharacter() const;
    // Time the line needs for count characters at the current settings.
    std::uint64_t WireMicros(size_t count) const;
    // Every write of the port, as it went on the wire.
    const std::vector<std::vector<BYTE>>& Writes() const { return m_writes; }
    // Characters on their way or queued, not read yet.
    size_t PendingBytes() const { return m_rx.size(); }

private:
    friend class CVirtualSerialPort;
    struct Arrival {
        BYTE byte;
        std::uint64_t atMicros;
    };

    bool Purge(DWORD flags);
    bool EscapeFunction(DWORD function);
    bool SetState(const DCB& dcb);
    size_t Arrived() const;
    bool Read(void* buffer, size_t count, size_t& read);
    bool Write(const void* buffer, size_t count, size_t& written);
    BYTE Mask() const;

    std::string m_name;
    CSerialRemote m_remote;
    class CVirtualSerialPort* m_open = nullptr;
    DCB m_dcb;
    bool m_dtr = false;
    bool m_rts = false;
    std::uint64_t m_txFreeAt = 0;
    std::uint64_t m_rxFreeAt = 0;
    std::deque<Arrival> m_rx;
    std::vector<std::vector<BYTE>> m_writes;
};
