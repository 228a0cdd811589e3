#include "platform/qt/QtWindowSystem.h"

#include <QGuiApplication>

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
