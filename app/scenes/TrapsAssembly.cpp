/*
 * Builds the trap part of a level scene: it fills the registry with the designer values, then puts
 * the grid, limiter, menu maker, build points and building system on one object and links them.
 * The components share registry variables, lists and events, and also hold plain pointers to each
 * other. Those pointers run in a circle, from the build points to the menu maker to the building
 * system and back, so the menu maker's own are set at the end.
 */
#include "app/scenes/TrapsAssembly.h"

#include <algorithm>

#include "app/scenes/TrapBuildMenuAssembly.h"
#include "app/scenes/TrapModels.h"
#include "app/scenes/TrapParticles.h"
#include "app/scenes/TrapSettings.h"
#include "game/audio/SoundNames.h"
#include "game/presentation/HUD_UI.h"
#include "game/traps/TrapBuildMenuMaker.h"
#include "game/traps/TrapBuildMenuUI.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildVisual.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapCardData.h"
#include "game/traps/TrapLimitter.h"
#include "game/traps/WorldGridSystem.h"
#include "platform/audio/Audio.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"

namespace Pitfray {

using Engine::GameObject;

// Only picks the points for the level; the overload below does the work.
TrapSystems BuildTrapSystems(Engine::Scene& scene, const TrapsContent& content, int levelIndex,
                             LevelAssets& level, const TrapSceneLinks& links) {
  return BuildTrapSystems(scene, content, content.PointsForLevel(levelIndex), level, links);
}

TrapSystems BuildTrapSystems(Engine::Scene& scene, const TrapsContent& content,
                             const std::vector<TrapBuildPoint>& points, LevelAssets& level,
                             const TrapSceneLinks& links) {
  Engine::Assets& assets = level.registry;
  const TrapSettings settings = PrepareTrapSettings(content, level);

  auto& buildPoints = assets.List<TrapBuildPoint>(TrapAssets::BUILD_POINTS);
  buildPoints.Assign(points);
  // A flow left open when the last level ended must not hold this one.
  auto& picking = assets.Variable<bool>(TrapAssets::PICKING_TRAP_TO_BUILD);
  picking.Initialize(false);
  // Both helpers reset a registry variable to its content value on every scene build and return
  // its address, which the components keep. A caller that wants another value must set it after
  // this function returns, as the tutorial scene does with the starting minimum.
  auto intVariable = [&](const char* name, int value) {
    auto& v = assets.Variable<int>(name);
    v.Initialize(value);
    return &v;
  };
  auto floatVariable = [&](const char* name, float value) {
    auto& v = assets.Variable<float>(name);
    v.Initialize(value);
    return &v;
  };
  auto* choices = intVariable(TrapAssets::TRAPS_CHOICES, content.building.trapsChoices);
  auto* minimum = intVariable(TrapAssets::STARTING_MINIMUM_TRAPS, content.building.startingMinimumTraps);
  auto* limit = intVariable(TrapAssets::FIRST_WAVE_TRAP_LIMIT, content.building.firstWaveTrapLimit);
  auto* radius = floatVariable(TrapAssets::DETECTION_RADIUS, content.buildPoints.detectionRadius);
  auto* delay =
      floatVariable(TrapAssets::DELAY_BEFORE_BUILD_MENU, content.buildPoints.delayBeforeTriggeringBuildMenu);
  // The grid and the build points share this one variable, so they work with the same cell size.
  auto* gridSize = floatVariable(TrapAssets::GRID_SIZE, content.buildPoints.gridSize);
  auto& buildTrapEvent = assets.EventOf<TrapId>(TrapAssets::BUILD_TRAP_EVENT);

  TrapSystems out;
  out.buildTrapEvent = &buildTrapEvent;
  out.menu = &BuildTrapBuildMenu(scene, content, links.canvas);
  out.menu->trapChoices = choices;

  GameObject& systems = scene.CreateObject("TrapSystems");
  out.grid = &systems.AddComponent<WorldGridSystem>();
  out.grid->gridSize = gridSize;

  out.limitter = &systems.AddComponent<TrapLimitter>();
  out.limitter->firstWaveTrapLimit = limit;
  out.limitter->currentWaveIndex = &level.currentWaveIndex;
  // The building system below gets the address of the same counter, so both work from one count.
  out.limitter->trapsBuilt = &level.trapsBuiltCounter;

  // Its own fields are filled at the end, once the building system exists; the build points need
  // its address before that.
  out.menuMaker = &systems.AddComponent<TrapBuildMenuMaker>();

  auto* pointSystem = &systems.AddComponent<TrapBuildPointSystem>();
  out.buildPoints = pointSystem;
  pointSystem->gridSize = gridSize;
  pointSystem->detectionRadius = radius;
  pointSystem->delayBeforeTriggeringBuildMenu = delay;
  pointSystem->buildPoints = &buildPoints;
  // Takes the player's radius off the detection radius: 1.5 less 0.4 draws a ring of 1.1. The
  // lower bound of 0.1 covers a player about as wide as the detection radius or wider, so 0.4 less
  // 0.5 gives 0.1 and not a negative radius.
  pointSystem->trapBuildVisualTemplate =
      MarkerTemplate(content, std::max(0.1f, content.buildPoints.detectionRadius - links.playerRadius));
  pointSystem->playerTransform = links.player;
  pointSystem->buildMenuMaker = out.menuMaker;
  pointSystem->waveStarted = &level.waveStarted;
  pointSystem->pickingTrapToBuild = &picking;
  pointSystem->waveEndEvent = &level.waveEnd;
  pointSystem->waveStartEvent = &level.waveStart;
  pointSystem->trapLimitter = out.limitter;
  pointSystem->onEnterPointEvent.AddListener([] { Engine::Audio::Play(SoundNames::BUILD_POINT_ENTER); });

  auto& building = systems.AddComponent<TrapBuildingSystem>();
  out.building = &building;
  building.startingMinimumTraps = minimum;
  building.trapsChoices = choices;
  for (const TrapCardContent& card : content.cards) {
    // The card id is part of the asset name, so ids must be distinct: two cards with one id would
    // share a name, and the later card would overwrite the earlier.
    auto& data = assets.Settings<TrapCardData>("TrapCard_" + ToText(card.id));
    data.id = card.id;
    data.trapDisplayName = card.trapDisplayName;
    data.trapSprite = card.trapSprite;
    data.trapType = card.trapType;
    data.trapDescription = card.description;
    data.trapTemplate = TrapTemplate(card.templateName, content, settings);
    building.trapDatas.push_back(&data);
  }
  building.trapBuildVFX = BurstTemplate("TrapBuildFX", content.effects.build);
  building.hasSetMinimumTrap = &level.hasSetMinimumTraps;
  building.trapsBuiltCounter = &level.trapsBuiltCounter;
  building.buildTrapEvent = &buildTrapEvent;
  building.waveStartEvent = &level.waveStart;
  auto& shake = systems.AddComponent<Engine::ImpulseSource>();
  shake.impulseDefinition = content.building.buildShake;
  building.trapBuildImpulse = &shake;
  building.upgradeSystem = settings.upgradeSystem;
  building.buildPointSystem = pointSystem;
  building.trapBuildMenuUI = out.menu;
  building.hudUI = links.hud;

  out.menuMaker->trapBuildUI = out.menu;
  out.menuMaker->trapBuildingSystem = &building;
  return out;
}

}  // namespace Pitfray
