#pragma once
#include <string>

// The folder of the running program (UTF-8 path, no trailing '/').
std::string GetProgramFolder();
