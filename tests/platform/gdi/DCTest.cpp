/*
 * Draws text and lines into a recording CDC and reads back the pages it kept, so the checks need
 * no real device. A drawing call places its item from the state set before it: the map mode, the
 * text alignment, the selected font and the current position. Each test therefore sets that state
 * first, then draws, then compares positions, sizes and fonts from GetPages().
 */
#include <gtest/gtest.h>

#include "platform/gdi/DC.h"

namespace {
// Takes the height as a positive number and passes it negated, which GDI reads as a character
// height without the internal leading. That is why a font of 33 can measure a taller cell.
CFont MakeFont(int nHeight, int nWidth, int nWeight, const char* pszFace)
{
    CFont font;
    font.CreateFont(-nHeight, nWidth, 0, 0, nWeight, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, pszFace);
    return font;
}
}  // namespace

TEST(RecordingDC, APageHoldsWhatWasDrawnInOrder)
{
    CDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    CFont title = MakeFont(33, 17, FW_BOLD, "Arial");
    CFont cell = MakeFont(36, 21, FW_NORMAL, "Courier New");
    CFont* pEntry = dc.SelectObject(&title);
    ASSERT_NE(pEntry, nullptr);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.TextOut(42, -42, "      参数");
    dc.SetTextAlign(TA_RIGHT | TA_TOP);
    dc.TextOut(2058, -42, "KR_01.KR2");
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.MoveTo(42, -77);
    dc.LineTo(2058, -77);
    dc.LineTo(2058, -2933);
    EXPECT_EQ(dc.SelectObject(&cell), &title);
    dc.TextOut(52, -202, "");  // nothing
    dc.TextOut(52, -202, "Sn-01");
    EXPECT_EQ(dc.SelectObject(pEntry), &cell);

    ASSERT_EQ(dc.GetPages().size(), 1u);
    const CRecordedPage& page = dc.GetPages()[0];
    // Four TextOut and two LineTo calls leave five items: the empty string records nothing, and
    // MoveTo only sets where the next line starts.
    ASSERT_EQ(page.items.size(), 5u) << page.Dump();
    const CRecordedItem& heading = page.items[0];
    EXPECT_EQ(heading.kind, CRecordedItem::Text);
    EXPECT_EQ(heading.text, "      参数");
    EXPECT_EQ(heading.x, 42);
    EXPECT_EQ(heading.y, -42);
    EXPECT_EQ(heading.nLeft, 42);
    EXPECT_EQ(heading.nTop, -42);
    EXPECT_EQ(heading.nAscent, 30);
    EXPECT_STREQ(heading.font.lfFaceName, "Arial");
    EXPECT_EQ(heading.font.lfHeight, -33);
    // Right-aligned: the box ends at the reference point.
    const CRecordedItem& docTitle = page.items[1];
    EXPECT_EQ(docTitle.nAlign, UINT(TA_RIGHT));
    EXPECT_EQ(docTitle.nLeft + docTitle.nWidth, 2058);
    EXPECT_GT(docTitle.nWidth, 0);
    EXPECT_EQ(page.items[2].kind, CRecordedItem::Line);
    EXPECT_EQ(page.items[2].x, 42);
    EXPECT_EQ(page.items[2].y2, -77);
    EXPECT_EQ(page.items[3].x, 2058);  // LineTo goes on from where the last ended
    EXPECT_EQ(page.items[3].y, -77);
    EXPECT_EQ(page.items[3].y2, -2933);
    EXPECT_EQ(page.items[4].font.lfWidth, 21);
    // Five bytes in a fixed-pitch font 21 wide: 5 x 21 = 105.
    EXPECT_EQ(page.items[4].nWidth, 105);
    EXPECT_EQ(page.FindText("Sn-01"), &page.items[4]);
    EXPECT_EQ(page.Texts().size(), 3u);
    EXPECT_EQ(page.Lines().size(), 2u);
}

TEST(RecordingDC, DeviceSizesMetricsAndPages)
{
    PrinterDevice device;
    device.nTmHeight = 33;
    CDC dc(device);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 200);
    EXPECT_EQ(dc.GetDeviceCaps(VERTSIZE), 287);
    // Ten units to the millimetre: 200 mm of printable width gives 2000. The physical width of
    // 2100 is larger, as it includes the margins.
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 2000);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 2100);
    CFont title = MakeFont(33, 17, FW_BOLD, "Arial");
    dc.SelectObject(&title);
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, 33);
    EXPECT_EQ(dc.GetTextExtent("Sn").cx, 45);

    // A font never made selects nothing and keeps the current one.
    CFont unmade;
    EXPECT_EQ(dc.SelectObject(&unmade), nullptr);
    EXPECT_EQ(dc.GetCurrentFont(), &title);
    // Selecting copies the font: it may go before the DC does.
    {
        CFont passing = MakeFont(49, 27, FW_BOLD, "Courier New");
        dc.SelectObject(&passing);
        dc.SelectObject(&title);
    }

    // MM_TEXT counts tenths of a millimetre downwards.
    EXPECT_EQ(dc.SetMapMode(MM_TEXT), MM_TEXT);
    dc.StartPage();
    dc.TextOut(100, 200, "x");
    dc.EndPage();
    dc.SetMapMode(MM_LOMETRIC);
    dc.StartPage();
    dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    dc.TextOut(100, -200, "Sn");
    dc.EndPage();
    ASSERT_EQ(dc.GetPages().size(), 2u);
    // Drawn at 200 downwards in MM_TEXT but kept as -200: recorded items share one upward y axis,
    // whatever the map mode was.
    EXPECT_EQ(dc.GetPages()[0].items[0].y, -200);
    const CRecordedItem& centred = dc.GetPages()[1].items[0];
    // 45 / 2 truncates to 22, so the centred box starts at 78.
    EXPECT_EQ(centred.nLeft, 100 - 45 / 2);
    EXPECT_EQ(centred.nTop, -200 + 27);  // the baseline is the ascent below the top
}
