/*
 * Keeps a non-owning pointer to the main window's state and falls back to one spare object while
 * none is registered.
 */
#include "state/MainFrameState.h"

namespace {
CMainFrameState* s_pMainFrameState = nullptr;

CMainFrameState& Spare()
{
    static CMainFrameState spare;
    return spare;
}
}  // namespace

CMainFrameState& MainFrameState()
{
    return s_pMainFrameState ? *s_pMainFrameState : Spare();
}

void SetMainFrameState(CMainFrameState* pState)
{
    s_pMainFrameState = pState;
}

void ResetMainFrameStartState()
{
    s_pMainFrameState = nullptr;
    Spare() = CMainFrameState();
}
