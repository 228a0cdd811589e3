#pragma once
// The started program with documents it wrote itself in the test's folder, and the two document
// comparisons run through their commands with the browse buttons answered from a script.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "state/DocumentState.h"
#include "state/MainFrameState.h"
#include "state/ParamFile.h"
#include "state/ParameterStore.h"
#include "tests/app/StartedApp.h"

class CompareFixture : public StartedAppTest {
protected:
    // A parameter document of the series and model, the program's own file: the store empty but
    // for what fill sets. The store is empty again afterwards.
    std::string WriteDoc(const std::string& name, const std::string& series, const std::string& model,
                         const std::function<void()>& fill = {})
    {
        const std::string oldSeries = g_strSeries;
        g_paramStore.EmptyAll();
        g_strSeries = series;
        g_strModel = model;
        if (fill)
            fill();
        const std::string path = WriteDocument(name);
        g_paramStore.EmptyAll();
        g_strSeries = oldSeries;
        g_strModel.clear();
        return path;
    }
    // A file of these lines, each ended by CR LF.
    std::string WriteRaw(const std::string& name, const std::vector<std::string>& lines)
    {
        const std::string path = m_dir + "/" + name;
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line : lines)
            out << line << "\r\n";
        return path;
    }

    // The command's dialog: each path picked with its slot's browse button (an empty path skips
    // the slot), then OK.
    void RunCompare(UINT nCommand, const std::vector<std::string>& paths)
    {
        const UINT idd = nCommand == ID_COMPARE_DOCS ? IDD_COMPARE_DOCS : IDD_COMPARE_DEFAULTS;
        const UINT browse[] = {IDC_COMPARE_BROWSE1, IDC_COMPARE_BROWSE2, IDC_COMPARE_BROWSE3};
        m_driver.OnDialog(idd, [this, paths, browse](CDialog& dlg) {
            for (size_t k = 0; k < paths.size(); ++k)
                if (!paths[k].empty()) {
                    EXPECT_TRUE(m_driver.Click(dlg, browse[k]));
                }
            EXPECT_TRUE(m_driver.Click(dlg, IDOK));
        });
        for (const std::string& path : paths)
            if (!path.empty())
                m_driver.AnswerFile(path);
        Main()->SendMessage(WM_COMMAND, nCommand);
    }

    // The texts of a compare table's rows [0, nRows) and its title row, for comparing.
    static std::vector<std::vector<std::string>> Rows(int nKind, ParameterGroup nGroup)
    {
        const CTextTable table = g_paramStore.Compare(nKind, nGroup);
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r <= GroupSize(nGroup); ++r) {
            std::vector<std::string> row;
            for (int s = 0; s < CParameterStore::GetCompareStringCount(nKind); ++s)
                row.push_back(table.GetAt(r, s));
            rows.push_back(row);
        }
        return rows;
    }
    // The index texts of the rows the list counts.
    static std::vector<std::string> Indices(int nKind, ParameterGroup nGroup)
    {
        std::vector<std::string> indices;
        const int nIndexText = CParameterStore::GetCompareStringCount(nKind) - 1;
        for (int r = 0; r < g_paramStore.CountCompareRows(nKind, nGroup); ++r)
            indices.push_back(g_paramStore.Compare(nKind, nGroup).GetAt(r, nIndexText));
        return indices;
    }

    // Saves the open compare document to name, closes it and opens the file again.
    void SaveAndReopen(const std::string& name)
    {
        auto* pDoc = dynamic_cast<CParvituneDoc*>(Child()->GetActiveDocument());
        ASSERT_NE(pDoc, nullptr);
        const std::string path = m_dir + "/" + name;
        const int nKind = g_nDocKind;
        ASSERT_EQ(pDoc->WriteParamFile(path, nKind), 1);
        ASSERT_EQ(Main()->CloseDocumentWindow(), 1);
        // Closing the window empties the records: what shows next comes from the file.
        for (int g = 0; g < GROUP_COUNT; ++g)
            for (int t = 2; t < CParameterStore::GetCompareStringCount(nKind); ++t)
                EXPECT_EQ(g_paramStore.Compare(nKind, g).GetAt(GroupSize(g), t), "");
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(path.c_str()), nullptr) << m_driver.Dump();
    }
};
