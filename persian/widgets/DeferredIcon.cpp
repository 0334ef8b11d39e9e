/*
 * Wraps a loading function in a QIcon whose engine calls it on the first request for painting,
 * pixmaps, sizes or null-ness, and hands that and every later request to the icon it returned. The
 * engine and each clone Qt makes of it hold one shared TDeferred, so the function runs once for
 * all copies of the icon.
 */
#include "persian/widgets/DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>
#include <optional>

namespace {

// The loaded icon is shared by the copies Qt makes of the engine.
struct TDeferred {
  std::function<QIcon()> Load;
  std::optional<QIcon> Icon;
  const QIcon& Get() {
    // An empty optional means not yet loaded; a loaded null QIcon still counts as loaded, so Load
    // is never called a second time.
    if (!Icon) Icon = Load();
    return *Icon;
  }
};

class TDeferredIconEngine : public QIconEngine {
 public:
  explicit TDeferredIconEngine(std::shared_ptr<TDeferred> icon) : icon_(std::move(icon)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon_->Get().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon_->Get().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon_->Get().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon_->Get().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon_->Get().availableSizes(mode, state);
  }
  // Asking whether the icon is null also loads it, because the answer depends on the pictures Load
  // returns.
  bool isNull() override { return icon_->Get().isNull(); }
  QString key() const override { return QStringLiteral("deferred"); }
  QIconEngine* clone() const override { return new TDeferredIconEngine(icon_); }

 private:
  std::shared_ptr<TDeferred> icon_;
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> load) {
  return QIcon(new TDeferredIconEngine(std::make_shared<TDeferred>(TDeferred{std::move(load), std::nullopt})));
}
