// The keys of the controls' kinds, as the layer takes them: a radio group is one tab stop and the
// arrows move its choice; a closed drop-down list steps, jumps and finds by a typed character;
// Ctrl+Tab and its kin click the tab beside. Each choice by the user is notified once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestDialogs.h"
#include "platform/core/Button.h"
#include "platform/core/ComboBox.h"
#include "platform/core/TabCtrl.h"
#include "platform/test/TestDriver.h"

namespace {
// Counts the notifications of the users' choices.
class CCountingDlg : public CDialog {
public:
    explicit CCountingDlg(UINT nTemplate) : CDialog(nTemplate) {}
    // Counts first and then passes the message on, so the dialog's own handling still runs. The id
    // checks keep clicks on other buttons and changes in other boxes out of the counts.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override
    {
        if (nCode == BN_CLICKED && nID >= IDC_RADIO_A && nID <= IDC_RADIO_C)
            m_clicked.push_back(nID);
        if (nCode == CBN_SELCHANGE && nID == IDC_STATION)
            ++m_nSelChanges;
        return CDialog::OnCmdMsg(nID, nCode, pExtra);
    }
    std::vector<UINT> m_clicked;
    int m_nSelChanges = 0;
    int m_nTabChanges = 0;

protected:
    // Tab changes arrive here as a notification whose header lParam points to, not through the
    // command codes counted above.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE)
            ++m_nTabChanges;
        return CDialog::OnNotify(wParam, lParam, pResult);
    }
};

UINT FocusId()
{
    // 0 stands for no focus, so a lost focus fails the comparison instead of calling through a
    // null pointer.
    return CWnd::GetFocus() ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
}

TEST(ControlKeys, ARadioGroupIsOneTabStopAndTheArrowsMoveItsChoice)
{
    RegisterTestDialogs();
    // The form's tab order: the check box, the radio group (A, a label, B, C), the next button.
    const struct {
        UINT checked;  // 0: none
        UINT stop;     // where Tab from the check box stops in the group
    } groups[] = {{IDC_RADIO_B, IDC_RADIO_B}, {IDC_RADIO_C, IDC_RADIO_C}, {0, IDC_RADIO_A}};
    for (const auto& g : groups) {
        SCOPED_TRACE(g.checked);
        CTestDriver driver;
        CCountingDlg dlg(IDD_TEST_FORM);
        // This only registers the steps; they run while DoModal below is open. They must finish
        // with EndDialog, or DoModal would not return.
        driver.OnDialog(IDD_TEST_FORM, [&](CDialog& d) {
            // A checked value of 0 matches no button of the group, so none is checked and Tab is
            // expected to stop at the first one.
            d.CheckRadioButton(IDC_RADIO_A, IDC_RADIO_C, g.checked);
            static_cast<CCountingDlg&>(d).GotoDlgCtrl(d.GetDlgItem(IDC_CHECK));
            driver.PressKey(VK_TAB);
            EXPECT_EQ(FocusId(), g.stop);
            driver.PressKey(VK_TAB);
            EXPECT_EQ(FocusId(), UINT(IDC_NEXT)) << "one stop for the whole group";
            driver.PressKey(VK_TAB, MK_SHIFT);
            EXPECT_EQ(FocusId(), g.stop);
            EXPECT_TRUE(dlg.m_clicked.empty()) << "Tab clicks nothing";
            // The arrows: the button reached has the focus and is checked alone, and clicked.
            const UINT arrows[] = {VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT, VK_LEFT};
            const UINT ring[] = {IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C};
            // The position in ring of the button where Tab stopped, which is where the arrows
            // start from.
            int at = g.stop == IDC_RADIO_A ? 0 : g.stop == IDC_RADIO_B ? 1 : 2;
            std::vector<UINT> clicked;
            for (UINT vk : arrows) {
                SCOPED_TRACE(vk);
                // Adding 2 modulo 3 is one step back without a negative number: from A at 0, Up
                // gives (0 + 2) % 3 = 2, which is C. The ring thus wraps at both ends.
                at = (at + (vk == VK_DOWN || vk == VK_RIGHT ? 1 : 2)) % 3;
                driver.PressKey(vk);
                clicked.push_back(ring[at]);
                EXPECT_EQ(FocusId(), ring[at]);
                EXPECT_EQ(d.GetCheckedRadioButton(IDC_RADIO_A, IDC_RADIO_C), ring[at]);
                // The other two buttons are the ones one and two places further on; a sum of 0
                // means that neither is checked.
                EXPECT_EQ(d.IsDlgButtonChecked(ring[(at + 1) % 3]) + d.IsDlgButtonChecked(ring[(at + 2) % 3]), 0u);
            }
            // Comparing the whole list also proves the order and that each arrow clicked just
            // once.
            EXPECT_EQ(dlg.m_clicked, clicked);
            // Tab now stops at the new choice.
            driver.PressKey(VK_TAB);
            // The Tab before this left the group, so going back shows which button is now its
            // stop.
            driver.PressKey(VK_TAB, MK_SHIFT);
            EXPECT_EQ(FocusId(), ring[at]);
            d.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST(ControlKeys, AClosedDropDownListStepsJumpsAndFindsByACharacter)
{
    RegisterTestDialogs();
    CTestDriver driver;
    CCountingDlg dlg(IDD_TEST_FORM);
    driver.OnDialog(IDD_TEST_FORM, [&](CDialog& d) {
        auto* pBox = static_cast<CComboBox*>(d.GetDlgItem(IDC_STATION));
        for (const char* s : {"01", "02", "10", "11", "A3"})
            pBox->AddString(s);
        // Starts at "02", so that the first End is a real change and must notify.
        pBox->SetCurSel(1);
        static_cast<CCountingDlg&>(d).GotoDlgCtrl(pBox);
        // Notified is 1 only where the choice changes: the second End and the Up at the first item
        // give 0. A typed character searches on from the item after the current one and wraps
        // round: from "02", '1' finds "10", then "11", then "10" again. Shift+A finds "A3", which
        // is already chosen, so nobody is told.
        const struct {
            UINT vk;
            DWORD modifiers;
            const char* chosen;
            int notified;
        } keys[] = {
            {VK_END, 0, "A3", 1},  {VK_END, 0, "A3", 0},  {VK_HOME, 0, "01", 1}, {VK_UP, 0, "01", 0},
            {VK_DOWN, 0, "02", 1}, {VK_RIGHT, 0, "10", 1}, {VK_LEFT, 0, "02", 1}, {'1', 0, "10", 1},
            {'1', 0, "11", 1},     {'1', 0, "10", 1},      {'A', 0, "A3", 1},    {'A', MK_SHIFT, "A3", 0},
            {'0', 0, "01", 1},
        };
        int notified = 0;
        for (const auto& k : keys) {
            SCOPED_TRACE(std::string(1, char(k.vk)) + " " + k.chosen);
            driver.PressKey(k.vk, k.modifiers);
            notified += k.notified;
            EXPECT_EQ(pBox->GetLBText(pBox->GetCurSel()), k.chosen);
            EXPECT_EQ(dlg.m_nSelChanges, notified);
        }
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(ControlKeys, CtrlTabAndCtrlPageKeysClickTheTabBesideFromWithinTheControl)
{
    RegisterTestDialogs();
    CTestDriver driver;
    CCountingDlg dlg(IDD_TEST_STEPPER);
    driver.OnDialog(IDD_TEST_STEPPER, [&](CDialog& d) {
        auto* pTabs = static_cast<CTabCtrl*>(d.GetDlgItem(IDC_TABS));
        for (const char* s : {"Sn", "Cn", "An"})
            pTabs->InsertItem(pTabs->GetItemCount(), s);
        pTabs->SetFocus();
        // Starting at tab 0, the keys with Ctrl wrap at both ends: Ctrl+Tab at tab 2 goes to 0,
        // and Ctrl+Page Up goes from there back to 2. Page Down without Ctrl must leave tab 1
        // selected.
        const struct {
            UINT vk;
            DWORD modifiers;
            int selected;
        } keys[] = {{VK_TAB, MK_CONTROL, 1},  {VK_NEXT, MK_CONTROL, 2},          {VK_TAB, MK_CONTROL, 0},
                    {VK_PRIOR, MK_CONTROL, 2}, {VK_TAB, MK_CONTROL | MK_SHIFT, 1}, {VK_NEXT, 0, 1}};
        int notified = 0;
        for (const auto& k : keys) {
            SCOPED_TRACE(std::to_string(k.vk) + " " + std::to_string(k.modifiers));
            driver.PressKey(k.vk, k.modifiers);
            // Each Ctrl key in the table moves to another tab, so the Ctrl flag alone tells
            // whether one more notification is due.
            notified += k.modifiers & MK_CONTROL ? 1 : 0;
            EXPECT_EQ(pTabs->GetCurSel(), k.selected);
            EXPECT_EQ(dlg.m_nTabChanges, notified);
            // Plain Tab would move the focus on; with Ctrl it has to stay on the tab control,
            // which the next key relies on.
            EXPECT_EQ(CWnd::GetFocus(), pTabs);
        }
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
}  // namespace
