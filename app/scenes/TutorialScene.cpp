/*
 * Assembles the tutorial level with the builders of an ordinary level, then puts in what differs:
 * a tutorial HUD, a level index of its own, its own build points and its own result texts.
 * Registry assets and level events connect the parts. TutorialSystem is created early and gets its
 * events and its list of tutorials last, once the traps and the game-over system they use exist.
 * The parts a caller may want are handed back in TutorialSceneParts.
 */
#include "app/scenes/TutorialScene.h"

#include "app/scenes/DebugAssembly.h"
#include "app/scenes/FrameworkAssembly.h"
#include "app/scenes/HideOnLevelEnd.h"
#include "app/scenes/LevelAssets.h"
#include "app/scenes/LevelKit.h"
#include "app/scenes/LevelScene.h"
#include "app/scenes/LevelSoundsAssembly.h"
#include "app/scenes/PauseAssembly.h"
#include "app/scenes/PlayerAssembly.h"
#include "app/scenes/ShadowsAssembly.h"
#include "app/scenes/TrapsAssembly.h"
#include "app/scenes/TutorialHudAssembly.h"
#include "game/audio/SoundNames.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/JoystickSystem.h"
#include "game/combat/Player.h"
#include "game/level/GameOverSystem.h"
#include "game/level/MainGameSystem.h"
#include "game/level/SaveGameSystem.h"
#include "game/presentation/CameraDistanceSystem.h"
#include "game/presentation/RenderShadows.h"
#include "game/presentation/ShadowCaster.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/tutorial/BuildTrapTutorial.h"
#include "game/tutorial/EndTutorial.h"
#include "game/tutorial/ReplaceTrapTutorial.h"
#include "game/tutorial/TutorialHUD_UI.h"
#include "game/tutorial/TutorialSystem.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace Pitfray {

namespace {

// This name keeps the tutorial's index apart from `level.levelIndex`, which belongs to the save.
constexpr const char* kTutorialLevelIndex = "TutorialLevelIndex";
constexpr const char* kTutorialTextClicked = "TutorialTextClicked";

// Adds one tutorial to the given object and fills the fields the tutorials have in common. T must
// have these members; the caller sets the rest, such as steps and events, on the returned
// reference.
template <class T>
T& Tutorial(Engine::GameObject& go, const TutorialScriptContent& c, TutorialHUD_UI& hud,
            Analytics::GameAnalytics& analytics) {
  auto& tutorial = go.AddComponent<T>();
  tutorial.hudUI = &hud;
  tutorial.analytics = &analytics;
  tutorial.tutorialProperty = c.tutorialProperty;
  tutorial.tutorialData = c.texts;
  tutorial.initialDelay = c.initialDelay;
  return tutorial;
}

}  // namespace

// The order of the calls matters. The player comes before the camera, level systems and trap links
// that take its transform; the HUD and its canvas come before the traps, whose menu goes on that
// canvas; the game-over system comes before the end tutorial that points to it.
TutorialSceneParts BuildTutorialScene(Engine::Scene& scene, const Content& content,
                                      const SceneOptions& options) {
  const LevelContent& levelContent = content.tutorialLevel;
  const TutorialContent& tutorial = content.tutorial;
  LevelAssets level(Engine::Assets::Instance());
  LevelKit kit(levelContent, level);
  PrepareLevelAssets(levelContent, kit, level);
  PlayerAssets playerAssets(level.registry, content.player);
  Analytics::GameAnalytics& analytics = BindGameAnalytics(level.registry);
  TutorialSceneParts parts;

  scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
  BuildArena(scene, levelContent);
  // Made before the build points: a wave end reaches its listeners from the last registered to the
  // first, so the points open again before the next tutorial closes them for its narration.
  Engine::GameObject& tutorials = scene.CreateObject("Tutorials");
  parts.sequencer = &tutorials.AddComponent<TutorialSystem>();

  PlayerLinks links;
  // The trap systems do not exist yet, but the variable is fetched by name, so the player gets the
  // same one that BuildTrapSystems later sets to false and gives to the build points.
  links.isBuildingTrap = &level.registry.Variable<bool>(TrapAssets::PICKING_TRAP_TO_BUILD);
  links.healthBar = kit.Bar();
  links.weaponTag = content.traps.tags.weapon;
  links.layer = levelContent.layers.player;
  parts.player = &BuildPlayer(scene, content.player, level, playerAssets, links);
  auto& heroShadow = parts.player->gameObject().AddComponent<ShadowCaster>();
  heroShadow.shadowSize = content.player.player.shadowSize;
  BuildBlobShadows(scene, levelContent.arena).shadowCasters.push_back(&heroShadow);
  Engine::VirtualCamera& follow = BuildCamera(scene, levelContent, parts.player->transform());
  follow.gameObject().AddComponent<CameraDistanceSystem>().mainVirtualCamera = &follow;

  // The factory makes the HUD component a TutorialHUD_UI, and the static_cast below relies on
  // that, with no check at run time. Change the two together.
  LevelSystems systems =
      BuildLevelSystems(scene, levelContent, kit, level, &parts.player->transform(),
                        [](Engine::GameObject& go) -> HUD_UI& { return go.AddComponent<TutorialHUD_UI>(); });
  if (systems.healthSystem && systems.healthSystem->healthCanvas)
    systems.healthSystem->healthCanvas->raycastEnabled = false;
  // The tutorial's one wave list, whatever level the save holds: the saved index is the main
  // game's, left alone until the end tutorial sets it.
  auto& tutorialLevel = level.registry.Variable<int>(kTutorialLevelIndex);
  tutorialLevel.Initialize(0);
  systems.mainGame->levelIndex = &tutorialLevel;
  systems.mainGame->levelToPlay = nullptr;
  parts.hud = static_cast<TutorialHUD_UI*>(systems.hud);
  Engine::GameEvent& clicked = level.registry.Event(kTutorialTextClicked);
  // The bubble raises `clicked`, and the sequencer is given the same event at the end, which is
  // how a tap on the text reaches it.
  BuildTutorialHud(*parts.hud, tutorial.hud, clicked);

  TrapSceneLinks trapLinks;
  trapLinks.player = &parts.player->transform();
  trapLinks.canvas = systems.hudCanvas;
  trapLinks.hud = systems.hud;
  trapLinks.playerRadius = content.player.player.radius;
  // Must run before the starting minimum is set below, because it writes the content's value into
  // that same variable and would undo the 1.
  TrapSystems traps = BuildTrapSystems(scene, content.traps, content.traps.tutorialPoints, level, trapLinks);
  // The tutorials open and close the wave gate; a build must never close it again behind them.
  level.registry.Variable<int>(TrapAssets::STARTING_MINIMUM_TRAPS).Initialize(1);

  // No level banner, round pips or build hint: the narrator tells the player what to do.
  JoystickSystem& joystick = BuildJoystick(scene, content.player.joystick, playerAssets);
  // Holds one CanvasGroup for each canvas that exists. The pause menu and HideOnLevelEnd both get
  // these groups, so a canvas added to the array below is covered by both. The health canvas can
  // be missing, so null entries are skipped.
  std::vector<Engine::CanvasGroup*> behindScreens;
  Engine::Canvas* const canvases[] = {systems.hudCanvas,
                                      systems.healthSystem ? systems.healthSystem->healthCanvas : nullptr,
                                      joystick.canvas.get()};
  for (Engine::Canvas* canvas : canvases)
    if (canvas) behindScreens.push_back(&canvas->gameObject().AddComponent<Engine::CanvasGroup>());
  PauseLinks pause;
  pause.joystick = &joystick;
  pause.hidden = behindScreens;
  pause.fade = &playerAssets.screenFadeSystem;
  pause.restartScene = content.boot.tutorialScene;
  BuildPauseMenu(scene, content.pause, content.settingsPanel, content.strings, pause);
  // Works on a copy, because the content is shared and const. A win leads to the main scene, a
  // defeat back to the tutorial.
  ResultsContent results = content.results;
  results.victory = tutorial.victory;
  results.defeat = tutorial.defeat;
  results.nextScene = content.boot.mainScene;
  parts.gameOver =
      &BuildGameOver(scene, results, content.strings, level, playerAssets, parts.player->healthComponent);
  parts.gameOver->defeatScene = content.boot.tutorialScene;
  parts.gameOver->levelToPlay = nullptr;
  auto& hide = scene.CreateObject("HideOnLevelEnd").AddComponent<HideOnLevelEnd>();
  hide.levelEnd = &level.levelEnd;
  for (Engine::CanvasGroup* group : behindScreens) hide.groups.emplace_back(group);
  // The tutorial is a level like the others: its loop and the sounds of its events.
  BuildLevelSounds(scene, level, SoundNames::LEVEL_THEME, &parts.player->gameObject());

  auto& build = Tutorial<BuildTrapTutorial>(tutorials, tutorial.buildTrap, *parts.hud, analytics);
  build.stepsBeforeActionNeeded = tutorial.buildTrap.stepsBeforeActionNeeded;
  build.trapPointToEnable = tutorial.buildTrap.trapPointToEnable;
  build.trapBuildPointSystem = traps.buildPoints;
  build.buildTrapEvent = traps.buildTrapEvent;
  // The three tutorials and the trap building system hold the address of this one flag, so a
  // change by one is seen by the others.
  build.hasSetMinimumTrap = &level.hasSetMinimumTraps;
  build.waveStartEvent = &level.waveStart;
  parts.buildTrap = &build;

  auto& replace = Tutorial<ReplaceTrapTutorial>(tutorials, tutorial.replaceTrap, *parts.hud, analytics);
  replace.stepsBeforeActionNeeded = tutorial.replaceTrap.stepsBeforeActionNeeded;
  replace.trapRemovedProperty = tutorial.replaceTrap.trapRemovedProperty;
  replace.trapBuildPointSystem = traps.buildPoints;
  replace.trapBuildingSystem = traps.building;
  replace.buildTrapEvent = traps.buildTrapEvent;
  replace.hasSetMinimumTrap = &level.hasSetMinimumTraps;
  parts.replaceTrap = &replace;

  auto& end = Tutorial<EndTutorial>(tutorials, tutorial.end, *parts.hud, analytics);
  end.trapBuildPointSystem = traps.buildPoints;
  end.gameOverSystem = parts.gameOver;
  end.hasSetMinimumTrap = &level.hasSetMinimumTraps;
  end.numberOfWaves = &level.numberOfWaves;
  end.firstTimeUser = &level.registry.Variable<bool>(SaveGameSystem::FIRST_TIME_USER);
  // This is the saved index itself, not the tutorial's own one that the main game system was given
  // above.
  end.levelIndex = &level.levelIndex;
  parts.end = &end;

  parts.sequencer->clickOnTutorialTextEvent = &clicked;
  parts.sequencer->waveEndEvent = &level.waveEnd;
  // Filled only now because the entries are the addresses of the components added above; the order
  // is build, replace, end.
  parts.sequencer->tutorialList = {&build, &replace, &end};

  if (options.debugOptions) BuildDebugOptions(scene, {parts.player, systems.waves, &level});
  return parts;
}

}  // namespace Pitfray
