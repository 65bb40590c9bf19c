/*
 * Reads the core settings and the player, results, level and trap content from one folder into a
 * single Content, turning a core settings failure into ContentError.
 */
#include "app/Content.h"

#include <filesystem>

#include "app/ContentReader.h"

namespace Pitfray {

Content LoadContent(const std::string& dir) {
  if (!std::filesystem::is_directory(dir)) throw ContentError(dir, "", "no such content folder");
  Content content;
  content.dir = dir;
  try {
    content.core = Korvelsoft::LoadCoreSettings(dir + "/settings/core.json", "content/settings/core.json");
  } catch (const Korvelsoft::CoreSettingsError& e) {
    throw ContentError(e.file, e.path, e.reason);
  }
  content.player = LoadPlayerContent(dir);
  content.results = LoadResultsContent(dir);
  content.level = LoadLevelContent(dir);
  content.traps = LoadTrapsContent(dir);
  // Comes last because it compares the traps with the number of levels, both loaded above.
  RequireBuildPointsForLevels(content.traps, static_cast<int>(content.level.levels.size()));
  return content;
}

}  // namespace Pitfray
