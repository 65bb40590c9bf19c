/*
 * Keeps a world's renderers and lights in one list per kind, fed by OnEnable and OnDisable. Add
 * appends and Remove leaves a hole; Tidy drops the holes and restores id order, and Gather and
 * FirstLight call it before they read.
 */
#include "platform/render/RendererRegistry.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Light.h"

namespace Engine {

void Renderer::OnEnable() {
  world().GetModule<RendererRegistry>().Add(*this);
}

void Renderer::OnDisable() {
  // A world tearing down drops its modules after its components: the registry is there, or none
  // was ever made.
  if (auto* registry = world().FindModule<RendererRegistry>()) registry->Remove(*this);
}

void Light::OnEnable() {
  world().GetModule<RendererRegistry>().Add(*this);
}

void Light::OnDisable() {
  if (auto* registry = world().FindModule<RendererRegistry>()) registry->Remove(*this);
}

void RendererRegistry::Add(Light& light) {
  Add(light, kLights);
}

void RendererRegistry::Remove(Light& light) {
  Remove(light, kLights);
}

Light* RendererRegistry::FirstLight() {
  for (const Entry& e : Tidy(kLights).entries)
    if (!e.component->isDestroyed() && e.component->gameObject().activeInHierarchy())
      return static_cast<Light*>(e.component);
  return nullptr;
}

void RendererRegistry::Add(Component& component, int slot) {
  List& list = _lists[slot];
  const int32_t id = component.InstanceId();
  if (id < list.lastId) list.sorted = false;  // an older one enabled again
  list.lastId = std::max(list.lastId, id);
  list.entries.push_back({id, &component});
}

void RendererRegistry::Remove(Component& component, int slot) {
  List& list = _lists[slot];
  // The binary search below needs id order, so a list with late arrivals is sorted first.
  if (!list.sorted) Tidy(slot);
  const int32_t id = component.InstanceId();
  auto it = std::lower_bound(list.entries.begin(), list.entries.end(), id,
                             [](const Entry& e, int32_t value) { return e.id < value; });
  for (; it != list.entries.end() && it->id == id; ++it)
    if (it->component == &component) {
      // Just the pointer goes; the id stays in place, so the list is still in order for later
      // searches.
      it->component = nullptr;
      ++list.holes;
      break;
    }
  // Keep a long-running world that never draws (headless) from piling up holes.
  if (list.holes > 256 && list.holes * 2 > list.entries.size()) Tidy(slot);
}

// Cheap when nothing changed: each step runs only if holes or disorder were noted.
RendererRegistry::List& RendererRegistry::Tidy(int slot) {
  List& list = _lists[slot];
  if (list.holes) {
    std::erase_if(list.entries, [](const Entry& e) { return !e.component; });
    list.holes = 0;
  }
  if (!list.sorted) {
    std::sort(list.entries.begin(), list.entries.end(),
              [](const Entry& a, const Entry& b) { return a.id < b.id; });
    list.sorted = true;
  }
  // Taken afresh from what is left: with ids 2 and 9, once 9 is gone, adding 5 need not mark the
  // list unsorted.
  list.lastId = list.entries.empty() ? INT32_MIN : list.entries.back().id;
  return list;
}

// Holes sit in entries until Tidy, so they are taken off: 10 entries with 3 holes count 7.
size_t RendererRegistry::count(Renderer::Kind kind) const {
  const List& list = _lists[static_cast<int>(kind)];
  return list.entries.size() - list.holes;
}

}  // namespace Engine
