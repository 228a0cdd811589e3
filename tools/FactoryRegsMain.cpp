// parvitune-factoryregs STATIONS:SERIES:MODEL ...: the register settings of drives that hold the
// factory defaults of their model, for the drive simulator's --regs: each default of the
// parameter tables encoded by the program's own encoder, one "N:Sn-01=0032" line per parameter a
// read of the drive takes (what no read takes, the drive need not have); the station-address
// parameter holds the station itself, so that the drive answers where it is. STATIONS is one
// station or a range, read as the simulator reads its --station.
#include <cstdio>
#include <string>
#include <vector>

#include "pages/ModelCatalog.h"
#include "pages/ParameterEncoder.h"
#include "pages/ParameterRegisters.h"
#include "pages/ParameterTable.h"
#include "sim/SimStationRange.h"
#include "transfer/GroupReadPlans.h"

namespace {
void PrintUsage(FILE* out)
{
    std::fputs("usage: parvitune-factoryregs STATIONS:SERIES:MODEL ...\n"
               "  Prints drive simulator register settings (parvitune-drivesim --regs) of drives that hold\n"
               "  the factory defaults of their model: STATIONS a station from 1 to 247 or a range of them\n"
               "  (FIRST-LAST, a drive at each), SERIES 4600KR, 4600VT, 4600DN or 4700HL, MODEL one of the\n"
               "  series' model codes (e.g. 1:4600KR:QXWKLPZC0050YR, 1-31:4600KR:QXWKLPZC0050YR).\n",
               out);
}

// The context the defaults follow: the model, its capacity code, and the defaults of the
// parameters that choose other defaults (4600DN Sn-13, 4600KR Sn-61 and Cn-34), settled by a
// second pass over the tables.
DriveContext FactoryContext(DriveSeries nSeries, const std::string& strModel)
{
    DriveContext ctx;
    ctx.nSeries = nSeries;
    ctx.strModel = strModel;
    ctx.strSn01 = ModelCatalog::GetCapacityCode(nSeries, strModel);
    for (int nPass = 0; nPass < 2 && nSeries != SERIES_4600VT; ++nPass) {
        const std::vector<std::string> sn = GetDefaultTexts(ctx, GROUP_SN);
        const std::vector<std::string> cn = GetDefaultTexts(ctx, GROUP_CN);
        auto at = [](const std::vector<std::string>& texts, int nNumber) {
            return nNumber - 1 < int(texts.size()) ? texts[size_t(nNumber - 1)] : std::string();
        };
        ctx.strSn13 = at(sn, 13);
        ctx.strSn61 = at(sn, 61);
        ctx.strCn34 = at(cn, 34);
    }
    return ctx;
}

// The settings of one drive.
void PrintDrive(int nStation, DriveSeries nSeries, const std::string& strModel)
{
    const DriveContext ctx = FactoryContext(nSeries, strModel);
    const ParameterId address = StationAddressParameter(nSeries);
    for (int g = 0; g < GROUP_COUNT; ++g) {
        const auto nGroup = ParameterGroup(g);
        // The plans of control mode "00" read every parameter a 4600DN drive has.
        const GroupReadPlan* pPlan = FindGroupReadPlan(nSeries, nGroup, "00");
        if (!pPlan)
            continue;
        const std::vector<std::string> defaults = GetDefaultTexts(ctx, nGroup);
        for (const ReadRequest& request : ExpandReadPlan(*pPlan)) {
            for (int i = request.nFirst; i < request.nFirst + request.nCount; ++i) {
                const ParameterId id = ParameterId::FromIndex(nGroup, i);
                std::string strText = i < int(defaults.size()) ? defaults[size_t(i)] : "";
                if (id == address)
                    strText = std::to_string(nStation);
                const ParameterEncoding word = EncodeParameterValue(strText, i, GroupKey(nGroup), ctx);
                if (word.IsEncoded())
                    std::printf("%d:%s=%s\n", nStation, id.Code().c_str(), word.strWord.c_str());
            }
        }
    }
}

// The settings of the drives an argument names; false with a message for one that names none.
bool PrintDrives(const std::string& strDrives)
{
    const size_t p1 = strDrives.find(':');
    const size_t p2 = p1 == std::string::npos ? p1 : strDrives.find(':', p1 + 1);
    if (p2 == std::string::npos) {
        std::fprintf(stderr, "parvitune-factoryregs: \"%s\": give STATIONS:SERIES:MODEL\n", strDrives.c_str());
        return false;
    }
    int nFirst = 0, nLast = 0;
    std::string strFault;
    const bool bStations = SimParseStations(strDrives.substr(0, p1), nFirst, nLast, strFault);
    if (!strFault.empty()) {
        std::fprintf(stderr, "parvitune-factoryregs: \"%s\": %s\n", strDrives.c_str(), strFault.c_str());
        return false;
    }
    const std::string strModel = strDrives.substr(p2 + 1);
    const DriveSeries nSeries = SeriesFromText(strDrives.substr(p1 + 1, p2 - p1 - 1));
    if (!bStations || nSeries == SERIES_NONE || ModelCatalog::FindModel(nSeries, strModel) < 0) {
        std::fprintf(stderr, "parvitune-factoryregs: \"%s\": no such station, series or model\n", strDrives.c_str());
        return false;
    }
    for (int nStation = nFirst; nStation <= nLast; ++nStation)
        PrintDrive(nStation, nSeries, strModel);
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (!PrintDrives(argv[i]))
            return 2;
    }
    return 0;
}
