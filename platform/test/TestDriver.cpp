/*
 * Runs modal code from a prepared script. The constructor puts the driver's own handlers behind
 * message boxes, file dialogs, beeps, the shell opener, event waiting and printing; the destructor
 * puts the previous ones back. A nested loop with nothing to dispatch calls WaitForEvent, which
 * acts on the front step or else moves the virtual clock to the next timer. Input methods post
 * messages and mostly pump them at once, so one call can open a box or dialog and consume several
 * steps before it returns. Steps must therefore be queued before the input that needs them.
 */
#include "platform/test/TestDriver.h"

#include <gtest/gtest.h>

#include "platform/core/ComboBox.h"
#include "platform/core/ListBox.h"
#include "platform/core/FrameworkIds.h"
#include "platform/core/TabCtrl.h"
#include "platform/gdi/PrintDlg.h"
#include "platform/sys/Gbk.h"

namespace {
CTestDriver* g_pDriver = nullptr;

const char* ButtonsName(UINT buttons)
{
    switch (buttons) {
    case MB_OKCANCEL:
        return "OK/Cancel";
    case MB_YESNO:
        return "Yes/No";
    case MB_YESNOCANCEL:
        return "Yes/No/Cancel";
    default:
        return "OK";
    }
}

// Every type not named here counts as a box with OK alone, so IDCANCEL fits MB_OKCANCEL but not
// MB_OK.
BOOL AnswerFits(UINT buttons, int answer)
{
    switch (buttons) {
    case MB_OKCANCEL:
        return answer == IDOK || answer == IDCANCEL;
    case MB_YESNO:
        return answer == IDYES || answer == IDNO;
    case MB_YESNOCANCEL:
        return answer == IDYES || answer == IDNO || answer == IDCANCEL;
    default:
        return answer == IDOK;
    }
}

// A null frame means the wait came from outside any modal loop. Box text is held in GBK and
// converted, as the failure message is UTF-8.
std::string DescribeFrame(const CModalFrame* frame)
{
    if (!frame)
        return "the main loop";
    switch (frame->m_kind) {
    case CModalFrame::MessageBox:
        return "message box \"" + GbkToUtf8(frame->m_pBox->text) + "\"";
    case CModalFrame::FileDialog:
        return frame->m_pFile->bOpen ? "open file dialog" : "save file dialog";
    default:
        return "dialog " + std::to_string(frame->m_nTemplateId);
    }
}
}  // namespace

std::string CTestDriver::Step::Describe() const
{
    switch (kind) {
    case Box:
        return "answer a message box with " + std::to_string(answer);
    case Dialog:
        return "act on dialog " + std::to_string(templateId);
    case File:
        return "answer a file dialog";
    default:
        return "an action";
    }
}

CTestDriver::CTestDriver()
{
    ResetMessageQueue();
    m_previousBoxHandler = SetMessageBoxHandler([this](const MessageBoxRequest& r) { return ShowBox(r); });
    m_previousBeepHandler = SetBeepHandler([this](UINT) { ++m_nBeeps; });
    m_previousFileHandler = SetFileDialogHandler([this](const FileDialogRequest& r) { return ShowFileDialog(r); });
    m_previousShellOpener = SetShellOpener([this](const std::string& target) {
        m_shellOpens.push_back(target);
        return m_nShellOpenResult;
    });
    // The previous waiter, printer and driver are kept, so a driver made inside the life of
    // another hands back to it. Drivers must end in the reverse order of their creation.
    m_pPreviousWaiter = SetEventWaiter(this);
    m_pPreviousPrinter = SetPrinterBackend(&m_printer);
    m_pPreviousDriver = g_pDriver;
    g_pDriver = this;
}

CTestDriver::~CTestDriver()
{
    // Leftover steps are reported first, while this driver's hooks and records are still in place
    // for the dump.
    if (!m_steps.empty())
        Fail(std::to_string(m_steps.size()) + " scripted step(s) left unused, the first: " + m_steps.front().Describe());
    ResetMessageQueue();
    g_pDriver = m_pPreviousDriver;
    SetEventWaiter(m_pPreviousWaiter);
    SetPrinterBackend(m_pPreviousPrinter);
    SetShellOpener(std::move(m_previousShellOpener));
    SetFileDialogHandler(std::move(m_previousFileHandler));
    SetMessageBoxHandler(std::move(m_previousBoxHandler));
    SetBeepHandler(std::move(m_previousBeepHandler));
}

CTestDriver* CTestDriver::Current()
{
    return g_pDriver;
}

CTestDriver& CTestDriver::AnswerBox(int answer)
{
    Step s;
    s.kind = Step::Box;
    s.answer = answer;
    m_steps.push_back(std::move(s));
    return *this;
}

CTestDriver& CTestDriver::OnDialog(UINT templateId, std::function<void(CDialog&)> actions)
{
    Step s;
    s.kind = Step::Dialog;
    s.templateId = templateId;
    s.dialogActions = std::move(actions);
    m_steps.push_back(std::move(s));
    return *this;
}

CTestDriver& CTestDriver::AnswerFile(const std::string& path, int filterIndex)
{
    Step s;
    s.kind = Step::File;
    s.file = FileDialogAnswer{IDOK, path, filterIndex};
    m_steps.push_back(std::move(s));
    return *this;
}

CTestDriver& CTestDriver::CancelFile()
{
    Step s;
    s.kind = Step::File;
    s.file = FileDialogAnswer{IDCANCEL, "", 1};
    m_steps.push_back(std::move(s));
    return *this;
}

// Queues an ordinary dialog step, so it shares the matching rules of OnDialog. AnswerPrint(IDOK,
// 2, 5) clicks the range button, types "2" and "5", then clicks OK. The range button comes first
// because Type refuses an edit that is disabled. Any result other than IDOK clicks Cancel.
CTestDriver& CTestDriver::AnswerPrint(int nResult, UINT nFrom, UINT nTo)
{
    return OnDialog(AFX_IDD_PRINT, [this, nResult, nFrom, nTo](CDialog& dlg) {
        if (nFrom) {
            Click(dlg, IDC_PRINT_RANGE);
            Type(dlg, IDC_PRINT_FROM, std::to_string(nFrom));
            Type(dlg, IDC_PRINT_TO, std::to_string(nTo));
        }
        Click(dlg, nResult == IDOK ? IDOK : IDCANCEL);
    });
}

CTestDriver& CTestDriver::Then(std::function<void()> action)
{
    Step s;
    s.kind = Step::Action;
    s.action = std::move(action);
    m_steps.push_back(std::move(s));
    return *this;
}

int CTestDriver::ShowBox(const MessageBoxRequest& request)
{
    // The record goes in before the loop runs, so a dump made meanwhile shows the box with answer
    // -1. It is found again by index because actions run in the loop may show more boxes, and a
    // growing vector would invalidate a reference.
    size_t index = m_boxes.size();
    m_boxes.push_back(ShownBox{request.text, request.caption, request.type & MB_TYPEMASK, request.type & MB_ICONMASK,
                               request.pOwner, -1});
    int answer = RunMessageBoxLoop(request);
    m_boxes[index].answer = answer;
    return answer;
}

FileDialogAnswer CTestDriver::ShowFileDialog(const FileDialogRequest& request)
{
    m_files.push_back(request);
    // Cleared so that a loop ended without a file step cannot hand back the path of an earlier
    // dialog. WaitForEvent fills it in just before it ends the frame.
    m_fileAnswer = FileDialogAnswer{};
    int result = RunFileDialogLoop(request);
    FileDialogAnswer answer = m_fileAnswer;
    // Anything but IDOK, including the -1 of a failed wait, reaches the caller as a cancel.
    answer.nResult = result == IDOK ? IDOK : IDCANCEL;
    return answer;
}

// TRUE tells the loop to look for work again; FALSE gives up after a failure has been recorded.
BOOL CTestDriver::WaitForEvent(CModalFrame* frame)
{
    if (!m_steps.empty()) {
        Step& next = m_steps.front();
        CModalFrame::Kind wanted = next.kind == Step::Box      ? CModalFrame::MessageBox
                                   : next.kind == Step::File   ? CModalFrame::FileDialog
                                                               : CModalFrame::Dialog;
        // An action fits any frame, even none, so the Dialog kind it gets above is not used. A
        // dialog step with template 0 fits every dialog but no message box or file dialog. A step
        // that does not fit stays in the queue.
        BOOL fits = next.kind == Step::Action ||
                    (frame && frame->m_kind == wanted &&
                     (next.kind != Step::Dialog || next.templateId == 0 || next.templateId == frame->m_nTemplateId));
        if (!fits) {
            Fail("the script's next step is to " + next.Describe() + ", but " + DescribeFrame(frame) + " is waiting");
            return FALSE;
        }
        // The step is moved out and popped before it runs, because its actions may open a nested
        // loop that calls back here and must find the following step at the front. After the pop
        // the reference to the front is dead.
        Step step = std::move(next);
        m_steps.pop_front();
        m_idleAdvancedUs = 0;
        switch (step.kind) {
        case Step::Box:
            // A wrong answer fails the test but still ends the box, so the test can run on.
            if (!AnswerFits(frame->m_pBox->type & MB_TYPEMASK, step.answer))
                Fail("answer " + std::to_string(step.answer) + " is not a button of " + DescribeFrame(frame));
            frame->End(step.answer);
            break;
        case Step::File:
            m_fileAnswer = step.file;
            frame->End(step.file.nResult);
            break;
        case Step::Dialog:
            // The frame is not ended here. Unless the actions close the dialog, its loop comes
            // back and offers the same frame to the next step.
            if (auto* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandle(frame->m_hDialog)))
                step.dialogActions(*pDlg);
            break;
        case Step::Action:
            step.action();
            break;
        }
        return TRUE;
    }
    std::uint64_t due = 0;
    // The limit counts virtual time since the last step and is tested before each jump. With the
    // default of 600000000 and a timer due every second, 600 jumps are made and the next call
    // fails. A timer already due costs nothing: the clock stays put and the loop runs again to
    // dispatch it.
    if (GetNextTimerDue(due) && m_idleAdvancedUs < m_idleLimitUs) {
        std::uint64_t now = Clock().NowMicros();
        if (due > now) {
            m_idleAdvancedUs += due - now;
            Clock().SetMicros(due);
        }
        return TRUE;
    }
    Fail(DescribeFrame(frame) + " waits forever: no scripted step is left" +
         (GetTimerCount() ? " and its timers ran too long without one" : " and no timer is armed"));
    return FALSE;
}

void CTestDriver::Fail(const std::string& why) const
{
    // ADD_FAILURE records the failure without leaving the function, so callers must return or end
    // the loop themselves.
    ADD_FAILURE() << why << "\n" << Dump();
}

std::string CTestDriver::Dump() const
{
    std::string out = "Windows:\n" + DumpWindowTree() + "Message boxes shown:\n";
    if (m_boxes.empty())
        out += "(none)\n";
    for (const ShownBox& b : m_boxes) {
        out += "  [" + GbkToUtf8(b.caption) + "] \"" + GbkToUtf8(b.text) + "\" " + ButtonsName(b.buttons) + " icon " +
               std::to_string(b.icon) + " answer " + std::to_string(b.answer) + "\n";
    }
    return out;
}

void CTestDriver::Pump()
{
    PumpMessages();
}

void CTestDriver::Advance(DWORD ms)
{
    // Widened before the multiplication, since a large ms times 1000 would overflow 32 bits.
    std::uint64_t target = Clock().NowMicros() + std::uint64_t(ms) * 1000;
    // Stops at each due time in turn, so handlers see the clock at their own moment. Advance(1000)
    // with a timer repeating every 400 ms stops at 400 and 800, finds 1200 beyond the target, and
    // ends at 1000.
    for (;;) {
        Pump();
        std::uint64_t due = 0;
        if (!GetNextTimerDue(due) || due > target)
            break;
        if (due > Clock().NowMicros())
            Clock().SetMicros(due);
    }
    // A handler may itself have moved the clock past the target; it is never set back.
    if (Clock().NowMicros() < target)
        Clock().SetMicros(target);
    Pump();
}

// Queues the message only if the window can take input now. Nothing is dispatched until someone
// pumps.
BOOL CTestDriver::Post(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD keyState)
{
    if (!CanTakeInput(pWnd))
        return FALSE;
    PostInputMessage(MSG{pWnd->m_hWnd, message, wParam, lParam, keyState});
    return TRUE;
}

CWnd* CTestDriver::Control(CWnd& parent, UINT id)
{
    CWnd* p = Find(parent, id);
    if (!p)
        Fail("no control " + std::to_string(id) + " in " + DescribeWindow(&parent));
    return p;
}

// Both button messages are queued before either is dispatched, so a handler of the press that
// opens a modal loop finds the release already waiting.
BOOL CTestDriver::ClickAt(CWnd* pWnd, CPoint point)
{
    LPARAM at = MAKELPARAM(unsigned(point.x), unsigned(point.y));
    if (!Post(pWnd, WM_LBUTTONDOWN, MK_LBUTTON, at))
        return FALSE;
    Post(pWnd, WM_LBUTTONUP, 0, at);
    Pump();
    return TRUE;
}

BOOL CTestDriver::MoveAt(CWnd* pWnd, CPoint point)
{
    if (!Post(pWnd, WM_MOUSEMOVE, 0, MAKELPARAM(unsigned(point.x), unsigned(point.y))))
        return FALSE;
    Pump();
    return TRUE;
}

BOOL CTestDriver::Click(CWnd* pWnd)
{
    if (!pWnd)
        return FALSE;
    CRect r;
    pWnd->GetClientRect(&r);
    return ClickAt(pWnd, r.CenterPoint());
}

BOOL CTestDriver::Click(CWnd& parent, UINT id)
{
    return Click(Control(parent, id));
}

BOOL CTestDriver::Type(CWnd& parent, UINT id, const std::string& text)
{
    CWnd* p = Control(parent, id);
    if (!p || !CanTakeInput(p))
        return FALSE;
    if (CWnd::GetFocus() != p)
        Click(p);
    // Selecting everything makes the first character replace the old text. It is posted, not sent,
    // to keep its place ahead of the characters.
    if (!Post(p, EM_SETSEL, 0, -1))
        return FALSE;
    // The cast keeps GBK bytes above 127 from being sign-extended: 0xC1 arrives as 193. A two-byte
    // character arrives as two messages.
    for (char c : text)
        Post(p, WM_CHAR, static_cast<unsigned char>(c), 0);
    Pump();
    return TRUE;
}

BOOL CTestDriver::KeyDown(UINT vk, DWORD modifiers)
{
    CWnd* p = CWnd::GetFocus();
    if (!p)
        p = ModalDialog();
    if (!p) {
        Fail("a key was pressed with no window to take it");
        return FALSE;
    }
    if (!Post(p, WM_KEYDOWN, vk, 1, modifiers))
        return FALSE;
    Pump();
    return TRUE;
}

BOOL CTestDriver::KeyUp(UINT vk, DWORD modifiers)
{
    CWnd* p = CWnd::GetFocus();
    if (!p)
        p = ModalDialog();
    if (!p || !Post(p, WM_KEYUP, vk, LPARAM(0xC0000001), modifiers))
        return FALSE;
    Pump();
    return TRUE;
}

// The release goes to whatever has the focus after the press, which may have closed the dialog.
// KeyUp therefore reports no failure when no window is left, and the result is that of the press
// alone.
BOOL CTestDriver::PressKey(UINT vk, DWORD modifiers)
{
    BOOL down = KeyDown(vk, modifiers);
    KeyUp(vk, modifiers);
    return down;
}

BOOL CTestDriver::Select(CWnd& parent, UINT id, int index)
{
    CWnd* p = Control(parent, id);
    // A tab is chosen with a real click in the middle of its item; lists and combo boxes get the
    // index in a message after a click.
    if (auto* pTab = dynamic_cast<CTabCtrl*>(p)) {
        CRect r;
        return pTab->GetItemRect(index, &r) && ClickAt(pTab, r.CenterPoint());
    }
    if (!dynamic_cast<CComboBox*>(p) && !dynamic_cast<CListBox*>(p)) {
        Fail(DescribeWindow(p) + " has no items to choose from");
        return FALSE;
    }
    if (!Click(p))
        return FALSE;
    Post(p, WM_INPUT_SELECT, WPARAM(index), 0);
    Pump();
    return TRUE;
}

BOOL CTestDriver::Scroll(CWnd& parent, UINT id, UINT code, int pos)
{
    CWnd* p = Control(parent, id);
    if (!Post(p, WM_INPUT_SCROLL, MAKEWPARAM(code, unsigned(pos)), 0))
        return FALSE;
    Pump();
    return TRUE;
}

BOOL CTestDriver::Close(CWnd& wnd)
{
    if (!CanTakeInput(&wnd))
        return FALSE;
    // Sent directly, so the close handler and any loop it opens have finished before the pump.
    wnd.SendMessage(WM_CLOSE);
    Pump();
    return TRUE;
}

BOOL CTestDriver::ClickDuringWait(CWnd& parent, UINT id)
{
    CWnd* p = Control(parent, id);
    if (!p)
        return FALSE;
    CRect r;
    p->GetClientRect(&r);
    const LPARAM at = MAKELPARAM(unsigned(r.CenterPoint().x), unsigned(r.CenterPoint().y));
    // Not pumped: the program is still inside the handler that waits, and dispatching here would
    // re-enter it.
    return Post(p, WM_LBUTTONDOWN, MK_LBUTTON, at) && Post(p, WM_LBUTTONUP, 0, at);
}

BOOL CTestDriver::CloseDuringWait(CWnd& wnd)
{
    return Post(&wnd, WM_CLOSE, 0, 0);
}

CWnd* CTestDriver::Find(const CWnd& root, UINT id)
{
    // Direct children are checked before any subtree, so a direct child wins over a deeper control
    // with the same id.
    for (CWnd* p : root.GetChildren()) {
        if (p->GetDlgCtrlID() == id)
            return p;
    }
    for (CWnd* p : root.GetChildren()) {
        if (CWnd* found = Find(*p, id))
            return found;
    }
    return nullptr;
}

CDialog* CTestDriver::ModalDialog()
{
    const auto& frames = GetModalFrames();
    // Searched from the innermost frame outwards, passing over message boxes and file dialogs, so
    // a dialog beneath a box is still found.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if ((*it)->m_kind == CModalFrame::Dialog)
            return dynamic_cast<CDialog*>(CWnd::FromHandle((*it)->m_hDialog));
    }
    return nullptr;
}
