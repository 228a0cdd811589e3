#pragma once
// The main window's own messages that the subsystems below the shell send it (SendMessage to
// AfxGetMainWnd(), both parameters 0).
#include "platform/core/Messages.h"

// A drive's model was identified: the status bar's model pane shows g_strModel.
inline constexpr UINT WM_MODEL_CHANGED = WM_USER + 0x6F;  // 0x46F
// The single-station monitor wrote a parameter that defines the drive model.
inline constexpr UINT WM_MONITOR_MODEL_CHANGED = WM_USER + 0x72;  // 0x472
