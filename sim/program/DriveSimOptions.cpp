/*
 * Reads the command line, puts the drives on the bus and collects the links and timed events for
 * the caller. Parse walks the arguments once: stations, links and the delay are handled on the
 * spot, while the other values are queued and applied in a fixed order afterwards, so an option
 * may name a station that is given later. CParser does the work of the station options, and a
 * refusal prints its message and ends the parse. The bus may then be partly set up, so the caller
 * should not go on with it.
 */
#include "DriveSimOptions.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>

#include "sim/SimBus.h"
#include "sim/SimModelCatalog.h"
#include "sim/SimRegisterSettings.h"
#include "sim/SimStationRange.h"

namespace {
// The refusal message and the usage text spell this limit out as 10000, so they have to change
// with it.
constexpr long kLongestDelayMs = 10000;

// Refuses signs, blanks and empty text. The callers' small maxDigits keeps the sum within a long;
// value may hold a partial sum after a failure.
bool ParseDecimal(const std::string& text, size_t maxDigits, long& value)
{
    if (text.empty() || text.size() > maxDigits)
        return false;
    value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool ParseHexWord(const std::string& text, std::uint16_t& word)
{
    if (text.empty() || text.size() > 4)
        return false;
    // Each character is checked first because strtoul alone would also take blanks, a sign or a 0x
    // prefix. With at most four digits the result fits 16 bits, and word is written only on
    // success.
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    word = std::uint16_t(std::strtoul(text.c_str(), nullptr, 16));
    return true;
}

// "30", "30.5" or "30.25" Hz as 0.01 Hz (and seconds as 0.01 s).
bool ParseHertz(const std::string& text, long& centiHz)
{
    size_t point = text.find('.');
    long whole = 0, fraction = 0;
    std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
    // Digits are needed on both sides of a point, so "30." and ".5" are refused. Three whole
    // digits and two decimals make 999.99 the largest value.
    if (!ParseDecimal(text.substr(0, point), 3, whole) || (point != std::string::npos && !ParseDecimal(decimals, 2, fraction)))
        return false;
    // A single decimal stands for tenths: "30.5" gives 3000 + 5 * 10 = 3050, while "30.05" has two
    // and gives 3000 + 5 = 3005.
    centiHz = whole * 100 + (decimals.size() == 1 ? fraction * 10 : fraction);
    return true;
}

// Returns at least one part, even for empty text, so callers may read element 0 without a check.
// Empty parts are kept: "1:" split at the colon gives "1" and "".
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// Applies option values to the drives on a bus it borrows, which must outlive it. A method that
// refuses a value prints the message itself, so its caller only has to stop.
class CParser {
public:
    explicit CParser(CSimBus& bus) : m_bus(bus) {}

    // Puts the drives of one --station on the bus. The series, the model and each station of the
    // range are checked before the first drive is added, so a refused value adds none.
    bool AddStation(const std::string& value)
    {
        std::vector<std::string> parts = Split(value, ':');
        int first = 0, last = 0;
        std::string fault;
        ESimSeries series = ESimSeries::KR4600;
        // The result is kept while fault is looked at first: "0:4600KR" has a fault that says what
        // is wrong with the station, whereas "x:4600KR" has none and gets the general form of the
        // option below.
        const bool stations = SimParseStations(parts[0], first, last, fault);
        if (!fault.empty())
            return Fail("--station " + Quoted(value) + ": " + fault);
        if (parts.size() < 2 || parts.size() > 3 || !stations)
            return Fail("--station " + Quoted(value) +
                        ": give N:SERIES[:MODEL] or FIRST-LAST:SERIES[:MODEL] with stations from 1 to 247");
        if (!ParseSimSeries(parts[1], series))
            return Fail("--station " + Quoted(value) + ": " + Quoted(parts[1]) +
                        " is no series (4600KR, 4600VT, 4600DN or 4700HL)");
        // Drives are added as their options are read, so an overlap with an earlier option shows
        // up here, as with 1-5 followed by 3.
        for (int station = first; station <= last; ++station)
            if (m_bus.Station(station))
                return Fail("--station " + Quoted(value) + ": station " + std::to_string(station) + " is given twice");
        std::string model = parts.size() == 3 ? parts[2] : "";
        // Only a model that was written is looked up. "1:4600KR" skips this and passes an empty
        // model on, but "1:4600KR:" has a third part, though an empty one, and goes through the
        // lookup.
        if (parts.size() == 3 && !SimFindModel(series, model)) {
            std::string models;
            for (const SimModel& m : SimModels(series))
                models += std::string(" ") + m.code;
            return Fail("--station " + Quoted(value) + ": " + Quoted(model) + " is no " + parts[1] +
                        " model; the models of the series are" + models);
        }
        for (int station = first; station <= last; ++station)
            m_bus.AddStation(station, series, model);
        return true;
    }

    // The drives of "N:..." or "FIRST-LAST:..." in an option's value, with the rest of the value
    // after the colon; none after a message.
    std::vector<CSimDrive*> DrivesOf(const std::string& option, const std::string& value, std::string& rest)
    {
        const size_t colon = value.find(':');
        int first = 0, last = 0;
        std::string fault;
        if (colon == std::string::npos || !SimParseStations(value.substr(0, colon), first, last, fault)) {
            Fail(option + " " + Quoted(value) + ": " +
                 (fault.empty() ? "give the stations first, as N:... or FIRST-LAST:..." : fault));
            return {};
        }
        std::vector<CSimDrive*> drives;
        // A parsed range has first <= last, so this loop runs at least once and an empty result
        // can only mean a refusal. The callers rely on that. One station missing from the range
        // refuses the whole option.
        for (int station = first; station <= last; ++station) {
            CSimDrive* drive = m_bus.Station(station);
            if (!drive) {
                Fail(option + " " + Quoted(value) + ": no --station " + std::to_string(station) + " is given");
                return {};
            }
            drives.push_back(drive);
        }
        rest = value.substr(colon + 1);
        return drives;
    }

    // The drive of "N:..." in an option's value, with the rest of the value after the colon.
    CSimDrive* DriveOf(const std::string& option, const std::string& value, std::string& rest)
    {
        size_t colon = value.find(':');
        long station = 0;
        if (colon == std::string::npos || !ParseDecimal(value.substr(0, colon), 3, station)) {
            int first = 0, last = 0;
            std::string fault;
            // The range is parsed only to choose the message. "1-5:DRV" is told that this option
            // takes one station, and so is a range with bad numbers such as "300-400:DRV", because
            // its fault is not empty. Other text gets the plain hint.
            const bool range = colon != std::string::npos && value.find('-') < colon &&
                               (SimParseStations(value.substr(0, colon), first, last, fault) || !fault.empty());
            Fail(option + " " + Quoted(value) +
                 (range ? ": give one station, as N:...; ranges are for --station, --run, --trip-at and --silent-at"
                        : ": give the station first, as N:..."));
            return nullptr;
        }
        // The number has had no range check, only a limit of three digits, so 0 or 999 gets this
        // far and is refused for want of a drive.
        CSimDrive* drive = m_bus.Station(int(station));
        if (!drive)
            Fail(option + " " + Quoted(value) + ": no --station " + value.substr(0, colon) + " is given");
        rest = value.substr(colon + 1);
        return drive;
    }

    bool SetMode(const std::string& value)
    {
        std::string mode;
        CSimDrive* drive = DriveOf("--mode", value, mode);
        if (!drive)
            return false;
        // Asked before the mode text is looked at, so a series without a Drive mode gets this
        // message even when the text is neither DRV nor PRG.
        if (!drive->Control().HasDriveMode())
            return Fail("--mode " + Quoted(value) + ": a " + SimSeriesName(drive->Series()) + " drive has no Drive mode");
        if (mode != "DRV" && mode != "PRG")
            return Fail("--mode " + Quoted(value) + ": the mode is DRV or PRG");
        drive->Control().SetDriveMode(mode == "DRV");
        return true;
    }

    // Sets the set-point of each drive named and starts it. Parse calls this after the register
    // settings and modes are applied, so the maximum frequency is read from the drive as they
    // leave it.
    bool SetRun(const std::string& value)
    {
        std::string rest;
        const std::vector<CSimDrive*> drives = DrivesOf("--run", value, rest);
        if (drives.empty())
            return false;
        std::vector<std::string> parts = Split(rest, ':');
        long centiHz = 0;
        if (parts.size() > 2 || !ParseHertz(parts[0], centiHz) || (parts.size() == 2 && parts[1] != "reverse"))
            return Fail("--run " + Quoted(value) + ": give N:HZ or N:HZ:reverse, HZ with at most two decimals");
        // The drives are all checked before any is started, so one whose maximum is too low leaves
        // the whole range stopped.
        for (CSimDrive* drive : drives) {
            // In 0.01 Hz, like centiHz. The message shows one decimal: 6000 gives 6000 / 100 = 60
            // and 6000 / 10 % 10 = 0, printed as 60.0.
            int highest = drive->Control().MaxFrequency();
            if (centiHz > highest)
                return Fail("--run " + Quoted(value) + ": station " + std::to_string(drive->Station()) + ": " +
                            parts[0] + " Hz is above the drive's maximum frequency of " +
                            std::to_string(highest / 100) + "." + std::to_string(highest / 10 % 10) + " Hz");
        }
        for (CSimDrive* drive : drives) {
            drive->Control().SetSetPoint(int(centiHz));
            // A second part can only be "reverse" by now, so its presence alone gives the
            // direction.
            drive->Control().Run(parts.size() == 2);
        }
        return true;
    }

    // "N:SECONDS:WORD1[,WORD2]": a fault that arises SECONDS after the start.
    bool AddTimedTrip(const std::string& value, std::vector<CDriveSimOptions::TimedEvent>& events)
    {
        std::string rest;
        const std::vector<CSimDrive*> drives = DrivesOf("--trip-at", value, rest);
        if (drives.empty())
            return false;
        const std::vector<std::string> parts = Split(rest, ':');
        long centiSeconds = 0;
        // Without exactly two parts this list stays empty. The test of parts.size() must therefore
        // stay first in the condition below, ahead of the read of words[0].
        std::vector<std::string> words = parts.size() == 2 ? Split(parts[1], ',') : std::vector<std::string>{};
        std::uint16_t first = 0, second = 0;
        if (parts.size() != 2 || !ParseHertz(parts[0], centiSeconds) || words.size() > 2 ||
            !ParseHexWord(words[0], first) || (words.size() == 2 && !ParseHexWord(words[1], second)))
            return Fail("--trip-at " + Quoted(value) +
                        ": give N:SECONDS:WORD1[,WORD2], the fault words in hexadecimal");
        if (!first && !second)
            return Fail("--trip-at " + Quoted(value) + ": a fault needs at least one bit set");
        // Nothing trips yet. An event holds the station number and a delay in microseconds, to
        // which the caller adds its start time. One hundredth of a second is 10000 microseconds,
        // so "20" becomes 2000 and then 20000000.
        for (CSimDrive* drive : drives)
            events.push_back({drive->Station(), std::uint64_t(centiSeconds) * 10000, false, first, second});
        return true;
    }

    // "N:SECONDS": the drive answers nothing from SECONDS after the start on.
    bool AddTimedSilence(const std::string& value, std::vector<CDriveSimOptions::TimedEvent>& events)
    {
        std::string rest;
        const std::vector<CSimDrive*> drives = DrivesOf("--silent-at", value, rest);
        if (drives.empty())
            return false;
        long centiSeconds = 0;
        // All of the rest must be the time, so "12:30:5" is refused: its second colon is no digit.
        if (!ParseHertz(rest, centiSeconds))
            return Fail("--silent-at " + Quoted(value) + ": give N:SECONDS, with at most two decimals");
        // The true marks a silence, for which the caller does not read the two fault words.
        for (CSimDrive* drive : drives)
            events.push_back({drive->Station(), std::uint64_t(centiSeconds) * 10000, true, 0, 0});
        return true;
    }

    // Trips the drive at once, unlike --trip-at. Faults are applied after the runs, so a drive
    // given both --run and --fault has been started before it is tripped.
    bool SetFault(const std::string& value)
    {
        std::string rest;
        CSimDrive* drive = DriveOf("--fault", value, rest);
        if (!drive)
            return false;
        std::vector<std::string> words = Split(rest, ',');
        std::uint16_t first = 0, second = 0;
        if (words.size() > 2 || !ParseHexWord(words[0], first) || (words.size() == 2 && !ParseHexWord(words[1], second)))
            return Fail("--fault " + Quoted(value) + ": give N:WORD1[,WORD2], the fault words in hexadecimal");
        if (!first && !second)
            return Fail("--fault " + Quoted(value) + ": a fault needs at least one bit set");
        drive->Control().Trip(first, second);
        return true;
    }

    // Returns false so that a bool method can refuse with a single return statement. The methods
    // that return drives call it and then return null or an empty list. Parse uses it for its own
    // messages as well.
    bool Fail(const std::string& message)
    {
        std::fprintf(stderr, "parvitune-drivesim: %s\n", message.c_str());
        return false;
    }

private:
    CSimBus& m_bus;
};
}  // namespace

// Returns true when the caller should go on and serve. On false, exitCode is the status to end
// with: 0 after --help, 2 after a refusal.
bool CDriveSimOptions::Parse(int argc, char** argv, CSimBus& bus, int& exitCode)
{
    CParser parser(bus);
    // Values that need their drives to exist wait here until the whole command line is read. Each
    // list keeps the order in which its options were given.
    std::vector<std::string> files, settings, modes, runs, faults, trips, silences;
    // Set in advance so that each refusal below can simply return; only --help and the successful
    // end change it to 0.
    exitCode = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            exitCode = 0;
            return false;
        }
        if (arg == "--quiet") {
            m_bQuiet = true;
            continue;
        }
        // An option that takes a value must be named here and also get a branch in the chain
        // below. Named here alone, it would end up in the last branch and be read as a delay.
        const bool takesValue = arg == "--link" || arg == "--station" || arg == "--regs" || arg == "--reg" ||
                                arg == "--mode" || arg == "--run" || arg == "--fault" || arg == "--delay-ms" ||
                                arg == "--trip-at" || arg == "--silent-at";
        if (!takesValue) {
            parser.Fail("unknown option " + Quoted(arg) + "; see --help");
            return false;
        }
        if (i + 1 >= argc) {
            parser.Fail("option " + arg + " needs a value; see --help");
            return false;
        }
        // The next argument is taken whatever it looks like, so "--link --quiet" makes "--quiet"
        // the path.
        const std::string value = argv[++i];
        if (value.empty())
            return parser.Fail(arg + " \"\": the value is empty; see --help");
        if (arg == "--link") {
            struct stat st {};
            for (const std::string& link : m_links) {
                if (link == value)
                    return parser.Fail("--link " + value + " is given twice");
            }
            // lstat looks at the path itself and does not follow it, so a symbolic link whose
            // target is gone still counts as existing.
            if (lstat(value.c_str(), &st) == 0)
                return parser.Fail("--link " + value + ": the path exists (another simulator's link?); give one that does not");
            m_links.push_back(value);
        } else if (arg == "--station") {
            if (!parser.AddStation(value))
                return false;
        } else if (arg == "--regs") {
            files.push_back(value);
        } else if (arg == "--reg") {
            settings.push_back(value);
        } else if (arg == "--mode") {
            modes.push_back(value);
        } else if (arg == "--run") {
            runs.push_back(value);
        } else if (arg == "--fault") {
            faults.push_back(value);
        } else if (arg == "--trip-at") {
            trips.push_back(value);
        } else if (arg == "--silent-at") {
            silences.push_back(value);
        } else {
            // Only --delay-ms is left here. Five digits are needed to write 10000, and they also
            // admit values up to 99999, which the limit then refuses. The bus takes microseconds,
            // so 3 ms is passed as 3000.
            long ms = 0;
            if (!ParseDecimal(value, 5, ms) || ms > kLongestDelayMs)
                return parser.Fail("--delay-ms " + Quoted(value) + ": give milliseconds from 0 to 10000");
            bus.SetResponseDelayMicros(std::uint64_t(ms) * 1000);
        }
    }
    if (m_links.empty() || bus.Stations().empty()) {
        parser.Fail("give at least one --link and one --station; see --help");
        return false;
    }
    // Stations first, then their words, and the state they start in last.
    std::string error;
    // Files go before the single settings wherever they stand on the command line, so a --reg can
    // replace a word that a file has set.
    for (const std::string& file : files) {
        if (!SimLoadRegisterFile(bus, file, error))
            return parser.Fail("--regs: " + error);
    }
    for (const std::string& setting : settings) {
        if (!SimApplyRegisterSetting(bus, setting, error))
            return parser.Fail("--reg: " + error);
    }
    for (const std::string& mode : modes) {
        if (!parser.SetMode(mode))
            return false;
    }
    for (const std::string& run : runs) {
        if (!parser.SetRun(run))
            return false;
    }
    for (const std::string& fault : faults) {
        if (!parser.SetFault(fault))
            return false;
    }
    // The two loops for timed events change no drive; they add to m_timedEvents, trips before
    // silences.
    for (const std::string& trip : trips) {
        if (!parser.AddTimedTrip(trip, m_timedEvents))
            return false;
    }
    for (const std::string& silence : silences) {
        if (!parser.AddTimedSilence(silence, m_timedEvents))
            return false;
    }
    exitCode = 0;
    return true;
}

// The text repeats by hand limits that the code checks elsewhere, such as stations 1 to 247,
// delays up to 10000 and two decimals, so a change to one of those has to be made here too.
void CDriveSimOptions::PrintUsage(FILE* out)
{
    std::fputs(
        "usage: parvitune-drivesim --link PATH [--link PATH ...] --station N:SERIES[:MODEL] [--station ...]\n"
        "                          [--regs FILE ...] [--reg N:REG=WORD[,WORD...] ...] [--mode N:DRV|PRG]\n"
        "                          [--run N:HZ[:reverse]] [--fault N:WORD1[,WORD2]] [--delay-ms MS] [--quiet]\n"
        "                          [--trip-at N:SECONDS:WORD1[,WORD2]] [--silent-at N:SECONDS]\n"
        "\n"
        "Simulated drives of the series 4600KR, 4600VT, 4600DN and 4700HL, answering as Modbus RTU\n"
        "slaves on pseudo-terminals. Each --link makes a pseudo-terminal reachable at PATH, which must\n"
        "not exist yet; every station answers on every link. The program stays in the foreground and\n"
        "prints each request it serves; SIGINT or SIGTERM ends it and removes the links.\n"
        "\n"
        "  --station N:SERIES[:MODEL]  a drive at station N (1 to 247) of SERIES; MODEL, a model code of\n"
        "                              the series such as QXWKLPZC0050YR, gives the drive that model's\n"
        "                              capacity code (Sn-01, on 4600VT Pn-27). FIRST-LAST in place of N\n"
        "                              (1-31) gives a drive at each station of the range; so do --run,\n"
        "                              --trip-at and --silent-at\n"
        "  --regs FILE                 register settings from FILE, one N:REG=WORD[,WORD...] a line;\n"
        "                              blank lines and lines that start with # are skipped\n"
        "  --reg N:REG=WORD[,WORD...]  sets station N's registers from REG on: REG in hexadecimal (0101\n"
        "                              or 0101H) or a parameter of the series (Sn-01, Pn-27), each WORD\n"
        "                              one to four hexadecimal digits. Files are read before --reg\n"
        "  --mode N:DRV|PRG            starts a 4600KR or 4600VT drive in Drive or program mode\n"
        "  --run N:HZ[:reverse]        the drive runs from the start, towards HZ (at most two decimals)\n"
        "  --fault N:WORD1[,WORD2]     the drive starts in a fault with these bits of its fault words\n"
        "                              (hexadecimal) until a fault reset command\n"
        "  --trip-at N:SECONDS:WORD1[,WORD2]  the drive falls into that fault SECONDS after the start\n"
        "  --silent-at N:SECONDS       the drive answers nothing from SECONDS after the start on\n"
        "  --delay-ms MS               the drives' turnaround before they answer (0 to 10000, default 3)\n"
        "  --quiet                     prints nothing but errors\n"
        "\n"
        "What a drive answers:\n"
        "  03H  read holding registers, 1 to 16 in one request\n"
        "  10H  write multiple registers, 1 to 16 in one request\n"
        "  08H  diagnostics sub-function 0000H: the request comes back as it was\n"
        "  Any other function gets exception 01. A register the drive does not have, or cannot write,\n"
        "  gets exception 02 (4600VT 04); a register count that does not fit, exception 03. A drive in\n"
        "  Drive mode refuses its parameters (4600KR Sn and Cn, 4600VT Pn) and the enter command with\n"
        "  exception 04. 4600KR and 4600DN take Cn-02 to Cn-08 only while Sn-02 is 15, and the 4600DN\n"
        "  control mode (Sn-13) decides which of its parameters it has. The enter command, 0000 written\n"
        "  to 0900H (4600VT 0400H), confirms what was written; a new station address takes effect with\n"
        "  it. A broadcast (station 0) is acted on and never answered.\n"
        "\n"
        "Examples:\n"
        "  parvitune-drivesim --link /tmp/parvitune-com1 --station 1:4600KR:QXWKLPZC0050YR\n"
        "  parvitune-drivesim --link /tmp/parvitune-com1 --station 1:4600KR:QXWKLPZC0050YR --reg 1:Sn-02=000F "
        "--reg 1:0201=0258,0032 --mode 1:DRV\n"
        "  parvitune-drivesim --link /tmp/parvitune-com1 --station 3:4600VT:QXWVLRZE0001YR --station "
        "5:4700HL:QXWHLPZE0050YR --run 5:30.00 --fault 3:0004 --quiet\n"
        "  parvitune-drivesim --link /tmp/parvitune-com1 --station 2:4600DN:QXWDLPZE0030YR --reg 2:Sn-13=0002\n"
        "  parvitune-drivesim --link /tmp/parvitune-com1 --station 1-31:4600KR:QXWKLPZC0050YR --run 1-31:50 "
        "--trip-at 7:20:0004 --silent-at 12:30\n",
        out);
}
