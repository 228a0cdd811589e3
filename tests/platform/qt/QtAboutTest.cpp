// The About box on the screen: its texts, the link blue and underlined under a pointing hand, the
// hover colour while the pointer is on it, red after a click; and a picture of the box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include "app/AboutDlg.h"
#include "app/ProcessState.h"
#include "platform/sys/ShellOpen.h"
#include "QtTestSupport.h"
#include "res/Resource.h"

namespace {
QColor TextColour(QLabel* pLabel)
{
    return pLabel->palette().color(pLabel->foregroundRole());
}

TEST(QtAbout, TheLinkFollowsThePointerAndShowsItWasVisited)
{
    ResetProcessState();
    ResetMessageQueue();
    std::vector<std::string> opened;
    ShellOpener previous = SetShellOpener([&](const std::string& target) {
        opened.push_back(target);
        return 42L;
    });
    CAboutDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ABOUTBOX));
    dlg.ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDialog = W(&dlg);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("关于 KR/VT/DN/HL Parvitune"));
    QStringList texts;
    for (QLabel* pLabel : pDialog->findChildren<QLabel*>())
        texts << pLabel->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("KR/VT/DN/HL Parvitune")));
    EXPECT_TRUE(texts.contains(QString::fromUtf8("版本：1.01")));
    EXPECT_EQ(qobject_cast<QPushButton*>(W(dlg.GetDlgItem(IDC_ABOUT_OK)))->text(), QString::fromUtf8("确定"));
    auto* pIcon = qobject_cast<QLabel*>(W(dlg.GetDlgItem(IDC_ABOUT_ICON)));
    ASSERT_NE(pIcon, nullptr);
    EXPECT_FALSE(pIcon->pixmap().isNull());

    auto* pLink = qobject_cast<QLabel*>(W(&dlg.m_linkHome));
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pLink->text(), QString::fromUtf8(CAboutDlg::HOME_PAGE));
    EXPECT_EQ(TextColour(pLink), QColor(0, 0, 255));
    EXPECT_TRUE(pLink->font().underline());
    EXPECT_FALSE(pLink->autoFillBackground());
    EXPECT_EQ(pLink->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(pLink->hasMouseTracking());
    // The etched lines and the other texts keep the screen's pointer.
    EXPECT_NE(qobject_cast<QLabel*>(W(dlg.GetDlgItem(IDC_ABOUT_ICON)))->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_about.png"))));

    // The pointer on the link, then gone.
    QTest::mouseMove(pLink, QPoint(4, 4));
    Settle();
    EXPECT_EQ(TextColour(pLink), QColor(125, 125, 0));
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_about_hover.png"))));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(pLink, &leave);
    Settle();
    EXPECT_EQ(TextColour(pLink), QColor(0, 0, 255));
    EXPECT_FALSE(IsLinkCaptureHeld());

    QTest::mouseClick(pLink, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    Settle();
    EXPECT_EQ(opened, std::vector<std::string>{CAboutDlg::HOME_PAGE});
    EXPECT_EQ(TextColour(pLink), QColor(255, 0, 0));
    EXPECT_TRUE(pLink->font().underline());

    dlg.DestroyWindow();
    Settle();
    SetShellOpener(std::move(previous));
    ResetProcessState();
}
}  // namespace
