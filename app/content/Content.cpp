/*
 * Loads the content folder into one Content and then checks what spans several files, such as a
 * sprite name used in one and defined in another. The order follows the dependencies: card
 * descriptions need both traps and strings, and the tutorial is built from the level, traps and
 * player. A ContentError ends the load at the first problem, and the sprites are registered last,
 * after the checks have passed.
 */
#include "app/content/Content.h"

#include <filesystem>

#include "app/content/ServiceCreatorsContent.h"
#include "platform/content/ContentDocument.h"
#include "platform/content/ContentError.h"

namespace Pitfray {

using Engine::ContentError;

Content LoadContent(const std::string& dir) {
  std::error_code ec;
  // The error_code overload reports through ec instead of throwing, so the failure can become a
  // ContentError. A path that names a plain file leaves ec clear and gets the same message as a
  // missing folder.
  if (!std::filesystem::is_directory(dir, ec))
    throw ContentError(
        dir, "", ec && ec != std::errc::no_such_file_or_directory ? ec.message() : "no such content folder");
  Content content;
  content.dir = dir;
  // Its errors are ContentErrors too.
  content.core = Korvelsoft::LoadCoreSettings(dir + "/settings/core.json", "content/settings/core.json");
  CheckServiceCreators(content.core, "content/settings/core.json");
  content.consent = Korvelsoft::UserConsent::ReadUserConsentSettings(
      Engine::ContentDocument::Load(dir + "/settings/consent.json", "content/settings/consent.json").root());
  content.analytics =
      Analytics::LoadAnalyticsContent(dir + "/settings/analytics.json", "content/settings/analytics.json");
  content.player = LoadPlayerContent(dir);
  content.results = LoadResultsContent(dir);
  content.pause = LoadPauseContent(dir);
  content.settingsPanel = LoadSettingsPanelContent(dir);
  content.menu = LoadMenuContent(dir);
  content.level = LoadLevelContent(dir);
  content.traps = LoadTrapsContent(dir);
  // Needs the level loaded first, since the number of levels is what the build points are checked
  // against.
  RequireBuildPointsForLevels(content.traps, static_cast<int>(content.level.levels.size()));
  content.sprites = LoadSpritesContent(dir);
  content.strings = LoadStringsContent(dir);
  // The cards are filled in place from the strings. An empty description counts as missing and
  // stops the load.
  for (TrapCardContent& card : content.traps.cards) {
    card.description = content.strings.CardDescription(card.id);
    if (card.description.empty())
      throw ContentError("content/strings.json", "cards",
                         "no line for the card " + ToText(card.id) + " of content/traps.json");
  }
  content.boot = LoadBootContent(dir);
  content.tutorial = LoadTutorialContent(dir, content.level, content.traps, content.player);
  // The tutorial's level is a copy of the normal one with only the arena and the list of levels
  // replaced, so the copy has to come before the two assignments below. Its other settings stay
  // those of the normal level.
  content.tutorialLevel = content.level;
  content.tutorialLevel.arena = content.tutorial.arena;
  content.tutorialLevel.levels = {content.tutorial.level};
  // Every sprite the traps name must be drawable.
  auto requireSprite = [&content](const std::string& name, const std::string& path) {
    // The error names content/traps.json, so this helper suits only names from that file; the boot
    // icons and the effects have their own checks below.
    if (!content.sprites.Knows(name))
      throw ContentError("content/traps.json", path,
                         "no sprite named '" + name + "' in content/sprites.json");
  };
  requireSprite(content.traps.menu.comingSoonSprite, "menu.comingSoonSprite");
  requireSprite(content.traps.look.blastSprite, "look.blastSprite");
  requireSprite(content.traps.buildPoints.marker.floorIcon, "buildPoints.marker.floorIcon");
  requireSprite(content.traps.buildPoints.marker.wallIcon, "buildPoints.marker.wallIcon");
  for (size_t i = 0; i < content.traps.cards.size(); ++i)
    requireSprite(content.traps.cards[i].trapSprite, "cards[" + std::to_string(i) + "].trapSprite");
  for (size_t i = 0; i < content.boot.icons.size(); ++i)
    if (!content.sprites.Knows(content.boot.icons[i]))
      throw ContentError("content/boot.json", "screen.icons.sprites[" + std::to_string(i) + "]",
                         "no sprite named '" + content.boot.icons[i] + "' in content/sprites.json");
  // The tutorial level copied these same effects, so checking them once covers both.
  for (const auto& [name, effect] : content.level.effects)
    if (!content.sprites.Knows(effect.particles.sprite))
      throw ContentError("content/effects.json", "effects." + name + ".particles.sprite",
                         "no sprite named '" + effect.particles.sprite + "' in content/sprites.json");
  // Kept after the checks, so a load that fails above registers nothing here.
  RegisterSprites(content.sprites);
  return content;
}

}  // namespace Pitfray
