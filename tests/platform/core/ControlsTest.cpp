/*
 * Checks the state of the controls and what they tell their parents and observers, by calling them
 * directly and by sending them input. Most tests build a bare popup window with a few controls in
 * it; the one on progress, scroll bar and tabs uses a dialog template and CNotedDlg. Parents and
 * observers write what they hear as short texts into a list, so a whole sequence is compared at
 * once. Posted input takes effect when PumpMessages runs, so results are read only after that.
 * Clipboard handlers and the pointer are shared state, which the tests put back or reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDialogs.h"
#include "platform/core/Button.h"
#include "platform/core/Clipboard.h"
#include "platform/core/Edit.h"
#include "platform/core/ComboBox.h"
#include "platform/core/Cursor.h"
#include "platform/core/ProgressCtrl.h"
#include "platform/core/ScrollBar.h"
#include "platform/core/TabCtrl.h"
#include "platform/test/TestDriver.h"

namespace {
// Records what the controls tell their parent and what observers hear.
class CNotedDlg : public CDialog, public CWndObserver {
public:
    // Registers before the window exists, so changes during its creation would be heard too. The
    // destructor takes the observer off again, so that no change is reported to a destroyed
    // dialog.
    CNotedDlg() : CDialog(IDD_TEST_STEPPER) { AddWindowObserver(this); }
    ~CNotedDlg() override { RemoveWindowObserver(this); }
    // Returning TRUE marks the notification as handled and makes *pResult the answer. A nonzero
    // answer to TCN_SELCHANGING keeps the old tab.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        m_log.push_back(hdr->code == TCN_SELCHANGING ? "changing" : hdr->code == TCN_SELCHANGE ? "changed" : "other");
        *pResult = m_bRefuse && hdr->code == TCN_SELCHANGING;
        return TRUE;
    }
    // Moves the thumb itself, as the handler of a scroll bar has to: one line down adds 1, and a
    // dragged thumb takes the reported position. Other codes are only logged.
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar) override
    {
        m_log.push_back("scroll " + std::to_string(nSBCode) + " " + std::to_string(nPos));
        if (nSBCode == SB_LINEDOWN)
            pBar->SetScrollPos(pBar->GetScrollPos() + 1);
        if (nSBCode == SB_THUMBTRACK)
            pBar->SetScrollPos(int(nPos));
    }
    // Keeps image and position changes only, each with the control's id in front, so that the test
    // can tell which control reported it.
    void OnWindowChanged(CWnd* pWnd, WndChange change) override
    {
        if (change == WndChange::Image || change == WndChange::Position)
            m_changes.push_back(std::to_string(pWnd->GetDlgCtrlID()) + (change == WndChange::Image ? " image" : " pos"));
    }
    std::vector<std::string> m_log;
    std::vector<std::string> m_changes;
    // While TRUE, each attempt to change the tab is refused.
    BOOL m_bRefuse = FALSE;
};
}  // namespace

TEST(Controls, ComboListsKeepOrderAndSelection)
{
    CTestDriver driver;
    CWnd parent;
    parent.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
    // Declared after the parent, so they are destroyed before it.
    CComboBox sorted, plain;
    sorted.Create(CBS_DROPDOWNLIST | CBS_SORT | WS_VISIBLE, CRect(0, 0, 80, 100), &parent, 1);
    plain.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 20, 80, 100), &parent, 2);
    for (const char* s : {"b", "C", "a"}) {
        sorted.AddString(s);
        plain.AddString(s);
    }
    // Sorting ignores case: by character code "C" would come before "a".
    EXPECT_EQ(sorted.GetLBText(0) + sorted.GetLBText(1) + sorted.GetLBText(2), "abC");
    EXPECT_EQ(plain.GetLBText(0) + plain.GetLBText(1) + plain.GetLBText(2), "bCa");
    EXPECT_EQ(plain.GetCurSel(), CB_ERR);
    EXPECT_EQ(plain.GetWindowText(), "");
    std::string text = "unchanged";
    EXPECT_EQ(plain.GetLBText(plain.GetCurSel(), text), CB_ERR);
    EXPECT_EQ(plain.SetCurSel(1), 1);
    EXPECT_EQ(plain.GetWindowText(), "C");
    // Three items have the indexes 0 to 2, so 3 fails. The failed call also clears the selection,
    // which was on "C".
    EXPECT_EQ(plain.SetCurSel(3), CB_ERR);
    EXPECT_EQ(plain.GetCurSel(), CB_ERR);
    // The -1 starts the search at the first item, and the comparison ignores case, so "c" finds
    // "C" at index 2.
    EXPECT_EQ(sorted.FindStringExact(-1, "c"), 2);
    EXPECT_EQ(sorted.FindStringExact(-1, "d"), CB_ERR);
    plain.InsertString(0, "z");
    EXPECT_EQ(plain.GetLBText(0), "z");
    plain.ResetContent();
    EXPECT_EQ(plain.GetCount(), 0);

    // Added together, each item goes where AddString puts it and the selection stays on its item.
    EXPECT_EQ(sorted.SetCurSel(1), 1);
    // The result is the index of the item added last: "d" ends up at 5. "0" sorts before the
    // selected "b", which therefore moves from index 1 to 2, while "B" goes behind it.
    EXPECT_EQ(sorted.AddStrings({"B", "0", "d"}), 5);
    EXPECT_EQ(sorted.GetLBText(0) + sorted.GetLBText(1) + sorted.GetLBText(2) + sorted.GetLBText(3) +
                  sorted.GetLBText(4) + sorted.GetLBText(5),
              "0abBCd");
    EXPECT_EQ(sorted.GetCurSel(), 2);
    EXPECT_EQ(plain.AddStrings({"b", "C", "a"}), 2);
    EXPECT_EQ(plain.GetLBText(0) + plain.GetLBText(1) + plain.GetLBText(2), "bCa");
    EXPECT_EQ(plain.GetCurSel(), CB_ERR);
    // With nothing to add there is no last index to return, and the three items stay.
    EXPECT_EQ(plain.AddStrings({}), CB_ERR);
    EXPECT_EQ(plain.GetCount(), 3);
}

TEST(Controls, ProgressScrollTabAndImagesBehaveAsTheHandlersExpect)
{
    RegisterTestDialogs();
    CTestDriver driver;
    CNotedDlg dlg;
    dlg.Create(IDD_TEST_STEPPER);
    dlg.ShowWindow(SW_SHOW);

    auto* pProgress = static_cast<CProgressCtrl*>(dlg.GetDlgItem(IDC_PROGRESS));
    pProgress->SetRange(0, 76);
    // SetPos returns the position before the call, hence 0.
    EXPECT_EQ(pProgress->SetPos(78), 0);  // past the range: a full bar
    EXPECT_EQ(pProgress->GetPos(), 76);
    pProgress->SetPos(70);
    pProgress->StepIt();  // 80 wraps past 76
    // The step is the control's default of 10, as none is set. What goes past the upper end counts
    // on from the start: 80 - 76 = 4.
    EXPECT_EQ(pProgress->GetPos(), 4);

    // The bar does not move its thumb; only the handler's SetScrollPos does.
    auto* pBar = static_cast<CScrollBar*>(dlg.GetDlgItem(IDC_BAR));
    pBar->SetScrollRange(0, 7);
    driver.Scroll(dlg, IDC_BAR, SB_LINEDOWN);
    driver.Scroll(dlg, IDC_BAR, SB_ENDSCROLL);
    driver.Scroll(dlg, IDC_BAR, SB_THUMBTRACK, 9);
    // The codes are line down, end of scroll and thumb track, in the order sent. The log holds the
    // requested 9 although it lies past the range.
    std::vector<std::string> scrolls = {"scroll 1 0", "scroll 8 0", "scroll 5 9"};
    EXPECT_EQ(dlg.m_log, scrolls);
    // The handler set 1 for the line down and then asked for 9, which is cut to the range's upper
    // end.
    EXPECT_EQ(pBar->GetScrollPos(), 7);

    auto* pTabs = static_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TABS));
    pTabs->InsertItem(0, "Sn");
    pTabs->InsertItem(1, "Cn");
    // The first tab inserted becomes the selected one, and adding a second does not change that.
    EXPECT_EQ(pTabs->GetCurSel(), 0);
    dlg.m_log.clear();
    pTabs->SetCurSel(1);  // from code: nobody is told
    EXPECT_TRUE(dlg.m_log.empty());
    driver.Select(dlg, IDC_TABS, 0);
    // The parent is asked before the change and told after it. Both notes appear, as the dialog
    // does not refuse yet.
    std::vector<std::string> tabs = {"changing", "changed"};
    EXPECT_EQ(dlg.m_log, tabs);
    EXPECT_EQ(pTabs->GetCurSel(), 0);
    // Right would go on to tab 1. A refusal must leave tab 0 selected and end the sequence after
    // "changing", with no "changed".
    dlg.m_bRefuse = TRUE;
    dlg.m_log.clear();
    driver.PressKey(VK_RIGHT);  // the tab control has the focus since the click
    EXPECT_EQ(pTabs->GetCurSel(), 0);
    EXPECT_EQ(dlg.m_log, std::vector<std::string>{"changing"});

    CBitmap lit;
    lit.LoadBitmap(204);
    auto* pButton = static_cast<CButton*>(dlg.GetDlgItem(IDCANCEL));
    // SetBitmap returns the image set before, and the button had none.
    EXPECT_EQ(pButton->SetBitmap(lit), nullptr);
    EXPECT_EQ(BitmapResourceId(pButton->GetBitmap()), 204u);
    // The first three come from SetPos(78), SetPos(70) and StepIt, the next two from the handler's
    // SetScrollPos calls, and the last from SetBitmap on the IDCANCEL button. Setting a range
    // reports nothing.
    std::vector<std::string> changes = {"1011 pos", "1011 pos", "1011 pos", "1012 pos", "1012 pos", "2 image"};
    EXPECT_EQ(dlg.m_changes, changes);
}

// The mouse capture belongs to one window and goes with it; the pointer request reaches the
// window's handler.
TEST(Controls, CaptureGoesWithItsWindowAndThePointerRequestReachesTheWindow)
{
    class CPointerWnd : public CWnd {
    protected:
        // Sets a pointer over the client area only. TRUE tells the sender that the request is
        // done.
        BOOL OnSetCursor(CWnd*, UINT nHitTest, UINT) override
        {
            if (nHitTest != HTCLIENT)
                return FALSE;
            SetCursor(CursorFromResource(275));
            return TRUE;
        }
    };
    CTestDriver driver;
    CWnd parent;
    parent.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
    CPointerWnd first;
    CWnd second;
    first.CreateEx(&parent, 1, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20));
    second.CreateEx(&parent, 2, "", WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 50));
    // SetCapture returns the window that held the capture before: none at first, then the first
    // window when the second takes over.
    EXPECT_EQ(first.SetCapture(), nullptr);
    EXPECT_EQ(second.SetCapture(), &first);
    EXPECT_EQ(CWnd::GetCapture(), &second);
    // Destroying the holder leaves no capture at all; it does not go back to the window that had
    // it earlier.
    second.DestroyWindow();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    first.SetCapture();
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // Starts without a pointer, so that any pointer found later was set by the messages below.
    SetCursor(nullptr);
    // A plain window with no handler of its own answers 0 and leaves the pointer alone, whereas
    // CPointerWnd answers 1 and sets it.
    EXPECT_EQ(parent.SendMessage(WM_SETCURSOR, WPARAM(parent.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 0);
    EXPECT_EQ(GetCursor(), nullptr);
    EXPECT_EQ(first.SendMessage(WM_SETCURSOR, WPARAM(first.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), 1);
    EXPECT_EQ(GetCursor(), CursorFromResource(275));
    // The pointer does not belong to the windows of this test, so it is cleared for whatever runs
    // next.
    SetCursor(nullptr);
}

TEST(Controls, TwoQuickClicksOnAPushButtonAreTwoClicks)
{
    CTestDriver driver;
    CNextClickCounter parent;
    parent.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
    CButton button;
    button.Create("Next", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 60, 30), &parent, IDC_NEXT);
    // The second press comes as a double click, as the screen reports a quick second click.
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        PostInputMessage(MSG{button.GetSafeHwnd(), message, 0, MAKELPARAM(5, 5), 0});
    // The four messages wait in the queue until this call. Their point 5, 5 is relative to the
    // button, which is 50 wide and 20 high, so each one hits it.
    PumpMessages();
    EXPECT_EQ(parent.m_nClicks, 2);
}

// An edit box takes the clipboard, undo and dropped text as typing, under its rules, and tells
// its parent as a native box does; a read-only box refuses them and tells its parent nothing.
TEST(Controls, AnEditBoxTakesTheClipboardUndoAndDroppedTextUnderItsRules)
{
    class CNotedWnd : public CWnd {
    public:
        std::vector<std::string> m_notes;

    protected:
        // The notification code is in the high word of wParam, the control's id in the low word.
        // Both boxes share this parent, so the log is cleared before each part.
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
        {
            const WORD code = HIWORD(wParam);
            m_notes.push_back(code == EN_UPDATE ? "update" : code == EN_CHANGE ? "change" : code == EN_MAXTEXT ? "full" : "other");
            return CWnd::OnCommand(wParam, lParam);
        }
    };
    CTestDriver driver;
    CNotedWnd parent;
    parent.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
    CEdit edit, readOnly;
    edit.Create(WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 1);
    readOnly.Create(WS_VISIBLE | ES_READONLY, CRect(0, 30, 80, 50), &parent, 2);
    edit.SetLimitText(4);
    edit.SetWindowText("1");
    readOnly.SetWindowText("08");
    edit.SetFocus();
    // Posts one message and handles it at once, so that each step is finished before the next line
    // reads the box. The keys argument carries modifiers such as Ctrl.
    auto post = [](CWnd& wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, DWORD keys = 0) {
        PostInputMessage(MSG{wnd.GetSafeHwnd(), message, wParam, lParam, keys});
        PumpMessages();
    };
    parent.m_notes.clear();
    SetClipboardText("2345");
    // An empty selection at 1 puts the caret behind the "1", where the paste is to go.
    post(edit, EM_SETSEL, 1, 1);
    post(edit, WM_PASTE);
    EXPECT_EQ(edit.GetWindowText(), "1234");
    // "1" and "2345" make five characters but the limit is 4, so the "5" is dropped. The box
    // reports the change it did make first and then that it is full.
    EXPECT_EQ(parent.m_notes, (std::vector<std::string>{"update", "change", "full"}));
    // One undo takes back the whole paste, not a single character.
    post(edit, WM_KEYDOWN, 'Z', 0, MK_CONTROL);
    EXPECT_EQ(edit.GetWindowText(), "1");
    post(edit, EM_SETSEL, 0, 1);
    // The dropped text is kept aside by KeepInputText, whose result travels as wParam. It replaces
    // the selected "1" and leaves the caret behind the new text, at 2.
    post(edit, WM_INPUT_TEXT, KeepInputText("77"));
    EXPECT_EQ(edit.GetWindowText(), "77");
    int nStart = 0, nEnd = 0;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 2);
    EXPECT_EQ(nEnd, 2);

    parent.m_notes.clear();
    // 0 and -1 select the whole text, so that cut and clear have something they could remove.
    post(readOnly, EM_SETSEL, 0, -1);
    for (UINT message : {UINT(WM_PASTE), UINT(WM_CUT), UINT(WM_CLEAR)})
        post(readOnly, message);
    post(readOnly, WM_CHAR, '5');
    EXPECT_EQ(readOnly.GetWindowText(), "08");
    EXPECT_TRUE(parent.m_notes.empty());
    // Copying changes nothing in the box, so it is allowed. The selection made above still covers
    // "08", which replaces the "2345" on the clipboard.
    post(readOnly, WM_COPY);
    std::string copied;
    ASSERT_TRUE(GetClipboardText(copied));
    EXPECT_EQ(copied, "08");
}

// Input an edit box refuses gives the desktop's beep, once for each refusal; what it takes, and
// what only selects or copies, gives none.
TEST(Controls, AnEditBoxBeepsAtEachInputItRefuses)
{
    // What the clipboard offers: text that can be read, nothing, or text that is there but cannot
    // be read.
    enum Clip { kOwn, kEmpty, kForeign };
    struct Case {
        const char* name;
        DWORD style;
        // 0 sets no limit that matters here: the first case still takes a third character.
        UINT limit;
        Clip clip;
        UINT message;
        WPARAM wParam;
        DWORD keys;
        int beeps;
        const char* text;  // afterwards; the box starts with "12" and the caret at its end
    };
    // A paste that fits only in part both changes the text and beeps: with limit 3, "12" has room
    // for one character of "xy", so "12x" remains with one beep. An empty clipboard is not a
    // refusal and stays silent.
    const Case cases[] = {
        {"a character", 0, 0, kOwn, WM_CHAR, 'a', 0, 0, "12a"},
        {"a character into a read-only box", ES_READONLY, 0, kOwn, WM_CHAR, 'a', 0, 1, "12"},
        {"Backspace in a read-only box", ES_READONLY, 0, kOwn, WM_CHAR, VK_BACK, 0, 1, "12"},
        {"a paste into a read-only box", ES_READONLY, 0, kOwn, WM_PASTE, 0, 0, 1, "12"},
        {"Ctrl+V into a read-only box", ES_READONLY, 0, kOwn, WM_KEYDOWN, 'V', MK_CONTROL, 1, "12"},
        {"a copy from a read-only box", ES_READONLY, 0, kOwn, WM_COPY, 0, 0, 0, "12"},
        {"Ctrl+A in a read-only box", ES_READONLY, 0, kOwn, WM_KEYDOWN, 'A', MK_CONTROL, 0, "12"},
        {"a letter into a digits-only box", ES_NUMBER, 0, kOwn, WM_CHAR, 'a', 0, 1, "12"},
        {"a digit into a digits-only box", ES_NUMBER, 0, kOwn, WM_CHAR, '3', 0, 0, "123"},
        {"a character into a full box", 0, 2, kOwn, WM_CHAR, '3', 0, 1, "12"},
        {"a paste cut at the limit", 0, 3, kOwn, WM_PASTE, 0, 0, 1, "12x"},
        {"a paste of a text GBK cannot hold", 0, 0, kForeign, WM_PASTE, 0, 0, 1, "12"},
        {"Ctrl+V of a text GBK cannot hold", 0, 0, kForeign, WM_KEYDOWN, 'V', MK_CONTROL, 1, "12"},
        {"a paste from an empty clipboard", 0, 0, kEmpty, WM_PASTE, 0, 0, 0, "12"},
        {"a paste", 0, 0, kOwn, WM_PASTE, 0, 0, 0, "12xy"},
    };
    CTestDriver driver;
    CWnd parent;
    parent.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEdit edit;
        edit.Create(WS_VISIBLE | c.style, CRect(0, 0, 80, 20), &parent, 1);
        edit.SetLimitText(c.limit);
        edit.SetWindowText("12");
        edit.SetSel(-1, -1);
        edit.SetFocus();
        // The screen's clipboard: what it holds, and whether GBK holds it.
        ClipboardHandler previous = SetClipboardHandler(ClipboardHandler{
            [](const std::string&) {},
            [&c](std::string& text) -> BOOL {
                // The text is filled in each time, but the result decides: FALSE means that it
                // could not be read. Together with the last handler this separates the two silent
                // looking cases: a foreign text exists and fails to read, which beeps, while an
                // empty clipboard has none to read.
                text = "xy";
                return c.clip == kOwn;
            },
            [&c]() -> BOOL { return c.clip != kEmpty; }});
        // The driver serves all the cases and its count goes on rising, so only the difference
        // belongs to this one.
        const int before = driver.Beeps();
        PostInputMessage(MSG{edit.GetSafeHwnd(), c.message, c.wParam, 0, c.keys});
        PumpMessages();
        EXPECT_EQ(driver.Beeps() - before, c.beeps);
        EXPECT_EQ(edit.GetWindowText(), c.text);
        // Put back at the end of each case, because the handlers refer to c, which does not
        // outlive this test.
        SetClipboardHandler(std::move(previous));
        // The next case creates a fresh box under the same parent with the same id.
        edit.DestroyWindow();
    }
}
