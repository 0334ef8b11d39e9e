#pragma once
// The style's standard icons, read once per run: the style reads an icon's
// pictures from its resources, and from the icon theme, at every request, and
// the windows made at start-up ask for the same few many times.

#include <QIcon>
#include <QStyle>

class QWidget;

// `widget`'s style's icon; the application style's icons are kept.
QIcon StandardIcon(const QWidget* widget, QStyle::StandardPixmap icon);
