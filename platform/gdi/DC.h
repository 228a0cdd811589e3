#pragma once
// The device context of printing and of the print preview. It draws nothing itself: it records
// every page in 0.1 mm units (the printable area's top-left corner is the origin, y runs up), and
// the screen replays the recording onto the printer, a PDF file or the preview window, so the
// three always agree. Text is measured by the fixed font model (FontMetrics.h), never by fonts
// installed on the machine.
//
//   pDC->SetMapMode(MM_LOMETRIC);
//   const int nWidth = pDC->GetDeviceCaps(HORZSIZE) * 10;
//   CFont* pOld = pDC->SelectObject(&font);
//   pDC->SetTextAlign(TA_LEFT | TA_TOP);
//   pDC->TextOut(40, -41, strText);      // GBK bytes
//   pDC->MoveTo(40, -80); pDC->LineTo(1960, -80);
//   pDC->SelectObject(pOld);
#include <string>
#include <vector>

#include "platform/core/LogFont.h"
#include "platform/core/Rect.h"
#include "platform/gdi/Printer.h"

// Mapping modes: MM_TEXT counts device pixels (y down), MM_LOMETRIC 0.1 mm (y up).
enum : int { MM_TEXT = 1, MM_LOMETRIC = 2 };

// GetDeviceCaps indexes.
enum : int {
    HORZSIZE = 4,      // printable width, mm
    VERTSIZE = 6,      // printable height, mm
    HORZRES = 8,       // printable width, pixels
    VERTRES = 10,      // printable height, pixels
    LOGPIXELSX = 88,   // pixels per inch
    LOGPIXELSY = 90,
    PHYSICALWIDTH = 110,    // the sheet, pixels
    PHYSICALHEIGHT = 111,
    PHYSICALOFFSETX = 112,  // the printable area's corner on the sheet, pixels
    PHYSICALOFFSETY = 113,
};

// Text alignment: one horizontal and one vertical choice.
enum : UINT {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};

// CreateFont's choices the program names.
enum : int {
    FW_NORMAL = 400,
    FW_BOLD = 700,
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    GB2312_CHARSET = 134,
    OUT_DEFAULT_PRECIS = 0,
    CLIP_DEFAULT_PRECIS = 0,
    DEFAULT_QUALITY = 0,
    DEFAULT_PITCH = 0,
    FIXED_PITCH = 1,
    VARIABLE_PITCH = 2,
    FF_DONTCARE = 0x00,
    FF_ROMAN = 0x10,
    FF_SWISS = 0x20,
    FF_MODERN = 0x30,
};

// Metrics of the selected font, in logical units.
struct TEXTMETRIC {
    LONG tmHeight = 0;   // ascent + descent
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
};

// A font: a LOGFONT by another name. Selecting one into a DC copies it, so the object may go
// before the DC does.
class CFont {
public:
    CFont() = default;
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, const char* lpszFacename);
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL DeleteObject();
    // Whether the font was created (and not deleted).
    BOOL IsCreated() const { return m_bCreated; }
    const LOGFONT& GetLogFont() const { return m_lf; }
    int GetLogFont(LOGFONT* pLogFont) const;

private:
    LOGFONT m_lf;
    BOOL m_bCreated = FALSE;
};

// One thing drawn on a recorded page.
struct CRecordedItem {
    enum Kind { Text, Line } kind = Text;
    int x = 0, y = 0;    // text: the reference point; line: the start (0.1 mm, y up)
    int x2 = 0, y2 = 0;  // line: the end
    // Text only:
    std::string text;    // GBK bytes as drawn
    UINT nAlign = 0;     // TA_ flags at the time
    LOGFONT font;        // the font selected at the time (the logical font, in 0.1 mm)
    int nLeft = 0;       // the text's box by the font model: left edge, top edge, width, ascent
    int nTop = 0;
    int nWidth = 0;
    int nAscent = 0;
    int nHeight = 0;
};

struct CRecordedPage {
    std::vector<CRecordedItem> items;  // in drawing order

    // The texts and lines alone, in drawing order.
    std::vector<const CRecordedItem*> Texts() const;
    std::vector<const CRecordedItem*> Lines() const;
    // The first text equal to strText (GBK), or nullptr.
    const CRecordedItem* FindText(const std::string& strText) const;
    // One line per item ("text x y align face height: <utf-8>", "line x y x2 y2"), for failures.
    std::string Dump() const;
};

class CDC {
public:
    // A DC of the device; its attributes (sizes, text metrics) are the device's.
    explicit CDC(const PrinterDevice& device = PrinterDevice());
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    const PrinterDevice& GetDevice() const { return m_device; }
    // TRUE in a print job and in the preview (every DC of this layer prints).
    BOOL IsPrinting() const { return TRUE; }
    int GetDeviceCaps(int nIndex) const;

    int SetMapMode(int nMapMode);  // returns the previous mode
    int GetMapMode() const { return m_nMapMode; }

    // Selects the font, returns the font selected before (the DC's own default font at first).
    // A font that was never created selects nothing (nullptr).
    CFont* SelectObject(CFont* pFont);
    CFont* GetCurrentFont() const { return m_pFont; }
    const LOGFONT& GetCurrentLogFont() const { return m_lfCurrent; }
    UINT SetTextAlign(UINT nFlags);  // returns the previous flags
    UINT GetTextAlign() const { return m_nAlign; }
    BOOL GetTextMetrics(TEXTMETRIC* pMetrics) const;
    // Width and height of the text in the current font, in logical units.
    CSize GetTextExtent(const std::string& strText) const;

    // GBK bytes at (x, y) in the current font and alignment. An empty text draws nothing.
    BOOL TextOut(int x, int y, const std::string& strText);
    BOOL TextOut(int x, int y, const char* lpszString, int nCount);
    CPoint MoveTo(int x, int y);  // returns the previous position
    BOOL LineTo(int x, int y);    // draws with the default pen: black, the thinnest line
    CPoint GetCurrentPosition() const { return m_ptCurrent; }

    // Pages. Drawing outside StartPage/EndPage goes to a page begun by itself.
    int StartPage();
    int EndPage();
    const std::vector<CRecordedPage>& GetPages() const { return m_pages; }
    // The page being drawn (or the last one), nullptr before the first.
    const CRecordedPage* GetCurrentPage() const;

private:
    CRecordedPage& Page();
    // Logical to the recording's 0.1 mm, y up.
    CPoint ToRecorded(int x, int y) const;

    PrinterDevice m_device;
    int m_nMapMode = MM_TEXT;
    CFont m_fontDefault;
    CFont* m_pFont = nullptr;
    LOGFONT m_lfCurrent;
    UINT m_nAlign = TA_LEFT | TA_TOP;
    CPoint m_ptCurrent;
    BOOL m_bInPage = FALSE;
    std::vector<CRecordedPage> m_pages;
};
