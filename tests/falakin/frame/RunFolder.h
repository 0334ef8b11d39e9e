#pragma once
// A run folder as FALAKIN expects its current directory: Fonts with the six
// font files and, when asked, a Data folder with its settings.

#include <QString>
#include <memory>

class QTemporaryDir;

class TRunFolder {
 public:
  enum class TData { None, Empty, Demo };
  explicit TRunFolder(bool withFonts = true, TData data = TData::None);
  ~TRunFolder();

  QString Path() const;
  QString FontFile(const char* name) const { return Path() + "/Fonts/" + name; }

  // Makes the folder the current directory until this object goes.
  void Enter();

 private:
  // Registered fonts are read from their files when drawn, so a folder
  // stays on disk until the test program ends.
  QTemporaryDir* FDir;
  QString FPreviousDir;
};
