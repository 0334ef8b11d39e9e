#pragma once
// A table's file seen from outside the table layer: its bytes, read and
// written as they stand, and the rows pxlib counts in it.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
#include <paradox.h>
void px_encrypt_db_block(unsigned char* src, unsigned char* dest, unsigned long encryption, unsigned long blocksize,
                         unsigned long blockno);
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes bytes into a file in place, leaving the rest of it (and any hole
// in it) as it is.
inline void PutBytesAt(const std::string& path, std::streamoff at, std::initializer_list<unsigned char> bytes) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  for (unsigned char b : bytes)
    f.put(static_cast<char>(b));
}

// Grows a protected table to `blocks` blocks, the ones added empty and on
// the format's free list, as another program of the format leaves the
// blocks it emptied: the table keeps its rows and is that near the most
// blocks its format holds. No row is ever put in a free block.
inline void GrowWithFreeBlocks(const std::string& path, int blocks) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  unsigned char h[0x78];
  f.read(reinterpret_cast<char*>(h), sizeof h);
  auto u16 = [&h](int at) { return h[at] | (h[at + 1] << 8); };
  auto u32 = [&h](int at) {
    return h[at] | (h[at + 1] << 8) | (h[at + 2] << 16) | (static_cast<uint32_t>(h[at + 3]) << 24);
  };
  const uint32_t key = u32(0x25) == 0xFF00FF00u ? u32(0x5C) : u32(0x25);
  const int headerSize = u16(0x02), blockSize = h[0x05] * 1024, had = u16(0x0C), firstFree = u16(0x4D);
  std::vector<unsigned char> run;
  f.seekp(headerSize + static_cast<std::streamoff>(had) * blockSize);
  for (int no = had + 1; no <= blocks; ++no) {
    std::vector<unsigned char> block(static_cast<size_t>(blockSize), 0);
    const int next = no < blocks ? no + 1 : firstFree;
    block[0] = static_cast<unsigned char>(next);
    block[1] = static_cast<unsigned char>(next >> 8);
    px_encrypt_db_block(block.data(), block.data(), key, static_cast<unsigned long>(blockSize),
                        static_cast<unsigned long>(no));
    run.insert(run.end(), block.begin(), block.end());
    if (run.size() >= (1u << 20) || no == blocks) {
      f.write(reinterpret_cast<const char*>(run.data()), static_cast<std::streamsize>(run.size()));
      run.clear();
    }
  }
  const unsigned char counts[] = {static_cast<unsigned char>(blocks), static_cast<unsigned char>(blocks >> 8)};
  f.seekp(0x0C);
  f.write(reinterpret_cast<const char*>(counts), 2);
  const unsigned char free[] = {static_cast<unsigned char>(had + 1), static_cast<unsigned char>((had + 1) >> 8)};
  f.seekp(0x4D);
  f.write(reinterpret_cast<const char*>(free), 2);
}

// -1 when pxlib cannot open the file.
inline int PxlibCount(const std::string& path) {
  pxdoc_t* px = PX_new();
  if (PX_open_file(px, path.c_str()) != 0) return -1;
  const int n = PX_get_num_records(px);
  PX_close(px);
  PX_delete(px);
  return n;
}
