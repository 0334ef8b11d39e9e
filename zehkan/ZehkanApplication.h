#pragma once
// The application object of ZEHKAN.

#include "persian/widgets/PersianApplication.h"

namespace zehkan {

class TZehkanApplication : public TPersianApplication {
  Q_OBJECT
 public:
  TZehkanApplication(int& argc, char** argv);
};

// ZEHKAN's words for the errors of its layers that no window catches: the one
// place where such an error gets its Persian message.
std::optional<QString> ZehkanErrorText(const std::exception& error);

}  // namespace zehkan
