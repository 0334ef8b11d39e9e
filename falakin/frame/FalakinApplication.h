#pragma once
// The application object of FALAKIN.

#include "persian/widgets/PersianApplication.h"

class TFalakinApplication : public TPersianApplication {
  Q_OBJECT
 public:
  TFalakinApplication(int& argc, char** argv);
};
