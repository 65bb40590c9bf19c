#pragma once
#include <vector>

#include "app/content/TrapsContent.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/TrapAssets.h"
#include "game/shared/TrapId.h"
#include "game/traps/TrapBuildPoint.h"
#include "platform/engine/World.h"

namespace Engine {
class Canvas;
class Transform;
}  // namespace Engine

namespace Pitfray {

class HUD_UI;
class TrapBuildMenuMaker;
class TrapBuildMenuUI;
class TrapBuildPointSystem;
class TrapBuildingSystem;
class TrapLimitter;
class WorldGridSystem;

// What the trap systems need from the rest of the level scene.
struct TrapSceneLinks {
  Engine::Transform* player = nullptr;  // the build points watch where it stands
  Engine::Canvas* canvas = nullptr;     // the screen canvas the build menu goes on (the HUD's)
  HUD_UI* hud = nullptr;                // its countdown is shown at the first build
  // The radius of the player's body. The ring drawn on a point is the detection radius less
  // this, so the player counts as on a point exactly when his body touches its ring.
  float playerRadius = 0.0f;
};

// The trap systems of one level scene, for whoever wires more to them (the tutorials, tests).
struct TrapSystems {
  TrapBuildPointSystem* buildPoints = nullptr;
  TrapBuildingSystem* building = nullptr;
  TrapBuildMenuMaker* menuMaker = nullptr;
  TrapBuildMenuUI* menu = nullptr;
  TrapLimitter* limitter = nullptr;
  WorldGridSystem* grid = nullptr;
  TrapIdGameEvent* buildTrapEvent = nullptr;
};

// Builds the build points with their markers, the first-wave limit, trap building with the
// cards and trap templates of `content`, the build menu and the trap settings and upgrades into
// `scene` (which is being built). Call it after the level's systems, so that `links.hud` and
// `links.canvas` exist; the points are those of the level at `levelIndex`, clamped to the last
// level as level set-up clamps the saved index.
TrapSystems BuildTrapSystems(Engine::Scene& scene, const TrapsContent& content, int levelIndex,
                             LevelAssets& level, const TrapSceneLinks& links);
// The same with a given list of points (the tutorial level's: content.tutorialPoints).
TrapSystems BuildTrapSystems(Engine::Scene& scene, const TrapsContent& content,
                             const std::vector<TrapBuildPoint>& points, LevelAssets& level,
                             const TrapSceneLinks& links);

}  // namespace Pitfray
