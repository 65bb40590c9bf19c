#pragma once
#include <string>

#include "platform/engine/Math.h"

namespace Pitfray {

// Where a UI element sits in its parent: anchored at one point of the parent and placed and
// sized from there in canvas units (the 1080 x 1920 reference screen).
struct UiBox {
  Engine::Vector2 anchor{0.5f, 0.5f};
  Engine::Vector2 position;
  Engine::Vector2 size{100.0f, 100.0f};
};

// A line of text in its box.
struct UiText {
  std::string text;
  UiBox box;
  float fontSize = 48.0f;
  Engine::Color color = Engine::Color::white();
};

// A rounded button: its label across its box, on its colour.
struct UiButton {
  std::string text;
  UiBox box;
  float fontSize = 44.0f;
  Engine::Color color = Engine::Color::white();
};

}  // namespace Pitfray
