#include "platform/gdi/Printer.h"

namespace {
CPrinterBackend* g_pBackend = nullptr;
}  // namespace

CPrinterBackend* SetPrinterBackend(CPrinterBackend* pBackend)
{
    CPrinterBackend* pPrevious = g_pBackend;
    g_pBackend = pBackend;
    return pPrevious;
}

CPrinterBackend* GetPrinterBackend()
{
    return g_pBackend;
}

BOOL GetDefaultPrinter(PrinterDevice* pDevice)
{
    PrinterDevice device;
    if (!g_pBackend || !g_pBackend->GetDefaultPrinter(&device))
        return FALSE;
    if (pDevice)
        *pDevice = device;
    return TRUE;
}

BOOL HasDefaultPrinter()
{
    return GetDefaultPrinter(nullptr);
}
