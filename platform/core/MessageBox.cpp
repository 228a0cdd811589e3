#include "platform/core/MessageBox.h"

#include <cstdio>

#include "platform/core/FrameWnd.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/Resources.h"
#include "platform/sys/Gbk.h"

namespace {
MessageBoxHandler& Handler()
{
    static MessageBoxHandler handler;
    return handler;
}

BeepHandler& Beeper()
{
    static BeepHandler handler;
    return handler;
}

std::string& Caption()
{
    static std::string caption = "KR/VT/DN/HL Parvitune";
    return caption;
}

// With nobody to show it, a box is written to standard error and takes its default button.
int ShowOnConsole(const MessageBoxRequest& request)
{
    std::fprintf(stderr, "[%s] %s\n", GbkToUtf8(request.caption).c_str(), GbkToUtf8(request.text).c_str());
    switch (request.type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}
}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    MessageBoxHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

BeepHandler SetBeepHandler(BeepHandler handler)
{
    BeepHandler previous = std::move(Beeper());
    Beeper() = std::move(handler);
    return previous;
}

BOOL MessageBeep(UINT type)
{
    if (Beeper())
        Beeper()(type);
    return TRUE;
}

void SetMessageBoxCaption(const std::string& caption)
{
    Caption() = caption;
}

const std::string& GetMessageBoxCaption()
{
    return Caption();
}

int ShowMessageBox(const MessageBoxRequest& request)
{
    CWnd* pFocus = CWnd::GetFocus();
    const HWND hFocusBefore = pFocus ? pFocus->GetSafeHwnd() : nullptr;
    const int result = Handler() ? Handler()(request) : ShowOnConsole(request);
    RestoreFocusAfterModal(hFocusBefore, request.pOwner);
    return result;
}

int RunMessageBoxLoop(const MessageBoxRequest& request)
{
    CModalFrame frame(CModalFrame::MessageBox);
    frame.m_pBox = &request;
    return RunModalLoop(frame);
}

int MessageBox(const std::string& text, const std::string& caption, UINT type)
{
    return ShowMessageBox(MessageBoxRequest{text, caption, type});
}

int AfxMessageBox(const std::string& text, UINT type, UINT)
{
    return MessageBox(text, Caption(), type);
}

int AfxMessageBox(UINT stringId, UINT type, UINT)
{
    return MessageBox(LoadStringResource(stringId), Caption(), type);
}
