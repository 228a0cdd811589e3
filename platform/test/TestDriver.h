#pragma once
// The test driver. While one exists, time is virtual, message boxes and file dialogs are answered
// from its script, what the shell would open is recorded and opened nowhere, and every nested loop that has nothing to dispatch asks it for the next step:
// the script's next step if there is one, else the clock moves to the next due timer, else the
// test fails (a gtest failure with the window tree and the boxes shown so far; the loop then ends
// with -1 instead of hanging).
//
//   CTestDriver driver;
//   driver.OnDialog(IDD_CONNECT, [&](CDialog& dlg) { driver.Type(dlg, 1056, "05"); driver.Click(dlg, IDOK); })
//         .AnswerBox(IDOK);
//   frame.SendMessage(WM_COMMAND, ID_CONNECT);
//   EXPECT_EQ(driver.Boxes().back().text, "连接成功！");
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Dialog.h"
#include "platform/core/FileDialog.h"
#include "platform/core/MessageBox.h"
#include "platform/sys/ShellOpen.h"
#include "platform/test/VirtualPrinter.h"

class CTestDriver : public CEventWaiter {
public:
    CTestDriver();
    ~CTestDriver() override;  // fails the test if scripted steps were left unused
    CTestDriver(const CTestDriver&) = delete;
    CTestDriver& operator=(const CTestDriver&) = delete;
    static CTestDriver* Current();
    CVirtualClock& Clock() { return m_clockScope.Clock(); }

    // The script, consumed in order by the nested loops.
    CTestDriver& AnswerBox(int answer);  // the next message box: IDOK, IDCANCEL, IDYES or IDNO
    // The next modal dialog (templateId 0: any): actions run inside its loop, e.g. set controls
    // and click OK. A dialog still open afterwards takes the following steps.
    CTestDriver& OnDialog(UINT templateId, std::function<void(CDialog&)> actions);
    CTestDriver& AnswerFile(const std::string& path, int filterIndex = 1);  // the next file dialog
    CTestDriver& CancelFile();
    // The next print dialog: IDOK or IDCANCEL; with nFrom (not 0) the pages nFrom to nTo, else all.
    CTestDriver& AnswerPrint(int nResult, UINT nFrom = 0, UINT nTo = 0);
    // Any action, run by whichever loop is waiting (e.g. Advance under a box).
    CTestDriver& Then(std::function<void()> action);
    size_t PendingSteps() const { return m_steps.size(); }
    // How far the clock may run to due timers without a scripted step before the loop counts as
    // hung (a window polling forever). Ten minutes unless set.
    void SetIdleAdvanceLimit(DWORD ms) { m_idleLimitUs = std::uint64_t(ms) * 1000; }

    struct ShownBox {
        std::string text;     // GBK
        std::string caption;  // GBK
        UINT buttons;         // MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL
        UINT icon;            // 0, MB_ICONERROR, MB_ICONQUESTION, MB_ICONWARNING, MB_ICONINFORMATION
        CWnd* pOwner;
        int answer;  // -1 while it is shown
    };
    const std::vector<ShownBox>& Boxes() const { return m_boxes; }
    void ClearBoxes() { m_boxes.clear(); }
    const std::vector<FileDialogRequest>& FileDialogs() const { return m_files; }
    // The beeps given since the driver began (a control refusing input).
    int Beeps() const { return m_nBeeps; }
    // The targets that reached the shell's opener, and what it answers (above 32: opened).
    const std::vector<std::string>& ShellOpens() const { return m_shellOpens; }
    void SetShellOpenResult(long result) { m_nShellOpenResult = result; }
    // The default printer while the driver exists (there, A4, unless the test says otherwise).
    CVirtualPrinter& Printer() { return m_printer; }

    // Time: moves the clock by ms, running every timer as it falls due and everything it causes.
    void Advance(DWORD ms);
    // Runs what is ready now.
    void Pump();

    // Input as the user gives it, through the queue; each runs what it causes before returning.
    // FALSE (and nothing happens) when the control is missing, hidden, disabled or under a modal.
    BOOL Click(CWnd& parent, UINT id);
    BOOL Click(CWnd* pWnd);
    BOOL ClickAt(CWnd* pWnd, CPoint point);  // client coordinates
    // The pointer moved onto the window to point (client coordinates), no button down; to
    // (-1, -1): it left the window.
    BOOL MoveAt(CWnd* pWnd, CPoint point);
    // Clicks into the edit, selects its text and types text over it, a byte at a time.
    BOOL Type(CWnd& parent, UINT id, const std::string& text);
    // Down and up of a key at the focus window (or the innermost modal dialog).
    BOOL PressKey(UINT vk, DWORD modifiers = 0);
    BOOL KeyDown(UINT vk, DWORD modifiers = 0);
    BOOL KeyUp(UINT vk, DWORD modifiers = 0);
    // The user's choice of an item of a combo box, list box or tab control.
    BOOL Select(CWnd& parent, UINT id, int index);
    // One scroll message from the user's gesture on a scroll bar control.
    BOOL Scroll(CWnd& parent, UINT id, UINT code, int pos = 0);
    // The close box of a top-level window.
    BOOL Close(CWnd& wnd);
    // Input the user gives while the program waits on the line (inside a Sleep: from the line's
    // far end, say): queued, and taken once the waiting handler has returned to a loop, as the
    // screen holds it. FALSE when the window cannot take input now.
    BOOL ClickDuringWait(CWnd& parent, UINT id);
    BOOL CloseDuringWait(CWnd& wnd);

    // Reading: the control id below root (searching the whole tree), the innermost modal dialog,
    // and everything for a failure message.
    static CWnd* Find(const CWnd& root, UINT id);
    static CDialog* ModalDialog();
    std::string Dump() const;

    BOOL WaitForEvent(CModalFrame* frame) override;

private:
    struct Step {
        enum Kind { Box, Dialog, File, Action } kind = Action;
        int answer = 0;
        UINT templateId = 0;
        std::function<void(CDialog&)> dialogActions;
        FileDialogAnswer file;
        std::function<void()> action;
        std::string Describe() const;
    };
    int ShowBox(const MessageBoxRequest& request);
    FileDialogAnswer ShowFileDialog(const FileDialogRequest& request);
    BOOL Post(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, DWORD keyState = 0);
    CWnd* Control(CWnd& parent, UINT id);
    void Fail(const std::string& why) const;

    CVirtualClockScope m_clockScope;
    std::deque<Step> m_steps;
    std::vector<ShownBox> m_boxes;
    std::vector<FileDialogRequest> m_files;
    std::vector<std::string> m_shellOpens;
    long m_nShellOpenResult = 42;
    ShellOpener m_previousShellOpener;
    FileDialogAnswer m_fileAnswer;
    std::uint64_t m_idleLimitUs = 600000000;
    std::uint64_t m_idleAdvancedUs = 0;
    CVirtualPrinter m_printer;
    CPrinterBackend* m_pPreviousPrinter = nullptr;
    MessageBoxHandler m_previousBoxHandler;
    BeepHandler m_previousBeepHandler;
    int m_nBeeps = 0;
    FileDialogHandler m_previousFileHandler;
    CEventWaiter* m_pPreviousWaiter;
    CTestDriver* m_pPreviousDriver;
};
