/*
 * Checks that TFalakinApplication catches exceptions thrown by click and timer handlers, shows
 * each as one plain message and keeps the window and the message loop running.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "falakin/frame/FalakinApplication.h"
#include "persian/widgets/PlainMessage.h"
#include "platform/bde/DbErrors.h"

namespace {

TEST(FalakinApplicationTest, ErrorsOfHandlersAreShownAndTheWindowStaysOpen) {
  ASSERT_NE(qobject_cast<TFalakinApplication*>(qApp), nullptr);
  QStringList shown;
  // Messages are captured instead of shown; the old sink is restored at the end.
  const TPlainMessageSink previous = SetPlainMessageSink([&](const QString& text) { shown << text; });

  struct TCase {
    std::function<void()> fail;
    QString message;
  };
  const TCase cases[] = {
      {[] { throw std::runtime_error("Table is busy"); }, "Table is busy"},
      {[] { throw std::out_of_range("Grid coords [3,9] out of range"); }, "Grid coords [3,9] out of range"},
      {[] { throw 42; }, "Unknown error"},
      // The table layer's words never reach the person: FALAKIN words it.
      {[] { throw EFolderBusy("Data folder held"); },
       QString::fromUtf8("برنامه دیگری در حال ذخیره اطلاعات است؛ کمی بعد دوباره سعی کنید")},
  };
  QWidget window;
  auto* button = new QPushButton("Go", &window);
  window.show();
  int clicks = 0;
  for (const TCase& c : cases) {
    shown.clear();
    // Connected per case and disconnected after the click, so each click runs only that case's
    // failure; clicks reaching 4 proves every handler ran.
    const auto connection = QObject::connect(button, &QPushButton::clicked, [&] {
      ++clicks;
      c.fail();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QObject::disconnect(connection);
    EXPECT_EQ(shown, QStringList{c.message});
    EXPECT_TRUE(window.isVisible());
  }
  EXPECT_EQ(clicks, 4);

  // The message loop goes on after an error in a queued handler too.
  shown.clear();
  QTimer::singleShot(0, [] { throw std::runtime_error("late"); });
  // The throw at 0 ms comes first; exec returning 7 shows the loop survived it and reached the
  // exit call.
  QTimer::singleShot(10, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QCoreApplication::exec(), 7);
  EXPECT_EQ(shown, QStringList{"late"});
  SetPlainMessageSink(previous);
}

}  // namespace
