#pragma once
// One Paradox table file on disk: created through pxlib with the table's
// password, checked in full before anything of it is trusted, read whole,
// and appended to one record at a time or many at once, each append kept
// safe by a journal until it is on the disk whole.

#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bde/BlockSum.h"
#include "platform/bde/ParadoxJournal.h"
#include "platform/bde/Variant.h"

enum class TFieldType { ftString, ftSmallint, ftInteger, ftFloat, ftBoolean, ftAutoInc };

struct TFieldDef {
  std::string Name;
  TFieldType DataType = TFieldType::ftString;
  int Size = 0;  // bytes of a text field; ignored for the other types
};

// Creates an empty table. The first keyFieldCount fields form the primary
// key. An empty password makes an unprotected table.
void CreateParadoxTable(const std::string& path, const std::vector<TFieldDef>& fields, int keyFieldCount,
                        const std::string& password);

// The value Paradox keeps in a protected table's header for a password.
uint32_t ParadoxPasswordChecksum(const std::string& password);

// Field values in the file's own encoding.
Variant DecodeParadoxField(const char* data, const TFieldDef& field);
void EncodeParadoxField(char* data, const TFieldDef& field, const Variant& value);
int ParadoxFieldSize(const TFieldDef& field);

class TParadoxFile {
 public:
  // Opens and checks the whole file; a file that is damaged in any way the
  // reader would have to trust raises EDatabaseError. canOpen decides on
  // the header's password checksum (0 = unprotected table).
  static std::unique_ptr<TParadoxFile> Open(const std::string& path, bool writable,
                                            const std::function<bool(uint32_t)>& canOpen);
  ~TParadoxFile();
  TParadoxFile(const TParadoxFile&) = delete;
  TParadoxFile& operator=(const TParadoxFile&) = delete;

  const std::string& Path() const { return path_; }
  const std::vector<TFieldDef>& Fields() const { return fields_; }
  const std::vector<int>& FieldOffsets() const { return offsets_; }
  int RecordSize() const { return recordSize_; }
  int KeyFieldCount() const { return keyFields_; }
  int AutoIncField() const { return autoIncField_; }  // -1 when none
  uint32_t Encryption() const { return encryption_; }

  // Records in file order, each RecordSize() bytes.
  int RecordCount() const { return recordSize_ ? static_cast<int>(records_.Size() / recordSize_) : 0; }
  const char* Record(int i) const { return records_.Data() + static_cast<size_t>(i) * recordSize_; }

  // Writes one record at the end of the table and syncs it to the disk,
  // journaled, before returning, as a change of its own (TTableChange); the
  // auto-increment field, if any, is given its next value in record. Raises
  // EKeyViolation when a row of the table holds its key. Returns the
  // record's number. Only a writer that fills a new table and calls Flush
  // at its end passes flush = false, which writes the record unjournaled
  // and unsynced.
  int Append(char* record, bool flush = true);
  // Removes every record, keeping the structure, password and counter.
  void Empty();
  void Flush();

  // The view follows the disk: rows other programs added, or an emptying,
  // are read in. A look at the counting part of the header and the size
  // tells whether anything changed; only then is the table read again,
  // under the folder's shared lock, after any journal left over is acted
  // on. Nothing is read during a batch. Returns whether the rows changed.
  bool Follow();
  // The same under a folder lock the caller holds.
  bool FollowHeld();
  // Counts the times the rows were read again, so that a view built on
  // them knows when to build itself again.
  uint64_t Generation() const { return generation_; }
  // How many of the rows held just before the last time they were read
  // again still lead them, byte for byte: a view built on the generation
  // before need only take in the rows from there on.
  int RowsKept() const { return rowsKept_; }
  // A failed change could not put the file back: until it is opened again
  // what this object holds is not what the disk holds.
  bool Broken() const { return broken_; }
  // Whether the file, as last read or begun on, holds what a save writes
  // ahead of the header that counts it: blocks past the counted ones, or
  // rows past the header's count in its last block. Under the folder's
  // lock that is a copy taken while a program saved, put in place since;
  // with the lock lost it may be another program's change half made.
  bool AheadOfHeader() const { return aheadOfHeader_; }
  // Whether the table's path still leads to the file open here.
  bool StillNamed() const;
  // Under the folder's lock: where the table's path leads to another file
  // than the one open here (a copy renamed over it, the whole folder
  // replaced), that file is taken afresh, as a first open takes it, and the
  // view follows it; nothing is read from or written into the file left
  // behind again. Raises ETableReplaced when the file there is not a sound
  // table of this structure and password. True when it took one.
  bool TakeFileNamedNow();

  // A batch, the steps a change (TTableChange) takes on each of its files:
  // from BeginBatch on, Append keeps the rows in memory and the disk is not
  // touched; EmptyInBatch makes the batch an emptying instead. SealBatch
  // gives what the journal of the batch keeps, WriteBatch puts the rows and
  // the header down, EndBatch syncs them and ends the batch. DropBatch
  // forgets the rows of a batch that was not written; the counter it gave
  // out is taken back.
  void BeginBatch();
  void EmptyInBatch();
  // Whether the disk holds the table as the batch began from it.
  bool StandsAsBegun() const;
  TParadoxChange SealBatch();
  // Cuts off what the file holds past the blocks its header counts, before
  // the batch is journaled.
  void CutAhead();
  void WriteBatch();
  void EndBatch();
  void DropBatch();
  bool InBatch() const { return batch_ != nullptr; }
  // The change could not put the file back: its journal does at the next open.
  void MarkBroken() { broken_ = true; }

 private:
  friend class TTableChange;
  struct TBatch;
  // The records back to back, with room in front of the first for a block
  // head and, past the end, for a whole block being read into place.
  class TRecords {
   public:
    static constexpr size_t kFront = 8;
    // Empty, with room for bytes of records and slack beyond them.
    void Reset(size_t bytes, size_t slack);
    void Append(const char* bytes, size_t n);
    void Reserve(size_t n);  // room for n more bytes past End()
    char* Data() const { return store_ ? store_.get() + kFront : nullptr; }
    char* End() const { return Data() + size_; }
    size_t Size() const { return size_; }
    void Grown(size_t n) { size_ += n; }  // n bytes were written at End()
    void Truncate(size_t n) { size_ = std::min(size_, n); }

   private:
    struct TFree {
      void operator()(char* p) const;
    };
    static char* Allocate(size_t bytes);
    std::unique_ptr<char, TFree> store_;
    size_t size_ = 0, capacity_ = 0;
  };
  // A block of the chain as last read: its bytes' sum and its head, and
  // where its rows begin among the records.
  struct TBlockSeen {
    TBlockSum sum;
    int32_t firstRow = -1;  // -1: not a block of the chain
    unsigned char head[6] = {};
  };
  TParadoxFile() = default;
  // before: the view this read follows; the rows of its blocks whose bytes
  // are still what it read are taken from it instead of being decoded, and
  // those leading the table as they led it are left where they are (the
  // records then begin at RowsKept()).
  void ReadAll(const TParadoxFile* before = nullptr);
  bool TakeAppended();
  bool SameLayoutAs(const TParadoxFile& other) const;
  const TBlockSeen* KnownBlock(int block, const TBlockSum& sum) const;
  void RememberWritten();
  int ReadFreeList(int block, int room, std::vector<bool>& seen);
  void CheckAutoIncCounter(const unsigned char* header, const TParadoxFile* before);
  // shared: under the folder's shared lock; follow: brought up to date first
  void Begin(bool shared, bool follow);
  int AppendInBatch(char* record);
  void CheckKeyFree(const char* record) const;
  void Seal();  // the bytes the batch writes, as the disk will get them
  // What the view was read from, and whether the disk still holds it.
  bool DiskAsSeen() const;
  void TakeViewOf(TParadoxFile& fresh);
  // The table as it stands on the disk, seen as grown from its emptied self.
  TParadoxChange GrowthFromEmpty() const;
  void CheckUsable() const;
  int64_t BlockAt(int n) const;

  std::string path_;
  int fd_ = -1;
  dev_t dev_ = 0;  // the file open here
  ino_t ino_ = 0;
  bool writable_ = false;
  bool dirty_ = false;
  bool broken_ = false;  // a failed post could not be put back
  bool aheadOfHeader_ = false;
  std::vector<TFieldDef> fields_;
  std::vector<int> offsets_;
  int recordSize_ = 0;
  int headerSize_ = 0;
  int blockSize_ = 0;
  int keyFields_ = 0;
  int autoIncField_ = -1;
  uint32_t encryption_ = 0;
  int lastBlockRecords_ = 0;  // rows of the header's last block that the table holds
  int fileBlocks_ = 0;        // the blocks of the chain, as the disk holds them
  int lastBlock_ = 0;
  std::vector<unsigned char> seenHeader_;  // the counting part of the header the view stands on
  TBlockSum fieldsSum_;                    // the header past its counting part
  uint64_t seenSize_ = 0;
  uint64_t generation_ = 0;
  int rowsKept_ = 0;
  TRecords records_;
  std::vector<TBlockSeen> blocksSeen_;  // by block number
  std::unique_ptr<TBatch> batch_;
};
