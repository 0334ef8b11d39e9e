#pragma once
// A fingerprint of a table block's bytes as the disk holds them, so that a
// view can tell the blocks another program left alone from those it wrote
// without keeping a copy of the file. 128 bits from two lanes that take
// each word in differently; each step of a lane is one to one, so a block
// that differs from another in a single word always differs in its sum.

#include <cstddef>
#include <cstdint>

struct TBlockSum {
  uint64_t a = 0, b = 0;
  bool operator==(const TBlockSum&) const = default;
};

TBlockSum BlockSumOf(const unsigned char* data, size_t n);
