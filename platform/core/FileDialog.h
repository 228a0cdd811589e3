#pragma once
// Open and save dialogs. Whoever shows them (the screen, or a test's script) installs the handler;
// like a message box, the handler runs the dialog's nested loop with RunFileDialogLoop.
#include <functional>
#include <string>

#include "platform/core/Types.h"

class CWnd;

enum : DWORD {
    OFN_READONLY = 0x1,
    OFN_OVERWRITEPROMPT = 0x2,
    OFN_HIDEREADONLY = 0x4,
    OFN_PATHMUSTEXIST = 0x800,
    OFN_FILEMUSTEXIST = 0x1000,
};

struct FileDialogRequest {
    BOOL bOpen = TRUE;
    std::string defaultExt;   // without the point; added to a chosen name that has none
    std::string fileName;     // the proposed name (GBK, as the title it comes from)
    std::string filter;       // "desc|*.ext|desc|*.ext||" (GBK)
    DWORD flags = 0;
    CWnd* pParent = nullptr;
};

struct FileDialogAnswer {
    int nResult = 2;       // IDOK or IDCANCEL
    std::string path;      // OS encoding
    int nFilterIndex = 1;  // 1-based entry of the filter
};

using FileDialogHandler = std::function<FileDialogAnswer(const FileDialogRequest&)>;
// Installs the handler; returns the previous one. With none, every file dialog is cancelled.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
// For handlers: runs the dialog's nested loop until its frame is ended; returns the frame's result.
int RunFileDialogLoop(const FileDialogRequest& request);

class CFileDialog {
public:
    CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    // IDOK with a path, or IDCANCEL. A save over an existing file asks first when
    // OFN_OVERWRITEPROMPT is set; "No" lets the user choose again.
    int DoModal();
    std::string GetPathName() const { return m_strPath; }
    std::string GetFileName() const;   // the last component
    std::string GetFileExt() const;    // after the last point of the name, may be empty
    std::string GetFileTitle() const;  // the name up to its last point

    struct {
        DWORD Flags = 0;
        DWORD nFilterIndex = 0;
    } m_ofn;

private:
    FileDialogRequest m_request;
    std::string m_strPath;
};
