#include "falakin/reference/AppendGuard.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "falakin/data/DataModl.h"
#include "platform/bde/Bde.h"

namespace {

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EDatabaseError("cannot read " + path);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in && !in.eof()) throw EDatabaseError("cannot read " + path);
  return bytes.str();
}

// The old bytes are never longer than the file after appends, so writing
// them in place needs no new room on a full disk.
void WriteWhole(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY);
  if (fd < 0) throw EDatabaseError("cannot restore " + path + ": " + std::strerror(errno));
  bool ok = ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  const int saved = errno;
  ::close(fd);
  if (!ok) throw EDatabaseError("cannot restore " + path + ": " + std::strerror(saved));
}

}  // namespace

TAppendGuard::TAppendGuard(std::vector<TTable*> tables) {
  for (TTable* t : tables)
    snapshots_.push_back({t, t->FileName(), ReadWhole(t->FileName())});
}

TAppendGuard::~TAppendGuard() {
  if (committed_ || rolledBack_) return;
  try {
    Rollback();
  } catch (...) {
    // Unwinding already: the first error is the one the user sees.
  }
}

void TAppendGuard::Rollback() {
  rolledBack_ = true;
  std::string firstError;
  auto attempt = [&firstError](auto&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      if (firstError.empty()) firstError = e.what();
    }
  };
  // Details first, so no detail follows a master that is being reset.
  for (auto it = snapshots_.rbegin(); it != snapshots_.rend(); ++it)
    attempt([&] {
      if (it->table->State() == TDataSetState::dsInsert) it->table->Cancel();
      it->table->Close();
    });
  for (const TSnapshot& s : snapshots_)
    attempt([&] { WriteWhole(s.path, s.bytes); });
  for (const TSnapshot& s : snapshots_)
    attempt([&] { s.table->Open(); });
  if (!firstError.empty()) throw ERestoreError(firstError);
}

void LocateProvince(TfmDataModule& dm, int32_t ostCode) {
  if (!dm.tbOstan.Locate("OstCode", Variant(static_cast<int>(ostCode))))
    throw EDatabaseError("province " + std::to_string(ostCode) + " not found");
}
