// ZEHKAN's entry: the application object, then the start-up and the loop.

#include "zehkan/Startup.h"
#include "zehkan/ZehkanApplication.h"

int main(int argc, char** argv) {
  zehkan::TZehkanApplication app(argc, argv);
  return zehkan::RunZehkan(app);
}
