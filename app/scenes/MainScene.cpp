/*
 * Assembles the playable level scene by running the builders in order of dependency: assets and
 * kit first, then the arena, the player, the camera and the level systems, and after them what
 * hangs on those. Later steps take pointers to what earlier ones made, so the player comes before
 * the camera, and the HUD before the traps, guide and feedback. The canvases behind the overlay
 * screens are gathered once and shared by the pause menu and the hiding at level end. Registration
 * only stores a callback that runs this assembly.
 */
#include "app/scenes/MainScene.h"

#include <algorithm>
#include <vector>

#include "app/scenes/DebugAssembly.h"
#include "app/scenes/FeedbackAssembly.h"
#include "app/scenes/HideOnLevelEnd.h"
#include "app/scenes/HudGuideAssembly.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/LevelKit.h"
#include "app/scenes/LevelScene.h"
#include "app/scenes/LevelSoundsAssembly.h"
#include "app/scenes/PauseAssembly.h"
#include "app/scenes/PlayerAssembly.h"
#include "app/scenes/ShadowsAssembly.h"
#include "app/scenes/TrapsAssembly.h"
#include "game/audio/SoundNames.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/JoystickSystem.h"
#include "game/combat/Player.h"
#include "game/level/MainGameSystem.h"
#include "game/presentation/CameraDistanceSystem.h"
#include "game/presentation/RenderShadows.h"
#include "game/presentation/ShadowCaster.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace Pitfray {

MainSceneParts BuildMainScene(Engine::Scene& scene, const Content& content, const SceneOptions& options) {
  LevelAssets level(Engine::Assets::Instance());
  // The kit's templates live as long as something holds them: the level's lists and systems.
  LevelKit kit(content.level, level);
  PrepareLevelAssets(content.level, kit, level);
  PlayerAssets playerAssets(level.registry, content.player);

  scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
  BuildArena(scene, content.level);

  // Filled before BuildPlayer, which takes the links. The building flag is the address of a shared
  // variable looked up by name in the registry, not a copy of its present value.
  PlayerLinks links;
  links.healthBar = kit.HeroBar();
  links.isBuildingTrap = &level.registry.Variable<bool>(TrapAssets::PICKING_TRAP_TO_BUILD);
  links.weaponTag = content.traps.tags.weapon;
  links.layer = content.level.layers.player;
  MainSceneParts parts;
  parts.player = &BuildPlayer(scene, content.player, level, playerAssets, links);
  // A soft blob under the hero keeps it grounded and easy to find.
  auto& heroShadow = parts.player->gameObject().AddComponent<ShadowCaster>();
  heroShadow.shadowSize = content.player.player.shadowSize;
  // The hero's caster has to be added to the list by hand, since adding the component alone does
  // not put it there.
  BuildBlobShadows(scene, content.level.arena).shadowCasters.push_back(&heroShadow);

  Engine::VirtualCamera& follow = BuildCamera(scene, content.level, parts.player->transform());
  follow.gameObject().AddComponent<CameraDistanceSystem>().mainVirtualCamera = &follow;

  LevelSystems systems = BuildLevelSystems(scene, content.level, kit, level, &parts.player->transform());
  // Bars hover over the player and the enemies: a press on one still moves the joystick.
  if (systems.healthSystem && systems.healthSystem->healthCanvas)
    systems.healthSystem->healthCanvas->raycastEnabled = false;

  TrapSceneLinks trapLinks;
  trapLinks.player = &parts.player->transform();
  trapLinks.canvas = systems.hudCanvas;
  trapLinks.hud = systems.hud;
  trapLinks.playerRadius = content.player.player.radius;
  // The level set-up chooses the same level.
  const int levels = static_cast<int>(content.level.levels.size());
  // A zero-based index worked out once and used for the traps, the level number and the level
  // name, so the three agree. Index 0 is shown as level 1.
  const int played =
      MainGameSystem::LevelToSetUp(level.levelIndex.Value(), level.levelToPlay.Value(), levels);
  BuildTrapSystems(scene, content.traps, played, level, trapLinks);

  HudGuideLinks guide;
  guide.hud = systems.hud;
  guide.minimumTraps = &level.registry.Variable<int>(TrapAssets::STARTING_MINIMUM_TRAPS);
  guide.levelNumber = played + 1;
  // With an empty level list there is no entry to index, so the name keeps its default.
  if (levels > 0) guide.levelName = content.level.levels[static_cast<size_t>(played)].name;
  BuildHudGuide(scene, content.level.hud, content.strings, level, guide);
  FeedbackLinks feedback;
  feedback.player = &parts.player->transform();
  feedback.hud = systems.hud;
  feedback.hudCanvas = systems.hudCanvas;
  feedback.healthCanvas = systems.healthSystem ? systems.healthSystem->healthCanvas : nullptr;
  BuildFeedback(scene, level, feedback);

  parts.joystick = &BuildJoystick(scene, content.player.joystick, playerAssets);
  // Whatever would show through the pause and result screens: the HUD, the bars, the joystick.
  std::vector<Engine::CanvasGroup*> behindScreens;
  // The HUD and health canvases can be null, as the fields of LevelSystems default to null, and
  // the loop skips a null entry. Up to three groups result.
  Engine::Canvas* const canvases[] = {systems.hudCanvas,
                                      systems.healthSystem ? systems.healthSystem->healthCanvas : nullptr,
                                      parts.joystick->canvas.get()};
  for (Engine::Canvas* canvas : canvases)
    if (canvas) behindScreens.push_back(&canvas->gameObject().AddComponent<Engine::CanvasGroup>());
  PauseLinks pause;
  pause.joystick = parts.joystick;
  // Copied rather than moved, because the same list is read again below for HideOnLevelEnd.
  pause.hidden = behindScreens;
  pause.fade = &playerAssets.screenFadeSystem;
  // Restart plays this level again, a replay as well: the results go on to the menu instead.
  pause.restartScene = content.boot.mainScene;
  BuildPauseMenu(scene, content.pause, content.settingsPanel, content.strings, pause);
  // Needs the finished player, whose health component it is given.
  parts.gameOver = &BuildGameOver(scene, content.results, content.strings, level, playerAssets,
                                  parts.player->healthComponent);
  auto& hide = scene.CreateObject("HideOnLevelEnd").AddComponent<HideOnLevelEnd>();
  hide.levelEnd = &level.levelEnd;
  // These are the very groups the pause menu holds, so both act on the same canvases.
  for (Engine::CanvasGroup* group : behindScreens) hide.groups.emplace_back(group);
  BuildLevelSounds(scene, level, SoundNames::LEVEL_THEME, &parts.player->gameObject());
  // Without this option parts.debugOptions stays null, so callers must check it before use.
  if (options.debugOptions)
    parts.debugOptions = &BuildDebugOptions(scene, {parts.player, systems.waves, &level});
  return parts;
}

void RegisterMainScene(Engine::World& world, const Content& content, const std::string& name,
                       SceneOptions options) {
  // `content` is captured by reference and must outlive the registration, while `options` is a
  // local parameter and is therefore copied. The returned parts are dropped here; code that needs
  // them calls BuildMainScene directly.
  world.RegisterScene(name,
                      [&content, options](Engine::Scene& scene) { BuildMainScene(scene, content, options); });
}

}  // namespace Pitfray
