// The in-place editor driven by clicks and keys through the message queue.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Clipboard.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Wnd.h"
#include "platform/grid/GridCtrl.h"
#include "platform/test/TestDriver.h"

namespace {

// One call of the end-of-edit handler, kept for comparison. PrintTo lets a failed check show the
// cell and text instead of raw bytes.
struct EndCall {
    int row;
    int col;
    std::string text;
    bool operator==(const EndCall&) const = default;
    friend void PrintTo(const EndCall& e, std::ostream* os) { *os << "(" << e.row << "," << e.col << ",\"" << e.text << "\")"; }
};

// Input the driver has no call for: typed characters and double-clicks.
void Input(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam = 0, DWORD keys = 0)
{
    // Goes through the queue and is pumped at once, so the message has been handled when the
    // caller makes its next check.
    PostInputMessage(MSG{hWnd, message, wParam, lParam, keys});
    CTestDriver::Current()->Pump();
}

HWND Focus()
{
    CWnd* p = CWnd::GetFocus();
    return p ? p->m_hWnd : nullptr;
}

void Key(UINT vk, DWORD keys = 0)
{
    // A key the driver reports as not taken fails the test but does not stop it.
    EXPECT_TRUE(CTestDriver::Current()->PressKey(vk, keys));
}

// Types GBK text as the screen does: a double-byte character as one input-method character.
void Type(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // A byte from 0x81 up leads a pair if another byte follows. "中" is D6 D0 in GBK, so it
        // goes out as the single character 0xD6D0, and the extra ++i steps over the second byte.
        if (c >= 0x81 && i + 1 < text.size()) {
            // The focus is asked for anew at each character, because the first one may open the
            // editor and move the focus into it.
            Input(Focus(), WM_IME_CHAR, (WPARAM(c) << 8) | static_cast<unsigned char>(text[i + 1]));
            ++i;
        } else {
            Input(Focus(), WM_CHAR, c);
        }
    }
}

// The fixture: a frame holding the grid and a second child that can take the focus away. The
// handler records each end of an edit in m_ends, and the tests compare that list with what their
// input should have caused.
class GridEdit : public ::testing::Test {
public:
    void SetUp() override
    {
        m_frame.CreateEx(nullptr, 0, "frame", WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 800, 600));
        m_grid.CreateEx(&m_frame, 100, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 400, 300));
        m_other.CreateEx(&m_frame, 101, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 300, 400, 320));
        // The handler belongs to the class, not to one grid, and this one captures the fixture;
        // the previous one is kept so that TearDown can put it back.
        m_previousHandler = CGridCtrl::SetEndEditCellHandler([this](CGridCtrl* pGrid, int r, int c, const std::string& s) {
            EXPECT_EQ(pGrid, &m_grid);
            // Recorded before the hook runs, so an end set off from inside the hook shows up as a
            // further entry.
            m_ends.push_back({r, c, s});
            if (m_onEnd)
                m_onEnd();
        });
        LayOut(5, 0, {4});
    }

    void TearDown() override
    {
        // Put back before the windows go, so that an edit ending during their destruction does not
        // reach this fixture.
        CGridCtrl::SetEndEditCellHandler(m_previousHandler);
        m_grid.DestroyWindow();
        m_other.DestroyWindow();
        m_frame.DestroyWindow();
    }

    // A header row, 20 body rows of height 25; only the given columns are editable.
    void LayOut(int nCols, int nFixedCols, std::vector<int> editable)
    {
        // Clears the counts and the fixed rows as well, so a test may lay the grid out again after
        // SetUp has done so.
        m_grid.DeleteAllItems();
        m_grid.SetFixedRowCount(1);
        m_grid.SetColumnCount(nCols);
        m_grid.SetFixedColumnCount(nFixedCols);
        m_grid.SetRowCount(21);
        // With no scrolling, body row r starts at 40 + (r - 1) * 25, so row 11 starts at 290 in a
        // grid 300 pixels high. The scrolling tests rely on these numbers.
        m_grid.SetRowHeight(0, 40);
        for (int c = 0; c < nCols; ++c)
            m_grid.SetColumnWidth(c, 60);
        for (int r = 1; r <= 20; ++r) {
            m_grid.SetRowHeight(r, 25);
            for (int c = 0; c < nCols; ++c) {
                GV_ITEM item;
                item.row = r;
                item.col = c;
                item.mask = GVIF_TEXT | GVIF_STATE;
                // The text names its cell, so a mix-up of cells is plain in a failure. For rows 1
                // to 9 it is four bytes long, which the expected selections count on.
                item.strText = "r" + std::to_string(r) + "c" + std::to_string(c);
                item.nState = std::find(editable.begin(), editable.end(), c) == editable.end() ? UINT(GVIS_READONLY) : 0u;
                m_grid.SetItem(&item);
            }
        }
    }

    void Click(int r, int c, UINT message = WM_LBUTTONDOWN, DWORD keys = 0)
    {
        CRect rc;
        // A failed ASSERT here returns from Click only; the test that called it goes on.
        ASSERT_TRUE(m_grid.GetCellRect(r, c, &rc));
        CPoint p = rc.CenterPoint();
        if (message == WM_LBUTTONDOWN)
            EXPECT_TRUE(m_driver.ClickAt(&m_grid, p));
        else
            Input(m_grid.m_hWnd, message, MK_LBUTTON, MAKELPARAM(p.x, p.y), keys);
    }

    // Puts the focus on the grid with (r, c) current, no editor open.
    void FocusCell(int r, int c)
    {
        m_grid.SetFocus();
        m_grid.SetFocusCell(r, c);
    }

    CInPlaceEdit* Editor() const { return m_grid.GetInPlaceEdit(); }

    std::string EditorText() const { return Editor() ? Editor()->GetWindowText() : "(no editor)"; }

    // Start and end in bytes; equal values mean a bare caret, and (-1, -1) means that no editor is
    // open.
    std::pair<int, int> EditorSel() const
    {
        int s = -1, e = -1;
        if (Editor())
            Editor()->GetSel(s, e);
        return {s, e};
    }

    // Declared ahead of the windows, so it is constructed before them and destroyed after them.
    CTestDriver m_driver;
    CWnd m_frame;
    CGridCtrl m_grid;
    CWnd m_other;
    std::vector<EndCall> m_ends;
    // Optional work for a test to do inside the handler, while the edit is still being ended.
    std::function<void()> m_onEnd;
    CGridCtrl::EndEditCellHandler m_previousHandler;
};

} // namespace

TEST_F(GridEdit, EachGestureOpensWithItsCaretOrSelection)
{
    // open performs the gesture; the rest is the editor's expected state. Backspace cuts "r3c4" to
    // "r3c" with the caret at 3, while a typed character replaces the whole text. "(" has the code
    // 0x28, the same as VK_DOWN, so it must be taken as a character and not as an arrow. "中"
    // leaves the caret at 2 because positions count bytes.
    struct Case {
        const char* name;
        std::function<void(GridEdit&)> open;
        std::string text;
        int selStart;
        int selEnd;
    };
    // The cell holds "r3c4" (4 bytes).
    const std::vector<Case> cases = {
        {"click", [](GridEdit& t) { t.Click(3, 4); }, "r3c4", 4, 4},
        {"double-click", [](GridEdit& t) { t.Click(3, 4, WM_LBUTTONDBLCLK); }, "r3c4", 4, 4},
        {"Enter", [](GridEdit& t) { t.FocusCell(3, 4); Key(VK_RETURN); }, "r3c4", 4, 4},
        {"Tab from the cell before", [](GridEdit& t) { t.FocusCell(3, 3); Key(VK_TAB); }, "r3c4", 0, 4},
        {"space", [](GridEdit& t) { t.FocusCell(3, 4); Key(VK_SPACE); }, "r3c4", 0, 4},
        {"Backspace", [](GridEdit& t) { t.FocusCell(3, 4); Key(VK_BACK); }, "r3c", 3, 3},
        {"digit", [](GridEdit& t) { t.FocusCell(3, 4); Key('7'); }, "7", 1, 1},
        {"character sharing a key's code", [](GridEdit& t) { t.FocusCell(3, 4); Type("("); }, "(", 1, 1},
        {"double-byte character", [](GridEdit& t) { t.FocusCell(3, 4); Type("中"); }, "中", 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(*this);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->GetRow(), 3);
        EXPECT_EQ(Editor()->GetColumn(), 4);
        EXPECT_EQ(CWnd::GetFocus(), Editor());
        EXPECT_EQ(EditorText(), c.text);
        EXPECT_EQ(EditorSel(), std::make_pair(c.selStart, c.selEnd));
        // Taking the focus away ends the edit, so the next gesture starts with no editor. The
        // handler writes nothing to the cell, which therefore holds "r3c4" again.
        m_other.SetFocus();
        PumpMessages();
        EXPECT_EQ(Editor(), nullptr);
        m_ends.clear();
    }
}

TEST_F(GridEdit, EnterTabAndEscapeEndTheEditOnceWithTheEditorsText)
{
    struct Case {
        UINT key;
        std::string typed;
        std::string handed;
    };
    const std::vector<Case> cases = {
        {VK_RETURN, "5", "5"},
        {VK_RETURN, "", "r2c4"},  // unchanged still ends
        {VK_TAB, "12.5", "12.5"},
        {VK_ESCAPE, "99", "r2c4"},  // Escape puts the old text back first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        m_ends.clear();
        Click(2, 4);
        Key(VK_END);
        if (!c.typed.empty()) {
            // Selects the whole text, so that typing replaces it: "r2c4" becomes "5", not "r2c45".
            Editor()->SetSel(0, -1);
            Type(c.typed);
        }
        Key(c.key);
        ASSERT_EQ(m_ends.size(), 1u);
        EXPECT_EQ(m_ends[0], (EndCall{2, 4, c.handed}));
        EXPECT_EQ(m_grid.GetItemText(2, 4), "r2c4") << "only the end-of-edit routine writes the cell";
        // Tab opens nothing further either: column 4 is the last one, and the next row begins with
        // read-only cells.
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(CWnd::GetFocus(), &m_grid);
        // Lets anything still queued run, to catch a second end that comes late from the loss of
        // focus.
        PumpMessages();
        EXPECT_EQ(m_ends.size(), 1u);
    }
}

TEST_F(GridEdit, ArrowsEndTheEditWhenAKeyOpenedItOrCtrlIsHeld)
{
    // byKey opens the editor by typing "8" into the current cell, otherwise a click opens it. A
    // plain arrow after a click stays in the editor at (5, 4); after typing, or with Ctrl, it ends
    // the edit and moves on, as Ctrl+Down does to (6, 4). Where the move meets a read-only cell or
    // the grid's edge, no editor follows.
    struct Case {
        const char* name;
        bool byKey;
        UINT key;
        DWORD keys;
        bool ends;
        int nextRow;  // the editor open afterwards, -1 none
        int nextCol;
    };
    // Only column 4 is editable: Down and Up reach the next editable cell, Left a read-only one.
    const std::vector<Case> cases = {
        {"click, Down", false, VK_DOWN, 0, false, 5, 4},
        {"click, Up", false, VK_UP, 0, false, 5, 4},
        {"click, Left", false, VK_LEFT, 0, false, 5, 4},
        {"click, Page Down", false, VK_NEXT, 0, false, 5, 4},
        {"click, Ctrl+Down", false, VK_DOWN, MK_CONTROL, true, 6, 4},
        {"click, Ctrl+Left", false, VK_LEFT, MK_CONTROL, true, -1, -1},
        {"typed, Up", true, VK_UP, 0, true, 4, 4},
        {"typed, Right (no cell beyond)", true, VK_RIGHT, 0, true, -1, -1},
        {"typed, Page Up", true, VK_PRIOR, 0, true, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_ends.clear();
        if (c.byKey) {
            FocusCell(5, 4);
            Type("8");
        } else {
            Click(5, 4);
        }
        ASSERT_NE(Editor(), nullptr);
        Key(c.key, c.keys);
        if (!c.ends) {
            EXPECT_TRUE(m_ends.empty());
            ASSERT_NE(Editor(), nullptr);
            EXPECT_EQ(Editor()->GetRow(), 5);
        } else {
            ASSERT_EQ(m_ends.size(), 1u);
            // Typing replaced the text, so "8" is handed over; the click changed nothing, so the
            // old text is.
            EXPECT_EQ(m_ends[0], (EndCall{5, 4, c.byKey ? "8" : "r5c4"}));
            if (c.nextRow < 0) {
                EXPECT_EQ(Editor(), nullptr);
            } else {
                ASSERT_NE(Editor(), nullptr);
                EXPECT_EQ(Editor()->GetRow(), c.nextRow);
                EXPECT_EQ(Editor()->GetColumn(), c.nextCol);
                EXPECT_EQ(EditorSel(), std::make_pair(0, 4)) << "a key that moved here selects the text";
                EXPECT_EQ(CWnd::GetFocus(), Editor());
            }
        }
        // Ends whichever editor the case left open. That adds an entry to m_ends, which is why
        // each case clears the list first.
        m_other.SetFocus();
        PumpMessages();
    }
}

TEST_F(GridEdit, CaretKeysMoveInsideAnEditorOpenedByTheMouse)
{
    Click(2, 4);
    // The click left the caret at 4, so two steps left put it at 2, between "r2" and "c4", where
    // the "x" then goes in.
    Key(VK_LEFT);
    Key(VK_LEFT);
    EXPECT_EQ(EditorSel(), std::make_pair(2, 2));
    Type("x");
    EXPECT_EQ(EditorText(), "r2xc4");
    Key(VK_HOME);
    Key(VK_DELETE);
    EXPECT_EQ(EditorText(), "2xc4");
    Key(VK_END);
    Key(VK_BACK);
    EXPECT_EQ(EditorText(), "2xc");
    EXPECT_TRUE(m_ends.empty());
}

TEST_F(GridEdit, TheEditorTakesASelectionAsAnEditBoxDoes)
{
    Click(2, 4);
    m_grid.GetInPlaceEdit()->SendMessage(EM_SETSEL, 1, 3);
    EXPECT_EQ(EditorSel(), std::make_pair(1, 3));
    // Typed over the whole text, as the test driver types into an edit box.
    ASSERT_TRUE(m_driver.Type(m_grid, IDC_INPLACE_CONTROL, "7.5"));
    EXPECT_EQ(EditorText(), "7.5");
    Key(VK_RETURN);
    EXPECT_EQ(m_ends, (std::vector<EndCall>{{2, 4, "7.5"}}));
}

// A paste of a text GBK cannot hold is refused whole, with the beep an edit box gives.
TEST_F(GridEdit, TheEditorBeepsAtAPasteItRefuses)
{
    Click(2, 4);
    BOOL foreign = TRUE;
    ClipboardHandler previous = SetClipboardHandler(ClipboardHandler{
        [](const std::string&) {},
        [&](std::string& text) -> BOOL {
            // Text is supplied even when the answer is FALSE, so an editor that ignored the answer
            // would show "r2c45" and fail the check.
            text = "5";
            return !foreign;
        },
        []() -> BOOL { return TRUE; }});
    Input(Editor()->m_hWnd, WM_PASTE, 0);
    EXPECT_EQ(EditorText(), "r2c4");
    EXPECT_EQ(m_driver.Beeps(), 1);
    foreign = FALSE;
    // The same paste by its key, now accepted: "5" goes in at the caret, which the click left at
    // the end, and the count of beeps stays at 1.
    Key('V', MK_CONTROL);
    EXPECT_EQ(EditorText(), "r2c45");
    EXPECT_EQ(m_driver.Beeps(), 1);
    // The handler refers to the local foreign, so it has to be replaced before the test returns.
    SetClipboardHandler(std::move(previous));
}

TEST_F(GridEdit, LosingTheFocusEndsTheEditOnce)
{
    Click(7, 4);
    Type("1");
    m_other.SetFocus();
    // Checked before any pumping: the edit ends inside the SetFocus call itself. The click put the
    // caret at the end, so "1" made "r7c41".
    ASSERT_EQ(m_ends.size(), 1u);
    EXPECT_EQ(m_ends[0], (EndCall{7, 4, "r7c41"}));
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(CWnd::GetFocus(), &m_other);
    PumpMessages();
    m_grid.SetFocus();
    m_other.SetFocus();
    EXPECT_EQ(m_ends.size(), 1u);
}

TEST_F(GridEdit, ABoxThatTakesTheFocusInsideTheEndDoesNotEndItAgain)
{
    // One answer for each of the two edits below, since the hook shows a box each time it runs.
    m_driver.AnswerBox(IDOK).AnswerBox(IDOK);
    CInPlaceEdit* pEdit = nullptr;
    m_onEnd = [&] {
        // As a box does: it takes the focus, shows, and gives it back.
        m_other.SetFocus();
        // An editor that still has its window gets a further loss of focus by hand; the null and
        // IsWindow tests cover one already gone.
        if (pEdit && IsWindow(pEdit->m_hWnd))
            pEdit->SendMessage(WM_KILLFOCUS, WPARAM(m_other.m_hWnd));
        AfxMessageBox("数值超出范围！", MB_ICONEXCLAMATION);
        m_grid.SetFocus();
    };

    // Ended by a key: the editor has lost the focus already when the box comes.
    Click(2, 4);
    pEdit = Editor();
    Type("x");
    Key(VK_RETURN);
    EXPECT_EQ(m_ends.size(), 1u);

    // Ended while it still has the focus (as closing a document does).
    m_ends.clear();
    Click(3, 4);
    pEdit = Editor();
    // Here the editor holds the focus when the end begins, so the hook's own SetFocus takes it
    // away in the middle of the end.
    m_grid.EndEditing();
    EXPECT_EQ(m_ends.size(), 1u);
    PumpMessages();
    EXPECT_EQ(m_ends.size(), 1u);
    EXPECT_EQ(Editor(), nullptr);
    // One box per edit; an end nested in another would have run the hook again and shown more.
    EXPECT_EQ(m_driver.Boxes().size(), 2u);
}

TEST_F(GridEdit, ReadOnlyAndFixedCellsOpenNothing)
{
    LayOut(3, 1, {1, 2});
    // Column 2 is editable in this layout, so the cell's own state is what keeps (4, 2) shut.
    m_grid.SetItemState(4, 2, GVIS_READONLY);
    Click(0, 1);  // header row
    Click(4, 0);  // fixed column
    Click(4, 2);  // read-only
    Click(4, 2, WM_LBUTTONDBLCLK);
    EXPECT_EQ(Editor(), nullptr);
    // A read-only cell still becomes the current one when clicked; the keys below are therefore
    // aimed at it and must open nothing.
    EXPECT_EQ(m_grid.GetFocusRow(), 4);
    EXPECT_EQ(m_grid.GetFocusColumn(), 2);
    Type("5");
    Key(VK_RETURN);
    Key(VK_BACK);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(m_grid.EditCell(0, 1, VK_LBUTTON));
    EXPECT_FALSE(m_grid.EditCell(4, 0, VK_LBUTTON));
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(m_ends.empty());
    EXPECT_EQ(m_grid.GetItemText(4, 2), "r4c2");
}

TEST_F(GridEdit, TabChainsAlongTheRowAndOnToTheNextRow)
{
    LayOut(3, 1, {1, 2});
    Click(1, 1);
    Type("a");
    Key(VK_TAB);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->GetColumn(), 2);
    // Column 2 is the last, so Tab goes on to row 2 and passes over the fixed column 0 to reach
    // column 1. Shift+Tab then takes the same step back.
    Key(VK_TAB);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->GetRow(), 2);
    EXPECT_EQ(Editor()->GetColumn(), 1);
    Key(VK_TAB, MK_SHIFT);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->GetRow(), 1);
    EXPECT_EQ(Editor()->GetColumn(), 2);
    Key(VK_ESCAPE);
    EXPECT_EQ(Editor(), nullptr);
    // Each Tab and the Escape end one edit, changed or not. Cell (1, 2) appears twice because
    // Shift+Tab came back to it.
    const std::vector<EndCall> expected = {{1, 1, "r1c1a"}, {1, 2, "r1c2"}, {2, 1, "r2c1"}, {1, 2, "r1c2"}};
    EXPECT_EQ(m_ends, expected);
}

TEST_F(GridEdit, TheBoxWidensWithItsTextUpToTheGridsWidth)
{
    Click(2, 4);  // column 4 spans 240..300 of a 400 pixel grid
    CRect rc;
    Editor()->GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), 60);
    Type("123456789");
    Editor()->GetWindowRect(&rc);
    EXPECT_EQ(rc.Width(), Editor()->GetTextWidth());
    EXPECT_GT(rc.Width(), 60);
    Type("123456789012345678901234567890");
    Editor()->GetWindowRect(&rc);
    // The column starts at 240, so 400 - 240 = 160 pixels are left, however long the text grows.
    EXPECT_EQ(rc.Width(), 160) << "no wider than the grid leaves it";
}

TEST_F(GridEdit, ChainingDownScrollsTheNextEditorIntoView)
{
    // 300 pixels: the header and ten body rows fit.
    FocusCell(10, 4);
    // Opening by a typed character is what lets the plain Down below end the edit and move on. Row
    // 10 ends at 290 and still fits; row 11 would end at 315, past the 300 of the grid.
    Type("1");
    Key(VK_DOWN);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->GetRow(), 11);
    CRect rcCell, rcClient;
    m_grid.GetCellRect(11, 4, &rcCell);
    m_grid.GetClientRect(&rcClient);
    EXPECT_LE(rcCell.bottom, rcClient.bottom);
    // The cell must not slide under the header either, which takes the top 40 pixels.
    EXPECT_GE(rcCell.top, 40);
    EXPECT_GT(m_grid.GetScrollPos(SB_VERT), 0);
    CRect rcEdit;
    Editor()->GetWindowRect(&rcEdit);
    // The window rectangle is in screen coordinates and the cell's in the grid's, so it is
    // converted before the two are compared.
    m_grid.ScreenToClient(&rcEdit);
    EXPECT_EQ(rcEdit.top, rcCell.top);
}

TEST_F(GridEdit, OnlyTheMovingKeysChooseACellWhereNoneIsCurrent)
{
    m_grid.SetFocus();
    for (UINT key : {UINT(VK_SHIFT), UINT(VK_CONTROL), UINT(VK_F6), UINT(VK_ESCAPE)}) {
        SCOPED_TRACE(key);
        Key(key);
        EXPECT_EQ(m_grid.GetFocusRow(), -1);
        EXPECT_EQ(Editor(), nullptr);
    }
    Key(VK_DOWN);
    // Row 0 is the fixed header, so the first cell to choose is in row 1; column 0 is taken
    // although it is read-only.
    EXPECT_EQ(m_grid.GetFocusRow(), 1);
    EXPECT_EQ(m_grid.GetFocusColumn(), 0);
}

TEST_F(GridEdit, AClickedCellIsScrolledWhollyIntoViewEditableOrNot)
{
    // 300 pixels: the header and ten body rows fit; the eleventh shows its top 10 pixels.
    for (int col : {1, 4}) {
        SCOPED_TRACE(col);
        // Undoes the scrolling of the pass before, so that row 11 starts at 290 again.
        m_grid.SetScrollPos(SB_VERT, 0);
        CRect rc;
        m_grid.GetCellRect(11, col, &rc);
        ASSERT_EQ(rc.top, 290);
        // The row's centre would lie at about 302, below the grid's edge, so the click takes y =
        // 295 from the strip that shows.
        EXPECT_TRUE(m_driver.ClickAt(&m_grid, CPoint(rc.CenterPoint().x, 295)));
        EXPECT_EQ(m_grid.GetFocusRow(), 11);
        m_grid.GetCellRect(11, col, &rc);
        // The row ended at 315 and now ends at 300: the grid scrolled by the missing 15 pixels and
        // no further.
        EXPECT_EQ(rc.bottom, 300);
        m_other.SetFocus();
        PumpMessages();
    }
}
