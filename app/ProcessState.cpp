#include "app/ProcessState.h"

#include "app/HyperLink.h"
#include "app/state/ConnectionState.h"
#include "app/state/DocumentState.h"
#include "app/state/MainFrameState.h"
#include "app/state/ParamFile.h"
#include "app/state/ParameterStore.h"
#include "comm/ModbusLink.h"
#include "comm/MonitorValues.h"
#include "comm/SerialSettings.h"
#include "pages/ListGridCtrl.h"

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
}
