// Dialogs and controls on the screen: their widgets at the template's places, and the user's
// clicks, typing, choices and scroll gestures reaching the dialog's handlers.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "platform/core/Button.h"
#include "platform/core/ComboBox.h"
#include "platform/core/DataExchange.h"
#include "platform/core/Dialog.h"
#include "platform/core/Edit.h"
#include "platform/core/ListBox.h"
#include "platform/core/ProgressCtrl.h"
#include "platform/core/ScrollBar.h"
#include "platform/core/TabCtrl.h"
#include "platform/qt/QtText.h"
#include "QtTestSupport.h"

namespace {
enum : UINT {
    IDD_QT_FORM = 9101,
    IDC_NAME = 1001,
    IDC_CHECK = 1002,
    IDC_RADIO_A = 1003,
    IDC_RADIO_B = 1004,
    IDC_NEXT = 1005,
    IDC_STATION = 1006,
    IDC_NOTE = 1007,
    IDC_PROGRESS = 1008,
    IDC_BAR = 1009,
    IDC_TABS = 1010,
    IDC_GROUP = 1011,
    IDC_LIST = 1012,
};

const DialogControl kControls[] = {
    {IDC_GROUP, CtlKind::Button, G("通讯设置"), 4, 2, 150, 60, BS_GROUPBOX},
    {IDC_NOTE, CtlKind::Static, G("站别号(&S):"), 10, 12, 40, 10},
    {IDC_NAME, CtlKind::Edit, "", 52, 10, 60, 12, ES_AUTOHSCROLL},
    {IDC_CHECK, CtlKind::Button, G("校验"), 10, 26, 60, 10, BS_AUTOCHECKBOX},
    {IDC_RADIO_A, CtlKind::Button, G("单台"), 10, 40, 40, 10, BS_AUTORADIOBUTTON | WS_GROUP},
    {IDC_RADIO_B, CtlKind::Button, G("多台"), 60, 40, 40, 10, BS_AUTORADIOBUTTON},
    {IDC_STATION, CtlKind::ComboBox, "", 10, 66, 60, 60, CBS_DROPDOWNLIST | WS_VSCROLL},
    {IDC_PROGRESS, CtlKind::Progress, "", 10, 84, 100, 8, 0},
    {IDC_LIST, CtlKind::ListBox, "", 115, 66, 40, 26, WS_VSCROLL},
    {IDC_BAR, CtlKind::ScrollBar, "", 160, 2, 10, 90, SBS_VERT},
    {IDC_TABS, CtlKind::Tab, "", 10, 96, 150, 20, 0},
    {IDC_NEXT, CtlKind::Button, G("下一步"), 10, 120, 50, 14, BS_PUSHBUTTON | WS_GROUP},
    {IDOK, CtlKind::Button, G("确定"), 66, 120, 50, 14, BS_DEFPUSHBUTTON},
    {IDCANCEL, CtlKind::Button, G("取消"), 120, 120, 50, 14, BS_PUSHBUTTON},
};
const DialogTemplate kForm = {IDD_QT_FORM, G("参数设置"), 0, 0, 176, 140, "MS Sans Serif", 9,
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kControls};

class CFormDlg : public CDialog {
public:
    CFormDlg() : CDialog(IDD_QT_FORM) {}
    std::string m_strName;
    int m_nNext = 0;
    int m_nSelChanges = 0;
    int m_nListChanges = 0;
    std::vector<std::pair<UINT, UINT>> m_scrolls;
    std::vector<int> m_tabs;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        auto* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_STATION));
        pCombo->AddString("01");
        pCombo->AddString("02");
        pCombo->AddString("03");
        pCombo->SetCurSel(0);
        auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
        for (const char* text : {"A", "B", "C"})
            pList->AddString(text);
        auto* pTabs = static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS));
        pTabs->InsertItem(0, G("Sn参数"));
        pTabs->InsertItem(1, G("Cn参数"));
        auto* pBar = static_cast<CScrollBar*>(GetDlgItem(IDC_BAR));
        pBar->SetScrollRange(0, 100);
        pBar->SetScrollPos(50);
        return TRUE;
    }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override
    {
        if (nID == IDC_NEXT && nCode == BN_CLICKED) {
            ++m_nNext;
            return TRUE;
        }
        if (nID == IDC_STATION && nCode == int(CBN_SELCHANGE)) {
            ++m_nSelChanges;
            return TRUE;
        }
        if (nID == IDC_LIST && nCode == int(LBN_SELCHANGE)) {
            ++m_nListChanges;
            return TRUE;
        }
        return CDialog::OnCmdMsg(nID, nCode, pExtra);
    }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
    {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        if (pHdr->idFrom == IDC_TABS && pHdr->code == TCN_SELCHANGE)
            m_tabs.push_back(static_cast<CTabCtrl*>(GetDlgItem(IDC_TABS))->GetCurSel());
        return FALSE;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_strName); }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pBar) override
    {
        m_scrolls.emplace_back(nSBCode, nPos);
        if (nSBCode == SB_LINEDOWN)
            pBar->SetScrollPos(pBar->GetScrollPos() + 1);
        if (nSBCode == SB_THUMBPOSITION)
            pBar->SetScrollPos(int(nPos));
    }
};

class QtDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool registered = false;
        if (!registered) {
            RegisterDialogTemplate(&kForm);
            registered = true;
        }
        ResetMessageQueue();
        ASSERT_TRUE(m_dlg.Create(IDD_QT_FORM));
        m_dlg.ShowWindow(SW_SHOW);
        Settle();
    }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        Settle();
    }
    QWidget* Item(UINT id) { return W(m_dlg.GetDlgItem(id)); }

    CFormDlg m_dlg;
};

TEST_F(QtDialogTest, ControlsAreMirroredAtTheirTemplatePlacesWithTheirTexts)
{
    QWidget* pDialog = W(&m_dlg);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->isWindow());
    EXPECT_TRUE(pDialog->isVisible());
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("参数设置"));
    for (const DialogControl& c : kControls) {
        SCOPED_TRACE(c.id);
        CRect r(c.x, c.y, c.x + c.cx, c.y + c.cy);
        m_dlg.MapDialogRect(&r);
        QWidget* pWidget = Item(c.id);
        ASSERT_NE(pWidget, nullptr);
        EXPECT_EQ(pWidget->parentWidget(), pDialog);
        EXPECT_EQ(pWidget->pos(), QPoint(r.left, r.top));
        EXPECT_EQ(pWidget->width(), r.Width());
        if (c.kind != CtlKind::ComboBox) {  // a combo's height on the template includes its list
            EXPECT_EQ(pWidget->height(), r.Height());
        }
        EXPECT_TRUE(pWidget->isVisible());
    }
    EXPECT_EQ(qobject_cast<QPushButton*>(Item(IDOK))->text(), QString::fromUtf8("确定"));
    EXPECT_TRUE(qobject_cast<QPushButton*>(Item(IDOK))->isDefault());
    EXPECT_EQ(qobject_cast<QLabel*>(Item(IDC_NOTE))->text(), QString::fromUtf8("站别号(S):"));
    EXPECT_EQ(qobject_cast<QGroupBox*>(Item(IDC_GROUP))->title(), QString::fromUtf8("通讯设置"));
    EXPECT_NE(qobject_cast<QCheckBox*>(Item(IDC_CHECK)), nullptr);
    EXPECT_NE(qobject_cast<QRadioButton*>(Item(IDC_RADIO_A)), nullptr);
    auto* pCombo = qobject_cast<QComboBox*>(Item(IDC_STATION));
    ASSERT_NE(pCombo, nullptr);
    EXPECT_EQ(pCombo->count(), 3);
    EXPECT_EQ(pCombo->currentText(), QStringLiteral("01"));
    auto* pTabs = Item(IDC_TABS)->findChild<QTabBar*>();
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(pTabs->count(), 2);
    EXPECT_EQ(pTabs->tabText(1), QString::fromUtf8("Cn参数"));
    EXPECT_EQ(qobject_cast<QScrollBar*>(Item(IDC_BAR))->value(), 50);

    // The layer's changes follow on the screen.
    m_dlg.SetDlgItemText(IDC_NOTE, G("通讯中..."));
    m_dlg.GetDlgItem(IDC_NEXT)->EnableWindow(FALSE);
    m_dlg.GetDlgItem(IDC_CHECK)->ShowWindow(SW_HIDE);
    m_dlg.CheckDlgButton(IDC_RADIO_B, BST_CHECKED);
    static_cast<CProgressCtrl*>(m_dlg.GetDlgItem(IDC_PROGRESS))->SetPos(40);
    m_dlg.GetDlgItem(IDC_NAME)->MoveWindow(20, 30, 70, 20);
    EXPECT_EQ(qobject_cast<QLabel*>(Item(IDC_NOTE))->text(), QString::fromUtf8("通讯中..."));
    EXPECT_FALSE(Item(IDC_NEXT)->isEnabled());
    EXPECT_FALSE(Item(IDC_CHECK)->isVisible());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(Item(IDC_RADIO_B))->isChecked());
    EXPECT_EQ(qobject_cast<QProgressBar*>(Item(IDC_PROGRESS))->value(), 40);
    EXPECT_EQ(Item(IDC_NAME)->geometry(), QRect(20, 30, 70, 20));

    // The whole dialog, for a look at its Chinese texts (not compared: fonts differ by machine).
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_dialog.png"))));
}

// A label the window hides once it was on the screen (a monitor's panel hides its run state when
// its station goes) shows nothing where it was, takes no click there, and shows the text it was
// given meanwhile when it is shown again.
TEST_F(QtDialogTest, AHiddenLabelShowsNothingAndShownAgainShowsItsLatestText)
{
    QWidget* pDialog = W(&m_dlg);
    auto* pLabel = qobject_cast<QLabel*>(Item(IDC_NOTE));
    ASSERT_NE(pLabel, nullptr);
    const QRect place = pLabel->geometry();
    // The label's text is the only dark ink on its place.
    auto inked = [&] {
        const QImage image = pDialog->grab(place).toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)).lightness() < 100;
        }
        return n;
    };
    auto under = [&] { return pDialog->childAt(place.center()); };
    // What a screen reader lists of the dialog: the shown objects under its window, by name.
    std::function<void(QAccessibleInterface*, QStringList&)> walk = [&](QAccessibleInterface* p, QStringList& shown) {
        for (int i = 0; i < p->childCount(); ++i) {
            QAccessibleInterface* pChild = p->child(i);
            if (!pChild || pChild->state().invisible)
                continue;
            if (pChild->object() == pLabel)
                shown << pChild->text(QAccessible::Name);
            walk(pChild, shown);
        }
    };
    auto listed = [&] {
        QStringList shown;
        walk(QAccessible::queryAccessibleInterface(pDialog), shown);
        return shown;
    };
    ASSERT_GT(inked(), 0);
    ASSERT_EQ(under(), pLabel);
    ASSERT_EQ(listed(), QStringList{QString::fromUtf8("站别号(S):")});

    // Hidden, it stays on Qt's screen as a blank stand-in that nobody sees, clicks or hears.
    m_dlg.GetDlgItem(IDC_NOTE)->ShowWindow(SW_HIDE);
    m_dlg.SetDlgItemText(IDC_NOTE, G("通讯中..."));
    Settle();
    EXPECT_EQ(inked(), 0);
    EXPECT_NE(under(), pLabel);
    EXPECT_TRUE(pLabel->isVisible()) << "the hidden label left Qt's screen";
    EXPECT_TRUE(pLabel->text().isEmpty()) << "a hidden label tells its text";
    EXPECT_EQ(listed(), QStringList()) << "a screen reader lists the hidden label";

    m_dlg.GetDlgItem(IDC_NOTE)->ShowWindow(SW_SHOW);
    Settle();
    EXPECT_EQ(pLabel->text(), QString::fromUtf8("通讯中..."));
    EXPECT_GT(inked(), 0);
    EXPECT_EQ(under(), pLabel);
    EXPECT_TRUE(pLabel->isVisible());
    EXPECT_EQ(listed(), QStringList{QString::fromUtf8("通讯中...")});
}

TEST_F(QtDialogTest, AClickOnAButtonReachesItsHandlerAndChecksFollowTheLayer)
{
    QTest::mouseClick(Item(IDC_NEXT), Qt::LeftButton);
    Settle();
    EXPECT_EQ(m_dlg.m_nNext, 1);
    EXPECT_EQ(CWnd::GetFocus(), m_dlg.GetDlgItem(IDC_NEXT));

    QTest::mouseClick(Item(IDC_CHECK), Qt::LeftButton);
    Settle();
    EXPECT_EQ(m_dlg.IsDlgButtonChecked(IDC_CHECK), UINT(BST_CHECKED));
    EXPECT_TRUE(qobject_cast<QCheckBox*>(Item(IDC_CHECK))->isChecked());

    // Radio buttons: the layer keeps the group, the screen shows it.
    QTest::mouseClick(Item(IDC_RADIO_A), Qt::LeftButton);
    Settle();
    QTest::mouseClick(Item(IDC_RADIO_B), Qt::LeftButton);
    Settle();
    EXPECT_EQ(m_dlg.GetCheckedRadioButton(IDC_RADIO_A, IDC_RADIO_B), UINT(IDC_RADIO_B));
    EXPECT_FALSE(qobject_cast<QRadioButton*>(Item(IDC_RADIO_A))->isChecked());
    EXPECT_TRUE(qobject_cast<QRadioButton*>(Item(IDC_RADIO_B))->isChecked());

    // A disabled button takes no click; letting go outside a button clicks nothing.
    m_dlg.GetDlgItem(IDC_NEXT)->EnableWindow(FALSE);
    QTest::mouseClick(Item(IDC_NEXT), Qt::LeftButton);
    Settle();
    m_dlg.GetDlgItem(IDC_NEXT)->EnableWindow(TRUE);
    QTest::mousePress(Item(IDC_NEXT), Qt::LeftButton);
    QTest::mouseRelease(Item(IDC_NEXT), Qt::LeftButton, {}, QPoint(-5, -5));
    Settle();
    EXPECT_EQ(m_dlg.m_nNext, 1);
}

TEST_F(QtDialogTest, TypingIntoAnEditReachesTheDialogsData)
{
    QWidget* pEdit = Item(IDC_NAME);
    QTest::mouseClick(pEdit, Qt::LeftButton);
    Settle();
    ASSERT_EQ(CWnd::GetFocus(), m_dlg.GetDlgItem(IDC_NAME));
    EXPECT_TRUE(pEdit->hasFocus());
    QTest::keyClicks(pEdit, QStringLiteral("A1.5"));
    Settle();
    // Chinese text arrives from the input method, whole characters in GBK.
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("站"));
    QApplication::sendEvent(pEdit, &commit);
    QTest::keyClick(pEdit, Qt::Key_Backspace);
    QTest::keyClicks(pEdit, QStringLiteral("x"));
    Settle();
    EXPECT_EQ(m_dlg.GetDlgItemText(IDC_NAME), "A1.5x");
    EXPECT_EQ(qobject_cast<QLineEdit*>(pEdit)->text(), QStringLiteral("A1.5x"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(pEdit)->cursorPosition(), 5);
    QInputMethodEvent again;
    again.setCommitString(QString::fromUtf8("站别"));
    QApplication::sendEvent(pEdit, &again);
    Settle();
    ASSERT_TRUE(m_dlg.UpdateData(TRUE));
    EXPECT_EQ(m_dlg.m_strName, std::string("A1.5x") + G("站别"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(pEdit)->text(), QString::fromUtf8("A1.5x站别"));

    // Keys go through the dialog's pre-translation: Escape cancels, as the template's Cancel.
    QTest::keyClick(pEdit, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(m_dlg.IsWindowVisible());
    EXPECT_FALSE(W(&m_dlg)->isVisible());
}

TEST_F(QtDialogTest, ChoicesTabsAndScrollGesturesReachTheLayer)
{
    auto* pCombo = qobject_cast<QComboBox*>(Item(IDC_STATION));
    emit pCombo->activated(2);
    Settle();
    EXPECT_EQ(static_cast<CComboBox*>(m_dlg.GetDlgItem(IDC_STATION))->GetCurSel(), 2);
    EXPECT_EQ(pCombo->currentIndex(), 2);
    EXPECT_EQ(m_dlg.m_nSelChanges, 1);

    auto* pTabs = Item(IDC_TABS)->findChild<QTabBar*>();
    QTest::mouseClick(pTabs, Qt::LeftButton, {}, pTabs->tabRect(1).center());
    Settle();
    EXPECT_EQ(m_dlg.m_tabs, std::vector<int>{1});
    EXPECT_EQ(pTabs->currentIndex(), 1);

    auto* pBar = qobject_cast<QScrollBar*>(Item(IDC_BAR));
    QTest::mouseClick(pBar, Qt::LeftButton, {}, QPoint(pBar->width() / 2, pBar->height() - 3));
    Settle();
    ASSERT_GE(m_dlg.m_scrolls.size(), 2u);
    EXPECT_EQ(m_dlg.m_scrolls.front().first, UINT(SB_LINEDOWN));
    EXPECT_EQ(m_dlg.m_scrolls.back().first, UINT(SB_ENDSCROLL));
    EXPECT_EQ(pBar->value(), 51);  // where the handler put it

    m_dlg.m_scrolls.clear();
    emit pBar->sliderPressed();
    pBar->setSliderDown(true);
    pBar->setSliderPosition(80);
    pBar->setSliderDown(false);
    Settle();
    ASSERT_EQ(m_dlg.m_scrolls.size(), 3u);
    EXPECT_EQ(m_dlg.m_scrolls[0], std::make_pair(UINT(SB_THUMBTRACK), 80u));
    EXPECT_EQ(m_dlg.m_scrolls[1], std::make_pair(UINT(SB_THUMBPOSITION), 80u));
    EXPECT_EQ(m_dlg.m_scrolls[2].first, UINT(SB_ENDSCROLL));
    EXPECT_EQ(pBar->value(), 80);
}

TEST_F(QtDialogTest, AScrollBarWhoseThumbMovesPaintsLessThanItselfAndShowsWhatAWholePaintShows)
{
    auto* pLayerBar = static_cast<CScrollBar*>(m_dlg.GetDlgItem(IDC_BAR));
    auto* pBar = qobject_cast<QScrollBar*>(Item(IDC_BAR));
    ASSERT_TRUE(pBar);
    QWindow* pWindow = pBar->window()->windowHandle();
    ASSERT_TRUE(pWindow && QTest::qWaitForWindowExposed(pWindow));
    struct CPaintWatch : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* pEvent) override
        {
            if (pEvent->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(pEvent)->region();
            return false;
        }
    } watch;
    pBar->installEventFilter(&watch);
    const QRect whole = pBar->rect();
    // Steps, jumps, both ends and back.
    for (int nPos : {51, 60, 100, 99, 0, 1, 50}) {
        SCOPED_TRACE(nPos);
        watch.painted = QRegion();
        pLayerBar->SetScrollPos(nPos);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        Settle();
        // Painted, not whole; and what the screen shows of the bar is what a whole paint shows.
        ASSERT_FALSE(watch.painted.isEmpty());
        EXPECT_NE(watch.painted.intersected(whole), QRegion(whole));
        const QPoint at = pBar->mapTo(pBar->window(), QPoint(0, 0));
        const QImage shown =
            pBar->screen()->grabWindow(pWindow->winId(), at.x(), at.y(), whole.width(), whole.height()).toImage();
        const QImage painted = pBar->grab().toImage();
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), painted.convertToFormat(QImage::Format_RGB32));
    }
    pBar->removeEventFilter(&watch);
}

TEST_F(QtDialogTest, ListAndComboBoxesTakeClicksAndArrowKeysAsChoices)
{
    auto* pList = qobject_cast<QListWidget*>(Item(IDC_LIST));
    ASSERT_NE(pList, nullptr);
    auto* pLayerList = static_cast<CListBox*>(m_dlg.GetDlgItem(IDC_LIST));
    ASSERT_EQ(pList->count(), 3);
    EXPECT_EQ(pList->item(2)->text(), QStringLiteral("C"));
    EXPECT_EQ(pLayerList->GetCurSel(), -1);
    // A list with no selection starts at its first item, whichever arrow is pressed.
    QTest::keyClick(pList, Qt::Key_Up);
    Settle();
    EXPECT_EQ(pLayerList->GetCurSel(), 0);
    QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(2)).center());
    Settle();
    EXPECT_EQ(pLayerList->GetCurSel(), 2);
    QTest::keyClick(pList, Qt::Key_Down);  // the last item: no choice
    QTest::keyClick(pList, Qt::Key_Up);
    Settle();
    EXPECT_EQ(pLayerList->GetCurSel(), 1);
    EXPECT_EQ(pList->currentRow(), 1);
    EXPECT_EQ(m_dlg.m_nListChanges, 3);

    auto* pCombo = qobject_cast<QComboBox*>(Item(IDC_STATION));
    auto* pLayerCombo = static_cast<CComboBox*>(m_dlg.GetDlgItem(IDC_STATION));
    QTest::keyClick(pCombo, Qt::Key_Up);  // the first item: no choice
    QTest::keyClick(pCombo, Qt::Key_Down);
    Settle();
    EXPECT_EQ(pLayerCombo->GetCurSel(), 1);
    EXPECT_EQ(pCombo->currentIndex(), 1);
    EXPECT_EQ(m_dlg.m_nSelChanges, 1);
    // The layer's own choice follows on the screen without a notification.
    pLayerList->SetCurSel(-1);
    pLayerCombo->SetCurSel(2);
    EXPECT_TRUE(pList->selectedItems().isEmpty());
    EXPECT_EQ(pCombo->currentIndex(), 2);
    EXPECT_EQ(m_dlg.m_nListChanges, 3);
}

TEST_F(QtDialogTest, ListsShowEveryChangeOfTheirItemsTakingEachNewItemOnce)
{
    auto* pLayerCombo = static_cast<CComboBox*>(m_dlg.GetDlgItem(IDC_STATION));
    auto* pLayerList = static_cast<CListBox*>(m_dlg.GetDlgItem(IDC_LIST));
    auto* pCombo = qobject_cast<QComboBox*>(Item(IDC_STATION));
    auto* pList = qobject_cast<QListWidget*>(Item(IDC_LIST));
    ASSERT_TRUE(pCombo && pList);
    int nRowsTaken = 0, nInsertions = 0;
    for (QAbstractItemModel* pModel : {pCombo->model(), pList->model()})
        QObject::connect(pModel, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
            nRowsTaken += last - first + 1;
            ++nInsertions;
        });
    // What the widgets show against what the layer holds: the items, in order, and the choice.
    auto expectShown = [&](const char* pszStep) {
        SCOPED_TRACE(pszStep);
        ASSERT_EQ(pCombo->count(), pLayerCombo->GetCount());
        ASSERT_EQ(pList->count(), pLayerList->GetCount());
        for (int i = 0; i < pCombo->count(); ++i) {
            EXPECT_EQ(FromQt(pCombo->itemText(i)), pLayerCombo->GetLBText(i)) << i;
            EXPECT_EQ(FromQt(pList->item(i)->text()), pLayerList->GetText(i)) << i;
        }
        EXPECT_EQ(pCombo->currentIndex(), pLayerCombo->GetCurSel());
        EXPECT_EQ(pList->selectedItems().isEmpty(), pLayerList->GetCurSel() < 0);
        if (pLayerList->GetCurSel() >= 0) {
            EXPECT_EQ(pList->currentRow(), pLayerList->GetCurSel());
        }
    };
    for (CListItemsWnd* pLayer : std::initializer_list<CListItemsWnd*>{pLayerCombo, pLayerList})
        pLayer->ResetContent();
    expectShown("emptied");

    // A long fill gives each widget each item once, not the list again for every item.
    nRowsTaken = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string strItem = G("参数 ") + std::to_string(i);
        pLayerCombo->AddString(strItem);
        pLayerList->AddString(strItem);
    }
    EXPECT_EQ(nRowsTaken, 400);
    expectShown("filled");

    // Many items added together reach each widget in one insertion, after the items before.
    std::vector<std::string> many;
    for (int i = 0; i < 150; ++i)
        many.push_back(G("参数 ") + std::to_string(1000 + i));
    nRowsTaken = nInsertions = 0;
    for (CListItemsWnd* pLayer : std::initializer_list<CListItemsWnd*>{pLayerCombo, pLayerList})
        EXPECT_EQ(pLayer->AddStrings(many), 349);
    EXPECT_EQ(nInsertions, 2);
    EXPECT_EQ(nRowsTaken, 300);
    expectShown("filled together");

    const struct {
        const char* pszStep;
        std::function<void(CListItemsWnd&)> change;
    } kChanges[] = {
        {"chosen", [](CListItemsWnd& w) { w.SetCurSel(50); }},
        {"inserted before the choice", [](CListItemsWnd& w) { w.InsertString(10, "x"); }},
        {"inserted at the end", [](CListItemsWnd& w) { w.InsertString(-1, "y"); }},
        {"inserted beyond the end", [](CListItemsWnd& w) { w.InsertString(500, "z"); }},
        {"deleted before the choice", [](CListItemsWnd& w) { w.DeleteString(0); }},
        {"deleted after the choice", [](CListItemsWnd& w) { w.DeleteString(100); }},
        {"the choice deleted", [](CListItemsWnd& w) { w.DeleteString(50); }},
        {"chosen first", [](CListItemsWnd& w) { w.SetCurSel(0); }},
        {"added together after the choice", [](CListItemsWnd& w) { w.AddStrings({"p", G("参数 q"), "r"}); }},
        {"none added together", [](CListItemsWnd& w) { w.AddStrings({}); }},
        {"added in order", [](CListItemsWnd& w) {
             w.ModifyStyle(0, dynamic_cast<CComboBox*>(&w) ? CBS_SORT : LBS_SORT);
             w.AddString(G("参数 12a"));
             w.AddString("A");
         }},
        {"added together in order", [](CListItemsWnd& w) { w.AddStrings({G("参数 3x"), "B", "zz", "0"}); }},
        {"all deleted but one", [](CListItemsWnd& w) {
             while (w.GetCount() > 1)
                 w.DeleteString(w.GetCount() - 1);
         }},
        {"emptied again", [](CListItemsWnd& w) { w.ResetContent(); }},
        {"one added to the empty list", [](CListItemsWnd& w) { w.AddString("b"); }},
    };
    for (const auto& step : kChanges) {
        step.change(*pLayerCombo);
        step.change(*pLayerList);
        expectShown(step.pszStep);
    }
}

TEST(QtModal, AModalDialogRunsOnTheScreenUntilTheUserClicksOk)
{
    ResetMessageQueue();
    CFormDlg dlg;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* pWidget = W(&dlg);
        ASSERT_NE(pWidget, nullptr);
        shown = pWidget->isVisible() && pWidget->windowModality() == Qt::ApplicationModal;
        QTest::keyClicks(W(dlg.GetDlgItem(IDC_NAME)), QStringLiteral("07"));
        QTest::mouseClick(W(dlg.GetDlgItem(IDOK)), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(dlg.m_strName, "07");
    EXPECT_EQ(W(&dlg), nullptr);
}
}  // namespace
