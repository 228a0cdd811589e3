#pragma once
// Message boxes. Whoever shows them (the screen, or a test's script) installs the handler; the
// handler runs the box's nested loop with RunMessageBoxLoop, so other windows' timers keep running
// while the box is up, and ends it with the answer.
#include <functional>
#include <string>

#include "platform/core/Types.h"

class CWnd;

enum : UINT {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_TYPEMASK = 0xF,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = MB_ICONERROR,
    MB_ICONHAND = MB_ICONERROR,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = MB_ICONWARNING,
    MB_ICONINFORMATION = 0x40,
    MB_ICONASTERISK = MB_ICONINFORMATION,
    MB_ICONMASK = 0xF0,
};

struct MessageBoxRequest {
    std::string text;     // GBK
    std::string caption;  // GBK
    UINT type = MB_OK;
    CWnd* pOwner = nullptr;  // the window that asked, when known
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Installs the handler that shows boxes; returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The caption of AfxMessageBox boxes: the application's name.
void SetMessageBoxCaption(const std::string& caption);
const std::string& GetMessageBoxCaption();

// Shows request through the handler (or, with none, on standard error with its default button).
int ShowMessageBox(const MessageBoxRequest& request);
// For handlers: runs the box's nested loop until its frame (GetInnermostModalFrame) is ended with
// the answer; returns that answer.
int RunMessageBoxLoop(const MessageBoxRequest& request);

int MessageBox(const std::string& text, const std::string& caption, UINT type = MB_OK);

// The beep a control gives for input it refuses. Whoever owns the screen (or a test) installs the
// handler that sounds it; returns the previous one. With none, the beep is silent.
using BeepHandler = std::function<void(UINT)>;
BeepHandler SetBeepHandler(BeepHandler handler);
BOOL MessageBeep(UINT type = MB_OK);
int AfxMessageBox(const std::string& text, UINT type = MB_OK, UINT helpId = 0);
// The text is the string table's entry stringId.
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = ~0u);
