/*
 * Edits Persian text that is held as Iran System bytes. Latin keys are mapped to Persian letters
 * through two parallel key tables. The validator refuses any character the Iran System code cannot
 * hold, and any text whose encoded length passes the byte limit. TnmEdit re-encodes the shown text
 * into FBytes on every change. SetText is the exception: it raises FSettingText around setText so
 * the caller's bytes are kept exactly.
 */
#include "platform/persianpack/nm_Edit.h"

#include <QKeyEvent>

#include "persian/text/FontMapping.h"
#include "persian/widgets/TextAlignment.h"

namespace {

// Key positions shared with the glyph edit: the n-th key of each row types
// the n-th letter.
constexpr char16_t kUnshiftedKeys[] = u"abcdefghijklmnopqrstuvwxyz`[];',\\";
// Index i of either key table selects kLetters[i].
constexpr char16_t kShiftedKeys[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ~{}:\"<|";
constexpr char16_t kLetters[] =
    u"\u0634\u0630\u0632\u06CC\u062B\u0628\u0644\u0627\u0647\u062A\u0646\u0645\u0626"
    u"\u062F\u062E\u062D\u0636\u0642\u0633\u0641\u0639\u0631\u0635\u0637\u063A\u0638"
    u"\u067E\u062C\u0686\u06A9\u06AF\u0648\u0698";
// The sizes include the terminating NUL, so all three tables have the same number of keys.
static_assert(std::size(kUnshiftedKeys) == std::size(kLetters));
static_assert(std::size(kShiftedKeys) == std::size(kLetters));

// An empty result means the text cannot be encoded; validate relies on this.
std::string IranSystemOf(const QString& logical) {
  return fromUnicode(logical.toUtf8().toStdString(), TextCode::IranSystem);
}

}  // namespace

QChar PersianLetterForLatinKey(QChar key) {
  // These two keys are checked before the tables, so they override whatever table position they
  // hold; 'H' also appears among the shifted keys.
  if (key == QLatin1Char('H')) return QChar(0x0622);
  if (key == QLatin1Char('_')) return QChar(0x0640);
  // The loop stops before the terminating NUL, so a null key never matches the tables' final zero.
  for (std::size_t i = 0; i + 1 < std::size(kLetters); ++i)
    if (key.unicode() == kUnshiftedKeys[i] || key.unicode() == kShiftedKeys[i]) return QChar(kLetters[i]);
  return {};
}

QValidator::State TIranSystemValidator::validate(QString& input, int&) const {
  // Each character is tested alone, so a single character that cannot be encoded makes Qt refuse
  // the whole edit.
  for (const QChar c : input)
    if (IranSystemOf(QString(c)).empty()) return Invalid;
  // The limit counts encoded bytes of the whole text, which need not equal its character count.
  if (MaxBytes > 0 && IranSystemOf(input).size() > static_cast<std::size_t>(MaxBytes)) return Invalid;
  return Acceptable;
}

TnmEdit::TnmEdit(QWidget* parent) : QLineEdit(parent), FValidator(new TIranSystemValidator(this)) {
  QFont f = font();
  f.setFamily(QStringLiteral("Iran System"));
  setFont(f);
  setLayoutDirection(Qt::RightToLeft);
  AlignText(this, Qt::AlignRight | Qt::AlignVCenter);
  setValidator(FValidator);
  // Every change of the shown text, typed or set, is held in Iran System;
  // SetText keeps its bytes exactly as given.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!FSettingText) FBytes = IranSystemOf(text);
  });
}

void TnmEdit::SetText(const std::string& bytes) {
  // The flag stops the textChanged handler from replacing the given bytes with a re-encoding of
  // the shown text; FBytes is set afterwards.
  FSettingText = true;
  setText(QString::fromUtf8(LogicalText(bytes, TextCode::IranSystem)));
  FSettingText = false;
  FBytes = bytes;
}

void TnmEdit::keyPressEvent(QKeyEvent* event) {
  // Shift is left out of the mask, so shifted keys still map and Ctrl+Shift+F also toggles.
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (mods == Qt::ControlModifier && event->key() == Qt::Key_F) {
    FFarsiMode = !FFarsiMode;
    event->accept();
    return;
  }
  // Only plain keys that produce exactly one character are remapped; anything else goes to
  // QLineEdit unchanged.
  if (FFarsiMode && mods == Qt::NoModifier && event->text().size() == 1) {
    const QChar letter = PersianLetterForLatinKey(event->text().at(0));
    if (!letter.isNull()) {
      // The copy keeps the key code, modifiers, auto-repeat and count and replaces only the text;
      // its accepted state is copied back.
      QKeyEvent mapped(event->type(), event->key(), event->modifiers(), QString(letter), event->isAutoRepeat(),
                       event->count());
      QLineEdit::keyPressEvent(&mapped);
      event->setAccepted(mapped.isAccepted());
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}
