// Plain windows, frames' client areas, views, pages and dialogs, the document area and windows
// of other classes.
#include <QFrame>
#include <QWidget>
#include <algorithm>
#include <string>

#include "platform/core/Dialog.h"
#include "platform/qt/QtMirror.h"
#include "platform/qt/QtMirrors.h"

namespace {
class CWindowMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QWidget(pParent);
        pWidget->setAutoFillBackground(true);
        return pWidget;
    }
};

class CDialogMirror : public CWindowMirror {
public:
    using CWindowMirror::CWindowMirror;

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QWidget(pParent);
        pWidget->setAutoFillBackground(true);
        CWnd* pWnd = Wnd();
        if (!pParent) {
            DWORD style = pWnd->GetStyle();
            Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
            if (style & WS_CAPTION)
                flags |= Qt::WindowTitleHint;
            else
                flags |= Qt::FramelessWindowHint;
            if (style & WS_SYSMENU)
                flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (style & WS_MINIMIZEBOX)
                flags |= Qt::WindowMinimizeButtonHint;
            if (style & WS_MAXIMIZEBOX)
                flags |= Qt::WindowMaximizeButtonHint;
            pWidget->setWindowFlags(flags);
            if (auto* pDialog = dynamic_cast<CDialog*>(pWnd); pDialog && pDialog->IsModal())
                pWidget->setWindowModality(Qt::ApplicationModal);
        }
        m_pWidget = pWidget;
        ApplyDialogFont();
        return pWidget;
    }
    void PlaceWidget(const CRect& rect) override
    {
        CQtMirror::PlaceWidget(rect);
        if (IsTopLevel() && !(Wnd()->GetStyle() & WS_THICKFRAME))
            m_pWidget->setFixedSize(std::max(0, rect.Width()), std::max(0, rect.Height()));
    }
};

// The main frame's document area, in the desktop's workspace colour.
class CDocumentAreaMirror : public CWindowMirror {
public:
    using CWindowMirror::CWindowMirror;

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pWidget = new QFrame(pParent);
        pWidget->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        pWidget->setAutoFillBackground(true);
        pWidget->setBackgroundRole(QPalette::Dark);
        return pWidget;
    }
};

class CCustomMirror : public CWindowMirror {
public:
    using CWindowMirror::CWindowMirror;

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pFrame = new QFrame(pParent);
        pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
        return pFrame;
    }
};
}  // namespace

std::unique_ptr<CQtMirror> MakeWindowMirror(CQtScreen& screen, CWnd* pWnd)
{
    if (dynamic_cast<CDialog*>(pWnd))
        return std::make_unique<CDialogMirror>(screen, pWnd);
    std::string kind = pWnd->GetClassName();
    if (kind == "MDIClient")
        return std::make_unique<CDocumentAreaMirror>(screen, pWnd);
    if (kind != "Window" && kind != "View" && kind != "FormView")
        return std::make_unique<CCustomMirror>(screen, pWnd);
    return std::make_unique<CWindowMirror>(screen, pWnd);
}
