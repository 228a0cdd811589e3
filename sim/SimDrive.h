#pragma once
// One simulated drive: a station of one series and model with the holding registers of its
// series. It answers function 03H (read registers), 10H (write registers) and 08H sub-function
// 0000H (echo), and anything else with an exception. Live (as it starts), it does what a drive of
// its series does with its registers (CSimDriveControl); otherwise it only holds the words set.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/SimDriveControl.h"
#include "sim/SimFault.h"
#include "sim/SimSeries.h"

class CSimDrive;

// What a test adds to a drive, after the drive's own checks and actions: the default does nothing.
class CSimDriveBehaviour {
public:
    virtual ~CSimDriveBehaviour() = default;
    // Before a read of count registers from first: may bring words up to date (status).
    virtual void BeforeRead(CSimDrive& drive, std::uint16_t first, std::uint16_t count);
    // Before a write: 0 lets it through, else the exception code the drive answers with.
    virtual std::uint8_t CheckWrite(CSimDrive& drive, std::uint16_t first, const std::vector<std::uint16_t>& words);
    // After the words are stored: the drive acts on its command registers here.
    virtual void AfterWrite(CSimDrive& drive, std::uint16_t first, std::uint16_t count);
};

class CSimDrive {
public:
    // The largest count a drive takes in one read or write.
    enum { MAX_REGISTERS = 16 };

    // A drive with the factory words of its model (a model code that is none of the series' gets
    // no capacity code).
    CSimDrive(int station, ESimSeries series, std::string model);
    CSimDrive(const CSimDrive&) = delete;
    CSimDrive& operator=(const CSimDrive&) = delete;

    int Station() const { return m_nStation; }
    // The drive answers at the new station from its next request on.
    void SetStation(int station) { m_nStation = station; }
    ESimSeries Series() const { return m_series; }
    const std::string& Model() const { return m_strModel; }

    bool HasRegister(std::uint16_t address) const { return m_registers.count(address) != 0; }
    bool IsWritable(std::uint16_t address) const;
    // The word at address (0 when the drive has no such register).
    std::uint16_t Register(std::uint16_t address) const;
    // Sets words from first on; a register the drive lacks is added (writable).
    void SetRegister(std::uint16_t address, std::uint16_t word);
    void SetRegisters(std::uint16_t first, std::initializer_list<std::uint16_t> words);
    // Sets a parameter's word; false when the drive has no such parameter.
    bool SetParameter(const std::string& group, int number, std::uint16_t word);
    std::uint16_t Parameter(const std::string& group, int number) const;
    // Adds registers (0, writable or not), or removes them so that access fails.
    void AddRegisters(std::uint16_t first, std::uint16_t count, bool writable);
    void RemoveRegisters(std::uint16_t first, std::uint16_t count);

    // Each fault spoils the answer to one request addressed to this drive, in order.
    void InjectFault(const CSimFault& fault) { m_faults.push_back(fault); }
    bool TakeFault(CSimFault& fault);
    size_t PendingFaults() const { return m_faults.size(); }

    void SetBehaviour(std::shared_ptr<CSimDriveBehaviour> behaviour) { m_behaviour = std::move(behaviour); }

    // The drive's own behaviour and state: modes, refusals, commands, the enter command, faults.
    CSimDriveControl& Control() { return m_control; }
    const CSimDriveControl& Control() const { return m_control; }
    // A drive that is not live only holds its words (for tests of how words decode).
    void SetLive(bool live) { m_bLive = live; }
    bool IsLive() const { return m_bLive; }
    // Brings the drive up to the time of a request, in microseconds on the caller's clock, with
    // the events that fell due meanwhile.
    void Advance(std::uint64_t atMicros);

    // Events at a time on the caller's clock, taken when a request at or after it reaches the
    // drive: a fault with these bits of its fault words, or silence from then on.
    void ScheduleTrip(std::uint64_t atMicros, std::uint16_t faultWord1, std::uint16_t faultWord2 = 0);
    void ScheduleSilence(std::uint64_t atMicros);
    // A silent drive answers nothing.
    void SetSilent(bool silent) { m_bSilent = silent; }
    bool IsSilent() const { return m_bSilent; }

    // The answer to a request frame with a good CRC addressed to this station (CRC appended).
    std::vector<std::uint8_t> Answer(const std::vector<std::uint8_t>& request);
    // A broadcast write (station 0): stored, never answered.
    void ApplyBroadcast(const std::vector<std::uint8_t>& request);

    // An exception reply frame of this station.
    std::vector<std::uint8_t> ExceptionReply(std::uint8_t function, std::uint8_t code) const;

private:
    struct Cell {
        std::uint16_t word = 0;
        bool writable = true;
    };
    std::vector<std::uint8_t> ReadRegisters(const std::vector<std::uint8_t>& request);
    std::vector<std::uint8_t> WriteRegisters(const std::vector<std::uint8_t>& request);
    std::vector<std::uint8_t> Diagnostics(const std::vector<std::uint8_t>& request);
    // 0 when the write is stored, else its exception code.
    std::uint8_t StoreWrite(const std::vector<std::uint8_t>& request);

    int m_nStation;
    ESimSeries m_series;
    std::string m_strModel;
    std::map<std::uint16_t, Cell> m_registers;
    std::deque<CSimFault> m_faults;
    std::shared_ptr<CSimDriveBehaviour> m_behaviour;
    bool m_bLive = true;
    bool m_bSilent = false;
    struct TimedEvent {
        std::uint64_t atMicros;
        bool bSilence;
        std::uint16_t faultWord1, faultWord2;
    };
    std::vector<TimedEvent> m_events;
    CSimDriveControl m_control;
};

// Appends the CRC-16, low byte first.
void SimAppendCrc(std::vector<std::uint8_t>& frame);
