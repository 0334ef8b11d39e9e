#pragma once
// The style of both programs: the platform's own, with push buttons that
// carry an icon and a caption laid out right under a right-to-left
// application. The stock label drawing places the caption by an alignment it
// has already turned for the direction, which the text drawing turns once
// more, so the caption lands on the far side of the button, away from its
// icon. Here the pair is centred as one: the caption, then the icon on its
// right when the button reads right to left.
// Its standard icons are read when first drawn, not when asked for: the
// windows built at start-up ask for many and show none of them yet.

#include <QProxyStyle>

class TPersianStyle : public QProxyStyle {
  Q_OBJECT
 public:
  using QProxyStyle::QProxyStyle;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
