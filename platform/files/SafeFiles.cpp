#include "platform/files/SafeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A group that may read or enter a folder but not make files in it cannot
// work with what the programs keep there (they open their files for
// writing): sharing those files would only open the passwords and the
// tables to it.
bool Shared(mode_t folderMode) { return (folderMode & (S_IWGRP | S_IXGRP)) == (S_IWGRP | S_IXGRP); }

// The owner's bits, and the group's the folder shares with the file's group.
mode_t AllowedIn(const std::string& path, const struct stat& file) {
  struct stat folder {};
  if (::stat(FolderOf(path).c_str(), &folder) != 0) return S_IRWXU;
  return S_IRWXU | GroupBitsIn(folder.st_mode, folder.st_gid, file.st_gid);
}

}  // namespace

unsigned GroupBitsIn(unsigned folderMode, unsigned folderGroup, unsigned fileGroup) {
  return Shared(folderMode) && fileGroup == folderGroup ? S_IRGRP | S_IWGRP : 0;
}

TFileStatus ReadRegularFile(const std::string& path, const TFileReadOptions& options, std::string& text) {
  text.clear();
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the type
  // is checked on the descriptor, so a name swapped after a stat is no gap.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return errno == ENOENT || errno == ENOTDIR ? TFileStatus::Missing : TFileStatus::Unreadable;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return TFileStatus::Unreadable;
  if (!S_ISREG(st.st_mode)) return TFileStatus::NotRegular;
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > options.MaxBytes) return TFileStatus::TooLarge;
  if (options.Private) {
    const mode_t allowed = AllowedIn(path, st);
    if ((st.st_mode & 0777 & ~allowed) != 0 && ::fchmod(fd.get(), st.st_mode & allowed) != 0)
      return TFileStatus::NotPrivate;
  }
  // The file may grow while it is read: one byte past the bound tells.
  text.resize(options.MaxBytes + 1);
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      text.clear();
      return TFileStatus::Unreadable;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got > options.MaxBytes) {
    text.clear();
    return TFileStatus::TooLarge;
  }
  text.resize(got);
  return TFileStatus::Ok;
}

int CreateFreshFile(const std::string& path, unsigned mode) {
  // unlink takes away a file or a link but never a directory; if anything
  // is still there the exclusive create fails instead of writing into it.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    if (errno != EISDIR && errno != EPERM) return -1;
  }
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
}

int CreateFolderFile(const std::string& path) {
  const int fd = CreateFreshFile(path, 0600);
  if (fd < 0 || ShareAsFolder(fd, path)) return fd;
  const int saved = errno;
  ::close(fd);
  ::unlink(path.c_str());
  errno = saved;
  return -1;
}

bool ShareAsFolder(int fd, const std::string& path) {
  struct stat file {
  }, folder{};
  if (::fstat(fd, &file) != 0) return false;
  if (file.st_uid != ::geteuid()) return true;
  mode_t mode = S_IRUSR | S_IWUSR;
  if (::stat(FolderOf(path).c_str(), &folder) == 0) {
    // A file keeps its maker's group unless the folder is setgid; where the
    // folder's group cannot be handed to it, it stays the owner's alone.
    if (Shared(folder.st_mode) && file.st_gid != folder.st_gid &&
        ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) == 0)
      file.st_gid = folder.st_gid;
    mode |= GroupBitsIn(folder.st_mode, folder.st_gid, file.st_gid);
  }
  return (file.st_mode & 07777) == mode || ::fchmod(fd, mode) == 0;
}

bool MakeFolderShared(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0) {
    struct stat there {};
    if (errno != EEXIST || ::stat(path.c_str(), &there) != 0) return false;
    errno = ENOTDIR;
    return S_ISDIR(there.st_mode);
  }
  struct stat parent {};
  if (::stat(FolderOf(path).c_str(), &parent) != 0 || !Shared(parent.st_mode)) return true;
  // Through a descriptor: a group that may write the parent may also put
  // something else under the name meanwhile.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat made {};
  if (fd.get() < 0 || ::fstat(fd.get(), &made) != 0) return false;
  if (made.st_gid != parent.st_gid && ::fchown(fd.get(), static_cast<uid_t>(-1), parent.st_gid) != 0) return true;
  return ::fchmod(fd.get(), S_IRWXU | (parent.st_mode & (S_IRWXG | S_ISGID))) == 0;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}
