/*
 * Keeps a document and its views linked in both directions and takes them down together. AddView
 * and RemoveView change the list and the view's back pointer as a pair, then report to
 * OnChangedViewList, which closes an auto-deleting document once the list is empty.
 * OnCloseDocument destroys the frames with m_bClosing set, so views that leave meanwhile do not
 * start a second close.
 */
#include "platform/core/Document.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

#include "platform/core/DocTemplate.h"
#include "platform/core/FrameworkIds.h"
#include "platform/core/MessageBox.h"
#include "platform/core/View.h"
#include "platform/core/WinApp.h"
#include "platform/sys/Gbk.h"

CDocument::~CDocument()
{
    // Views may outlive the document, so none is left pointing at it.
    for (CView* pView : m_views)
        pView->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const std::string& title)
{
    m_strTitle = title;
    UpdateFrameCounts();
}

void CDocument::SetPathName(const std::string& path, BOOL bAddToMRU)
{
    m_strPathName = path;
    size_t slash = path.rfind('/');
    // The title is shown and printed: a GBK text made from the OS file name.
    SetTitle(Utf8ToGbk(slash == std::string::npos ? path : path.substr(slash + 1)));
    if (bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(path);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC, MB_ICONEXCLAMATION | MB_OK);
        return FALSE;
    }
    ::close(fd);
    // Only reached once the file has opened for reading, so a failed open leaves the old contents
    // in place.
    DeleteContents();
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const std::string&)
{
    return TRUE;
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

void CDocument::OnCloseDocument()
{
    BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // not while its windows go
    m_bClosing = TRUE;
    // Handles are collected first because destroying a frame can take views out of m_views during
    // the walk. A handle that no longer finds a window is skipped below.
    std::vector<HWND> frames;
    for (CView* pView : m_views) {
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            frames.push_back(pFrame->GetSafeHwnd());
    }
    for (HWND h : frames) {
        if (CWnd* pFrame = CWnd::FromHandle(h))
            pFrame->DestroyWindow();
    }
    m_bClosing = FALSE;
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::AddView(CView* pView)
{
    if (std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    if (std::erase(m_views, pView) == 0)
        return;
    pView->m_pDocument = nullptr;
    // This can end in delete this, so it stays the last statement.
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    if (m_views.empty() && m_bAutoDelete && !m_bClosing)
        OnCloseDocument();
}

void CDocument::UpdateFrameCounts()
{
    for (CView* pView : m_views) {
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}
