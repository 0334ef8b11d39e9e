// An error that no ZEHKAN window catches reaches the person in ZEHKAN's own
// words where it has them, and the window stays open.
#include "zehkan/ZehkanApplication.h"

#include <gtest/gtest.h>
#include <QPushButton>

#include <functional>
#include <stdexcept>

#include "persian/widgets/PlainMessage.h"
#include "platform/bde/DbErrors.h"
#include "tests/support/UserActions.h"

namespace {

TEST(ZehkanApplication, AnErrorNoWindowCatchesIsShownInZehkansWords) {
  // The message mapping belongs to the application object that the test main creates, so a plain
  // QApplication would not do.
  ASSERT_NE(qobject_cast<zehkan::TZehkanApplication*>(qApp), nullptr);
  QStringList shown;
  // Messages are collected instead of shown; the previous sink is put back at the end.
  const TPlainMessageSink previous = SetPlainMessageSink([&](const QString& text) { shown << text; });
  struct TCase {
    std::function<void()> fail;
    QString message;
  };
  // A busy Data folder gets ZEHKAN's own Persian wording; any other exception is shown with its
  // own text.
  const TCase cases[] = {
      {[] { throw EFolderBusy("Data folder held"); },
       QString::fromUtf8("برنامه دیگری در حال ذخیره اطلاعات است؛ کمی بعد دوباره سعی کنید")},
      {[] { throw std::runtime_error("Table is busy"); }, "Table is busy"},
  };
  QWidget window;
  auto* button = new QPushButton("Go", &window);
  button->setObjectName("btnGo");
  ShowWindow(&window);
  for (const TCase& c : cases) {
    shown.clear();
    // The slot is connected for one click only, so each click throws just this case's error.
    const auto connection = QObject::connect(button, &QPushButton::clicked, c.fail);
    Click(&window, "btnGo");
    QObject::disconnect(connection);
    EXPECT_EQ(shown, QStringList{c.message});
    EXPECT_TRUE(window.isVisible());
  }
  SetPlainMessageSink(previous);
}

}  // namespace
