#pragma once
// The print layer's dialogs. Both have the destination part: the system's printers and a PDF file
// (a name typed or browsed for) in one list, starting at the destination a job would start at.
// The print dialog of a job adds all pages or a range from-to; the print setup (the framework's
// command ID_FILE_PRINT_SETUP) is the destination part alone. What either dialog chooses is kept
// for the next jobs of the run (SetChosenPrinter).
#include <string>
#include <vector>

#include "platform/core/Dialog.h"
#include "platform/gdi/Printer.h"

// Their controls.
enum : UINT {
    IDC_PRINT_DESTINATION = 1088,  // combo box: the printers, then the PDF file
    IDC_PRINT_FILE_NAME = 1089,    // edit: the PDF file's path, while the file is chosen
    IDC_PRINT_BROWSE = 1090,       // button: a save dialog for the PDF file
    IDC_PRINT_ALL = 1056,          // radio: all pages
    IDC_PRINT_RANGE = 1058,        // radio: the pages from-to
    IDC_PRINT_FROM = 1152,         // edit
    IDC_PRINT_TO = 1153,           // edit
};

// The print setup's template.
#define AFX_IDD_PRINTSETUP 28681

// The destination list's entry of the PDF file.
extern const char* const PRINT_FILE_ENTRY;  // "PDF 文件"

// What both dialogs share: the destination part, filled from a device and read back on OK.
class CPrintDestinationDialog : public CDialog {
public:
    // The destination the dialog chose, after OK.
    const PrinterDevice& GetDevice() const { return m_device; }

protected:
    CPrintDestinationDialog(UINT nIDTemplate, const PrinterDevice& device, CWnd* pParent);

    // Fills the list (the printers, then the PDF file) and selects the device's entry.
    void InitDestination();
    // The list's and the browse button's commands; TRUE when it was one of them.
    BOOL OnDestinationCommand(WPARAM wParam);
    // The chosen entry as a device; FALSE (after a message, the focus on the culprit) when the
    // file has no name or the printer has gone.
    BOOL TakeDestination();

    PrinterDevice m_device;

private:
    BOOL IsFileChosen() const;
    void EnableFileName();
    void Browse();
};

class CPrintDialog : public CPrintDestinationDialog {
public:
    // device: where the job would start; nMinPage/nMaxPage bound the range the user may give.
    CPrintDialog(const PrinterDevice& device, UINT nMinPage, UINT nMaxPage, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // After OK.
    BOOL PrintRange() const { return m_bRange; }
    UINT GetFromPage() const { return m_nFrom; }
    UINT GetToPage() const { return m_nTo; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void EnableRange();

    UINT m_nMinPage;
    UINT m_nMaxPage;
    BOOL m_bRange = FALSE;
    UINT m_nFrom = 1;
    UINT m_nTo = 1;
};

class CPrintSetupDialog : public CPrintDestinationDialog {
public:
    explicit CPrintSetupDialog(const PrinterDevice& device, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The framework's print setup (ID_FILE_PRINT_SETUP): the dialog over pParent, starting at the
// destination a job would start at; on OK its choice is where the next jobs of the run start.
// TRUE when the user chose (OK).
BOOL DoPrintSetup(CWnd* pParent);
