/*
 * Compares up to three parameter documents with factory defaults and leaves the differing rows in
 * the parameter store for the pages to show. Browsing fills m_slots; OnOK checks that the chosen
 * slots agree, takes the first chosen one as lead, loads m_strDefaults through LoadFactoryDefaults
 * and writes one record for each parameter where a chosen document departs from its default. It
 * then sets the global activity, kind, series and model and renews the open document, in that
 * order. A refused check returns before records or globals are touched.
 */
#include "compare/CompareDefaultsDlg.h"

#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "state/ParameterStore.h"
#include "compare/FactoryDefaults.h"
#include "platform/core/DataExchange.h"
#include "platform/core/MessageBox.h"
#include "res/Resource.h"

namespace {
const UINT kPathBoxes[] = {IDC_COMPARE_PATH1, IDC_COMPARE_PATH2, IDC_COMPARE_PATH3};
const CCommandEntry<CCompareDefaultsDlg> kCommands[] = {
    {BN_CLICKED, IDC_COMPARE_BROWSE1, &CCompareDefaultsDlg::OnBrowseDoc1},
    {BN_CLICKED, IDC_COMPARE_BROWSE2, &CCompareDefaultsDlg::OnBrowseDoc2},
    {BN_CLICKED, IDC_COMPARE_BROWSE3, &CCompareDefaultsDlg::OnBrowseDoc3},
};

// Texts of a documents-vs-defaults row: the default, then slots 1 to 3, then the index.
constexpr int kDefaultText = 2;
constexpr int kFirstSlotText = 3;
constexpr int kIndexText = 6;

const ParameterGroup kSnToBn[] = {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN};
}  // namespace

CCompareDefaultsDlg::CCompareDefaultsDlg(CWnd* pParentWnd) : CDialog(IDD_COMPARE_DEFAULTS, pParentWnd) {}

void CCompareDefaultsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The boxes show the paths; they are read-only, so nothing comes back from them.
    for (int k = 0; k < SLOT_COUNT; ++k)
        DDX_SlotPath(pDX, kPathBoxes[k], m_slots[k].m_strPath);
}

BOOL CCompareDefaultsDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    return RouteCommand(this, kCommands, nID, nCode) || CDialog::OnCmdMsg(nID, nCode, pExtra);
}

void CCompareDefaultsDlg::OnBrowseDoc1()
{
    OnBrowseDoc(0);
}

void CCompareDefaultsDlg::OnBrowseDoc2()
{
    OnBrowseDoc(1);
}

void CCompareDefaultsDlg::OnBrowseDoc3()
{
    OnBrowseDoc(2);
}

void CCompareDefaultsDlg::OnBrowseDoc(int nSlot)
{
    const BrowseResult nResult = BrowseCompareDocument(m_slots[nSlot]);
    // A cancelled dialog or a wrong extension leaves the slot as it was, so the path boxes are not
    // refreshed for those results.
    if (nResult == BROWSE_READ || nResult == BROWSE_OPEN_FAILED)
        UpdateData(FALSE);
}

void CCompareDefaultsDlg::LoadFactoryDefaults(std::string strSeries, std::string strModel, const CCompareDocSlot& keys)
{
    DriveContext ctx;
    ctx.nSeries = SeriesFromText(strSeries);
    ctx.strModel = std::move(strModel);
    // Value takes zero-based store indexes, so Sn-13 is index 12, Sn-61 index 60 and Cn-34 index
    // 33.
    ctx.strSn01 = keys.Value(GROUP_SN, 0);
    ctx.strSn13 = keys.Value(GROUP_SN, 12);
    ctx.strSn61 = keys.Value(GROUP_SN, 60);
    ctx.strCn34 = keys.Value(GROUP_CN, 33);
    auto assign = [this](const DriveContext& c, ParameterGroup nGroup) {
        const std::vector<std::string> texts = GetCompareDefaultTexts(c, nGroup);
        // Bounded by both lengths: a group without default texts copies nothing, and a longer list
        // cannot run past the group.
        for (int i = 0; i < int(texts.size()) && i < GroupSize(nGroup); ++i)
            m_strDefaults[nGroup][i] = texts[std::size_t(i)];
    };
    // For this series only Pn is compared, so the On texts loaded further down play no part in its
    // comparison.
    if (ctx.nSeries == SERIES_4600VT)
        assign(ctx, GROUP_PN);
    if (ctx.nSeries == SERIES_4600KR || ctx.nSeries == SERIES_4600DN || ctx.nSeries == SERIES_4700HL)
        for (ParameterGroup nGroup : kSnToBn)
            assign(ctx, nGroup);
    // On as the 4700HL table has it, whatever the series: the rows only a 4700HL model sets stay
    // empty for any other model.
    DriveContext on = ctx;
    // Only the series is swapped; the model and the key texts stay those of the lead document.
    on.nSeries = SERIES_4700HL;
    assign(on, GROUP_ON);
}

void CCompareDefaultsDlg::OnOK()
{
    UpdateData(TRUE);
    int bAnyPath = 0;
    for (const CCompareDocSlot& slot : m_slots)
        bAnyPath |= !slot.m_strPath.empty();
    if (!bAnyPath) {
        AfxMessageBox(IDS_CHOOSE_DOCUMENTS, MB_ICONWARNING);
        return;
    }
    // A chosen document whose series is none of the four would drop out of the comparison unseen.
    for (const CCompareDocSlot& slot : m_slots) {
        if (!slot.m_strPath.empty() && !IsKnownSeries(slot.m_strSeries)) {
            AfxMessageBox(IDS_WRONG_DOCUMENT_FORMAT, MB_ICONWARNING);
            return;
        }
    }
    bool bChosen[SLOT_COUNT] = {};
    int nLead = -1;
    for (int k = 0; k < SLOT_COUNT; ++k) {
        // A read sets path and series together, and the loop above refused paths without a known
        // series, so a filled series marks the slots that take part. At least one exists by now,
        // which makes nLead a valid index from here on.
        bChosen[k] = !m_slots[k].m_strSeries.empty();
        if (bChosen[k] && nLead < 0)
            nLead = k;
    }
    for (int k = 0; k < SLOT_COUNT; ++k) {
        if (bChosen[k] && m_slots[k].m_strSeries != m_slots[nLead].m_strSeries) {
            AfxMessageBox(IDS_SERIES_DIFFER, MB_ICONWARNING);
            return;
        }
    }
    const std::string* pModel = nullptr;
    for (const CCompareDocSlot& slot : m_slots) {
        if (slot.m_strModel.empty())
            continue;
        // pModel holds the last model text met. Each further one must equal it, so all non-empty
        // models end up identical; blank ones are passed over.
        if (pModel && *pModel != slot.m_strModel) {
            AfxMessageBox(IDS_MODELS_DIFFER, MB_ICONWARNING);
            return;
        }
        pModel = &slot.m_strModel;
    }
    const CCompareDocSlot& lead = m_slots[nLead];
    LoadFactoryDefaults(lead.m_strSeries, lead.m_strModel, lead);

    for (ParameterGroup nGroup : ComparedGroups(lead.m_strSeries)) {
        const CTextTable records = g_paramStore.DefaultsCompare(nGroup);
        // Counts written rows, not parameters, so the records are packed from the top and need the
        // index text to name their parameter: if only indexes 4 and 9 differ, rows 0 and 1 carry
        // "4" and "9".
        int nRow = 0;
        for (int i = 0; i < GroupSize(nGroup); ++i) {
            if (!IsComparedIndex(nGroup, i))
                continue;
            const std::string& strDefault = m_strDefaults[nGroup][i];
            bool bDiffers = false;
            // One differing document is enough for a row. With the default "100" and the values
            // "100", "100" and "90", the row is written and shows all three, the matching ones
            // included.
            for (int k = 0; k < SLOT_COUNT; ++k)
                bDiffers |= bChosen[k] && m_slots[k].Value(nGroup, i) != strDefault;
            if (!bDiffers)
                continue;
            records.SetAt(nRow, kDefaultText, strDefault);
            // Slot k goes to text 3 + k, so the third slot fills text 5, right before the index at
            // 6.
            for (int k = 0; k < SLOT_COUNT; ++k)
                if (bChosen[k])
                    records.SetAt(nRow, kFirstSlotText + k, m_slots[k].Value(nGroup, i));
            records.SetAt(nRow, kIndexText, std::to_string(i));
            ++nRow;
        }
    }
    // The titles go to row GroupSize, just past the last possible value row. Every group gets
    // them, including those the comparison did not walk.
    for (int nGroup = 0; nGroup < GROUP_COUNT; ++nGroup) {
        const CTextTable records = g_paramStore.DefaultsCompare(nGroup);
        for (int k = 0; k < SLOT_COUNT; ++k)
            if (bChosen[k])
                records.SetAt(GroupSize(nGroup), kFirstSlotText + k, m_slots[k].m_strTitle);
    }

    // Set before the renewal, because the pages read the kind and the activity while they are
    // being made.
    g_strActivity = ACTIVITY_COMPARE_DEFAULTS;
    g_nDocKind = DOC_DOC_VS_DEFAULTS;
    g_strSeries = lead.m_strSeries;
    g_strModel = lead.m_strModel;
    RenewCompareDocument();
    MainFrameState().m_bOnlineEditEnabled = 1;
    CDialog::OnOK();
}

void CCompareDefaultsDlg::OnClose()
{
    for (int nGroup = 0; nGroup < GROUP_COUNT; ++nGroup) {
        const CTextTable records = g_paramStore.DefaultsCompare(nGroup);
        // The bound is inclusive so that the title row at GroupSize is emptied along with the
        // value rows.
        for (int nRow = 0; nRow <= GroupSize(nGroup); ++nRow)
            for (int nText = kDefaultText; nText <= kIndexText; ++nText)
                records.SetAt(nRow, nText, "");
    }
    CDialog::OnClose();
}
