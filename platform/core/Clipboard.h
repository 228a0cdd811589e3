#pragma once
// The clipboard's text, in GBK. The screen puts the desktop's clipboard behind it; without a
// screen the text stays in the process.
#include <functional>
#include <string>

#include "platform/core/Types.h"

struct ClipboardHandler {
    std::function<void(const std::string&)> set;
    // FALSE when the clipboard holds no text, or a text GBK cannot hold.
    std::function<BOOL(std::string&)> get;
    // Whether the clipboard holds text at all (one GBK cannot hold included).
    std::function<BOOL()> has;
};
// Returns the previous handler; an empty one puts the process's own clipboard back.
ClipboardHandler SetClipboardHandler(ClipboardHandler handler);
void SetClipboardText(const std::string& text);
BOOL GetClipboardText(std::string& text);
BOOL ClipboardHasText();
