#pragma once
#include "platform/tween/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;

// UI on the tweening facility: fades and fills, and the UI properties authored clips animate.
class UITween {
 public:
  // Alpha to `endAlpha` from the alpha the element has when the tween starts (after its delay).
  // The tween belongs to the element and dies with it; chain SetEase, SetDelay, OnComplete.
  static Tween Fade(Graphic& graphic, float endAlpha, float duration);
  static Tween Fade(CanvasGroup& group, float endAlpha, float duration);
  static Tween FillAmount(Image& image, float endAmount, float duration);

  // Lets clips animate "alpha" (the element's canvas group, else its graphics), "fill" (its
  // image's fill fraction) and "color" (its graphics' colour). Canvases, graphics and canvas
  // groups call this when they wake; calling it again changes nothing.
  static void RegisterProperties();
};

}  // namespace Engine
