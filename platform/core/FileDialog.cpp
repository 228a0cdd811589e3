/*
 * Runs file dialogs through one installed handler and checks what it answers. CFileDialog gathers
 * the request, and DoModal passes it to the handler, completes the chosen path and asks before a
 * save replaces a file. The name methods split the path that DoModal stored, so they give empty
 * texts before it.
 */
#include "platform/core/FileDialog.h"

#include <sys/stat.h>

#include "platform/core/MessageBox.h"
#include "platform/core/MessageLoop.h"
#include "platform/sys/Gbk.h"

namespace {
FileDialogHandler& Handler()
{
    static FileDialogHandler handler;
    return handler;
}

BOOL FileExists(const std::string& path)
{
    struct stat st {};
    // True for whatever has that name, a directory included.
    return stat(path.c_str(), &st) == 0;
}
}  // namespace

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler)
{
    FileDialogHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

int RunFileDialogLoop(const FileDialogRequest& request)
{
    CModalFrame frame(CModalFrame::FileDialog);
    // The frame holds only a pointer, so the request must stay alive until the loop returns.
    frame.m_pFile = &request;
    return RunModalLoop(frame);
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
{
    m_request.bOpen = bOpenFileDialog;
    m_request.defaultExt = lpszDefExt ? lpszDefExt : "";
    m_request.fileName = lpszFileName ? lpszFileName : "";
    m_request.filter = lpszFilter ? lpszFilter : "";
    m_request.pParent = pParentWnd;
    m_ofn.Flags = dwFlags;
}

int CFileDialog::DoModal()
{
    // Copied here so that changes to m_ofn after construction still count.
    m_request.flags = m_ofn.Flags;
    // Answering "No" below runs the handler again with the same request.
    for (;;) {
        if (!Handler())
            return IDCANCEL;
        FileDialogAnswer answer = Handler()(m_request);
        if (answer.nResult != IDOK || answer.path.empty())
            return IDCANCEL;
        m_strPath = answer.path;
        m_ofn.nFilterIndex = DWORD(answer.nFilterIndex);
        // With "txt", "report" becomes "report.txt", while "report.doc" and "report." stay. This
        // comes before the existence test, which must see the final name.
        if (!m_request.defaultExt.empty() && GetFileExt().empty() && m_strPath.back() != '.')
            m_strPath += "." + m_request.defaultExt;
        if (m_request.bOpen || !(m_ofn.Flags & OFN_OVERWRITEPROMPT) || !FileExists(m_strPath))
            return IDOK;
        std::string text = Utf8ToGbk(GetFileName()) + " 已存在。\n要替换它吗?";
        if (MessageBox(text, "确认另存为", MB_YESNO | MB_ICONWARNING) == IDYES)
            return IDOK;
    }
}

std::string CFileDialog::GetFileName() const
{
    size_t slash = m_strPath.rfind('/');
    return slash == std::string::npos ? m_strPath : m_strPath.substr(slash + 1);
}

std::string CFileDialog::GetFileExt() const
{
    std::string name = GetFileName();
    // Only the last component is searched, so a point in a directory name does not count.
    // ".profile" has the extension "profile" and an empty title.
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const
{
    std::string name = GetFileName();
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
