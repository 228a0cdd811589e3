#pragma once
// What the program knows of the X server it runs on, in one place for every X file of the screen:
// Qt's connection, the screen's root, the atoms of names, the program's window of an X id, the
// server's time, and where the keyboard is. Where Qt runs on no X display there is no connection,
// and every answer is empty (no window, atom 0).
#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

class QScreen;
class QWidget;
class QWindow;
struct xcb_connection_t;

class CQtX11Server {
public:
    // Whose a window is, or where the keyboard is: a window of the program's, no window (None,
    // PointerRoot, the root, or a window manager's own window: its frames, the window it parks
    // the keyboard on), or another program's.
    enum class EHolder { Program, NoWindow, OtherProgram };

    CQtX11Server() = default;
    CQtX11Server(const CQtX11Server&) = delete;
    CQtX11Server& operator=(const CQtX11Server&) = delete;

    xcb_connection_t* Connection();  // nullptr where Qt runs on no X display
    std::uint32_t Root();            // the screen's root window (0 without a connection)
    std::uint32_t Atom(const char* pszName);  // the server's atom of the name (cached; 0: none)
    int InputExtensionOpcode();  // the input extension's events' number, 0 without it (cached)
    // The program's window of that X id (only a top-level one with bTopLevel), or nullptr.
    static QWindow* ProgramWindow(std::uint32_t nWindow, bool bTopLevel = false);
    // Each reply the program's own X code waits for passes here, counted: the program is held
    // for the server's answer (Qt's own waits are not).
    template <class Reply>
    static Reply* Waited(Reply* pReply)
    {
        ++s_nWaited;
        return pReply;
    }
    static long long RepliesWaitedFor() { return s_nWaited; }

    // Whether the window is the program's: one of its windows, or one its connection made (a
    // window that went from the screen included).
    bool IsProgramWindow(std::uint32_t nWindow);
    // Whose the window is. The window manager's own windows are told by their id: X resource ids
    // carry their client's bits above the setup's resource id mask, the same mask for every client
    // of a server, so a window made by the client that made the window manager's check window
    // (_NET_SUPPORTING_WM_CHECK) is the manager's. The check window is asked for once, and again
    // only when the root says it changed.
    EHolder HolderOf(std::uint32_t nWindow);
    // Where the server gives the keys now (under PointerRoot or the root as the focus, to the
    // window under the pointer); pnFocus, when given, takes its focus window (PointerRoot where the
    // keys follow the pointer). Where the server's focus events say a window of the program has
    // the keyboard, or takes the keys under the pointer, the server is not asked. Else it is asked
    // once, the focus and the pointer together. With bAsOfEvents (for each key read) its answer
    // holds until an event says the focus may have moved (a focus event of the program's windows
    // or of the root, the window manager naming another window active) or, while the pointer is
    // followed, anything but a key came (the pointer moved, a window came or went): a key read
    // before such an event was typed before it.
    EHolder Keyboard(std::uint32_t* pnFocus = nullptr, bool bAsOfEvents = false);
    // Whether the input extension's raw motion is asked for on the root: while it is, the window
    // under the pointer is asked for once and held while only keys come.
    void FollowPointer(bool bFollow);
    // Whether the server's focus events say a window of the program has the keyboard as its focus
    // (as of the last event read: a key read after them was typed there).
    bool ProgramHasKeyboard() const { return m_nFocus != 0; }
    // An event as the server sent it, before anyone takes it: the focus moving to or from a window
    // of the program, the check window changing, a frame going. Takes none.
    void Watch(const void* pXcbEvent);
    // A window manager put a window of the program in that frame: the frame is no other program's
    // while it lasts, its window gone included.
    void TakeFrame(std::uint32_t nFrame) { m_frames.insert(nFrame); }
    // Whether the focus window named leaves the keys to the window under the pointer.
    bool KeysFollowPointer(std::uint32_t nFocus) { return nFocus == kPointerRoot || (nFocus && nFocus == Root()); }

    // The window the window manager names active (the root's _NET_ACTIVE_WINDOW; 0: none).
    std::uint32_t ActiveWindow();
    // The modifiers held now (the pointer's state) and the server's map of the modifier keys: the
    // eight modifiers' keys, nPerModifier each (0 a slot unused), asked together (all empty where
    // the server does not answer).
    struct Modifiers {
        std::uint16_t nHeld = 0;
        int nPerModifier = 0;
        std::vector<std::uint8_t> keys;
    };
    Modifiers HeldModifiers();

    // Whether a window manager runs on the display (none frames, places or maximises the program's
    // windows where none does); false without a connection.
    bool ManagerRuns();

    // A top-level window with a title and no buttons asks the window manager for its border and
    // title (_MOTIF_WM_HINTS, before the window first shows). Qt states no decorations at all for
    // it (only its functions), and a window manager that honours the hints would then draw every
    // button.
    void StateBorderAndTitle(QWidget* pWindow);

    // Qt's time for its next requests becomes the server's time of now: Qt's own is that of the
    // last input it read, which a change the window manager made since may have overtaken.
    void TakeServerTime(QScreen* pScreen);

private:
    // The connection the caches below were made for: they are the server's.
    void CheckConnection(xcb_connection_t* pConnection);
    EHolder HolderOf(std::uint32_t nWindow, std::uint32_t nManager);
    std::uint32_t Manager();  // the check window, asked for where not known
    // Whose the keys are under PointerRoot with that top-level window under the pointer (0: none).
    EHolder UnderPointer(std::uint32_t nTopLevel, std::uint32_t nManager);
    static constexpr std::uint32_t kPointerRoot = 1;
    static inline std::atomic<long long> s_nWaited{0};

    // The focus is asked of the server only as it may have moved: its focus events of the root
    // are asked for first.
    void WatchRootFocus();
    void ForgetKeyboard() { m_bFocusKnown = m_bPointerKnown = false; }

    xcb_connection_t* m_pCachedFor = nullptr;
    std::map<std::string, std::uint32_t> m_atoms;
    int m_nInputExtension = -1;
    std::int64_t m_nManager = -1;  // the window manager's check window (0: none; -1: not asked yet)
    std::uint32_t m_nFocus = 0;         // the program's window with the keyboard, as the focus events tell
    std::uint32_t m_nPointerFocus = 0;  // under PointerRoot, the program's window that takes the keys
    std::set<std::uint32_t> m_frames;   // the window manager's frames of the program's windows
    // Where the server last said the keys go while no window of the program had them.
    bool m_bRootFocusWatched = false;
    bool m_bFocusKnown = false;
    std::uint32_t m_nKnownFocus = 0;
    bool m_bFollowingPointer = false;
    bool m_bPointerKnown = false;
    std::uint32_t m_nKnownTopLevel = 0;  // the top-level window under the pointer
};
