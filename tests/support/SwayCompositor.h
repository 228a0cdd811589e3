#pragma once
// sway inside a test's X desktop (WlrootsCompositor.h): its output's window is placed and framed
// by the desktop's window manager; its own Wayland clients only (no XWayland).
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/WlrootsCompositor.h"

class CSwayCompositor : public CWlrootsCompositor {
public:
    CSwayCompositor() : CWlrootsCompositor("sway") {}

    // Starts sway on the X display (a window manager must run there). runtimeParent: a folder of
    // the test's own, in which the compositor's runtime folder (its socket, home and configuration)
    // is made. False with the reason in Why() when it cannot start.
    bool Start(const std::string& xDisplay, const std::string& runtimeParent)
    {
        const auto own = [](const std::string& runtime, const std::string& home) {
            // Its output a window of the X screen within the window manager's frame; no bar,
            // nothing idle, every other setting sway's own (a window's activation marks it urgent).
            const std::string config = runtime + "/config";
            std::ofstream(config) << "output * resolution 1240x960 position 0 0 bg #3a6ea5 solid_color\n"
                                     "xwayland disable\n"
                                     "focus_follows_mouse no\n";
            return Own{{"--config", config}, {"XDG_CONFIG_HOME=" + home + "/.config", "WLR_X11_OUTPUTS=1"}};
        };
        // The first free name in a folder of its own; the output's window is up once its IPC
        // socket is made.
        if (!Launch(xDisplay, runtimeParent, own, "wayland-1", 30000))
            return false;
        return WaitForIpc(30000) || NotUp(xDisplay);
    }

private:
    bool WaitForIpc(int timeoutMs)
    {
        const long long deadline = MonotonicMs() + timeoutMs;
        for (;;) {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(RuntimeDir(), error))
                if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0)
                    return true;
            if (MonotonicMs() >= deadline)
                return false;
            // The output read meanwhile is the bounded pause.
            Process().WaitFor("\x01never\x01", 20, Process().Output().size());
        }
    }
};
