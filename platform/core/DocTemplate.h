#pragma once
// Document templates: they join a document class, a frame class and a view class under one
// resource id (the document window's menu and icon), and make or renew documents.
//
// Opening (OpenDocumentFile) goes: the document object; the frame with its view (constructed and
// created); OnNewDocument, or OnOpenDocument(path), whose failure destroys the new frame; the
// initial update of the views; the frame activated; then the path and the title. Renewing an
// open document (OnNewDocument on it) keeps its frame and view.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Document.h"
#include "platform/core/FrameWnd.h"

class CDocTemplate : public CCmdTarget {
public:
    using DocFactory = std::function<CDocument*()>;
    using FrameFactory = std::function<CFrameWnd*()>;
    using ViewFactory = std::function<CView*()>;

    CDocTemplate(UINT nIDResource, DocFactory doc, FrameFactory frame, ViewFactory view);
    ~CDocTemplate() override;
    UINT GetResourceId() const { return m_nIDResource; }

    // A new document (path nullptr) or the file at path; nullptr when that fails.
    virtual CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    CDocument* CreateNewDocument();
    CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // The title of a document that has no file yet.
    virtual void SetDefaultTitle(CDocument* pDocument);

    void AddDocument(CDocument* pDoc);
    void RemoveDocument(CDocument* pDoc);
    const std::vector<CDocument*>& GetDocuments() const { return m_docList; }
    void CloseAllDocuments(BOOL bEndSession);
    BOOL SaveAllModified();

protected:
    UINT m_nIDResource;
    DocFactory m_docFactory;
    FrameFactory m_frameFactory;
    ViewFactory m_viewFactory;
    std::vector<CDocument*> m_docList;
};

class CMultiDocTemplate : public CDocTemplate {
public:
    using CDocTemplate::CDocTemplate;
    CDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) override;
};
