#pragma once
// The floor of a job's wall time on the link: the fixed waits of the requests the drive simulator
// program logged ("time link HEX ... -> reply"), each by the wait the link takes after it.
#include <istream>
#include <sstream>
#include <string>
#include <vector>

// The fixed wait after a request: reads by their register count, writes, and the diagnostic probe.
inline int FixedWaitMs(const std::vector<unsigned>& frame)
{
    if (frame.size() < 6)
        return 0;
    switch (frame[1]) {
    case 0x03:
        switch (frame[4] << 8 | frame[5]) {
        case 1: return 250;
        case 12: return 430;
        case 16: return 530;
        default: return 370;
        }
    case 0x06:
    case 0x10: return 360;
    case 0x08: return 250;
    default: return 0;
    }
}

// The sum of the fixed waits of the requests the simulator logged ("time link HEX ... -> reply").
inline double LoggedWaitMs(const std::string& strLog, int& nRequests)
{
    double total = 0;
    nRequests = 0;
    std::istringstream lines(strLog);
    for (std::string strLine; std::getline(lines, strLine);) {
        const size_t nArrow = strLine.find(" -> ");
        if (nArrow == std::string::npos)
            continue;
        std::istringstream words(strLine.substr(0, nArrow));
        std::string strTime, strLink, strByte;
        words >> strTime >> strLink;
        std::vector<unsigned> frame;
        while (words >> strByte)
            frame.push_back(unsigned(std::stoul(strByte, nullptr, 16)));
        if (frame.empty())
            continue;  // the link's own line ("path -> pty")
        total += FixedWaitMs(frame);
        ++nRequests;
    }
    return total;
}

