/*
 * Records drawing calls as pages of text and line items. Selecting a font copies its LOGFONT into
 * the context, and TextOut combines that copy with the alignment and the font model to work out
 * the text's box before it stores the item. MoveTo only remembers a point, which LineTo later
 * turns into a recorded line. Both kinds of item pass through ToRecorded for their coordinates and
 * through Page for the page they land on. Map mode, alignment and font are read at the moment of
 * drawing, so changing them leaves items already recorded as they were.
 */
#include "platform/gdi/DC.h"

#include <cstdio>
#include <cstring>

#include "platform/gdi/FontMetrics.h"
#include "platform/sys/Gbk.h"

namespace {
// The DC's pixels: 254 to the inch, one a tenth of a millimetre.
constexpr int kPixelsPerInch = 254;

// A negative height names the character height itself, so text starts out 36 units high without
// ascent and descent being taken off.
LOGFONT DefaultFont()
{
    LOGFONT lf;
    lf.lfHeight = -36;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = FF_SWISS;
    std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
    return lf;
}
}  // namespace

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, const char* lpszFacename)
{
    LOGFONT lf;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    if (lpszFacename)
        std::strncpy(lf.lfFaceName, lpszFacename, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

// A font that is already created is refused and keeps its description; DeleteObject has to come
// first.
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    if (!lpLogFont || m_bCreated)
        return FALSE;
    m_lf = *lpLogFont;
    // The caller's structure may fill the whole array with no terminator, so the last byte is
    // forced to zero before the name is used as a string.
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_bCreated = TRUE;
    return TRUE;
}

// A DC that selected this font goes on measuring and drawing with its own copy of the description.
BOOL CFont::DeleteObject()
{
    if (!m_bCreated)
        return FALSE;
    m_bCreated = FALSE;
    m_lf = LOGFONT{};
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    if (!m_bCreated || !pLogFont)
        return 0;
    *pLogFont = m_lf;
    return int(sizeof(LOGFONT));
}

// The pointers refer to elements of items, so they hold only until the page records something more
// or goes away.
std::vector<const CRecordedItem*> CRecordedPage::Texts() const
{
    std::vector<const CRecordedItem*> out;
    for (const CRecordedItem& item : items)
        if (item.kind == CRecordedItem::Text)
            out.push_back(&item);
    return out;
}

std::vector<const CRecordedItem*> CRecordedPage::Lines() const
{
    std::vector<const CRecordedItem*> out;
    for (const CRecordedItem& item : items)
        if (item.kind == CRecordedItem::Line)
            out.push_back(&item);
    return out;
}

const CRecordedItem* CRecordedPage::FindText(const std::string& strText) const
{
    for (const CRecordedItem& item : items)
        if (item.kind == CRecordedItem::Text && item.text == strText)
            return &item;
    return nullptr;
}

std::string CRecordedPage::Dump() const
{
    std::string out;
    char buf[160];
    for (const CRecordedItem& item : items) {
        if (item.kind == CRecordedItem::Line) {
            std::snprintf(buf, sizeof buf, "line %d %d %d %d\n", item.x, item.y, item.x2, item.y2);
            out += buf;
        } else {
            // The precision limits the face name to its array. The text itself is appended outside
            // buf, so a long one is not cut at the buffer's size.
            std::snprintf(buf, sizeof buf, "text %d %d align %u %.*s %ld/%ld/%ld: ", item.x, item.y, item.nAlign,
                          LF_FACESIZE, item.font.lfFaceName, long(item.font.lfHeight), long(item.font.lfWidth),
                          long(item.font.lfWeight));
            out += buf;
            out += GbkToUtf8(item.text);
            out += '\n';
        }
    }
    return out;
}

CDC::CDC(const PrinterDevice& device) : m_device(device)
{
    const LOGFONT lf = DefaultFont();
    // The default font has to be really created: SelectObject refuses fonts that are not, and
    // callers hand this one back when they restore the previous font.
    m_fontDefault.CreateFontIndirect(&lf);
    m_pFont = &m_fontDefault;
    m_lfCurrent = lf;
}

CDC::~CDC() = default;

// At 254 pixels to the inch a millimetre is exactly 10 pixels, so sizes convert without rounding:
// a printable width of 190 mm gives HORZRES 1900. An unknown index gives 0.
int CDC::GetDeviceCaps(int nIndex) const
{
    switch (nIndex) {
    case HORZSIZE:
        return m_device.nHorzSizeMM;
    case VERTSIZE:
        return m_device.nVertSizeMM;
    case HORZRES:
        return m_device.nHorzSizeMM * 10;
    case VERTRES:
        return m_device.nVertSizeMM * 10;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return kPixelsPerInch;
    case PHYSICALWIDTH:
        return m_device.nPaperWidthMM * 10;
    case PHYSICALHEIGHT:
        return m_device.nPaperHeightMM * 10;
    case PHYSICALOFFSETX:
        return m_device.nOffsetXMM * 10;
    case PHYSICALOFFSETY:
        return m_device.nOffsetYMM * 10;
    default:
        return 0;
    }
}

// Modes other than the two handled here leave the current one in force, and the return value does
// not tell the caller so.
int CDC::SetMapMode(int nMapMode)
{
    const int nPrevious = m_nMapMode;
    if (nMapMode == MM_TEXT || nMapMode == MM_LOMETRIC)
        m_nMapMode = nMapMode;
    return nPrevious;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    if (!pFont || !pFont->IsCreated())
        return nullptr;
    CFont* pPrevious = m_pFont;
    m_pFont = pFont;
    // Measuring and drawing use this copy; the pointer is kept for handing back to the caller.
    m_lfCurrent = pFont->GetLogFont();
    return pPrevious;
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    const UINT nPrevious = m_nAlign;
    m_nAlign = nFlags;
    return nPrevious;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* pMetrics) const
{
    if (!pMetrics)
        return FALSE;
    // A positive nTmHeight of the device replaces the height that would follow from the font.
    MeasureFont(m_lfCurrent, pMetrics, m_device.nTmHeight);
    return TRUE;
}

// An empty text has width 0 but still the full height of the font.
CSize CDC::GetTextExtent(const std::string& strText) const
{
    TEXTMETRIC tm;
    GetTextMetrics(&tm);
    return CSize(TextWidth(m_lfCurrent, strText), int(tm.tmHeight));
}

CPoint CDC::ToRecorded(int x, int y) const
{
    // MM_TEXT pixels are tenths of a millimetre too, counted downwards.
    return m_nMapMode == MM_LOMETRIC ? CPoint(x, y) : CPoint(x, -y);
}

// The count is in bytes, not characters, so a double-byte character needs 2. Exactly that many
// bytes are copied, and a zero byte does not end the text early.
BOOL CDC::TextOut(int x, int y, const char* lpszString, int nCount)
{
    if (!lpszString || nCount <= 0)
        return TRUE;
    return TextOut(x, y, std::string(lpszString, size_t(nCount)));
}

BOOL CDC::TextOut(int x, int y, const std::string& strText)
{
    if (strText.empty())
        return TRUE;
    TEXTMETRIC tm;
    GetTextMetrics(&tm);
    CRecordedItem item;
    item.kind = CRecordedItem::Text;
    const CPoint pt = ToRecorded(x, y);
    item.x = pt.x;
    item.y = pt.y;
    item.text = strText;
    item.nAlign = m_nAlign;
    item.font = m_lfCurrent;
    item.nWidth = TextWidth(m_lfCurrent, strText);
    item.nAscent = int(tm.tmAscent);
    item.nHeight = int(tm.tmHeight);
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so it is compared whole and tested first;
    // otherwise centred text would be placed as right-aligned. With x 500 and width 120, centred
    // text starts at 440 and right-aligned text at 380.
    if ((m_nAlign & TA_CENTER) == TA_CENTER)
        item.nLeft = pt.x - item.nWidth / 2;
    else if (m_nAlign & TA_RIGHT)
        item.nLeft = pt.x - item.nWidth;
    else
        item.nLeft = pt.x;
    // The box's top edge; the recording's y runs up.
    if ((m_nAlign & TA_BASELINE) == TA_BASELINE)
        item.nTop = pt.y + item.nAscent;
    else if (m_nAlign & TA_BOTTOM)
        item.nTop = pt.y + item.nHeight;
    else
        item.nTop = pt.y;
    Page().items.push_back(std::move(item));
    return TRUE;
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint previous = m_ptCurrent;
    m_ptCurrent = CPoint(x, y);
    return previous;
}

// The current point is kept in logical units and converted only here, so a change of map mode
// between MoveTo and LineTo changes where the line starts. In MM_TEXT a point (40, 80) is recorded
// as (40, -80).
BOOL CDC::LineTo(int x, int y)
{
    CRecordedItem item;
    item.kind = CRecordedItem::Line;
    const CPoint from = ToRecorded(m_ptCurrent.x, m_ptCurrent.y);
    const CPoint to = ToRecorded(x, y);
    item.x = from.x;
    item.y = from.y;
    item.x2 = to.x;
    item.y2 = to.y;
    Page().items.push_back(std::move(item));
    m_ptCurrent = CPoint(x, y);
    return TRUE;
}

// Each call appends a page, even when one is still open, so two calls in a row leave an empty page
// behind.
int CDC::StartPage()
{
    m_pages.emplace_back();
    m_bInPage = TRUE;
    return 1;
}

// The page stays last in the list and GetCurrentPage still returns it; only the next drawing call
// or StartPage begins another.
int CDC::EndPage()
{
    if (!m_bInPage)
        return 0;
    m_bInPage = FALSE;
    return 1;
}

const CRecordedPage* CDC::GetCurrentPage() const
{
    return m_pages.empty() ? nullptr : &m_pages.back();
}

// The reference is good only until the next page is added, since growing the vector may move the
// pages.
CRecordedPage& CDC::Page()
{
    if (!m_bInPage)
        StartPage();
    return m_pages.back();
}
