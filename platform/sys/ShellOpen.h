#pragma once
#include <functional>
#include <string>

// Opens a file or link with the desktop's opener (xdg-open), passed as one argument, never
// through a shell. Returns a value greater than 32 when the opener was started, as the Windows
// shell does; 2 (file not found) for a path that does not exist or when no opener could be started.
long ShellOpen(const std::string& target);

// Who opens what ShellOpen lets through, instead of the desktop's opener (tests record the
// targets); returns the one set before. An empty one puts the desktop's opener back.
using ShellOpener = std::function<long(const std::string& target)>;
ShellOpener SetShellOpener(ShellOpener opener);
