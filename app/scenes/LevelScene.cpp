#include "app/scenes/LevelScene.h"

#include "app/scenes/DestroyAfter.h"
#include "app/scenes/OutskirtsAssembly.h"
#include "app/scenes/PlayerAssembly.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "game/analytics/AnalyticsTimeTracker.h"
#include "game/coins/CoinGathererSystem.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/HealthSystem.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/Player.h"
#include "game/combat/WallBouncer.h"
#include "game/level/EnemyKillTrackingSystem.h"
#include "game/level/EnemySpawnPositionSystem.h"
#include "game/level/EnemySpawnSystem.h"
#include "game/level/EnemyWaveSystem.h"
#include "game/level/GameValueReset.h"
#include "game/level/MainGameSystem.h"
#include "game/presentation/AutoTextFloatToTime.h"
#include "game/presentation/AutoTextSingle.h"
#include "game/presentation/HUD_UI.h"
#include "game/presentation/SimpleUITweener.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Pitfray {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// HUD text: white on a busy arena reads only with a dark rim.
Engine::Text& HudLabel(GameObject& go, const std::string& text, float fontSize, Engine::Color rimColor,
                       Vector2 rimDistance) {
  return RimmedLabel(go, text, fontSize, Engine::Color::white(), rimColor, rimDistance);
}

// One HUD element: placed by its anchor, labelled, animated by its clips.
SimpleUITweener& HudElement(GameObject& parent, const char* name, const HudElementContent& c,
                            const HudContent& hud) {
  GameObject& go = Element(parent, name, {c.anchor, c.position, c.size});
  HudLabel(go, c.text, c.fontSize, hud.labelRimColor, hud.labelRimDistance);
  go.AddComponent<Engine::TweenAnimation>(c.clips);
  return go.AddComponent<SimpleUITweener>();
}

Engine::Template<GameObject> Banner(const char* name, const BannerContent& c, const HudContent& hud) {
  const Vector2 size = hud.bannerSize, rimDistance = hud.labelRimDistance;
  const Engine::Color rimColor = hud.labelRimColor;
  return Engine::Template<GameObject>::Make(name, [c, size, rimColor, rimDistance](GameObject& root) {
    Place(root, {{0.5f, 0.5f}, c.position, size});
    HudLabel(root, c.text, c.fontSize, rimColor, rimDistance);
    root.AddComponent<Engine::TweenAnimation>(c.clips);
    root.AddComponent<DestroyAfter>().lifetime = c.lifetime;
  });
}

template <class Binder, class Var>
void Bind(SimpleUITweener& element, Var& variable) {
  auto& binder = element.gameObject().AddComponent<Binder>();
  binder.variable = &variable;
  binder.replaceFullText = false;
}

}  // namespace

void PrepareLevelAssets(const LevelContent& content, const LevelKit& kit, LevelAssets& assets) {
  assets.levelCollection.Assign(kit.Levels());
  for (size_t i = 0; i < content.levels.size(); ++i)
    assets.registry.List<Vector3>(LevelAssets::SpawnLocationsName(i))
        .Assign(content.levels[i].spawnLocations);
  Engine::Physics::ResetLayerCollisionMatrix();
  for (auto [a, b] : content.layers.ignore) Engine::Physics::IgnoreLayerCollision(a, b);
}

LevelSystems BuildLevelSystems(Engine::Scene& scene, const LevelContent& content, const LevelKit& kit,
                               LevelAssets& assets, Engine::Transform* player, const HudMaker& makeHud) {
  LevelSystems s;
  GameObject& systems = scene.CreateObject("LevelSystems");

  auto& reset = systems.AddComponent<GameValueReset>();
  reset.totalEnemies = &assets.totalEnemies;
  reset.trapsBuiltCounter = &assets.trapsBuiltCounter;
  reset.coinGainThisRun = &assets.coinGainThisRun;
  reset.hasSetMinimumTraps = &assets.hasSetMinimumTraps;
  reset.waveStarted = &assets.waveStarted;

  s.mainGame = &systems.AddComponent<MainGameSystem>();
  s.mainGame->gameSpawnWave = &assets.gameSpawnWave;
  s.mainGame->levelIndex = &assets.levelIndex;
  s.mainGame->levelCollection = &assets.levelCollection;
  s.mainGame->levelStartedEvent = &assets.levelStarted;

  // The spawn positions of the level that set-up will choose (the same clamp).
  const int count = static_cast<int>(content.levels.size());
  const int level = std::max(0, std::min(assets.levelIndex.Value(), count - 1));
  s.spawnPositions = &systems.AddComponent<EnemySpawnPositionSystem>();
  s.spawnPositions->spawnLocations =
      &assets.registry.List<Vector3>(LevelAssets::SpawnLocationsName(static_cast<size_t>(level)));
  s.spawner = &systems.AddComponent<EnemySpawnSystem>();
  s.spawner->spawnPositionSystem = s.spawnPositions;

  s.killTracking = &systems.AddComponent<EnemyKillTrackingSystem>();
  s.killTracking->enemyKilled = &assets.enemyKilled;
  s.killTracking->enemyDeathEvent = &assets.enemyDeath;

  s.coinGatherer = &systems.AddComponent<CoinGathererSystem>();
  s.coinGatherer->playerTransform = player;
  s.coinGatherer->waveEndEvent = &assets.waveEnd;
  s.coinGatherer->gameEndEvent = &assets.levelEnd;

  // Health bars under the HUD.
  GameObject& barCanvas = scene.CreateObject("HealthCanvas");
  auto& healthCanvas = barCanvas.AddComponent<Engine::Canvas>();
  healthCanvas.sortingOrder = 0;
  s.healthSystem = &systems.AddComponent<HealthSystem>();
  s.healthSystem->healthCanvas = &healthCanvas;

  // The play time the analytics report.
  systems.AddComponent<Analytics::AnalyticsTimeTracker>();

  // The round HUD.
  GameObject& hudObject = scene.CreateObject("HUD");
  s.hudCanvas = &hudObject.AddComponent<Engine::Canvas>();
  s.hudCanvas->sortingOrder = 10;
  const HudContent& h = content.hud;
  GameObject& warning = Child(hudObject, "HealthWarning");
  Stretch(warning);
  auto& overlay = warning.AddComponent<Engine::Image>();
  overlay.color = h.healthWarningColor;
  overlay.raycastTarget = false;
  warning.SetActive(false);
  auto& round = HudElement(hudObject, "RoundUI", h.roundUI, h);
  auto& timer = HudElement(hudObject, "TimeToNextWaveUI", h.timeToNextWaveUI, h);
  auto& enemies = HudElement(hudObject, "EnemiesRemainingUI", h.enemiesRemainingUI, h);
  auto& gold = HudElement(hudObject, "GoldCounter", h.goldCounter, h);
  Bind<Tintmarch::Utility::AutoTextSingle>(round, assets.waveDisplayCounter);
  auto& timeText = timer.gameObject().AddComponent<Tintmarch::Utility::AutoTextFloatToTime>();
  timeText.variable = &assets.timeToNextSpawnStart;
  timeText.replaceFullText = false;
  timeText.timeFormat = h.timeFormat;
  Bind<Tintmarch::Utility::AutoTextSingle>(enemies, assets.enemiesRemaining);
  Bind<Tintmarch::Utility::AutoTextSingle>(gold, assets.coinGainThisRun);
  // Hidden until the wave system or trap building shows them.
  for (SimpleUITweener* el : {&timer, &enemies}) el->transform().SetLocalScale(Vector3::zero());

  s.hud = makeHud ? &makeHud(hudObject) : &hudObject.AddComponent<HUD_UI>();
  s.hud->roundStartTemplate = Banner("RoundStartBanner", h.roundStart, h);
  s.hud->roundEndTemplate = Banner("RoundEndBanner", h.roundEnd, h);
  s.hud->enemiesRemainingUI = &enemies;
  s.hud->timeToNextWaveUI = &timer;
  s.hud->goldCounter = &gold;
  s.hud->roundUI = &round;
  s.hud->bumpAnim = h.bumpAnim;
  s.hud->timerRushAnim = h.timerRushAnim;
  s.hud->healthWarning = &warning;
  s.hud->healthWarningEvent = &assets.healthWarning;

  s.waves = &systems.AddComponent<EnemyWaveSystem>();
  EnemyWaveSystem& w = *s.waves;
  w.spawnWave = &assets.gameSpawnWave;
  w.enemiesKilledCurrentWave = &assets.enemiesKilledCurrentWave;
  w.enemiesThisWave = &assets.enemiesThisWave;
  w.numberOfWaves = &assets.numberOfWaves;
  w.currentWaveIndex = &assets.currentWaveIndex;
  w.waveDisplayCounter = &assets.waveDisplayCounter;
  w.enemiesRemaining = &assets.enemiesRemaining;
  w.timeToNextSpawnStart = &assets.timeToNextSpawnStart;
  w.hasSetMinimumTraps = &assets.hasSetMinimumTraps;
  w.waveStarted = &assets.waveStarted;
  w.totalEnemies = &assets.totalEnemies;
  w.rushTimer = content.rushTimer;
  w.enemyDeathEvent = &assets.enemyDeath;
  w.waveStartEvent = &assets.waveStart;
  w.waveEndEvent = &assets.waveEnd;
  w.allWaveCompleteEvent = &assets.allWaveComplete;
  w.enemySpawnSystem = s.spawner;
  w.hudUI = s.hud;
  return s;
}

Engine::VirtualCamera& BuildCamera(Engine::Scene& scene, const LevelContent& content,
                                   Engine::Transform& target) {
  const CameraContent& camera = content.camera;
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.AddComponent<Engine::Camera>().fieldOfView = camera.fieldOfView;
  auto& follow = scene.CreateObject("FollowCamera").AddComponent<Engine::VirtualCamera>();
  follow.cameraDistance = camera.distance;
  follow.fieldOfView = camera.fieldOfView;
  follow.pitch = camera.pitch;
  follow.SetFollow(&target);
  const ArenaContent& a = content.arena;
  const Vector2 outer(a.width / 2 + a.wallThickness, a.depth / 2 + a.wallThickness);
  follow.confine = {true, outer * -1.0f, outer, 0.0f, camera.framingMargin};
  return follow;
}

void BuildArena(Engine::Scene& scene, const LevelContent& content) {
  const ArenaContent& a = content.arena;
  GameObject& ground = scene.CreateObject("Ground");
  ground.transform().SetLocalScale({a.width / 10.0f, 1, a.depth / 10.0f});
  auto& floor = ground.AddComponent<Engine::MeshRenderer>();
  floor.mesh = Engine::MeshRenderer::MeshKind::Plane;
  floor.color = Engine::Color(0.2f, 0.23f, 0.28f);
  floor.material = "Ground";  // a faint grid, and the blob shadows
  BuildOutskirts(scene, a, content.outskirts);
  struct Side {
    const char* name;
    Vector3 position;
    Vector3 size;
    float yaw;  // the wall's forward axis is its face normal
  };
  const float hw = a.width / 2 + a.wallThickness / 2, hd = a.depth / 2 + a.wallThickness / 2;
  const Side sides[] = {
      {"WallNorth", {0, 0, hd}, {a.width + 2 * a.wallThickness, a.wallHeight, a.wallThickness}, 0},
      {"WallSouth", {0, 0, -hd}, {a.width + 2 * a.wallThickness, a.wallHeight, a.wallThickness}, 0},
      {"WallEast", {hw, 0, 0}, {a.wallThickness, a.wallHeight, a.depth}, 90},
      {"WallWest", {-hw, 0, 0}, {a.wallThickness, a.wallHeight, a.depth}, 90},
  };
  for (const Side& side : sides) {
    GameObject& wall = scene.CreateObject(side.name);
    wall.tag = "Wall";
    wall.layer = content.layers.wall;
    wall.transform().SetPosition(side.position);
    // Sized in world axes; the yaw only turns the bounce normal, so the box is rotated back.
    auto& box = wall.AddComponent<Engine::BoxCollider>();
    box.size = side.yaw == 0 ? side.size : Vector3(side.size.z, side.size.y, side.size.x);
    wall.transform().SetRotation(Engine::Quaternion::Euler(0, side.yaw, 0));
    auto& bouncer = wall.AddComponent<WallBouncer>();
    bouncer.enemyTag.SetConstant("Enemy");
    bouncer.moveableTrapTag.SetConstant("MoveableTrap");
    GameObject& model = scene.CreateObject("Model", &wall.transform());
    model.transform().SetLocalPosition({0, a.wallHeight / 2, 0});
    model.transform().SetLocalScale(box.size);
    auto& mesh = model.AddComponent<Engine::MeshRenderer>();
    mesh.mesh = Engine::MeshRenderer::MeshKind::Box;
    mesh.color = Engine::Color(0.55f, 0.52f, 0.48f);
  }
}

Player& BuildStandInPlayer(Engine::Scene& scene, const LevelContent& content, const LevelKit& kit,
                           LevelAssets& assets, const StandInPlayer& settings) {
  PlayerSettings bodySettings;
  bodySettings.health = settings.health;
  bodySettings.invincibility = settings.invincibility;
  bodySettings.radius = settings.radius;
  bodySettings.startPosition = settings.startPosition;
  bodySettings.healthBarOffset = {0, 90};
  PlayerBody body = BuildPlayerBody(scene, bodySettings, content.layers.player, kit.HeroBar());
  Part(body.object, "Model", Engine::MeshRenderer::MeshKind::Capsule, {0, 1, 0},
       {settings.radius * 2, 1, settings.radius * 2}, kPlayerBlue);
  auto& player = body.object.AddComponent<Player>();
  player.movementComponent = &body.movement;
  player.healthComponent = &body.health;
  player.playerDeathEvent = &assets.playerDeath;
  return player;
}

void RegisterLevelScene(Engine::World& world, const LevelContent& content, const std::string& name,
                        StandInPlayer settings) {
  world.RegisterScene(name, [&content, settings](Engine::Scene& scene) {
    LevelAssets assets(Engine::Assets::Instance());
    LevelKit kit(content, assets);
    PrepareLevelAssets(content, kit, assets);
    BuildArena(scene, content);
    Player& player = BuildStandInPlayer(scene, content, kit, assets, settings);
    BuildCamera(scene, content, player.transform());
    BuildLevelSystems(scene, content, kit, assets, &player.transform());
  });
}

}  // namespace Pitfray
