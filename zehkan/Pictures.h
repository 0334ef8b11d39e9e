#pragma once
// ZEHKAN's own pictures, drawn at run time over the plain the two programs
// share: its main window, splash, about text and report emblem.

#include <QImage>
#include <QPixmap>
#include <QSize>

namespace zehkan {

QPixmap MainPicture(QSize size);
QPixmap SplashPicture(QSize size);
// The about text under a banner; as tall as the text needs at this width.
QPixmap AboutPicture(int width);
QImage ReportEmblem();

}  // namespace zehkan
