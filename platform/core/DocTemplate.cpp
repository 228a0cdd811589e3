/*
 * Creates documents together with their frame and view, and keeps the list of documents belonging
 * to each template. OpenDocumentFile makes the document first, then the frame, which receives the
 * document and the view factory through a creation context, and only then fills the document. The
 * list and each document's m_pDocTemplate point at each other, so both are changed together.
 * Ownership shifts along the way: until the frame stands, failures are cleaned up here by delete;
 * afterwards by destroying the frame.
 */
#include "platform/core/DocTemplate.h"

#include "platform/core/FrameworkIds.h"
#include "platform/core/MDIFrameWnd.h"
#include "platform/core/Resources.h"
#include "platform/core/View.h"

CDocTemplate::CDocTemplate(UINT nIDResource, DocFactory doc, FrameFactory frame, ViewFactory view)
    : m_nIDResource(nIDResource), m_docFactory(std::move(doc)), m_frameFactory(std::move(frame)), m_viewFactory(std::move(view))
{
}

CDocTemplate::~CDocTemplate()
{
    // Documents may outlive their template, so their pointer back to it is cleared.
    for (CDocument* pDoc : m_docList)
        pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CDocument* pDoc = m_docFactory ? m_docFactory() : nullptr;
    if (pDoc)
        AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_viewFactory;
    context.m_pNewDocTemplate = this;
    CFrameWnd* pFrame = m_frameFactory ? m_frameFactory() : nullptr;
    if (!pFrame)
        return nullptr;
    // Until it stands, the frame is ours to delete.
    BOOL bAutoDelete = pFrame->m_bAutoDelete;
    pFrame->m_bAutoDelete = FALSE;
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        delete pFrame;
        return nullptr;
    }
    // From here on the frame's own setting decides again whether it deletes itself.
    pFrame->m_bAutoDelete = bAutoDelete;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    pDocument->SetTitle(LoadStringResource(AFX_IDS_UNTITLED));
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    m_docList.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    std::erase(m_docList, pDoc);
    // A document that has since been added to another template keeps its pointer to that one.
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // Works on a copy, because closing a document can remove it from m_docList during the loop.
    std::vector<CDocument*> docs = m_docList;
    for (CDocument* pDoc : docs) {
        // One closing may take others with it.
        if (std::find(m_docList.begin(), m_docList.end(), pDoc) != m_docList.end())
            pDoc->OnCloseDocument();
    }
}

BOOL CDocTemplate::SaveAllModified()
{
    std::vector<CDocument*> docs = m_docList;
    for (CDocument* pDoc : docs) {
        // The first refusal stops the round; documents handled before it stay saved.
        if (!pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc)
        return nullptr;
    BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;  // the frame's failure must not delete it under us
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    pDoc->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
        delete pDoc;
        return nullptr;
    }
    // The document's handlers below can close the frame, so its handle is checked before pFrame is
    // used again.
    HWND hFrame = pFrame->GetSafeHwnd();
    if (!lpszPathName) {
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            // The frame's view goes, and the document with it.
            if (IsWindow(hFrame))
                pFrame->DestroyWindow();
            return nullptr;
        }
    } else if (!pDoc->OnOpenDocument(lpszPathName)) {
        if (IsWindow(hFrame))
            pFrame->DestroyWindow();
        return nullptr;
    }
    // Loading succeeded but the frame was closed meanwhile; pDoc may have gone with it and must
    // not be returned.
    if (!IsWindow(hFrame))
        return nullptr;
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    if (lpszPathName && IsWindow(hFrame))
        pDoc->SetPathName(lpszPathName);
    return pDoc;
}
