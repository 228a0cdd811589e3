/*
 * Makes a simulated drive act on its registers: it refuses writes the series would refuse, carries
 * out commands and moves the motor. Most state lives in the drive's registers, found through
 * m_layout, where several addresses and bits are 0 if the series lacks them. A write passes
 * CheckWrite, is stored by the drive and then acts in AfterWrite, in that order. Time comes in
 * through Advance, which lets Move follow the set-point and ShowOutput renew the measured words.
 */
#include "sim/SimDriveControl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sim/SimDrive.h"
#include "sim/SimModelCatalog.h"
#include "sim/SimRegisterMap.h"

namespace {
constexpr std::uint16_t kRunBit = 1u << 0;      // in every command word
constexpr std::uint16_t kReverseBit = 1u << 1;
constexpr double kRatioFull = 30000.0;          // a frequency word's share of the maximum
constexpr int kHighestStation = 247;

// Rounds to the nearest whole number and holds it within a word, so 70000 becomes 65535 and a
// negative value 0 instead of wrapping.
std::uint16_t Clamp16(double value)
{
    return std::uint16_t(std::clamp(std::lround(value), 0L, 65535L));
}
}  // namespace

CSimDriveControl::CSimDriveControl(CSimDrive& drive) : m_drive(drive), m_layout(SimLayout(drive.Series())) {}

std::uint16_t CSimDriveControl::Word(std::uint16_t address) const
{
    return m_drive.Register(address);
}

void CSimDriveControl::Set(std::uint16_t address, std::uint16_t word)
{
    m_drive.SetRegister(address, word);
}

void CSimDriveControl::SetBit(std::uint16_t address, std::uint16_t bit, bool on)
{
    std::uint16_t word = Word(address);
    Set(address, on ? std::uint16_t(word | bit) : std::uint16_t(word & ~bit));
}

void CSimDriveControl::Initialise()
{
    const SimSeriesLayout& l = m_layout;
    if (const SimModel* model = SimFindModel(m_drive.Series(), m_drive.Model()))
        Set(l.capacity, model->capacity);
    // Enter reads this register back to set the station, so it must start with the drive's own
    // address or the first enter command would move the drive.
    if (l.stationAddress)
        Set(l.stationAddress, std::uint16_t(m_drive.Station()));
    // The frequency is in tenths of a hertz and the times in tenths of a second: 600 is 60.0 Hz
    // and 100 is 10.0 s.
    Set(l.maxFrequency, 600);
    Set(l.accelTime, 100);
    Set(l.decelTime, 100);
    // Curve 1 is not the free one, so the V/F points are locked from the start.
    if (l.vfCurve)
        Set(l.vfCurve, 1);
    Set(l.busVoltageWord, SimVoltageClass(m_drive.Model()) == 400 ? 622 : 311);
    // Where the series has the two modes, the drive starts in Program mode, in which CheckWrite
    // accepts the enter command.
    SetDriveMode(false);
}

bool CSimDriveControl::VFPointLocked(const std::string& group, int number) const
{
    // The V/F points Cn-02 to Cn-08 are the drive's own unless the curve is the free one (15).
    return m_layout.vfCurve && group == "Cn" && number >= 2 && number <= 8 &&
           Word(m_layout.vfCurve) != 15;
}

std::uint8_t CSimDriveControl::CheckRead(std::uint16_t first, std::uint16_t count) const
{
    if (!m_layout.controlMode)
        return 0;
    for (unsigned i = 0; i < count; ++i) {
        if (SimHiddenByControlMode(ControlMode(), std::uint16_t(first + i)))
            return SimAddressException(m_drive.Series());
    }
    return 0;
}

// Checks the whole write against the state before it. A control mode or V/F curve set by the same
// write does not count yet, so points that need curve 15 are refused unless the curve was 15
// already.
std::uint8_t CSimDriveControl::CheckWrite(std::uint16_t first, const std::vector<std::uint16_t>& words)
{
    const ESimSeries series = m_drive.Series();
    for (size_t i = 0; i < words.size(); ++i) {
        auto address = std::uint16_t(first + i);
        if (address == m_layout.enter) {
            // Nothing is stored in Drive mode; the command itself is the word 0000.
            if (IsDriveMode())
                return SimRefusalException(series);
            if (words[i] != 0)
                return SimValueException(series);
            continue;
        }
        std::string group;
        int number = 0;
        // Registers that are not parameters, such as the command word, pass here without a further
        // test.
        if (!SimParameterAt(series, address, group, number))
            continue;
        switch (series) {
        case ESimSeries::KR4600:
            // In Drive mode the An and Bn groups stay open to writes; only Sn and Cn are refused.
            if (IsDriveMode() && (group == "Sn" || group == "Cn"))
                return SimRefusalException(series);
            break;
        case ESimSeries::VT4600:
            if (IsDriveMode())
                return SimRefusalException(series);
            break;
        case ESimSeries::DN4600: {
            int mode = ControlMode();
            if (SimHiddenByControlMode(mode, address))
                return SimAddressException(series);
            // The V/F curve is fixed in mode "01", Sn-09 unused in mode "11".
            if (group == "Sn" && ((number == 2 && mode == 1) || (number == 9 && mode == 3)))
                return SimRefusalException(series);
            break;
        }
        case ESimSeries::HL4700: break;
        }
        if (VFPointLocked(group, number))
            return SimRefusalException(series);
    }
    // Start and mode requests act on bits that turn on, and the old words are gone once the write
    // is stored, so they are kept here for AfterWrite.
    m_commandBefore = Word(m_layout.command);
    m_outputBefore = Word(m_layout.output);
    return 0;
}

void CSimDriveControl::AfterWrite(std::uint16_t first, std::uint16_t count)
{
    const SimSeriesLayout& l = m_layout;
    // Registers act in ascending address order, after the whole block is stored, so an earlier one
    // already sees the new words of the later ones.
    for (unsigned i = 0; i < count; ++i) {
        auto address = std::uint16_t(first + i);
        std::string group;
        int number = 0;
        if (address == l.command) {
            ApplyCommand(m_commandBefore, Word(l.command));
        } else if (address == l.output) {
            ApplyOutput(m_outputBefore, Word(l.output));
        } else if (address == l.setPoint) {
            Set(l.setFrequencyWord, Word(l.setPoint));
        } else if (address == l.enter) {
            Enter();
        } else if (SimParameterAt(m_drive.Series(), address, group, number)) {
            // In Drive mode a 4600KR drive takes its frequency commands and times at once.
            if (!(IsDriveMode() && (group == "An" || group == "Bn")))
                m_unconfirmed.insert(address);
        }
    }
}

void CSimDriveControl::Enter()
{
    ++m_nEnters;
    // The enter command settles every parameter written so far, whichever group it belongs to.
    m_unconfirmed.clear();
    // A new station address holds from the enter command on; this answer still goes out from
    // the old one.
    if (m_layout.stationAddress) {
        int station = Word(m_layout.stationAddress);
        // An address of 0 or above 247 is passed over and the drive stays at its present station.
        if (station >= 1 && station <= kHighestStation)
            m_drive.SetStation(station);
    }
}

bool CSimDriveControl::HasDriveMode() const
{
    return m_layout.modeBit != 0;
}

// The polarity of the mode bit depends on the series: where modeBitSetInDriveMode is false, a
// cleared bit means Drive mode. A series without the bit counts as not in Drive mode.
bool CSimDriveControl::IsDriveMode() const
{
    return HasDriveMode() && ((Word(m_layout.status) & m_layout.modeBit) != 0) == m_layout.modeBitSetInDriveMode;
}

void CSimDriveControl::SetDriveMode(bool drive)
{
    // The comparison gives the bit's new value for either polarity: Drive mode on a series whose
    // bit is clear in that mode gives true == false, so the bit is turned off.
    if (HasDriveMode())
        SetBit(m_layout.status, m_layout.modeBit, drive == m_layout.modeBitSetInDriveMode);
}

void CSimDriveControl::ApplyModeRequests(std::uint16_t before, std::uint16_t after)
{
    // A request acts when its bit turns on; nothing turns the bits off again, so a request bit
    // already set asks for nothing. Program mode wins when both turn on at once.
    std::uint16_t raised = after & ~before;
    if (raised & m_layout.programRequestBit)
        SetDriveMode(false);
    else if (raised & m_layout.driveRequestBit)
        SetDriveMode(true);
}

void CSimDriveControl::ApplyCommand(std::uint16_t before, std::uint16_t after)
{
    const SimSeriesLayout& l = m_layout;
    // The reset comes before the run bit is looked at, so one word that resets and newly sets the
    // run bit starts a tripped drive. A run bit held on since before the trip does not restart it.
    if (after & l.resetBit)
        ResetFault();
    // The request bits sit in the command word or in the output word, depending on the series;
    // modeRequests holds the address of the register that counts.
    if (l.driveRequestBit && l.modeRequests == l.command)
        ApplyModeRequests(before, after);
    // The drive starts when it sees its run bit turn on, and stops when the bit is off.
    if (!(after & kRunBit))
        SetBit(l.status, l.runBit, false);
    else if (!(before & kRunBit) && !IsTripped())
        SetBit(l.status, l.runBit, true);
    // A terminal shows on when it is set from outside or by its bit in the command word.
    if (l.inputTerminalWord)
        Set(l.inputTerminalWord, std::uint16_t(m_inputTerminals | (after & l.terminalBits)));
    // No time passes here, but a drive at standstill takes the commanded direction at once, and a
    // ramp time of 0 brings the new speed at once.
    Move(0, true);
}

void CSimDriveControl::ApplyOutput(std::uint16_t before, std::uint16_t after)
{
    const SimSeriesLayout& l = m_layout;
    if (l.driveRequestBit && l.modeRequests == l.output)
        ApplyModeRequests(before, after);
    if (l.outputTerminalWord)
        Set(l.outputTerminalWord, std::uint16_t(after & l.outputBits));
    // The relay's status bit stands for both outputs: when the layout has none, the DO1 bit is not
    // touched either.
    if (l.relayStatusBit) {
        SetBit(l.status, l.relayStatusBit, after & 0x0001);
        SetBit(l.status, l.do1StatusBit, after & 0x0002);
    }
}

void CSimDriveControl::WriteCommand(std::uint16_t word)
{
    // This path does not pass CheckWrite, so the old word is read here instead of relying on
    // m_commandBefore.
    std::uint16_t before = Word(m_layout.command);
    Set(m_layout.command, word);
    ApplyCommand(before, word);
}

void CSimDriveControl::Run(bool reverse)
{
    auto word = std::uint16_t((Word(m_layout.command) & ~(kRunBit | kReverseBit)) | (reverse ? kReverseBit : 0));
    // The word goes out first with the run bit off, because a start needs the bit to turn on. A
    // motor already turning keeps its speed between the two writes as long as a deceleration time
    // is set, since no time passes.
    WriteCommand(word);
    WriteCommand(std::uint16_t(word | kRunBit));
}

void CSimDriveControl::Stop()
{
    WriteCommand(std::uint16_t(Word(m_layout.command) & ~kRunBit));
}

bool CSimDriveControl::IsRunning() const
{
    return (Word(m_layout.status) & m_layout.runBit) != 0;
}

bool CSimDriveControl::IsReverse() const
{
    return (Word(m_layout.status) & m_layout.reverseBit) != 0;
}

int CSimDriveControl::MaxFrequency() const
{
    // From tenths to hundredths of a hertz: 600 gives 6000.
    return Word(m_layout.maxFrequency) * 10;
}

std::uint16_t CSimDriveControl::FrequencyWord(double centiHz) const
{
    if (!m_layout.ratioFrequency)
        return Clamp16(centiHz);
    // With a maximum of 6000, a frequency of 3000 becomes 3000 * 30000 / 6000 = 15000. A maximum
    // of 0 gives 0 instead of a division by zero.
    return MaxFrequency() > 0 ? Clamp16(centiHz * kRatioFull / MaxFrequency()) : 0;
}

double CSimDriveControl::FrequencyOf(std::uint16_t word) const
{
    return m_layout.ratioFrequency ? word * double(MaxFrequency()) / kRatioFull : double(word);
}

void CSimDriveControl::SetSetPoint(int centiHz)
{
    Set(m_layout.setPoint, FrequencyWord(centiHz));
    Set(m_layout.setFrequencyWord, Word(m_layout.setPoint));
}

int CSimDriveControl::SetPoint() const
{
    return int(std::lround(FrequencyOf(Word(m_layout.setPoint))));
}

int CSimDriveControl::OutputFrequency() const
{
    std::uint16_t word = Word(m_layout.outputFrequencyWord);
    // While the register still holds the word last shown, the exact value in m_output is used,
    // free of the word's rounding; a different word was set from outside and is converted.
    return int(std::lround(word == m_outputWord ? m_output : FrequencyOf(word)));
}

double CSimDriveControl::Output()
{
    // A word set from outside is where the motor is now.
    std::uint16_t word = Word(m_layout.outputFrequencyWord);
    // Keeping the unrounded value matters for slow ramps with frequent requests, where each step
    // may be smaller than one unit of the word and would be lost.
    if (word != m_outputWord) {
        m_output = FrequencyOf(word);
        m_outputWord = word;
    }
    return m_output;
}

void CSimDriveControl::Advance(std::uint64_t atMicros)
{
    // The first call, or a clock that went back, only sets the starting point; otherwise the
    // unsigned difference would become a huge time.
    if (!m_bClockStarted || atMicros < m_lastMicros) {
        m_bClockStarted = true;
        m_lastMicros = atMicros;
        return;
    }
    double micros = double(atMicros - m_lastMicros);
    m_lastMicros = atMicros;
    Move(micros, false);
}

// The motor follows the set-point at the rate of the acceleration and deceleration times (each
// from standstill to the maximum frequency); to change direction it first comes to a stand. A
// drive that stands still and is given no command keeps the direction its status shows.
void CSimDriveControl::Move(double micros, bool commanded)
{
    // Reversing from 30 Hz to a set-point of 30 Hz, with a maximum of 60 Hz, 10 s ramps and 8 s to
    // pass: slowing to 0 takes 5 s, the next pass turns the direction bit, and the remaining 3 s
    // bring the output to 6000 * 3 / 10 = 1800, or 18 Hz.
    const SimSeriesLayout& l = m_layout;
    double out = Output();
    const double start = out;
    const double fmax = MaxFrequency();
    // Four passes cover the longest course: slow down, turn, speed up, and find the target
    // reached.
    for (int phase = 0; phase < 4; ++phase) {
        std::uint16_t status = Word(l.status);
        bool wantReverse = (Word(l.command) & kReverseBit) != 0;
        bool reverse = (status & l.reverseBit) != 0;
        if (out <= 0 && wantReverse != reverse && (commanded || (status & l.runBit))) {
            SetBit(l.status, l.reverseBit, wantReverse);
            continue;
        }
        double target = 0;
        // The target stays 0 when the drive is stopped or tripped, and while the motor still turns
        // the wrong way; a set-point above the maximum is cut to it.
        if ((status & l.runBit) && !(status & l.faultBit) && wantReverse == reverse)
            target = std::min<double>(SetPoint(), fmax);
        if (out == target)
            break;
        double rampMicros = Word(target > out ? l.accelTime : l.decelTime) * 100000.0;
        double needed = std::fabs(target - out);
        // A ramp time or maximum of 0 jumps straight to the target, which also avoids dividing by
        // it. Otherwise only the time this ramp used is taken off, leaving the rest for the next
        // pass.
        if (rampMicros <= 0 || fmax <= 0 || fmax * micros / rampMicros >= needed) {
            if (rampMicros > 0 && fmax > 0)
                micros -= needed * rampMicros / fmax;
            out = target;
        } else {
            out += (target > out ? 1 : -1) * fmax * micros / rampMicros;
            break;
        }
    }
    // An unchanged output leaves the measured words alone, so current or voltage words set from
    // outside stay until the speed changes.
    if (out != start)
        ShowOutput(out);
}

void CSimDriveControl::ShowOutput(double centiHz)
{
    const SimSeriesLayout& l = m_layout;
    // The value and its word must be set together; if they differed, Output would take the drive's
    // own word for one set from outside.
    m_output = centiHz;
    m_outputWord = FrequencyWord(centiHz);
    Set(l.outputFrequencyWord, m_outputWord);
    double share = MaxFrequency() > 0 ? std::min(1.0, centiHz / MaxFrequency()) : 0;
    // Feedback is in tenths of a percent of the maximum, so half speed shows 500.
    if (l.speedFeedbackWord)
        Set(l.speedFeedbackWord, Clamp16(share * 1000));
    // A motor without load data draws 30 % of 5.0 A at standstill, 80 % at full speed.
    double rated = Word(l.ratedCurrent) ? Word(l.ratedCurrent) : 50;
    // The current is in tenths of an ampere: 50 at full speed gives 50 * 0.8 = 40, or 4.0 A.
    double current = centiHz > 0 ? rated * (0.3 + 0.5 * share) : 0;
    Set(l.currentWord, Clamp16(current));
    double volts = centiHz > 0 ? (SimVoltageClass(m_drive.Model()) == 400 ? 440 : 220) * share : 0;
    if (l.voltageWord)
        Set(l.voltageWord, Clamp16(volts));
    // The rounded values are multiplied so that the power agrees with the two words shown: 440 and
    // 40 give 17600. A product above 65535 is held there.
    if (l.powerWord)
        Set(l.powerWord, Clamp16(std::lround(volts) * std::lround(current)));
}

void CSimDriveControl::Trip(std::uint16_t faultWord1, std::uint16_t faultWord2)
{
    const SimSeriesLayout& l = m_layout;
    // The run bit goes off with the fault but the command word keeps its own, so after a reset the
    // run command must turn off and on again to start.
    Set(l.status, std::uint16_t((Word(l.status) | l.faultBit) & ~l.runBit));
    // New fault bits join those already shown, and the whole set stays until ResetFault.
    Set(l.faultWord1, std::uint16_t(Word(l.faultWord1) | faultWord1));
    Set(l.faultWord2, std::uint16_t(Word(l.faultWord2) | faultWord2));
    // A trip drops the output to 0 at once, without the deceleration ramp.
    ShowOutput(0);
}

bool CSimDriveControl::IsTripped() const
{
    return (Word(m_layout.status) & m_layout.faultBit) != 0;
}

void CSimDriveControl::ResetFault()
{
    SetBit(m_layout.status, m_layout.faultBit, false);
    Set(m_layout.faultWord1, 0);
    Set(m_layout.faultWord2, 0);
}

void CSimDriveControl::SetInputTerminals(std::uint16_t bits)
{
    // The outside state is kept apart from the register, so a later command word can be merged in
    // without losing it.
    m_inputTerminals = bits & 0x00FF;
    if (m_layout.inputTerminalWord)
        Set(m_layout.inputTerminalWord,
            std::uint16_t(m_inputTerminals | (Word(m_layout.command) & m_layout.terminalBits)));
}

int CSimDriveControl::ControlMode() const
{
    // Only the low two bits count, giving 0 to 3; a series without the register reports 0.
    return m_layout.controlMode ? Word(m_layout.controlMode) & 0x0003 : 0;
}
