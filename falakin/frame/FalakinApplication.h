#pragma once
// The application object of FALAKIN.

#include "persian/widgets/PersianApplication.h"

class TFalakinApplication : public TPersianApplication {
  Q_OBJECT
 public:
  TFalakinApplication(int& argc, char** argv);
};

// FALAKIN's words for the errors of its layers that no window catches: the
// one place where such an error gets its Persian message.
std::optional<QString> FalakinErrorText(const std::exception& error);
