#pragma once
// The program's own pictures, drawn at run time: a plain under a mountain
// range, a canal and green fields, with the program's name.

#include <QPixmap>
#include <QSize>

QPixmap MainPicture(QSize size);
QPixmap SplashPicture(QSize size);
QPixmap AboutBanner(QSize size);
QPixmap AboutPicture(QSize size);
// The small plain beside a computing window's heading.
QPixmap HeadingPicture(QSize size);
// The small marker beside each entry of the help index.
QPixmap BulletPicture();
