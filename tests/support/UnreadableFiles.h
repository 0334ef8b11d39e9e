#pragma once
// Names that are there but cannot be read as a file, as a restore, a sync
// tool or a hand at the shell may leave them; and a way to make a file's
// permission bits hold for a test that runs as root.

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

enum class TUnreadable { DanglingLink, Directory, LinkLoop, NoPermission };

inline const TUnreadable kEveryUnreadable[] = {TUnreadable::DanglingLink, TUnreadable::Directory, TUnreadable::LinkLoop,
                                               TUnreadable::NoPermission};

inline const char* UnreadableName(TUnreadable how) {
  switch (how) {
    case TUnreadable::DanglingLink: return "a link to nothing";
    case TUnreadable::Directory: return "a directory";
    case TUnreadable::LinkLoop: return "a loop of links";
    case TUnreadable::NoPermission: return "a file we may not read";
  }
  return "";
}

// Puts such a name at path, in place of whatever stood there. A file we may
// not read keeps what stood there, so only its permission stops a reader.
inline void PutUnreadable(const std::string& path, TUnreadable how) {
  namespace fs = std::filesystem;
  if (how == TUnreadable::NoPermission) {
    if (!fs::exists(path)) std::ofstream(path) << "a journal";
    fs::permissions(path, fs::perms::none);
    return;
  }
  fs::remove(path);
  switch (how) {
    case TUnreadable::DanglingLink: fs::create_symlink(path + ".gone", path); break;
    case TUnreadable::Directory: fs::create_directory(path); break;
    case TUnreadable::LinkLoop:
      fs::create_symlink(path + ".loop", path);
      fs::create_symlink(path, path + ".loop");
      break;
    case TUnreadable::NoPermission: break;
  }
}

// While it lives, this thread reads and writes files as their permission
// bits allow, even as root: root passes over them through two capabilities,
// which are taken out of the thread's effective set and put back after.
class TPermissionBitsHold {
 public:
  TPermissionBitsHold() {
    if (Get(saved_)) {
      __user_cap_data_struct less[2] = {saved_[0], saved_[1]};
      for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        less[cap / 32].effective &= ~(1u << (cap % 32));
      held_ = Set(less);
    }
  }
  ~TPermissionBitsHold() {
    if (held_) Set(saved_);
  }
  TPermissionBitsHold(const TPermissionBitsHold&) = delete;
  TPermissionBitsHold& operator=(const TPermissionBitsHold&) = delete;

 private:
  static bool Get(__user_cap_data_struct* data) {
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &head, data) == 0;
  }
  static bool Set(__user_cap_data_struct* data) {
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &head, data) == 0;
  }
  __user_cap_data_struct saved_[2] = {};
  bool held_ = false;
};
