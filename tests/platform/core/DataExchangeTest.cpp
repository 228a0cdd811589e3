/*
 * Moves values between the members of a form and its controls in both directions and checks what
 * arrives on each side. CFormDlg lists its exchanges once in DoDataExchange, and UpdateData runs
 * that one list for loading (FALSE) as well as for saving (TRUE). The first test walks kCases:
 * each row sets a member, reads the control after loading, acts as the user and reads the member
 * after saving. The second test puts in text that saving refuses and checks the box, the focus and
 * the kept count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestDialogs.h"
#include "platform/core/Button.h"
#include "platform/core/ComboBox.h"
#include "platform/core/DataExchange.h"
#include "platform/test/TestDriver.h"

namespace {
class CFormDlg : public CDialog {
public:
    CFormDlg() : CDialog(IDD_TEST_FORM) {}
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_STATION, m_cbStation);
        DDX_Text(pDX, IDC_NAME, m_strName);
        // Comes right after the exchange it checks, when the member already holds the new text.
        // The limit counts bytes, not characters: the seven characters typed in the refusal test
        // are too long for it.
        DDV_MaxChars(pDX, m_strName, 8);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDX_Check(pDX, IDC_CHECK, m_nCheck);
        // The member is the position in the group that starts at IDC_RADIO_A, so 1 checks the
        // second button and the cases read "010".
        DDX_Radio(pDX, IDC_RADIO_A, m_nMode);
        DDX_CBIndex(pDX, IDC_STATION, m_nStation);
        DDX_Text(pDX, IDC_NOTE, m_strNote);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();  // binds the combo
        // Added out of order. Index 1 must read "07"; in insertion order it would be "03".
        for (const char* s : {"07", "03", "12"})
            m_cbStation.AddString(s);
        return TRUE;
    }
    CComboBox m_cbStation;
    std::string m_strName;
    int m_nCount = 0;
    int m_nCheck = 0;
    int m_nMode = -1;
    // The first load runs inside the base OnInitDialog, while the combo is still empty, so only
    // "no selection" fits here.
    int m_nStation = -1;
    std::string m_strNote;
};

// Members of different types share one loop because each row brings its own accessors and both
// results are compared as strings.
struct ExchangeCase {
    const char* kind;
    std::function<void(CFormDlg&)> setMember;
    std::function<std::string(CFormDlg&)> control;  // what the control shows after loading
    std::string shown;
    std::function<void(CTestDriver&, CFormDlg&)> userInput;
    std::function<std::string(CFormDlg&)> member;  // the member after saving
    std::string saved;
};

// Gives the state as a digit, so three calls joined show a whole radio group. The id must belong
// to a button of the form, since the looked-up pointer is used unchecked.
std::string Checked(CFormDlg& d, UINT id)
{
    return std::to_string(static_cast<CButton*>(d.GetDlgItem(id))->GetCheck());
}

const ExchangeCase kCases[] = {
    {"text", [](CFormDlg& d) { d.m_strName = "变频器别名"; }, [](CFormDlg& d) { return d.GetDlgItemText(IDC_NAME); },
     "变频器别名", [](CTestDriver& t, CFormDlg& d) { t.Type(d, IDC_NAME, "泵2"); },
     [](CFormDlg& d) { return d.m_strName; }, "泵2"},
    {"text of a static", [](CFormDlg& d) { d.m_strNote = "注"; }, [](CFormDlg& d) { return d.GetDlgItemText(IDC_NOTE); },
     "注", [](CTestDriver&, CFormDlg& d) { d.SetDlgItemText(IDC_NOTE, "新注"); },
     [](CFormDlg& d) { return d.m_strNote; }, "新注"},
    {"int", [](CFormDlg& d) { d.m_nCount = -42; }, [](CFormDlg& d) { return d.GetDlgItemText(IDC_COUNT); }, "-42",
     [](CTestDriver& t, CFormDlg& d) { t.Type(d, IDC_COUNT, " 17 "); },
     [](CFormDlg& d) { return std::to_string(d.m_nCount); }, "17"},
    {"check", [](CFormDlg& d) { d.m_nCheck = 1; }, [](CFormDlg& d) { return Checked(d, IDC_CHECK); }, "1",
     [](CTestDriver& t, CFormDlg& d) { t.Click(d, IDC_CHECK); }, [](CFormDlg& d) { return std::to_string(d.m_nCheck); },
     "0"},
    // The static inside the group is not a radio button and does not count.
    {"radio", [](CFormDlg& d) { d.m_nMode = 1; },
     [](CFormDlg& d) { return Checked(d, IDC_RADIO_A) + Checked(d, IDC_RADIO_B) + Checked(d, IDC_RADIO_C); }, "010",
     [](CTestDriver& t, CFormDlg& d) { t.Click(d, IDC_RADIO_C); }, [](CFormDlg& d) { return std::to_string(d.m_nMode); },
     "2"},
    {"radio, none", [](CFormDlg& d) { d.m_nMode = -1; },
     [](CFormDlg& d) { return Checked(d, IDC_RADIO_A) + Checked(d, IDC_RADIO_B) + Checked(d, IDC_RADIO_C); }, "000",
     [](CTestDriver&, CFormDlg&) {}, [](CFormDlg& d) { return std::to_string(d.m_nMode); }, "-1"},
    // Sorted list: "03", "07", "12".
    {"combo index", [](CFormDlg& d) { d.m_nStation = 1; }, [](CFormDlg& d) { return d.GetDlgItemText(IDC_STATION); },
     "07", [](CTestDriver& t, CFormDlg& d) { t.Select(d, IDC_STATION, 2); },
     [](CFormDlg& d) { return std::to_string(d.m_nStation); }, "2"},
    {"combo index, none", [](CFormDlg& d) { d.m_nStation = -1; },
     [](CFormDlg& d) { return std::to_string(d.m_cbStation.GetCurSel()); }, "-1", [](CTestDriver&, CFormDlg&) {},
     [](CFormDlg& d) { return std::to_string(d.m_nStation); }, "-1"},
};
}  // namespace

TEST(DataExchange, MovesEachKindBothWays)
{
    RegisterTestDialogs();
    for (const ExchangeCase& c : kCases) {
        SCOPED_TRACE(c.kind);
        // Declared before the dialog and therefore destroyed after it.
        CTestDriver driver;
        CFormDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_TEST_FORM));
        dlg.ShowWindow(SW_SHOW);
        EXPECT_EQ(dlg.m_cbStation.GetDlgCtrlID(), UINT(IDC_STATION));
        // Looking up the id must give the member itself, not a second object for the same control.
        EXPECT_EQ(dlg.GetDlgItem(IDC_STATION), &dlg.m_cbStation);
        c.setMember(dlg);
        EXPECT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(c.control(dlg), c.shown);
        c.userInput(driver, dlg);
        EXPECT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(c.member(dlg), c.saved);
        EXPECT_TRUE(driver.Boxes().empty());
    }
}

TEST(DataExchange, RefusedInputStopsTheExchangeWithABox)
{
    RegisterTestDialogs();
    // The count rows are a trailing letter, an empty field and a number beyond a 32-bit int.
    const struct {
        UINT id;
        const char* typed;
        const char* box;
    } cases[] = {
        {IDC_COUNT, "12a", "请输入一个整数。"},
        {IDC_COUNT, "", "请输入一个整数。"},
        {IDC_COUNT, "99999999999", "请输入一个整数。"},
        {IDC_NAME, "九个字节的名字", "请输入不超过 8 个字符。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CTestDriver driver;
        CFormDlg dlg;
        dlg.Create(IDD_TEST_FORM);
        dlg.ShowWindow(SW_SHOW);
        // A marker other than the default 0: a failed conversion must leave it alone.
        dlg.m_nCount = 5;
        dlg.UpdateData(FALSE);
        // Loading set the edit's limit; a value set from code can still be longer.
        dlg.SetDlgItemText(c.id, c.typed);
        driver.AnswerBox(IDOK);
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        // Must stop the test on failure, because the next lines index the first box.
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].text, c.box);
        EXPECT_EQ(driver.Boxes()[0].icon, UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(c.id));
        EXPECT_EQ(dlg.m_nCount, 5);
        EXPECT_EQ(dlg.m_nCheck, 0);  // nothing after the refused control was read
    }
}
