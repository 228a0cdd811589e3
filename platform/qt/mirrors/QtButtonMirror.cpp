// Push buttons, check boxes, radio buttons and group boxes.
#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

#include "platform/core/Bitmap.h"
#include "platform/core/Button.h"
#include "platform/qt/QtImages.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/mirrors/QtMirrors.h"

namespace {
// A radio button's or check box's mark and text lie where the desktop the templates were laid out
// on puts them, whatever style the screen's desktop has: a 13-pixel mark, its text 4 pixels after
// it. The templates give such a text just the room it needs there; a desktop's larger mark or
// wider spacing would push its end against the line or the control after it.
class CMarkTextStyle : public QProxyStyle {
public:
    explicit CMarkTextStyle(QStyle* pBase) : QProxyStyle(pBase) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* pOption, const QWidget* pWidget) const override
    {
        switch (metric) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return kMark;
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            return kSpacing;
        default:
            return QProxyStyle::pixelMetric(metric, pOption, pWidget);
        }
    }
    QRect subElementRect(SubElement element, const QStyleOption* pOption, const QWidget* pWidget) const override
    {
        if (!pOption)
            return QProxyStyle::subElementRect(element, pOption, pWidget);
        const QRect r = pOption->rect;
        switch (element) {
        case SE_RadioButtonIndicator:
        case SE_CheckBoxIndicator:
            return visualRect(pOption->direction, r, QRect(r.left(), r.top() + (r.height() - kMark) / 2, kMark, kMark));
        case SE_RadioButtonContents:
        case SE_CheckBoxContents:
            return visualRect(pOption->direction, r, r.adjusted(kMark + kSpacing, 0, 0, 0));
        default:
            return QProxyStyle::subElementRect(element, pOption, pWidget);
        }
    }

private:
    static constexpr int kMark = 13;
    static constexpr int kSpacing = 4;
};

QStyle* MarkTextStyle()
{
    static QPointer<QStyle> s_pStyle;
    if (!s_pStyle) {
        // A style of the desktop's own kind draws the mark.
        s_pStyle = new CMarkTextStyle(QStyleFactory::create(QApplication::style()->name()));
        s_pStyle->setParent(QCoreApplication::instance());  // goes with the application
    }
    return s_pStyle;
}

// A group box as the desktop the templates were laid out on draws it: the frame's top line runs
// through the middle of the caption, half a caption below the box's top, and the caption is drawn
// over the line on the dialog's face. The templates place the first controls just under that
// line; Qt's styles put the caption above the frame and the line a caption lower, across them.
// A box without a caption has its line at its top. The frame is one line on the box's outermost
// pixels: the templates leave some controls a dialog unit from a box's edge (the monitors' unit
// labels), and a groove two lines deep would meet what they draw.
class CGroupFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QFontMetrics metrics = fontMetrics();
        const QString caption = title();
        const int line = caption.isEmpty() ? 0 : metrics.height() / 2;
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, line, -1, -1));
        if (caption.isEmpty())
            return;
        constexpr int kLeft = 7;  // where the caption's gap starts
        constexpr int kGap = 2;   // face left clear either side of the caption
        const int room = std::max(0, width() - 2 * kLeft - 2 * kGap);
        const int textWidth = std::min(metrics.horizontalAdvance(caption), room);
        const QRect gap(kLeft, 0, textWidth + 2 * kGap, metrics.height());
        painter.fillRect(gap, palette().brush(QPalette::Window));
        style()->drawItemText(&painter, gap.adjusted(kGap, 0, -kGap, 0),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, palette(),
                              isEnabled(), caption, QPalette::WindowText);
    }
};

class CButtonMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pButton = dynamic_cast<CButton*>(Wnd());
        if (!pButton || !m_pWidget)
            return;
        m_bSyncing = TRUE;
        if (auto* pGroup = qobject_cast<QGroupBox*>(m_pWidget.data())) {
            if (change == WndChange::Text)
                pGroup->setTitle(ToQt(pButton->GetWindowText()));
        } else if (auto* pAbstract = qobject_cast<QAbstractButton*>(m_pWidget.data())) {
            UINT id = BitmapResourceId(pButton->GetBitmap());
            BOOL picture = id && (pButton->GetStyle() & BS_BITMAP);
            if (change == WndChange::Text || change == WndChange::Image)
                pAbstract->setText(picture ? QString() : ToQt(pButton->GetWindowText()));
            if (change == WndChange::Image) {
                QPixmap pixmap = id ? ImageFor(id) : QPixmap();
                pAbstract->setIcon(QIcon(pixmap));
                if (!pixmap.isNull())
                    pAbstract->setIconSize(pixmap.size());
            }
            if (change == WndChange::Check) {
                if (auto* pCheck = qobject_cast<QCheckBox*>(pAbstract))
                    pCheck->setCheckState(pButton->GetCheck() == BST_CHECKED         ? Qt::Checked
                                          : pButton->GetCheck() == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                                                     : Qt::Unchecked);
                else if (pAbstract->isCheckable())
                    pAbstract->setChecked(pButton->GetCheck() == BST_CHECKED);
            }
        }
        m_bSyncing = FALSE;
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pPush = qobject_cast<QPushButton*>(m_pWidget.data());
        if (pObject == m_pWidget && pEvent->type() == QEvent::Shortcut) {
            // The button's mnemonic: a click, as the dialog manager makes it.
            QPoint c = m_pWidget->rect().center();
            LPARAM at = MAKELPARAM(unsigned(c.x()), unsigned(c.y()));
            m_screen.PostInput(m_hWnd, WM_LBUTTONDOWN, 0, at);
            m_screen.PostInput(m_hWnd, WM_LBUTTONUP, 0, at);
            return true;
        }
        if (pObject == m_pWidget && pEvent->type() == QEvent::MouseButtonRelease) {
            auto* pMouse = static_cast<QMouseEvent*>(pEvent);
            if (pPush)
                pPush->setDown(false);
            // Let go outside the button: no click.
            if (pMouse->button() == Qt::LeftButton && !m_pWidget->rect().contains(pMouse->position().toPoint()))
                return true;
        }
        if (pObject == m_pWidget && pEvent->type() == QEvent::MouseButtonPress && pPush &&
            static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton)
            pPush->setDown(true);
        return CQtMirror::Filter(pObject, pEvent);
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pButton = dynamic_cast<CButton*>(Wnd());
        UINT kind = pButton ? pButton->GetButtonStyle() : UINT(BS_PUSHBUTTON);
        if (kind == BS_GROUPBOX) {
            // A frame drawn around controls: the mouse goes through it to the control under it
            // (or the dialog), wherever it lies in the template's order, and it is drawn beneath them.
            auto* pGroup = new CGroupFrame(pParent);
            pGroup->setAttribute(Qt::WA_TransparentForMouseEvents);
            pGroup->lower();
            return pGroup;
        }
        if (pButton && pButton->IsCheckBox()) {
            auto* pCheck = new QCheckBox(pParent);
            pCheck->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
            pCheck->setStyle(MarkTextStyle());
            return pCheck;
        }
        if (pButton && pButton->IsRadioButton()) {
            auto* pRadio = new QRadioButton(pParent);
            pRadio->setAutoExclusive(false);  // the layer keeps the group
            pRadio->setStyle(MarkTextStyle());
            return pRadio;
        }
        auto* pPush = new QPushButton(pParent);
        pPush->setAutoDefault(false);
        pPush->setDefault(kind == BS_DEFPUSHBUTTON);
        return pPush;
    }
};
}  // namespace

std::unique_ptr<CQtMirror> MakeButtonMirror(CQtScreen& screen, CWnd* pWnd)
{
    if (dynamic_cast<CButton*>(pWnd))
        return std::make_unique<CButtonMirror>(screen, pWnd);
    return nullptr;
}
