/*
 * Keeps printed output in memory for tests to inspect. One device record describes the default
 * printer, and its settings are copied for added printers and PDF files, so a change of page size
 * reaches all devices fetched later. PrintPages checks the destination again by name before it
 * stores a job.
 */
#include "platform/test/VirtualPrinter.h"

#include <algorithm>

#include "platform/sys/Gbk.h"

CVirtualPrinter::CVirtualPrinter()
{
    m_device.strName = "Virtual Printer";
}

void CVirtualPrinter::SetPageSize(int nHorzSizeMM, int nVertSizeMM)
{
    m_device.nHorzSizeMM = nHorzSizeMM;
    m_device.nVertSizeMM = nVertSizeMM;
}

const std::vector<CRecordedPage>& CVirtualPrinter::LastPages() const
{
    // Gives the reference something to point at before the first job. Otherwise it points into the
    // job list, so it must not be kept across another print.
    static const std::vector<CRecordedPage> none;
    return m_jobs.empty() ? none : m_jobs.back().pages;
}

BOOL CVirtualPrinter::GetDefaultPrinter(PrinterDevice* pDevice)
{
    if (!m_bPresent)
        return FALSE;
    *pDevice = m_device;
    return TRUE;
}

void CVirtualPrinter::AddPrinter(const std::string& strName)
{
    if (std::find(m_others.begin(), m_others.end(), strName) == m_others.end())
        m_others.push_back(strName);
}

void CVirtualPrinter::RemovePrinter(const std::string& strName)
{
    m_others.erase(std::remove(m_others.begin(), m_others.end(), strName), m_others.end());
}

std::vector<std::string> CVirtualPrinter::GetPrinterNames()
{
    std::vector<std::string> names;
    if (m_bPresent)
        names.push_back(m_device.strName);
    names.insert(names.end(), m_others.begin(), m_others.end());
    return names;
}

// Added printers are found even while the default one is absent.
BOOL CVirtualPrinter::GetPrinter(const std::string& strName, PrinterDevice* pDevice)
{
    if (m_bPresent && strName == m_device.strName) {
        *pDevice = m_device;
        return TRUE;
    }
    if (std::find(m_others.begin(), m_others.end(), strName) == m_others.end())
        return FALSE;
    *pDevice = m_device;
    pDevice->strName = strName;
    return TRUE;
}

PrinterDevice CVirtualPrinter::GetFileDevice(const std::string& path)
{
    PrinterDevice device = m_device;
    device.bFile = TRUE;
    device.strPath = path;
    device.strName = Utf8ToGbk(path);
    return device;
}

BOOL CVirtualPrinter::PrintPages(const PrinterDevice& device, const std::string& strDocName,
                                 const std::vector<CRecordedPage>& pages, std::string* pstrError)
{
    // A printer that is not there (any more) takes nothing; a file always can be written here.
    PrinterDevice there;
    // A device fetched before its printer was removed is refused here, with an empty error text. A
    // file skips this check but still fails when failing output is set, and then the set reason is
    // returned.
    const BOOL bThere = device.bFile || GetPrinter(device.strName, &there);
    if (m_bFail || !bThere) {
        if (pstrError)
            *pstrError = m_bFail ? m_strFailReason : std::string();
        return FALSE;
    }
    m_jobs.push_back(Job{device, strDocName, pages});
    return TRUE;
}
