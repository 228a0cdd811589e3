#include "platform/qt/QtImages.h"

#include <QImage>
#include <QPainter>
#include <map>

#include "platform/core/Resources.h"

QPixmap ImageFor(UINT nResourceId)
{
    // Kept for the program's life (never destroyed after the application has gone).
    static auto& cache = *new std::map<UINT, QPixmap>;
    auto it = cache.find(nResourceId);
    if (it != cache.end())
        return it->second;
    QPixmap pixmap;
    if (const ImageTemplate* t = FindImageTemplate(nResourceId)) {
        QImage image(t->cx, t->cy, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int y = 0; y < t->cy; ++y) {
            const char* row = t->rows[y];
            for (int x = 0; x < t->cx && row[x]; ++x) {
                long c = ImagePaletteColour(row[x]);
                if (c >= 0)
                    image.setPixel(x, y, qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
            }
        }
        pixmap = QPixmap::fromImage(image);
    } else {
        // An image without artwork: a plain framed square, so that its place shows.
        pixmap = QPixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(QColor(96, 96, 96));
        painter.drawRect(1, 1, 13, 13);
    }
    cache[nResourceId] = pixmap;
    return pixmap;
}
