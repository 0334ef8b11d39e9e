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

}  // namespace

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
  if (options.OwnerOnly && (st.st_mode & 077) != 0) {
    if (::fchmod(fd.get(), st.st_mode & 0700) != 0) return TFileStatus::NotPrivate;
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
