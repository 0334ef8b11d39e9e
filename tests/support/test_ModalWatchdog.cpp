// A modal window that nothing answers fails the test that opened it and is
// closed, so the test ends; a window that is answered, however long the
// answer works, is left alone.
#include "tests/support/ModalWatchdog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "tests/support/UserActions.h"

namespace {

using namespace std::chrono_literals;

// Kept short so the unanswered case ends quickly; the answered case waits three times this to
// outlast it.
constexpr auto Patience = 300ms;

std::unique_ptr<QDialog> MessageBox(const char* name, const char* text) {
  auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("FALAKIN"), QString::fromUtf8(text),
                                           QMessageBox::Ok);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// The OK button is the only push button, which the second test finds and clicks, and it accepts
// the dialog.
std::unique_ptr<QDialog> LabelledDialog(const char* name, const char* text) {
  auto dialog = std::make_unique<QDialog>();
  dialog->setObjectName(QString::fromLatin1(name));
  auto* layout = new QVBoxLayout(dialog.get());
  layout->addWidget(new QLabel(QString::fromUtf8(text)));
  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("btnOK"));
  QObject::connect(ok, &QPushButton::clicked, dialog.get(), &QDialog::accept);
  layout->addWidget(ok);
  return dialog;
}

// Each case makes a window from a name and a text; the first test looks for both in the failure
// message.
struct TWindowCase {
  const char* Kind;
  std::function<std::unique_ptr<QDialog>(const char*, const char*)> Make;
};
const TWindowCase WindowCases[] = {{"message box", MessageBox}, {"dialog with a label", LabelledDialog}};

// The failures recorded while `run` runs, kept from the test.
void KeepFailures(testing::TestPartResultArray& failures, const std::function<void()>& run) {
  // INTERCEPT_ONLY_CURRENT_THREAD collects this thread's failures in failures instead of failing
  // the running test, so the expected one can be checked.
  testing::ScopedFakeTestPartResultReporter reporter(
      testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
  run();
}

TEST(ModalWatchdog, AWindowNobodyAnswersFailsTheTestWithItsNameAndTextAndIsClosed) {
  modal_watchdog::TScopedPatience patience(Patience);
  for (const TWindowCase& c : WindowCases) {
    auto window = c.Make("boxSurprise", "the printer is not ready");
    int result = -1;
    QElapsedTimer waited;
    waited.start();
    testing::TestPartResultArray failures;
    // exec returns only once something other than the test closes the window.
    KeepFailures(failures, [&] { result = window->exec(); });
    EXPECT_GE(waited.elapsed(), Patience.count()) << c.Kind << ": closed before its patience ran out";
    // A dialog that is closed rather than answered comes back Rejected.
    EXPECT_EQ(result, QDialog::Rejected) << c.Kind;
    EXPECT_FALSE(window->isVisible()) << c.Kind;
    // Exactly one failure: a second would mean the window was reported twice.
    ASSERT_EQ(failures.size(), 1) << c.Kind;
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed()) << c.Kind;
    EXPECT_NE(message.find("boxSurprise"), std::string::npos) << c.Kind << ": " << message;
    EXPECT_NE(message.find("the printer is not ready"), std::string::npos) << c.Kind << ": " << message;
  }
}

// An answer that works for longer than the patience (a print, a nested
// computation) before it closes the window is no wait for a person.
TEST(ModalWatchdog, AWindowAnsweredAfterLongWorkIsLeftAlone) {
  modal_watchdog::TScopedPatience patience(Patience);
  for (const TWindowCase& c : WindowCases) {
    auto window = c.Make("boxExpected", "saved");
    int result = -1;
    testing::TestPartResultArray failures;
    KeepFailures(failures, [&] {
      AnswerModal(
          [&](QWidget* modal) {
            // Waits 900 ms, three times the patience, running events all the while, before it
            // clicks the OK button.
            QTest::qWait(static_cast<int>(3 * Patience.count()));
            Click(modal->findChild<QPushButton*>());
          },
          [&] { result = window->exec(); });
    });
    // No failure and an accepted result mean the watchdog left a window that had an answer alone.
    EXPECT_EQ(failures.size(), 0) << c.Kind;
    EXPECT_NE(result, QDialog::Rejected) << c.Kind;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform lets the windows show and take events with no display, unless the
  // environment chooses a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
