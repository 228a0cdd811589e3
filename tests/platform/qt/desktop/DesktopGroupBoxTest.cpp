// Group boxes on a desktop. A group box takes no mouse: the drive comparison's station list, which
// lies under the group box that comes after it in the template, opens by a real click, takes a
// choice by a click on its list and by the wheel, and the dialog ends by a click on OK (xdotool,
// the user then keeping still). In every dialog with group boxes, the monitors among them, a group
// box's line runs through its caption, above the controls the template places inside it, what
// those controls draw keeps clear of the box's lines and their text a margin more (also a text
// longer than its control's room), a text's end keeps that margin from the control after it, and
// a picture on a button shows whole, its label clear of its frame, as the screen shows them. The
// same on a desktop whose style has larger radio and check marks, and on a 4700HL monitor, whose
// rows have the longest labels.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>
#include <QScreen>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compare/CompareDefaultsDlg.h"
#include "compare/CompareDocsDlg.h"
#include "compare/CompareDriveDlg.h"
#include "DesktopTest.h"
#include "model/ModelSelectDlg.h"
#include "monitor/multi/MultiMonitorDlg.h"
#include "monitor/single/SelectStationDlg.h"
#include "monitor/single/SingleMonitorDlg.h"
#include "platform/core/Button.h"
#include "platform/core/Static.h"
#include "print/PrintOptionsDlg.h"
#include "print/PrintTitleDlg.h"
#include "res/Resource.h"
#include "state/ConnectionState.h"
#include "state/MainFrameState.h"
#include "tests/support/DeskUser.h"
#include "tests/support/DriveSimProcess.h"
#include "transfer/ConnectDlg.h"
#include "transfer/ReadParamDlg.h"
#include "transfer/ReadParamVTDlg.h"
#include "transfer/WriteParamDlg.h"
#include "transfer/WriteParamVTDlg.h"

namespace {
// How long an input's effect is waited for before the input counts as lost. The program waits on
// nothing here, so the effect comes at once; the bound is for a loaded machine, where the desktop
// itself can be seconds behind.
constexpr int kEffectMs = 10000;
// A window to come up and be given the keys on a loaded machine.
constexpr int kSlowMs = 20000;
constexpr int kTries = 5;
// Ink nearer a line than this reads as touching it.
constexpr int kClearPx = 2;
// Text nearer a box's line than this reads as crowding it.
constexpr int kTextClearPx = 5;
// A picture's label nearer its frame than this reads as touching it.
constexpr int kLabelClearPx = 2;

bool IsGroupBox(const CWnd* pWnd)
{
    auto* pButton = dynamic_cast<const CButton*>(pWnd);
    return pButton && pButton->GetButtonStyle() == BS_GROUPBOX;
}

// What the screen showed of a dialog's client area once it stayed the same for a few looks, and
// where its group boxes and its other shown controls lie on that picture.
struct DialogPicture {
    struct Box {
        QRect rect;
        int captionHeight = 0;  // 0 without a caption
        std::string caption;
    };
    struct Control {
        QRect rect;
        std::string text;
        // Where its text is drawn (a static's rectangle, a radio or check box's beside its mark);
        // empty where the control draws no text of its own on the dialog's face.
        QRect textRect;
        // The picture a picture button shows, as the layer gives it; null for the others.
        QImage shown;
    };
    QImage image;
    QColor face;
    std::vector<Box> boxes;
    std::vector<Control> controls;
};

// The rows of a group box's top line on the picture: the first run of rows from the box's top whose
// pixels near the box's right end all differ from the face (the caption lies at its left). False
// when no such row lies in the box's upper half.
bool FindTopLine(const DialogPicture& picture, const QRect& box, int* pFirst, int* pBelow)
{
    auto lined = [&](int y) {
        for (int x = box.right() - 12; x <= box.right() - 5; ++x) {
            const QColor c = picture.image.pixelColor(x, y);
            const QColor& f = picture.face;
            if (std::max({std::abs(c.red() - f.red()), std::abs(c.green() - f.green()), std::abs(c.blue() - f.blue())}) <= 12)
                return false;
        }
        return true;
    };
    for (int y = box.top(); y <= box.top() + box.height() / 2; ++y) {
        if (!lined(y))
            continue;
        *pFirst = y;
        while (lined(y))
            ++y;
        *pBelow = y;
        return true;
    }
    return false;
}

// Whether the picture's pixel differs from the dialog's face.
bool Inked(const DialogPicture& picture, int x, int y)
{
    const QColor c = picture.image.pixelColor(x, y);
    const QColor& f = picture.face;
    return std::max({std::abs(c.red() - f.red()), std::abs(c.green() - f.green()), std::abs(c.blue() - f.blue())}) > 24;
}

// A box's lines on the picture: the inner edge of each (the first column or row of the line as
// seen from inside the box). A column or row is a line's where nearly all of it along the box is
// inked.
struct BoxLines {
    int left = 0, right = 0, top = 0, bottom = 0;
};
bool FindBoxLines(const DialogPicture& picture, const QRect& box, BoxLines* pLines)
{
    int first = 0, below = 0;
    if (!FindTopLine(picture, box, &first, &below))
        return false;
    pLines->top = below - 1;
    const int y0 = below + 2, y1 = box.bottom() - 3;
    auto column = [&](int x) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            n += Inked(picture, x, y);
        return y1 >= y0 && n * 10 >= (y1 - y0 + 1) * 9;
    };
    const int x0 = box.left() + 3, x1 = box.right() - 3;
    auto row = [&](int y) {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += Inked(picture, x, y);
        return x1 >= x0 && n * 10 >= (x1 - x0 + 1) * 9;
    };
    pLines->left = pLines->right = pLines->bottom = -1;
    for (int x = box.left(); x <= box.left() + 6; ++x)
        if (column(x))
            pLines->left = x;
    for (int x = box.right(); x >= box.right() - 6; --x)
        if (column(x))
            pLines->right = x;
    for (int y = box.bottom(); y >= box.bottom() - 6; --y)
        if (row(y))
            pLines->bottom = y;
    return pLines->left >= 0 && pLines->right >= 0 && pLines->bottom >= 0;
}

// How near the ink of a control inside a box comes to the box's lines, in clear pixels between
// them; what the control draws on a line itself is not told apart from the line.
struct Clearance {
    int left = 1 << 20, right = 1 << 20, top = 1 << 20, bottom = 1 << 20;
    bool inked = false;
};
Clearance ClearanceOf(const DialogPicture& picture, const BoxLines& lines, const QRect& control)
{
    Clearance c;
    const QRect inside = control.intersected(QRect(QPoint(lines.left + 1, lines.top + 1), QPoint(lines.right - 1, lines.bottom - 1)));
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!Inked(picture, x, y))
                continue;
            c.inked = true;
            c.left = std::min(c.left, x - lines.left - 1);
            c.right = std::min(c.right, lines.right - x - 1);
            c.top = std::min(c.top, y - lines.top - 1);
            c.bottom = std::min(c.bottom, lines.bottom - y - 1);
        }
    }
    return c;
}

// The first and last inked columns of the picture inside rect on the rows top to bottom; false
// when nothing there is inked.
bool InkColumns(const DialogPicture& picture, const QRect& rect, int top, int bottom, int* pLeft, int* pRight)
{
    *pLeft = 1 << 20;
    *pRight = -1;
    for (int y = std::max(top, rect.top()); y <= std::min(bottom, rect.bottom()); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (Inked(picture, x, y)) {
                *pLeft = std::min(*pLeft, x);
                *pRight = std::max(*pRight, x);
            }
        }
    }
    return *pRight >= 0;
}

// The rows a text's ink spans inside its rectangle; false when it draws nothing.
bool InkRows(const DialogPicture& picture, const QRect& rect, int* pTop, int* pBottom)
{
    *pTop = 1 << 20;
    *pBottom = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (Inked(picture, x, y)) {
                *pTop = std::min(*pTop, y);
                *pBottom = y;
                break;
            }
        }
    }
    return *pBottom >= 0;
}

// The control that comes next after c on its rows, to its right; nullptr when none does.
const DialogPicture::Control* NextOnItsRows(const DialogPicture& picture, const DialogPicture::Control& c)
{
    const DialogPicture::Control* pNext = nullptr;
    for (const DialogPicture::Control& o : picture.controls) {
        if (&o == &c || o.rect.intersects(c.rect) || o.rect.left() <= c.rect.left() || o.rect.bottom() < c.rect.top() ||
            o.rect.top() > c.rect.bottom())
            continue;
        if (!pNext || o.rect.left() < pNext->rect.left())
            pNext = &o;
    }
    return pNext;
}

// Where a control's text may show: from its start on to the next control on its rows (or the
// picture's edge), as a text longer than its control's room runs on past it. Empty for a control
// that draws no text.
QRect TextReach(const DialogPicture& picture, const DialogPicture::Control& c)
{
    if (c.textRect.isEmpty())
        return QRect();
    const DialogPicture::Control* pNext = NextOnItsRows(picture, c);
    QRect reach = c.textRect;
    reach.setRight(pNext ? pNext->rect.left() - 1 : picture.image.width() - 1);
    // Nor past a group box's side line (drawn on its outermost pixels).
    for (const DialogPicture::Box& box : picture.boxes) {
        if (box.rect.bottom() < c.rect.top() || box.rect.top() > c.rect.bottom())
            continue;
        for (const int x : {box.rect.left(), box.rect.right()})
            if (x > c.rect.left() && x <= reach.right())
                reach.setRight(x - 1);
    }
    return reach;
}

// Where the picture shows whole inside the control's rectangle on the screen, pixel for pixel; false
// when it shows nowhere whole (cut at the control's edges).
bool FindShown(const DialogPicture& picture, const QImage& shown, const QRect& control, QPoint* pAt)
{
    const QImage screen = picture.image.convertToFormat(QImage::Format_RGB32);
    for (int y = control.top(); y + shown.height() - 1 <= control.bottom(); ++y) {
        for (int x = control.left(); x + shown.width() - 1 <= control.right(); ++x) {
            bool same = true;
            for (int j = 0; same && j < shown.height(); ++j)
                for (int i = 0; same && i < shown.width(); ++i)
                    same = screen.pixel(x + i, y + j) == shown.pixel(i, j);
            if (same) {
                *pAt = QPoint(x, y);
                return true;
            }
        }
    }
    return false;
}

// How near a picture's label comes to its frame (the picture's outermost pixels), in clear pixels:
// the label is what differs from the most common colour inside the frame. 1 << 20 for no label.
int LabelClearance(const QImage& shown)
{
    std::map<QRgb, int> counts;
    for (int y = 1; y < shown.height() - 1; ++y)
        for (int x = 1; x < shown.width() - 1; ++x)
            ++counts[shown.pixel(x, y)];
    if (counts.empty())
        return 1 << 20;
    const QColor background = QColor::fromRgb(
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
    int nearest = 1 << 20;
    for (int y = 1; y < shown.height() - 1; ++y) {
        for (int x = 1; x < shown.width() - 1; ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (std::max({std::abs(c.red() - background.red()), std::abs(c.green() - background.green()),
                          std::abs(c.blue() - background.blue())}) <= 24)
                continue;
            nearest = std::min({nearest, x - 1, shown.width() - 2 - x, y - 1, shown.height() - 2 - y});
        }
    }
    return nearest;
}

// Takes the dialog's picture from the X server, as a screenshot tool would, in the user's look
// (the program's thread): every 100 ms while the dialog is active, until three in a row are the same.
class CPictureTaker {
public:
    explicit CPictureTaker(CDialog& dlg) : m_dlg(dlg) {}
    void Look(DeskLook& look)
    {
        QWidget* pWindow = m_dlg.GetSafeHwnd() ? W(&m_dlg) : nullptr;
        if (!pWindow || !pWindow->isVisible() || !pWindow->isActiveWindow())
            return;
        look.texts["dialog"] = "active";
        if (!m_picture.image.isNull()) {
            look.texts["picture"] = "still";
            return;
        }
        const long long now = CDeskUser::NowMs();
        if (now - m_lastMs < 100)
            return;
        m_lastMs = now;
        const QPoint origin = pWindow->mapToGlobal(QPoint(0, 0));
        const QImage image = QGuiApplication::primaryScreen()
                                 ->grabWindow(0, origin.x(), origin.y(), pWindow->width(), pWindow->height())
                                 .toImage();
        m_nSame = !image.isNull() && image == m_last ? m_nSame + 1 : 0;
        m_last = image;
        if (m_nSame < 2)
            return;
        DialogPicture picture;
        picture.image = image;
        picture.face = pWindow->palette().color(QPalette::Window);
        for (CWnd* pCtl : m_dlg.GetChildren()) {
            QWidget* pWidget = W(pCtl);
            if (!pWidget || !pCtl->IsWindowVisible())
                continue;
            const QRect rect(pWidget->mapTo(pWindow, QPoint(0, 0)), pWidget->size());
            if (IsGroupBox(pCtl)) {
                auto* pBox = qobject_cast<QGroupBox*>(pWidget);
                const bool captioned = pBox && !pBox->title().isEmpty();
                picture.boxes.push_back({rect, captioned ? pBox->fontMetrics().height() : 0,
                                         pBox ? pBox->title().toStdString() : std::string()});
            } else {
                picture.controls.push_back(
                    {rect, GbkToUtf8(pCtl->GetWindowText()), TextRectOf(pCtl, pWidget, rect), PictureOf(pCtl, pWidget)});
            }
        }
        // A window not yet painted stays the same too: the picture counts once each box shows a line.
        for (const DialogPicture::Box& box : picture.boxes) {
            int line = 0, below = 0;
            if (!FindTopLine(picture, box.rect, &line, &below))
                return;
        }
        m_picture = std::move(picture);
    }
    const DialogPicture& Picture() const { return m_picture; }

private:
    static QRect TextRectOf(CWnd* pCtl, QWidget* pWidget, const QRect& rect)
    {
        if (dynamic_cast<CStatic*>(pCtl)) {
            const DWORD type = pCtl->GetStyle() & 0x1F;
            return type <= SS_RIGHT && !pCtl->GetWindowText().empty() ? rect : QRect();
        }
        auto* pButton = qobject_cast<QAbstractButton*>(pWidget);
        const bool radio = qobject_cast<QRadioButton*>(pWidget);
        if (!pButton || (!radio && !qobject_cast<QCheckBox*>(pWidget)))
            return QRect();
        QStyleOptionButton option;
        option.initFrom(pButton);
        option.text = pButton->text();
        const QRect contents = pButton->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, pButton);
        return contents.translated(rect.topLeft()).intersected(rect);
    }
    static QImage PictureOf(CWnd* pCtl, QWidget* pWidget)
    {
        auto* pButton = qobject_cast<QAbstractButton*>(pWidget);
        auto* pCButton = dynamic_cast<CButton*>(pCtl);
        if (!pButton || !pCButton || !(pCtl->GetStyle() & BS_BITMAP) || !pCButton->GetBitmap() || pButton->icon().isNull())
            return QImage();
        return pButton->icon()
            .pixmap(pButton->iconSize(), pButton->isEnabled() ? QIcon::Normal : QIcon::Disabled)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }


    CDialog& m_dlg;
    DialogPicture m_picture;
    QImage m_last;
    int m_nSame = 0;
    long long m_lastMs = 0;
};

// A desktop's style whose radio and check marks are larger and further from their texts than the
// ones the templates were laid out with (as some desktops' own styles have them).
class CWideMarkStyle : public QProxyStyle {
public:
    CWideMarkStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* pOption, const QWidget* pWidget) const override
    {
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return 18;
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            return 6;
        default:
            return QProxyStyle::pixelMetric(metric, pOption, pWidget);
        }
    }
};

class DesktopGroupBoxTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool"});
    }

    // Shows the dialog until its picture stays the same, ends it by the keys, and looks at each
    // group box on what the user saw: its line runs through its caption; the controls inside lie
    // below that line, and what they draw keeps clear of every line of the box.
    void ExpectGroupBoxesDrawnClear(CDialog& dlg, const char* pszName, const std::vector<std::string>& endKeys)
    {
        SCOPED_TRACE(pszName);
        CPictureTaker taker(dlg);
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            if (user.GaveUp() && dlg.GetSafeHwnd())
                ::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE);
            taker.Look(look);
        });
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("picture") == "still"; }, kSlowMs))
                << "the dialog's picture never stayed the same: " << u.Look().Describe();
            ASSERT_TRUE(u.Keys(endKeys)) << u.LastError();
            EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs));
        });
        EXPECT_FALSE(user.GaveUp());
        const DialogPicture& picture = taker.Picture();
        ASSERT_FALSE(picture.image.isNull());
        // What the user saw, to be looked at.
        picture.image.save(TestPicture(QStringLiteral("desktop_group_%1.png").arg(QString::fromLatin1(pszName))));
        ASSERT_FALSE(picture.boxes.empty());
        for (const DialogPicture::Box& box : picture.boxes) {
            SCOPED_TRACE("group box \"" + box.caption + "\"");
            int line = 0, below = 0;
            ASSERT_TRUE(FindTopLine(picture, box.rect, &line, &below)) << "no top line in the box's upper half";
            if (box.captionHeight) {
                EXPECT_LT(line, box.rect.top() + box.captionHeight)
                    << "the line runs " << line - box.rect.top() << " px under the box's top, below its caption ("
                    << box.captionHeight << " px high)";
            }
            BoxLines lines;
            ASSERT_TRUE(FindBoxLines(picture, box.rect, &lines)) << "no frame around the box";
            int nInside = 0;
            for (const DialogPicture::Control& c : picture.controls) {
                if (!box.rect.contains(c.rect))
                    continue;
                ++nInside;
                EXPECT_GE(c.rect.top(), below) << "\"" << c.text << "\" (rows " << c.rect.top() << " to "
                                                << c.rect.bottom() << ") lies across the line at rows " << line
                                                << " to " << below - 1;
                const Clearance clear = ClearanceOf(picture, lines, c.rect);
                EXPECT_TRUE(!clear.inked || std::min({clear.left, clear.right, clear.top, clear.bottom}) >= kClearPx)
                    << "\"" << c.text << "\" (" << c.rect.width() << " x " << c.rect.height() << " at " << c.rect.x()
                    << ", " << c.rect.y() << ") draws within " << clear.left << " px of the box's left line, "
                    << clear.right << " of its right, " << clear.top << " of its top and " << clear.bottom
                    << " of its bottom line";
                if (c.textRect.isEmpty())
                    continue;
                const Clearance text = ClearanceOf(picture, lines, TextReach(picture, c));
                EXPECT_TRUE(!text.inked || std::min({text.left, text.right, text.top, text.bottom}) >= kTextClearPx)
                    << "the text \"" << c.text << "\" comes within " << text.left << " px of the box's left line, "
                    << text.right << " of its right, " << text.top << " of its top and " << text.bottom
                    << " of its bottom line";
            }
            EXPECT_GT(nInside, 0);
        }
        // A text's end keeps a margin from what the control after it on its rows draws (an
        // edit's frame, a button); its start is where the template puts it.
        for (const DialogPicture::Control& c : picture.controls) {
            int top = 0, bottom = 0, left = 0, right = 0;
            const QRect reach = TextReach(picture, c);
            const DialogPicture::Control* pNext = NextOnItsRows(picture, c);
            if (!pNext || reach.isEmpty() || !InkRows(picture, c.textRect, &top, &bottom) ||
                !InkColumns(picture, reach, top, bottom, &left, &right))
                continue;
            int nextLeft = 0, nextRight = 0;
            if (!InkColumns(picture, pNext->rect, top, bottom, &nextLeft, &nextRight))
                continue;
            EXPECT_GE(nextLeft - right - 1, kTextClearPx)
                << "the text \"" << c.text << "\" ends " << nextLeft - right - 1 << " px before what \"" << pNext->text
                << "\" after it draws";
        }
        // Every picture on a button: whole on the screen, its label clear of its frame.
        for (const DialogPicture::Control& c : picture.controls) {
            if (c.shown.isNull())
                continue;
            SCOPED_TRACE("picture \"" + c.text + "\"");
            QPoint at;
            EXPECT_TRUE(FindShown(picture, c.shown, c.rect, &at))
                << "the " << c.shown.width() << " x " << c.shown.height() << " picture shows cut in its "
                << c.rect.width() << " x " << c.rect.height() << " button";
            EXPECT_GE(LabelClearance(c.shown), kLabelClearPx) << "the label comes within "
                                                               << LabelClearance(c.shown) << " px of the frame";
        }
    }
};

TEST_F(DesktopGroupBoxTest, TheStationListUnderTheDriveComparisonsGroupBoxTakesTheMouse)
{
    ASSERT_NE(StartRestored(), nullptr);
    for (int i = 0; i < kTries; ++i) {
        SCOPED_TRACE("try #" + std::to_string(i + 1));
        g_strConnectedStations = "12 03 07 ";
        CCompareDriveDlg dlg(AfxGetMainWnd());
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            if (user.GaveUp() && dlg.GetSafeHwnd()) {
                if (auto* pBox = qobject_cast<QComboBox*>(W(&dlg.m_cbStation)))
                    pBox->hidePopup();
                ::PostMessage(dlg.GetSafeHwnd(), WM_CLOSE);
            }
            QWidget* pWindow = dlg.GetSafeHwnd() ? W(&dlg) : nullptr;
            auto* pBox = pWindow ? qobject_cast<QComboBox*>(W(&dlg.m_cbStation)) : nullptr;
            if (!pBox || !pWindow->isVisible())
                return;
            if (pWindow->isActiveWindow() || QApplication::activePopupWidget())
                look.texts["dialog"] = "active";
            look.places["station"] = QRect(pBox->mapToGlobal(QPoint(0, 0)), pBox->size());
            if (QWidget* pOk = W(dlg.GetDlgItem(IDOK)))
                look.places["ok"] = QRect(pOk->mapToGlobal(QPoint(0, 0)), pOk->size());
            const int nSel = dlg.m_cbStation.GetCurSel();
            look.texts["station"] = nSel >= 0 ? dlg.m_cbStation.GetLBText(nSel) : std::string();
            look.texts["station.shown"] = pBox->currentText().toStdString();
            look.texts["focus"] = CWnd::GetFocus() == &dlg.m_cbStation ? "station" : "";
            QAbstractItemView* pView = pBox->view();
            look.texts["list"] = pView->isVisible() ? "open" : "closed";
            if (pView->isVisible()) {
                const QRect item = pView->visualRect(pBox->model()->index(2, 0));
                look.places["item12"] = QRect(pView->viewport()->mapToGlobal(item.topLeft()), item.size());
            }
        });
        RunDialogWithUser(dlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("dialog") == "active"; }, kSlowMs));
            QRect station;
            ASSERT_TRUE(u.WaitForStill("station", kSlowMs, &station));
            ASSERT_EQ(u.Look().Text("station"), "03");
            // A click on the box drops its list and gives it the focus.
            ASSERT_TRUE(u.Click(station)) << u.LastError();
            ASSERT_TRUE(u.WaitFor(
                [](const DeskLook& l) { return l.Text("list") == "open" && l.Text("focus") == "station"; }, kEffectMs))
                << "a click did not drop the list: " << u.Look().Describe();
            // A click on an item of the list chooses it.
            QRect item;
            ASSERT_TRUE(u.WaitForStill("item12", kEffectMs, &item));
            ASSERT_TRUE(u.Click(item)) << u.LastError();
            EXPECT_TRUE(u.WaitFor(
                [](const DeskLook& l) {
                    return l.Text("list") == "closed" && l.Text("station") == "12" && l.Text("station.shown") == "12";
                },
                kEffectMs))
                << "a click on the list's item did not choose it: " << u.Look().Describe();
            // A notch of the wheel over the box: the station before.
            ASSERT_TRUE(u.Wheel(station, 1)) << u.LastError();
            EXPECT_TRUE(u.WaitFor(
                [](const DeskLook& l) { return l.Text("station") == "07" && l.Text("station.shown") == "07"; },
                kEffectMs))
                << "the wheel did not step the choice: " << u.Look().Describe();
            QRect ok;
            ASSERT_TRUE(u.WaitForStill("ok", kEffectMs, &ok));
            ASSERT_TRUE(u.Click(ok)) << u.LastError();
            EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs));
        });
        EXPECT_FALSE(user.GaveUp());
        EXPECT_EQ(dlg.m_strStationHex, "07");
    }
}

TEST_F(DesktopGroupBoxTest, EachGroupBoxsLineRunsThroughItsCaptionAndWhatLiesInsideKeepsClearOfItsLines)
{
    ASSERT_NE(StartRestored(), nullptr);
    g_strConnectedStations = "01 02 03 ";
    const struct {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
    } dialogs[] = {
        {"print_options", [] { return std::make_unique<CPrintOptionsDlg>(AfxGetMainWnd()); }},
        {"connect", [] { return std::make_unique<CConnectDlg>(AfxGetMainWnd()); }},
        {"print_title", [] { return std::make_unique<CPrintTitleDlg>(AfxGetMainWnd()); }},
        {"compare_defaults", [] { return std::make_unique<CCompareDefaultsDlg>(AfxGetMainWnd()); }},
        {"compare_docs", [] { return std::make_unique<CCompareDocsDlg>(AfxGetMainWnd()); }},
        {"compare_drive", [] { return std::make_unique<CCompareDriveDlg>(AfxGetMainWnd()); }},
        {"model_select", [] { return std::make_unique<CModelSelectDlg>(AfxGetMainWnd()); }},
        {"read_params", [] { return std::make_unique<CReadParamDlg>(AfxGetMainWnd()); }},
        {"read_params_vt", [] { return std::make_unique<CReadParamVTDlg>(AfxGetMainWnd()); }},
        {"select_station", [] { return std::make_unique<CSelectStationDlg>(AfxGetMainWnd()); }},
        {"write_params", [] { return std::make_unique<CWriteParamDlg>(AfxGetMainWnd()); }},
        {"write_params_vt", [] { return std::make_unique<CWriteParamVTDlg>(AfxGetMainWnd()); }},
    };
    for (const auto& d : dialogs) {
        std::unique_ptr<CDialog> pDlg = d.make();
        ExpectGroupBoxesDrawnClear(*pDlg, d.name, {"Escape"});
    }
    // On a desktop whose style has larger marks, the texts beside them keep their room.
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new CWideMarkStyle);
    {
        CConnectDlg dlg(AfxGetMainWnd());
        ExpectGroupBoxesDrawnClear(dlg, "connect_wide_marks", {"Escape"});
    }
    QApplication::setStyle(style);
}

TEST_F(DesktopGroupBoxTest, TheMonitorsLabelsKeepClearOfTheirGroupBoxesLines)
{
    // Stopped drives on the line: nothing the windows show changes while they poll. Stations 1 to
    // 3 are 4600KR drives, 4 to 6 4700HL ones, whose panels show other rows.
    CDriveSimProcess sim(SIGTERM);
    std::vector<std::string> args = {"--quiet"};
    const char* models[] = {"QXWKLPZC0050YR", "QXWKLPZC0010UW", "QXWKLPZC0002UW"};
    for (int n = 1; n <= 3; ++n)
        args.insert(args.end(), {"--station", std::to_string(n) + ":4600KR:" + models[n - 1], "--reg",
                                 std::to_string(n) + ":Cn-27=0000"});
    args.insert(args.end(), {"--station", "4-6:4700HL:QXWHLPZE0025UW"});
    ASSERT_TRUE(sim.Launch(args));
    StartOn(sim, "01 02 03 ");
    // In each Chinese face the program asks for that the machine has: the one most desktops give
    // it sets its texts lower and its Latin letters wider than the set-up's own.
    const QFont programs = QApplication::font();
    const std::string series = g_strSeries, stations = g_strConnectedStations;
    int nFaces = 0;
    for (const char* pszFace : {"Noto Sans CJK SC", "WenQuanYi Zen Hei"}) {
        const QString face = QString::fromLatin1(pszFace);
        if (!QFontDatabase::hasFamily(face))
            continue;
        ++nFaces;
        SCOPED_TRACE(pszFace);
        QFont font = programs;
        font.setFamilies({face});
        QApplication::setFont(font);
        const std::string suffix = face.startsWith(QLatin1String("Noto")) ? "" : "_wqy";
        {
            g_strActivity = ACTIVITY_SINGLE_MONITOR;
            MainFrameState().m_strMonitorStation = "02";
            CSingleMonitorDlg dlg;
            ExpectGroupBoxesDrawnClear(dlg, ("single_monitor" + suffix).c_str(), {"alt+F4"});
        }
        for (const char* pszSeries : {"4600KR", "4700HL"}) {
            g_strSeries = pszSeries;
            g_strConnectedStations = g_strSeries == "4600KR" ? "01 02 03 " : "04 05 06 ";
            g_strActivity = ACTIVITY_MULTI_MONITOR;
            CMultiMonitorDlg dlg;
            ExpectGroupBoxesDrawnClear(dlg, ((g_strSeries == "4600KR" ? "multi_monitor" : "multi_monitor_hl") + suffix).c_str(),
                                       {"alt+F4"});
        }
        g_strSeries = series;
        g_strConnectedStations = stations;
    }
    QApplication::setFont(programs);
    if (!nFaces)
        GTEST_SKIP() << "neither Chinese face the program asks for is installed (scripts/deps.sh installs them)";
}
}  // namespace
