#pragma once
// A key given to the window that has the keyboard on the display of DISPLAY past the window
// manager's key bindings: the test's own desktop runs one that binds keys a compositor nested in
// it is to have (openbox's Alt+F4 would close the compositor's window, and so end the compositor).
// The key is sent to the window as the server would give it; modifiers are the server's (a nested
// compositor reads them from the server's keyboard state, where a tool pressed them).
// false where there is no display or no window has the keyboard.
bool SendKeyPastManager(const char* pszKeysym);
