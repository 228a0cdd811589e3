// Edit boxes: the layer keeps the text and the caret; the widget shows them (QtLineEdit.h).
#include <QPalette>
#include <QPlainTextEdit>
#include <string>

#include "platform/core/Edit.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtText.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/mirrors/QtMirrors.h"

namespace {
class CEditMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pEdit = dynamic_cast<CEdit*>(Wnd());
        if (!pEdit || !m_pWidget)
            return;
        m_bSyncing = TRUE;
        if (change == WndChange::Style)
            ShowReadOnly(m_pWidget, pEdit->IsReadOnly());
        if (auto* pLine = dynamic_cast<CLayerLineEdit*>(m_pWidget.data())) {
            if (change == WndChange::Style)
                pLine->setReadOnly(pEdit->IsReadOnly());
            if (change == WndChange::Text || change == WndChange::Selection)
                pLine->Show(pEdit->GetEditText());
        } else if (auto* pText = qobject_cast<QPlainTextEdit*>(m_pWidget.data())) {
            std::string text = pEdit->GetWindowText();
            if (change == WndChange::Text && FromQt(pText->toPlainText()) != text)
                pText->setPlainText(ToQt(text));
            if (change == WndChange::Style)
                pText->setReadOnly(pEdit->IsReadOnly());
        }
        m_bSyncing = FALSE;
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        // The left button is the widget's too: it places the caret and selects.
        return CQtMirror::Filter(pObject, pEvent) && !CLayerLineEdit::TakesMouse(pObject, pEvent);
    }

protected:
    // A read-only box is drawn on the dialog's face colour behind its text, as a native one is;
    // a box that may be typed into keeps the colour of the boxes a user types into.
    static void ShowReadOnly(QWidget* pBox, bool bReadOnly)
    {
        if (!bReadOnly) {
            pBox->setPalette(QPalette());
            return;
        }
        const QPalette inherited = pBox->parentWidget() ? pBox->parentWidget()->palette() : pBox->palette();
        QPalette palette;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, QPalette::Base, inherited.brush(group, QPalette::Window));
        pBox->setPalette(palette);
    }

    QWidget* CreateWidget(QWidget* pParent) override
    {
        DWORD style = Wnd()->GetStyle();
        if (style & ES_MULTILINE) {
            auto* pText = new QPlainTextEdit(pParent);
            pText->setAttribute(Qt::WA_InputMethodEnabled);
            return pText;
        }
        auto* pLine = new CLayerLineEdit(m_screen, m_hWnd, pParent);
        pLine->setAlignment((style & 0x3) == ES_CENTER  ? Qt::AlignHCenter
                            : (style & 0x3) == ES_RIGHT ? Qt::AlignRight
                                                        : Qt::AlignLeft);
        pLine->setFrame(true);
        return pLine;
    }
};
}  // namespace

std::unique_ptr<CQtMirror> MakeEditMirror(CQtScreen& screen, CWnd* pWnd)
{
    if (dynamic_cast<CEdit*>(pWnd))
        return std::make_unique<CEditMirror>(screen, pWnd);
    return nullptr;
}
