// A view catches up with another program's save by reading only the blocks
// that save appended, once the disk proves rows were only appended. A file
// that proves it in all but one respect is either one no fresh open takes,
// which the view must not take either nor save into, or a sound table
// changed otherwise, which the view reads whole as a fresh open does.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/bde/DbErrors.h"
#include "platform/bde/ParadoxFile.h"
#include "platform/bde/TableChange.h"
#include "tests/support/SixFieldTable.h"
#include "tests/support/TableFiles.h"
#include "tests/support/TempFolder.h"

extern "C" {
void px_decrypt_db_block(unsigned char* src, unsigned char* dest, unsigned long encryption, unsigned long blocksize,
                         unsigned long blockno);
}

namespace {

using TBytes = std::vector<unsigned char>;

constexpr int kBlock = 2048;  // the table's blocks, and its header
constexpr int kRow = 39;      // a row of the six fields

void Put16(unsigned char* at, int v) {
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    at[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Block no (counted from 1) handed to the edit decrypted, put back encrypted.
void EditBlock(TBytes& bytes, int no, const std::function<void(unsigned char*)>& edit) {
  const uint32_t key = ParadoxPasswordChecksum(kPassword);
  unsigned char* block = bytes.data() + kBlock * no;
  px_decrypt_db_block(block, block, key, kBlock, static_cast<unsigned long>(no));
  edit(block);
  px_encrypt_db_block(block, block, key, kBlock, static_cast<unsigned long>(no));
}

// A block's head: the next and the previous block of its chain, and its rows.
void SetHead(unsigned char* block, int next, int back, int rows) {
  Put16(block, next);
  Put16(block + 2, back);
  Put16(block + 4, (rows - 1) * kRow);
}

void SetRows(TBytes& b, int rows) { Put32(b.data() + 0x06, static_cast<uint32_t>(rows)); }
void SetFileBlocks(TBytes& b, int blocks) { Put16(b.data() + 0x0C, blocks); }
void SetLastBlock(TBytes& b, int block) { Put16(b.data() + 0x10, block); }
void SetCounter(TBytes& b, int counter) { Put32(b.data() + 0x49, static_cast<uint32_t>(counter)); }

std::vector<std::string> RowsOf(const TParadoxFile& f) {
  std::vector<std::string> rows;
  for (int r = 0; r < f.RecordCount(); ++r)
    rows.emplace_back(f.Record(r), static_cast<size_t>(f.RecordSize()));
  return rows;
}

// Rows saved by another program of this table layer, in one change.
void SaveRows(const std::string& path, int n) {
  auto other = TParadoxFile::Open(path, true, Any);
  TTableChange save({other.get()});
  for (int i = 0; i < n; ++i) {
    auto r = Record(*other, "row" + std::to_string(i), 1000 + i, i, i * 0.5, true);
    other->Append(r.data());
  }
  save.Commit();
}

}  // namespace

// The view stands on 150 rows in blocks of 52, 52 and 46; another program
// appends rows of its own, and its save is then left as a restored header,
// a faulty writer or damage would leave it.
TEST(TakeAppended, AViewTakesNoAppendAFreshOpenRefuses) {
  TempFolder dir;
  const std::string path = dir / "t.db";
  CreateParadoxTable(path, kFields, 0, kPassword);
  SaveRows(path, 150);
  const TBytes table = ReadBytes(path);
  const struct {
    const char* what;
    int appended;
    std::function<void(TBytes&)> leave;
  } cases[] = {
      // Rows 47 to 49 of the last block: keys given from a counter set back
      // to 10, which the next save here would go on from.
      {"the counter set back below the keys the view holds", 3,
       [](TBytes& b) {
         EditBlock(b, 3, [](unsigned char* block) {
           for (int i = 0; i < 3; ++i)
             EncodeParadoxField(reinterpret_cast<char*>(block + 6 + (46 + i) * kRow), kFields[0], Variant(11 + i));
         });
         SetCounter(b, 13);
       }},
      // The last block fills up and runs on into the first one, which ends
      // the chain: its rows would be taken in a second time.
      {"the chain running back into a block the view knew", 10,
       [](TBytes& b) {
         EditBlock(b, 3, [](unsigned char* block) { SetHead(block, 1, 2, 52); });
         EditBlock(b, 1, [](unsigned char* block) { SetHead(block, 0, 3, 52); });
         SetLastBlock(b, 1);
         SetRows(b, 104 + 52 + 52);
       }},
      // The file grows by a fifth block that neither the chain nor the free
      // list reaches.
      {"a block added that no chain reaches", 10,
       [](TBytes& b) {
         b.resize(b.size() + kBlock, 0);
         SetFileBlocks(b, 5);
       }},
      // The header names the second block as last; the chain runs on from
      // it through the blocks appended.
      {"the chain ending past the header's last block", 10, [](TBytes& b) { SetLastBlock(b, 2); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(path, table);
    auto view = TParadoxFile::Open(path, true, Any);
    const auto before = RowsOf(*view);
    SaveRows(path, c.appended);
    TBytes left = ReadBytes(path);
    c.leave(left);
    WriteBytes(path, left);
    ASSERT_THROW(TParadoxFile::Open(path, false, Any), EDatabaseError) << "the case does not show its fault";

    EXPECT_THROW(view->Follow(), EDatabaseError);
    EXPECT_TRUE(RowsOf(*view) == before) << "the rows read before are not kept";
    auto r = Record(*view, "own", 1, 1, 1, true);
    EXPECT_THROW(view->Append(r.data()), EDatabaseError);
    EXPECT_TRUE(ReadBytes(path) == left) << "a save went into the table";
  }
}

// Another program of the format puts a row it appends into a block the
// view knew as free, the last on the free list: the table is sound, but its
// rows are not only appended past the blocks the view knew. The view reads
// it whole and holds what a fresh open gives.
TEST(TakeAppended, ARowPutInABlockTheViewKnewAsFreeHasTheTableReadWhole) {
  TempFolder dir;
  const std::string path = dir / "t.db";
  CreateParadoxTable(path, kFields, 0, kPassword);
  SaveRows(path, 150);
  GrowWithFreeBlocks(path, 5);  // blocks 4 and 5, listed in that order
  auto view = TParadoxFile::Open(path, true, Any);
  std::vector<char> row = Record(*view, "reused", 2000, 1, 1.5, true);
  EncodeParadoxField(row.data(), kFields[0], Variant(151));

  TBytes b = ReadBytes(path);
  EditBlock(b, 3, [](unsigned char* block) { SetHead(block, 5, 2, 46); });
  EditBlock(b, 4, [](unsigned char* block) { Put16(block, 0); });
  EditBlock(b, 5, [&row](unsigned char* block) {
    SetHead(block, 0, 3, 1);
    std::memcpy(block + 6, row.data(), kRow);
  });
  SetRows(b, 151);
  SetLastBlock(b, 5);
  SetCounter(b, 151);
  WriteBytes(path, b);
  const auto fresh = TParadoxFile::Open(path, false, Any);
  ASSERT_EQ(fresh->RecordCount(), 151);

  EXPECT_TRUE(view->Follow());
  EXPECT_TRUE(RowsOf(*view) == RowsOf(*fresh));
}
