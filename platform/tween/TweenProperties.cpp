/*
 * Maps property names to getter and setter pairs that work on a GameObject. The transform
 * properties are put in when the registry is first used, and Register and Find then share that one
 * map.
 */
#include "platform/tween/TweenProperties.h"

#include <map>

#include "platform/engine/GameObject.h"

namespace Engine {
namespace {

std::map<std::string, TweenProperty, std::less<>> BuiltIn() {
  std::map<std::string, TweenProperty, std::less<>> m;
  m["scale"] = {[](GameObject& go) { return TweenValue(go.transform().localScale()); },
                [](GameObject& go, const TweenValue& v) {
                  // Two numbers set x and y and keep the current z; a single number scales all
                  // three axes, so 1.2 gives (1.2, 1.2, 1.2).
                  Vector3 s = go.transform().localScale();
                  if (v.size == 2) {
                    s.x = v[0];
                    s.y = v[1];
                  } else {
                    s = v.vector3();
                  }
                  go.transform().SetLocalScale(s);
                },
                false};
  m["position"] = {[](GameObject& go) { return TweenValue(go.transform().localPosition()); },
                   [](GameObject& go, const TweenValue& v) { go.transform().SetLocalPosition(v.vector3()); },
                   true};
  m["rotation"] = {[](GameObject& go) { return TweenValue(go.transform().localEulerAngles().z); },
                   [](GameObject& go, const TweenValue& v) {
                     // Only z is replaced; x and y are read back first so that tilt about the
                     // other axes survives.
                     Vector3 e = go.transform().localEulerAngles();
                     e.z = v[0];
                     go.transform().SetLocalRotation(Quaternion::Euler(e));
                   },
                   false};
  return m;
}

std::map<std::string, TweenProperty, std::less<>>& Registry() {
  // Built on first call, so registering during static initialisation already finds the transform
  // entries in place.
  static std::map<std::string, TweenProperty, std::less<>> registry = BuiltIn();
  return registry;
}

}  // namespace

// An existing name is overwritten, built-in ones included.
void TweenProperties::Register(std::string name, TweenProperty property) {
  Registry()[std::move(name)] = std::move(property);
}

// Map nodes do not move, so the returned pointer stays valid while further properties are
// registered.
const TweenProperty* TweenProperties::Find(std::string_view name) {
  auto& r = Registry();
  auto it = r.find(name);
  return it == r.end() ? nullptr : &it->second;
}

}  // namespace Engine
