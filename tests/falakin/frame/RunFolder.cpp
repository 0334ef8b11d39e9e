/*
 * Makes temporary run folders for frame tests, optionally filled with fonts by the install script
 * and with an empty or demo data folder, and switches the current directory into one until the
 * object is destroyed.
 */
#include "RunFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

#include "falakin/data/FalakinDataFolder.h"

namespace {
// Keeps every folder alive until static destruction at program exit.
std::vector<std::unique_ptr<QTemporaryDir>>& Folders() {
  static std::vector<std::unique_ptr<QTemporaryDir>> folders;
  return folders;
}
}  // namespace

TRunFolder::TRunFolder(bool withFonts, TData data) {
  Folders().push_back(std::make_unique<QTemporaryDir>());
  FDir = Folders().back().get();
  if (withFonts) {
    const int rc = QProcess::execute(QStringLiteral(FALAKIN_SOURCE_DIR "/scripts/install-fonts.sh"),
                                     {QStringLiteral("falakin"), Path() + QStringLiteral("/Fonts")});
    EXPECT_EQ(rc, 0) << "install-fonts.sh failed";
  }
  if (data != TData::None) CreateFalakinDataFolder(Path().toStdString(), data == TData::Demo);
}

TRunFolder::~TRunFolder() {
  if (!FPreviousDir.isEmpty()) QDir::setCurrent(FPreviousDir);
}

QString TRunFolder::Path() const { return FDir->path(); }

void TRunFolder::Enter() {
  // Only the first Enter records the old directory, so the destructor returns to it.
  if (FPreviousDir.isEmpty()) FPreviousDir = QDir::currentPath();
  QDir::setCurrent(Path());
}
