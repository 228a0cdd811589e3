#pragma once
// Printing on Qt's devices: the recorded pages of the layer's device context replayed onto the
// default CUPS printer (QPrinter), a PDF file (QPdfWriter) or the preview window, each text at its
// point and stretched to the width of the font model, so that all three agree with the record.
#include <QFont>
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Printer.h"

class QPainter;

// Draws the page on a painter whose unit is 0.1 mm, the printable area's corner at (0, 0) and y
// going down; clipped to the printable area. bScreen draws lines one screen pixel wide.
void ReplayPage(QPainter& painter, const CRecordedPage& page, const PrinterDevice& device, bool bScreen);
// The face that draws a run of a recorded font: the Chinese face for double-byte runs.
QFont ReplayFont(const LOGFONT& lf, bool bChinese);

// The file target, if any: PARVITUNE_PRINT_FILE, else the settings' entry (section "Print",
// entry "File"). A path in the OS encoding; empty for none.
std::string PrintFileTarget();
// A4 with the 200 x 287 mm printable area in its middle.
PrinterDevice PdfFileDevice(const std::string& path);
// Writes the pages to a PDF file (A4, fonts embedded). False when the file could not be written,
// with the system's reason (GBK) in *pstrError: a folder, a missing folder, a file without write
// permission (refused even where the user could override it), a full disk. A file that could not
// be written keeps what it held (or is not there, if it was not).
bool WritePdf(const PrinterDevice& device, const std::string& strDocName, const std::vector<CRecordedPage>& pages,
              std::string* pstrError = nullptr);
// The bytes of a file written as WritePdf writes it: over what the file held, in place, the room
// taken first; false with the reason as WritePdf gives it.
bool WriteFileInPlace(const std::string& path, const char* pData, size_t nSize, std::string* pstrError);

// The destinations of the program: the file target in place of the printer when one is named,
// else the system's default printer as CUPS chooses it (PRINTER, CUPS_SERVER, lpoptions).
class CQtPrinterBackend : public CPrinterBackend {
public:
    BOOL GetDefaultPrinter(PrinterDevice* pDevice) override;
    // The CUPS destinations.
    std::vector<std::string> GetPrinterNames() override;
    BOOL GetPrinter(const std::string& strName, PrinterDevice* pDevice) override;
    PrinterDevice GetFileDevice(const std::string& path) override { return PdfFileDevice(path); }
    BOOL PrintPages(const PrinterDevice& device, const std::string& strDocName,
                    const std::vector<CRecordedPage>& pages, std::string* pstrError) override;
};
