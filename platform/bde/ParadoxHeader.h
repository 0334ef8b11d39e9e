#pragma once
// Where a Paradox table's header keeps what it counts (little-endian): read
// by the table itself and by the bound on a left-over journal, so that both
// read one layout.

#include <cstdint>

namespace paradox_header {

constexpr int kRecordSize = 0x00;
constexpr int kHeaderSize = 0x02;
constexpr int kFileType = 0x04;
constexpr int kMaxTableSize = 0x05;  // the block size, in kilobytes
constexpr int kNumRecords = 0x06;
constexpr int kNextBlock = 0x0A;
constexpr int kFileBlocks = 0x0C;
constexpr int kFirstBlock = 0x0E;
constexpr int kLastBlock = 0x10;
constexpr int kNumFields = 0x21;
constexpr int kKeyFields = 0x23;
constexpr int kEncryption1 = 0x25;
constexpr int kFileVersion = 0x39;
constexpr int kAutoInc = 0x49;
constexpr int kFirstFreeBlock = 0x4D;
constexpr int kEncryption2 = 0x5C;
constexpr int kBlockHead = 6;  // each data block's own head
// The last key a counter gives: an open takes a counter up to it, a save
// gives no key past it, so a table a save left always opens.
constexpr int32_t kLastCounterKey = INT32_MAX;

// The file types of a data table: keyed and not keyed.
constexpr bool IsDataTable(int fileType) { return fileType == 0 || fileType == 2; }
// The block sizes the format knows, in kilobytes.
constexpr bool KnownBlockKb(int kb) { return (kb >= 1 && kb <= 4) || kb == 8 || kb == 16 || kb == 32; }

}  // namespace paradox_header
