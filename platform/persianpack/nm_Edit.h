#pragma once
// The Persian control pack's edit: holds Iran System text. A person types
// with a Persian keyboard layout, or with Latin keys that stand for Persian
// letters by the glyph edit's key positions; Ctrl+F switches the Latin keys
// between Persian letters and themselves. MaxLength counts bytes of the Iran
// System text, which is what a table field holds.

#include <QLineEdit>
#include <QValidator>

#include <string>

// The Persian letter a Latin key stands for, or a null QChar when the key
// stands for none. Keys and their shifted forms give the same letter, except
// H, which gives alef with madda.
QChar PersianLetterForLatinKey(QChar key);

// Refuses text that the Iran System code cannot hold or whose Iran System
// form is longer than a byte limit (0: no limit).
class TIranSystemValidator : public QValidator {
 public:
  explicit TIranSystemValidator(QObject* parent = nullptr) : QValidator(parent) {}
  int MaxBytes = 0;
  State validate(QString& input, int& pos) const override;
};

class TnmEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TnmEdit(QWidget* parent = nullptr);

  // The text as Iran System bytes in display order.
  const std::string& Text() const { return FBytes; }
  void SetText(const std::string& bytes);
  void Clear() { SetText(std::string()); }

  // Bytes of Iran System text the edit takes; 0 means no limit.
  int MaxLength() const { return FValidator->MaxBytes; }
  void SetMaxLength(int bytes) { FValidator->MaxBytes = bytes; }

  // Latin keys type Persian letters while this is on (the default).
  bool FarsiMode() const { return FFarsiMode; }
  void SetFarsiMode(bool on) { FFarsiMode = on; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TIranSystemValidator* FValidator;
  std::string FBytes;
  bool FFarsiMode = true;
  bool FSettingText = false;
};
