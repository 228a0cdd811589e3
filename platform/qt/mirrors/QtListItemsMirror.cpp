// List boxes and combo boxes, one mirror for both: the items and the selection follow the layer,
// and the user's choice goes to the layer, which selects.
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <string>

#include "platform/core/ComboBox.h"
#include "platform/core/ListBox.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/mirrors/QtMirrors.h"

namespace {
// A drop-down button as narrow as the one the templates were laid out for: the screen's own is
// wider and would hide the end of a short list's items ("4600KR" in 39 dialog units).
class CComboArrowStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* pOption, SubControl sub,
                         const QWidget* pWidget) const override
    {
        if (control != CC_ComboBox || !pOption || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, pOption, sub, pWidget);
        const QRect box = pOption->rect;
        const int arrow = 15;
        if (sub == SC_ComboBoxArrow)
            return QRect(box.right() - arrow + 1, box.top(), arrow, box.height());
        return QRect(box.left() + 2, box.top() + 2, box.width() - arrow - 4, box.height() - 4);
    }
};

QStyle* ComboArrowStyle()
{
    static QPointer<QStyle> s_pStyle;
    if (!s_pStyle) {
        s_pStyle = new CComboArrowStyle;
        s_pStyle->setParent(QCoreApplication::instance());  // goes with the application
    }
    return s_pStyle;
}

class CListItemsMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pItems = dynamic_cast<CListItemsWnd*>(Wnd());
        if (!pItems || !m_pWidget)
            return;
        m_bSyncing = TRUE;
        QSignalBlocker block(m_pWidget);
        if (change == WndChange::Items)
            SyncItems(pItems);
        if (change == WndChange::Items || change == WndChange::Selection) {
            if (QComboBox* pBox = Box()) {
                pBox->setCurrentIndex(pItems->GetCurSel());
            } else if (QListWidget* pList = List()) {
                pList->setCurrentRow(pItems->GetCurSel());
                if (pItems->GetCurSel() < 0)
                    pList->clearSelection();
            }
        }
        m_bSyncing = FALSE;
    }

    void PlaceWidget(const CRect& rect) override
    {
        if (!Box()) {
            CQtMirror::PlaceWidget(rect);
            return;
        }
        // The template's height includes the dropped list; the box itself is one line high.
        CRect r = rect;
        r.bottom = r.top + std::min(rect.Height(), std::max(m_pWidget->sizeHint().height(), 20));
        CQtMirror::PlaceWidget(r);
    }

    bool Filter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pItems = dynamic_cast<CListItemsWnd*>(Wnd());
        if (!pItems)
            return false;
        if (QComboBox* pBox = Box()) {
            auto* pFrom = qobject_cast<QWidget*>(pObject);
            if (!pFrom || pFrom->window() != m_pWidget->window())
                return false;
            if (pEvent->type() == QEvent::MouseButtonPress) {
                // The click focuses the box; Qt drops the list.
                auto* pMouse = static_cast<QMouseEvent*>(pEvent);
                PostMouse(WM_LBUTTONDOWN, pObject, pMouse->position(), pMouse->modifiers());
                return false;
            }
            if (pEvent->type() == QEvent::MouseButtonRelease)
                return false;
            if (pEvent->type() == QEvent::Wheel) {
                // Each notch of the wheel over the box chooses the item before or after, as Up
                // and Down do, from the choice the box has when the layer takes it.
                m_nWheel += static_cast<QWheelEvent*>(pEvent)->angleDelta().y();
                if (!pItems->IsWindowEnabled())
                    m_nWheel = 0;
                for (; m_nWheel >= 120; m_nWheel -= 120)
                    m_screen.PostInput(m_hWnd, WM_KEYDOWN, VK_UP, 0, 0);
                for (; m_nWheel <= -120; m_nWheel += 120)
                    m_screen.PostInput(m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0);
                return true;
            }
            if (pEvent->type() == QEvent::KeyPress) {
                auto* pKey = static_cast<QKeyEvent*>(pEvent);
                if (pKey->key() == Qt::Key_F4 || (pKey->key() == Qt::Key_Down && (pKey->modifiers() & Qt::AltModifier))) {
                    pBox->showPopup();
                    return true;
                }
            }
            if (pEvent->type() == QEvent::KeyPress) {
                // The keys that step the choice are this box's (the layer chooses); a typed
                // character goes as typing does, to the focus, which is the box.
                auto* pKey = static_cast<QKeyEvent*>(pEvent);
                static const std::pair<int, UINT> kSteps[] = {{Qt::Key_Up, VK_UP},     {Qt::Key_Down, VK_DOWN},
                                                              {Qt::Key_Left, VK_LEFT}, {Qt::Key_Right, VK_RIGHT},
                                                              {Qt::Key_Home, VK_HOME}, {Qt::Key_End, VK_END}};
                for (const auto& [key, vk] : kSteps) {
                    if (pKey->key() == key && !(pKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                        m_screen.PostInput(m_hWnd, WM_KEYDOWN, vk, 0, CQtScreen::KeyStateOf(pKey->modifiers()));
                        return true;
                    }
                }
            }
            return CQtMirror::Filter(pObject, pEvent);
        } else if (QListWidget* pList = List()) {
            QScrollBar* pBar = pList->verticalScrollBar();
            if (pObject == pBar || (pObject && pObject->parent() == pBar) || pEvent->type() == QEvent::Wheel)
                return false;
            if (pObject == pList->viewport() && pEvent->type() == QEvent::MouseButtonPress) {
                auto* pMouse = static_cast<QMouseEvent*>(pEvent);
                bool taken = CQtMirror::Filter(pObject, pEvent);
                int row = pList->indexAt(pMouse->position().toPoint()).row();
                if (row >= 0 && row != pItems->GetCurSel())
                    m_screen.PostInput(m_hWnd, WM_INPUT_SELECT, WPARAM(row));
                return taken;
            }
        } else {
            return false;
        }
        if (pEvent->type() == QEvent::KeyPress) {
            // Up and Down choose the item next to the list's selection.
            auto* pKey = static_cast<QKeyEvent*>(pEvent);
            int step = pKey->key() == Qt::Key_Down ? 1 : pKey->key() == Qt::Key_Up ? -1 : 0;
            // A list with no selection starts at its first item.
            int next = std::max(0, pItems->GetCurSel() + step);
            if (step && next >= 0 && next < pItems->GetCount() && next != pItems->GetCurSel()) {
                CQtMirror::Filter(pObject, pEvent);
                m_screen.PostInput(m_hWnd, WM_INPUT_SELECT, WPARAM(next));
                return true;
            }
        }
        return CQtMirror::Filter(pObject, pEvent);
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        if (!dynamic_cast<CComboBox*>(Wnd())) {
            auto* pList = new QListWidget(pParent);
            pList->setSelectionMode(QAbstractItemView::SingleSelection);
            pList->setFocusPolicy(Qt::NoFocus);
            return pList;
        }
        auto* pBox = new QComboBox(pParent);
        pBox->setStyle(ComboArrowStyle());
        QObject::connect(pBox, &QComboBox::activated, pBox, [this](int index) {
            if (m_bSyncing || !Wnd())
                return;
            m_screen.PostInput(m_hWnd, WM_INPUT_SELECT, WPARAM(index));
            Sync(WndChange::Selection);  // the layer selects, the box follows
        });
        return pBox;
    }

private:
    int m_nWheel = 0;  // the wheel's turn not yet a whole notch
    // The serial of the layer's last change of the items that the widget shows (once it shows
    // any): the widget follows the next change alone, so that a list filled item by item (or
    // many items at once) takes each item once, not all of them again for every change.
    bool m_bItemsShown = false;
    unsigned m_nItemsShown = 0;

    void SyncItems(CListItemsWnd* pItems)
    {
        using Change = CListItemsWnd::ItemsChange;
        const Change& change = pItems->LastItemsChange();
        const int nShown = Box() ? Box()->count() : List() ? List()->count() : 0;
        const bool bNext = m_bItemsShown && change.nSerial == m_nItemsShown + 1;
        if (bNext && change.nKind == Change::Inserted && change.nCount > 0 &&
            nShown + change.nCount == pItems->GetCount() && change.nIndex >= 0 && change.nIndex <= nShown) {
            // The items put, in one insertion of the widget's model.
            QStringList texts;
            texts.reserve(change.nCount);
            for (int i = change.nIndex; i < change.nIndex + change.nCount; ++i)
                texts << ToQt(ItemText(pItems, i));
            if (QComboBox* pBox = Box())
                pBox->insertItems(change.nIndex, texts);
            else if (QListWidget* pList = List())
                pList->insertItems(change.nIndex, texts);
        } else if (bNext && change.nKind == Change::Deleted && nShown == pItems->GetCount() + 1 &&
                   change.nIndex >= 0 && change.nIndex < nShown) {
            if (QComboBox* pBox = Box())
                pBox->removeItem(change.nIndex);
            else if (QListWidget* pList = List())
                delete pList->takeItem(change.nIndex);
        } else {
            // Any other change, or one after a change the widget did not follow: all anew.
            QStringList texts;
            for (int i = 0; i < pItems->GetCount(); ++i)
                texts << ToQt(ItemText(pItems, i));
            if (QComboBox* pBox = Box()) {
                pBox->clear();
                pBox->addItems(texts);
            } else if (QListWidget* pList = List()) {
                pList->clear();
                pList->addItems(texts);
            }
        }
        m_bItemsShown = true;
        m_nItemsShown = change.nSerial;
    }
    QComboBox* Box() const { return qobject_cast<QComboBox*>(m_pWidget.data()); }
    QListWidget* List() const { return qobject_cast<QListWidget*>(m_pWidget.data()); }
    // Each control names its item texts its own way.
    static std::string ItemText(CListItemsWnd* pItems, int nIndex)
    {
        if (auto* pCombo = dynamic_cast<CComboBox*>(pItems))
            return pCombo->GetLBText(nIndex);
        return static_cast<CListBox*>(pItems)->GetText(nIndex);
    }
};
}  // namespace

std::unique_ptr<CQtMirror> MakeListItemsMirror(CQtScreen& screen, CWnd* pWnd)
{
    if (dynamic_cast<CComboBox*>(pWnd) || dynamic_cast<CListBox*>(pWnd))
        return std::make_unique<CListItemsMirror>(screen, pWnd);
    return nullptr;
}
