// Message boxes and file dialogs on the screen; the user's answer goes back to the caller.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QCloseEvent>
#include <QWindow>
#include <QtTest/QTest>
#include <QAbstractItemView>
#include <QCompleter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "platform/core/Dialog.h"
#include "platform/core/DialogTemplate.h"
#include "platform/core/FileDialog.h"
#include "platform/core/MessageBox.h"
#include "QtTestSupport.h"

namespace {
QAbstractButton* ButtonOf(QMessageBox* pBox, const char* utf8)
{
    for (QAbstractButton* p : pBox->buttons()) {
        if (p->text() == QString::fromUtf8(utf8))
            return p;
    }
    return nullptr;
}

TEST(QtBoxes, AMessageBoxShowsTextIconAndButtonsAndReturnsTheClickedAnswer)
{
    ResetMessageQueue();
    QString text, caption;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
        ASSERT_NE(pBox, nullptr);
        EXPECT_TRUE(pBox->isVisible());
        text = pBox->text();
        caption = pBox->windowTitle();
        icon = pBox->icon();
        for (QAbstractButton* p : pBox->buttons())
            buttons << p->text();
        QTest::mouseClick(ButtonOf(pBox, "否(&N)"), Qt::LeftButton);
    });
    EXPECT_EQ(AfxMessageBox(G("文档未保存，是否保存？"), MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(text, QString::fromUtf8("文档未保存，是否保存？"));
    EXPECT_EQ(caption, QString::fromUtf8("KR/VT/DN/HL Parvitune"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons.size(), 3);
    EXPECT_TRUE(buttons.contains(QString::fromUtf8("是(&Y)")));
    EXPECT_TRUE(buttons.contains(QString::fromUtf8("取消")));
    EXPECT_EQ(CQtScreen::Get()->CurrentMessageBox(), nullptr);

    // Each kind of box answers with its own results; Escape is Cancel where there is one.
    struct Case {
        UINT type;
        const char* click;
        int answer;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, "确定", IDOK, QMessageBox::Critical},
        {MB_OKCANCEL | MB_ICONWARNING, "取消", IDCANCEL, QMessageBox::Warning},
        {MB_YESNO, "是(&Y)", IDYES, QMessageBox::NoIcon},
        {MB_YESNOCANCEL | MB_ICONINFORMATION, nullptr, IDCANCEL, QMessageBox::Information},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        QTimer::singleShot(0, [&] {
            QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
            ASSERT_NE(pBox, nullptr);
            EXPECT_EQ(pBox->icon(), c.icon);
            if (c.click)
                QTest::mouseClick(ButtonOf(pBox, c.click), Qt::LeftButton);
            else
                QTest::keyClick(pBox, Qt::Key_Escape);
        });
        EXPECT_EQ(AfxMessageBox(G("无法打开文档！"), c.type), c.answer);
    }
}

TEST(QtBoxes, TheWindowManagersCloseAnswersAsEscAndAYesNoBoxTakesOnlyItsButtons)
{
    ResetMessageQueue();
    // The close box and a window manager's Alt+F4 reach the box as the window system's close of
    // its window; Alt+F4 that no window manager took reaches it as a key, and closes it the same.
    const struct {
        UINT type;
        int answer;  // 0: neither Esc nor the close ends the box
    } cases[] = {
        {MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}, {MB_YESNO, 0},
    };
    for (const auto& c : cases) {
        for (const char* way : {"close", "Esc", "Alt+F4"}) {
            SCOPED_TRACE(std::to_string(c.type) + " " + way);
            bool stayed = false, closable = true;
            QTimer::singleShot(0, [&] {
                QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox();
                ASSERT_NE(pBox, nullptr);
                closable = pBox->windowFlags() & Qt::WindowCloseButtonHint;
                if (way == std::string("Esc"))
                    QTest::keyClick(pBox, Qt::Key_Escape);
                else if (way == std::string("Alt+F4"))
                    QTest::keyClick(pBox->windowHandle(), Qt::Key_F4, Qt::AltModifier);
                else {
                    QCloseEvent close;  // as the window system sends it to the box's window
                    QCoreApplication::sendEvent(pBox->windowHandle(), &close);
                }
                stayed = pBox->isVisible();
                if (stayed) {
                    // A box that should have gone is answered too, for the test to go on.
                    QAbstractButton* pNo = ButtonOf(pBox, "否(&N)");
                    QTest::mouseClick(pNo ? pNo : pBox->buttons().front(), Qt::LeftButton);
                }
            });
            EXPECT_EQ(AfxMessageBox(G("确定退出吗？"), c.type), c.answer ? c.answer : IDNO);
            EXPECT_EQ(stayed, c.answer == 0);
            EXPECT_EQ(closable, c.answer != 0);
        }
    }
}

TEST(QtBoxes, FileDialogsCarryTheFiltersAndReturnThePathAndFilterIndex)
{
    ResetMessageQueue();
    QStringList filters;
    const std::string path = ::testing::TempDir() + "param.cpr";
    QTimer::singleShot(0, [&] {
        QFileDialog* pDialog = CQtScreen::Get()->CurrentFileDialog();
        ASSERT_NE(pDialog, nullptr);
        filters = pDialog->nameFilters();
        EXPECT_EQ(pDialog->acceptMode(), QFileDialog::AcceptOpen);
        pDialog->selectNameFilter(filters.value(1));
        pDialog->selectFile(QString::fromStdString(path));
        QMetaObject::invokeMethod(pDialog, "accept");
    });
    CFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, G("参数文件 (*.prm)|*.prm|比较文件 (*.cpr)|*.cpr||"));
    // The open dialog wants an existing file.
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    ASSERT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(filters, QStringList({QString::fromUtf8("参数文件 (*.prm)"), QString::fromUtf8("比较文件 (*.cpr)")}));
    EXPECT_EQ(open.GetPathName(), path);
    EXPECT_EQ(open.m_ofn.nFilterIndex, 2u);
    std::remove(path.c_str());

    // Save: the proposed name is the document's title; Cancel returns IDCANCEL.
    QString proposed;
    QTimer::singleShot(0, [&] {
        QFileDialog* pDialog = CQtScreen::Get()->CurrentFileDialog();
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(pDialog->acceptMode(), QFileDialog::AcceptSave);
        if (auto* pName = pDialog->findChild<QLineEdit*>())
            proposed = pName->text();
        pDialog->reject();
    });
    CFileDialog save(FALSE, "prm", G("站别1"), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, G("参数文件|*.prm||"));
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    EXPECT_EQ(proposed, QString::fromUtf8("站别1"));
}

// A file dialog ended by Enter while its name's completion list is open, as a user who types a name
// ends it: the window manager activates the window under the dialog as soon as the dialog goes,
// and that window takes the activation (the list goes with its dialog).
TEST(QtBoxes, TheWindowUnderAFileDialogEndedOnItsNameListIsActiveOnceItEnds)
{
    ResetMessageQueue();
    std::string dir = ::testing::TempDir() + "parvitune_names_XXXXXX";
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::string path = dir + "/names.prm";
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // Qt's file dialog keeps its history in the user's settings: here, in the test's folder.
    struct SettingsIn {
        explicit SettingsIn(const std::string& folder)
        {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder));
        }
        ~SettingsIn()
        {
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                               QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        }
    } settings(dir);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200)));
    Settle();
    QWindow* pOwner = W(&owner)->windowHandle();
    ASSERT_NE(pOwner, nullptr);
    bool bListOpen = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* pDialog = CQtScreen::Get()->CurrentFileDialog();
        ASSERT_NE(pDialog, nullptr);
        auto* pName = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(pName && pName->completer());
        // What the window manager does once the dialog is gone (the offscreen platform has none).
        QObject::connect(pDialog, &QDialog::finished, pOwner, [pOwner] { pOwner->requestActivate(); });
        pDialog->setDirectory(QString::fromStdString(dir));
        // The user types in the dialog once it has the keyboard.
        for (int i = 0; i < 500 && !pName->hasFocus(); ++i)
            QTest::qWait(10);
        QTest::keyClicks(pName, QStringLiteral("names.prm"));
        QAbstractItemView* pList = pName->completer()->popup();
        // The list shows once the folder is read.
        for (int i = 0; i < 500 && !pList->isVisible(); ++i)
            QTest::qWait(10);
        bListOpen = pList->isVisible();
        QTest::keyClick(bListOpen ? static_cast<QWidget*>(pList) : pName, Qt::Key_Return);
        if (pDialog->isVisible())
            pDialog->reject();
    });
    CFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, G("参数文件 (*.prm)|*.prm||"), &owner);
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(open.GetPathName(), path);
    EXPECT_TRUE(bListOpen) << "the name's completion list did not open";
    Settle();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the list stayed up";
    EXPECT_TRUE(W(&owner)->isActiveWindow()) << "the window under the dialog is not active";
    owner.DestroyWindow();
    std::filesystem::remove_all(dir);
}
// A window whose handler raises what a test gives it, in whatever loop runs when its message comes.
class CRaiser : public CWnd {
public:
    std::function<void()> m_raise;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return CWnd::WindowProc(message, wParam, lParam);
        if (auto raise = std::exchange(m_raise, nullptr))
            raise();
        return 0;
    }
};

enum : UINT { IDD_QT_WATCH = 9161, IDD_QT_SETTING = 9162 };
const DialogControl kWatchControls[] = {{IDOK, CtlKind::Button, G("确定"), 55, 70, 50, 14, BS_DEFPUSHBUTTON}};
const DialogTemplate kWatch = {IDD_QT_WATCH, G("监视"), 0, 0, 200, 90, "MS Sans Serif", 9,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kWatchControls};
const DialogTemplate kSetting = {IDD_QT_SETTING, G("设定"), 0, 0, 120, 90, "MS Sans Serif", 9,
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kWatchControls};

// A box, file dialog or dialog raised while a modal dialog is up (the monitor polling, say) is
// the dialog's, whoever asked: a window manager keeps it above its owner only, and the main window
// lies under the dialog. A box over a box is the first box's; a hidden or minimised dialog leaves
// it to the window the dialog belongs to.
TEST(QtBoxes, WhatIsRaisedWhileAModalWindowIsUpBelongsToThatWindow)
{
    static bool registered = false;
    if (!registered) {
        RegisterDialogTemplate(&kWatch);
        RegisterDialogTemplate(&kSetting);
        registered = true;
    }
    ResetMessageQueue();
    CWnd main;
    ASSERT_TRUE(main.CreateEx(nullptr, 0, G("主窗口"), WS_POPUP | WS_CAPTION, CRect(0, 0, 600, 400)));
    ASSERT_NE(ShowExposed(main), nullptr);
    CWnd* pMainBefore = AfxGetMainWnd();
    AfxSetMainWnd(&main);
    CRaiser raiser;
    ASSERT_TRUE(raiser.CreateEx(nullptr, 0, "", WS_POPUP, CRect(0, 0, 1, 1)));
    // The window that holds what was raised in the watch dialog's loop (seen from its own loop),
    // and the one that should.
    QWidget* pParent = nullptr;
    QWidget* pExpected = nullptr;
    CWnd* pOwner = nullptr;
    // Notes the parent of the box about to come up, and answers it.
    auto takeBox = [&] {
        QTimer::singleShot(0, [&] {
            if (QMessageBox* pBox = CQtScreen::Get()->CurrentMessageBox()) {
                pParent = pBox->parentWidget();
                QTest::mouseClick(pBox->buttons().front(), Qt::LeftButton);
            }
        });
    };
    struct Case {
        const char* pszWhat;
        std::function<void(CDialog& watch)> raise;
    };
    const Case cases[] = {
        {"a box without an owner",
         [&](CDialog& watch) {
             pExpected = W(&watch);
             takeBox();
             AfxMessageBox(G("变频器 01 没有准备好"), MB_OK | MB_ICONERROR);
         }},
        {"a box of the main window, which the dialog blocks",
         [&](CDialog& watch) {
             pExpected = W(&watch);
             takeBox();
             main.MessageBox(G("主窗口的框"), "", MB_OK);
         }},
        {"a box of the dialog itself",
         [&](CDialog& watch) {
             pExpected = W(&watch);
             takeBox();
             watch.MessageBox(G("此面板已改为显示站别 05"), "", MB_OK | MB_ICONWARNING);
         }},
        {"a file dialog without a parent",
         [&](CDialog& watch) {
             pExpected = W(&watch);
             QTimer::singleShot(0, [&] {
                 if (QFileDialog* pDialog = CQtScreen::Get()->CurrentFileDialog()) {
                     pParent = pDialog->parentWidget();
                     pDialog->reject();
                 }
             });
             CFileDialog open(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, G("参数文件 (*.prm)|*.prm||"));
             open.DoModal();
         }},
        {"a modal dialog without a parent",
         [&](CDialog& watch) {
             pExpected = W(&watch);
             CDialog setting(IDD_QT_SETTING);
             QTimer::singleShot(0, [&] {
                 pOwner = setting.GetOwner();
                 pParent = W(&setting) ? W(&setting)->parentWidget() : nullptr;
                 setting.EndDialog(IDOK);
             });
             setting.DoModal();
             EXPECT_EQ(pOwner, &watch);
         }},
        {"a box raised while a box is up",
         [&](CDialog&) {
             QTimer::singleShot(0, [&] {
                 QMessageBox* pFirst = CQtScreen::Get()->CurrentMessageBox();
                 pExpected = pFirst;
                 raiser.m_raise = [&, pFirst] {
                     QTimer::singleShot(0, [&, pFirst] {
                         QMessageBox* pSecond = CQtScreen::Get()->CurrentMessageBox();
                         if (pSecond && pSecond != pFirst) {
                             pParent = pSecond->parentWidget();
                             QTest::mouseClick(pSecond->buttons().front(), Qt::LeftButton);
                         }
                         QTimer::singleShot(0, [pFirst] {
                             if (pFirst)
                                 QTest::mouseClick(pFirst->buttons().front(), Qt::LeftButton);
                         });
                     });
                     AfxMessageBox(G("变频器 02 没有准备好"), MB_OK | MB_ICONERROR);
                 };
                 raiser.PostMessage(WM_APP);
             });
             AfxMessageBox(G("变频器 01 没有准备好"), MB_OK | MB_ICONERROR);
         }},
        {"a box raised while the dialog is hidden",
         [&](CDialog& watch) {
             watch.ShowWindow(SW_HIDE);
             pExpected = W(&main);
             takeBox();
             AfxMessageBox(G("变频器 01 没有准备好"), MB_OK | MB_ICONERROR);
         }},
        {"a box raised while the dialog is minimised",
         [&](CDialog& watch) {
             watch.ShowWindow(SW_MINIMIZE);
             pExpected = W(&main);
             takeBox();
             AfxMessageBox(G("变频器 01 没有准备好"), MB_OK | MB_ICONERROR);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        pParent = pExpected = nullptr;
        CDialog watch(IDD_QT_WATCH);
        QTimer::singleShot(0, [&] {
            raiser.m_raise = [&] {
                c.raise(watch);
                watch.EndDialog(IDOK);
            };
            raiser.PostMessage(WM_APP);
        });
        EXPECT_EQ(watch.DoModal(), IDOK);
        EXPECT_NE(pParent, nullptr) << "nothing was raised, or it had no parent";
        EXPECT_EQ(pParent, pExpected);
    }
    raiser.DestroyWindow();
    AfxSetMainWnd(pMainBefore);
    main.DestroyWindow();
    Settle();
}
}  // namespace
