#pragma once
// The progress window of one parameter group of a job that reads or writes a whole parameter set
// (the read job, the drive-compare read, the write jobs). Each group gets a window of its own:
//
//   CTransferProgressDlg::Window pProgress =
//       CTransferProgressDlg::Open(nMax, CTransferProgressDlg::GetCaption(TRANSFER_READ, GROUP_SN) + strStation);
//   for each request: pProgress->ShowRequest(nFirstIndex); send it ...
//   pProgress.reset();  // after the group's last request, or when one fails
//
// The window has no close box and no buttons; the job runs inside one message, so the user can
// neither close it nor interrupt what it shows.
#include <memory>
#include <string>

#include "state/DriveIdentity.h"
#include "platform/core/Dialog.h"
#include "platform/core/ProgressCtrl.h"

enum TransferDirection { TRANSFER_READ, TRANSFER_WRITE };

class CTransferProgressDlg : public CDialog {
public:
    explicit CTransferProgressDlg(CWnd* pParentWnd = nullptr);

    // Destroys the window, then deletes the object.
    struct Closer {
        void operator()(CTransferProgressDlg* pDlg) const;
    };
    using Window = std::unique_ptr<CTransferProgressDlg, Closer>;

    // A group's window: made modeless without a parent, centred over the main window's active
    // frame, shown, the bar's range 0 to nMax (nMax < 0 leaves the bar's own range) and the
    // caption strCaption. Null when the window cannot be made (the job goes on without it).
    static Window Open(int nMax, const std::string& strCaption);
    // The caption text of a group's window, which the station ("%02X") follows: for a read
    // "读取Sn参数从站别 " (the On text is "Read On Parameters from "), for a write "写入Sn参数到站别";
    // "" for no group.
    static std::string GetCaption(TransferDirection nDirection, ParameterGroup nGroup);

    // Before each request of the group: one standard step, then the index of the first parameter
    // the request carries.
    void ShowRequest(int nIndex);

    CProgressCtrl m_progress;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
