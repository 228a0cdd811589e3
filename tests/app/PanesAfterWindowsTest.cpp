// The status bar and the toolbar around a window that a toolbar button opens (the monitors, the
// print preview): the button's prompt goes as the window comes up over the bar, the pane shows
// the activity while the window runs, and once the window is gone, by its close box as the window
// manager gives it or by its own button, the pane and the buttons show the program's state at
// once, as the menus do, with no menu opened. And around every box and dialog of a command chosen
// from the menu: the panes and the buttons show the state as each of them comes up.
#include <functional>
#include <vector>

#include "comm/ModbusLink.h"
#include "comm/SerialSettings.h"
#include "platform/core/MessageLoop.h"
#include "StartedApp.h"
#include "tests/comm/ModbusLinkFixture.h"
#include "tests/support/SimLine.h"

namespace {

class PanesAfterWindowsTest : public StartedAppTest {
protected:
    void SetUp() override
    {
        StartedAppTest::SetUp();
        ASSERT_TRUE(Start());
        // Station 1 connected on the simulated line behind "COM1:", 9600 baud, 8N1.
        m_line.SetRemote(SimBusRemote(m_bus));
        m_bus.AddStation(1, ESimSeries::KR4600, "QXWKLPZC0050YR");
        UseTestLineSettings(0);
        g_strSeries = "4600KR";
        ASSERT_EQ(g_modbusLink.Open("COM1:"), 0);
        g_bConnected = 1;
        g_strConnectedStations = "01 ";
        // A new document that nothing changed: the monitors close it without a question.
        ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
        g_strActivity = "创建新文档...";
        g_nDocKind = DOC_PARAMETERS;
        g_bModified = 0;
        Idle();
    }
    void TearDown() override
    {
        g_modbusLink.Close();
        StartedAppTest::TearDown();
    }

    CStatusBar& Panes() { return Main()->m_wndStatusBar; }
    CToolBar& Bar() { return Main()->m_wndToolBar; }
    CPoint ButtonCentre(UINT nID)
    {
        CRect r;
        EXPECT_TRUE(Bar().GetItemRect(Bar().CommandToIndex(nID), &r));
        return r.CenterPoint();
    }
    // Every button of the toolbar as its command's rule says now (the File menu's entries).
    void ExpectToolbarAsTheRules()
    {
        for (int i = 0; i < Bar().GetCount(); ++i) {
            const UINT nID = Bar().GetItemID(i);
            if (nID) {
                EXPECT_EQ(Bar().IsButtonEnabled(nID), Main()->IsCommandEnabled(nID)) << "button " << nID;
            }
        }
    }
    // Every pane as its rule says now.
    void ExpectPanesAsTheRules()
    {
        for (int i = 0; i < Panes().GetCount(); ++i) {
            CTestCmdUI rule;
            rule.m_nID = Panes().GetItemID(i);
            rule.DoUpdate(Main(), FALSE);
            EXPECT_EQ(Panes().GetPaneText(i), rule.m_strText) << "pane " << i;
        }
    }

    CSimBus m_bus;
    CVirtualSerialDevice m_line{"COM1:"};
};

TEST_F(PanesAfterWindowsTest, TheButtonsPromptGoesAndThePanesFollowTheStateWhenTheWindowEndsByAnyWay)
{
    const struct {
        const char* pszName;
        UINT nCommand;
        UINT nTemplate;
        UINT nButton;  // 0: the close box
        // Pane 0 while the window runs: its rule as the window came up (for the single monitor
        // after the station choice, which the activity follows).
        const char* pszDuring;
        const char* pszAfter;
        BOOL bDocumentStays;
    } cases[] = {
        {"multi-station monitor, close box", ID_MULTI_MONITOR, IDD_MULTI_MONITOR, 0, "多机监控...", "", FALSE},
        {"single-station monitor, close box", ID_SINGLE_MONITOR, IDD_SINGLE_MONITOR, 0, "单机监控...", "", FALSE},
        {"single-station monitor, 离开", ID_SINGLE_MONITOR, IDD_SINGLE_MONITOR, IDC_MONITOR_EXIT, "单机监控...", "",
         FALSE},
        {"preview, close box", ID_FILE_PRINT_PREVIEW, IDD_PREVIEW_TOOLBAR, 0, "创建新文档...", "创建新文档...", TRUE},
        {"preview, 关闭", ID_FILE_PRINT_PREVIEW, IDD_PREVIEW_TOOLBAR, AFX_ID_PREVIEW_CLOSE, "创建新文档...",
         "创建新文档...", TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        if (!Child()) {
            ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
            g_strActivity = "创建新文档...";
            g_nDocKind = DOC_PARAMETERS;
            g_bModified = 0;
            Idle();
        }
        ASSERT_TRUE(Bar().IsButtonEnabled(ID_FILE_SAVE));
        ASSERT_TRUE(Bar().IsButtonEnabled(c.nCommand));
        // The pointer on the button shows its prompt.
        ASSERT_TRUE(m_driver.MoveAt(&Bar(), ButtonCentre(c.nCommand)));
        const std::string strPrompt = LoadStringResource(c.nCommand).substr(0, LoadStringResource(c.nCommand).find('\n'));
        ASSERT_EQ(Panes().GetPaneText(0), strPrompt);

        if (c.nCommand == ID_SINGLE_MONITOR)
            m_driver.OnDialog(IDD_SELECT_STATION, [this](CDialog& dlg) { EXPECT_TRUE(m_driver.Click(dlg, IDOK)); });
        std::string strDuring = "(never)";
        m_driver.OnDialog(c.nTemplate, [&](CDialog& dlg) {
            strDuring = Panes().GetPaneText(0);
            // The close box as the screen gives it: a close posted to the window.
            if (c.nButton)
                EXPECT_TRUE(m_driver.Click(dlg, c.nButton));
            else
                EXPECT_TRUE(::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE));
        });
        ASSERT_TRUE(m_driver.ClickAt(&Bar(), ButtonCentre(c.nCommand)));
        ASSERT_EQ(m_driver.PendingSteps(), 0u) << m_driver.Dump();
        EXPECT_EQ(GetModalFrames().size(), 0u);

        EXPECT_EQ(strDuring, c.pszDuring);
        // Right after the window, nothing else given.
        EXPECT_EQ(Panes().GetPaneText(0), c.pszAfter);
        EXPECT_EQ(Child() != nullptr, bool(c.bDocumentStays));
        ExpectToolbarAsTheRules();
        EXPECT_EQ(Bar().IsButtonEnabled(ID_FILE_SAVE), c.bDocumentStays);
        EXPECT_EQ(Bar().IsButtonEnabled(ID_PRINT), c.bDocumentStays);
        EXPECT_EQ(Bar().IsButtonEnabled(ID_FILE_PRINT_PREVIEW), c.bDocumentStays);
        EXPECT_TRUE(m_driver.Boxes().empty()) << m_driver.Dump();
        // The pointer comes back onto the button: its prompt shows again.
        ASSERT_TRUE(m_driver.MoveAt(&Bar(), ButtonCentre(c.nCommand)));
        EXPECT_EQ(Panes().GetPaneText(0), strPrompt);
        // And it leaves the bar.
        ASSERT_TRUE(m_driver.MoveAt(&Bar(), CPoint(-1, -1)));
    }
}

// A command chosen from the menu (no button under the pointer) over a document read from a drive
// and edited online: each of its boxes and dialogs comes up over panes and buttons that show the
// state as it stands then: pane 0 the activity set so far (the single monitor's once the station
// is chosen), pane 4 the editing mode of the document that is still open, the offline text once
// it is closed. Each window is ended by its button (a box by its answer, 0: the close box).
TEST_F(PanesAfterWindowsTest, EachBoxAndDialogOfACommandComesUpOverPanesAndButtonsThatFollowTheState)
{
    const std::string strOnline = LoadStringResource(IDS_PANE_ONLINE);
    const std::string strOffline = LoadStringResource(ID_INDICATOR_ONLINE);
    struct Window {
        UINT nTemplate;  // 0: a message box
        UINT nEnd;
        const char* pszPane0;
        bool bOnline;
    };
    const Window prompt = {0, IDNO, "变频器读出数据", true};
    const struct {
        const char* pszName;
        UINT nCommand;
        bool bModified;
        std::vector<Window> windows;
    } cases[] = {
        {"single-station monitor", ID_SINGLE_MONITOR, false,
         {{IDD_SELECT_STATION, IDOK, "", false}, {IDD_SINGLE_MONITOR, IDC_MONITOR_EXIT, "单机监控...", false}}},
        {"single-station monitor over a modified document", ID_SINGLE_MONITOR, true,
         {prompt, {IDD_SELECT_STATION, IDOK, "", false}, {IDD_SINGLE_MONITOR, 0, "单机监控...", false}}},
        {"single-station monitor, no station chosen", ID_SINGLE_MONITOR, false,
         {{IDD_SELECT_STATION, IDCANCEL, "", false}}},
        {"multi-station monitor", ID_MULTI_MONITOR, false, {{IDD_MULTI_MONITOR, 0, "多机监控...", false}}},
        {"multi-station monitor over a modified document", ID_MULTI_MONITOR, true,
         {prompt, {IDD_MULTI_MONITOR, 0, "多机监控...", false}}},
        {"drive comparison", ID_COMPARE_DRIVE, false, {{IDD_COMPARE_DRIVE, IDCANCEL, "", false}}},
        {"documents comparison", ID_COMPARE_DOCS, true, {prompt, {IDD_COMPARE_DOCS, IDCANCEL, "", false}}},
        {"defaults comparison", ID_COMPARE_DEFAULTS, false, {{IDD_COMPARE_DEFAULTS, IDCANCEL, "", false}}},
        {"read", ID_READ_PARAMS, false, {{IDD_READ_PARAMS, IDCANCEL, "", false}}},
        {"connect", ID_CONNECT, true, {prompt, {IDD_CONNECT, IDCANCEL, "", false}}},
        {"write: the document stays", ID_WRITE_PARAMS, false,
         {{IDD_WRITE_PARAMS, IDCANCEL, "变频器读出数据", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        if (!Child()) {
            ASSERT_NE(g_pDocTemplate->OpenDocumentFile(nullptr), nullptr);
        }
        g_strActivity = "变频器读出数据";
        g_nDocKind = DOC_PARAMETERS;
        g_bModified = c.bModified;
        Main()->m_bOnlineEditEnabled = 1;
        Main()->m_bOnlineEdit = 1;
        Idle();
        ASSERT_EQ(Panes().GetPaneText(0), "变频器读出数据");
        ASSERT_EQ(Panes().GetPaneText(4), strOnline);

        std::vector<std::string> seen;
        for (const Window& w : c.windows) {
            auto look = [&, w]() {
                const CModalFrame* pFrame = GetInnermostModalFrame();
                EXPECT_TRUE(pFrame && pFrame->m_kind == (w.nTemplate ? CModalFrame::Dialog : CModalFrame::MessageBox));
                seen.push_back(Panes().GetPaneText(0));
                EXPECT_EQ(Panes().GetPaneText(4), w.bOnline ? strOnline : strOffline) << "window " << w.nTemplate;
                ExpectPanesAsTheRules();
                ExpectToolbarAsTheRules();
            };
            if (!w.nTemplate) {
                m_driver.Then(look).AnswerBox(int(w.nEnd));
                continue;
            }
            m_driver.OnDialog(w.nTemplate, [&, w, look](CDialog& dlg) {
                look();
                if (w.nEnd)
                    EXPECT_TRUE(m_driver.Click(dlg, w.nEnd));
                else
                    EXPECT_TRUE(::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE));
            });
        }
        // As the menu gives its command once it has closed.
        ASSERT_TRUE(Main()->PostMessage(WM_COMMAND, MAKEWPARAM(c.nCommand, 0), 0));
        m_driver.Pump();
        ASSERT_EQ(m_driver.PendingSteps(), 0u) << m_driver.Dump();
        EXPECT_EQ(GetModalFrames().size(), 0u);

        std::vector<std::string> expected;
        for (const Window& w : c.windows)
            expected.push_back(w.pszPane0);
        EXPECT_EQ(seen, expected);
        // And once the command is done.
        ExpectPanesAsTheRules();
        ExpectToolbarAsTheRules();
        m_driver.ClearBoxes();
    }
}
}  // namespace
