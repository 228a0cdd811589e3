/*
 * Sends clipboard text to an installed handler, or to a process-wide string and flag. Each of the
 * handler's functions is tested separately, so a handler with only some of them set shares the
 * work with the process's own text.
 */
#include "platform/core/Clipboard.h"

#include <utility>

namespace {
ClipboardHandler& Handler()
{
    static ClipboardHandler handler;
    return handler;
}

std::string& OwnText()
{
    static std::string text;
    return text;
}

BOOL& OwnHasText()
{
    static BOOL has = FALSE;
    return has;
}
}  // namespace

ClipboardHandler SetClipboardHandler(ClipboardHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

void SetClipboardText(const std::string& text)
{
    if (Handler().set) {
        Handler().set(text);
        return;
    }
    OwnText() = text;
    OwnHasText() = TRUE;
}

BOOL GetClipboardText(std::string& text)
{
    if (Handler().get)
        return Handler().get(text);
    if (!OwnHasText())
        return FALSE;
    text = OwnText();
    return TRUE;
}

BOOL ClipboardHasText()
{
    if (Handler().has)
        return Handler().has();
    // Without has, a trial get answers, so text that get refuses counts as none.
    if (Handler().get) {
        std::string text;
        return Handler().get(text);
    }
    return OwnHasText();
}
