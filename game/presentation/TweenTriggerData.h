#pragma once
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Pitfray {

// Names the authored tweens of one object: those of `target` that carry `id`.
struct TweenTriggerData {
  std::string id;
  Engine::GameObject* target = nullptr;

  // Restarts, start delays included, the tweens each entry names, in list order.
  static void RestartAll(const std::vector<TweenTriggerData>& list);
};

}  // namespace Pitfray
