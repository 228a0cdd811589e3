#pragma once
// The document's view: the form with the page tabs and the note line. Its end resets the
// document state.
#include "platform/core/View.h"

class CParvituneView : public CFormView {
public:
    CParvituneView();

    // Ends a cell edit still open in any page: the editor loses the focus, which commits it.
    void EndCellEdit();

    void OnPrint();
    void OnFilePrintPreview();

protected:
    BOOL OnOwnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    void OnDestroy() override;
};
