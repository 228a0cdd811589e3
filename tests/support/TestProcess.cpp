// Compiled into every test program: what the program's start does before any window exists, and
// the report of an access outside a text array as a failure of the test that made it.
#include <gtest/gtest.h>

#include "state/TextArray.h"
#include "res/ProgramResources.h"
#include "tests/support/TextArrayReports.h"

namespace {
CExpectTextArrayReports* s_pExpecting = nullptr;

void ReportAsFailure(const std::string& strArray, int nIndex, int nSize)
{
    const std::string strReport = strArray + "[" + std::to_string(nIndex) + "] of " + std::to_string(nSize);
    if (s_pExpecting)
        CollectTextArrayReport(strReport);
    else
        ADD_FAILURE() << "text array accessed outside its texts: " << strReport;
}

// Made while the program loads, before any test runs.
[[maybe_unused]] const bool s_bReady = (RegisterProgramResources(), SetTextArrayReport(ReportAsFailure), true);
}  // namespace

void CollectTextArrayReport(const std::string& strReport)
{
    s_pExpecting->m_reports.push_back(strReport);
}

CExpectTextArrayReports::CExpectTextArrayReports() : m_pOuter(s_pExpecting)
{
    s_pExpecting = this;
}

CExpectTextArrayReports::~CExpectTextArrayReports()
{
    s_pExpecting = m_pOuter;
    EXPECT_FALSE(m_reports.empty()) << "an access outside a text array was expected";
}
