#pragma once
// The document view's tabs: one tab a parameter page of the document's series. The pages are
// child dialogs of the tab control, one shown at a time; a click on a tab or Left/Right shows its
// page and the note that goes with it.
#include <string>

#include "platform/core/Dialog.h"
#include "platform/core/TabCtrl.h"

class CPageTabCtrl : public CTabCtrl {
public:
    static constexpr int MAX_PAGES = 16;

    // An entry: the tab's title, its page and the page's dialog. 1, or 0 when 16 are held.
    int AddPage(const std::string& strTitle, CDialog* pPage, UINT nIDTemplate);
    // Makes every entry's page and tab; the first page is shown.
    void CreatePages();
    // Places the pages in the display area below the tabs; the first is shown, the others hidden.
    void LayoutPages();
    // Destroys the pages' windows and the tabs; no entries, the first page counts as shown.
    void RemoveAllPages();

    int GetPageCount() const { return m_nPages; }
    int GetVisiblePage() const { return m_nVisible; }
    // The page of entry nIndex; nullptr outside the entries.
    CDialog* GetPage(int nIndex) const;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    // The tab the user moved to becomes the visible page; its note is shown in every case.
    void ShowFocusedPage();

    struct Entry {
        std::string strTitle;
        CDialog* pPage = nullptr;
        UINT nIDTemplate = 0;
    };
    Entry m_entries[MAX_PAGES];
    int m_nPages = 0;
    int m_nVisible = 0;
};
