// A Data folder whose tables were damaged on a shared disk or by another
// program: each damage stops the start-up with the data-files failure,
// before anything is allocated beyond the file or any row is written.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "falakin/data/DataModl.h"
#include "falakin/data/FalakinDataFolder.h"
#include "falakin/data/PrintDM.h"
#include "platform/bde/DbErrors.h"
#include "tests/support/TempFolder.h"

namespace {

// Header fields of a table file (little-endian).
constexpr std::streamoff kMaxTableSize = 0x05, kNumRecords = 0x06, kFileBlocks = 0x0C, kKeyFields = 0x23,
                         kEncryption = 0x25, kAutoInc = 0x49, kEncryptionWhole = 0x5C;

// Opening with both in and out writes over the bytes in place and keeps the rest of the file;
// opening with out alone would truncate it. Opening fails if the file does not exist.
void PutBytes(const std::string& path, std::streamoff at, std::initializer_list<uint8_t> bytes) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  for (uint8_t b : bytes)
    f.put(static_cast<char>(b));
}

// Writes v low byte first, so 0x80000000 lands as the bytes 00 00 00 80 starting at `at`.
void PutU32(const std::string& path, std::streamoff at, uint32_t v) {
  PutBytes(path, at, {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

uint32_t GetU32(const std::string& path, std::streamoff at) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(at);
  unsigned char b[4] = {};
  in.read(reinterpret_cast<char*>(b), 4);
  // b[3] is widened to uint32_t before its shift by 24, so a top byte of 0x80 or more is not
  // shifted into the sign of an int.
  return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

// Changes the first occurrence of a field name in the table's header.
void RenameField(const std::string& path, const std::string& from, const std::string& to) {
  std::ifstream in(path, std::ios::binary);
  std::string head(2048, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // The name is matched together with its terminating NUL, so a longer field name that only begins
  // with `from` is not hit. Both renames here keep the same length ("DstCode" to "DstCodf", "Moon"
  // to "Mxon"), so the NUL after the name stays where it was.
  const size_t at = head.find(from + '\0');
  ASSERT_NE(at, std::string::npos) << from;
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(at));
  f.write(to.data(), static_cast<std::streamsize>(to.size()));
}

// Opens the folder the way the program does at start-up.
void OpenAsAtStartUp() {
  // Both modules are built and destroyed at once. This opens every table the way start-up does and
  // closes them all again before the files are touched.
  TfmDataModule data;
  TPrintDataModule print;
}

}  // namespace

TEST(DamagedTables, EachHeaderDamageIsADataFilesFailureAtOpen) {
  const struct {
    const char* what;
    std::function<void(const std::string& data)> spoil;
  } cases[] = {
      {"counter past the last key", [](const std::string& d) { PutU32(d + "/1.db", kAutoInc, 0x80000000u); }},
      {"counter below the stored keys", [](const std::string& d) { PutU32(d + "/1.db", kAutoInc, 1); }},
      {"blocks and block size claiming more than the file",
       [](const std::string& d) {
         // In one case, kMaxTableSize becomes 32 and kFileBlocks becomes 0xFFFF. The header then
         // claims far more than the file's real length holds.
         PutBytes(d + "/2.db", kMaxTableSize, {32});
         PutBytes(d + "/2.db", kFileBlocks, {0xFF, 0xFF});
       }},
      {"record count one higher than the rows stored",
       [](const std::string& d) { PutU32(d + "/2.db", kNumRecords, GetU32(d + "/2.db", kNumRecords) + 1); }},
      {"key-field count changed",
       [](const std::string& d) {
         // A 16-bit little-endian 1 is written at kKeyFields, so the count no longer matches the
         // table's real key fields.
         PutBytes(d + "/2.db", kKeyFields, {1, 0});
       }},
      {"a field renamed", [](const std::string& d) { RenameField(d + "/3.db", "DstCode", "DstCodf"); }},
      {"result table cut short", [](const std::string& d) { std::filesystem::resize_file(d + "/9.db", 100); }},
      {"report table with a field renamed", [](const std::string& d) { RenameField(d + "/10.db", "Moon", "Mxon"); }},
      {"blocks claimed over a hole",
       [](const std::string& d) {
         // The file is grown to 2048 + 65535 × 2048 = 134,217,728 bytes, which fits the claimed
         // block count. Only the zeros of the added part can give the damage away.
         PutBytes(d + "/1.db", kFileBlocks, {0xFF, 0xFF});
         std::filesystem::resize_file(d + "/1.db", 2048 + 0xFFFFull * 2048);
       }},
      {"empty result table saying it has no password",
       [](const std::string& d) { PutU32(d + "/9.db", kEncryption, 0); }},
      {"empty report table saying it has no password",
       [](const std::string& d) { PutU32(d + "/10.db", kEncryptionWhole, 0); }},
  };
  // Each case gets a new run folder and a new demo Data folder, so one case's damage never reaches
  // the next.
  for (const auto& c : cases) {
    RunFolder run;
    CreateFalakinDataFolder(run.Path(), true);
    // This first open must succeed. A throw at the second open then comes from the damage alone,
    // not from the folder as it was made.
    OpenAsAtStartUp();  // whole before the damage
    c.spoil(run / "Data");
    EXPECT_THROW(OpenAsAtStartUp(), EDataFilesFailure) << c.what;
  }
}
