#pragma once
// A print job of the open document on the printed lists, on an A4 sheet (210 x 297 mm) with a
// title font 33 high, and what its recorded pages show: the table's rows as texts by column,
// the header's texts and the lines.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/PrintInfo.h"
#include "print/PrintedLists.h"

class ListJobFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProcessState();
        m_device.nHorzSizeMM = 210;
        m_device.nVertSizeMM = 297;
        m_device.nTmHeight = 33;
        m_lists.m_strDocTitle = "泵站一号";
    }
    void TearDown() override { ResetProcessState(); }

    // Begins the job (the counts); its last page.
    int Begin()
    {
        CDC dc(m_device);
        CPrintInfo info;
        m_lists.BeginListJob(&dc, &info);
        return int(info.GetMaxPage());
    }
    // Page nPage of the job begun, drawn alone.
    CRecordedPage Draw(int nPage)
    {
        CDC dc(m_device);
        CPrintInfo info;
        info.m_nCurPage = UINT(nPage);
        dc.StartPage();
        m_lists.PrintListPage(&dc, &info);
        dc.EndPage();
        return dc.GetPages().empty() ? CRecordedPage() : dc.GetPages()[0];
    }
    // A whole job: begin, pages 1 to the last, end.
    std::vector<CRecordedPage> PrintAll()
    {
        const int nLast = Begin();
        std::vector<CRecordedPage> pages;
        for (int p = 1; p <= nLast; ++p)
            pages.push_back(Draw(p));
        m_lists.EndListJob(nullptr, nullptr);
        return pages;
    }

    // The table's cell texts (the cell font's), a row a line, from the top; a row's texts from the left.
    static std::vector<std::vector<std::string>> Cells(const CRecordedPage& page)
    {
        std::map<int, std::map<int, std::string>> byRow;
        for (const CRecordedItem* p : page.Texts()) {
            if (p->font.lfWeight == FW_NORMAL && std::string(p->font.lfFaceName) == "Courier New")
                byRow[-p->y][p->x] = p->text;
        }
        std::vector<std::vector<std::string>> rows;
        for (const auto& [y, cells] : byRow) {
            rows.emplace_back();
            for (const auto& [x, text] : cells)
                rows.back().push_back(text);
        }
        return rows;
    }
    // Column nCol (by position from the left) of every row, from the top; "" where a row has fewer.
    static std::vector<std::string> Column(const CRecordedPage& page, int nCol)
    {
        std::vector<std::string> texts;
        for (const std::vector<std::string>& row : Cells(page))
            texts.push_back(nCol < int(row.size()) ? row[size_t(nCol)] : std::string());
        return texts;
    }
    // The headings (the bold Courier New texts), from the left.
    static std::vector<std::string> Headings(const CRecordedPage& page)
    {
        std::map<int, std::string> byX;
        for (const CRecordedItem* p : page.Texts()) {
            if (p->font.lfWeight == FW_BOLD && std::string(p->font.lfFaceName) == "Courier New")
                byX[p->x] = p->text;
        }
        std::vector<std::string> texts;
        for (const auto& [x, text] : byX)
            texts.push_back(text);
        return texts;
    }
    // The lowest horizontal line across the table above the frame's bottom and the title block:
    // the closing rule; the vertical lines from the frame's top.
    struct Line {
        int x, y, x2, y2;
        bool operator==(const Line&) const = default;
    };
    static std::vector<Line> Lines(const CRecordedPage& page)
    {
        std::vector<Line> lines;
        for (const CRecordedItem* p : page.Lines())
            lines.push_back({p->x, p->y, p->x2, p->y2});
        return lines;
    }
    static std::vector<int> ColumnLines(const CRecordedPage& page, int* pBottom)
    {
        std::vector<int> xs;
        for (const Line& l : Lines(page)) {
            if (l.x == l.x2 && l.y == -77 && l.x != 42 && l.x != 2058) {
                xs.push_back(l.x);
                *pBottom = l.y2;
            }
        }
        return xs;
    }

    PrinterDevice m_device;
    CPrintedLists m_lists;
};
