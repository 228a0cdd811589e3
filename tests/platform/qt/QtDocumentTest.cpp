// A document on the screen: the page tabs, the grids with their colours and fonts, and the note
// line on its pale ground. Two looks are saved for a person to check: a 4600KR document's Cn page
// and a comparison of documents with the factory defaults.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QtTest/QTest>

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/ParvituneView.h"
#include "state/ParamFile.h"
#include "pages/ParameterTable.h"
#include "platform/qt/QtText.h"
#include "res/Resource.h"
#include "QtProgramTest.h"

namespace {
// Starts the whole program for each test and compares the Qt widgets with the program's own
// windows and globals. SetUp gives the main frame a fixed size, and a test then fills the global
// state and calls Open, which writes that state to a file and opens it as a document. Values must
// therefore be set before Open. View then gives the active document's view, whose pages, grids and
// note the tests inspect through their widgets.
class QtDocumentTest : public QtProgramTest {
protected:
    void SetUp() override
    {
        QtProgramTest::SetUp();
        m_pMain = dynamic_cast<CMainFrame*>(Start());
        ASSERT_NE(m_pMain, nullptr);
        // Restored first, so that the fixed rectangle applies to a normal window rather than a
        // maximised one.
        m_pMain->ShowWindow(SW_RESTORE);
        m_pMain->MoveWindow(0, 0, 1100, 760);
        Settle();
    }
    // The store written as a document of the kind, then opened from its file.
    void Open(const char* pszName, int nKind)
    {
        const std::string path = m_dir + "/" + pszName;
        // A failed ASSERT returns from Open only, not from the test, so the tests check View() for
        // null afterwards.
        ASSERT_EQ(CParamFile::Write(path, nKind), 1);
        CloseDocumentFile();
        // Emptied between writing and opening, so that the store's values shown later come from
        // the file.
        g_paramStore.EmptyAll();
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(path.c_str()), nullptr);
        Settle();
        theApp.OnIdle(0);
        Settle();
    }
    CParvituneView* View()
    {
        CMDIChildWnd* pChild = m_pMain->MDIGetActive();
        // Null when no document is open or the active view is of another class.
        return pChild ? dynamic_cast<CParvituneView*>(pChild->GetActiveView()) : nullptr;
    }
    void Save(const char* pszFile)
    {
        EXPECT_TRUE(W(m_pMain)->grab().save(TestPicture(QString::fromUtf8(pszFile))));
    }

    CMainFrame* m_pMain = nullptr;
};

TEST_F(QtDocumentTest, AParameterDocumentsCnPageAndItsNote)
{
    UseFactoryValuesOf4600KR();
    g_strCnValues[1] = "50.0";
    g_strCnValues[3] = "3.0";
    Open("pump.KR2", DOC_PARAMETERS);
    CParvituneView* pView = View();
    ASSERT_NE(pView, nullptr);

    auto* pBar = W(&pView->m_tabPages)->findChild<QTabBar*>();
    ASSERT_NE(pBar, nullptr);
    ASSERT_EQ(pBar->count(), 4);
    EXPECT_EQ(pBar->tabText(1), QStringLiteral("Cn"));
    // A real click on the tab, so the page change and g_nCurrentPage below are the program's
    // answer to user input.
    QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(1).center());
    Settle();
    EXPECT_EQ(g_nCurrentPage, 1);
    EXPECT_EQ(pBar->currentIndex(), 1);
    EXPECT_TRUE(W(&pView->m_pageCn)->isVisible());
    EXPECT_FALSE(W(&pView->m_pageSn)->isVisible());
    EXPECT_TRUE(W(&pView->m_pageCn.m_grid)->isVisible());

    auto* pNote = qobject_cast<QLabel*>(W(&pView->m_stcNote));
    ASSERT_NE(pNote, nullptr);
    EXPECT_EQ(pNote->text(), ToQt(LoadStringResource(IDS_NOTE_KR_CN)));
    EXPECT_TRUE(pNote->autoFillBackground());
    EXPECT_EQ(pNote->palette().color(QPalette::Window), QColor(250, 252, 210));
    EXPECT_EQ(pNote->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_EQ(pNote->height(), 60);
    // The document window's own face, not the dark ground of the document area around it.
    QWidget* pPage = W(&pView->m_pageCn);
    EXPECT_EQ(pPage->palette().color(pPage->backgroundRole()), W(m_pMain)->palette().color(QPalette::Window));
    EXPECT_EQ(pBar->foregroundRole(), QPalette::WindowText);
    Save("qt_document_kr_cn.png");
}

TEST_F(QtDocumentTest, AComparisonOfDocumentsWithTheFactoryDefaults)
{
    g_strSeries = "4600KR";
    g_strModel = "QXWKLPZC0005UW";
    const char* titles[] = {"", "", "", "一号泵站", "二号泵站", "备用机", ""};
    // Row 67 holds the column titles; slots 3 to 5 name the three documents, and slot 2 stays
    // untitled.
    for (int s = 0; s < 7; ++s)
        g_strSnDefaultsCompare[67][s] = G(titles[s]);
    // In each row some value differs from the first one; the last row also has an empty value.
    const struct {
        const char* values[4];
        int index;
    } rows[] = {
        {{"1", "1", "4", "1"}, 1},         {{"0", "0", "1", "0"}, 3},    {{"60.0", "50.0", "60.0", "55.0"}, 9},
        {{"10.0", "10.0", "20.0", "5.0"}, 13}, {{"01", "02", "01", "01"}, 35}, {{"0", "1", "0", ""}, 60},
    };
    for (int r = 0; r < 6; ++r) {
        // Values fill slots 2 to 5, under the titles, and slot 6 takes the parameter's index as
        // text.
        for (int s = 0; s < 4; ++s)
            g_strSnDefaultsCompare[r][2 + s] = rows[r].values[s];
        g_strSnDefaultsCompare[r][6] = std::to_string(rows[r].index);
    }
    Open("pumps.mkr", DOC_DOC_VS_DEFAULTS);
    CParvituneView* pView = View();
    ASSERT_NE(pView, nullptr);
    CListGridCtrl& grid = pView->m_pageSn.m_grid;
    ASSERT_EQ(grid.GetColumnCount(), 6);
    // Six data rows and the title row.
    ASSERT_EQ(grid.GetRowCount(), 7);
    EXPECT_EQ(grid.GetItemText(0, 3), G("一号泵站"));
    // Grid row 3 is rows[2], whose index 9 counts from zero and so shows as Sn-10.
    EXPECT_EQ(grid.GetItemText(3, 1), "Sn-10");
    EXPECT_TRUE(W(&grid)->isVisible());
    Save("qt_document_compare.png");
}
}  // namespace
