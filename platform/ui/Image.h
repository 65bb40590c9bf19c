#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace Engine {

// A sprite (or a plain colour) stretched over the element's rectangle. Filled images show only
// a fraction of themselves: health bars, loading bars, radial timers.
class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Values of fillOrigin, by fill method.
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };
  enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
  enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
  enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  // Name of the sprite in the content's sprite set; empty draws a plain rectangle.
  std::string sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return _fillAmount; }
  // Clamped to [0, 1]; a NaN (0 / 0 from an empty bar) counts as 0.
  void SetFillAmount(float amount);

 private:
  float _fillAmount = 1.0f;
};

}  // namespace Engine
