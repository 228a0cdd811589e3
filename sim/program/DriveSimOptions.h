#pragma once
// The drive simulator's command line: the links to make, the drives to start and the state they
// start in, and the help that describes them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CSimBus;

class CDriveSimOptions {
public:
    // Reads the arguments and starts the drives on the bus. false when the program is to end at
    // once with exitCode: 0 after --help, 2 after a bad argument, whose message has been printed.
    bool Parse(int argc, char** argv, CSimBus& bus, int& exitCode);

    static void PrintUsage(FILE* out);

    // A fault or a silence of a drive some time after the start.
    struct TimedEvent {
        int nStation;
        std::uint64_t afterMicros;
        bool bSilence;
        std::uint16_t faultWord1, faultWord2;
    };

    std::vector<std::string> m_links;
    std::vector<TimedEvent> m_timedEvents;
    bool m_bQuiet = false;
};
