#pragma once
// The widget of an edit box and of the grid's cell editor. The layer keeps the text, the caret and
// the selection (CEditText) and applies its rules to every change; the widget shows them. What the
// widget does well it does itself, and reports to the layer in the order the user gave it: the
// caret and the selection by the mouse (a click, a drag, a double or triple click, Shift with a
// click), the edit menu (whose commands go to the layer as the messages a native menu sends) and
// dropped text. Keys and input-method text reach the layer as input messages (the mirrors' filter).
#include <QLineEdit>

#include "platform/core/EditText.h"
#include "platform/core/Wnd.h"

class CQtScreen;

class CLayerLineEdit : public QLineEdit {
public:
    CLayerLineEdit(CQtScreen& screen, HWND hWnd, QWidget* pParent);
    // Shows the layer's text, anchor and caret (the layer's change, not the user's).
    void Show(const CEditText& edit);
    // Whether the mirror's filter lets the widget have the mouse event too (the left button).
    static bool TakesMouse(QObject* pObject, const QEvent* pEvent);

protected:
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    // The caret and selection the mouse made, to the layer.
    void ReportSelection();
    const CEditText* Model() const;
    int BytesOf(int nChars) const;

    CQtScreen& m_screen;
    HWND m_hWnd;
    bool m_bShowing = false;
    int m_nShownAnchor = 0;  // bytes, as last shown or reported
    int m_nShownCaret = 0;
};

// The layer's edit model of an edit box or a cell editor, or nullptr.
const CEditText* EditTextOf(const CWnd* pWnd);
// Whether GBK holds every character of text.
bool GbkHolds(const QString& text);
