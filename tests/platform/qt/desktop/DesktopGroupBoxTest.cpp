// Group boxes on a desktop. A group box takes no mouse: the drive comparison's station list, which
// lies under the group box that comes after it in the template, opens by a real click, takes a
// choice by a click on its list and by the wheel, and the dialog ends by a click on OK (xdotool,
// the user then keeping still). A group box's line runs through its caption, above the controls
// the template places inside it, as the screen shows them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QScreen>
#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "compare/CompareDriveDlg.h"
#include "DesktopTest.h"
#include "platform/core/Button.h"
#include "print/PrintOptionsDlg.h"
#include "res/Resource.h"
#include "tests/support/DeskUser.h"
#include "transfer/ConnectDlg.h"

namespace {
// From the user's input to its effect: the program waits on nothing here.
constexpr int kEffectMs = 2000;
// A window to come up and be given the keys on a loaded machine.
constexpr int kSlowMs = 20000;
constexpr int kTries = 5;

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
                picture.controls.push_back({rect, GbkToUtf8(pCtl->GetWindowText())});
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
    CDialog& m_dlg;
    DialogPicture m_picture;
    QImage m_last;
    int m_nSame = 0;
    long long m_lastMs = 0;
};

class DesktopGroupBoxTest : public DesktopProgramTest {
protected:
    void SetUp() override
    {
        DesktopProgramTest::SetUp();
        SkipWithout({"xdotool"});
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

TEST_F(DesktopGroupBoxTest, EachGroupBoxsLineRunsThroughItsCaptionAboveTheControlsInside)
{
    ASSERT_NE(StartRestored(), nullptr);
    const struct {
        const char* name;
        std::function<std::unique_ptr<CDialog>()> make;
    } dialogs[] = {
        {"print_options", [] { return std::make_unique<CPrintOptionsDlg>(AfxGetMainWnd()); }},
        {"connect", [] { return std::make_unique<CConnectDlg>(AfxGetMainWnd()); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<CDialog> pDlg = d.make();
        CPictureTaker taker(*pDlg);
        std::atomic<bool> bEnded{false};
        CDeskUser user([&](DeskLook& look) {
            if (user.GaveUp() && pDlg->GetSafeHwnd())
                ::PostMessage(pDlg->GetSafeHwnd(), WM_CLOSE);
            taker.Look(look);
        });
        RunDialogWithUser(*pDlg, user, bEnded, [&](CDeskUser& u) {
            ASSERT_TRUE(u.WaitFor([](const DeskLook& l) { return l.Text("picture") == "still"; }, kSlowMs))
                << "the dialog's picture never stayed the same: " << u.Look().Describe();
            ASSERT_TRUE(u.Keys({"Escape"})) << u.LastError();
            EXPECT_TRUE(u.WaitFor([&](const DeskLook&) { return bEnded.load(); }, kSlowMs));
        });
        EXPECT_FALSE(user.GaveUp());
        const DialogPicture& picture = taker.Picture();
        ASSERT_FALSE(picture.image.isNull());
        // What the user saw, to be looked at.
        picture.image.save(QStringLiteral("desktop_group_%1.png").arg(QString::fromLatin1(d.name)));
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
            int nInside = 0;
            for (const DialogPicture::Control& c : picture.controls) {
                if (!box.rect.contains(c.rect))
                    continue;
                ++nInside;
                EXPECT_GE(c.rect.top(), below) << "\"" << c.text << "\" (rows " << c.rect.top() << " to "
                                                << c.rect.bottom() << ") lies across the line at rows " << line
                                                << " to " << below - 1;
            }
            EXPECT_GT(nInside, 0);
        }
    }
}
}  // namespace
