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

// Spreads every bit of a stream over the whole of the sum.
uint64_t Avalanche(uint64_t x) {
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return x;
}

struct TStream {
  uint64_t a, b;
};

void Take(TStream& s, uint64_t w) {
  s.a = std::rotl((s.a ^ w) * kMulA, 29);
  s.b = std::rotl((s.b + w) * kMulB, 37);
}

}  // namespace

// Four streams of each lane run side by side, word k going to stream k % 4,
// which keeps the multiplier busy; they are folded together at the end.
// Lane a takes a word in by xor, lane b by addition, and they rotate by
// different amounts, so that no simple pattern of changed bits undoes
// itself in both at once. The streams are plain locals, which stay in
// registers; kept in an array they went through memory, at a third of the
// speed.
TBlockSum BlockSumOf(const unsigned char* data, size_t n) {
  TStream s0{0x243F6A8885A308D3ull, 0x452821E638D01377ull}, s1{0x13198A2E03707344ull, 0xBE5466CF34E90C6Cull},
      s2{0xA4093822299F31D0ull, 0xC0AC29B7C97C50DDull}, s3{0x082EFA98EC4E6C89ull, 0x3F84D5B5B5470917ull};
  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    Take(s0, Word(data + i));
    Take(s1, Word(data + i + 8));
    Take(s2, Word(data + i + 16));
    Take(s3, Word(data + i + 24));
  }
  // The last bytes, fewer than a run of four words, go in zero-filled; the
  // length below tells a short block from one ending in zeros.
  if (i < n) {
    unsigned char last[32] = {};
    std::memcpy(last, data + i, n - i);
    Take(s0, Word(last));
    Take(s1, Word(last + 8));
    Take(s2, Word(last + 16));
    Take(s3, Word(last + 24));
  }
  const uint64_t a[4] = {s0.a, s1.a, s2.a, s3.a}, b[4] = {s0.b, s1.b, s2.b, s3.b};
  TBlockSum sum{n, ~static_cast<uint64_t>(n)};
  for (int k = 0; k < 4; ++k) {
    sum.a = Avalanche(sum.a ^ a[k]) + b[(k + 1) % 4];
    sum.b = Avalanche(sum.b + b[k]) ^ a[(k + 3) % 4];
  }
  return {Avalanche(sum.a), Avalanche(sum.b ^ sum.a)};
}
