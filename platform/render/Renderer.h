#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace Engine {

// What every drawn component shares. The component's enabled flag says whether it is drawn.
// While enabled on an active object a renderer is listed in its world's RendererRegistry, so the
// batcher visits renderers only, not every component.
class Renderer : public Component {
 public:
  enum class Kind { Mesh = 0, Sprite = 1, Line = 2, Particles = 3 };
  static constexpr int kKinds = 4;

  // Name of the material in the content's material set; empty is the default for the kind.
  std::string material;
  int sortingOrder = 0;

  Kind kind() const { return _kind; }

 protected:
  explicit Renderer(Kind kind) : _kind(kind) {}
  void OnEnable() final;
  void OnDisable() final;

 private:
  Kind _kind;
};

}  // namespace Engine
