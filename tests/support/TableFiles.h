#pragma once
// A table's file seen from outside the table layer: its bytes, read and
// written as they stand, and the rows pxlib counts in it.

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

extern "C" {
#include <paradox.h>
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

// -1 when pxlib cannot open the file.
inline int PxlibCount(const std::string& path) {
  pxdoc_t* px = PX_new();
  if (PX_open_file(px, path.c_str()) != 0) return -1;
  const int n = PX_get_num_records(px);
  PX_close(px);
  PX_delete(px);
  return n;
}
