/*
 * Keeps a drive's registers as a sparse map of words and answers request frames from it. Answer
 * picks a handler by function code; writes, broadcast ones included, go through StoreWrite, which
 * finishes its checks before it stores the first word, so a refused write changes no register. In
 * a live drive the control object checks and acts ahead of the test's behaviour object. The CRC is
 * not checked here: the caller passes only frames that are good.
 */
#include "sim/SimDrive.h"

#include "sim/SimCrc16.h"
#include "sim/SimRegisterMap.h"

namespace {
// The high byte comes first, so 01H F4H gives 500. The caller makes sure that offset + 1 lies
// inside the frame.
std::uint16_t WordAt(const std::vector<std::uint8_t>& frame, size_t offset)
{
    return std::uint16_t((frame[offset] << 8) | frame[offset + 1]);
}
}  // namespace

// The CRC covers the bytes present at the call, so this has to be the last step in building a
// frame.
void SimAppendCrc(std::vector<std::uint8_t>& frame)
{
    std::uint16_t crc = SimCrc16(frame.data(), frame.size());
    frame.push_back(std::uint8_t(crc & 0xFF));
    frame.push_back(std::uint8_t(crc >> 8));
}

void CSimDriveBehaviour::BeforeRead(CSimDrive&, std::uint16_t, std::uint16_t) {}

std::uint8_t CSimDriveBehaviour::CheckWrite(CSimDrive&, std::uint16_t, const std::vector<std::uint16_t>&)
{
    return 0;
}

void CSimDriveBehaviour::AfterWrite(CSimDrive&, std::uint16_t, std::uint16_t) {}

CSimDrive::CSimDrive(int station, ESimSeries series, std::string model)
    : m_nStation(station), m_series(series), m_strModel(std::move(model)),
      m_behaviour(std::make_shared<CSimDriveBehaviour>()), m_control(*this)
{
    // The registers must exist before Initialise fills them: AddRegisters resets a cell to 0, and
    // a word set first would make its own cell, writable whatever the range says.
    for (const SimRegisterRange& range : SimRegisterRanges(series))
        AddRegisters(range.first, range.count, range.writable);
    m_control.Initialise();
}

void CSimDrive::Advance(std::uint64_t atMicros)
{
    // The motor moves first, up to the time of the request, and the due events follow. A trip
    // therefore takes hold when a request arrives, not at its own time within the ramp.
    if (m_bLive)
        m_control.Advance(atMicros);
    // Events that are due are taken in the order they were scheduled, not sorted by time, and each
    // is erased so that it acts once.
    for (auto it = m_events.begin(); it != m_events.end();) {
        if (it->atMicros > atMicros) {
            ++it;
            continue;
        }
        if (it->bSilence)
            m_bSilent = true;
        else
            m_control.Trip(it->faultWord1, it->faultWord2);
        it = m_events.erase(it);
    }
}

void CSimDrive::ScheduleTrip(std::uint64_t atMicros, std::uint16_t faultWord1, std::uint16_t faultWord2)
{
    m_events.push_back({atMicros, false, faultWord1, faultWord2});
}

void CSimDrive::ScheduleSilence(std::uint64_t atMicros)
{
    m_events.push_back({atMicros, true, 0, 0});
}

bool CSimDrive::IsWritable(std::uint16_t address) const
{
    auto it = m_registers.find(address);
    return it != m_registers.end() && it->second.writable;
}

std::uint16_t CSimDrive::Register(std::uint16_t address) const
{
    auto it = m_registers.find(address);
    return it == m_registers.end() ? 0 : it->second.word;
}

void CSimDrive::SetRegister(std::uint16_t address, std::uint16_t word)
{
    // The writable flag limits only writes that come as frames. This call changes a read-only cell
    // too and leaves its flag as it was, which is how the control object updates status words.
    m_registers[address].word = word;
}

void CSimDrive::SetRegisters(std::uint16_t first, std::initializer_list<std::uint16_t> words)
{
    std::uint16_t address = first;
    for (std::uint16_t word : words)
        SetRegister(address++, word);
}

bool CSimDrive::SetParameter(const std::string& group, int number, std::uint16_t word)
{
    int address = SimParameterRegister(m_series, group, number);
    if (address < 0 || !SimHasParameter(m_series, group, number))
        return false;
    SetRegister(std::uint16_t(address), word);
    return true;
}

std::uint16_t CSimDrive::Parameter(const std::string& group, int number) const
{
    // SimHasParameter is not asked here, unlike in SetParameter; the word is whatever the register
    // at that address holds.
    int address = SimParameterRegister(m_series, group, number);
    return address < 0 ? 0 : Register(std::uint16_t(address));
}

void CSimDrive::AddRegisters(std::uint16_t first, std::uint16_t count, bool writable)
{
    // The sum is made in unsigned so that it cannot wrap to address 0: first FFFEH with count 4
    // adds FFFEH and FFFFH only. Registers already there are reset to 0 and take the new flag.
    for (unsigned i = 0; i < count && first + i <= 0xFFFF; ++i)
        m_registers[std::uint16_t(first + i)] = Cell{0, writable};
}

void CSimDrive::RemoveRegisters(std::uint16_t first, std::uint16_t count)
{
    for (unsigned i = 0; i < count && first + i <= 0xFFFF; ++i)
        m_registers.erase(std::uint16_t(first + i));
}

bool CSimDrive::TakeFault(CSimFault& fault)
{
    if (m_faults.empty())
        return false;
    fault = m_faults.front();
    m_faults.pop_front();
    return true;
}

std::vector<std::uint8_t> CSimDrive::ExceptionReply(std::uint8_t function, std::uint8_t code) const
{
    // The top bit of the function code marks an exception, so a refused read, 03H, is answered
    // with 83H.
    std::vector<std::uint8_t> reply = {std::uint8_t(m_nStation), std::uint8_t(function | 0x80), code};
    SimAppendCrc(reply);
    return reply;
}

std::vector<std::uint8_t> CSimDrive::Answer(const std::vector<std::uint8_t>& request)
{
    if (request.size() < 4)
        return {};
    switch (request[1]) {
    case 0x03: return ReadRegisters(request);
    case 0x10: return WriteRegisters(request);
    case 0x08: return Diagnostics(request);
    default: return ExceptionReply(request[1], SIM_EXCEPTION_FUNCTION);
    }
}

std::vector<std::uint8_t> CSimDrive::ReadRegisters(const std::vector<std::uint8_t>& request)
{
    // A read request is station, function, start and count as two words, and the CRC: 8 bytes.
    if (request.size() != 8)
        return ExceptionReply(0x03, SimCountException(m_series));
    std::uint16_t first = WordAt(request, 2);
    std::uint16_t count = WordAt(request, 4);
    if (count == 0 || count > MAX_REGISTERS)
        return ExceptionReply(0x03, SimCountException(m_series));
    // One missing register refuses the whole read. The range test precedes the cast, which would
    // otherwise wrap the address.
    for (unsigned i = 0; i < count; ++i) {
        if (first + i > 0xFFFF || !HasRegister(std::uint16_t(first + i)))
            return ExceptionReply(0x03, SimAddressException(m_series));
    }
    if (std::uint8_t refusal = m_bLive ? m_control.CheckRead(first, count) : 0)
        return ExceptionReply(0x03, refusal);
    // The behaviour is called after the checks and before the words are fetched, so what it
    // updates is already in this reply.
    m_behaviour->BeforeRead(*this, first, count);
    std::vector<std::uint8_t> reply = {std::uint8_t(m_nStation), 0x03, std::uint8_t(2 * count)};
    for (unsigned i = 0; i < count; ++i) {
        std::uint16_t word = Register(std::uint16_t(first + i));
        reply.push_back(std::uint8_t(word >> 8));
        reply.push_back(std::uint8_t(word & 0xFF));
    }
    SimAppendCrc(reply);
    return reply;
}

std::uint8_t CSimDrive::StoreWrite(const std::vector<std::uint8_t>& request)
{
    // The 7 bytes of header and 2 of CRC must be there before the byte count at offset 6 can be
    // read.
    if (request.size() < 9)
        return SimCountException(m_series);
    std::uint16_t first = WordAt(request, 2);
    std::uint16_t count = WordAt(request, 4);
    std::uint8_t bytes = request[6];
    // Count, byte count and frame length have to agree: 2 registers need a byte count of 4 and a
    // frame of 13 bytes.
    if (count == 0 || count > MAX_REGISTERS || bytes != 2 * count || request.size() != 9u + bytes)
        return SimCountException(m_series);
    for (unsigned i = 0; i < count; ++i) {
        if (first + i > 0xFFFF || !IsWritable(std::uint16_t(first + i)))
            return SimAddressException(m_series);
    }
    std::vector<std::uint16_t> words;
    for (unsigned i = 0; i < count; ++i)
        words.push_back(WordAt(request, 7 + 2 * i));
    // This check also notes the command and output words as they stand, which AfterWrite needs to
    // see which bits changed, so it has to run before the words are stored.
    if (std::uint8_t refusal = m_bLive ? m_control.CheckWrite(first, words) : 0)
        return refusal;
    if (std::uint8_t refusal = m_behaviour->CheckWrite(*this, first, words))
        return refusal;
    for (unsigned i = 0; i < count; ++i)
        SetRegister(std::uint16_t(first + i), words[i]);
    // The control acts first, so the behaviour's AfterWrite sees the drive's reaction and can
    // override it.
    if (m_bLive)
        m_control.AfterWrite(first, count);
    m_behaviour->AfterWrite(*this, first, count);
    return 0;
}

std::vector<std::uint8_t> CSimDrive::WriteRegisters(const std::vector<std::uint8_t>& request)
{
    if (std::uint8_t code = StoreWrite(request))
        return ExceptionReply(0x10, code);
    // The answer echoes the start register and the count, from the station the request named
    // even when it moved the drive to another.
    std::vector<std::uint8_t> reply(request.begin(), request.begin() + 6);
    SimAppendCrc(reply);
    return reply;
}

void CSimDrive::ApplyBroadcast(const std::vector<std::uint8_t>& request)
{
    // The exception code is dropped because a broadcast has no answer; functions other than 10H
    // are ignored.
    if (request.size() >= 4 && request[1] == 0x10)
        StoreWrite(request);
}

std::vector<std::uint8_t> CSimDrive::Diagnostics(const std::vector<std::uint8_t>& request)
{
    if (request.size() != 8)
        return ExceptionReply(0x08, SimCountException(m_series));
    // Only sub-function 0000H is served. Its request can go back unchanged because its CRC already
    // fits the same bytes.
    if (WordAt(request, 2) != 0x0000)
        return ExceptionReply(0x08, SimDiagnosticException(m_series));
    // Return query data: the request comes back as it was.
    return request;
}
