// The file level: what we write is a Paradox table that pxlib itself reads
// back value for value, and a damaged file is refused before it is trusted.
#include "platform/bde/ParadoxFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/bde/DbErrors.h"
#include "platform/bde/FolderLock.h"
#include "platform/bde/TableChange.h"
#include "tests/support/CostOfOpen.h"
#include "tests/support/KilledAtStep.h"
#include "tests/support/SixFieldTable.h"
#include "tests/support/TableFiles.h"
#include "tests/support/TempFolder.h"

extern "C" {
#include <paradox.h>
void px_encrypt_db_block(unsigned char* src, unsigned char* dest, unsigned long encryption, unsigned long blocksize,
                         unsigned long blockno);
void px_decrypt_db_block(unsigned char* src, unsigned char* dest, unsigned long encryption, unsigned long blocksize,
                         unsigned long blockno);
}

TEST(ParadoxFile, PxlibReadsBackEveryValueOfWhatWeAppended) {
  TempFolder dir;
  std::string path = MakeTable(dir, 200);  // several 2 KB blocks

  pxdoc_t* px = PX_new();
  ASSERT_EQ(PX_open_file(px, path.c_str()), 0);
  EXPECT_NE(px->px_head->px_encryption, 0u);
  EXPECT_EQ(static_cast<uint32_t>(px->px_head->px_encryption), ParadoxPasswordChecksum(kPassword));
  ASSERT_EQ(PX_get_num_records(px), 200);
  for (int i = 0; i < 200; i += 37) {
    pxval_t** v = PX_retrieve_record(px, i);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v[0]->value.lval, i + 1) << "counter given by the table";
    EXPECT_EQ(std::string(v[1]->value.str.val, v[1]->value.str.len), "row" + std::to_string(i));
    EXPECT_EQ(v[2]->value.lval, i * 7);
    EXPECT_EQ(v[3]->value.lval, i - 50);
    EXPECT_DOUBLE_EQ(v[4]->value.dval, i * 0.25 - 3);
    EXPECT_EQ(v[5]->value.lval, i % 2 == 0 ? 1 : 0);
    for (int k = 0; k < PX_get_num_fields(px); ++k) {
      if (v[k]->type == pxfAlpha && v[k]->value.str.val) px->free(px, v[k]->value.str.val);
      px->free(px, v[k]);
    }
    px->free(px, v);
  }
  EXPECT_EQ(px->px_head->px_autoinc, 200);
  PX_close(px);
  PX_delete(px);
}

TEST(ParadoxFile, EightBitTextIsKeptByteForByteAndTheFileIsEncrypted) {
  TempFolder dir;
  std::string path = dir / "t.db";
  CreateParadoxTable(path, kFields, 0, kPassword);
  std::string bytes;
  for (int c = 0x80; c < 0x94; ++c)
    bytes += static_cast<char>(c);  // 20 high bytes
  {
    auto f = TParadoxFile::Open(path, true, Any);
    auto r = Record(*f, bytes, 1, 2, 3.5, true);
    f->Append(r.data());
  }
  auto f = TParadoxFile::Open(path, false, Any);
  ASSERT_EQ(f->RecordCount(), 1);
  EXPECT_EQ(DecodeParadoxField(f->Record(0) + f->FieldOffsets()[1], f->Fields()[1]).AsString(), bytes);
  auto raw = ReadBytes(path);
  std::string file(raw.begin(), raw.end());
  EXPECT_EQ(file.find(bytes.substr(0, 6)), std::string::npos) << "stored in the clear";
}

TEST(ParadoxFile, FieldCodecRoundTripsAndBlankIsNull) {
  struct Case {
    TFieldDef def;
    Variant in;
  } cases[] = {
      {{"I", TFieldType::ftInteger, 0}, Variant(-2147483647)}, {{"I", TFieldType::ftInteger, 0}, Variant(0)},
      {{"S", TFieldType::ftSmallint, 0}, Variant(-32767)},     {{"N", TFieldType::ftFloat, 0}, Variant(-0.125)},
      {{"N", TFieldType::ftFloat, 0}, Variant(1e300)},         {{"L", TFieldType::ftBoolean, 0}, Variant(false)},
      {{"A", TFieldType::ftString, 5}, Variant("abcde")},
  };
  for (const auto& c : cases) {
    char buf[8] = {};
    EncodeParadoxField(buf, c.def, c.in);
    EXPECT_EQ(DecodeParadoxField(buf, c.def), c.in) << c.def.Name << " " << c.in.AsString();
    EncodeParadoxField(buf, c.def, Variant());
    EXPECT_TRUE(c.def.DataType == TFieldType::ftString || DecodeParadoxField(buf, c.def).IsNull());
  }
  char buf[5];
  EncodeParadoxField(buf, {"A", TFieldType::ftString, 5}, Variant("too long text"));
  EXPECT_EQ(DecodeParadoxField(buf, {"A", TFieldType::ftString, 5}).AsString(), "too l");
  EXPECT_THROW(EncodeParadoxField(buf, {"S", TFieldType::ftSmallint, 0}, Variant(40000)), EDatabaseError);
  EXPECT_THROW(EncodeParadoxField(buf, {"I", TFieldType::ftInteger, 0}, Variant("12 or 1=1")), EDatabaseError);
}

TEST(ParadoxFile, EmptyKeepsStructureAndCounter) {
  TempFolder dir;
  std::string path = MakeTable(dir, 40);
  {
    auto f = TParadoxFile::Open(path, true, Any);
    f->Empty();
    EXPECT_EQ(f->RecordCount(), 0);
    auto r = Record(*f, "again", 1, 1, 1, true);
    f->Append(r.data());
  }
  auto f = TParadoxFile::Open(path, false, Any);
  ASSERT_EQ(f->RecordCount(), 1);
  EXPECT_EQ(DecodeParadoxField(f->Record(0), f->Fields()[0]).AsInteger(), 41);
  EXPECT_EQ(f->Encryption(), ParadoxPasswordChecksum(kPassword));
}

// The files of a folder, by name.
using TFolderFiles = std::map<std::string, std::vector<unsigned char>>;

TFolderFiles FilesOf(const TempFolder& dir) {
  TFolderFiles files;
  // The folder's lock file holds nothing and stays: it is no journal.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    if (e.path().filename() != TFolderLock::kName) files[e.path().filename().string()] = ReadBytes(e.path().string());
  return files;
}

void PutFiles(const TempFolder& dir, const TFolderFiles& files) {
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    std::filesystem::remove(e.path());
  for (const auto& [name, bytes] : files)
    WriteBytes(dir / name, bytes);
}

// An emptying killed before each of its steps, and then the next open's
// recovery killed before each of its own: the open after that finds the
// table as it was or empty, never refused, and its counter goes on.
TEST(ParadoxFile, AnEmptyingKilledAtAnyStepLeavesTheTableAsItWasOrEmpty) {
  TempFolder dir;
  const std::string path = MakeTable(dir, 150);
  const TFolderFiles full = FilesOf(dir);
  int asItWas = 0, emptied = 0;
  bool finished = false;
  for (int step = 1; !finished; ++step) {
    PutFiles(dir, full);
    finished = !RunKilledAtStep(step, [&] { TParadoxFile::Open(path, true, Any)->Empty(); });
    const TFolderFiles left = FilesOf(dir);
    bool recovered = false;
    for (int recoveryStep = 1; !recovered; ++recoveryStep) {
      SCOPED_TRACE(testing::Message() << "emptying killed at step " << step << ", its recovery at step "
                                      << recoveryStep);
      PutFiles(dir, left);
      recovered = !RunKilledAtStep(recoveryStep, [&] { TParadoxFile::Open(path, true, Any); });
      std::unique_ptr<TParadoxFile> f;
      ASSERT_NO_THROW(f = TParadoxFile::Open(path, true, Any));
      EXPECT_EQ(FilesOf(dir).size(), 1u) << "a journal is left";
      if (f->RecordCount() == 150) {
        EXPECT_EQ(ReadBytes(path), full.at("t.db"));
        ++asItWas;
      } else {
        ASSERT_EQ(f->RecordCount(), 0);
        EXPECT_EQ(std::filesystem::file_size(path), 2048u);
        ++emptied;
      }
      auto r = Record(*f, "next", 1, 1, 1, true);
      f->Append(r.data());
      EXPECT_EQ(DecodeParadoxField(f->Record(f->RecordCount() - 1), f->Fields()[0]).AsInteger(), 151);
      EXPECT_EQ(f->Encryption(), ParadoxPasswordChecksum(kPassword));
    }
  }
  EXPECT_GT(asItWas, 0);
  EXPECT_GT(emptied, 0);
}

TEST(ParadoxFile, PasswordCheckDecidesOnTheHeaderChecksum) {
  TempFolder dir;
  std::string path = MakeTable(dir, 3);
  uint32_t seen = 0;
  EXPECT_THROW(TParadoxFile::Open(path, false,
                                  [&](uint32_t c) {
                                    seen = c;
                                    return false;
                                  }),
               EDatabaseError);
  EXPECT_EQ(seen, ParadoxPasswordChecksum(kPassword));
  EXPECT_NE(ParadoxPasswordChecksum(kPassword), ParadoxPasswordChecksum("Qw3rtyUi0pAsdfH"));
}

// Every damage must end in EDatabaseError: no crash, no hang, no garbage.
TEST(ParadoxFile, DamagedFilesAreRefused) {
  TempFolder dir;
  std::string good = MakeTable(dir, 150);
  const auto bytes = ReadBytes(good);
  ASSERT_EQ(bytes.size(), 2048u + 3 * 2048u);  // 52 rows of 39 bytes to a block

  struct Damage {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> apply;
  };
  auto set = [](size_t at, unsigned char v) { return [=](std::vector<unsigned char>& b) { b[at] = v; }; };
  auto cut = [](size_t n) { return [=](std::vector<unsigned char>& b) { b.resize(n); }; };
  std::vector<Damage> damages = {
      {"empty file", cut(0)},
      {"half a header", cut(60)},
      {"fixed header only", cut(0x78)},
      {"header without blocks", cut(2048)},
      {"a block short", cut(bytes.size() - 2048)},
      {"a byte short", cut(bytes.size() - 1)},
      {"record size", set(0x00, 0x22)},
      {"header size", set(0x03, 0x00)},
      {"header size huge", set(0x03, 0xF0)},
      {"file type", set(0x04, 0x07)},
      {"block size 4 KB", set(0x05, 0x04)},
      {"block size zero", set(0x05, 0x00)},
      {"block size odd", set(0x05, 0x05)},
      {"record count up", set(0x06, 151)},
      {"record count negative", set(0x09, 0x80)},
      {"file blocks up", set(0x0C, 0x09)},
      {"first block out of range", set(0x0E, 0x40)},
      {"last block", set(0x10, 0x02)},
      {"field count", set(0x21, 0x40)},
      {"field count zero", set(0x21, 0x00)},
      {"key fields", set(0x23, 0x09)},
      {"file version", set(0x39, 0x02)},
      {"field type", set(0x78 + 2, 0x0C)},
      {"field size", set(0x78 + 3, 0x15)},
      {"encryption changed", set(0x5C, 0x11)},
      {"field name unterminated",
       [](std::vector<unsigned char>& b) {
         for (size_t i = 0x78 + 12 + 4 + 24 + 261; i < 2048; ++i)
           b[i] = 'x';
       }},
  };
  int n = 0;
  for (const auto& d : damages) {
    auto b = bytes;
    d.apply(b);
    std::string path = dir / ("d" + std::to_string(n++) + ".db");
    WriteBytes(path, b);
    EXPECT_THROW(TParadoxFile::Open(path, false, Any), EDatabaseError) << d.what;
  }
  // Random damage anywhere in the file is either refused or read without
  // harm (the sanitizer build watches the reads).
  std::mt19937 random(11);
  for (int round = 0; round < 300; ++round) {
    auto b = bytes;
    for (int k = 0; k < 1 + round % 4; ++k)
      b[random() % b.size()] = static_cast<unsigned char>(random());
    if (round % 7 == 0) b.resize(random() % b.size());
    std::string path = dir / "random.db";
    WriteBytes(path, b);
    try {
      auto f = TParadoxFile::Open(path, false, Any);
      EXPECT_LE(f->RecordCount(), 150);
    } catch (const EDatabaseError&) {
    }
  }
  // Any single changed byte of the header's fixed part is either refused or
  // read without harm.
  for (size_t at = 0; at < 0x78; ++at) {
    for (unsigned char v : {0x00, 0x7F, 0xFF}) {
      auto b = bytes;
      b[at] = v;
      std::string path = dir / "flip.db";
      WriteBytes(path, b);
      try {
        auto f = TParadoxFile::Open(path, false, Any);
        EXPECT_LE(f->RecordCount(), 150);
      } catch (const EDatabaseError&) {
      }
    }
  }
}

// A header claiming every block a table may have, and every row they could
// hold, over a file stretched by a hole to the claimed length, is refused
// for what its chain reaches: at once, and without loading or keeping the
// blocks that are not there, nor reserving room for the rows (the table's
// real blocks take 4 KB; a larger block size only makes the hole larger).
// A free list leading into the hole changes nothing.
TEST(ParadoxFile, BlocksClaimedOverAHoleAreRefusedAtOnce) {
  for (const unsigned char blockKb : {2, 32}) {
    for (const int firstFree : {0, 1000}) {
      SCOPED_TRACE(testing::Message() << int(blockKb) << " KB blocks, first free block " << firstFree);
      TempFolder dir;
      const std::string path = MakeTable(dir, 6);
      const uint32_t rows = 0xFFFFu * ((blockKb * 1024u - 6) / 39);
      PutBytesAt(path, 0x05, {blockKb});
      PutBytesAt(path, 0x06,
                 {static_cast<unsigned char>(rows), static_cast<unsigned char>(rows >> 8),
                  static_cast<unsigned char>(rows >> 16), static_cast<unsigned char>(rows >> 24)});
      PutBytesAt(path, 0x0C, {0xFF, 0xFF});
      PutBytesAt(path, 0x4D, {static_cast<unsigned char>(firstFree), static_cast<unsigned char>(firstFree >> 8)});
      std::filesystem::resize_file(path, 2048 + 0xFFFFull * blockKb * 1024);
      const TOpenCost cost = CostOfOpen(path);
      EXPECT_TRUE(cost.refused);
      EXPECT_LT(cost.cpuSeconds, 1.0);
      EXPECT_LT(cost.memoryKb, 16 * 1024) << "KB more in memory";
    }
  }
}

// The format keeps the blocks it empties on a free list, linked through
// their heads from the header's first free block, and still counts them:
// the chain and the free list together must account for every counted
// block, each once. Here blocks of a table of 150 rows (blocks of 52, 52
// and 46) are put on the free list by hand.
TEST(ParadoxFile, BlocksOnTheFreeListAreAccountedFor) {
  TempFolder dir;
  const auto bytes = ReadBytes(MakeTable(dir, 150));
  const uint32_t key = ParadoxPasswordChecksum(kPassword);
  // Sets the next and previous block of block no's head.
  auto link = [key](std::vector<unsigned char>& b, int no, int next, int prev) {
    unsigned char* block = b.data() + 2048 * no;
    px_decrypt_db_block(block, block, key, 2048, static_cast<unsigned long>(no));
    block[0] = static_cast<unsigned char>(next);
    block[1] = 0;
    block[2] = static_cast<unsigned char>(prev);
    block[3] = 0;
    px_encrypt_db_block(block, block, key, 2048, static_cast<unsigned long>(no));
  };
  auto header = [](std::vector<unsigned char>& b, int rows, int first, int last, int firstFree) {
    b[0x06] = static_cast<unsigned char>(rows);
    b[0x0E] = static_cast<unsigned char>(first);
    b[0x10] = static_cast<unsigned char>(last);
    b[0x4D] = static_cast<unsigned char>(firstFree);
  };
  // The middle block on the free list, the chain going from the first to the last.
  auto middleFree = [&](std::vector<unsigned char>& b, int freeNext, int firstFree) {
    link(b, 1, 3, 0);
    link(b, 3, 0, 1);
    link(b, 2, freeNext, 0);
    header(b, 98, 1, 3, firstFree);
  };
  const struct {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> apply;
    int rows;  // -1: refused
  } cases[] = {
      {"the middle block free", [&](std::vector<unsigned char>& b) { middleFree(b, 0, 2); }, 98},
      {"every block free, no rows",
       [&](std::vector<unsigned char>& b) { header(b, 0, 0, 0, 1); },  // the chain as it was is the free list
       0},
      {"a free block on no list", [&](std::vector<unsigned char>& b) { middleFree(b, 0, 0); }, -1},
      {"the free list loops", [&](std::vector<unsigned char>& b) { middleFree(b, 2, 2); }, -1},
      {"the free list leaves the counted blocks", [&](std::vector<unsigned char>& b) { middleFree(b, 4, 2); }, -1},
      {"the free list starts past the counted blocks", [&](std::vector<unsigned char>& b) { middleFree(b, 0, 9); }, -1},
      {"the free list runs into the chain", [&](std::vector<unsigned char>& b) { middleFree(b, 3, 2); }, -1},
      {"the free list starts on the chain", [&](std::vector<unsigned char>& b) { middleFree(b, 0, 1); }, -1},
      {"every block free and on the chain too", [&](std::vector<unsigned char>& b) { header(b, 150, 1, 3, 1); }, -1},
      // A fourth block on no list: the chain's two blocks and the free
      // list's two add up to the four counted only if the last block counts
      // twice.
      {"the free list ends on the chain's last block",
       [&](std::vector<unsigned char>& b) {
         b.insert(b.end(), b.end() - 2048, b.end());
         b[0x0C] = 4;
         middleFree(b, 3, 2);
       },
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = bytes;
    c.apply(b);
    const std::string path = dir / "free.db";
    WriteBytes(path, b);
    if (c.rows < 0) {
      EXPECT_THROW(TParadoxFile::Open(path, false, Any), EDatabaseError);
      continue;
    }
    {
      auto f = TParadoxFile::Open(path, true, Any);
      ASSERT_EQ(f->RecordCount(), c.rows);
      if (c.rows == 98) {
        EXPECT_EQ(DecodeParadoxField(f->Record(52) + f->FieldOffsets()[1], f->Fields()[1]).AsString(), "row104");
      }
      auto r = Record(*f, "appended", 1, 1, 1, true);
      f->Append(r.data());
    }
    {
      auto f = TParadoxFile::Open(path, true, Any);
      ASSERT_EQ(f->RecordCount(), c.rows + 1);
      EXPECT_EQ(DecodeParadoxField(f->Record(c.rows), f->Fields()[0]).AsInteger(), 151);
      f->Empty();
    }
    EXPECT_EQ(TParadoxFile::Open(path, false, Any)->RecordCount(), 0);
  }
}

// A table another program of the format made with 32 KB blocks, as older
// Data folders may hold, is read and appended to like one of 2 KB blocks.
TEST(ParadoxFile, ALegacyTableOf32KBBlocksIsReadAndAppendedTo) {
  TempFolder dir;
  const auto small = ReadBytes(MakeTable(dir, 150));  // blocks of 52, 52 and 46 rows
  const uint32_t key = ParadoxPasswordChecksum(kPassword);
  // The same blocks, each 32 KB.
  std::vector<unsigned char> large(small.begin(), small.begin() + 2048);
  large[0x05] = 32;
  for (int no = 1; no <= 3; ++no) {
    std::vector<unsigned char> block(small.begin() + 2048 * no, small.begin() + 2048 * (no + 1));
    px_decrypt_db_block(block.data(), block.data(), key, 2048, static_cast<unsigned long>(no));
    block.resize(32768, 0);
    px_encrypt_db_block(block.data(), block.data(), key, 32768, static_cast<unsigned long>(no));
    large.insert(large.end(), block.begin(), block.end());
  }
  const std::string path = dir / "legacy.db";
  WriteBytes(path, large);
  {
    auto f = TParadoxFile::Open(path, true, Any);
    ASSERT_EQ(f->RecordCount(), 150);
    EXPECT_EQ(DecodeParadoxField(f->Record(149) + f->FieldOffsets()[1], f->Fields()[1]).AsString(), "row149");
    auto r = Record(*f, "appended", 1, 1, 1, true);
    f->Append(r.data());
  }
  auto f = TParadoxFile::Open(path, false, Any);
  ASSERT_EQ(f->RecordCount(), 151);
  EXPECT_EQ(DecodeParadoxField(f->Record(150) + f->FieldOffsets()[1], f->Fields()[1]).AsString(), "appended");
  EXPECT_EQ(std::filesystem::file_size(path), 2048u + 3 * 32768u) << "the last block had room";
  EXPECT_EQ(PxlibCount(path), 151);
}

// Changes the head of block no (1-based) of a table of 2 KB blocks and
// 39-byte rows, as another writer or a damaged disk would: its link on,
// when given, and the row count it gives.
void ChangeBlockHead(std::vector<unsigned char>& b, uint32_t key, int no, std::optional<int> next, int rowsMore) {
  unsigned char* block = b.data() + 2048 * no;
  px_decrypt_db_block(block, block, key, 2048, static_cast<unsigned long>(no));
  if (next) block[0] = static_cast<unsigned char>(*next);
  const int add = static_cast<int16_t>(block[4] | (block[5] << 8)) + rowsMore * 39;
  block[4] = static_cast<unsigned char>(add & 0xFF);
  block[5] = static_cast<unsigned char>((add >> 8) & 0xFF);
  px_encrypt_db_block(block, block, key, 2048, static_cast<unsigned long>(no));
}

// The chain from the first block visits exactly the blocks the header
// counts, and its blocks hold exactly the rows the header counts.
TEST(ParadoxFile, TheChainMustBearOutTheHeadersCounts) {
  TempFolder dir;
  const std::string good = MakeTable(dir, 150);  // blocks of 52, 52 and 46 rows
  const auto bytes = ReadBytes(good);
  const uint32_t key = ParadoxPasswordChecksum(kPassword);
  // Changes the row count the head of block no (1-based) gives.
  auto rowsInBlock = [key](int no, int delta) {
    return [=](std::vector<unsigned char>& b) { ChangeBlockHead(b, key, no, std::nullopt, delta); };
  };
  const struct {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> apply;
  } cases[] = {
      {"a block more counted, the file grown by a blank one",
       [](std::vector<unsigned char>& b) {
         b[0x0C] = 4;
         b.resize(b.size() + 2048, 0);
       }},
      {"a block more counted, the file grown by a copy of the last",
       [](std::vector<unsigned char>& b) {
         b[0x0C] = 4;
         b.insert(b.end(), b.end() - 2048, b.end());
       }},
      {"a block fewer counted, the file cut by one",
       [](std::vector<unsigned char>& b) {
         b[0x0C] = 2;
         b.resize(b.size() - 2048);
       }},
      {"a block fewer counted, the file whole", [](std::vector<unsigned char>& b) { b[0x0C] = 2; }},
      {"the last block one row fewer", rowsInBlock(3, -1)},
      {"a middle block one row fewer", rowsInBlock(2, -1)},
  };
  for (const auto& c : cases) {
    auto b = bytes;
    c.apply(b);
    const std::string path = dir / "claim.db";
    WriteBytes(path, b);
    EXPECT_THROW(TParadoxFile::Open(path, false, Any), EDatabaseError) << c.what;
  }
}

// What a save writes ahead of the header that counts it, found in a file
// (a copy taken while a program saved): blocks past the counted ones, the
// last block linked on to one of them, rows in the last block past the
// header's count. The table opens as its header counts, and the next post
// writes over what was ahead: the file then holds the post's row after the
// counted ones, as pxlib reads it too.
TEST(ParadoxFile, WhatASaveWroteAheadOfItsHeaderIsReadAsTheHeaderCounts) {
  TempFolder dir;
  const std::string good = MakeTable(dir, 150);  // blocks of 52, 52 and 46 rows
  const auto bytes = ReadBytes(good);
  const uint32_t key = ParadoxPasswordChecksum(kPassword);
  // The head of block no (1-based): its link on and its row count changed.
  auto head = [key](int no, int next, int rowsMore) {
    return [=](std::vector<unsigned char>& b) { ChangeBlockHead(b, key, no, next, rowsMore); };
  };
  const struct {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> apply;
  } cases[] = {
      {"a blank block past the last", [](std::vector<unsigned char>& b) { b.resize(b.size() + 2048, 0); }},
      {"a byte past the last block", [](std::vector<unsigned char>& b) { b.push_back(0); }},
      {"the last block linked on to a block past it",
       [&](std::vector<unsigned char>& b) {
         b.resize(b.size() + 2048, 0);
         head(3, 4, 0)(b);
       }},
      {"the last block one row more than counted", head(3, 0, 1)},
      {"the last block filled past its count and linked on to a block past it",
       [&](std::vector<unsigned char>& b) {
         b.resize(b.size() + 2048, 0);
         head(3, 4, 6)(b);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = bytes;
    c.apply(b);
    const std::string path = dir / "ahead.db";
    WriteBytes(path, b);
    {
      auto f = TParadoxFile::Open(path, true, Any);
      ASSERT_EQ(f->RecordCount(), 150);
      EXPECT_TRUE(f->AheadOfHeader());
      EXPECT_EQ(DecodeParadoxField(f->Record(149) + f->FieldOffsets()[1], f->Fields()[1]).AsString(), "row149");
      auto r = Record(*f, "posted", 1, 1, 1, true);
      ASSERT_NO_THROW(f->Append(r.data()));
    }
    auto f = TParadoxFile::Open(path, false, Any);
    ASSERT_EQ(f->RecordCount(), 151);
    EXPECT_EQ(DecodeParadoxField(f->Record(150) + f->FieldOffsets()[1], f->Fields()[1]).AsString(), "posted");
    EXPECT_EQ(DecodeParadoxField(f->Record(150), f->Fields()[0]).AsInteger(), 151);
    // Nothing is left ahead of the header, which pxlib would not get past.
    ASSERT_FALSE(f->AheadOfHeader());
    EXPECT_EQ(PxlibCount(path), 151);
  }
}

// A header changed on the disk after the open, to claim blocks the open did
// not bear out, stops the next post before it copies anything.
TEST(ParadoxFile, APostRefusesBlocksClaimedSinceTheOpen) {
  TempFolder dir;
  const std::string path = MakeTable(dir, 6);
  auto f = TParadoxFile::Open(path, true, Any);
  PutBytesAt(path, 0x0C, {0xFF, 0xFF});
  std::filesystem::resize_file(path, 2048 + 0xFFFFull * 2048);
  auto r = Record(*f, "late", 1, 1, 1, true);
  EXPECT_THROW(f->Append(r.data()), EDatabaseError);
  EXPECT_EQ(f->RecordCount(), 6);
  EXPECT_FALSE(std::filesystem::exists(dir / "t.db.jnl"));
  EXPECT_FALSE(std::filesystem::exists(dir / "t.db.jnl.new"));
}

// Single posts in a child process killed at random moments: every open
// afterwards finds the table whole, with every post the child finished and
// the rows in order, and no journal left behind. The child reports each
// post; the kill falls at a random point of a later one, timed by the
// child's own pace, so that it lands inside posts however slow the build.
TEST(ParadoxFile, SinglePostsKilledAtAnyMomentLeaveTheTableWhole) {
  TempFolder dir;
  const std::string path = MakeTable(dir, 60);
  std::mt19937 random(23);
  std::uniform_real_distribution<double> moment(0, 1.25);
  int rows = 60, interrupted = 0;
  for (int run = 0; run < 40; ++run) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(done[0]);
      try {
        auto f = TParadoxFile::Open(path, true, Any);
        for (int code = f->RecordCount() + 1;; ++code) {
          auto r = Record(*f, "row", code, 1, code * 0.5, true);
          f->Append(r.data());
          ::write(done[1], "p", 1);
        }
      } catch (...) {
      }
      ::_exit(1);
    }
    ::close(done[1]);
    char c = 0;
    ASSERT_EQ(::read(done[0], &c, 1), 1);
    const auto first = std::chrono::steady_clock::now();
    ASSERT_EQ(::read(done[0], &c, 1), 1);
    const auto pace = std::chrono::steady_clock::now() - first;
    std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(pace * moment(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(done[0]);
    interrupted += std::filesystem::exists(dir / "t.db.jnl");

    std::unique_ptr<TParadoxFile> f;
    ASSERT_NO_THROW(f = TParadoxFile::Open(path, false, Any)) << "run " << run;
    ASSERT_GE(f->RecordCount(), rows + 2) << "run " << run << ": the two reported posts are there";
    rows = f->RecordCount();
    for (int i = 60; i < rows; ++i) {
      ASSERT_EQ(DecodeParadoxField(f->Record(i) + f->FieldOffsets()[2], f->Fields()[2]).AsInteger(), i + 1) << i;
      ASSERT_EQ(DecodeParadoxField(f->Record(i), f->Fields()[0]).AsInteger(), i + 1) << i;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "t.db.jnl")) << "run " << run;
  }
  EXPECT_GT(interrupted, 0) << "no kill fell inside a post";
}

// A new table's rows are no one else's: its file is private from the moment
// it is made, whatever the program's umask, not only once it has its name.
TEST(ParadoxFile, ANewTableIsNeverReadableByOthers) {
  TempFolder dir;
  static std::string made;
  static mode_t whileMade;
  made = dir / "t.db";
  whileMade = 0777;
  const mode_t umaskWas = ::umask(022);
  SetParadoxPauseHook([](const char* step) {
    struct stat st {};
    if (std::string(step) == "table created" && ::stat((made + ".new").c_str(), &st) == 0) whileMade = st.st_mode;
  });
  CreateParadoxTable(made, kFields, 0, kPassword);
  SetParadoxPauseHook(nullptr);
  ::umask(umaskWas);
  EXPECT_EQ(whileMade & 077, 0u) << std::oct << whileMade << " while it was made";
  struct stat st {};
  ASSERT_EQ(::stat(made.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode << " once made";
}

// A link planted at the name a new table is written under before it takes
// its own is not followed: the file it leads to stays as it was, and the
// table is made where it belongs.
TEST(ParadoxFile, ALinkPlantedAtANewTablesWorkNameIsNotFollowed) {
  TempFolder dir, elsewhere;
  const std::string victim = elsewhere / "settings.ini", path = dir / "t.db";
  WriteBytes(victim, {'k', 'e', 'e', 'p'});
  std::filesystem::create_symlink(victim, path + ".new");
  try {
    CreateParadoxTable(path, kFields, 0, kPassword);
  } catch (const EDatabaseError&) {
  }
  EXPECT_EQ(ReadBytes(victim), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
  EXPECT_FALSE(std::filesystem::is_symlink(path));
}

TEST(ParadoxFile, MissingFileAndNonTableAreErrors) {
  TempFolder dir;
  EXPECT_THROW(TParadoxFile::Open(dir / "none.db", false, Any), EDatabaseError);
  EXPECT_THROW(TParadoxFile::Open(dir.Path(), false, Any), EDatabaseError);
  WriteBytes(dir / "text.db", std::vector<unsigned char>(3000, 'a'));
  EXPECT_THROW(TParadoxFile::Open(dir / "text.db", false, Any), EDatabaseError);
}

namespace {

// Another program of the format at work on a table's bytes: block no
// (counted from 1) is handed to the edit decrypted, and put back encrypted.
void EditBlock(std::vector<unsigned char>& bytes, int no, const std::function<void(unsigned char*)>& edit) {
  const uint32_t key = ParadoxPasswordChecksum(kPassword);
  unsigned char* block = bytes.data() + 2048 * no;
  px_decrypt_db_block(block, block, key, 2048, static_cast<unsigned long>(no));
  edit(block);
  px_encrypt_db_block(block, block, key, 2048, static_cast<unsigned long>(no));
}

void PutU16(unsigned char* at, int v) {
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
}

// A block's head: the next and the previous block of the chain, and its rows.
void SetHead(unsigned char* block, int next, int back, int rows) {
  PutU16(block, next);
  PutU16(block + 2, back);
  PutU16(block + 4, (rows - 1) * 39);
}

testing::AssertionResult SameRows(const TParadoxFile& view, const TParadoxFile& fresh) {
  if (view.RecordCount() != fresh.RecordCount())
    return testing::AssertionFailure() << view.RecordCount() << " rows, a fresh read " << fresh.RecordCount();
  for (int r = 0; r < view.RecordCount(); ++r)
    if (std::memcmp(view.Record(r), fresh.Record(r), static_cast<size_t>(view.RecordSize())) != 0)
      return testing::AssertionFailure() << "row " << r << " differs from a fresh read";
  return testing::AssertionSuccess();
}

testing::AssertionResult Follows(TParadoxFile& view) {
  try {
    if (view.Follow()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "nothing was read again";
  } catch (const EDatabaseError& e) {
    return testing::AssertionFailure() << e.what();
  }
}

std::vector<std::string> RowsOf(const TParadoxFile& f) {
  std::vector<std::string> rows;
  for (int r = 0; r < f.RecordCount(); ++r)
    rows.emplace_back(f.Record(r), static_cast<size_t>(f.RecordSize()));
  return rows;
}

}  // namespace

// A view following a change another program made to its table holds what a
// fresh read of the table gives, whatever the change: rows appended, rows
// changed or removed in place, blocks freed, re-linked or reused, the table
// emptied; a damaged table leaves the rows read before and is reported. It
// still does when this program's own save comes between, and another
// program's after it: rows 52, 52 and 46 to a block at the start. Rows
// appended are taken in from the blocks the save wrote; what else came
// with them (rows changed, removed or miscounted before the block the view
// knew as last, the header's marks, its fields) has the table read whole,
// and damage in what was appended is reported as in a whole read.
TEST(ParadoxFile, AViewFollowingAnotherProgramsChangeHoldsWhatAFreshReadGives) {
  TempFolder dir;
  const std::string path = MakeTable(dir, 150);
  const auto table = ReadBytes(path);
  auto appendRows = [&](int n) {
    return [&, n] {
      auto other = TParadoxFile::Open(path, true, Any);
      for (int i = 0; i < n; ++i) {
        auto r = Record(*other, "other" + std::to_string(i), 1000 + i, i, i * 0.5, true);
        other->Append(r.data());
      }
    };
  };
  // Edits the table's bytes as they stand.
  auto edit = [&](std::function<void(std::vector<unsigned char>&)> apply) {
    return [&, apply] {
      auto b = ReadBytes(path);
      apply(b);
      WriteBytes(path, b);
    };
  };
  // The header: rows, first and last block, first free block, and a mark a
  // program saving in place leaves in the counting part.
  auto header = [](std::vector<unsigned char>& b, int rows, int first, int last, int firstFree) {
    PutU16(b.data() + 0x06, rows);
    PutU16(b.data() + 0x0E, first);
    PutU16(b.data() + 0x10, last);
    PutU16(b.data() + 0x4D, firstFree);
    ++b[0x14];
  };
  const int nameAt = 4;
  auto renameRow = [&](std::vector<unsigned char>& b, int block, int row) {
    EditBlock(b, block, [&](unsigned char* at) {
      EncodeParadoxField(reinterpret_cast<char*>(at + 6 + row * 39 + nameAt), kFields[1], Variant("renamed"));
    });
  };
  auto rename = [&](std::vector<unsigned char>& b) { renameRow(b, 2, 5); };
  auto removeTenth = [](std::vector<unsigned char>& b) {
    EditBlock(b, 1, [](unsigned char* block) {
      std::memmove(block + 6 + 10 * 39, block + 6 + 11 * 39, 41 * 39);
      std::memset(block + 6 + 51 * 39, 0, 39);
      SetHead(block, 2, 0, 51);
    });
  };
  auto both = [](std::function<void()> first, std::function<void()> second) {
    return [first, second] {
      first();
      second();
    };
  };
  const struct {
    const char* what;
    std::function<void()> change;
    bool damaged = false;
  } cases[] = {
      {"rows appended into the last block", appendRows(3)},
      {"rows appended past the last block into a new one", appendRows(10)},
      {"a row renamed in place", edit([&](std::vector<unsigned char>& b) {
         rename(b);
         header(b, 150, 1, 3, 0);
       })},
      {"a row of the first block removed", edit([&](std::vector<unsigned char>& b) {
         removeTenth(b);
         header(b, 149, 1, 3, 0);
       })},
      {"the table emptied", [&] { TParadoxFile::Open(path, true, Any)->Empty(); }},
      {"the first block freed, the last moving up unchanged", edit([&](std::vector<unsigned char>& b) {
         EditBlock(b, 1, [](unsigned char* block) { SetHead(block, 0, 0, 52); });
         EditBlock(b, 2, [](unsigned char* block) { SetHead(block, 3, 0, 52); });
         header(b, 98, 2, 3, 1);
       })},
      {"the middle block freed and reused for new rows at the end", edit([&](std::vector<unsigned char>& b) {
         EditBlock(b, 1, [](unsigned char* block) { SetHead(block, 3, 0, 52); });
         EditBlock(b, 3, [](unsigned char* block) { SetHead(block, 2, 1, 46); });
         EditBlock(b, 2, [&](unsigned char* block) {
           std::memset(block, 0, 2048);
           SetHead(block, 0, 3, 4);
           for (int i = 0; i < 4; ++i) {
             char* row = reinterpret_cast<char*>(block + 6 + i * 39);
             EncodeParadoxField(row, kFields[0], Variant(151 + i));
             EncodeParadoxField(row + nameAt, kFields[1], Variant("reused" + std::to_string(i)));
           }
         });
         header(b, 102, 1, 2, 0);
         b[0x49] = 154;
       })},
      {"a row renamed, and a row more counted than the blocks hold", edit([&](std::vector<unsigned char>& b) {
         rename(b);
         header(b, 151, 1, 3, 0);
       }),
       true},
      // As a restore of an older header would leave it: the next post would
      // give a code the table holds already.
      {"the counter lowered below the codes stored", edit([](std::vector<unsigned char>& b) {
         PutU16(b.data() + 0x49, 10);
         PutU16(b.data() + 0x4B, 0);
       }),
       true},
      {"rows appended through two new blocks", appendRows(60)},
      {"a row of the last block renamed in place, then rows appended",
       both(edit([&](std::vector<unsigned char>& b) { renameRow(b, 3, 10); }), appendRows(3))},
      {"a row of the first block removed unmarked, then rows appended", both(edit([&](std::vector<unsigned char>& b) {
                                                                               removeTenth(b);
                                                                               PutU16(b.data() + 0x06, 149);
                                                                             }),
                                                                             appendRows(3))},
      {"a row renamed in place, then rows appended", both(edit([&](std::vector<unsigned char>& b) {
                                                            rename(b);
                                                            ++b[0x14];
                                                          }),
                                                          appendRows(3))},
      {"a field renamed, then rows appended", both(edit([](std::vector<unsigned char>& b) {
                                                     const char name[] = "Small";
                                                     auto at = std::search(b.begin(), b.begin() + 2048, name,
                                                                           name + sizeof name);
                                                     ASSERT_NE(at, b.begin() + 2048);
                                                     at[1] = 'x';
                                                   }),
                                                   appendRows(3))},
      {"rows appended, the new block's link back wrong",
       both(appendRows(10), edit([](std::vector<unsigned char>& b) {
              EditBlock(b, 4, [](unsigned char* block) { SetHead(block, 0, 2, 4); });
            })),
       true},
      {"rows appended, a row more counted than they hold",
       both(appendRows(3), edit([](std::vector<unsigned char>& b) { PutU16(b.data() + 0x06, 154); })), true},
      {"rows appended, the counter below their keys",
       both(appendRows(3), edit([](std::vector<unsigned char>& b) { b[0x49] = 152; })), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(path, table);
    auto view = TParadoxFile::Open(path, true, Any);
    const std::vector<std::string> before = RowsOf(*view);
    c.change();
    if (c.damaged) {
      EXPECT_THROW(view->Follow(), EDatabaseError);
      EXPECT_TRUE(RowsOf(*view) == before) << "the rows read before are not kept";
      continue;
    }
    if (const auto followed = Follows(*view); !followed) {
      ADD_FAILURE() << followed.message();
      continue;
    }
    EXPECT_FALSE(RowsOf(*view) == before) << "the change is not seen";
    const auto fresh = TParadoxFile::Open(path, false, Any);
    EXPECT_TRUE(SameRows(*view, *fresh));
    for (size_t f = 0; f < fresh->Fields().size(); ++f)
      EXPECT_EQ(view->Fields()[f].Name, fresh->Fields()[f].Name);
    // This program's own save, spilling into a new block, then another
    // program's row.
    {
      TTableChange save({view.get()});
      for (int i = 0; i < 60; ++i) {
        auto r = Record(*view, "own" + std::to_string(i), 2000 + i, i, i * 0.25, false);
        view->Append(r.data());
      }
      save.Commit();
    }
    appendRows(1)();
    EXPECT_TRUE(Follows(*view));
    EXPECT_TRUE(SameRows(*view, *TParadoxFile::Open(path, false, Any)));
  }
}
