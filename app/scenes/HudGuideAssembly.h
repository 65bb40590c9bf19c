#pragma once
#include <string>

#include "app/content/LevelContent.h"
#include "app/content/StringsContent.h"
#include "app/scenes/LevelAssets.h"
#include "platform/engine/World.h"
#include "platform/vars/Variable.h"

namespace Pitfray {

class BuildGateHint;
class HUD_UI;
class WaveProgress;

// What the guide reads from the trap systems.
struct HudGuideLinks {
  HUD_UI* hud = nullptr;
  Engine::Variable<int>* minimumTraps = nullptr;  // trap building's starting minimum
  int levelNumber = 1;                            // from 1
  std::string levelName;                          // of content/levels.json
};

struct HudGuide {
  BuildGateHint* buildHint = nullptr;
  WaveProgress* waveProgress = nullptr;
};

// The HUD's telling the player what is going on (content/hud.json's "guide", the texts of
// content/strings.json): the level's number in a corner and as a banner with its name when it
// starts, a pip per round under the round display, a coin icon and a label on the coin counter,
// and, while the first round waits for its traps, how many are still to build.
HudGuide BuildHudGuide(Engine::Scene& scene, const HudContent& content, const StringsContent& strings,
                       LevelAssets& level, const HudGuideLinks& links);

}  // namespace Pitfray
