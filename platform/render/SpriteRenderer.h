#pragma once
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

namespace Engine {

// A sprite drawn as a quad in the object's x-y plane, tinted by `color` (alpha included).
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(Kind::Sprite) {}

  // Name of the sprite in the content's sprite set.
  std::string sprite;
  Color color = Color::white();
  // World units covered at scale 1.
  Vector2 size{1.0f, 1.0f};
  bool flipX = false;
  bool flipY = false;
};

}  // namespace Engine
