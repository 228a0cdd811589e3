#pragma once
// A user at the test's own desktop (VirtualDesktop.h), for screen tests and benchmarks. The user
// acts as a person does, through the X server (xdotool moves the pointer, presses buttons and
// keys), from a thread of its own, and then keeps still while the program's thread runs its loops.
// What the user sees is a look the program's thread takes every 10 ms by a Qt timer: the look reads
// the widgets, posts nothing and asks the X server nothing, so nothing of the test's own can be
// what hands the program input it holds.
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"

// What the user sees: places on the screen (global coordinates) and texts, by the names the test
// gives them. A place that is not there is not on the screen.
struct DeskLook {
    long long takenMs = 0;  // when the look began (CDeskUser::NowMs)
    std::map<std::string, QRect> places;
    std::map<std::string, std::string> texts;
    bool Has(const std::string& name) const { return places.count(name) != 0; }
    std::string Text(const std::string& name) const
    {
        auto it = texts.find(name);
        return it == texts.end() ? std::string() : it->second;
    }
    // What a failed wait saw, for its message.
    std::string Describe() const
    {
        std::string out;
        for (const auto& [name, r] : places)
            out += name + "@" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
                   "x" + std::to_string(r.height()) + "; ";
        for (const auto& [name, text] : texts)
            out += name + "=\"" + text + "\"; ";
        return out;
    }
};

class CDeskUser {
public:
    using LookFunction = std::function<void(DeskLook&)>;

    // On the program's thread: look fills a look of the screen; it runs there every 10 ms.
    explicit CDeskUser(LookFunction look) : m_look(std::move(look))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { TakeLook(); });
        m_timer.start();
        TakeLook();
    }
    ~CDeskUser() { Join(); }
    CDeskUser(const CDeskUser&) = delete;
    CDeskUser& operator=(const CDeskUser&) = delete;

    // Starts the user, who follows script on a thread of its own.
    void Act(std::function<void(CDeskUser&)> script)
    {
        m_thread = std::thread([this, script = std::move(script)] { script(*this); });
    }
    // Waits for the user to finish (the program's thread, after its loop ended).
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    // On the program's thread: no look is taken while bHeld (a benchmark's measured stretch, whose
    // processor time is then the program's own); the looks go on with the next one at once.
    void HoldLooks(bool bHeld)
    {
        if (bHeld) {
            m_timer.stop();
            return;
        }
        TakeLook();
        m_timer.start();
    }
    // The user gave up (a step's effect never came): the program's thread ends what runs.
    void GiveUp() { m_bGaveUp = true; }
    bool GaveUp() const { return m_bGaveUp; }

    // ---- On the user's thread

    // The last look taken: it may be older than what the user just did.
    DeskLook Look() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }
    // A look begun after this moment (the program's thread takes it once it is back in a loop or
    // a wait); false when none came within timeoutMs.
    bool FreshLook(DeskLook& look, int timeoutMs) const
    {
        const long long since = NowMs();
        return WaitFor(
            [&](const DeskLook& seen) {
                look = seen;
                return seen.takenMs > since;
            },
            timeoutMs);
    }
    // Waits until the screen shows what seen says (a look at a time), at most timeoutMs; the time
    // it took in *pWaitedMs.
    bool WaitFor(const std::function<bool(const DeskLook&)>& seen, int timeoutMs, long long* pWaitedMs = nullptr) const
    {
        const long long start = NowMs();
        for (;;) {
            if (seen(Look())) {
                if (pWaitedMs)
                    *pWaitedMs = NowMs() - start;
                return true;
            }
            if (NowMs() - start > timeoutMs)
                return false;
            const timespec pause{0, 5 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
    }
    // Waits until a place stays where it is for a few looks (a window the window manager placed).
    bool WaitForStill(const std::string& name, int timeoutMs, QRect* pPlace = nullptr) const
    {
        QRect last;
        int same = 0;
        const bool ok = WaitFor(
            [&](const DeskLook& look) {
                auto it = look.places.find(name);
                if (it == look.places.end()) {
                    same = 0;
                    return false;
                }
                same = it->second == last ? same + 1 : 0;
                last = it->second;
                return same >= 5;
            },
            timeoutMs);
        if (pPlace)
            *pPlace = last;
        return ok;
    }
    // A click of the first button at the middle of place: the pointer goes there, and the button
    // goes down and up. Nothing moves after it.
    bool Click(const QRect& place) { return Click(place.center()); }
    bool Click(QPoint at)
    {
        return Run({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    }
    // The wheel turned by notches at the middle of place (the pointer goes there first): away
    // from the user (up) for notches > 0, towards the user for notches < 0.
    bool Wheel(const QRect& place, int notches)
    {
        const QPoint at = place.center();
        return Run({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click", "--repeat",
                    std::to_string(notches < 0 ? -notches : notches), notches > 0 ? "4" : "5"});
    }
    // Keys pressed and let go in turn, as xdotool names them ("Return", "alt+F4", "F7 F8").
    bool Keys(const std::vector<std::string>& keys)
    {
        std::vector<std::string> args = {"key"};
        args.insert(args.end(), keys.begin(), keys.end());
        return Run(args);
    }

    // Text typed as a user types it (xdotool gives characters of no key of the keyboard a key of
    // their own for the moment).
    bool Type(const std::string& text) { return Run({"type", "--delay", "80", "--", text}); }
    // Any other action, as xdotool's arguments ("mousedown", "1").
    bool Xdotool(const std::vector<std::string>& args) { return Run(args); }

    // The frame the window manager drew around the window with X id window: its borders and title
    // bar, as it states them on the window (_NET_FRAME_EXTENTS); false while it states none.
    // Asked of the X server by a program of its own: the toolkit's record of the frame is read
    // once, and can stay empty when the window was framed after it was shown.
    static bool FrameExtents(unsigned long window, QMargins* pExtents)
    {
        CChildProcess xprop;
        if (!xprop.Start({FindInPath("xprop"), "-id", std::to_string(window), "-notype", "_NET_FRAME_EXTENTS"}) ||
            xprop.Wait() != 0)
            return false;
        int left = 0, right = 0, top = 0, bottom = 0;
        const std::string& out = xprop.Output();
        const size_t eq = out.find('=');
        if (eq == std::string::npos ||
            std::sscanf(out.c_str() + eq + 1, " %d , %d , %d , %d", &left, &right, &top, &bottom) != 4 || top <= 0)
            return false;
        *pExtents = QMargins(left, top, right, bottom);
        return true;
    }

    // Why the last action failed.
    const std::string& LastError() const { return m_strError; }

    static long long NowMs()
    {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
    }

private:
    void TakeLook()
    {
        DeskLook look;
        look.takenMs = NowMs();
        m_look(look);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen = std::move(look);
    }
    // Runs xdotool with args; what went wrong in LastError().
    bool Run(const std::vector<std::string>& args)
    {
        std::string line = "xdotool";
        for (const std::string& a : args)
            line += " " + a;
        const std::string tool = FindInPath("xdotool");
        CChildProcess xdotool;
        std::vector<std::string> all = {tool};
        all.insert(all.end(), args.begin(), args.end());
        if (tool.empty() || !xdotool.Start(all, true)) {
            m_strError = line + ": xdotool could not start";
            return false;
        }
        const int status = xdotool.Wait();
        if (status != 0) {
            m_strError = line + ": status " + std::to_string(status) + ": " + xdotool.Output();
            return false;
        }
        return true;
    }

    LookFunction m_look;
    QTimer m_timer;
    mutable std::mutex m_mutex;
    DeskLook m_seen;
    std::thread m_thread;
    std::atomic<bool> m_bGaveUp{false};
    std::string m_strError;
};
