// ZEHKAN's entry: the application object, then the start-up and the loop.

#include "persian/widgets/PersianApplication.h"
#include "zehkan/Startup.h"

int main(int argc, char** argv) {
  TPersianApplication app(argc, argv, QStringLiteral("ZEHKAN"));
  return zehkan::RunZehkan(app);
}
