#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenValue.h"

namespace Engine {

class ContentNode;

// One authored animation of a UI element, as designers write it in content:
//   {"name": "Show", "property": "scale", "from": 0, "to": 1, "duration": 0.3,
//    "delay": 0.1, "ease": "OutBack", "loops": 1, "loopType": "Yoyo", "autoPlay": false}
// `name` is the tween id the game restarts it by. Without `from` the clip starts from the value
// the property has when the clip first starts. Values are a number or an array of 2 to 4.
struct TweenClip {
  std::string name;
  std::string property;
  std::optional<TweenValue> from;
  TweenValue to;
  float duration = 0.3f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1 forever
  LoopType loopType = LoopType::Restart;
  bool autoPlay = false;

  // Throw ContentError naming the field on bad content.
  static TweenClip Read(const ContentNode& node);
  static std::vector<TweenClip> ReadList(const ContentNode& list);
};

}  // namespace Engine
