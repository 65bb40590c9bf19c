#pragma once
// Tween clips from JSON text, as content writes them.
#include <string_view>
#include <vector>

#include "platform/content/ContentDocument.h"
#include "platform/tween/TweenClip.h"

namespace Pitfray::Testing {

inline std::vector<Engine::TweenClip> ClipsFrom(std::string_view text) {
  return Engine::TweenClip::ReadList(Engine::ContentDocument::Parse(text, "clips.json").root());
}

}  // namespace Pitfray::Testing
