#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/Renderer.h"

namespace Engine {

class Light;

// The renderers and lights of a world whose OnEnable ran and whose OnDisable has not, by kind, in
// the order they were created (the order a search of all components finds them in). Leaving is
// marked and tidied up later, so a scene torn down or a crowd despawned costs no shuffling each.
class RendererRegistry : public WorldModule {
 public:
  explicit RendererRegistry(World&) {}

  void Add(Renderer& renderer) { Add(renderer, static_cast<int>(renderer.kind())); }
  void Remove(Renderer& renderer) { Remove(renderer, static_cast<int>(renderer.kind())); }
  void Add(Light& light);
  void Remove(Light& light);

  // Appends the listed renderers of T's kind to `out`, in creation order.
  template <class T>
  void Gather(Renderer::Kind kind, std::vector<T*>& out) {
    List& list = Tidy(static_cast<int>(kind));
    for (const Entry& e : list.entries) out.push_back(static_cast<T*>(e.component));
  }
  // The first listed light that is on an active object and not destroyed, or null.
  Light* FirstLight();
  size_t count(Renderer::Kind kind) const;

 private:
  static constexpr int kLights = Renderer::kKinds;
  struct Entry {
    int32_t id;
    Component* component;  // null once it left
  };
  struct List {
    std::vector<Entry> entries;  // by id when `sorted`
    size_t holes = 0;
    bool sorted = true;
    int32_t lastId = INT32_MIN;
  };
  void Add(Component& component, int slot);
  void Remove(Component& component, int slot);
  List& Tidy(int slot);

  List _lists[Renderer::kKinds + 1];
};

}  // namespace Engine
