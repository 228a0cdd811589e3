#include "print/PrintTables.h"

#include <string>

#include "pages/ModelCatalog.h"

namespace {

// Per group (Sn, Cn, An, Bn, On), per series (KR, VT, DN, HL). A 4600DN list prints Sn-29 and
// Bn-13 to Bn-17, which its pages do not show, and Cn-01 to Cn-42 of the 60 Cn parameters.
const int s_printRows[5][SERIES_COUNT] = {
    /* Sn */ {67, 0, 29, 38},
    /* Cn */ {61, 0, 42, 63},
    /* An */ {17, 0, 9, 9},
    /* Bn */ {39, 0, 17, 26},
    /* On */ {0, 0, 0, 24},
};

// The overrides hold pointers to their texts, so the set lives with the texts it points to and is
// built in place, once.
class CPrintOverrides {
public:
    CPrintOverrides()
    {
        m_set.pszName = "printed parameter lists: 4600DN Sn-02 and Cn-31, 4700HL Cn-41";
        m_set.overrides.push_back(Override(SERIES_4600DN, GROUP_SN, 2, nullptr, nullptr, "01"));
        m_set.overrides.push_back(Override(SERIES_4700HL, GROUP_CN, 41, nullptr, nullptr, "100"));

        // A model's own Cn-31 text is the one the table gives it in control mode "00", where no
        // mode rule replaces it.
        m_strModels = ModelCatalog::GetModels(SERIES_4600DN);
        DriveContext ctx;
        ctx.nSeries = SERIES_4600DN;
        ctx.strSn13 = "00";
        for (const std::string& strModel : m_strModels) {
            ctx.strModel = strModel;
            m_strCn31.push_back(GetParameterDescriptor(ctx, GROUP_CN, 31).strDefault);
        }
        for (std::size_t i = 0; i < m_strModels.size(); ++i)
            m_set.overrides.push_back(Override(SERIES_4600DN, GROUP_CN, 31, When(CK_MODEL, m_strModels[i].c_str()),
                                               nullptr, nullptr, m_strCn31[i].c_str()));
    }
    CPrintOverrides(const CPrintOverrides&) = delete;
    CPrintOverrides& operator=(const CPrintOverrides&) = delete;

    const ParameterOverrideSet& Set() const { return m_set; }

private:
    std::vector<std::string> m_strModels;
    std::vector<std::string> m_strCn31;
    ParameterOverrideSet m_set;
};

} // namespace

const ParameterOverrideSet& PrintTableOverrides()
{
    static const CPrintOverrides s_overrides;
    return s_overrides.Set();
}

int GetPrintRowCount(DriveSeries nSeries, ParameterGroup nGroup)
{
    if (nSeries < 0 || nSeries >= SERIES_COUNT || nGroup < GROUP_SN || nGroup > GROUP_ON)
        return 0;
    return s_printRows[nGroup][nSeries];
}

std::vector<ParameterDescriptor> BuildPrintTable(const DriveContext& ctx, ParameterGroup nGroup)
{
    const int nRows = GetPrintRowCount(ctx.nSeries, nGroup);
    if (nRows <= 0)
        return {};
    std::vector<ParameterDescriptor> rows = GetParameterList(ctx, nGroup, &PrintTableOverrides());
    if (int(rows.size()) > nRows)
        rows.resize(std::size_t(nRows));
    return rows;
}

std::vector<ParameterDescriptor> BuildPrintTable(ParameterGroup nGroup)
{
    return BuildPrintTable(CurrentDriveContext(), nGroup);
}
