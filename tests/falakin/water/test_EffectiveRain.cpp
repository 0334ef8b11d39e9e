/*
 * Checks EffectiveRain under each rain rule against worked values, then the two-line rule whose
 * five coefficients come from edit texts that use "/" as the decimal mark.
 */
#include <gtest/gtest.h>

#include "falakin/water/EffectiveRain.h"
#include "persian/text/PersianText.h"

namespace {

// Sets only the rule and leaves every other option at its default.
TEffectiveRainOptions Rule(TRainRule rule) {
  TEffectiveRainOptions o;
  o.Rule = rule;
  return o;
}

}  // namespace

TEST(WaterEffectiveRain, RuleValues) {
  struct Case {
    TRainRule rule;
    double P, expected;
  } cases[] = {
      {TRainRule::PercentOfPrc, 40, 30},                               // default 0/75
      {TRainRule::Fao, 70, 32},                                        // lower line
      {TRainRule::Fao, 70.1, 32.08},                                   // upper line
      {TRainRule::Fao, 16.6, 0},                                       // 0.6 P - 10 below 0
      {TRainRule::Fao, 20, 2},           {TRainRule::Usbr, 250, 150},  // quadratic line
      {TRainRule::Usbr, 300, 155},       {TRainRule::Usbr, 100, 84},  {TRainRule::None, 300, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EffectiveRain(c.P, Rule(c.rule)), c.expected, 1e-9) << static_cast<int>(c.rule) << " P=" << c.P;
}

// The edits are read as slope, offset, threshold, slope, offset: 70 gives 0.6 x 70 - 10 = 32, 80
// gives 0.8 x 80 - 24 = 40, and 10 gives -4, which is held at 0.
TEST(WaterEffectiveRain, TwoLineRuleUsesItsFirstLineUpToTheThreshold) {
  TEffectiveRainOptions o = Rule(TRainRule::Exp);
  o.Edits = {"0/6", "10", "70", "0/8", "24"};
  EXPECT_NEAR(EffectiveRain(70, o), 32, 1e-9);
  EXPECT_NEAR(EffectiveRain(80, o), 40, 1e-9);
  EXPECT_EQ(EffectiveRain(10, o), 0);
  o.Edits = {"", "", "", "", ""};
  EXPECT_EQ(EffectiveRain(0, o), 0);
  EXPECT_EQ(EffectiveRain(100, o), 0);
  // Empty texts give 0 at any rain, but a text that is not a number throws.
  o.Edits = {"x", "", "", "", ""};
  EXPECT_THROW(EffectiveRain(0, o), EConvertError);
}
