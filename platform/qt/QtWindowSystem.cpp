#include "platform/qt/QtWindowSystem.h"

#include <QGuiApplication>
#include <QWindow>

#include "platform/qt/wayland/QtWayland.h"

bool CQtWindowSystem::OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool CQtWindowSystem::DrawsOwnTitleBar(ETopLevel kind)
{
    if (!OnWayland())
        return false;
    return kind != ETopLevel::MainWindow || !CQtWaylandTitleBar::CompositorDecorates();
}

bool CQtWindowSystem::Presented(const QWindow* pWindow)
{
    if (!OnWayland())
        return pWindow && pWindow->isExposed();
    return CQtWaylandInput::FrameShown(pWindow);
}
