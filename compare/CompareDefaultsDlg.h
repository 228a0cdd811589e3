#pragma once
// Up to three parameter documents of one series and model compared with the factory defaults of
// that model: the documents-vs-defaults records of the parameter store, made the open document
// of kind 3.
#include <string>

#include "compare/CompareDocSlot.h"
#include "platform/core/Dialog.h"

class CCompareDefaultsDlg : public CDialog {
public:
    static constexpr int SLOT_COUNT = 3;

    explicit CCompareDefaultsDlg(CWnd* pParentWnd = nullptr);

    CCompareDocSlot m_slots[SLOT_COUNT];  // slots 1 to 3
    // The factory defaults by group, element i for store index i; filled by LoadFactoryDefaults.
    std::string m_strDefaults[GROUP_COUNT][MAX_GROUP_SIZE];

    // The defaults of the series and model: Sn to Bn for "4600KR", "4600DN" and "4700HL" (as many
    // as the series has), Pn for "4600VT", and On for any series text. The rows keyed by other
    // parameters take the texts of keys (the lead document). Elements not written keep theirs.
    void LoadFactoryDefaults(std::string strSeries, std::string strModel, const CCompareDocSlot& keys);

    void OnBrowseDoc1();
    void OnBrowseDoc2();
    void OnBrowseDoc3();
    // The checks, the comparison, the kind 3 document; the dialog stays open after a refusal.
    void OnOK() override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The close box empties what OK writes (values and titles of every row), then ends as Cancel.
    void OnClose() override;

private:
    void OnBrowseDoc(int nSlot);
};
