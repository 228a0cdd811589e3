#include "platform/gdi/Printer.h"

#include <optional>

#include "platform/sys/Gbk.h"

namespace {
CPrinterBackend* g_pBackend = nullptr;

// Who the chosen destination is: a printer by its name or a file by its path. Its sizes are asked
// of the backend at every job, as the printer may have changed meanwhile.
struct ChosenPrinter {
    BOOL bFile = FALSE;
    std::string strName;
    std::string strPath;
};
std::optional<ChosenPrinter> g_chosen;
}  // namespace

CPrinterBackend* SetPrinterBackend(CPrinterBackend* pBackend)
{
    CPrinterBackend* pPrevious = g_pBackend;
    g_pBackend = pBackend;
    g_chosen.reset();
    return pPrevious;
}

CPrinterBackend* GetPrinterBackend()
{
    return g_pBackend;
}

BOOL GetDefaultPrinter(PrinterDevice* pDevice)
{
    if (!g_pBackend)
        return FALSE;
    PrinterDevice device;
    BOOL bFound = FALSE;
    if (g_chosen && g_chosen->bFile) {
        device = g_pBackend->GetFileDevice(g_chosen->strPath);
        bFound = TRUE;
    } else if (g_chosen) {
        bFound = g_pBackend->GetPrinter(g_chosen->strName, &device);
    }
    // A chosen printer that has gone leaves the default.
    if (!bFound && !g_pBackend->GetDefaultPrinter(&device))
        return FALSE;
    if (pDevice)
        *pDevice = device;
    return TRUE;
}

BOOL HasDefaultPrinter()
{
    return GetDefaultPrinter(nullptr);
}

void SetChosenPrinter(const PrinterDevice* pDevice)
{
    if (!pDevice) {
        g_chosen.reset();
        return;
    }
    g_chosen = ChosenPrinter{pDevice->bFile, pDevice->strName, pDevice->strPath};
}

std::vector<std::string> GetPrinterNames()
{
    return g_pBackend ? g_pBackend->GetPrinterNames() : std::vector<std::string>();
}

BOOL GetNamedPrinter(const std::string& strName, PrinterDevice* pDevice)
{
    PrinterDevice device;
    if (!g_pBackend || !g_pBackend->GetPrinter(strName, &device))
        return FALSE;
    if (pDevice)
        *pDevice = device;
    return TRUE;
}

PrinterDevice GetFileDevice(const std::string& path)
{
    if (g_pBackend)
        return g_pBackend->GetFileDevice(path);
    PrinterDevice device;
    device.bFile = TRUE;
    device.strPath = path;
    device.strName = Utf8ToGbk(path);
    return device;
}

std::string DescribePrinter(const PrinterDevice& device)
{
    return device.bFile ? Utf8ToGbk(device.strPath) : device.strName;
}

void ResetPrinterStartState()
{
    g_chosen.reset();
}
