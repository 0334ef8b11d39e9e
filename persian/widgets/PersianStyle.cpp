/*
 * Draws push-button labels that carry both an icon and a caption by placing the two itself, and
 * passes every other control to the wrapped style. Standard icons come back as deferred icons that
 * ask the wrapped style only when first drawn. Each deferred icon keeps just the requested
 * direction and a guarded pointer to this style.
 */
#include "persian/widgets/PersianStyle.h"

#include "persian/widgets/DeferredIcon.h"
#include "persian/widgets/TextAlignment.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>

void TPersianStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const {
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  // Only a button label with both a non-null icon and non-empty text is laid out here; a text-only
  // or icon-only button keeps the stock drawing.
  if (element != CE_PushButtonLabel || !button || button->icon.isNull() || button->text.isEmpty()) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  QRect area = button->rect;
  // A pressed or checked button shifts its content by the style's button shift metrics, as the
  // stock drawing does.
  if (button->state & (State_On | State_Sunken))
    area.translate(proxy()->pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                   proxy()->pixelMetric(PM_ButtonShiftVertical, option, widget));
  const bool enabled = button->state & State_Enabled;
  // Disabled wins over everything; Active needs both focus and hover at once.
  const QIcon::Mode mode = !enabled                                                                ? QIcon::Disabled
                           : (button->state & State_HasFocus) && (button->state & State_MouseOver) ? QIcon::Active
                                                                                                   : QIcon::Normal;
  const QPixmap pixmap = button->icon.pixmap(button->iconSize, painter->device()->devicePixelRatio(), mode,
                                             button->state & State_On ? QIcon::On : QIcon::Off);
  // The pixmap is made at the device's pixel ratio, so its device-independent size is the space it
  // covers on the button.
  const QSize icon = pixmap.deviceIndependentSize().toSize();
  constexpr int Spacing = 4;
  const int textWidth = button->fontMetrics.horizontalAdvance(button->text);
  // Icon, spacing and caption are centred as one block: with area x 0 and width 100, an icon of 16
  // and a caption of 40, the block is 60 wide and starts at 20.
  const int left = area.x() + (area.width() - (icon.width() + Spacing + textWidth)) / 2;
  const bool rightToLeft = button->direction == Qt::RightToLeft;
  // Right to left the caption takes the block's left and the icon follows: in that example the
  // caption is at 20 and the icon at 64; left to right, the icon is at 20 and the caption at 40.
  const int iconX = rightToLeft ? left + textWidth + Spacing : left;
  const int textX = rightToLeft ? left : left + icon.width() + Spacing;
  painter->drawPixmap(iconX, area.y() + (area.height() - icon.height()) / 2, pixmap);
  // The text rectangle is exactly the caption's width, so its left alignment (passed through
  // AsSeen) keeps it at textX; the mnemonic flag keeps shortcut underlines.
  proxy()->drawItemText(painter, QRect(textX, area.y(), textWidth, area.height()),
                        AsSeen(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextShowMnemonic, button->palette, enabled,
                        button->text, QPalette::ButtonText);
}

QIcon TPersianStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget*) const {
  // Only the direction of the request is kept: the widget may be gone when
  // the icon is drawn, and the stock icons depend on nothing else of it.
  const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
  // The QPointer empties if the style is destroyed before the icon is drawn, and the icon then
  // comes back empty.
  return DeferredIcon([style = QPointer<const TPersianStyle>(this), icon, direction] {
    if (!style) return QIcon();
    QStyleOption request;
    request.direction = direction;
    // The qualified call skips this override, so the stock icon is not wrapped in a deferred icon
    // again.
    return style->QProxyStyle::standardIcon(icon, &request, nullptr);
  });
}
