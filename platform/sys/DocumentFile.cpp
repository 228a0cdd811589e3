/*
 * Reads or writes a text file line by line through its own buffers, over one descriptor that also
 * carries the lock. OpenLocked resets the buffers, positions and failure flags, so one object can
 * serve several files in turn. Read and write failures stick until the next successful open. Close
 * flushes but reports nothing: the caller learns the outcome from Flush before it or WriteFailed
 * after it.
 */
#include "platform/sys/DocumentFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CDocumentFile::~CDocumentFile()
{
    Close();
}

bool CDocumentFile::OpenLocked(const std::string& path, int flags)
{
    // The file held so far is given up even if the new one then cannot be opened.
    Close();
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_readBuffer.clear();
    m_readPos = 0;
    m_scanPos = 0;
    m_eof = false;
    m_readFailed = false;
    m_writeBuffer.clear();
    m_written = 0;
    m_writeFailed = false;
    return true;
}

bool CDocumentFile::OpenForRead(const std::string& path)
{
    return OpenLocked(path, O_RDONLY);
}

bool CDocumentFile::CreateForWrite(const std::string& path)
{
    // No O_TRUNC: another holder's file must not be emptied before the lock is ours.
    if (!OpenLocked(path, O_WRONLY | O_CREAT))
        return false;
    struct stat st{};
    // Only a regular file is emptied; ftruncate would fail on a device such as /dev/null.
    if (::fstat(m_fd, &st) != 0 || (S_ISREG(st.st_mode) && ::ftruncate(m_fd, 0) != 0)) {
        Close();
        return false;
    }
    return true;
}

void CDocumentFile::Close()
{
    if (m_fd < 0)
        return;
    Flush();
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool CDocumentFile::ReadLine(std::string& line)
{
    line.clear();
    if (m_fd < 0 || m_readFailed)
        return false;
    for (;;) {
        // Only the bytes that came since the last look are searched: reading stays linear in
        // the file's size however long its lines are.
        size_t lf = m_readBuffer.find('\n', m_scanPos);
        // end stays npos while the line is incomplete. From "ab\r\ncd" the first call returns
        // "ab"; "cd" comes once read has returned 0 and m_eof lets the buffer's end stand for the
        // line end.
        size_t end = lf != std::string::npos ? lf : m_eof ? m_readBuffer.size() : std::string::npos;
        m_scanPos = lf != std::string::npos ? lf + 1 : m_readBuffer.size();
        // The line so far, without the CR that may end it.
        size_t length = (end != std::string::npos ? end : m_scanPos) - m_readPos;
        if (length > 0 && m_readBuffer[m_readPos + length - 1] == '\r')
            --length;
        // Tested on unfinished lines too, so a file without any LF is not gathered whole in
        // memory.
        if (length > kMaxLineBytes) {
            m_readFailed = true;
            m_readBuffer.clear();
            m_readPos = m_scanPos = 0;
            return false;
        }
        if (end != std::string::npos) {
            // Nothing follows the last line end, so a closing LF makes no extra empty line.
            if (lf == std::string::npos && m_readPos >= m_readBuffer.size())
                return false;
            line.assign(m_readBuffer, m_readPos, length);
            m_readPos = m_scanPos;
            return true;
        }
        m_readBuffer.erase(0, m_readPos);
        m_scanPos -= m_readPos;
        m_readPos = 0;
        char chunk[4096];
        ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Not the end of the file: what follows could not be read, and the document would
            // lose it unseen.
            m_readFailed = true;
            m_readBuffer.clear();
            m_readPos = m_scanPos = 0;
            return false;
        }
        if (n == 0)
            m_eof = true;
        else
            m_readBuffer.append(chunk, size_t(n));
    }
}

bool CDocumentFile::WriteLine(const std::string& line)
{
    if (m_fd < 0 || m_writeFailed)
        return false;
    m_writeBuffer += line;
    m_writeBuffer += "\r\n";
    // Below 8192 bytes, true means only that the line is buffered.
    if (m_writeBuffer.size() >= 8192)
        return Flush();
    return true;
}

bool CDocumentFile::Flush()
{
    if (m_fd < 0)
        return false;
    size_t done = 0;
    while (!m_writeFailed && done < m_writeBuffer.size()) {
        ssize_t n = ::write(m_fd, m_writeBuffer.data() + done, m_writeBuffer.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that takes 0 bytes counts as a failure, or the loop might never end.
        if (n <= 0) {
            m_writeFailed = true;
            break;
        }
        done += size_t(n);
        m_written += size_t(n);
    }
    m_writeBuffer.clear();
    return !m_writeFailed;
}
