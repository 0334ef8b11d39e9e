#include "falakin/frame/FalakinApplication.h"

#include "platform/bde/DbErrors.h"

TFalakinApplication::TFalakinApplication(int& argc, char** argv)
    : TPersianApplication(argc, argv, QStringLiteral("FALAKIN"), FalakinErrorText) {}

std::optional<QString> FalakinErrorText(const std::exception& error) {
  // The data are sound; the person is to try again once the other program is
  // done.
  if (dynamic_cast<const EFolderBusy*>(&error)) return QString::fromUtf8(FolderBusyMessage);
  if (dynamic_cast<const ETableReplaced*>(&error)) return QString::fromUtf8(TableReplacedMessage);
  if (dynamic_cast<const ERestoreError*>(&error)) return QString::fromUtf8(RestoreFailedMessage);
  return std::nullopt;
}
