#include "platform/qt/QtWindowSystem.h"

#include <QGuiApplication>

bool CQtWindowSystem::OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool CQtWindowSystem::DrawsOwnTitleBar(ETopLevel kind)
{
    return kind != ETopLevel::MainWindow && OnWayland();
}
