#pragma once
// The document: it holds only the path of its file; its data is the process-wide document state
// and the parameter store. It reads and writes them as a document file, and carries Save, Save As
// and Close.
#include <string>

#include "platform/core/Document.h"

class CParvituneView;
class CWnd;

class CParvituneDoc : public CDocument {
public:
    CParvituneDoc() = default;
    ~CParvituneDoc() override;

    std::string m_strPath;  // the path last chosen in a save dialog or taken from g_strDocPath

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const std::string& path) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

    // Writes the document as kind nKind; the title becomes the file's name. 1 when written.
    int WriteParamFile(const std::string& strPath, int nKind);
    CParvituneView* GetView() const;

    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();
    // The "save?" prompt for a modified document: 1 to go on (saved, or discarded), 0 to stay.
    int PromptSaveModified();
    // The save prompt's box with nButtons (MB_YESNOCANCEL or MB_YESNO), owned by pOwner or else
    // the main window; the answer.
    static int AskSave(UINT nButtons, CWnd* pOwner = nullptr);
};
