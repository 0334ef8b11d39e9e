#pragma once
// The private folder of one FALAKIN's report tables, its own while it runs.
//
// The folder holds a marker file that the program keeps locked for as long
// as the folder is its own. A lock goes with its process however that ends
// (a kill, a crash), so a folder whose marker is not locked belongs to no
// running program, and the next start takes it away; a process id alone
// could be another program's by then.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// No place would hold the folder and its tables.
struct EReportFolderFailure : std::runtime_error {
  explicit EReportFolderFailure(std::vector<std::string> tried);
  std::vector<std::string> Tried;  // the places, in the order tried
};

class TReportFolder {
 public:
  // First takes away, in each place, the folders of this user's programs
  // that no longer run; then makes the folder (owner-only) in the first
  // place where it and what fill puts in it can be made. A place that fails
  // keeps nothing of it.
  TReportFolder(const std::vector<std::string>& places, const std::function<void(const std::string&)>& fill);
  ~TReportFolder();
  TReportFolder(const TReportFolder&) = delete;
  TReportFolder& operator=(const TReportFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int marker_ = -1;
};

// The system's folder for temporary files (TMPDIR, else /tmp), then the run
// folder, beside the program's settings.
std::vector<std::string> ReportFolderPlaces(const std::string& runFolder);
