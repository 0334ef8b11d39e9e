#include "falakin/frame/FalakinApplication.h"

TFalakinApplication::TFalakinApplication(int& argc, char** argv)
    : TPersianApplication(argc, argv, QStringLiteral("FALAKIN")) {}
