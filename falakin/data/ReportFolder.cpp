#include "falakin/data/ReportFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr const char* kPrefix = "falakin-report-";
constexpr const char* kMarker = "/running";

bool Lock(int fd) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  int rc;
  while ((rc = ::fcntl(fd, F_OFD_SETLK, &fl)) != 0 && errno == EINTR) {
  }
  return rc == 0;
}

void RemoveAll(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// A folder without a marker is one whose maker was stopped before marking
// it, or is marking it now: marking it first here makes the maker's own
// marking fail, and it makes another.
void TakeAwayIfLeft(const std::string& folder) {
  const std::string marker = folder + kMarker;
  int fd = ::open(marker.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) fd = ::open(marker.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (Lock(fd)) RemoveAll(folder);
  ::close(fd);
}

void TakeAwayLeftFolders(const std::string& place) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(place, ec)) {
    const std::string path = entry.path().string();
    if (!entry.path().filename().string().starts_with(kPrefix)) continue;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) TakeAwayIfLeft(path);
  }
}

// The marker is locked under a name of its own and then linked to the
// marker's name, which fails where another start marked the folder first.
int MakeMarked(const std::string& place, std::string& folder) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    folder = place + "/" + kPrefix + "XXXXXX";
    if (!::mkdtemp(folder.data())) return -1;
    const std::string marking = folder + kMarker + ".new";
    const int fd = ::open(marking.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      RemoveAll(folder);
      return -1;
    }
    // On a file system without locks no start can lock a marker, so none
    // takes this folder away either.
    Lock(fd);
    if (::link(marking.c_str(), (folder + kMarker).c_str()) == 0) {
      ::unlink(marking.c_str());
      return fd;
    }
    const bool markedElsewhere = errno == EEXIST;
    ::close(fd);
    // A folder another start marked is that start's to take away.
    if (!markedElsewhere) {
      RemoveAll(folder);
      return -1;
    }
  }
  return -1;
}

}  // namespace

EReportFolderFailure::EReportFolderFailure(std::vector<std::string> tried)
    : std::runtime_error("No folder for the report tables could be made"), Tried(std::move(tried)) {}

TReportFolder::TReportFolder(const std::vector<std::string>& places,
                             const std::function<void(const std::string&)>& fill) {
  for (const std::string& place : places)
    TakeAwayLeftFolders(place);
  for (const std::string& place : places) {
    marker_ = MakeMarked(place, path_);
    if (marker_ < 0) continue;
    try {
      fill(path_);
      return;
    } catch (const std::exception&) {
      RemoveAll(path_);
      ::close(marker_);
      marker_ = -1;
    }
  }
  path_.clear();
  throw EReportFolderFailure(places);
}

TReportFolder::~TReportFolder() {
  RemoveAll(path_);
  ::close(marker_);
}

std::vector<std::string> ReportFolderPlaces(const std::string& runFolder) {
  const char* tmp = std::getenv("TMPDIR");
  return {tmp && *tmp ? tmp : "/tmp", runFolder};
}
