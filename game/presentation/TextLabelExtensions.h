#pragma once
#include "platform/ui/Text.h"

namespace Pitfray {

class TextLabelExtensions {
 public:
  // Replaces the alpha of the label's colour; red, green and blue stay.
  static void SetAlpha(Engine::Text& text, float alpha) { text.color.a = alpha; }
};

}  // namespace Pitfray
