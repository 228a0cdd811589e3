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
    };
    Shape Now() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
