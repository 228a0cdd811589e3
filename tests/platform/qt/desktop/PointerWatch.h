#pragma once
// The pointer as the X server shows it, looked at through a connection of the watcher's own.
#include <memory>
#include <string>

class CPointerWatch {
public:
    CPointerWatch();  // on the display of DISPLAY
    ~CPointerWatch();
    CPointerWatch(const CPointerWatch&) = delete;
    CPointerWatch& operator=(const CPointerWatch&) = delete;
    // Whether the server tells the pointer's shape (its XFIXES extension).
    bool Ready() const;

    struct Shape {
        unsigned long serial = 0;  // one for each shape the server was given
        std::string name;          // the shape's name, where its maker gave one
        // The busy pointer: by its name, or a frame of it where it is animated (the frames have no
        // name; every other shape the program shows comes from the cursor theme by name).
        bool IsBusy() const
        {
            return name.empty() || name == "watch" || name == "wait" || name == "left_ptr_watch" || name == "progress";
        }
    };
    Shape Now() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
