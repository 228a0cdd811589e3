#pragma once
// Documents: what a document window shows. Made by its template, it lives until its last view
// is gone or it is closed (OnCloseDocument destroys its windows, then the object).
#include <string>
#include <vector>

#include "platform/core/CmdUI.h"

class CView;
class CFrameWnd;
class CDocTemplate;

class CDocument : public CCmdTarget {
public:
    CDocument() = default;
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const std::string& GetTitle() const { return m_strTitle; }  // GBK
    virtual void SetTitle(const std::string& title);
    const std::string& GetPathName() const { return m_strPathName; }  // OS encoding
    // Sets the path; the title becomes the file name with its extension; bAddToMRU puts the path
    // on the application's recent-file list.
    virtual void SetPathName(const std::string& path, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // The framework's steps; derived documents call them first.
    virtual BOOL OnNewDocument();
    // Opens the file for reading to see that it can be read; if not, tells the user and fails.
    virtual BOOL OnOpenDocument(const std::string& path);
    virtual BOOL OnSaveDocument(const std::string& path);
    // Destroys the document's windows, then the document (when it deletes itself).
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    // Whether the document may go; the framework keeps no changes of its own, so TRUE.
    virtual BOOL SaveModified() { return TRUE; }
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_views; }
    CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    void UpdateFrameCounts();

    BOOL m_bAutoDelete = TRUE;

protected:
    // Called when the view list changes; with no view left an auto-deleting document closes.
    virtual void OnChangedViewList();

    std::string m_strTitle;
    std::string m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    BOOL m_bClosing = FALSE;

    friend class CDocTemplate;
};
