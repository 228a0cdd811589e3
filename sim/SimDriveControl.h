#pragma once
// What a drive does with its registers beyond holding them: it refuses the writes its present
// mode does not allow, acts on its command words, confirms parameters with the enter command,
// and runs its motor on the caller's clock.
//
// Its state is the drive's own words (the status word's run, direction, mode and fault bits, the
// fault words, the output frequency), so that a word set from outside is the drive's state as
// well. Words change only when something happens to the drive: a command, a fault, or a motor
// that has not reached its set-point; a drive left alone keeps the words it was given.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CSimDrive;
struct SimSeriesLayout;

class CSimDriveControl {
public:
    explicit CSimDriveControl(CSimDrive& drive);
    CSimDriveControl(const CSimDriveControl&) = delete;
    CSimDriveControl& operator=(const CSimDriveControl&) = delete;

    // The factory words the drive works with: the capacity code of its model, its own station
    // address, the maximum frequency (60.0 Hz) and ramp times (10.0 s), the V/F curve, the main
    // circuit voltage of its class, and program mode.
    void Initialise();

    // The drive's checks and actions around a request: 0 lets an access through, else the
    // exception code the drive answers with.
    std::uint8_t CheckRead(std::uint16_t first, std::uint16_t count) const;
    std::uint8_t CheckWrite(std::uint16_t first, const std::vector<std::uint16_t>& words);
    void AfterWrite(std::uint16_t first, std::uint16_t count);
    // Runs the motor up to the time, in microseconds on the caller's clock; the first call only
    // starts the clock.
    void Advance(std::uint64_t atMicros);

    // Drive and program mode (4600KR and 4600VT; the others have none and are never in Drive mode).
    bool HasDriveMode() const;
    bool IsDriveMode() const;
    void SetDriveMode(bool drive);
    // As the run and stop commands would; Run starts a drive whose run bit was already set.
    void Run(bool reverse);
    void Stop();
    bool IsRunning() const;
    bool IsReverse() const;  // the direction the motor turns (or will, once it stands)
    // Frequencies in 0.01 Hz. The set-point goes to the set-point register in the series' unit.
    void SetSetPoint(int centiHz);
    int SetPoint() const;
    int OutputFrequency() const;
    int MaxFrequency() const;
    // A drive fault: the bits of the two fault words; the motor coasts to a stop. A fault reset
    // command clears it.
    void Trip(std::uint16_t faultWord1, std::uint16_t faultWord2 = 0);
    bool IsTripped() const;
    void ResetFault();
    // The input terminals S1 to S8 as wired (bits 0 to 7); commands add the terminals they set.
    void SetInputTerminals(std::uint16_t bits);
    // 4600DN control mode, 0 to 3 for Sn-13 "00" to "11"; 0 for the other series.
    int ControlMode() const;
    // Enter commands taken, and whether a written parameter waits for one.
    int EnterCount() const { return m_nEnters; }
    bool IsConfirmed(std::uint16_t address) const { return m_unconfirmed.count(address) == 0; }
    std::size_t UnconfirmedCount() const { return m_unconfirmed.size(); }

private:
    std::uint16_t Word(std::uint16_t address) const;
    void Set(std::uint16_t address, std::uint16_t word);
    void SetBit(std::uint16_t address, std::uint16_t bit, bool on);
    bool VFPointLocked(const std::string& group, int number) const;
    void WriteCommand(std::uint16_t word);
    void ApplyCommand(std::uint16_t before, std::uint16_t after);
    void ApplyOutput(std::uint16_t before, std::uint16_t after);
    void ApplyModeRequests(std::uint16_t before, std::uint16_t after);
    void Enter();
    // Frequency words of the series and 0.01 Hz.
    std::uint16_t FrequencyWord(double centiHz) const;
    double FrequencyOf(std::uint16_t word) const;
    double Output();
    void Move(double micros, bool commanded);
    void ShowOutput(double centiHz);

    CSimDrive& m_drive;
    const SimSeriesLayout& m_layout;
    bool m_bClockStarted = false;
    std::uint64_t m_lastMicros = 0;
    double m_output = 0;  // 0.01 Hz, finer than the word that shows it
    std::uint16_t m_outputWord = 0;
    std::uint16_t m_commandBefore = 0;
    std::uint16_t m_outputBefore = 0;
    std::uint16_t m_inputTerminals = 0;
    int m_nEnters = 0;
    std::set<std::uint16_t> m_unconfirmed;
};
