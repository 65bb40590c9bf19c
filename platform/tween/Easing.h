#pragma once
#include <optional>
#include <string_view>

namespace Engine {

// The standard easing curves. Every one maps 0 to 0 and 1 to 1; the back and elastic kinds
// overshoot in between. The one exception comes last: Wobble, a full sine period that swings out
// to 1, back through 0 to -1 and home to 0, for a loop that rests where it starts (a rewound
// shake leaves the element as it was).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Wobble,
};

class Easing {
 public:
  // t is the linear progress in [0, 1].
  static float Evaluate(Ease ease, float t);
  static std::string_view Name(Ease ease);
  // Accepts the enumerator names ("OutQuad") and their dashed or underscored forms in any case
  // ("out-quad", "out_quad").
  static std::optional<Ease> Parse(std::string_view text);
};

}  // namespace Engine
