#pragma once
// A document file held open and locked against every other open, as the program keeps its
// document file while the document is open. Lines are read up to LF with one CR stripped and
// written with CR LF; bytes pass unchanged.
#include <string>

class CDocumentFile {
public:
    CDocumentFile() = default;
    ~CDocumentFile();
    CDocumentFile(const CDocumentFile&) = delete;
    CDocumentFile& operator=(const CDocumentFile&) = delete;

    // Opens an existing file for reading. Fails when it is missing or another open holds it.
    bool OpenForRead(const std::string& path);
    // Creates the file, or empties an existing one once the lock is held.
    bool CreateForWrite(const std::string& path);
    void Close();

    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }

    // Next line without its line end; false at the end of the file, and from a line longer than
    // kMaxLineBytes (no document holds one) or a read error on: the read has failed.
    bool ReadLine(std::string& line);
    bool ReadFailed() const { return m_readFailed; }
    static constexpr size_t kMaxLineBytes = 64 * 1024;
    // Writes line followed by CR LF; false once any write failed.
    bool WriteLine(const std::string& line);
    // Pushes buffered lines to the file; false if any write so far failed.
    bool Flush();
    // Bytes written since the file was created.
    size_t BytesWritten() const { return m_written; }
    bool WriteFailed() const { return m_writeFailed; }

private:
    bool OpenLocked(const std::string& path, int flags);

    int m_fd = -1;
    std::string m_path;
    std::string m_readBuffer;
    size_t m_readPos = 0;   // where the next line starts
    size_t m_scanPos = 0;   // how far that line was searched for its end
    bool m_eof = false;
    bool m_readFailed = false;
    std::string m_writeBuffer;
    size_t m_written = 0;
    bool m_writeFailed = false;
};
