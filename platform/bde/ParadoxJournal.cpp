#include "platform/bde/ParadoxJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/bde/DbErrors.h"
#include "platform/bde/FolderLock.h"
#include "platform/bde/ParadoxDisk.h"
#include "platform/bde/ParadoxHeader.h"
#include "platform/files/SafeFiles.h"

using namespace paradox_disk;

void PutBackParadoxTail(const std::string& folder, const TParadoxTail& tail) {
  const std::string path = folder + "/" + tail.name;
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) IoFailed(path, "cannot put back");
  // The header first: the blocks it counts then are all as before, so the
  // file read, or copied, at any step is the table as it was.
  try {
    WriteExactly(fd, tail.header.data(), tail.header.size(), 0, path);
    if (!tail.block.empty()) WriteExactly(fd, tail.block.data(), tail.block.size(), tail.blockAt, path);
    if (::ftruncate(fd, static_cast<off_t>(tail.size)) != 0) IoFailed(path, "cannot put back");
    SyncFile(fd, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

// ---- The journal: "PXJ3", the number of changes, each as the table's name,
// size, header, block offset and bytes from there as they stood, then its
// size, header, the check sum of the bytes from the block offset on as they
// will stand and the number and check sums of those bytes' pieces; last a
// check sum of all that precedes. A journal of the first form ("PXJ1")
// holds the tails alone and is always put back; one of the second ("PXJ2")
// has no sums of the pieces.

namespace {

// The last letter tells the form.
constexpr char kJournalMagic[4] = {'P', 'X', 'J', '3'};

void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutBytes(std::string& out, const void* data, size_t n) {
  PutU64(out, n);
  out.append(static_cast<const char*>(data), n);
}

struct TJournalReader {
  const std::string& bytes;
  size_t at = 0;
  bool ok = true;
  uint64_t U64() {
    if (bytes.size() - at < 8) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
      v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    at += 8;
    return v;
  }
  std::vector<unsigned char> Bytes() {
    uint64_t n = U64();
    if (!ok || bytes.size() - at < n) {
      ok = false;
      return {};
    }
    std::vector<unsigned char> v(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                 bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    return v;
  }
};

// What a change of a table can have journaled: the bytes it put back, no
// more than the file holds now nor than its header counts, and the file it
// grows to, no larger than the header and 0xFFFF blocks of the size the
// header gives; none for a file that is not a data table. Neither rests on
// the header alone, nor on the file's size alone, which a hole may stretch:
// a header counting more than the file holds (its block size or its blocks
// damaged, or a change whose rows the disk did not get) bears out no block
// size, only the file it counts.
struct TTableBound {
  uint64_t tail = 0, largest = 0;
};

TTableBound BoundOfTable(int fd, uint64_t size) {
  using namespace paradox_header;
  unsigned char head[kFileBlocks + 2];
  if (::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return {};
  const int blockKb = head[kMaxTableSize];
  if (!IsDataTable(head[kFileType]) || !KnownBlockKb(blockKb)) return {};
  auto u16 = [&head](int at) { return static_cast<uint64_t>(head[at] | (head[at + 1] << 8)); };
  const uint64_t block = blockKb * 1024ull;
  const uint64_t counted = u16(kHeaderSize) + u16(kFileBlocks) * block;
  if (counted > size) return {size, counted};
  return {counted, u16(kHeaderSize) + 0xFFFFull * block};
}

// The most a journal of the folder can hold: each table of the folder named
// once, with all of its bytes as the ones to put back and the sums of the
// largest file it can grow to. A larger journal is refused unread.
uint64_t MostAJournalHolds(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) IoFailed(folder, "cannot read the folder");
  uint64_t most = 64;  // the form, the count of changes and the check sum
  while (const dirent* e = ::readdir(dir)) {
    const int fd = ::openat(::dirfd(dir), e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    const TTableBound table = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)
                                  ? BoundOfTable(fd, static_cast<uint64_t>(st.st_size))
                                  : TTableBound{};
    ::close(fd);
    if (table.largest == 0) continue;
    const uint64_t sums = 8 * (table.largest / kParadoxPiece + 1);
    most += 1024 + std::strlen(e->d_name) + table.tail + sums;
  }
  ::closedir(dir);
  return most;
}

std::string ReadWholeFd(int fd, const std::string& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) IoFailed(path, "cannot read");
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  if (!bytes.empty()) ReadExactly(fd, bytes.data(), bytes.size(), 0, path);
  return bytes;
}

// A journal left where no change holds it; -1 when there is none or its
// change is still running, which running then tells. A running one is
// given the folder lock's wait to finish, since its tables are not to be
// read before it has. The lock is kept on the returned descriptor, and
// counts only while the name still leads to the file locked: one removed
// meanwhile finished its change, one put in its place is taken afresh.
// Only a name that does not exist is no journal: one that is there but
// cannot be opened, read or locked (a link, whether it leads anywhere or
// not, a directory, a file we may not read) may stand for a change that
// never finished, so it raises instead; the program makes its journals as
// plain files and never reads one through a link. It is opened for
// writing too: NFS carries the lock to its server as a lock on bytes,
// which a file open only for reading cannot take.
int TakeLeftOver(const std::string& path, bool waitForRunning, bool& running) {
  running = false;
  while (true) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return -1;
      IoFailed(path, "cannot read the journal");
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      const int saved = errno;
      ::close(fd);
      errno = saved;
      Damaged(path, "the journal is not a file");
    }
    bool taken = false;
    try {
      taken = TakeFileLock(fd, true, waitForRunning ? TLockWait::kBounded : TLockWait::kOnce, path);
    } catch (...) {
      ::close(fd);
      throw;
    }
    if (taken && PathNamesFile(fd, path)) return fd;
    running = !taken && PathNamesFile(fd, path);
    ::close(fd);
    if (!taken) return -1;
  }
}

// A journal still being made, under its second name: one no program holds
// was given up before it took its name, so its change touched no table,
// and it goes. True when it went; running tells when another program
// holds it.
bool RemoveGivenUp(const std::string& path, bool& running) {
  const int fd = TakeLeftOver(path, false, running);
  if (fd < 0) return false;
  ::unlink(path.c_str());
  ::close(fd);
  return true;
}

// How a table stands against a change its journal names. A table the
// change leaves as it was stands both before and after: it counts as after,
// so that it does not stop a change down whole in its other tables from
// being kept.
enum class TStanding {
  Before,  // exactly as before the change, and not as after it
  After,   // exactly as the change leaves it: the change is down whole
  CutOff,  // as a write of the change, or of its putting back, cut off at some moment leaves it
  Other,   // anything else: changed since, by other rows, a copy or a restore
};

// The counting part of the table's header and its size.
bool ReadHeadAndSize(int fd, unsigned char (&header)[kFieldInfo], uint64_t& size) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || ::pread(fd, header, kFieldInfo, 0) != kFieldInfo) return false;
  size = static_cast<uint64_t>(st.st_size);
  return true;
}

// The table's bytes from `from` to `size`, its end.
bool ReadTail(int fd, int64_t from, uint64_t size, std::vector<unsigned char>& tail) {
  tail.resize(static_cast<size_t>(size - static_cast<uint64_t>(from)));
  return tail.empty() || ::pread(fd, tail.data(), tail.size(), from) == static_cast<ssize_t>(tail.size());
}

// A cut-off write leaves each sector it covers old or new, never a mix:
// the counting part of the header is the one before or the one after, the
// size lies between, every piece the change wrote on holds its bytes of
// before or of after, and a piece past the old end may still be a hole.
// Anything else holds rows this change never wrote, which putting it back
// would take away.
TStanding StandingOf(int fd, const TParadoxChange& c) {
  unsigned char header[kFieldInfo];
  uint64_t size = 0;
  if (!ReadHeadAndSize(fd, header, size)) return TStanding::Other;
  const TParadoxTail& b = c.before;
  if (size < b.size || size > c.afterSize) return TStanding::Other;
  const bool before = std::memcmp(header, b.header.data(), kFieldInfo) == 0;
  const bool after = std::memcmp(header, c.afterHeader.data(), kFieldInfo) == 0;
  if (!before && !after) return TStanding::Other;
  std::vector<unsigned char> tail;
  if (!ReadTail(fd, b.blockAt, size, tail)) return TStanding::Other;
  bool allBefore = before && size == b.size, allAfter = after && size == c.afterSize;
  for (size_t at = 0, k = 0; at < tail.size(); at += kParadoxPiece, ++k) {
    const size_t n = std::min(kParadoxPiece, tail.size() - at);
    const unsigned char* piece = tail.data() + at;
    const bool old = at + n <= b.block.size() && std::memcmp(piece, b.block.data() + at, n) == 0;
    const bool fresh = n == std::min(kParadoxPiece, static_cast<size_t>(c.afterSize - b.blockAt) - at) &&
                       ParadoxCheckSum(piece, n) == c.afterPieces[k];
    const bool hole = at >= b.block.size() && std::all_of(piece, piece + n, [](unsigned char x) { return x == 0; });
    allBefore = allBefore && old;
    allAfter = allAfter && fresh;
    if (!old && !fresh && !hole) return TStanding::Other;
  }
  if (allAfter) return TStanding::After;
  if (allBefore) return TStanding::Before;
  return TStanding::CutOff;
}

// A journal of the second form knows its change's bytes only whole: it
// acts only on a table that stands exactly before or after.
TStanding StandingOfWhole(int fd, const TParadoxChange& c) {
  unsigned char header[kFieldInfo];
  uint64_t size = 0;
  if (!ReadHeadAndSize(fd, header, size)) return TStanding::Other;
  const TParadoxTail& b = c.before;
  if (size != b.size && size != c.afterSize) return TStanding::Other;
  std::vector<unsigned char> tail;
  if (!ReadTail(fd, b.blockAt, size, tail)) return TStanding::Other;
  if (size == c.afterSize && std::memcmp(header, c.afterHeader.data(), kFieldInfo) == 0 &&
      ParadoxCheckSum(tail.data(), tail.size()) == c.afterSum)
    return TStanding::After;
  if (size == b.size && std::memcmp(header, b.header.data(), kFieldInfo) == 0 && tail == b.block)
    return TStanding::Before;
  return TStanding::Other;
}

// The first form stood on the disk only while its batch ran, and is put
// back whenever the table has not been cut short since.
TStanding StandingOfTail(int fd, const TParadoxChange& c) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || static_cast<uint64_t>(st.st_size) < c.before.size) return TStanding::Other;
  return TStanding::CutOff;
}

TStanding StandingIn(const std::string& folder, const TParadoxChange& c, char form) {
  const std::string path = folder + "/" + c.before.name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return TStanding::Other;
  const TStanding s = form == '1' ? StandingOfTail(fd, c) : form == '2' ? StandingOfWhole(fd, c) : StandingOf(fd, c);
  ::close(fd);
  return s;
}

}  // namespace

uint64_t ParadoxCheckSum(const void* data, size_t n, uint64_t sum) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i)
    sum = (sum ^ p[i]) * 1099511628211ull;
  return sum;
}

TParadoxJournal::TParadoxJournal(const std::string& folder, const std::string& name,
                                 const std::vector<TParadoxChange>& changes)
    : path_(folder + "/" + name) {
  std::string bytes(kJournalMagic, sizeof kJournalMagic);
  PutU64(bytes, changes.size());
  for (const TParadoxChange& c : changes) {
    const TParadoxTail& t = c.before;
    PutBytes(bytes, t.name.data(), t.name.size());
    PutU64(bytes, t.size);
    PutBytes(bytes, t.header.data(), t.header.size());
    PutU64(bytes, static_cast<uint64_t>(t.blockAt));
    PutBytes(bytes, t.block.data(), t.block.size());
    PutU64(bytes, c.afterSize);
    PutBytes(bytes, c.afterHeader.data(), c.afterHeader.size());
    PutU64(bytes, c.afterSum);
    PutU64(bytes, c.afterPieces.size());
    for (uint64_t sum : c.afterPieces)
      PutU64(bytes, sum);
  }
  PutU64(bytes, ParadoxCheckSum(bytes.data(), bytes.size()));

  // Written whole under a second name and locked before it takes its own,
  // so that whoever finds the journal finds it complete, and knows from the
  // lock whether its change still runs. The second name is this writer's
  // alone: only the holder of the folder's exclusive lock makes a journal
  // or takes one left over.
  const std::string fresh = path_ + ".new";
  int fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {
    bool running = false;
    if (RemoveGivenUp(fresh, running)) fd = ::open(fresh.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  if (fd < 0) IoFailed(fresh, "cannot start a batch");
  auto fail = [&](const char* what) {
    const int saved = errno;
    ::unlink(fresh.c_str());
    ::close(fd);
    errno = saved;
    IoFailed(fresh, what);
  };
  // Another account of the folder's group must be able to take it up.
  if (!ShareAsFolder(fd, fresh)) fail("cannot share with the folder's group");
  ParadoxPause("journal created");
  try {
    if (!TakeFileLock(fd, true, TLockWait::kOnce, fresh)) fail("cannot lock");
  } catch (...) {
    ::unlink(fresh.c_str());
    ::close(fd);
    throw;
  }
  try {
    WriteExactly(fd, bytes.data(), bytes.size(), 0, fresh);
  } catch (...) {
    ::unlink(fresh.c_str());
    ::close(fd);
    throw;
  }
  if (::fdatasync(fd) != 0) fail("flush to disk failed");
  if (::link(fresh.c_str(), path_.c_str()) != 0) fail("another change to these tables is running");
  ::unlink(fresh.c_str());
  // The journal must be found after a crash before any table is touched.
  try {
    SyncFolder(folder);
  } catch (...) {
    // No table is touched yet: the journal goes, and the change with it.
    ::unlink(path_.c_str());
    ::close(fd);
    throw;
  }
  fd_ = fd;
}

TParadoxJournal::~TParadoxJournal() {
  if (fd_ >= 0) ::close(fd_);
}

// The removal is not synced: a journal that comes back after a crash finds
// its tables as the change left them (they were synced before), and the
// next journal or unjournaled change in the folder syncs the folder first.
// A name that no longer leads to this journal (its folder replaced
// meanwhile) may be another change's: it is left alone.
void TParadoxJournal::Remove() {
  if (fd_ < 0) return;
  if (PathNamesFile(fd_, path_) && ::unlink(path_.c_str()) != 0 && errno != ENOENT) IoFailed(path_, "cannot remove");
  ::close(fd_);
  fd_ = -1;
}

namespace {

// A left-over journal, taken and locked until it goes.
class TLeftOver {
 public:
  // The batch's journal and the table's own are named: one still running
  // is waited for. Another table's concerns this open only once left over.
  TLeftOver(const std::string& folder, const std::string& name, bool named)
      : folder_(folder), path_(folder + "/" + name), fd_(TakeLeftOver(path_, named, running_)) {}
  ~TLeftOver() {
    if (fd_ >= 0) ::close(fd_);
  }
  TLeftOver(const TLeftOver&) = delete;
  TLeftOver& operator=(const TLeftOver&) = delete;
  // Keeps or puts back its change, then removes it; nothing to do when
  // there was no journal.
  void ActOn();
  // Another program's change still holds it.
  bool Running() const { return running_; }

 private:
  void SetAside();

  std::string folder_, path_;
  bool running_ = false;
  int fd_ = -1;
};

// The names in the folder; none when it cannot be read.
std::optional<std::vector<std::string>> NamesIn(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir))
    names.emplace_back(e->d_name);
  ::closedir(dir);
  return names;
}

// The names in the folder that end in ending and hold more than it.
std::vector<std::string> NamesEndingIn(const std::string& folder, std::string_view ending) {
  const auto all = NamesIn(folder);
  if (!all) IoFailed(folder, "cannot read the folder");
  std::vector<std::string> names;
  for (const std::string& name : *all)
    if (name.size() > ending.size() && name.ends_with(ending)) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

// Every journal still being made, of whichever table, given up goes. One
// that cannot be taken is left for the next save of its table to meet.
// True when another program holds one.
bool ClearUnnamed(const std::string& folder) {
  bool anyRunning = false;
  for (const std::string& name : NamesEndingIn(folder, ".jnl.new")) {
    try {
      bool running = false;
      RemoveGivenUp(folder + "/" + name, running);
      anyRunning = anyRunning || running;
    } catch (const EDatabaseError&) {
    }
  }
  return anyRunning;
}

void TLeftOver::ActOn() {
  if (fd_ < 0) return;
  const std::string& path = path_;
  const std::string& folder = folder_;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) IoFailed(path, "cannot read");
  if (static_cast<uint64_t>(st.st_size) > MostAJournalHolds(folder)) Damaged(path, "larger than its tables could need");
  const std::string bytes = ReadWholeFd(fd_, path);
  if (bytes.size() < sizeof kJournalMagic + 16) Damaged(path, "not a batch journal");
  const char form = bytes.compare(0, 3, kJournalMagic, 3) == 0 ? bytes[3] : 0;
  if (form != '1' && form != '2' && form != '3') Damaged(path, "not a batch journal");
  const std::string body = bytes.substr(0, bytes.size() - 8);
  TJournalReader sum{bytes, bytes.size() - 8};
  if (sum.U64() != ParadoxCheckSum(body.data(), body.size())) Damaged(path, "check sum");
  TJournalReader r{body, 4};
  const uint64_t n = r.U64();
  std::vector<TParadoxChange> changes;
  for (uint64_t i = 0; r.ok && i < n; ++i) {
    TParadoxChange c;
    TParadoxTail& t = c.before;
    const std::vector<unsigned char> name = r.Bytes();
    t.name.assign(name.begin(), name.end());
    t.size = r.U64();
    t.header = r.Bytes();
    t.blockAt = static_cast<int64_t>(r.U64());
    t.block = r.Bytes();
    if (form != '1') {
      c.afterSize = r.U64();
      c.afterHeader = r.Bytes();
      c.afterSum = r.U64();
      if (t.blockAt < kFieldInfo || t.block.size() != t.size - static_cast<uint64_t>(t.blockAt) ||
          c.afterSize < t.size || c.afterHeader.size() != kFieldInfo)
        r.ok = false;
    }
    if (form == '3') {
      const uint64_t pieces = r.U64();
      if (r.ok && pieces != (c.afterSize - static_cast<uint64_t>(t.blockAt) + kParadoxPiece - 1) / kParadoxPiece)
        r.ok = false;
      for (uint64_t k = 0; r.ok && k < pieces; ++k)
        c.afterPieces.push_back(r.U64());
    }
    if (t.name.empty() || t.name.find('/') != std::string::npos || t.header.size() != kFieldInfo) r.ok = false;
    changes.push_back(std::move(c));
  }
  if (!r.ok || r.at != body.size()) Damaged(path, "invalid entry");
  // Every table is looked at before any is written on.
  bool whole = form != '1';
  for (const TParadoxChange& c : changes) {
    const TStanding s = StandingIn(folder, c, form);
    if (s == TStanding::Other) return SetAside();
    whole = whole && s == TStanding::After;
  }
  // Down whole in every table: kept. Otherwise every table goes back.
  if (!whole)
    for (const TParadoxChange& c : changes)
      PutBackParadoxTail(folder, c.before);
  if (::unlink(path.c_str()) != 0) IoFailed(path, "cannot remove");
  SyncFolder(folder);
}

// A table that has moved on from the change (rows saved since, or a copy
// of the folder that took the table at another save than the journal) is
// not written on: putting the change back would take rows away, and each
// table, unwritten, opens as it stands. The journal is kept under a name
// no reader takes for a journal, for whoever looks into what happened.
void TLeftOver::SetAside() {
  for (int n = 1;; ++n) {
    const std::string aside = path_ + ".outdated" + (n > 1 ? "." + std::to_string(n) : "");
    if (::link(path_.c_str(), aside.c_str()) == 0) break;
    if (errno != EEXIST) IoFailed(path_, "cannot set aside");
  }
  if (::unlink(path_.c_str()) != 0) IoFailed(path_, "cannot remove");
  SyncFolder(folder_);
}

}  // namespace

// Any name of a journal, whatever stands under it: the folder is then held
// alone while journals are acted on, whichever of them RecoverFor takes.
bool TParadoxJournal::AnyLeftFor(const std::string& tablePath) {
  const auto names = NamesIn(FolderOf(tablePath));
  if (!names) return true;  // RecoverFor tells what is wrong
  return std::any_of(names->begin(), names->end(),
                     [](const std::string& name) { return name.ends_with(".jnl") || name.ends_with(".jnl.new"); });
}

// Every journal of the folder is dealt with before the table is read, not
// only the batch's and the table's own: a journal may be found under
// another's name (a batch's under a table's, say), and would otherwise let
// the table be read as its change half left it, and one given up before it
// took its name would stand in every later open's way. All are taken
// before any is acted on: one that cannot be read stops the open before
// another writes on any table, and so does a change still running.
void TParadoxJournal::RecoverFor(const std::string& tablePath) {
  const std::string folder = FolderOf(tablePath);
  const std::string own = PostNameOf(NameOf(tablePath));
  bool running = ClearUnnamed(folder);
  std::vector<std::unique_ptr<TLeftOver>> journals;
  journals.push_back(std::make_unique<TLeftOver>(folder, kBatchName, true));
  journals.push_back(std::make_unique<TLeftOver>(folder, own, true));
  for (const std::string& name : NamesEndingIn(folder, ".jnl"))
    if (name != kBatchName && name != own) journals.push_back(std::make_unique<TLeftOver>(folder, name, false));
  for (const auto& journal : journals)
    running = running || journal->Running();
  if (running) FolderBusy(folder);
  for (const auto& journal : journals)
    journal->ActOn();
}
