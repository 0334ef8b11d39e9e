#pragma once
// The white raised panel that the splash and the About window are drawn on,
// and the pictures placed on it.

#include <QPixmap>
#include <QRect>
#include <functional>

class QFrame;
class QLabel;
class QWidget;

// Covers the whole of window, as the window's "Panel1".
QFrame* NewPicturePanel(QWidget* window);
QLabel* NewPicture(QWidget* panel, const char* objectName, const QRect& at, const QPixmap& picture);
// As above, for a window that may never be shown: the picture is painted
// when the label is first shown.
QLabel* NewPicture(QWidget* panel, const char* objectName, const QRect& at, std::function<QPixmap()> paint);
