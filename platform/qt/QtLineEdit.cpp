/*
 * Shows the text and selection of a layer edit box in a Qt line edit and turns what the user does
 * to the widget into messages for that box. Show copies the layer's state into the widget. The
 * mouse handlers let Qt move the caret first, then ReportSelection posts the new selection; the
 * context menu and drops post messages as well and leave the widget's text alone. The layer counts
 * in GBK bytes and Qt in characters, so positions are converted on every crossing.
 */
#include "platform/qt/QtLineEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <iterator>
#include <vector>
#include <cstdlib>

#include "platform/core/Edit.h"
#include "platform/core/MessageBox.h"
#include "platform/grid/InPlaceEdit.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"

// A null window or one of another kind gives nullptr, so callers also use this to ask whether a
// window edits text at all.
const CEditText* EditTextOf(const CWnd* pWnd)
{
    if (auto* pEdit = dynamic_cast<const CEdit*>(pWnd))
        return &pEdit->GetEditText();
    if (auto* pCell = dynamic_cast<const CInPlaceEdit*>(pWnd))
        return &pCell->GetEditText();
    return nullptr;
}

bool GbkHolds(const QString& text)
{
    // A character that GBK lacks does not survive the way there and back, so the texts differ.
    // Empty text passes.
    return ToQt(FromQt(text)) == text;
}

CLayerLineEdit::CLayerLineEdit(CQtScreen& screen, HWND hWnd, QWidget* pParent)
    : QLineEdit(pParent), m_screen(screen), m_hWnd(hWnd)
{
    setAttribute(Qt::WA_InputMethodEnabled);
    // Qt's own dragging of selected text would change the widget's text without the layer; with it
    // off, a press on the selection starts a new one.
    setDragEnabled(false);
    setAcceptDrops(true);
}

const CEditText* CLayerLineEdit::Model() const
{
    return EditTextOf(CWnd::FromHandle(m_hWnd));
}

int CLayerLineEdit::BytesOf(int nChars) const
{
    // With one ASCII letter followed by one Chinese character, nChars 2 gives 3 bytes.
    return int(FromQt(text().left(nChars)).size());
}

void CLayerLineEdit::Show(const CEditText& edit)
{
    // While this is set, ReportSelection posts nothing, so the layer's own selection is not sent
    // back to it as input.
    m_bShowing = true;
    const std::string& gbk = edit.GetText();
    // Setting the text moves Qt's caret and drops its selection, so it is done only when the bytes
    // differ.
    if (FromQt(text()) != gbk)
        setText(ToQt(gbk));
    const int anchor = QtLengthOfGbkPrefix(gbk, edit.GetAnchor());
    const int caret = QtLengthOfGbkPrefix(gbk, edit.GetCaret());
    if (anchor == caret) {
        if (hasSelectedText() || cursorPosition() != caret)
            setCursorPosition(caret);
    } else {
        const int start = std::min(anchor, caret);
        // The caret is compared too, since the same range can have it at either end. Anchor 5 and
        // caret 2 call setSelection(5, -3), which selects 2 to 5 and leaves the caret at 2.
        if (selectionStart() != start || selectionLength() != std::abs(caret - anchor) || cursorPosition() != caret)
            setSelection(anchor, caret - anchor);
    }
    m_nShownAnchor = edit.GetAnchor();
    m_nShownCaret = edit.GetCaret();
    m_bShowing = false;
}

void CLayerLineEdit::ReportSelection()
{
    if (m_bShowing)
        return;
    const int caretChars = cursorPosition();
    int anchorChars = caretChars;
    // Qt tells only the range and the caret, so the anchor is the end where the caret is not:
    // range 2 to 5 with the caret at 2 gives anchor 5.
    if (hasSelectedText())
        anchorChars = selectionStart() == caretChars ? selectionEnd() : selectionStart();
    const int anchor = BytesOf(anchorChars);
    const int caret = BytesOf(caretChars);
    if (anchor == m_nShownAnchor && caret == m_nShownCaret)
        return;
    // Noted at once, without waiting for the layer to call Show, so that further pointer moves
    // over the same character post nothing more.
    m_nShownAnchor = anchor;
    m_nShownCaret = caret;
    m_screen.PostInput(m_hWnd, EM_SETSEL, WPARAM(anchor), LPARAM(caret));
}

bool CLayerLineEdit::TakesMouse(QObject* pObject, const QEvent* pEvent)
{
    if (!dynamic_cast<CLayerLineEdit*>(pObject))
        return false;
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return static_cast<const QMouseEvent*>(pEvent)->button() == Qt::LeftButton;
    case QEvent::MouseMove:
        // A move has no button of its own; the buttons held during it tell whether it is a drag.
        return (static_cast<const QMouseEvent*>(pEvent)->buttons() & Qt::LeftButton) != 0;
    default:
        return false;
    }
}

void CLayerLineEdit::mousePressEvent(QMouseEvent* pEvent)
{
    // Qt has to place the caret before ReportSelection reads it; the other mouse handlers keep the
    // same order.
    QLineEdit::mousePressEvent(pEvent);
    ReportSelection();
}

void CLayerLineEdit::mouseMoveEvent(QMouseEvent* pEvent)
{
    QLineEdit::mouseMoveEvent(pEvent);
    ReportSelection();
}

void CLayerLineEdit::mouseReleaseEvent(QMouseEvent* pEvent)
{
    // The left button's release offers the selection to other programs' middle button, as X11
    // programs do; the middle button never reaches the widget (it would paste by itself).
    QLineEdit::mouseReleaseEvent(pEvent);
    ReportSelection();
}

void CLayerLineEdit::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QLineEdit::mouseDoubleClickEvent(pEvent);
    ReportSelection();
}

void CLayerLineEdit::contextMenuEvent(QContextMenuEvent* pEvent)
{
    const CEditText* pModel = Model();
    if (!pModel)
        return;
    const bool readOnly = pModel->GetRules().bReadOnly;
    const bool selected = pModel->GetSelStart() != pModel->GetSelEnd();
    const QMimeData* pClip = QGuiApplication::clipboard()->mimeData();
    const bool clipText = pClip && pClip->hasText() && !pClip->text().isEmpty();
    const bool allSelected = pModel->GetSelStart() == 0 && pModel->GetSelEnd() == int(pModel->GetText().size());
    // Qt's own menu, in the program's language; its commands act on the layer's box, never on
    // the widget.
    QMenu* pMenu = createStandardContextMenu();
    // popup returns while the menu is still open, so the menu has to delete itself when it closes.
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    const HWND hWnd = m_hWnd;
    CQtScreen* pScreen = &m_screen;
    // The menu's commands in Qt's order; older Qt versions leave them unnamed.
    static const char* const kWritable[] = {"edit-undo", "edit-redo", "edit-cut", "edit-copy",
                                            "edit-paste", "edit-delete", "select-all"};
    static const char* const kReadOnly[] = {"edit-copy", "select-all"};
    std::vector<QAction*> commands;
    for (QAction* pAction : pMenu->actions()) {
        if (!pAction->isSeparator() && !pAction->menu())
            commands.push_back(pAction);
    }
    // The widget's own read-only state picks the names, as Qt built the menu by it; the layer's
    // rules decide further down what is enabled. Commands beyond the list stay unnamed and are
    // hidden.
    const std::size_t nNames = isReadOnly() ? std::size(kReadOnly) : std::size(kWritable);
    for (std::size_t i = 0; i < commands.size() && i < nNames; ++i) {
        if (commands[i]->objectName().isEmpty())
            commands[i]->setObjectName(QLatin1String(isReadOnly() ? kReadOnly[i] : kWritable[i]));
    }
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->isSeparator())
            continue;
        const QString name = pAction->objectName();
        UINT message = 0;
        bool enabled = false;
        if (name == QLatin1String("edit-undo")) {
            message = WM_UNDO;
            enabled = !readOnly && pModel->CanUndo();
        } else if (name == QLatin1String("edit-cut")) {
            message = WM_CUT;
            enabled = !readOnly && selected;
        } else if (name == QLatin1String("edit-copy")) {
            message = WM_COPY;
            enabled = selected;
        } else if (name == QLatin1String("edit-paste")) {
            message = WM_PASTE;
            enabled = !readOnly && clipText;
        } else if (name == QLatin1String("edit-delete")) {
            message = WM_CLEAR;
            enabled = !readOnly && selected;
        } else if (name == QLatin1String("select-all")) {
            message = EM_SETSEL;
            enabled = !pModel->GetText().empty() && !allSelected;
        }
        // Qt's own action must be cut off before the new one is connected, or the widget would
        // change its text beside the layer's.
        QObject::disconnect(pAction, &QAction::triggered, nullptr, nullptr);
        if (!message) {
            pAction->setVisible(false);  // a native edit menu has no redo
            continue;
        }
        pAction->setEnabled(enabled);
        QObject::connect(pAction, &QAction::triggered, pMenu, [pScreen, hWnd, message] {
            // Start 0 and end -1 select the whole text, whatever its length is by the time the
            // message is handled.
            if (message == EM_SETSEL)
                pScreen->PostInput(hWnd, EM_SETSEL, 0, LPARAM(-1));
            else
                pScreen->PostInput(hWnd, message);
        });
    }
    pMenu->popup(pEvent->globalPos());
    pEvent->accept();
}

void CLayerLineEdit::dragEnterEvent(QDragEnterEvent* pEvent)
{
    dragMoveEvent(pEvent);
}

void CLayerLineEdit::dragMoveEvent(QDragMoveEvent* pEvent)
{
    // Text is taken where the box may change; the caret stays where the layer has it until the drop.
    const CEditText* pModel = Model();
    if (pModel && !pModel->GetRules().bReadOnly && pEvent->mimeData()->hasText()) {
        // Always a copy, even where the source proposes a move, so that the other program does not
        // delete its text.
        pEvent->setDropAction(Qt::CopyAction);
        pEvent->accept();
    } else {
        pEvent->ignore();
    }
}

void CLayerLineEdit::dropEvent(QDropEvent* pEvent)
{
    const QString dropped = pEvent->mimeData()->text();
    if (dropped.isEmpty() || !GbkHolds(dropped) || !Model()) {
        // Text that GBK cannot hold beeps; an empty drop or a box that is gone is refused
        // silently.
        if (!GbkHolds(dropped))
            MessageBeep(MB_OK);  // refused as a paste of it would be
        pEvent->ignore();
        return;
    }
    // The dropped text goes where it was let go, under the box's rules, as a paste would.
    const int at = BytesOf(cursorPositionAt(pEvent->position().toPoint()));
    // The caret must be posted before the text: it collapses any selection, so the drop is
    // inserted at its place and replaces nothing.
    m_screen.PostInput(m_hWnd, EM_SETSEL, WPARAM(at), LPARAM(at));
    m_screen.PostInput(m_hWnd, WM_INPUT_TEXT, KeepInputText(FromQt(dropped)));
    pEvent->setDropAction(Qt::CopyAction);
    pEvent->accept();
}
