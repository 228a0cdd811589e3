/*
 * Checks the program's model detection against the simulated drives. For each of four series the
 * test compares the two model lists in order, then builds a drive per model, formats its capacity
 * word through the link and expects the catalog to lead back to the same code. g_strSeries is
 * global, so the process state is reset before and after.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "comm/ModbusLink.h"
#include "pages/ModelCatalog.h"
#include "sim/SimBus.h"
#include "sim/SimModelCatalog.h"

// The simulated drives keep their own model list; the program's detection must find every model
// from the capacity words a drive of that model holds.
TEST(SimAgainstSystem, EveryModelIsDetectedFromItsCapacityWords)
{
    ResetProcessState();
    CModbusLink link;
    for (ESimSeries series : {ESimSeries::KR4600, ESimSeries::VT4600, ESimSeries::DN4600, ESimSeries::HL4700}) {
        const std::string name = SimSeriesName(series);
        SCOPED_TRACE(name);
        g_strSeries = name;
        std::vector<std::string> codes;
        for (const SimModel& model : SimModels(series))
            codes.push_back(model.code);
        EXPECT_EQ(codes, ModelCatalog::GetModels(SeriesFromText(name)));

        for (const std::string& code : codes) {
            SCOPED_TRACE(code);
            CSimDrive drive(1, series, code);
            const bool vt = series == ESimSeries::VT4600;
            // Sn numbers start at 1 but the index given to the link starts at 0: Sn-01 goes in as
            // 0, Sn-61 as 60. Pn starts at 0, so Pn-27 stays 27.
            const std::string capacity = link.FormatRegisterValue(drive.Parameter(vt ? "Pn" : "Sn", vt ? 27 : 1),
                                                                  vt ? 27 : 0, vt ? "Pn" : "Sn");
            if (series == ESimSeries::DN4600) {
                EXPECT_EQ(capacity, ModelCatalog::GetCapacityCode(SeriesFromText(name), code));
                continue;
            }
            const std::string loadFlag =
                series == ESimSeries::KR4600 ? link.FormatRegisterValue(drive.Parameter("Sn", 61), 60, "Sn") : "";
            std::string detected;
            EXPECT_EQ(ModelCatalog::IdentifyModel(SeriesFromText(name), capacity, loadFlag, detected), 1);
            EXPECT_EQ(detected, code);
        }
    }
    ResetProcessState();
}
