#pragma once
// Where printed pages go. The screen (or a test's virtual printer) installs the printer backend:
// it names the default destination, a PDF file or the system's default printer, lists the
// system's printers, and puts the recorded pages of a job out on a destination. With no backend
// there is no printer.
//
// The destination a job starts at is the one chosen for the run (the print setup, or the print
// dialog of an earlier job), else the backend's default.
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
    // The system's printers by name (GBK), as the dialogs list them.
    virtual std::vector<std::string> GetPrinterNames() = 0;
    // The printer of that name; FALSE when the system has none of that name (any more).
    virtual BOOL GetPrinter(const std::string& strName, PrinterDevice* pDevice) = 0;
    // A PDF file at path (OS encoding) as a destination.
    virtual PrinterDevice GetFileDevice(const std::string& path) = 0;
    // Puts the job's pages out on the device, strDocName (GBK) naming the job; FALSE when that
    // failed, with the system's reason (GBK) in *pstrError where it has one.
    virtual BOOL PrintPages(const PrinterDevice& device, const std::string& strDocName,
                            const std::vector<CRecordedPage>& pages, std::string* pstrError) = 0;
};

// Installs the backend (nullptr: none); returns the previous one. The caller keeps it alive.
// A destination chosen before is forgotten: it was one of the previous backend's.
CPrinterBackend* SetPrinterBackend(CPrinterBackend* pBackend);
CPrinterBackend* GetPrinterBackend();
// The destination a job starts at: the one chosen for the run while the backend still has it,
// else the backend's default; FALSE with none.
BOOL GetDefaultPrinter(PrinterDevice* pDevice);
BOOL HasDefaultPrinter();

// The destination later jobs of this run start at (the print setup's choice, or a print dialog's);
// nullptr forgets the choice, and the backend's default holds again.
void SetChosenPrinter(const PrinterDevice* pDevice);
// The backend's printers by name (none without a backend); the printer of a name; a PDF file.
std::vector<std::string> GetPrinterNames();
BOOL GetNamedPrinter(const std::string& strName, PrinterDevice* pDevice);
PrinterDevice GetFileDevice(const std::string& path);
// A destination as a message names it: the file's path, or the printer's name (GBK).
std::string DescribePrinter(const PrinterDevice& device);

// No destination chosen, as at start.
void ResetPrinterStartState();
