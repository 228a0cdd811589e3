#pragma once
// Two parameter documents of one series and model compared with each other: the
// document-vs-document records of the parameter store, made the open document of kind 2.
#include "compare/CompareDocSlot.h"
#include "platform/core/Dialog.h"

class CCompareDocsDlg : public CDialog {
public:
    static constexpr int SLOT_COUNT = 2;

    explicit CCompareDocsDlg(CWnd* pParentWnd = nullptr);

    CCompareDocSlot m_slots[SLOT_COUNT];  // slots 1 and 2: values A and B

    void OnBrowseDoc1();
    void OnBrowseDoc2();
    // The checks, the comparison, the kind 2 document; the dialog stays open after a refusal.
    void OnOK() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The close box empties what OK can write (values, indices and titles), then ends as Cancel.
    void OnClose() override;

private:
    void OnBrowseDoc(int nSlot);
};
