/*
 * Divides the current value by the maximum and passes the result to the image as its fill, or does
 * nothing without an image.
 */
#include "game/presentation/FillBarUI.h"

#include "platform/ui/Image.h"

namespace Pitfray {

void FillBarUI::SetProgress01(float amount) {
  if (fillBarImage) fillBarImage->SetFillAmount(amount);
}

void FillBarUI::SetProgress(float cur, float max) {
  SetProgress01(cur / (max == 0.0f ? cur : max));
}

}  // namespace Pitfray
