#pragma once
// Every test program makes an access outside a text array (state/TextArray.h) a failure of
// the test that made it (TestProcess.cpp). A test that makes such accesses on purpose makes them
// within a CExpectTextArrayReports, which collects them instead and fails when none came.
#include <string>
#include <vector>

// Hands a report to the innermost scope (TestProcess.cpp).
void CollectTextArrayReport(const std::string& strReport);

class CExpectTextArrayReports {
public:
    CExpectTextArrayReports();
    ~CExpectTextArrayReports();
    CExpectTextArrayReports(const CExpectTextArrayReports&) = delete;
    CExpectTextArrayReports& operator=(const CExpectTextArrayReports&) = delete;

    // "Sn values[67] of 67", one a report, in order.
    const std::vector<std::string>& Reports() const { return m_reports; }

private:
    friend void CollectTextArrayReport(const std::string& strReport);
    std::vector<std::string> m_reports;
    CExpectTextArrayReports* m_pOuter;
};
