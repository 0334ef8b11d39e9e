#pragma once
// The journal that keeps a change to the tables of a folder safe: its forms
// on the disk, the rule that decides on a change left behind (kept when it
// is down whole in every table it names, otherwise put back) and the
// recovery that applies it before a table is read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a batch of appends needs to put a table file back as it was before
// them: its size, the counting part of its header and its bytes from the
// last block on, as they stood on the disk (still encrypted).
struct TParadoxTail {
  std::string name;  // file name within its folder
  uint64_t size = 0;
  std::vector<unsigned char> header;
  int64_t blockAt = 0;
  std::vector<unsigned char> block;  // empty when the table had no block
};

// What a batch of appends does to one table: the tail before it, and how the
// file stands once the batch is down (its size, the counting part of its
// header, and the check sum of its bytes from before.blockAt on, whole and
// piece by piece, kParadoxPiece bytes a piece).
struct TParadoxChange {
  TParadoxTail before;
  uint64_t afterSize = 0;
  std::vector<unsigned char> afterHeader;
  uint64_t afterSum = 0;
  std::vector<uint64_t> afterPieces;
};

// A disk sector: the least a write cut off by a crash leaves whole. Blocks
// start on a multiple of it.
constexpr size_t kParadoxPiece = 512;

// Writes the tail back, the header first, then the last block, the size
// last, and syncs the file.
void PutBackParadoxTail(const std::string& folder, const TParadoxTail& tail);

// The check sum journals keep; sum carries it on over several pieces.
uint64_t ParadoxCheckSum(const void* data, size_t n, uint64_t sum = 1469598103934665603ull);

// The journal of appends to tables of one folder: a batch's (one per folder
// at a time) or a single post's (one per table). While it is on the disk the
// tables may hold rows of a change that never finished; opening a table
// first acts on every journal of its folder: a change down whole in every
// table it names is kept, any other is put back; one that a table has
// moved on from since (later rows, a copy taken at another moment) is set
// aside as NAME.outdated and writes on no table. The journal is written
// whole and synced before the change touches a table, and the change holds
// a lock on it so that no one acts on a change that is still running.
class TParadoxJournal {
 public:
  static constexpr const char* kBatchName = "batch.jnl";

  // Writes, syncs and locks the journal; refuses when the folder has one of
  // the name.
  TParadoxJournal(const std::string& folder, const std::string& name, const std::vector<TParadoxChange>& changes);
  ~TParadoxJournal();
  TParadoxJournal(const TParadoxJournal&) = delete;
  TParadoxJournal& operator=(const TParadoxJournal&) = delete;

  // The change is complete or put back: the journal goes.
  void Remove();
  // Clears away every journal of the folder given up while it was being
  // made, then acts on what the folder's batch journal, the table's own
  // and every other journal of the folder left there. Raises EFolderBusy,
  // writing nothing, when another program still holds one of them (the
  // first two are given a moment to finish), and EDatabaseError, writing
  // nothing, when a journal is there but cannot be read, and when a change
  // cannot be put back. A journal that no longer fits its tables is set
  // aside. Run under the folder's exclusive lock, which keeps every writer
  // out.
  static void RecoverFor(const std::string& tablePath);
  // Whether the table's folder holds a journal of any table, or one being
  // made.
  static bool AnyLeftFor(const std::string& tablePath);
  static std::string PathIn(const std::string& folder) { return folder + "/" + kBatchName; }
  static std::string PostNameOf(const std::string& tableName) { return tableName + ".jnl"; }

 private:
  std::string path_;
  int fd_ = -1;
};
