/*
 * Computes a period's effective rain from its total P by the chosen rule. The typed values are
 * parsed at each call, and the result is clipped at 0.
 */
#include "falakin/water/EffectiveRain.h"

#include <algorithm>

#include "persian/text/PersianText.h"

double EffectiveRain(double P, const TEffectiveRainOptions& Options) {
  double effective = 0;
  switch (Options.Rule) {
    case TRainRule::PercentOfPrc: effective = PersianTextToFloat(Options.Percent) * P; break;
    // Example: P = 100 gives 56. P = 10 gives -4, which is clipped to 0.
    case TRainRule::Fao: effective = P > 70 ? 0.8 * P - 24 : 0.6 * P - 10; break;
    case TRainRule::Exp:
      effective = P <= PersianTextToFloat(Options.Edits[2])
                      ? PersianTextToFloat(Options.Edits[0]) * P - PersianTextToFloat(Options.Edits[1])
                      : PersianTextToFloat(Options.Edits[3]) * P - PersianTextToFloat(Options.Edits[4]);
      break;
    case TRainRule::Usbr: effective = P > 250 ? 0.1 * P + 125 : P * (125 - 0.2 * P) / 125; break;
    case TRainRule::None: effective = 0; break;
  }
  return std::max(0.0, effective);
}
