// The program's plain message box lays a Persian text right to left and a
// Latin one left to right, whatever the application's own direction.
#include "persian/widgets/PlainMessage.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QStyle>

#include "WidgetTestApp.h"
#include "tests/support/UserActions.h"

namespace {

// Name only labels the case in test names; Direction is what the box's own layoutDirection must
// be, and Side is the screen side the label's text must stand on once its alignment is resolved.
struct MessageCase {
  const char* Name;
  const char* Text;
  Qt::LayoutDirection Direction;
  Qt::Alignment Side;  // where the text stands on the screen
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.Name; }

class PlainMessage : public ::testing::TestWithParam<MessageCase> {
 protected:
  static void SetUpTestSuite() { WidgetTestApp(); }
};

TEST_P(PlainMessage, TheBoxLaysItsTextInTheTextsOwnDirection) {
  const MessageCase& c = GetParam();
  const QString text = QString::fromUtf8(c.Text);
  // Starts at LayoutDirectionAuto, which no case expects, so the direction check fails if the
  // handler never ran.
  Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
  Qt::Alignment side;
  QString shown;
  AnswerModal(
      [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        const QLabel* label = Find<QLabel>(box, "qt_msgbox_label");
        direction = box->layoutDirection();
        // visualAlignment turns a left or right flag into the screen side for the label's
        // direction (AlignLeft under RightToLeft comes back as AlignRight), and the mask drops the
        // vertical flags so only the side is compared.
        side = QStyle::visualAlignment(label->layoutDirection(), label->alignment()) & (Qt::AlignLeft | Qt::AlignRight);
        shown = label->text();
        // Accepting closes the modal box so that ShowPlainMessage returns; the values were copied
        // out first because the checks run after the box is gone.
        box->accept();
      },
      [&] { ShowPlainMessage(text); });
  EXPECT_EQ(shown, text);
  EXPECT_EQ(direction, c.Direction);
  EXPECT_EQ(side, c.Side);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlainMessage,
    ::testing::Values(MessageCase{"Persian",
                                  "پوشه داده‌ها را برنامه دیگری در دست دارد.",
                                  Qt::RightToLeft, Qt::AlignRight},
                      MessageCase{"Latin", "The Data folder cannot be read.", Qt::LeftToRight, Qt::AlignLeft}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
