// falakin-data create DIR [--zehkan] [--demo]
// Makes DIR/Data with every table of FALAKIN (or of ZEHKAN), empty or with
// demo content, and DIR/settings.ini with the table passwords.

#include <cstring>
#include <iostream>
#include <string>

#include "falakin/data/FalakinDataFolder.h"
#include "zehkan/ZehkanDataFolder.h"

namespace {

int Usage() {
  std::cerr << "usage: falakin-data create DIR [--zehkan] [--demo]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::strcmp(argv[1], "create") != 0) return Usage();
  const std::string dir = argv[2];
  bool zehkanFolder = false, demo = false;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--zehkan") == 0)
      zehkanFolder = true;
    else if (std::strcmp(argv[i], "--demo") == 0)
      demo = true;
    else
      return Usage();
  }
  try {
    if (zehkanFolder)
      zehkan::CreateZehkanDataFolder(dir, demo);
    else
      CreateFalakinDataFolder(dir, demo);
  } catch (const std::exception& e) {
    std::cerr << "falakin-data: " << e.what() << "\n";
    return 1;
  }
  std::cout << "falakin-data: " << (zehkanFolder ? "ZEHKAN" : "FALAKIN") << (demo ? " demo" : " empty")
            << " Data folder made in " << dir << "\n";
  return 0;
}
