#include "platform/serial/TermiosPort.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace {
struct BaudEntry {
    DWORD rate;
    speed_t speed;
};

const BaudEntry kBauds[] = {
    {50, B50},       {75, B75},       {110, B110},     {134, B134},     {150, B150},
    {200, B200},     {300, B300},     {600, B600},     {1200, B1200},   {1800, B1800},
    {2400, B2400},   {4800, B4800},   {9600, B9600},   {19200, B19200}, {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400},
};

bool SpeedOf(DWORD rate, speed_t& speed)
{
    for (const BaudEntry& e : kBauds) {
        if (e.rate == rate) {
            speed = e.speed;
            return true;
        }
    }
    return false;
}

DWORD RateOf(speed_t speed)
{
    for (const BaudEntry& e : kBauds) {
        if (e.speed == speed)
            return e.rate;
    }
    return 0;
}

void SetModemLine(int fd, int line, bool raise)
{
    // Pseudo-terminals have no modem lines; as with Win32, the result does not matter.
    ioctl(fd, raise ? TIOCMBIS : TIOCMBIC, &line);
}
}  // namespace

std::unique_ptr<CTermiosPort> CTermiosPort::Open(const std::string& path)
{
    // Non-blocking so that a line without carrier does not hold the open; cleared below.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (fd < 3) {
        // Descriptors 0 to 2 belong to the standard streams, whatever happened to them.
        int high = fcntl(fd, F_DUPFD_CLOEXEC, 3);
        close(fd);
        if (high < 0)
            return nullptr;
        fd = high;
    }
    if (!isatty(fd) || flock(fd, LOCK_EX | LOCK_NB) != 0 || ioctl(fd, TIOCEXCL) != 0) {
        close(fd);
        return nullptr;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ioctl(fd, TIOCNXCL);
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<CTermiosPort>(new CTermiosPort(fd));
}

CTermiosPort::~CTermiosPort()
{
    // The exclusive flag belongs to the terminal, not to this open: leave it as found.
    ioctl(m_fd, TIOCNXCL);
    close(m_fd);
}

bool CTermiosPort::Purge(DWORD flags)
{
    // Aborts have nothing to abort: no read or write is ever left pending here.
    bool ok = true;
    if (flags & PURGE_TXCLEAR)
        ok = tcflush(m_fd, TCOFLUSH) == 0 && ok;
    if (flags & PURGE_RXCLEAR)
        ok = tcflush(m_fd, TCIFLUSH) == 0 && ok;
    return ok;
}

bool CTermiosPort::EscapeFunction(DWORD function)
{
    switch (function) {
    case SETDTR: SetModemLine(m_fd, TIOCM_DTR, true); return true;
    case CLRDTR: SetModemLine(m_fd, TIOCM_DTR, false); return true;
    case SETRTS: SetModemLine(m_fd, TIOCM_RTS, true); return true;
    case CLRRTS: SetModemLine(m_fd, TIOCM_RTS, false); return true;
    default: return false;
    }
}

bool CTermiosPort::SetTimeouts(const COMMTIMEOUTS&)
{
    // Reads take only what is queued (see Read), which is what all-zero time-outs give here.
    return true;
}

bool CTermiosPort::GetState(DCB& dcb)
{
    termios t{};
    if (tcgetattr(m_fd, &t) != 0)
        return false;
    dcb.BaudRate = RateOf(cfgetospeed(&t));
    switch (t.c_cflag & CSIZE) {
    case CS5: dcb.ByteSize = 5; break;
    case CS6: dcb.ByteSize = 6; break;
    case CS7: dcb.ByteSize = 7; break;
    default: dcb.ByteSize = 8; break;
    }
    dcb.Parity = !(t.c_cflag & PARENB) ? NOPARITY : (t.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
    dcb.StopBits = (t.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
    dcb.fParity = (t.c_iflag & INPCK) ? 1 : 0;
    dcb.fDtrControl = DTR_CONTROL_ENABLE;
    dcb.fRtsControl = (t.c_cflag & CRTSCTS) ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
    return true;
}

bool CTermiosPort::ApplyState(termios& t, const DCB& dcb)
{
    speed_t speed;
    if (!SpeedOf(dcb.BaudRate, speed) || dcb.ByteSize < 5 || dcb.ByteSize > 8 || dcb.Parity > EVENPARITY ||
        (dcb.StopBits != ONESTOPBIT && dcb.StopBits != TWOSTOPBITS))
        return false;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);

    static const tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    t.c_cflag = (t.c_cflag & ~CSIZE) | kSizes[dcb.ByteSize - 5];
    t.c_cflag &= ~(PARENB | PARODD);
    if (dcb.Parity == EVENPARITY)
        t.c_cflag |= PARENB;
    else if (dcb.Parity == ODDPARITY)
        t.c_cflag |= PARENB | PARODD;
    if (dcb.StopBits == TWOSTOPBITS)
        t.c_cflag |= CSTOPB;
    else
        t.c_cflag &= ~CSTOPB;
    if (dcb.fParity)
        t.c_iflag |= INPCK;
    else
        t.c_iflag &= ~INPCK;
    if (dcb.fRtsControl == RTS_CONTROL_HANDSHAKE)
        t.c_cflag |= CRTSCTS;
    else
        t.c_cflag &= ~CRTSCTS;

    // A Win32 port passes bytes untouched; the terminal line discipline would echo, translate
    // CR and LF, strip bit 7 and act on XON/XOFF, all of which spoil binary frames.
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return true;
}

bool CTermiosPort::IsPseudoTerminal() const
{
    struct stat st{};
    // Unix98 pseudo-terminal slaves have majors 136 to 143.
    return fstat(m_fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 && major(st.st_rdev) <= 143;
}

bool CTermiosPort::SetState(const DCB& dcb)
{
    termios t{};
    if (tcgetattr(m_fd, &t) != 0 || !ApplyState(t, dcb))
        return false;
    if (tcsetattr(m_fd, TCSANOW, &t) != 0) {
        // A pseudo-terminal has no wire: the kernel keeps it at 8 data bits without parity, and
        // the C library reports that as EINVAL after everything else has been applied.
        if (!(errno == EINVAL && IsPseudoTerminal()))
            return false;
    }
    if (dcb.fRtsControl == RTS_CONTROL_ENABLE)
        SetModemLine(m_fd, TIOCM_RTS, true);
    else if (dcb.fRtsControl == RTS_CONTROL_DISABLE)
        SetModemLine(m_fd, TIOCM_RTS, false);
    return true;
}

bool CTermiosPort::GetQueues(COMSTAT& stat)
{
    int in = 0;
    int out = 0;
    if (ioctl(m_fd, FIONREAD, &in) != 0)
        return false;
    if (ioctl(m_fd, TIOCOUTQ, &out) != 0)
        out = 0;
    stat.cbInQue = DWORD(in > 0 ? in : 0);
    stat.cbOutQue = DWORD(out > 0 ? out : 0);
    return true;
}

bool CTermiosPort::Read(void* buffer, size_t count, size_t& read)
{
    read = 0;
    int queued = 0;
    if (ioctl(m_fd, FIONREAD, &queued) != 0)
        return false;
    size_t want = count < size_t(queued > 0 ? queued : 0) ? count : size_t(queued);
    if (want == 0)
        return true;
    ssize_t n;
    do {
        n = ::read(m_fd, buffer, want);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return false;
    read = size_t(n);
    return true;
}

bool CTermiosPort::Write(const void* buffer, size_t count, size_t& written)
{
    written = 0;
    const char* p = static_cast<const char*>(buffer);
    while (written < count) {
        ssize_t n = ::write(m_fd, p + written, count - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                pollfd pfd{m_fd, POLLOUT, 0};
                poll(&pfd, 1, -1);
                continue;
            }
            return false;
        }
        written += size_t(n);
    }
    return true;
}
