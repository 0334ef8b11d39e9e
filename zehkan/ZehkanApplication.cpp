#include "zehkan/ZehkanApplication.h"

#include "platform/bde/DbErrors.h"

namespace zehkan {

TZehkanApplication::TZehkanApplication(int& argc, char** argv)
    : TPersianApplication(argc, argv, QStringLiteral("ZEHKAN"), ZehkanErrorText) {}

std::optional<QString> ZehkanErrorText(const std::exception& error) {
  // The data are sound; the person is to try again once the other program is
  // done.
  if (dynamic_cast<const EFolderBusy*>(&error)) return QString::fromUtf8(FolderBusyMessage);
  if (dynamic_cast<const ETableReplaced*>(&error)) return QString::fromUtf8(TableReplacedMessage);
  return std::nullopt;
}

}  // namespace zehkan
