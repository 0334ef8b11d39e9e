#include "tests/support/CopiedAtStep.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

// The folder being copied; empty when nothing copies.
std::string copied;
std::vector<TFolderMoment>* moments = nullptr;

void TakeMoment() {
  if (copied.empty() || !moments) return;
  const std::string folder = copied;
  copied.clear();  // what the copy itself calls is no step
  TFolderMoment now;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* e = ::readdir(dir)) {
      const std::string path = folder + "/" + e->d_name;
      struct stat st {};
      // Skips ".", "..", sub-folders and any name that went between readdir and stat.
      if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      std::ifstream in(path, std::ios::binary);
      now[e->d_name].assign(std::istreambuf_iterator<char>(in), {});
    }
    ::closedir(dir);
  }
  // A step that leaves the folder as it was, such as a write to a file elsewhere, adds no moment.
  if (moments->empty() || moments->back() != now) moments->push_back(std::move(now));
  // Set again so that the next step copies.
  copied = folder;
}

template <typename F>
F Next(F, const char* name) {
  // The first argument only gives F its type; RTLD_NEXT finds the next definition of the name
  // after this one, the library's.
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// The call between a copy before it and a copy after it.
template <typename TCall>
auto Copied(TCall&& call) {
  TakeMoment();
  const auto r = call();
  TakeMoment();
  return r;
}

}  // namespace

extern "C" {

ssize_t pwrite(int fd, const void* data, size_t n, off_t at) {
  // Looked up once, on the first call.
  static const auto next = Next(&pwrite, "pwrite");
  return Copied([&] { return next(fd, data, n, at); });
}

ssize_t pwrite64(int fd, const void* data, size_t n, off64_t at) {
  static const auto next = Next(&pwrite64, "pwrite64");
  return Copied([&] { return next(fd, data, n, at); });
}

int ftruncate(int fd, off_t n) noexcept {
  static const auto next = Next(&ftruncate, "ftruncate");
  return Copied([&] { return next(fd, n); });
}

int ftruncate64(int fd, off64_t n) noexcept {
  static const auto next = Next(&ftruncate64, "ftruncate64");
  return Copied([&] { return next(fd, n); });
}

int fdatasync(int fd) {
  static const auto next = Next(&fdatasync, "fdatasync");
  return Copied([&] { return next(fd); });
}

int fsync(int fd) {
  static const auto next = Next(&fsync, "fsync");
  return Copied([&] { return next(fd); });
}

int link(const char* from, const char* to) noexcept {
  static const auto next = Next(&link, "link");
  return Copied([&] { return next(from, to); });
}

int unlink(const char* path) noexcept {
  static const auto next = Next(&unlink, "unlink");
  return Copied([&] { return next(path); });
}

int rename(const char* from, const char* to) noexcept {
  static const auto next = Next(&rename, "rename");
  return Copied([&] { return next(from, to); });
}

}  // extern "C"

std::vector<TFolderMoment> CopiedAtEveryStep(const std::string& folder, const std::function<void()>& work) {
  std::vector<TFolderMoment> taken;
  moments = &taken;
  copied = folder;
  TakeMoment();
  try {
    work();
  } catch (...) {
    // Cleared before the rethrow, so that calls after a failed work copy nothing.
    copied.clear();
    moments = nullptr;
    throw;
  }
  TakeMoment();
  copied.clear();
  moments = nullptr;
  return taken;
}
