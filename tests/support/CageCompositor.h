#pragma once
// A kiosk's Wayland desktop inside a test's X desktop: cage (WlrootsCompositor.h). cage makes every
// window without a parent fill its output.
#include <string>

#include "tests/support/WlrootsCompositor.h"

class CCageCompositor : public CWlrootsCompositor {
public:
    CCageCompositor() : CWlrootsCompositor("cage") {}

    // Starts cage on the X display. runtimeParent: a folder of the test's own in which its
    // runtime folder is made. False with the reason in Why() when it cannot start.
    bool Start(const std::string& xDisplay, const std::string& runtimeParent)
    {
        // cage runs one application and ends with it: here one that ends with cage, whose clients
        // the tests start themselves.
        return Launch(
            xDisplay, runtimeParent,
            [](const std::string&, const std::string&) {
                return Own{{"--", "/bin/sh", "-c", "while kill -0 $PPID 2>/dev/null; do sleep 1; done"}, {}};
            },
            "wayland-0", 20000);
    }
};
