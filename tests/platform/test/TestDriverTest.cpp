/*
 * Tests the driver that stands in for the user: a test queues answers, and message boxes, dialogs
 * and file dialogs take them in order instead of waiting. A loop with no fitting answer must end
 * with a test failure, which EXPECT_NONFATAL_FAILURE catches and compares by a part of its text.
 * The functions that provoke such failures reach the driver of the calling block through
 * CTestDriver::Current().
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Dialog.h"
#include "platform/core/FileDialog.h"
#include "platform/test/TestDriver.h"

namespace {
const DialogControl kControls[] = {
    {IDOK, CtlKind::Button, "确定", 10, 10, 50, 14, BS_DEFPUSHBUTTON},
};
const DialogTemplate kTemplate = {9101, "站别", 0, 0, 80, 40, "Times New Roman", 10, WS_POPUP | WS_CAPTION, kControls};

// Counts its ticks, to show how far the driver let time run before it gave up.
class CPollWnd : public CWnd {
public:
    void OnTimer(UINT) override { ++m_nTicks; }
    int m_nTicks = 0;
};

// Each forgets something a loop waits for (gtest-spi statements cannot use locals).
void ForgetTheBox()
{
    AfxMessageBox("请先指定站别！", MB_ICONINFORMATION);
}

void ForgetTheDialog()
{
    // The registration is also needed by the later block that opens dialog 9101 without
    // registering it, so this function must run first.
    RegisterDialogTemplate(&kTemplate);
    CDialog dlg(9101);
    EXPECT_EQ(dlg.DoModal(), -1);
}

void ScriptTheWrongWindow()
{
    CTestDriver::Current()->OnDialog(9101, [](CDialog&) {});
    EXPECT_EQ(AfxMessageBox("连接成功！", MB_ICONINFORMATION), -1);
}

void ForgetTheBoxUnderAPollingWindow()
{
    CPollWnd poll;
    poll.CreateEx(nullptr, 0, "", WS_POPUP, CRect());
    poll.SetTimer(1, 50);
    // With a 50 ms timer, a limit of 1000 allows 1000 / 50 = 20 ticks. Without a limit the timer
    // would keep the loop busy for good.
    CTestDriver::Current()->SetIdleAdvanceLimit(1000);
    AfxMessageBox("正在监控变频器");
    EXPECT_EQ(poll.m_nTicks, 20);
}

void AnswerWithAMissingButton()
{
    // IDYES is 6, and a box without button flags has just an OK button.
    CTestDriver::Current()->AnswerBox(IDYES);
    AfxMessageBox("无法打开文档！", MB_ICONERROR);
}
}  // namespace

TEST(TestDriver, FailsALoopThatWouldWaitForever)
{
    {
        CTestDriver driver;
        EXPECT_NONFATAL_FAILURE(ForgetTheBox(), u8"message box \"请先指定站别！\" waits forever");
        ASSERT_EQ(driver.Boxes().size(), 1u);
        EXPECT_EQ(driver.Boxes()[0].answer, -1);
        // The failure shows the boxes shown so far and the window tree (in UTF-8, to be read).
        EXPECT_NE(driver.Dump().find(u8"请先指定站别！"), std::string::npos);
    }
    {
        CTestDriver driver;
        EXPECT_NONFATAL_FAILURE(ForgetTheDialog(), u8"Dialog 0 \"站别\"");
    }
    {
        CTestDriver driver;
        EXPECT_NONFATAL_FAILURE(ScriptTheWrongWindow(), "next step is to act on dialog 9101, but message box");
        // The same driver must still work after the reported mismatch: this handler presses OK and
        // ends the dialog.
        driver.OnDialog(9101, [&](CDialog& dlg) { driver.Click(dlg, IDOK); });
        CDialog dlg(9101);
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    {
        CTestDriver driver;
        EXPECT_NONFATAL_FAILURE(ForgetTheBoxUnderAPollingWindow(), "timers ran too long");
    }
    {
        CTestDriver driver;
        EXPECT_NONFATAL_FAILURE(AnswerWithAMissingButton(), "answer 6 is not a button");
    }
}

TEST(TestDriver, AnswersBoxesAndFileDialogsAndRecordsThem)
{
    CTestDriver driver;
    // One answer for each of the three windows below, in the order they open; the 2 picks the
    // second filter.
    driver.AnswerBox(IDNO).AnswerFile(u8"/tmp/参数.par", 2).CancelFile();
    EXPECT_EQ(AfxMessageBox("文档未保存，是否保存？", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    CFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "参数文件 (*.par)|*.par|比较文件 (*.cmp)|*.cmp||");
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), u8"/tmp/参数.par");
    EXPECT_EQ(open.GetFileExt(), "par");
    EXPECT_EQ(open.m_ofn.nFilterIndex, 2u);
    CFileDialog save(FALSE, "par", "未命名");
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    ASSERT_EQ(driver.FileDialogs().size(), 2u);
    EXPECT_FALSE(driver.FileDialogs()[1].bOpen);
    EXPECT_EQ(driver.FileDialogs()[1].fileName, "未命名");
    // Saving over an existing file asks first; "No" lets the user choose again.
    std::string existing = ::testing::TempDir() + "parvitune-driver-XXXXXX.par";
    // mkstemps fills in the X's in place and creates the file; 4 is the length of ".par". Its
    // descriptor is closed at once, as the file merely has to exist.
    close(mkstemps(existing.data(), 4));
    const std::string fresh = ::testing::TempDir() + "parvitune-driver-new";
    // The first choice raises the replace question, "No" returns to the file dialog, and the
    // second choice goes through.
    driver.AnswerFile(existing).AnswerBox(IDNO).AnswerFile(fresh);
    CFileDialog again(FALSE, "par", "未命名");
    EXPECT_EQ(again.DoModal(), IDOK);
    // The chosen name has no extension, so the dialog's default one is added.
    EXPECT_EQ(again.GetPathName(), fresh + ".par");
    EXPECT_EQ(driver.Boxes().back().text, existing.substr(existing.rfind('/') + 1) + " 已存在。\n要替换它吗?");
    unlink(existing.c_str());
    const auto& box = driver.Boxes().at(0);
    EXPECT_EQ(box.caption, "KR/VT/DN/HL Parvitune");
    EXPECT_EQ(box.buttons, UINT(MB_YESNOCANCEL));
    EXPECT_EQ(box.icon, UINT(MB_ICONQUESTION));
    EXPECT_EQ(box.answer, IDNO);
}
