/*
 * Puts the process-wide state back to its start values by calling the reset of each module listed
 * here, one after the other. A module that gains such state needs its own call here, or its values
 * outlast the reset.
 */
#include "app/ProcessState.h"

#include "app/HyperLink.h"
#include "state/ConnectionState.h"
#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "state/ParamFile.h"
#include "state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/SerialSettings.h"
#include "pages/ListGridCtrl.h"
#include "platform/gdi/Printer.h"

void ResetProcessState()
{
    ResetDocumentStartState();
    ResetConnectionStartState();
    ResetMainFrameStartState();
    ResetParameterStoreStartState();
    ResetParamFileStartState();
    ResetSerialSettingsStartState();
    ResetMonitorValuesStartState();
    ResetLinkStartState();
    ResetListGridStartState();
    ResetHyperLinkStartState();
    // The destination chosen in the print setup lasts for the run.
    ResetPrinterStartState();
}
