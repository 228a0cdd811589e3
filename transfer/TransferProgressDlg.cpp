/*
 * Shows the progress of one group's transfer in a modeless window. Open creates it and returns an
 * owning pointer whose Closer destroys the window and then the object, so the window lasts as long
 * as its holder keeps the pointer.
 */
#include "transfer/TransferProgressDlg.h"

#include "platform/core/DataExchange.h"
#include "platform/core/Resources.h"
#include "res/Resource.h"
#include "transfer/CenterOverActiveFrame.h"

namespace {
// By ParameterGroup: Sn, Cn, An, Bn, On, Pn. The read of On has no string of its own.
const UINT kReadCaptions[GROUP_COUNT] = {IDS_READ_SN_FROM, IDS_READ_CN_FROM, IDS_READ_AN_FROM,
                                         IDS_READ_BN_FROM, 0, IDS_READ_PN_FROM};
const UINT kWriteCaptions[GROUP_COUNT] = {IDS_WRITE_SN_TO, IDS_WRITE_CN_TO, IDS_WRITE_AN_TO,
                                          IDS_WRITE_BN_TO, IDS_WRITE_ON_TO, IDS_WRITE_PN_TO};
}  // namespace

CTransferProgressDlg::CTransferProgressDlg(CWnd* pParentWnd) : CDialog(IDD_TRANSFER_PROGRESS, pParentWnd) {}

void CTransferProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATION_PROGRESS, m_progress);
}

void CTransferProgressDlg::Closer::operator()(CTransferProgressDlg* pDlg) const
{
    if (pDlg->GetSafeHwnd())
        pDlg->DestroyWindow();
    delete pDlg;
}

CTransferProgressDlg::Window CTransferProgressDlg::Open(int nMax, const std::string& strCaption)
{
    Window pDlg(new CTransferProgressDlg());
    // On failure the pointer still frees the object; Closer skips DestroyWindow when there is no
    // window.
    if (!pDlg->Create(IDD_TRANSFER_PROGRESS))
        return nullptr;
    CenterOverActiveFrame(pDlg.get());
    pDlg->ShowWindow(SW_SHOW);
    if (nMax >= 0)
        pDlg->m_progress.SetRange(0, short(nMax));
    pDlg->SetWindowText(strCaption);
    return pDlg;
}

std::string CTransferProgressDlg::GetCaption(TransferDirection nDirection, ParameterGroup nGroup)
{
    if (!IsGroup(nGroup))
        return "";
    // Must come before the table lookup, since the read table holds 0 for On.
    if (nDirection == TRANSFER_READ && nGroup == GROUP_ON)
        return "Read On Parameters from ";
    return LoadStringResource(nDirection == TRANSFER_READ ? kReadCaptions[nGroup] : kWriteCaptions[nGroup]);
}

void CTransferProgressDlg::ShowRequest(int nIndex)
{
    // SetPos comes last and decides where the bar stands: at the request's store index, whatever
    // StepIt added.
    m_progress.StepIt();
    m_progress.SetPos(nIndex);
}
