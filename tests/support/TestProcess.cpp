// Compiled into every test program: what the program's start does before any window exists.
#include "res/ProgramResources.h"

namespace {
// Made while the program loads, before any test runs.
[[maybe_unused]] const bool s_bRegistered = (RegisterProgramResources(), true);
}  // namespace
