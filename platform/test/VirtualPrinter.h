#pragma once
// The tests' printer: the default destination while a test driver exists. It can be there or
// not, has a printable size (A4's 200 x 287 mm unless set) and a settable tmHeight, and keeps
// the recorded pages of every job put out on it, on another printer added beside it, or on a PDF
// file (written nowhere: the job records its device).
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Printer.h"

class CVirtualPrinter : public CPrinterBackend {
public:
    CVirtualPrinter();

    void SetPresent(BOOL bPresent) { m_bPresent = bPresent; }
    BOOL IsPresent() const { return m_bPresent; }
    // The printable area in whole millimetres.
    void SetPageSize(int nHorzSizeMM, int nVertSizeMM);
    // Every font's tmHeight (0: the font model's).
    void SetTmHeight(LONG nTmHeight) { m_device.nTmHeight = nTmHeight; }
    // The next outputs fail (as a printer that went away), with the system's reason (GBK).
    void SetFailOutput(BOOL bFail, const std::string& strReason = std::string())
    {
        m_bFail = bFail;
        m_strFailReason = strReason;
    }
    // Another printer of the system, listed after the default one, with the default's sizes;
    // RemovePrinter takes it away again.
    void AddPrinter(const std::string& strName);
    void RemovePrinter(const std::string& strName);
    PrinterDevice& Device() { return m_device; }

    struct Job {
        PrinterDevice device;
        std::string strDocName;  // GBK
        std::vector<CRecordedPage> pages;
    };
    const std::vector<Job>& Jobs() const { return m_jobs; }
    // The last job's pages (empty before the first).
    const std::vector<CRecordedPage>& LastPages() const;

    BOOL GetDefaultPrinter(PrinterDevice* pDevice) override;
    std::vector<std::string> GetPrinterNames() override;
    BOOL GetPrinter(const std::string& strName, PrinterDevice* pDevice) override;
    PrinterDevice GetFileDevice(const std::string& path) override;
    BOOL PrintPages(const PrinterDevice& device, const std::string& strDocName,
                    const std::vector<CRecordedPage>& pages, std::string* pstrError) override;

private:
    BOOL m_bPresent = TRUE;
    BOOL m_bFail = FALSE;
    std::string m_strFailReason;
    PrinterDevice m_device;
    std::vector<std::string> m_others;
    std::vector<Job> m_jobs;
};
