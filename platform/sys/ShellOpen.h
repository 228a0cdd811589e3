#pragma once
#include <string>

// Opens a file or link with the desktop's opener (xdg-open), passed as one argument, never
// through a shell. Returns a value greater than 32 when the opener was started, as the
// Windows shell does, and 2 when it could not be.
long ShellOpen(const std::string& target);
