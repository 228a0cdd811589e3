#include "platform/test/VirtualPrinter.h"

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

BOOL CVirtualPrinter::PrintPages(const PrinterDevice& device, const std::string& strDocName,
                                 const std::vector<CRecordedPage>& pages)
{
    if (m_bFail || !m_bPresent)
        return FALSE;
    m_jobs.push_back(Job{device, strDocName, pages});
    return TRUE;
}
