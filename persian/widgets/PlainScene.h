#pragma once
// The scene both programs' pictures are made of: a plain seen from a low
// hill (sky, sun, two ridges of mountains, fields in rows and a canal running
// towards the viewer), and a Persian title drawn over it.

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

inline const QColor kSceneWater(64, 150, 214);
inline const QColor kSceneTitle(18, 62, 110);

void PaintPlain(QPainter& p, const QRectF& r, bool withSun);

// Centred, right to left, with a light halo that keeps it readable over the sky.
void PaintTitle(QPainter& p, const QRectF& box, const QString& text, const QString& family, int pixelSize,
                const QColor& colour);
