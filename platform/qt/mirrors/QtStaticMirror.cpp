// Static texts, lines and pictures.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <algorithm>
#include <utility>

#include "platform/core/Bitmap.h"
#include "platform/core/Cursor.h"
#include "platform/core/Dialog.h"
#include "platform/core/Static.h"
#include "platform/qt/QtImages.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/mirrors/QtMirrors.h"

namespace {
// Set on a static's label: whether it is a blank stand-in now.
constexpr char kBlankProperty[] = "parvitune_blank";

BOOL IsBlank(const QObject* pLabel)
{
    return pLabel->property(kBlankProperty).toBool();
}

// A static's label as the accessibility of the screen (a screen reader) has it: its text or
// picture, and nothing while it is a blank stand-in, which is invisible there as it is to the eye.
class CStaticAccessible : public QAccessibleWidget {
public:
    explicit CStaticAccessible(QLabel* pLabel) : QAccessibleWidget(pLabel, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        const auto* pLabel = static_cast<const QLabel*>(widget());
        return pLabel->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (IsBlank(widget()))
            state.invisible = true;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* pLabel = static_cast<const QLabel*>(widget());
        if (IsBlank(pLabel))
            return {};
        if (t != QAccessible::Name || !pLabel->accessibleName().isEmpty())
            return QAccessibleWidget::text(t);
        if (pLabel->textFormat() != Qt::RichText)
            return pLabel->text();
        QTextDocument document;
        document.setHtml(pLabel->text());
        return document.toPlainText();
    }
};

QAccessibleInterface* StaticAccessible(const QString& className, QObject* pObject)
{
    auto* pLabel = qobject_cast<QLabel*>(pObject);
    if (className != QLatin1String("QLabel") || !pLabel || !pLabel->property(kBlankProperty).isValid())
        return nullptr;
    return new CStaticAccessible(pLabel);
}

// A static's label. A face whose ascent is taller than its em (room for marks above capitals,
// which the program's texts do not have) sets a text's first line lower than a template's line
// leaves room for, down onto what lies under the static (a group box's line): a plain text starts
// that much higher, its glyphs where a face of the em's ascent puts them.
class CStaticLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* pEvent) override
    {
        const int em = font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
        const int above = std::max(0, fontMetrics().ascent() - em);
        if (!above || textFormat() != Qt::PlainText || text().isEmpty() || frameWidth() != 0 ||
            !(alignment() & Qt::AlignTop)) {
            QLabel::paintEvent(pEvent);
            return;
        }
        // As the label draws a plain text, from higher up.
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        int flags = int(QStyle::visualAlignment(layoutDirection(), alignment()));
        if (wordWrap())
            flags |= Qt::TextWordWrap;
        const QRect rect = contentsRect().adjusted(margin(), margin() - above, -margin(), -margin());
        style()->drawItemText(&painter, rect, flags, option.palette, isEnabled(), text(), foregroundRole());
    }
};

class CStaticMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pStatic = dynamic_cast<CStatic*>(Wnd());
        auto* pLabel = qobject_cast<QLabel*>(m_pWidget.data());
        if (!pStatic || !pLabel || m_bBlank)
            return;  // a blank stand-in takes what it shows when it is shown again
        if (std::exchange(m_bRefill, FALSE)) {
            ApplyFrame(*pLabel, pStatic->GetStyle());
            for (WndChange c : {WndChange::Style, WndChange::Text, WndChange::Image})
                ShowContent(*pStatic, *pLabel, c);
            return;
        }
        ShowContent(*pStatic, *pLabel, change);
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        // A window that follows the pointer hears that it has gone, as a captured window hears of
        // a move outside.
        CWnd* pWnd = Wnd();
        if (pEvent->type() == QEvent::Leave && pObject == m_pWidget && pWnd && (pWnd->GetStyle() & SS_NOTIFY))
            m_screen.PostInput(m_hWnd, WM_MOUSEMOVE, 0, POINTER_LEFT);
        return CQtMirror::Filter(pObject, pEvent);
    }

protected:
    // A static that was on the screen and is hidden stays on Qt's screen as a blank stand-in that
    // draws nothing and lets the pointer through to what lies under it; shown again, it takes its
    // text, picture, frame and colours. Qt asks the X server where the pointer is for every
    // control it shows in the window under the pointer, a round trip each: a window that shows and
    // hides its labels as it works (a monitor's panels taking up their stations) would wait on the
    // server for each.
    void ShowWidget(BOOL bVisible) override
    {
        auto* pLabel = qobject_cast<QLabel*>(m_pWidget.data());
        if (!pLabel || IsTopLevel() || (!m_bBlank && (bVisible || pLabel->isHidden()))) {
            CQtMirror::ShowWidget(bVisible);
            return;
        }
        if (bool(bVisible) == !m_bBlank)
            return;
        m_bBlank = !bVisible;
        pLabel->setAttribute(Qt::WA_TransparentForMouseEvents, m_bBlank);
        pLabel->setProperty(kBlankProperty, bool(m_bBlank));
        if (QAccessible::isActive()) {
            QAccessible::State changed;
            changed.invisible = true;
            QAccessibleStateChangeEvent event(pLabel, changed);
            QAccessible::updateAccessibility(&event);
        }
        if (m_bBlank) {
            pLabel->clear();
            pLabel->setFrameStyle(QFrame::NoFrame);
            pLabel->setAutoFillBackground(false);
            pLabel->unsetCursor();
            return;
        }
        m_bRefill = TRUE;  // once the change that showed it is in step
    }

private:
    BOOL m_bBlank = FALSE;
    BOOL m_bRefill = FALSE;

    // What the static shows, for one change of the layer's window.
    void ShowContent(CStatic& wnd, QLabel& label, WndChange change)
    {
        DWORD kind = wnd.GetStyle() & 0x1F;
        if ((change == WndChange::Image || change == WndChange::Style) && (kind == SS_BITMAP || kind == SS_ICON)) {
            UINT id = BitmapResourceId(wnd.GetBitmap());
            label.setPixmap(id ? ImageFor(id) : QPixmap());
        } else if (change == WndChange::Text && kind != SS_BITMAP && kind != SS_ICON) {
            ShowText(&label, WithoutMnemonic(wnd.GetWindowText()));
        }
        if (change == WndChange::Style) {
            // Links follow the pointer (the window hears of its moves).
            label.setMouseTracking((wnd.GetStyle() & SS_NOTIFY) != 0);
            ApplyPointer(wnd, label);
        }
        if (change == WndChange::Style || change == WndChange::Text || change == WndChange::Paint)
            ApplyColours(wnd, label);
    }

    static void ApplyFrame(QLabel& label, DWORD style)
    {
        label.setFrameStyle((style & SS_SUNKEN) ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    }

    // The static's answer to the control-colour request: its text colour, underline and the
    // brush that fills its area.
    static void ApplyColours(CStatic& wnd, QLabel& label)
    {
        CCtlColorDC dc;
        HBRUSH hBrush = wnd.CtlColor(&dc, CTLCOLOR_STATIC);
        QFont font = label.font();
        font.setUnderline(dc.HasTextUnderline() != 0);
        label.setFont(font);
        QPalette palette = label.palette();
        if (dc.HasTextColor()) {
            palette.setColor(QPalette::WindowText, ColourOf(dc.GetTextColor()));
            label.setForegroundRole(QPalette::WindowText);
        }
        if (hBrush && hBrush->IsCreated()) {
            palette.setColor(QPalette::Window, ColourOf(hBrush->GetColour()));
            label.setBackgroundRole(QPalette::Window);
        }
        label.setPalette(palette);
        label.setAutoFillBackground(hBrush && hBrush->IsCreated());
    }

    // The pointer the window asks for over itself. The program's one pointer resource is the
    // link's hand: the screen shows its own pointing hand for it.
    static void ApplyPointer(CStatic& wnd, QLabel& label)
    {
        HCURSOR hBefore = SetCursor(nullptr);
        BOOL bSet = BOOL(wnd.SendMessage(WM_SETCURSOR, WPARAM(wnd.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        HCURSOR hAsked = SetCursor(hBefore);
        if (bSet && hAsked)
            label.setCursor(Qt::PointingHandCursor);
        else
            label.unsetCursor();
    }

protected:
    // Lines broken by line feeds follow each other at the height a template gives a line of its
    // dialog's font (8 dialog units), as where the templates were laid out; the screen's Chinese
    // face is taller, and a text of many lines would lose its last ones.
    void ShowText(QLabel* pLabel, const QString& text)
    {
        auto* pDialog = dynamic_cast<CDialog*>(Wnd()->GetParent());
        if (!pDialog || !text.contains(QLatin1Char('\n'))) {
            pLabel->setTextFormat(Qt::PlainText);
            pLabel->setText(text);
            return;
        }
        const int pitch = GetDialogBaseUnits(pDialog->GetFontName(), pDialog->GetFontSize()).cy;
        const QString line = QStringLiteral("<p style=\"margin:0; white-space:pre-wrap; line-height:%1px; "
                                            "-qt-line-height-type:fixed\">").arg(pitch);
        QString html;
        for (const QString& part : text.split(QLatin1Char('\n')))
            html += line + part.toHtmlEscaped() + QStringLiteral("</p>");
        pLabel->setTextFormat(Qt::RichText);
        pLabel->setText(html);
    }

    QWidget* CreateWidget(QWidget* pParent) override
    {
        DWORD style = Wnd()->GetStyle();
        DWORD kind = style & 0x1F;
        if (kind == SS_ETCHEDHORZ) {
            auto* pLine = new QFrame(pParent);
            pLine->setFrameShape(QFrame::HLine);
            pLine->setFrameShadow(QFrame::Sunken);
            return pLine;
        }
        auto* pLabel = new CStaticLabel(pParent);
        pLabel->setProperty(kBlankProperty, false);
        pLabel->setTextFormat(Qt::PlainText);
        if (kind == SS_CENTER)
            pLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        else if (kind == SS_RIGHT)
            pLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
        else if (kind == SS_BITMAP || kind == SS_ICON)
            pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        else
            pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (kind != SS_BITMAP && kind != SS_ICON)
            pLabel->setWordWrap(true);
        ApplyFrame(*pLabel, style);
        return pLabel;
    }
};
}  // namespace

std::unique_ptr<CQtMirror> MakeStaticMirror(CQtScreen& screen, CWnd* pWnd)
{
    if (dynamic_cast<CStatic*>(pWnd)) {
        // Before the first label: Qt asks the factory installed last first, and keeps what it made.
        static const bool bAccessible = (QAccessible::installFactory(StaticAccessible), true);
        (void)bAccessible;
        return std::make_unique<CStaticMirror>(screen, pWnd);
    }
    return nullptr;
}
