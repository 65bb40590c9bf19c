/*
 * Screens out NaN before clamping the fill, because comparisons with NaN are false.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace Engine {

void Image::SetFillAmount(float amount) {
  _fillAmount = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

}  // namespace Engine
