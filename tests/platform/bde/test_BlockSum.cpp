// A block's sum tells a view whether another program rewrote the block: a
// change anywhere in it, however small, gives another sum.
#include "platform/bde/BlockSum.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(BlockSum, AnyOneBitChangedAnywhereGivesAnotherSum) {
  std::mt19937 random(5);
  std::vector<unsigned char> filled(2048);
  for (auto& b : filled)
    b = static_cast<unsigned char>(random());
  // Blocks of the sizes the format keeps and one that ends in a part word.
  for (const std::vector<unsigned char>& block : {filled, std::vector<unsigned char>(2048, 0),
                                                  std::vector<unsigned char>(filled.begin(), filled.begin() + 1027)}) {
    SCOPED_TRACE(testing::Message() << block.size() << " bytes, first " << int(block[0]));
    const TBlockSum sum = BlockSumOf(block.data(), block.size());
    std::vector<unsigned char> changed = block;
    int same = 0;
    for (size_t at = 0; at < changed.size(); ++at)
      for (int bit = 0; bit < 8; ++bit) {
        changed[at] ^= static_cast<unsigned char>(1 << bit);
        same += BlockSumOf(changed.data(), changed.size()) == sum;
        changed[at] ^= static_cast<unsigned char>(1 << bit);
      }
    EXPECT_EQ(same, 0);
  }
  // A block one byte shorter, its last byte having been zero, is another block.
  const std::vector<unsigned char> zeros(2048, 0);
  EXPECT_FALSE(BlockSumOf(zeros.data(), 2048) == BlockSumOf(zeros.data(), 2047));
}
