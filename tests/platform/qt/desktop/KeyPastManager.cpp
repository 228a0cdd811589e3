#include "KeyPastManager.h"

#include <X11/Xlib.h>

bool SendKeyPastManager(const char* pszKeysym)
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(pDisplay, &focus, &revert);
    const KeySym sym = XStringToKeysym(pszKeysym);
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(pDisplay, sym);
    bool bSent = false;
    if (focus != None && focus != PointerRoot && code) {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int state = 0;
        XQueryPointer(pDisplay, focus, &root, &child, &rootX, &rootY, &x, &y, &state);
        XKeyEvent key{};
        key.display = pDisplay;
        key.window = focus;
        key.root = root;
        key.time = CurrentTime;
        key.x = x;
        key.y = y;
        key.x_root = rootX;
        key.y_root = rootY;
        key.state = state;
        key.keycode = code;
        key.same_screen = True;
        key.type = KeyPress;
        XEvent press{};
        press.xkey = key;
        bSent = XSendEvent(pDisplay, focus, True, KeyPressMask, &press) != 0;
        key.type = KeyRelease;
        XEvent release{};
        release.xkey = key;
        bSent = XSendEvent(pDisplay, focus, True, KeyReleaseMask, &release) != 0 && bSent;
        XSync(pDisplay, False);
    }
    XCloseDisplay(pDisplay);
    return bSent;
}
