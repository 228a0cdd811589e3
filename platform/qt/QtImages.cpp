#include "platform/qt/QtImages.h"

#include <QPainter>

QPixmap ImageFor(UINT nResourceId)
{
    // An image without artwork of its own: a plain framed square, so that its place shows.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(96, 96, 96));
    painter.drawRect(1, 1, 13, 13);
    (void)nResourceId;
    return pixmap;
}
