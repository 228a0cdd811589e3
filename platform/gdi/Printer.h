#pragma once
// Where printed pages go. The screen (or a test's virtual printer) installs the printer backend:
// it names the default destination, a PDF file or the system's default printer, and puts the
// recorded pages of a job out on it. With no backend there is no printer.
#include <string>
#include <vector>

#include "platform/core/Types.h"

struct CRecordedPage;

struct PrinterDevice {
    std::string strName;   // shown in the print dialog (GBK)
    BOOL bFile = FALSE;    // a PDF file target rather than a printer
    std::string strPath;   // the file target's path (OS encoding)
    // The printable area in whole millimetres (HORZSIZE, VERTSIZE), and where it lies on the sheet.
    int nHorzSizeMM = 200;
    int nVertSizeMM = 287;
    int nPaperWidthMM = 210;
    int nPaperHeightMM = 297;
    int nOffsetXMM = 5;
    int nOffsetYMM = 5;
    // Every font's tmHeight on this device (ascent and descent in the model's proportion);
    // 0 keeps the font model's own. Test printers set it to reproduce worked pages.
    LONG nTmHeight = 0;
};

class CPrinterBackend {
public:
    virtual ~CPrinterBackend() = default;
    // The default destination; FALSE when there is none (no file target, no default printer).
    virtual BOOL GetDefaultPrinter(PrinterDevice* pDevice) = 0;
    // Puts the job's pages out on the device, strDocName (GBK) naming the job; FALSE when that failed.
    virtual BOOL PrintPages(const PrinterDevice& device, const std::string& strDocName,
                            const std::vector<CRecordedPage>& pages) = 0;
};

// Installs the backend (nullptr: none); returns the previous one. The caller keeps it alive.
CPrinterBackend* SetPrinterBackend(CPrinterBackend* pBackend);
CPrinterBackend* GetPrinterBackend();
// The default destination by the installed backend; FALSE with none.
BOOL GetDefaultPrinter(PrinterDevice* pDevice);
BOOL HasDefaultPrinter();
