#include "platform/bde/ParadoxDisk.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/bde/DbErrors.h"

namespace paradox_disk {

[[noreturn]] void Damaged(const std::string& path, const std::string& what) {
  throw EDatabaseError("Table " + path + " is damaged: " + what);
}

[[noreturn]] void IoFailed(const std::string& path, const std::string& what) {
  throw EDatabaseError("Table " + path + ": " + what + ": " + std::strerror(errno));
}

void ReadExactly(int fd, void* buf, size_t n, off_t at, const std::string& path) {
  auto* p = static_cast<char*>(buf);
  while (n > 0) {
    ssize_t r = ::pread(fd, p, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) IoFailed(path, "read failed");
    if (r == 0) Damaged(path, "file ends early");
    p += r;
    n -= static_cast<size_t>(r);
    at += r;
  }
}

void WriteExactly(int fd, const void* buf, size_t n, off_t at, const std::string& path) {
  auto* p = static_cast<const char*>(buf);
  while (n > 0) {
    ssize_t r = ::pwrite(fd, p, n, at);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) IoFailed(path, "write failed");
    p += r;
    n -= static_cast<size_t>(r);
    at += r;
  }
}

// The data and the size of the file, which is all a reader needs; the
// times of the file are not worth a journal commit on every post.
void SyncFile(int fd, const std::string& path) {
  if (::fdatasync(fd) != 0) IoFailed(path, "flush to disk failed");
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The names a change makes or removes are on the disk only once their
// folder is synced: a journal's crash safety rests on it, so a failure is
// the change's failure.
void SyncFolder(const std::string& dir) {
  const int d = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d < 0) IoFailed(dir, "cannot open the folder to flush it to disk");
  if (::fsync(d) != 0) {
    const int saved = errno;
    ::close(d);
    errno = saved;
    IoFailed(dir, "flush of the folder to disk failed");
  }
  ::close(d);
}

void SyncFolderOf(const std::string& path) { SyncFolder(FolderOf(path)); }

}  // namespace paradox_disk
