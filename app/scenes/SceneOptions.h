#pragma once
#include <string>

namespace Pitfray {

// How a run's scenes are made beyond what the content says.
struct SceneOptions {
  // The debug options panel (F1, or a three-finger tap) with the game's debug options. They are
  // cheats: debug builds and --debug runs have them, a plain release start never does.
  bool debugOptions = false;
  // The scene a run starts in (--scene). "Boot" plays the boot scene; another name starts the
  // game in the boot's first frame and goes straight there.
  std::string startScene = "Boot";
  // 0 or more: the main level to play (--level), 0-based, in place of the saved one.
  int startLevelIndex = -1;
};

}  // namespace Pitfray
