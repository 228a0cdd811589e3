// Edit boxes on the screen: what reaches the widget other than keys (dropped text, the input
// method's text, the edit menu) changes what the program holds, under the box's rules; and the
// grid's wheel scrolls by the desktop's setting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QWheelEvent>
#include <QtTest/QTest>
#include <functional>

#include "platform/core/Edit.h"
#include "platform/core/MessageBox.h"
#include "platform/grid/GridCtrl.h"
#include "QtTestSupport.h"

namespace {
QLineEdit* Line(const CWnd& wnd)
{
    return qobject_cast<QLineEdit*>(W(&wnd));
}

void Drop(QWidget* pWidget, const QString& text)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(pWidget, &enter);
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(pWidget, &drop);
    Settle();
}

TEST(QtEdit, DroppedTextInputMethodTextAndTheMenuGoThroughTheBoxsRules)
{
    ResetMessageQueue();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 120)));
    CEdit limited, readOnly;
    ASSERT_TRUE(limited.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 34), &parent, 1));
    ASSERT_TRUE(readOnly.Create(WS_VISIBLE | ES_READONLY, CRect(10, 50, 200, 74), &parent, 2));
    limited.SetLimitText(4);
    readOnly.SetWindowText("08");
    Settle();

    // Dropped text lands at the drop point and is cut to the limit, as typing would stop.
    Drop(Line(limited), QStringLiteral("123456"));
    EXPECT_EQ(limited.GetWindowText(), "1234");
    EXPECT_EQ(Line(limited)->text(), QStringLiteral("1234"));
    Drop(Line(limited), QString::fromUtf8("한"));
    Drop(Line(readOnly), QStringLiteral("9"));
    EXPECT_EQ(limited.GetWindowText(), "1234") << "a character GBK cannot hold is refused";
    EXPECT_EQ(readOnly.GetWindowText(), "08");

    // The input method's text, whole characters.
    limited.SetWindowText("");
    limited.SetFocus();
    Settle();
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("中文字"));
    QCoreApplication::sendEvent(Line(limited), &commit);
    Settle();
    EXPECT_EQ(limited.GetWindowText(), G("中文"));
    EXPECT_EQ(Line(limited)->text(), QString::fromUtf8("中文"));

    // The edit menu: Qt's own, in Chinese; its Paste pastes into the program's box.
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    limited.SetSel(0, -1);
    Settle();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), Line(limited)->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(Line(limited), &menuEvent);
    auto* pMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(pMenu, nullptr);
    QStringList texts;
    QAction* pPaste = nullptr;
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->isVisible() && !pAction->isSeparator())
            texts << pAction->text();
        if (pAction->objectName() == QLatin1String("edit-paste"))
            pPaste = pAction;
    }
    EXPECT_TRUE(texts.join(' ').contains(QString::fromUtf8("粘贴"))) << texts.join(' ').toStdString();
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"))
        << "the file dialog's labels are Qt's English";
    ASSERT_NE(pPaste, nullptr);
    EXPECT_TRUE(pPaste->isEnabled());
    pPaste->trigger();
    pMenu->close();
    Settle();
    EXPECT_EQ(limited.GetWindowText(), "77");
    EXPECT_EQ(Line(limited)->text(), QStringLiteral("77"));
    parent.DestroyWindow();
    Settle();
}

TEST(QtEdit, AWheelNotchScrollsTheGridByTheDesktopsLines)
{
    ResetMessageQueue();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200)));
    CGridCtrl grid;
    ASSERT_TRUE(grid.CreateEx(&parent, 1, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200)));
    grid.SetColumnCount(2);
    grid.SetRowCount(60);
    grid.SetFixedRowCount(1);
    Settle();
    const int row = grid.GetRowHeight(1);
    QWidget* pGrid = W(&grid);
    ASSERT_NE(pGrid, nullptr);
    QWheelEvent notch(QPointF(20, 50), pGrid->mapToGlobal(QPointF(20, 50)), QPoint(), QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pGrid, &notch);
    Settle();
    EXPECT_EQ(grid.GetScrollPos(SB_VERT), QApplication::wheelScrollLines() * row);
    parent.DestroyWindow();
    Settle();
}
// What the screen refuses before the program sees it (a character, an input method's text or a
// dropped text GBK cannot hold, a paste of such a text) beeps as the box's own refusals do.
TEST(QtEdit, InputGbkCannotHoldIsRefusedWithABeep)
{
    ResetMessageQueue();
    int beeps = 0;
    BeepHandler previous = SetBeepHandler([&](UINT) { ++beeps; });
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 120)));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 34), &parent, 1));
    edit.SetWindowText("12");
    edit.SetFocus();
    edit.SetSel(-1, -1);
    Settle();
    const struct {
        const char* name;
        std::function<void()> give;
    } refused[] = {
        {"a typed character",
         [&] {
             QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("한"));
             QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("한"));
             QCoreApplication::sendEvent(Line(edit), &press);
             QCoreApplication::sendEvent(Line(edit), &release);
         }},
        {"an input method's text",
         [&] {
             QInputMethodEvent commit;
             commit.setCommitString(QString::fromUtf8("한"));
             QCoreApplication::sendEvent(Line(edit), &commit);
         }},
        {"a dropped text", [&] { Drop(Line(edit), QString::fromUtf8("5한")); }},
        {"a pasted text",
         [&] {
             QGuiApplication::clipboard()->setText(QString::fromUtf8("5한"));
             QTest::keyClick(Line(edit), Qt::Key_V, Qt::ControlModifier);
         }},
    };
    for (const auto& input : refused) {
        SCOPED_TRACE(input.name);
        const int before = beeps;
        input.give();
        Settle();
        EXPECT_EQ(beeps - before, 1);
        EXPECT_EQ(edit.GetWindowText(), "12");
        EXPECT_EQ(Line(edit)->text(), QStringLiteral("12"));
    }
    // What the box takes gives no beep.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("5中"));
    QTest::keyClick(Line(edit), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(Line(edit), QStringLiteral("7"));
    Settle();
    EXPECT_EQ(edit.GetWindowText(), std::string("125") + G("中") + "7");
    EXPECT_EQ(beeps, 4);
    SetBeepHandler(std::move(previous));
    parent.DestroyWindow();
    Settle();
}

// A read-only box is drawn on the face colour of the window it is on, a box to type into on the
// colour of such boxes; the read-only text is still selected by the mouse.
TEST(QtEdit, AReadOnlyBoxIsDrawnOnTheWindowsFaceColour)
{
    ResetMessageQueue();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(nullptr, 0, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 120)));
    CEdit edit, readOnly;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER, CRect(10, 10, 200, 34), &parent, 1));
    ASSERT_TRUE(readOnly.Create(WS_VISIBLE | ES_AUTOHSCROLL | ES_READONLY | WS_BORDER, CRect(10, 50, 200, 74), &parent, 2));
    readOnly.SetWindowText("/home/engineer/pump.KR2");
    Settle();
    // The colour inside the box, right of its text.
    auto inside = [](const CWnd& wnd) {
        QWidget* pWidget = W(&wnd);
        return pWidget->grab().toImage().pixelColor(pWidget->width() - 8, pWidget->height() / 2);
    };
    const QColor face = W(&parent)->palette().color(QPalette::Window);
    const QColor typing = QApplication::palette(Line(edit)).color(QPalette::Base);
    ASSERT_NE(face, typing);
    EXPECT_EQ(inside(readOnly), face);
    EXPECT_EQ(inside(edit), typing);
    EXPECT_TRUE(W(&parent)->grab().save(TestPicture(QStringLiteral("qt_edit_read_only.png"))));

    // The style changes both ways.
    readOnly.SetReadOnly(FALSE);
    edit.SetReadOnly(TRUE);
    Settle();
    EXPECT_EQ(inside(readOnly), typing);
    EXPECT_EQ(inside(edit), face);

    // Selected by a double click, and copied.
    readOnly.SetReadOnly(TRUE);
    Settle();
    QTest::mouseDClick(Line(readOnly), Qt::LeftButton, {}, QPoint(20, Line(readOnly)->height() / 2));
    Settle();
    int start = 0, end = 0;
    readOnly.GetSel(start, end);
    EXPECT_LT(start, end);
    readOnly.SetFocus();
    Settle();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(Line(readOnly), Qt::Key_C, Qt::ControlModifier);
    Settle();
    EXPECT_FALSE(QGuiApplication::clipboard()->text().isEmpty());
    parent.DestroyWindow();
    Settle();
}
}  // namespace
