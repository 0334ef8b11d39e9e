#include "platform/bde/BlockSum.h"

#include <bit>
#include <cstring>

namespace {

constexpr uint64_t kMulA = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kMulB = 0xC2B2AE3D27D4EB4Full;

uint64_t Word(const unsigned char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// A word spreads into the whole of both lanes before the next one comes.
uint64_t Avalanche(uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return x;
}

}  // namespace

// Four streams of each lane run side by side, word k going to stream k % 4,
// which keeps the multiplier busy; they are folded together at the end.
// Lane a takes a word in by xor, lane b by addition, and they rotate by
// different amounts, so that no simple pattern of changed bits undoes
// itself in both at once.
TBlockSum BlockSumOf(const unsigned char* data, size_t n) {
  uint64_t a[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
  uint64_t b[4] = {0x452821E638D01377ull, 0xBE5466CF34E90C6Cull, 0xC0AC29B7C97C50DDull, 0x3F84D5B5B5470917ull};
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    for (int k = 0; k < 4; ++k) {
      const uint64_t w = Word(data + i + 8 * k);
      a[k] = std::rotl((a[k] ^ w) * kMulA, 29);
      b[k] = std::rotl((b[k] + w) * kMulB, 37);
    }
  }
  // The last bytes, fewer than a run of four words, a word at a time, the
  // very last zero-filled; the length below tells a short block from one
  // ending in zeros.
  for (int k = 0; i < n; ++k, i += 8) {
    unsigned char last[8] = {};
    std::memcpy(last, data + i, n - i < 8 ? n - i : 8);
    const uint64_t w = Word(last);
    a[k] = std::rotl((a[k] ^ w) * kMulA, 29);
    b[k] = std::rotl((b[k] + w) * kMulB, 37);
  }
  TBlockSum sum{n, ~static_cast<uint64_t>(n)};
  for (int k = 0; k < 4; ++k) {
    sum.a = Avalanche(sum.a ^ a[k]) + b[(k + 1) % 4];
    sum.b = Avalanche(sum.b + b[k]) ^ a[(k + 3) % 4];
  }
  return {Avalanche(sum.a), Avalanche(sum.b ^ sum.a)};
}
