#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/tween/TweenValue.h"

namespace Engine {

class GameObject;

// How an authored clip reads and writes a property of its element.
struct TweenProperty {
  std::function<TweenValue(GameObject&)> get;
  std::function<void(GameObject&, const TweenValue&)> set;
  // Clip values are offsets from the value the element had when its animations were built.
  bool offsetFromRest = false;
};

// The properties clips can animate, by name, for the whole process. The transform ones are
// built in: "scale" (local scale), "position" (an offset from the rest local position) and
// "rotation" (degrees about the local z axis, the one a screen element turns about). Other layers add theirs
// ("alpha", "fill", "color" for UI elements) at start-up.
class TweenProperties {
 public:
  static void Register(std::string name, TweenProperty property);
  static const TweenProperty* Find(std::string_view name);
  static bool Contains(std::string_view name) { return Find(name) != nullptr; }
};

}  // namespace Engine
