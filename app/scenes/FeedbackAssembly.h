#pragma once
#include "app/scenes/LevelAssets.h"
#include "platform/engine/World.h"

namespace Engine {
class Canvas;
class Transform;
}  // namespace Engine

namespace Pitfray {

class HUD_UI;

struct FeedbackLinks {
  Engine::Transform* player = nullptr;
  HUD_UI* hud = nullptr;
  Engine::Canvas* hudCanvas = nullptr;
  Engine::Canvas* healthCanvas = nullptr;
};

// What makes hits and gains felt beyond the characters' own reactions: damage numbers over the
// bars, a hit pause on every kill, the bars stacked by depth, and gathered coins flying to the
// counter.
void BuildFeedback(Engine::Scene& scene, LevelAssets& level, const FeedbackLinks& links);

}  // namespace Pitfray
