#pragma once
// The print dialog of a job: the destination, and all pages or a range from-to.
#include "platform/core/Dialog.h"
#include "platform/gdi/Printer.h"

// Its controls.
enum : UINT {
    IDC_PRINT_DESTINATION = 1088,  // static: the destination's name
    IDC_PRINT_ALL = 1056,          // radio: all pages
    IDC_PRINT_RANGE = 1058,        // radio: the pages from-to
    IDC_PRINT_FROM = 1152,         // edit
    IDC_PRINT_TO = 1153,           // edit
};

class CPrintDialog : public CDialog {
public:
    // nMinPage/nMaxPage bound the range the user may give.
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

    PrinterDevice m_device;
    UINT m_nMinPage;
    UINT m_nMaxPage;
    BOOL m_bRange = FALSE;
    UINT m_nFrom = 1;
    UINT m_nTo = 1;
};
