/*
 * Runs dialogs through their whole life: nested and single modal ones, modeless ones stepping on a
 * timer, and their size and place in pixels. The logging dialogs append each call to the shared
 * g_log, and a test clears it, runs a dialog and compares the whole list. DoModal and
 * AfxMessageBox return only after the dialog or box has ended, so clicks, keys and answers are
 * handed to CTestDriver beforehand. Time passes through driver.Advance, which makes the step
 * counts exact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDialogs.h"
#include "platform/core/ProgressCtrl.h"
#include "platform/test/TestDriver.h"

namespace {
// Shared by all logging dialogs, so the outer and inner entries interleave in true order. It
// outlives a test and has to be cleared at the start of each run.
std::vector<std::string> g_log;

// Writes down the framework's calls in the order they come.
class CLoggingDlg : public CDialog {
public:
    explicit CLoggingDlg(UINT id, const char* name) : CDialog(id), m_strName(name) {}
    BOOL OnInitDialog() override
    {
        g_log.push_back(m_strName + " init");
        return CDialog::OnInitDialog();
    }
    void OnOK() override
    {
        g_log.push_back(m_strName + " ok");
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        g_log.push_back(m_strName + " cancel");
        CDialog::OnCancel();
    }
    void OnClose() override
    {
        g_log.push_back(m_strName + " close");
        // The base goes on to OnCancel, which is why the close box logs "form close" and then
        // "form cancel".
        CDialog::OnClose();
    }
    void OnDestroy() override
    {
        // Finding the OK button here shows that a dialog hears of its destruction before its
        // controls are gone.
        g_log.push_back(m_strName + " destroy" + (GetDlgItem(IDOK) ? " (controls still there)" : ""));
    }
    std::string m_strName;
};

// The outer dialog's "next" button opens the inner one, then tells its result in a box.
class COuterDlg : public CLoggingDlg {
public:
    COuterDlg() : CLoggingDlg(IDD_TEST_FORM, "outer") {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
    void OnNext()
    {
        CLoggingDlg inner(IDD_TEST_INNER, "inner");
        // The inner window is already destroyed when this returns, so "inner destroy" is logged
        // before "inner returned 2", where 2 is IDCANCEL.
        int result = inner.DoModal();
        g_log.push_back("inner returned " + std::to_string(result));
        AfxMessageBox("内层已关闭", MB_OK | MB_ICONINFORMATION);
        g_log.push_back("box closed");
    }
    static const CCommandEntry<COuterDlg> kCommands[];
};
const CCommandEntry<COuterDlg> COuterDlg::kCommands[] = {
    {BN_CLICKED, IDC_NEXT, &COuterDlg::OnNext},
};

BOOL COuterDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra)
{
    // The base is asked only when the table has not handled the command.
    return RouteCommand(this, kCommands, nID, nCode) || CLoggingDlg::OnCmdMsg(nID, nCode, pExtra);
}

// A modeless window stepping on its timer, like the write-to-all window; it closes itself from
// inside its own timer handler after the last step.
class CStepperDlg : public CDialog {
public:
    CStepperDlg() : CDialog(IDD_TEST_STEPPER) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetTimer(1, 300);
        return TRUE;
    }
    void OnTimer(UINT id) override
    {
        // Each tick stops the timer and arms it again only at the end, so a step is never
        // overtaken by the next, and the last step leaves no timer behind.
        KillTimer(id);
        ++m_nSteps;
        static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))->StepIt();
        if (m_nSteps == m_nLast) {
            // The window is gone after this call, so the handler must return before SetTimer. The
            // object itself belongs to the test, so its members can still be written.
            DestroyWindow();
            m_bStillThere = IsWindow(m_hWnd);
            return;
        }
        SetTimer(1, 50);
    }
    int m_nSteps = 0;
    int m_nLast = 100;
    // Starts TRUE, so FALSE can only come from the last step.
    BOOL m_bStillThere = TRUE;
};
}  // namespace

TEST(Dialogs, NestedModalDialogsReturnInOrder)
{
    RegisterTestDialogs();
    g_log.clear();
    CTestDriver driver;
    // The steps are used in the order given. The form appears twice because its first click opens
    // the inner dialog and the box, and OK can be clicked only after both are closed.
    driver.OnDialog(IDD_TEST_FORM, [&](CDialog& dlg) { driver.Click(dlg, IDC_NEXT); })
        .OnDialog(IDD_TEST_INNER, [&](CDialog& dlg) { driver.Click(dlg, IDCANCEL); })
        .AnswerBox(IDOK)
        .OnDialog(IDD_TEST_FORM, [&](CDialog& dlg) { driver.Click(dlg, IDOK); });
    COuterDlg outer;
    EXPECT_EQ(outer.DoModal(), IDOK);
    std::vector<std::string> expected = {
        "outer init", "inner init", "inner cancel", "inner destroy (controls still there)", "inner returned 2",
        "box closed", "outer ok", "outer destroy (controls still there)",
    };
    EXPECT_EQ(g_log, expected);
    ASSERT_EQ(driver.Boxes().size(), 1u);
    EXPECT_EQ(driver.Boxes()[0].text, "内层已关闭");
    EXPECT_EQ(driver.Boxes()[0].icon, UINT(MB_ICONINFORMATION));
    EXPECT_FALSE(outer.m_hWnd);
}

TEST(Dialogs, EndingAModalDialogFollowsTheFrameworkOrder)
{
    RegisterTestDialogs();
    struct Case {
        const char* name;
        std::function<void(CTestDriver&, CDialog&)> end;
        int result;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"OK button", [](CTestDriver& d, CDialog& dlg) { d.Click(dlg, IDOK); }, IDOK,
         {"form init", "form ok", "form destroy (controls still there)"}},
        {"Cancel button", [](CTestDriver& d, CDialog& dlg) { d.Click(dlg, IDCANCEL); }, IDCANCEL,
         {"form init", "form cancel", "form destroy (controls still there)"}},
        {"Enter in an edit", [](CTestDriver& d, CDialog&) { d.PressKey(VK_RETURN); }, IDOK,
         {"form init", "form ok", "form destroy (controls still there)"}},
        {"Escape", [](CTestDriver& d, CDialog&) { d.PressKey(VK_ESCAPE); }, IDCANCEL,
         {"form init", "form cancel", "form destroy (controls still there)"}},
        {"close box", [](CTestDriver& d, CDialog& dlg) { d.Close(dlg); }, IDCANCEL,
         {"form init", "form close", "form cancel", "form destroy (controls still there)"}},
        {"Enter with the default button disabled, then Cancel",
         [](CTestDriver& d, CDialog& dlg) {
             dlg.GetDlgItem(IDOK)->EnableWindow(FALSE);
             // Enter must do nothing here: the log has no "form ok", and the dialog is still open
             // to take the Cancel click.
             d.PressKey(VK_RETURN);
             d.Click(dlg, IDCANCEL);
         },
         IDCANCEL, {"form init", "form cancel", "form destroy (controls still there)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        CTestDriver driver;
        driver.OnDialog(IDD_TEST_FORM, [&](CDialog& dlg) { c.end(driver, dlg); });
        CLoggingDlg dlg(IDD_TEST_FORM, "form");
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(g_log, c.log);
    }
}

TEST(Dialogs, ModelessWindowKeepsSteppingUnderAMessageBox)
{
    RegisterTestDialogs();
    CTestDriver driver;
    CStepperDlg stepper;
    ASSERT_TRUE(stepper.Create(IDD_TEST_STEPPER));
    stepper.ShowWindow(SW_SHOW);
    EXPECT_EQ(stepper.m_nSteps, 0);  // nothing ticks before the creator is done
    int stepsWhenShown = -1;
    driver.Then([&] {
              stepsWhenShown = stepper.m_nSteps;
              // The first tick comes after 300 and the next three after 50 each, which makes 4
              // steps while the box is up.
              driver.Advance(300 + 3 * 50);
          })
        .AnswerBox(IDOK);
    AfxMessageBox("请稍候", MB_ICONINFORMATION);
    EXPECT_EQ(stepsWhenShown, 0);
    EXPECT_EQ(stepper.m_nSteps, 4);
    auto* pProgress = static_cast<CProgressCtrl*>(stepper.GetDlgItem(IDC_PROGRESS));
    // Four steps give 40, so one StepIt moves the bar by 10.
    EXPECT_EQ(pProgress->GetPos(), 40);
    // Its buttons cannot be clicked while the box is up.
    driver.Then([&] { EXPECT_FALSE(driver.Click(stepper, IDCANCEL)); }).AnswerBox(IDOK);
    AfxMessageBox("请稍候");
    EXPECT_TRUE(stepper.IsWindowVisible());
}

TEST(Dialogs, ModelessWindowMayDestroyItselfInItsTimer)
{
    RegisterTestDialogs();
    CTestDriver driver;
    CStepperDlg stepper;
    stepper.m_nLast = 3;
    ASSERT_TRUE(stepper.Create(IDD_TEST_STEPPER));
    // The ticks fall at 300, 350 and 400, so the window is long gone when the time is up.
    driver.Advance(1000);
    EXPECT_EQ(stepper.m_nSteps, 3);
    EXPECT_FALSE(stepper.m_bStillThere);
    EXPECT_FALSE(stepper.m_hWnd);
    EXPECT_EQ(GetTimerCount(), 0);
    // EndDialog on a modeless window only hides it.
    CStepperDlg other;
    other.Create(IDD_TEST_STEPPER);
    other.ShowWindow(SW_SHOW);
    other.EndDialog(IDCANCEL);
    EXPECT_TRUE(IsWindow(other.m_hWnd));
    EXPECT_FALSE(other.IsWindowVisible());
}

TEST(Dialogs, SizesComeFromDialogUnitsAndCentringIsExplicit)
{
    RegisterTestDialogs();
    CTestDriver driver;
    CWnd frame;
    frame.CreateEx(nullptr, 0, "frame", WS_POPUP | WS_VISIBLE, CRect(100, 50, 900, 650));
    CStepperDlg stepper;
    stepper.Create(IDD_TEST_STEPPER, &frame);
    CRect r;
    stepper.GetWindowRect(&r);
    CSize base = GetDialogBaseUnits("Times New Roman", 11);
    // A horizontal unit is a quarter of the base width, a vertical one an eighth of the base
    // height. With a base of 8 by 16, 121 by 49 units would be 242 by 98 pixels.
    EXPECT_EQ(r.Width(), 121 * base.cx / 4);
    EXPECT_EQ(r.Height(), 49 * base.cy / 8);
    // Placed over its owner by the framework, as a computed centring would put it.
    EXPECT_EQ(r.left, 100 + 800 / 2 - r.Width() / 2);
    EXPECT_EQ(r.top, 50 + 600 / 2 - r.Height() / 2);
    // A control's rect is in its dialog's client coordinates.
    CRect bar;
    // This gives screen coordinates, so they have to be converted before the comparison with the
    // template's position.
    stepper.GetDlgItem(IDC_BAR)->GetWindowRect(&bar);
    stepper.ScreenToClient(&bar);
    EXPECT_EQ(bar.left, 110 * base.cx / 4);
}
