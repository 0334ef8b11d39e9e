#include "platform/bde/ParadoxFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>

#include "platform/bde/DbErrors.h"
#include "platform/bde/FolderLock.h"
#include "platform/bde/ParadoxDisk.h"
#include "platform/bde/ParadoxHeader.h"
#include "platform/bde/TableChange.h"
#include "platform/files/SafeFiles.h"

extern "C" {
#include <paradox.h>
// pxlib's own block cipher and password checksum; its tools use them too,
// they are exported but not declared in paradox.h.
void px_encrypt_db_block(unsigned char* src, unsigned char* dest, unsigned long encryption, unsigned long blocksize,
                         unsigned long blockno);
void px_decrypt_db_block(unsigned char* src, unsigned char* dest, unsigned long encryption, unsigned long blocksize,
                         unsigned long blockno);
unsigned long px_passwd_checksum(const char* cryptpasswd);
}

using namespace paradox_disk;
using namespace paradox_header;

namespace {

void EnsureBooted() {
  static std::once_flag once;
  std::call_once(once, [] { PX_boot(); });
}

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int16_t I16(const unsigned char* p) { return static_cast<int16_t>(U16(p)); }
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void Put16(unsigned char* p, uint16_t v) {
  p[0] = v & 0xFF;
  p[1] = v >> 8;
}
void Put32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = (v >> (8 * i)) & 0xFF;
}

char PxType(TFieldType t) {
  switch (t) {
    case TFieldType::ftString: return pxfAlpha;
    case TFieldType::ftSmallint: return pxfShort;
    case TFieldType::ftInteger: return pxfLong;
    case TFieldType::ftFloat: return pxfNumber;
    case TFieldType::ftBoolean: return pxfLogical;
    case TFieldType::ftAutoInc: return pxfAutoInc;
  }
  return pxfAlpha;
}

bool FromPxType(int t, TFieldType& out) {
  switch (t) {
    case pxfAlpha: out = TFieldType::ftString; return true;
    case pxfShort: out = TFieldType::ftSmallint; return true;
    case pxfLong: out = TFieldType::ftInteger; return true;
    case pxfNumber: out = TFieldType::ftFloat; return true;
    case pxfLogical: out = TFieldType::ftBoolean; return true;
    case pxfAutoInc: out = TFieldType::ftAutoInc; return true;
    default: return false;
  }
}

// A table is read under the folder's shared lock, so that no change is
// half made; a journal left over is acted on holding the folder alone. One
// another program still holds is a change still running, of a program that
// got round the folder's lock: its tables are not read half made.
void LockToRead(std::optional<TFolderLock>& lock, const std::string& path) {
  const std::string folder = FolderOf(path);
  lock.emplace(folder, TFolderLock::TMode::Shared);
  if (TParadoxJournal::AnyLeftFor(path)) {
    lock.reset();
    lock.emplace(folder, TFolderLock::TMode::Exclusive);
    TParadoxJournal::RecoverFor(path);
  }
  ParadoxPause("reading");
}

// A read under the folder's lock that finds a table damaged, or holding
// what a save writes ahead of its header, and the lock lost meanwhile (its
// file removed or replaced let another program's change in), may have met
// that change half made: the lock is taken again and the table read again,
// within the lock's wait, before the table is called damaged or taken as
// it reads. Past the wait the folder is busy. Any other read that succeeds
// is kept: every check of the table held, and no change was half made in
// it. ahead tells whether the table read held writes ahead of its header.
template <class TRead, class TAhead>
bool ReadLocked(const std::string& path, TRead&& reading, TAhead&& ahead) {
  std::optional<TFolderLock> lock;
  for (TBoundedWait wait;;) {
    LockToRead(lock, path);
    try {
      const bool changed = reading();
      if (!ahead() || lock->StillHeld()) return changed;
    } catch (const EFolderBusy&) {
      throw;
    } catch (const EDatabaseError&) {
      if (lock->StillHeld()) throw;
    }
    lock.reset();
    if (!wait.Pause()) FolderBusy(FolderOf(path));
  }
}

void ErrorToException(pxdoc_t*, int, const char* msg, void* data) {
  // pxlib reports through this callback and then returns -1; keep the text.
  if (data) *static_cast<std::string*>(data) = msg ? msg : "";
}

}  // namespace

int ParadoxFieldSize(const TFieldDef& f) {
  switch (f.DataType) {
    case TFieldType::ftString: return f.Size;
    case TFieldType::ftSmallint: return 2;
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc: return 4;
    case TFieldType::ftFloat: return 8;
    case TFieldType::ftBoolean: return 1;
  }
  return 0;
}

uint32_t ParadoxPasswordChecksum(const std::string& password) {
  EnsureBooted();
  if (password.empty()) return 0;
  return static_cast<uint32_t>(px_passwd_checksum(password.c_str()));
}

void CreateParadoxTable(const std::string& path, const std::vector<TFieldDef>& fields, int keyFieldCount,
                        const std::string& password) {
  EnsureBooted();
  if (fields.empty() || fields.size() > 255) throw EDatabaseError("Invalid field count for " + path);
  for (const auto& f : fields)
    if (f.Name.empty() || f.Name.size() > 25 || (f.DataType == TFieldType::ftString && (f.Size < 1 || f.Size > 255)))
      throw EDatabaseError("Invalid field definition '" + f.Name + "' for " + path);
  if (password.size() > 15) throw EDatabaseError("A table password has at most 15 characters");

  std::string error;
  pxdoc_t* px = PX_new3(ErrorToException, nullptr, nullptr, nullptr, &error);
  if (!px) throw EDatabaseError("Out of memory creating " + path);
  // pxlib takes ownership of the field array and its names.
  auto* pf = static_cast<pxfield_t*>(px->malloc(px, sizeof(pxfield_t) * fields.size(), "fields"));
  for (size_t i = 0; i < fields.size(); ++i) {
    pf[i].px_fname = PX_strdup(px, fields[i].Name.c_str());
    pf[i].px_ftype = PxType(fields[i].DataType);
    pf[i].px_flen = ParadoxFieldSize(fields[i]);
    pf[i].px_fdc = 0;
  }
  // Shared only as the folder is, from its first byte: the table's rows are
  // no one else's to read, not even while it is being made.
  std::string tmp = path + ".new";
  const int fd = CreateFolderFile(tmp);
  FILE* fp = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  if (!fp) {
    const int saved = errno;
    if (fd >= 0) ::close(fd);
    PX_delete(px);
    errno = saved;
    IoFailed(path, "cannot create");
  }
  ParadoxPause("table created");
  int rc = PX_create_fp(px, pf, static_cast<int>(fields.size()), fp,
                        keyFieldCount > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB);
  std::string base = path.substr(path.find_last_of('/') + 1);
  if (rc == 0) rc = PX_set_parameter(px, "tablename", base.c_str());
  if (rc == 0 && !password.empty()) rc = PX_set_parameter(px, "password", password.c_str());
  if (rc == 0 && keyFieldCount > 0) rc = PX_set_value(px, "numprimkeys", static_cast<float>(keyFieldCount));
  PX_close(px);
  PX_delete(px);
  bool ok = rc == 0 && std::fflush(fp) == 0 && ::fsync(fileno(fp)) == 0;
  std::fclose(fp);
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    throw EDatabaseError("Cannot create table " + path + (error.empty() ? "" : ": " + error));
  }
  SyncFolderOf(path);
}

// Paradox keeps numbers big-endian with the sign bit turned over, so that
// the bytes sort as the values do; all zero bytes stand for a blank field.
Variant DecodeParadoxField(const char* data, const TFieldDef& f) {
  auto* p = reinterpret_cast<const unsigned char*>(data);
  int size = ParadoxFieldSize(f);
  bool blank = true;
  for (int i = 0; i < size; ++i)
    if (p[i]) {
      blank = false;
      break;
    }
  if (blank) return f.DataType == TFieldType::ftString ? Variant(std::string()) : Variant();
  switch (f.DataType) {
    case TFieldType::ftString: {
      size_t n = ::strnlen(data, static_cast<size_t>(size));
      return Variant(std::string(data, n));
    }
    case TFieldType::ftSmallint: {
      uint16_t v = static_cast<uint16_t>((p[0] << 8) | p[1]) ^ 0x8000u;
      return Variant(static_cast<int>(static_cast<int16_t>(v)));
    }
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc: {
      uint32_t v = (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
                   (static_cast<uint32_t>(p[2]) << 8) | p[3];
      v ^= 0x80000000u;
      return Variant(static_cast<int>(static_cast<int32_t>(v)));
    }
    case TFieldType::ftFloat: {
      uint64_t v = 0;
      for (int i = 0; i < 8; ++i)
        v = (v << 8) | p[i];
      if (v & 0x8000000000000000ull)
        v ^= 0x8000000000000000ull;
      else
        v = ~v;
      double d;
      std::memcpy(&d, &v, 8);
      return Variant(d);
    }
    case TFieldType::ftBoolean: return Variant(bool(p[0] & 0x7F));
  }
  return Variant();
}

void EncodeParadoxField(char* data, const TFieldDef& f, const Variant& value) {
  auto* p = reinterpret_cast<unsigned char*>(data);
  int size = ParadoxFieldSize(f);
  std::memset(p, 0, static_cast<size_t>(size));
  if (value.IsNull()) return;
  switch (f.DataType) {
    case TFieldType::ftString: {
      // Text is kept byte for byte; what does not fit the field is cut off.
      std::string s = value.AsString();
      std::memcpy(p, s.data(), std::min(s.size(), static_cast<size_t>(size)));
      return;
    }
    case TFieldType::ftSmallint: {
      int32_t v = value.AsInteger();
      if (v < -32767 || v > 32767) throw EDatabaseError("Value out of range for field " + f.Name);
      uint16_t u = static_cast<uint16_t>(static_cast<int16_t>(v)) ^ 0x8000u;
      p[0] = u >> 8;
      p[1] = u & 0xFF;
      return;
    }
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc: {
      uint32_t u = static_cast<uint32_t>(value.AsInteger()) ^ 0x80000000u;
      for (int i = 0; i < 4; ++i)
        p[i] = (u >> (24 - 8 * i)) & 0xFF;
      return;
    }
    case TFieldType::ftFloat: {
      double d = value.AsFloat();
      if (!std::isfinite(d)) throw EDatabaseError("Invalid value for field " + f.Name);
      uint64_t v;
      std::memcpy(&v, &d, 8);
      if (v & 0x8000000000000000ull)
        v = ~v;
      else
        v ^= 0x8000000000000000ull;
      for (int i = 0; i < 8; ++i)
        p[i] = (v >> (56 - 8 * i)) & 0xFF;
      return;
    }
    case TFieldType::ftBoolean: p[0] = value.AsBoolean() ? 0x81 : 0x80; return;
  }
}

std::unique_ptr<TParadoxFile> TParadoxFile::Open(const std::string& path, bool writable,
                                                 const std::function<bool(uint32_t)>& canOpen) {
  EnsureBooted();
  std::unique_ptr<TParadoxFile> t(new TParadoxFile);
  t->path_ = path;
  t->writable_ = writable;
  ReadLocked(
      path,
      [&t, &path, writable] {
        if (t->fd_ >= 0) ::close(t->fd_);
        t->fd_ = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
        if (t->fd_ < 0) IoFailed(path, "cannot open");
        t->ReadAll();
        return true;
      },
      [&t] { return t->aheadOfHeader_; });
  if (!canOpen(t->encryption_)) throw EDatabaseError("Table " + path + ": password not registered");
  return t;
}

TParadoxFile::~TParadoxFile() {
  if (fd_ >= 0) ::close(fd_);
}

void TParadoxFile::ReadAll(const TParadoxFile* before) {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) IoFailed(path_, "cannot read");
  if (!S_ISREG(st.st_mode)) Damaged(path_, "not a file");
  dev_ = st.st_dev;
  ino_ = st.st_ino;
  const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  if (fileSize < kFieldInfo) Damaged(path_, "shorter than its header");

  unsigned char fixed[kFieldInfo];
  ReadExactly(fd_, fixed, kFieldInfo, 0, path_);
  seenHeader_.assign(fixed, fixed + kFieldInfo);
  seenSize_ = fileSize;
  recordSize_ = U16(fixed + kRecordSize);
  headerSize_ = U16(fixed + kHeaderSize);
  const int fileType = fixed[kFileType];
  const int maxTable = fixed[kMaxTableSize];
  const int32_t numRecords = static_cast<int32_t>(U32(fixed + kNumRecords));
  const int fileBlocks = U16(fixed + kFileBlocks);
  const int firstBlock = U16(fixed + kFirstBlock);
  const int lastBlock = U16(fixed + kLastBlock);
  const int numFields = U16(fixed + kNumFields);
  keyFields_ = U16(fixed + kKeyFields);
  const int version = fixed[kFileVersion];
  encryption_ = U32(fixed + kEncryption1);
  if (encryption_ == 0xFF00FF00u) encryption_ = U32(fixed + kEncryption2);

  if (!IsDataTable(fileType)) Damaged(path_, "not a data table");
  if (version < 5 || version > 12) Damaged(path_, "unknown file version");
  if (!KnownBlockKb(maxTable)) Damaged(path_, "invalid block size");
  blockSize_ = maxTable * 1024;
  if (headerSize_ == 0 || headerSize_ % 0x800 != 0 || static_cast<uint64_t>(headerSize_) > fileSize)
    Damaged(path_, "invalid header size");
  if (numFields < 1 || numFields > 255 || kFieldInfo + 2 * numFields > headerSize_)
    Damaged(path_, "invalid field count");
  if (keyFields_ > numFields) Damaged(path_, "invalid key");

  std::vector<unsigned char> header(static_cast<size_t>(headerSize_));
  ReadExactly(fd_, header.data(), header.size(), 0, path_);
  fieldsSum_ = BlockSumOf(header.data() + kFieldInfo, header.size() - kFieldInfo);

  // Field names follow the field types, the name pointers and the table name.
  const int tableNameLen = version >= 12 ? 261 : 79;
  size_t pos = kFieldInfo + 2 * numFields + 4 + 4 * numFields + tableNameLen;
  int sum = 0;
  fields_.clear();
  offsets_.clear();
  for (int i = 0; i < numFields; ++i) {
    TFieldDef f;
    int type = header[kFieldInfo + 2 * i];
    int size = header[kFieldInfo + 2 * i + 1];
    if (!FromPxType(type, f.DataType)) Damaged(path_, "unknown field type");
    f.Size = size;
    if (size < 1 || (f.DataType != TFieldType::ftString && size != ParadoxFieldSize(f)))
      Damaged(path_, "invalid field size");
    if (pos >= header.size()) Damaged(path_, "field names missing");
    size_t end = pos;
    while (end < header.size() && header[end] != 0)
      ++end;
    if (end == header.size() || end == pos || end - pos > 25) Damaged(path_, "invalid field name");
    f.Name.assign(reinterpret_cast<const char*>(header.data() + pos), end - pos);
    pos = end + 1;
    offsets_.push_back(sum);
    sum += size;
    if (f.DataType == TFieldType::ftAutoInc && autoIncField_ < 0) autoIncField_ = i;
    fields_.push_back(std::move(f));
  }
  if (sum != recordSize_ || recordSize_ > blockSize_ - kBlockHead) Damaged(path_, "invalid record size");

  const uint64_t expectedSize = static_cast<uint64_t>(headerSize_) + static_cast<uint64_t>(fileBlocks) * blockSize_;
  if (fileSize < expectedSize) Damaged(path_, "file ends early");
  // A save writes its blocks before the header that counts them, so a copy
  // of the file taken between the two (a backup or a sync while a program
  // saves) runs past the blocks its header counts: the table is what the
  // header counts, and the next save writes over that tail.
  aheadOfHeader_ = fileSize > expectedSize;
  if (numRecords < 0) Damaged(path_, "invalid record count");
  if (before && !SameLayoutAs(*before)) before = nullptr;
  rowsKept_ = 0;
  blocksSeen_.clear();
  const int firstFree = U16(fixed + kFirstFreeBlock);
  std::vector<bool> seen(static_cast<size_t>(fileBlocks) + 1, false);
  if (firstBlock == 0) {  // no rows: every block, if any, is free
    if (lastBlock != 0 || numRecords != 0) Damaged(path_, "invalid block chain");
    if (ReadFreeList(firstFree, fileBlocks, seen) != fileBlocks) Damaged(path_, "blocks the chain does not reach");
    records_.Reset(0, 0);
    lastBlockRecords_ = 0;
    fileBlocks_ = fileBlocks;
    return;
  }
  if (firstBlock < 1 || firstBlock > fileBlocks || lastBlock < 1 || lastBlock > fileBlocks)
    Damaged(path_, "invalid block chain");
  const int capacity = (blockSize_ - kBlockHead) / recordSize_;
  if (static_cast<int64_t>(numRecords) > static_cast<int64_t>(fileBlocks) * capacity)
    Damaged(path_, "invalid record count");

  // The blocks are read along the chain, a run of neighbours at a time, and
  // go straight into their place among the records: an encrypted block is
  // decrypted over the spot where its records go, its 6-byte head landing on
  // the tail of the records before it, which are put back once the head is
  // read. Nothing the header claims is read or reserved before the chain
  // bears it out: a header counting blocks the chain never reaches, over a
  // file stretched by a hole to match, is refused after reading the blocks
  // the chain does reach. The memory reserved for the rows is bounded by
  // what the file holds on the disk, for the same reason.
  // Following a view before, a block whose bytes are what that view read
  // is not decoded again: its head and rows are the ones read then. Rows
  // that still lead the table as they led it stay where they are, and the
  // records here begin after them.
  const uint64_t stored = static_cast<uint64_t>(st.st_blocks) * 512;
  bool inPlace = before != nullptr;
  auto startRecords = [&](int64_t from) {
    records_.Reset(std::min(static_cast<uint64_t>(numRecords - from) * recordSize_, stored),
                   static_cast<size_t>(blockSize_));
  };
  if (!inPlace) startRecords(0);
  constexpr int kRunBytes = 256 * 1024;
  const int longestRun = std::min(fileBlocks, std::max(1, kRunBytes / blockSize_));
  auto run = std::make_unique_for_overwrite<unsigned char[]>(static_cast<size_t>(longestRun) * blockSize_);
  int runFirst = 0, runLength = 0;
  int block = firstBlock, prev = 0, visited = 0;
  int64_t total = 0;
  while (true) {
    if (block < 1 || block > fileBlocks || seen[block]) Damaged(path_, "invalid block chain");
    seen[block] = true;
    ++visited;
    if (block < runFirst || block >= runFirst + runLength) {
      // No more neighbours than the rows still to come fill.
      const int64_t needed = std::max<int64_t>(1, (numRecords - total + capacity - 1) / capacity);
      runFirst = block;
      runLength = static_cast<int>(std::min<int64_t>({needed, longestRun, fileBlocks - block + 1}));
      ReadExactly(fd_, run.get(), static_cast<size_t>(runLength) * blockSize_, BlockAt(block), path_);
    }
    unsigned char* src = run.get() + static_cast<size_t>(block - runFirst) * blockSize_;
    const TBlockSum sum = BlockSumOf(src, static_cast<size_t>(blockSize_));
    const TBlockSeen* known = before ? before->KnownBlock(block, sum) : nullptr;
    if (inPlace && !(known && known->firstRow == total)) {
      inPlace = false;
      startRecords(total);
    }
    unsigned char* at = nullptr;
    unsigned char head[kBlockHead];
    if (known) {
      std::memcpy(head, known->head, kBlockHead);
    } else if (encryption_ != 0) {
      records_.Reserve(static_cast<size_t>(blockSize_));
      at = reinterpret_cast<unsigned char*>(records_.End()) - kBlockHead;
      unsigned char under[kBlockHead];
      std::memcpy(under, at, kBlockHead);
      px_decrypt_db_block(src, at, encryption_, static_cast<unsigned long>(blockSize_),
                          static_cast<unsigned long>(block));
      std::memcpy(head, at, kBlockHead);
      std::memcpy(at, under, kBlockHead);
    } else {
      std::memcpy(head, src, kBlockHead);
    }
    const int next = U16(head), back = U16(head + 2), add = I16(head + 4);
    if (back != prev) Damaged(path_, "invalid block chain");
    if (add < -recordSize_ || (add + recordSize_) % recordSize_ != 0) Damaged(path_, "invalid block");
    int n = (add + recordSize_) / recordSize_;
    if (n > capacity) Damaged(path_, "invalid block");
    // The header's counts must be exactly what the blocks hold, but for what
    // a save writes into the header's last block ahead of the header: rows
    // past its count and a link to a block past the counted ones. A table
    // copied then is the table before that save.
    const bool last = block == lastBlock;
    const bool end = next == 0 || (last && next > fileBlocks);
    if (next != 0 && end) aheadOfHeader_ = true;
    if (!end && last) Damaged(path_, "invalid block chain");
    if (last && n > numRecords - total) {
      n = static_cast<int>(numRecords - total);
      aheadOfHeader_ = true;
    }
    const int64_t firstRow = total;
    total += n;
    if (total > numRecords) Damaged(path_, "invalid record count");
    const size_t bytes = static_cast<size_t>(n) * recordSize_;
    if (inPlace) {
      rowsKept_ = static_cast<int>(total);
    } else if (known) {
      if (n > 0) records_.Append(before->Record(known->firstRow), bytes);
    } else if (encryption_ != 0) {
      records_.Grown(bytes);
    } else {
      records_.Append(reinterpret_cast<const char*>(src) + kBlockHead, bytes);
    }
    if (static_cast<size_t>(block) >= blocksSeen_.size()) blocksSeen_.resize(static_cast<size_t>(block) + 1);
    TBlockSeen& remembered = blocksSeen_[block];
    remembered.sum = sum;
    remembered.firstRow = static_cast<int32_t>(firstRow);
    std::memcpy(remembered.head, head, kBlockHead);
    if (end) {
      if (block != lastBlock) Damaged(path_, "invalid block chain");
      lastBlockRecords_ = n;
      break;
    }
    prev = block;
    block = next;
  }
  if (inPlace) records_.Reset(0, 0);
  if (visited + ReadFreeList(firstFree, fileBlocks - visited, seen) != fileBlocks)
    Damaged(path_, "blocks the chain does not reach");
  fileBlocks_ = fileBlocks;
  lastBlock_ = lastBlock;
  if (total != numRecords) Damaged(path_, "invalid record count");
  CheckAutoIncCounter(fixed, before);
}

// Whether blocks of the same bytes hold the same rows in both.
bool TParadoxFile::SameLayoutAs(const TParadoxFile& other) const {
  if (recordSize_ != other.recordSize_ || blockSize_ != other.blockSize_ || encryption_ != other.encryption_ ||
      keyFields_ != other.keyFields_ || fields_.size() != other.fields_.size())
    return false;
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].Name != other.fields_[i].Name || fields_[i].DataType != other.fields_[i].DataType ||
        fields_[i].Size != other.fields_[i].Size)
      return false;
  return true;
}

const TParadoxFile::TBlockSeen* TParadoxFile::KnownBlock(int block, const TBlockSum& sum) const {
  if (block < 0 || static_cast<size_t>(block) >= blocksSeen_.size()) return nullptr;
  const TBlockSeen& seen = blocksSeen_[static_cast<size_t>(block)];
  if (seen.firstRow < 0 || !(seen.sum == sum)) return nullptr;
  const int rows = (I16(seen.head + 4) + recordSize_) / recordSize_;
  return seen.firstRow + rows <= RecordCount() ? &seen : nullptr;
}

// A block the format empties leaves the chain and goes on the free list,
// linked through the same head, and stays counted among the file's blocks;
// a table written by another program of the format may hold some. Returns
// how many the list holds, refusing a list that loops, leaves the counted
// blocks, takes in a block of the chain or holds more than room blocks.
int TParadoxFile::ReadFreeList(int block, int room, std::vector<bool>& seen) {
  std::vector<unsigned char> at(static_cast<size_t>(blockSize_));
  int count = 0;
  for (; block != 0; ++count) {
    if (count == room || block > static_cast<int>(seen.size()) - 1 || seen[block])
      Damaged(path_, "invalid free block list");
    seen[block] = true;
    ReadExactly(fd_, at.data(), at.size(), BlockAt(block), path_);
    if (encryption_ != 0)
      px_decrypt_db_block(at.data(), at.data(), encryption_, static_cast<unsigned long>(blockSize_),
                          static_cast<unsigned long>(block));
    block = U16(at.data());
  }
  return count;
}

// The counter gives the next row its key: it must lie above every key
// stored, or a new row would repeat one, and no higher than the last key
// a counter gives.
void TParadoxFile::CheckAutoIncCounter(const unsigned char* header, const TParadoxFile* before) {
  if (autoIncField_ < 0) return;
  const int64_t counter = U32(header + kAutoInc);
  if (counter > kLastCounterKey) Damaged(path_, "invalid auto-increment counter");
  auto check = [&](const char* record) {
    const Variant v = DecodeParadoxField(record + offsets_[autoIncField_], fields_[autoIncField_]);
    if (!v.IsNull() && v.AsInteger() > counter) Damaged(path_, "auto-increment counter below a stored key");
  };
  for (int r = 0; before && r < rowsKept_; ++r)
    check(before->Record(r));
  for (int r = 0; r < RecordCount(); ++r)
    check(Record(r));
}

// A post on its own is a change of one row in one table, journaled the
// same way as a batch: a crash at any moment leaves the table with the row
// or without it, never a header that disagrees with its blocks.
int TParadoxFile::Append(char* record, bool flush) {
  if (!writable_) throw EDatabaseError("Table " + path_ + " is read only");
  if (batch_) return AppendInBatch(record);
  if (flush) {
    TTableChange change({this});
    const int row = AppendInBatch(record);
    change.Commit();
    return row;
  }
  // A table being filled unflushed is a new one no other program uses yet.
  Begin(false, false);
  int row = 0;
  try {
    row = AppendInBatch(record);
    CutAhead();
    WriteBatch();
  } catch (...) {
    DropBatch();
    throw;
  }
  RememberWritten();
  batch_.reset();
  dirty_ = true;
  return row;
}

void TParadoxFile::Empty() {
  if (!writable_) throw EDatabaseError("Table " + path_ + " is read only");
  if (batch_) throw EDatabaseError("Table " + path_ + " cannot be emptied during a batch");
  TTableChange change({this});
  EmptyInBatch();
  change.Commit();
}

// The size is the path's, not the open file's: the look costs the same two
// calls, and also tells a file renamed over the table from the one open.
bool TParadoxFile::DiskAsSeen() const {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_) return false;
  unsigned char header[kFieldInfo];
  ReadExactly(fd_, header, kFieldInfo, 0, path_);
  return static_cast<uint64_t>(st.st_size) == seenSize_ && seenHeader_.size() == kFieldInfo &&
         std::memcmp(header, seenHeader_.data(), kFieldInfo) == 0;
}

// Nothing is locked for the look: a change of another program under way
// that has not yet written the header or grown the file leaves the table
// as this view holds it, and one that has is waited for by the read.
bool TParadoxFile::Follow() {
  if (batch_) return false;
  if (!broken_ && DiskAsSeen()) return false;
  return ReadLocked(
      path_, [this] { return FollowHeld(); }, [this] { return aheadOfHeader_; });
}

// The table is read again whole into a view of its own, which takes the
// place of this one only once read and checked: a damaged table leaves
// the rows read before.
bool TParadoxFile::FollowHeld() {
  if (batch_) return false;
  if (TakeFileNamedNow()) return true;
  if (!broken_ && DiskAsSeen()) return false;
  if (!broken_ && TakeAppended()) {
    ++generation_;
    return true;
  }
  std::unique_ptr<TParadoxFile> fresh(new TParadoxFile);
  fresh->path_ = path_;
  fresh->fd_ = fd_;
  try {
    // A view a failed change left is not what the disk held: it lends nothing.
    fresh->ReadAll(broken_ ? nullptr : this);
  } catch (...) {
    fresh->fd_ = -1;
    throw;
  }
  fresh->fd_ = -1;
  TakeViewOf(*fresh);
  broken_ = false;
  ++generation_;
  return true;
}

// Every change the programs make to a table appends, so a view catches up
// with another program's save by reading only what that save wrote: the
// header, the block this view last knew as last, and the blocks chained on
// from it. That much proves rows were only appended when the header differs
// from the one the view stands on in nothing but the counts an append moves
// (rows, blocks, the last block, the counter, each grown; a program of the
// format editing in place marks the counting part too), its field part is
// unchanged, the last known block still holds the rows read from it, and
// the chain from there runs through the blocks added since and through all
// of them to the header's last block, counting its rows. Anything else,
// damage included, is left to the whole read, which decides on it. Returns
// whether the rows were taken in; nothing of the view changes otherwise.
bool TParadoxFile::TakeAppended() {
  const int before = RecordCount();
  if (lastBlock_ == 0 || seenHeader_.size() != kFieldInfo || static_cast<size_t>(lastBlock_) >= blocksSeen_.size() ||
      blocksSeen_[static_cast<size_t>(lastBlock_)].firstRow != before - lastBlockRecords_)
    return false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) IoFailed(path_, "cannot read");
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  std::vector<unsigned char> header(static_cast<size_t>(headerSize_));
  if (size < header.size()) return false;
  ReadExactly(fd_, header.data(), header.size(), 0, path_);
  const unsigned char* h = header.data();
  static constexpr std::pair<int, int> kGrown[] = {
      {kNumRecords, 4}, {kNextBlock, 2}, {kFileBlocks, 2}, {kLastBlock, 2}, {kAutoInc, 4}};
  int at = 0;
  for (const auto& [field, bytes] : kGrown) {
    if (std::memcmp(h + at, seenHeader_.data() + at, static_cast<size_t>(field - at)) != 0) return false;
    at = field + bytes;
  }
  if (std::memcmp(h + at, seenHeader_.data() + at, static_cast<size_t>(kFieldInfo - at)) != 0 ||
      !(BlockSumOf(h + kFieldInfo, header.size() - kFieldInfo) == fieldsSum_))
    return false;
  const int32_t numRecords = static_cast<int32_t>(U32(h + kNumRecords));
  const int fileBlocks = U16(h + kFileBlocks);
  const int lastBlock = U16(h + kLastBlock);
  if (numRecords <= before || fileBlocks < fileBlocks_ || size != static_cast<uint64_t>(BlockAt(fileBlocks + 1)))
    return false;
  int64_t counter = 0;
  if (autoIncField_ >= 0) {
    counter = static_cast<int32_t>(U32(h + kAutoInc));
    if (counter < static_cast<int32_t>(U32(seenHeader_.data() + kAutoInc)) || counter >= INT32_MAX) return false;
  }

  // The blocks are read a run of neighbours at a time, as the whole read
  // does; the rows they add wait apart until all of them are checked.
  const int capacity = (blockSize_ - kBlockHead) / recordSize_;
  const int longestRun = std::max(1, 256 * 1024 / blockSize_);
  std::vector<unsigned char> run;
  int runFirst = 0, runLength = 0;
  std::vector<unsigned char> block(static_cast<size_t>(blockSize_));
  auto readBlock = [&](int no) {
    if (no < runFirst || no >= runFirst + runLength) {
      runFirst = no;
      runLength = std::min(longestRun, fileBlocks - no + 1);
      run.resize(static_cast<size_t>(runLength) * blockSize_);
      ReadExactly(fd_, run.data(), run.size(), BlockAt(no), path_);
    }
    const unsigned char* raw = run.data() + static_cast<size_t>(no - runFirst) * blockSize_;
    std::memcpy(block.data(), raw, block.size());
    if (encryption_ != 0)
      px_decrypt_db_block(block.data(), block.data(), encryption_, static_cast<unsigned long>(blockSize_),
                          static_cast<unsigned long>(no));
    return BlockSumOf(raw, static_cast<size_t>(blockSize_));
  };
  std::vector<char> rows;
  std::vector<std::pair<int, TBlockSeen>> seen;
  std::vector<bool> added(static_cast<size_t>(fileBlocks - fileBlocks_), false);
  const TBlockSeen& knownLast = blocksSeen_[static_cast<size_t>(lastBlock_)];
  int no = lastBlock_, prev = U16(knownLast.head + 2);
  int64_t total = knownLast.firstRow;
  while (true) {
    const TBlockSum sum = readBlock(no);
    const unsigned char* head = block.data();
    const int next = U16(head), back = U16(head + 2), add = I16(head + 4);
    if (back != prev || add < -recordSize_ || (add + recordSize_) % recordSize_ != 0) return false;
    const int n = (add + recordSize_) / recordSize_;
    if (n > capacity || (next == 0) != (no == lastBlock)) return false;
    int from = 0;
    if (no == lastBlock_) {
      from = lastBlockRecords_;
      if (n < from ||
          std::memcmp(head + kBlockHead, Record(knownLast.firstRow), static_cast<size_t>(from) * recordSize_) != 0)
        return false;
    }
    TBlockSeen remembered;
    remembered.sum = sum;
    remembered.firstRow = static_cast<int32_t>(total);
    std::memcpy(remembered.head, head, kBlockHead);
    seen.emplace_back(no, remembered);
    total += n;
    if (total > numRecords) return false;
    rows.insert(rows.end(), reinterpret_cast<const char*>(head) + kBlockHead + static_cast<size_t>(from) * recordSize_,
                reinterpret_cast<const char*>(head) + kBlockHead + static_cast<size_t>(n) * recordSize_);
    if (next == 0) break;
    if (next <= fileBlocks_ || next > fileBlocks || added[static_cast<size_t>(next - fileBlocks_ - 1)]) return false;
    added[static_cast<size_t>(next - fileBlocks_ - 1)] = true;
    prev = no;
    no = next;
  }
  if (total != numRecords || static_cast<int>(seen.size()) - 1 != fileBlocks - fileBlocks_) return false;
  if (autoIncField_ >= 0)
    for (size_t r = 0; r < rows.size(); r += static_cast<size_t>(recordSize_)) {
      const Variant v = DecodeParadoxField(rows.data() + r + offsets_[autoIncField_], fields_[autoIncField_]);
      if (!v.IsNull() && v.AsInteger() > counter) return false;
    }

  // Making room is the one step that may fail; it comes first.
  records_.Reserve(rows.size());
  if (blocksSeen_.size() <= static_cast<size_t>(fileBlocks)) blocksSeen_.resize(static_cast<size_t>(fileBlocks) + 1);
  records_.Append(rows.data(), rows.size());
  for (const auto& [at, remembered] : seen)
    blocksSeen_[static_cast<size_t>(at)] = remembered;
  rowsKept_ = before;
  lastBlockRecords_ = (I16(seen.back().second.head + 4) + recordSize_) / recordSize_;
  fileBlocks_ = fileBlocks;
  lastBlock_ = lastBlock;
  seenHeader_.assign(h, h + kFieldInfo);
  seenSize_ = size;
  aheadOfHeader_ = false;
  return true;
}

void TParadoxFile::TakeViewOf(TParadoxFile& fresh) {
  // The rows kept stay where they are and the fresh ones follow them; the
  // one step that may fail, making room, comes before anything is taken.
  const size_t kept = static_cast<size_t>(fresh.rowsKept_) * static_cast<size_t>(fresh.recordSize_);
  if (kept == 0) {
    std::swap(records_, fresh.records_);
  } else {
    const size_t whole = kept + fresh.records_.Size();
    if (whole > records_.Size()) records_.Reserve(whole - records_.Size());
    records_.Truncate(kept);
    if (fresh.records_.Size() > 0) records_.Append(fresh.records_.Data(), fresh.records_.Size());
  }
  std::swap(blocksSeen_, fresh.blocksSeen_);
  rowsKept_ = fresh.rowsKept_;
  std::swap(fields_, fresh.fields_);
  std::swap(offsets_, fresh.offsets_);
  recordSize_ = fresh.recordSize_;
  headerSize_ = fresh.headerSize_;
  blockSize_ = fresh.blockSize_;
  keyFields_ = fresh.keyFields_;
  autoIncField_ = fresh.autoIncField_;
  encryption_ = fresh.encryption_;
  lastBlockRecords_ = fresh.lastBlockRecords_;
  aheadOfHeader_ = fresh.aheadOfHeader_;
  fileBlocks_ = fresh.fileBlocks_;
  lastBlock_ = fresh.lastBlock_;
  std::swap(seenHeader_, fresh.seenHeader_);
  fieldsSum_ = fresh.fieldsSum_;
  seenSize_ = fresh.seenSize_;
}

bool TParadoxFile::StillNamed() const { return PathNamesFile(fd_, path_); }

bool TParadoxFile::TakeFileNamedNow() {
  if (StillNamed()) return false;
  std::unique_ptr<TParadoxFile> fresh(new TParadoxFile);
  fresh->path_ = path_;
  fresh->writable_ = writable_;
  try {
    fresh->fd_ = ::open(path_.c_str(), (writable_ ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (fresh->fd_ < 0) IoFailed(path_, "cannot open");
    fresh->ReadAll();
  } catch (const EDatabaseError& e) {
    throw ETableReplaced("Table " + path_ + " was replaced by a file that is not a sound table: " + e.what());
  }
  if (!fresh->SameLayoutAs(*this))
    throw ETableReplaced("Table " + path_ + " was replaced by a table of another structure or password");
  // The file left behind closes with the fresh object.
  std::swap(fd_, fresh->fd_);
  dev_ = fresh->dev_;
  ino_ = fresh->ino_;
  TakeViewOf(*fresh);
  broken_ = false;
  ++generation_;
  return true;
}

TParadoxChange TParadoxFile::GrowthFromEmpty() const {
  TParadoxChange change;
  TParadoxTail& empty = change.before;
  empty.name = NameOf(path_);
  empty.size = static_cast<uint64_t>(headerSize_);
  empty.header.resize(kFieldInfo);
  ReadExactly(fd_, empty.header.data(), kFieldInfo, 0, path_);
  change.afterHeader = empty.header;
  unsigned char* h = empty.header.data();
  Put32(h + kNumRecords, 0);
  Put16(h + kNextBlock, 0);
  Put16(h + kFileBlocks, 0);
  Put16(h + kFirstBlock, 0);
  Put16(h + kLastBlock, 0);
  Put16(h + kFirstFreeBlock, 0);
  empty.blockAt = headerSize_;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) IoFailed(path_, "cannot read");
  change.afterSize = static_cast<uint64_t>(st.st_size);
  if (change.afterSize < empty.size) Damaged(path_, "shorter than its header");
  change.afterSum = ParadoxCheckSum(nullptr, 0);
  std::vector<unsigned char> run(256 * kParadoxPiece);
  for (uint64_t at = empty.size; at < change.afterSize; at += run.size()) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(run.size(), change.afterSize - at));
    ReadExactly(fd_, run.data(), n, static_cast<off_t>(at), path_);
    change.afterSum = ParadoxCheckSum(run.data(), n, change.afterSum);
    for (size_t k = 0; k < n; k += kParadoxPiece)
      change.afterPieces.push_back(ParadoxCheckSum(run.data() + k, std::min(kParadoxPiece, n - k)));
  }
  return change;
}

void TParadoxFile::Flush() {
  if (dirty_) {
    SyncFile(fd_, path_);
    dirty_ = false;
  }
}

void TParadoxFile::CheckUsable() const {
  if (broken_) throw EDatabaseError("Table " + path_ + " could not be put back after a failed post; open it again");
}

// ---- The records

void TParadoxFile::TRecords::TFree::operator()(char* p) const { std::free(p); }

// A large table's records go into memory faulted in at once, in large pages
// where the system gives them: page by page, a first open of a large folder
// spent most of its time in page faults.
char* TParadoxFile::TRecords::Allocate(size_t bytes) {
  constexpr size_t kLargePage = 2 * 1024 * 1024;
  if (bytes < kLargePage) {
    auto* p = static_cast<char*>(std::malloc(bytes));
    if (!p) throw std::bad_alloc();
    return p;
  }
  bytes = (bytes + kLargePage - 1) / kLargePage * kLargePage;
  auto* p = static_cast<char*>(std::aligned_alloc(kLargePage, bytes));
  if (!p) throw std::bad_alloc();
  ::madvise(p, bytes, MADV_HUGEPAGE);
  ::madvise(p, bytes, MADV_POPULATE_WRITE);
  return p;
}

void TParadoxFile::TRecords::Reset(size_t bytes, size_t slack) {
  // Room for a year or two of appends, so that the first saves after an
  // open do not move the whole table.
  capacity_ = bytes + bytes / 16 + slack + 4096;
  store_.reset(Allocate(kFront + capacity_));
  size_ = 0;
}

void TParadoxFile::TRecords::Reserve(size_t n) {
  if (size_ + n <= capacity_) return;
  const size_t capacity = std::max(capacity_ * 2, size_ + n);
  std::unique_ptr<char, TFree> bigger(Allocate(kFront + capacity));
  if (size_) std::memcpy(bigger.get() + kFront, Data(), size_);
  store_ = std::move(bigger);
  capacity_ = capacity;
}

void TParadoxFile::TRecords::Append(const char* bytes, size_t n) {
  Reserve(n);
  std::memcpy(Data() + size_, bytes, n);
  size_ += n;
}

// ---- Batches

struct TParadoxFile::TBatch {
  TParadoxTail before;                // the file's tail as the disk holds it
  std::vector<unsigned char> header;  // kFieldInfo bytes, as the disk will get them
  // The blocks the appends change, decrypted: the last block, if the table
  // had one, then the fresh blocks in order. The last entry is the last block.
  std::vector<std::pair<int, std::vector<unsigned char>>> blocks;
  // The bytes from before.blockAt to the new end, as the disk will get them;
  // empty until sealed.
  std::vector<unsigned char> image;
  bool emptying = false;
  TParadoxTail emptied;  // an emptying's: the table emptied, as the disk will get it
  size_t recordsBefore = 0;
  int lastBlockRecordsBefore = 0, fileBlocksBefore = 0, lastBlockBefore = 0;
  uint64_t sizeBegun = 0;  // the file's size, a tail past its blocks included
};

// An emptying is journaled as the change that would grow the emptied table
// back into the one on the disk: found whole, which is as it was, the
// table is kept; found anywhere short of it, it is put back, which is
// emptied. So a kill at any step leaves it as it was or empty, and the
// journal is one every reader of the folder's journals already knows.
void TParadoxFile::EmptyInBatch() {
  if (!batch_) throw EDatabaseError("Table " + path_ + " is not in a batch");
  if (records_.Size() != batch_->recordsBefore)
    throw EDatabaseError("Table " + path_ + " cannot be emptied during a batch");
  batch_->emptying = true;
}

int64_t TParadoxFile::BlockAt(int n) const {
  return static_cast<int64_t>(headerSize_) + static_cast<int64_t>(n - 1) * blockSize_;
}

void TParadoxFile::BeginBatch() { Begin(true, true); }

void TParadoxFile::Begin(bool shared, bool follow) {
  if (!writable_) throw EDatabaseError("Table " + path_ + " is read only");
  if (batch_) throw EDatabaseError("Table " + path_ + " is already in a batch");
  // The table's end is read under the folder's lock, so that no other
  // program's change is half made in it, and the rows other programs
  // added are taken in first: the batch goes on from them.
  std::optional<TFolderLock> lock;
  if (shared) LockToRead(lock, path_);
  if (follow) FollowHeld();
  CheckUsable();
  auto batch = std::make_unique<TBatch>();
  batch->header.resize(kFieldInfo);
  ReadExactly(fd_, batch->header.data(), kFieldInfo, 0, path_);
  const unsigned char* h = batch->header.data();
  const int32_t numRecords = static_cast<int32_t>(U32(h + kNumRecords));
  const int fileBlocks = U16(h + kFileBlocks);
  const int lastBlock = U16(h + kLastBlock);
  // Only the blocks a read bore out are taken into the journal: a header
  // changed since (to claim more blocks, say) stops the save before it copies.
  if (numRecords != RecordCount() || fileBlocks != fileBlocks_ || lastBlock != lastBlock_)
    Damaged(path_, "header changed outside the folder's lock");

  struct stat st {};
  if (::fstat(fd_, &st) != 0) IoFailed(path_, "cannot read");
  // The table is what its header counts: a tail past the counted blocks,
  // which a copy taken during a save holds, is no part of it, and the
  // change cuts it off before it journals the table (CutAhead).
  batch->sizeBegun = static_cast<uint64_t>(st.st_size);
  const uint64_t size = static_cast<uint64_t>(BlockAt(fileBlocks + 1));
  if (batch->sizeBegun < size) Damaged(path_, "file ends early");
  aheadOfHeader_ = batch->sizeBegun > size;
  TParadoxTail& tail = batch->before;
  tail.name = NameOf(path_);
  tail.size = size;
  tail.header = batch->header;
  tail.blockAt = lastBlock != 0 ? BlockAt(lastBlock) : static_cast<int64_t>(size);
  tail.block.resize(static_cast<size_t>(size - static_cast<uint64_t>(tail.blockAt)));
  if (!tail.block.empty()) ReadExactly(fd_, tail.block.data(), tail.block.size(), tail.blockAt, path_);
  if (lastBlock != 0) {
    std::vector<unsigned char> last(tail.block.begin(), tail.block.begin() + blockSize_);
    if (encryption_) px_decrypt_db_block(last.data(), last.data(), encryption_, blockSize_, lastBlock);
    const int inBlock = (I16(last.data() + 4) + recordSize_) / recordSize_;
    // More rows than the header counts are a save's that stopped short of
    // its header (in a copy of the file): the appends write over them.
    if (inBlock < lastBlockRecords_) Damaged(path_, "invalid block");
    if (inBlock > lastBlockRecords_ || U16(last.data()) != 0) aheadOfHeader_ = true;
    batch->blocks.emplace_back(lastBlock, std::move(last));
  }
  batch->recordsBefore = records_.Size();
  batch->lastBlockRecordsBefore = lastBlockRecords_;
  batch->fileBlocksBefore = fileBlocks_;
  batch->lastBlockBefore = lastBlock_;
  batch_ = std::move(batch);
  lock.reset();
  ParadoxPause("begun");
}

// The key fields lead the record, so a key is the record's first bytes.
void TParadoxFile::CheckKeyFree(const char* record) const {
  if (keyFields_ == 0) return;
  const size_t keyBytes = static_cast<size_t>(offsets_[keyFields_ - 1] + ParadoxFieldSize(fields_[keyFields_ - 1]));
  for (int r = 0; r < RecordCount(); ++r)
    if (std::memcmp(Record(r), record, keyBytes) == 0) throw EKeyViolation("Table " + path_ + ": key violation");
}

int TParadoxFile::AppendInBatch(char* record) {
  TBatch& b = *batch_;
  if (b.emptying) throw EDatabaseError("Table " + path_ + " is being emptied");
  CheckKeyFree(record);
  unsigned char* h = b.header.data();
  const int32_t numRecords = static_cast<int32_t>(U32(h + kNumRecords));
  const int fileBlocks = U16(h + kFileBlocks);
  const int lastBlock = U16(h + kLastBlock);
  const int capacity = (blockSize_ - kBlockHead) / recordSize_;
  const bool fits = lastBlock != 0 && lastBlockRecords_ < capacity;
  if (!fits && fileBlocks >= 0xFFFF) throw ETableFull("Table " + path_ + " is full");
  if (autoIncField_ >= 0) {
    const int64_t counter = U32(h + kAutoInc);
    if (counter >= kLastCounterKey) throw EDatabaseError("Table " + path_ + ": no key left for a new row");
    const int32_t next = static_cast<int32_t>(counter + 1);
    EncodeParadoxField(record + offsets_[autoIncField_], fields_[autoIncField_], Variant(next));
    Put32(h + kAutoInc, static_cast<uint32_t>(next));
  }
  b.image.clear();
  if (fits) {
    std::vector<unsigned char>& last = b.blocks.back().second;
    std::memcpy(last.data() + kBlockHead + static_cast<size_t>(lastBlockRecords_) * recordSize_, record, recordSize_);
    ++lastBlockRecords_;
    Put16(last.data() + 4, static_cast<uint16_t>((lastBlockRecords_ - 1) * recordSize_));
    Put16(last.data(), 0);  // still the last, whatever a save cut off had linked on
  } else {
    const int fresh = fileBlocks + 1;
    if (lastBlock != 0) Put16(b.blocks.back().second.data(), static_cast<uint16_t>(fresh));
    std::vector<unsigned char> block(static_cast<size_t>(blockSize_), 0);
    Put16(block.data() + 2, static_cast<uint16_t>(lastBlock));
    Put16(block.data() + 4, 0);
    std::memcpy(block.data() + kBlockHead, record, recordSize_);
    b.blocks.emplace_back(fresh, std::move(block));
    lastBlockRecords_ = 1;
    fileBlocks_ = lastBlock_ = fresh;
    Put16(h + kFileBlocks, static_cast<uint16_t>(fresh));
    Put16(h + kNextBlock, static_cast<uint16_t>(fresh));
    Put16(h + kLastBlock, static_cast<uint16_t>(fresh));
    if (U16(h + kFirstBlock) == 0) Put16(h + kFirstBlock, static_cast<uint16_t>(fresh));
  }
  Put32(h + kNumRecords, static_cast<uint32_t>(numRecords + 1));
  records_.Append(record, static_cast<size_t>(recordSize_));
  return RecordCount() - 1;
}

TParadoxChange TParadoxFile::SealBatch() {
  if (!batch_) throw EDatabaseError("Table " + path_ + " is not in a batch");
  if (batch_->emptying) {
    TParadoxChange change = GrowthFromEmpty();
    batch_->emptied = change.before;
    return change;
  }
  Seal();
  const TBatch& b = *batch_;
  TParadoxChange change;
  change.before = b.before;
  change.afterSize = static_cast<uint64_t>(b.before.blockAt) + b.image.size();
  change.afterHeader = b.header;
  change.afterSum = ParadoxCheckSum(b.image.data(), b.image.size());
  for (size_t at = 0; at < b.image.size(); at += kParadoxPiece)
    change.afterPieces.push_back(ParadoxCheckSum(b.image.data() + at, std::min(kParadoxPiece, b.image.size() - at)));
  return change;
}

void TParadoxFile::Seal() {
  TBatch& b = *batch_;
  const int fileBlocks = U16(b.header.data() + kFileBlocks);
  const int64_t end = BlockAt(fileBlocks + 1);
  b.image = b.before.block;
  b.image.resize(static_cast<size_t>(end - b.before.blockAt));
  for (const auto& [no, block] : b.blocks) {
    unsigned char* at = b.image.data() + (BlockAt(no) - b.before.blockAt);
    std::memcpy(at, block.data(), block.size());
    if (encryption_) px_encrypt_db_block(at, at, encryption_, blockSize_, no);
  }
}

// Another program may have changed the table while this one did not hold
// the folder (its lock file removed, say): the batch is then not written.
bool TParadoxFile::StandsAsBegun() const {
  if (!batch_) throw EDatabaseError("Table " + path_ + " is not in a batch");
  unsigned char header[kFieldInfo];
  ReadExactly(fd_, header, kFieldInfo, 0, path_);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) IoFailed(path_, "cannot read");
  return std::memcmp(header, batch_->before.header.data(), kFieldInfo) == 0 &&
         static_cast<uint64_t>(st.st_size) == batch_->sizeBegun;
}

// Cut off before the change's journal is made, and synced, so that the
// journal finds the table as it knows it at any moment it is acted on.
void TParadoxFile::CutAhead() {
  if (!batch_) throw EDatabaseError("Table " + path_ + " is not in a batch");
  if (batch_->sizeBegun == batch_->before.size) return;
  if (::ftruncate(fd_, static_cast<off_t>(batch_->before.size)) != 0) IoFailed(path_, "cannot write");
  SyncFile(fd_, path_);
  batch_->sizeBegun = batch_->before.size;
}

void TParadoxFile::WriteBatch() {
  if (!batch_) throw EDatabaseError("Table " + path_ + " is not in a batch");
  TBatch& b = *batch_;
  if (b.emptying) {
    PutBackParadoxTail(FolderOf(path_), b.emptied);
    ParadoxPause("rows written");
    seenHeader_ = b.emptied.header;
    seenSize_ = b.emptied.size;
    return;
  }
  if (records_.Size() == b.recordsBefore) return;  // nothing appended
  if (b.image.empty()) Seal();
  WriteExactly(fd_, b.image.data(), b.image.size(), b.before.blockAt, path_);
  ParadoxPause("rows written");
  WriteExactly(fd_, b.header.data(), kFieldInfo, 0, path_);
  seenHeader_ = b.header;
  seenSize_ = static_cast<uint64_t>(b.before.blockAt) + b.image.size();
}

void TParadoxFile::EndBatch() {
  if (!batch_) throw EDatabaseError("Table " + path_ + " is not in a batch");
  if (batch_->emptying) {
    records_.Reset(0, 0);
    blocksSeen_.clear();
    rowsKept_ = 0;
    lastBlockRecords_ = 0;
    fileBlocks_ = 0;
    lastBlock_ = 0;
    ++generation_;
  } else if (records_.Size() != batch_->recordsBefore) {
    SyncFile(fd_, path_);
    dirty_ = false;
    RememberWritten();
  }
  batch_.reset();
}

// The blocks a batch wrote are known as written, so that the next change
// another program makes does not have them decoded again.
void TParadoxFile::RememberWritten() {
  const TBatch& b = *batch_;
  if (b.image.empty()) return;
  int row = static_cast<int>(b.recordsBefore / static_cast<size_t>(recordSize_)) -
            (b.lastBlockBefore != 0 ? b.lastBlockRecordsBefore : 0);
  for (const auto& [no, block] : b.blocks) {
    if (static_cast<size_t>(no) >= blocksSeen_.size()) blocksSeen_.resize(static_cast<size_t>(no) + 1);
    TBlockSeen& seen = blocksSeen_[static_cast<size_t>(no)];
    seen.sum = BlockSumOf(b.image.data() + (BlockAt(no) - b.before.blockAt), static_cast<size_t>(blockSize_));
    seen.firstRow = row;
    std::memcpy(seen.head, block.data(), kBlockHead);
    row += (I16(block.data() + 4) + recordSize_) / recordSize_;
  }
}

void TParadoxFile::DropBatch() {
  if (!batch_) return;
  records_.Truncate(batch_->recordsBefore);
  lastBlockRecords_ = batch_->lastBlockRecordsBefore;
  fileBlocks_ = batch_->fileBlocksBefore;
  lastBlock_ = batch_->lastBlockBefore;
  batch_.reset();
}
