#include "res/ProgramResources.h"

// Add each template here (declare it extern above the table).
extern const DialogTemplate g_dlgParvituneForm;
extern const DialogTemplate g_dlgSnPage, g_dlgCnPage, g_dlgAnPage, g_dlgBnPage, g_dlgOnPage, g_dlgPnPage;
extern const DialogTemplate g_dlgConnect;
extern const DialogTemplate g_dlgConnectAll;
extern const DialogTemplate g_dlgModelSelect;
extern const DialogTemplate g_dlgSingleMonitor;
extern const DialogTemplate g_dlgSelectStation;
extern const DialogTemplate g_dlgStationTitles;
extern const DialogTemplate g_dlgAbout;
extern const DialogTemplate g_dlgReadParams;
extern const DialogTemplate g_dlgReadParamsVT;
extern const DialogTemplate g_dlgTransferProgress;
extern const DialogTemplate g_dlgWriteParams;
extern const DialogTemplate g_dlgWriteParamsVT;
extern const DialogTemplate g_dlgWriteAll;
extern const DialogTemplate g_dlgPrintOptions;
extern const DialogTemplate g_dlgPrintTitle;
extern const DialogTemplate g_dlgPreviewToolbar;
extern const DialogTemplate g_dlgCompareDefaults, g_dlgCompareDocs, g_dlgCompareDrive;

namespace {
const DialogTemplate* const kTemplates[] = {
    nullptr,
    &g_dlgParvituneForm,
    &g_dlgSnPage,
    &g_dlgCnPage,
    &g_dlgAnPage,
    &g_dlgBnPage,
    &g_dlgOnPage,
    &g_dlgPnPage,
    &g_dlgConnect,
    &g_dlgConnectAll,
    &g_dlgModelSelect,
    &g_dlgSingleMonitor,
    &g_dlgSelectStation,
    &g_dlgStationTitles,
    &g_dlgAbout,
    &g_dlgReadParams,
    &g_dlgReadParamsVT,
    &g_dlgTransferProgress,
    &g_dlgWriteParams,
    &g_dlgWriteParamsVT,
    &g_dlgWriteAll,
    &g_dlgPrintOptions,
    &g_dlgPrintTitle,
    &g_dlgPreviewToolbar,
    &g_dlgCompareDefaults,
    &g_dlgCompareDocs,
    &g_dlgCompareDrive,
};
}  // namespace

std::span<const DialogTemplate* const> ProgramDialogTemplates()
{
    return std::span<const DialogTemplate* const>(kTemplates);
}
