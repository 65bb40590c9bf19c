/*
 * Builds a playable level scene in code: arena, camera, HUD, game systems and a simple player.
 * PrepareLevelAssets first puts the kit's waves and the spawn places into the shared registry;
 * BuildLevelSystems then creates the systems and points them at those shared variables and events,
 * through which much of their state passes. The scene owns the objects, and the returned
 * references and pointers are only for further wiring. RegisterLevelScene shows the order the
 * steps need: assets, kit, preparation, arena, player, and then the camera and systems, which take
 * the player's transform.
 */
#include "app/scenes/LevelScene.h"

#include <cmath>
#include <limits>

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
#include "game/presentation/Flicker.h"
#include "game/presentation/HUD_UI.h"
#include "game/presentation/SimpleUITweener.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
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
  Engine::Text& label = RimmedLabel(go, text, fontSize, Engine::Color::white(), rimColor, rimDistance);
  label.font = kDisplayFont;
  return label;
}

// One HUD element: placed by its anchor, labelled, animated by its clips.
SimpleUITweener& HudElement(GameObject& parent, const char* name, const HudElementContent& c,
                            const HudContent& hud) {
  // The tweener is returned because HUD_UI is wired with tweeners; callers that want to add a text
  // binder reach the object through its gameObject().
  GameObject& go = Element(parent, name, {c.anchor, c.position, c.size});
  HudLabel(go, c.text, c.fontSize, hud.labelRimColor, hud.labelRimDistance);
  go.AddComponent<Engine::TweenAnimation>(c.clips);
  return go.AddComponent<SimpleUITweener>();
}

// The size and the rim are copied out of hud first, so the builder holds values and does not
// depend on the HUD content when a banner is made later.
Engine::Template<GameObject> Banner(const char* name, const BannerContent& c, const HudContent& hud) {
  const Vector2 size = hud.bannerSize, rimDistance = hud.labelRimDistance;
  const Engine::Color rimColor = hud.labelRimColor;
  return Engine::Template<GameObject>::Make(name, [c, size, rimColor, rimDistance](GameObject& root) {
    // Anchored to the middle of the parent, so the content's position is an offset from the
    // centre.
    Place(root, {{0.5f, 0.5f}, c.position, size});
    HudLabel(root, c.text, c.fontSize, rimColor, rimDistance);
    root.AddComponent<Engine::TweenAnimation>(c.clips);
    root.AddComponent<DestroyAfter>().lifetime = c.lifetime;
  });
}

// Adds a binder of the given type beside the label and points it at a shared variable. With
// replaceFullText off, the label's own text from the content is kept around the value. The
// variable must outlive the element, as the registry's variables do.
template <class Binder, class Var>
void Bind(SimpleUITweener& element, Var& variable) {
  auto& binder = element.gameObject().AddComponent<Binder>();
  binder.variable = &variable;
  binder.replaceFullText = false;
}

constexpr Engine::Color kWallStone{0.56f, 0.52f, 0.47f};

// Pillars at the corners and along the long walls, clear of the wall build points, and torches
// on the side pillars, each a flame with a flickering glow on the wall and the floor below.
void BuildPillarsAndTorches(Engine::Scene& scene, const ArenaContent& a) {
  using K = Engine::MeshRenderer::MeshKind;
  // The centre lines of the walls, which stand outside the floor: a width of 20 with walls 1 thick
  // gives x = 10.5.
  const float x = a.width / 2 + a.wallThickness / 2, z = a.depth / 2 + a.wallThickness / 2;
  // Taller and thicker than the wall, so that pillars stand out from it: with a thickness of 1 the
  // side is 1.7, which shows 0.35 on each face.
  const float height = a.wallHeight + 0.7f, side = a.wallThickness * 1.7f;
  struct Spot {
    Vector3 at;
    float torchFacing;  // yaw of the torch toward the arena; NaN: none
  };
  // NaN marks a pillar without a torch because 0 is a valid yaw. NaN never equals itself, so the
  // loop has to test it with isnan.
  const float none = std::numeric_limits<float>::quiet_NaN();
  // Four bare corners, two torches on each side wall and two on the wall at +z; the wall at -z has
  // none between its corners. The yaw turns the torch's forward axis inward: 90 on the -x wall
  // points to +x, and 180 on the +z wall points to -z. With a depth of 30 the side torches stand
  // at z = -6.9 and 12.6.
  const Spot spots[] = {
      {{-x, 0, -z}, none},          {{x, 0, -z}, none},         {{-x, 0, z}, none},
      {{x, 0, z}, none},            {{-x, 0, -a.depth * 0.23f}, 90}, {{x, 0, -a.depth * 0.23f}, -90},
      {{-x, 0, a.depth * 0.42f}, 90}, {{x, 0, a.depth * 0.42f}, -90}, {{-a.width * 0.25f, 0, z}, 180},
      {{a.width * 0.25f, 0, z}, 180},
  };
  for (const Spot& spot : spots) {
    GameObject& pillar = scene.CreateObject("Pillar");
    pillar.transform().SetPosition(spot.at);
    // Boxes are placed by their centre, so half the height puts the foot at 0. A wall of 2 gives a
    // shaft of 2.7 centred at 1.35.
    Part(pillar, "Shaft", K::Box, {0, height / 2, 0}, {side, height, side}, Shade(kWallStone, 1.05f)).material = "Stone";
    Part(pillar, "Base", K::Box, {0, 0.2f, 0}, {side + 0.3f, 0.4f, side + 0.3f}, Shade(kWallStone, 0.85f)).material =
        "Stone";
    // Half of its 0.24 height above the shaft's top, so the cap rests on the shaft without sinking
    // into it.
    Part(pillar, "Cap", K::Box, {0, height + 0.12f, 0}, {side + 0.35f, 0.24f, side + 0.35f}, Shade(kWallStone, 0.8f))
        .material = "Stone";
    if (std::isnan(spot.torchFacing)) continue;
    GameObject& torch = Child(pillar, "Torch");
    torch.transform().SetLocalRotation(Engine::Quaternion::Euler(0, spot.torchFacing, 0));
    // The flame's anchor in the torch's own axes, 0.2 beyond the pillar's face. Forward is already
    // turned toward the arena, so the same offset serves each wall.
    const Vector3 out(0, a.wallHeight + 0.25f, side / 2 + 0.2f);
    Part(torch, "Bracket", K::Box, out + Vector3(0, -0.25f, -0.1f), {0.14f, 0.14f, 0.4f}, Engine::Color(0.2f, 0.18f, 0.16f));
    Part(torch, "Cup", K::Cylinder, out + Vector3(0, -0.12f, 0), {0.26f, 0.1f, 0.26f}, Engine::Color(0.25f, 0.2f, 0.16f));
    GameObject& flame = Child(torch, "Flame");
    flame.transform().SetLocalPosition(out + Vector3(0, 0.08f, 0));
    Part(flame, "Core", K::Sphere, {0, 0.1f, 0}, {0.22f, 0.38f, 0.22f}, Engine::Color(1.0f, 0.75f, 0.3f)).material =
        "Unlit";
    auto& sparks = flame.AddComponent<Engine::ParticleSystem>();
    sparks.main.loop = true;
    sparks.main.startLifetime = 0.5f;
    sparks.main.startSpeed = 0.6f;
    sparks.main.startSize = 0.35f;
    sparks.main.startColor = Engine::Color(1.0f, 0.55f, 0.15f, 0.9f);
    // Negative gravity makes the sparks rise.
    sparks.main.gravityModifier = -0.3f;
    sparks.main.maxParticles = 16;
    sparks.main.simulationSpace = Engine::ParticleSystem::SimulationSpace::World;
    // At 22 a second and half a second of life, about 11 sparks are alive at once, below the cap
    // of 16. Raising the rate or the lifetime much needs a higher cap too.
    sparks.emission.rateOverTime = 22.0f;
    sparks.shape.shapeType = Engine::ParticleSystem::ShapeType::Sphere;
    sparks.shape.radius = 0.08f;
    sparks.sizeOverLifetime = {true, 1.0f, 0.2f};
    sparks.colorOverLifetime.enabled = true;
    // The end colour has no alpha, so sparks fade out instead of vanishing when their time is up.
    sparks.colorOverLifetime.end = Engine::Color(1, 0.3f, 0.05f, 0);
    // Its light: a warm pool on the floor in front of the pillar.
    GameObject& pool = Child(torch, "FloorLight");
    // Just above the floor, so the two surfaces do not coincide, and 1.6 in front of the pillar's
    // face.
    pool.transform().SetLocalPosition({0, 0.03f, side / 2 + 1.6f});
    pool.transform().SetLocalRotation(Engine::Quaternion::Euler(90, 0, 0));
    auto& light = pool.AddComponent<Engine::SpriteRenderer>();
    light.sprite = "Glow";
    light.material = "Sprite-Additive";
    light.color = Engine::Color(1.0f, 0.55f, 0.2f, 0.32f);
    light.size = {5.5f, 5.5f};
    // One component drives both the glow and the flame, so they are wired to the same flicker.
    auto& flicker = torch.AddComponent<Flicker>();
    flicker.glow = &light;
    flicker.flame = &flame.transform();
  }
}

}  // namespace

// Has to run before BuildLevelSystems, which hands out pointers to the lists filled here. Assign
// puts this kit's levels in the shared collection, so the waves there refer to this kit's enemy
// templates.
void PrepareLevelAssets(const LevelContent& content, const LevelKit& kit, LevelAssets& assets) {
  assets.levelCollection.Assign(kit.Levels());
  // Each level's spawn places are stored, not just those of the level about to be played, since
  // that choice is made later, in BuildLevelSystems.
  for (size_t i = 0; i < content.levels.size(); ++i)
    assets.registry.List<Vector3>(LevelAssets::SpawnLocationsName(i))
        .Assign(content.levels[i].spawnLocations);
  // The collision matrix is global to the physics, so it is cleared first; otherwise pairs ignored
  // for an earlier scene would still be ignored. This also drops any pair that other code has set
  // before.
  Engine::Physics::ResetLayerCollisionMatrix();
  for (auto [a, b] : content.layers.ignore) Engine::Physics::IgnoreLayerCollision(a, b);
}

// Puts the systems on one object and joins them by pointer. Those that others depend on come
// first, so the wave system, which needs the spawner and the HUD, is last. The returned struct
// points at components the scene owns.
LevelSystems BuildLevelSystems(Engine::Scene& scene, const LevelContent& content, const LevelKit& kit,
                               LevelAssets& assets, Engine::Transform* player, const HudMaker& makeHud) {
  LevelSystems s;
  GameObject& systems = scene.CreateObject("LevelSystems");

  // Gets the counters and flags of a single run. The variables that choose the level are not among
  // them, so the reset cannot lose that choice.
  auto& reset = systems.AddComponent<GameValueReset>();
  reset.totalEnemies = &assets.totalEnemies;
  reset.trapsBuiltCounter = &assets.trapsBuiltCounter;
  reset.coinGainThisRun = &assets.coinGainThisRun;
  reset.hasSetMinimumTraps = &assets.hasSetMinimumTraps;
  reset.waveStarted = &assets.waveStarted;

  s.mainGame = &systems.AddComponent<MainGameSystem>();
  s.mainGame->gameSpawnWave = &assets.gameSpawnWave;
  s.mainGame->levelIndex = &assets.levelIndex;
  s.mainGame->levelToPlay = &assets.levelToPlay;
  s.mainGame->levelPlayed = &assets.levelPlayed;
  s.mainGame->levelCollection = &assets.levelCollection;
  s.mainGame->levelStartedEvent = &assets.levelStarted;

  // The spawn positions of the level that set-up will choose (the same clamp).
  const int count = static_cast<int>(content.levels.size());
  // The choice is worked out from the values as they stand now. If levelIndex or levelToPlay
  // changed before MainGameSystem sets up, the waves of one level would appear at the places of
  // another. An index of 2 selects the list "SpawnLocations_Level3".
  const int level = MainGameSystem::LevelToSetUp(assets.levelIndex.Value(), assets.levelToPlay.Value(), count);
  s.spawnPositions = &systems.AddComponent<EnemySpawnPositionSystem>();
  // A pointer to the registry's list and not a copy, so a later Assign is seen here too.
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
  // Low health darkens the screen's edges red, breathing, and leaves the middle clear.
  auto& overlay = warning.AddComponent<Engine::Image>();
  overlay.sprite = "Vignette";
  overlay.color = h.healthWarningColor;
  // The image covers the whole screen, so as a raycast target it could take the touches meant for
  // the controls.
  overlay.raycastTarget = false;
  // Alpha goes from 1 to 0.55 in 0.7 seconds and, with Yoyo, back in another 0.7, so one breath
  // lasts 1.4 seconds. Loops of -1 repeat it without end.
  Engine::TweenClip breathe;
  breathe.name = "Breathe";
  breathe.property = "alpha";
  breathe.from = Engine::TweenValue(1.0f);
  breathe.to = Engine::TweenValue(0.55f);
  breathe.duration = 0.7f;
  breathe.ease = Engine::Ease::InOutSine;
  breathe.loops = -1;
  breathe.loopType = Engine::LoopType::Yoyo;
  breathe.autoPlay = true;
  warning.AddComponent<Engine::TweenAnimation>(std::vector<Engine::TweenClip>{breathe});
  // Starts hidden; the HUD is given both this object and the warning event below.
  warning.SetActive(false);
  auto& round = HudElement(hudObject, "RoundUI", h.roundUI, h);
  auto& timer = HudElement(hudObject, "TimeToNextWaveUI", h.timeToNextWaveUI, h);
  auto& enemies = HudElement(hudObject, "EnemiesRemainingUI", h.enemiesRemainingUI, h);
  auto& gold = HudElement(hudObject, "GoldCounter", h.goldCounter, h);
  Bind<Tintmarch::Utility::AutoTextSingle>(round, assets.waveDisplayCounter);
  // Not made through Bind, because this binder also needs the content's time format.
  auto& timeText = timer.gameObject().AddComponent<Tintmarch::Utility::AutoTextFloatToTime>();
  timeText.variable = &assets.timeToNextSpawnStart;
  timeText.replaceFullText = false;
  timeText.timeFormat = h.timeFormat;
  Bind<Tintmarch::Utility::AutoTextSingle>(enemies, assets.enemiesRemaining);
  Bind<Tintmarch::Utility::AutoTextSingle>(gold, assets.coinGainThisRun);
  // Hidden until the wave system or trap building shows them.
  for (SimpleUITweener* el : {&timer, &enemies}) el->transform().SetLocalScale(Vector3::zero());

  // A caller may supply its own HUD; without a maker a plain HUD_UI is added. The fields below are
  // filled in afterwards either way, so a maker must not expect to find them set. Only the address
  // of its result is kept, so the HUD has to live as long as the scene.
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

  // Shares its counters with the HUD through the same variables: the labels bound above show
  // waveDisplayCounter, enemiesRemaining and timeToNextSpawnStart, with no direct call between
  // them.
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

// Makes two objects: the camera tagged "MainCamera" and a virtual camera that follows the target.
// The target must be in place first, and the returned virtual camera can be adjusted further.
Engine::VirtualCamera& BuildCamera(Engine::Scene& scene, const LevelContent& content,
                                   Engine::Transform& target) {
  const CameraContent& camera = content.camera;
  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.AddComponent<Engine::Camera>().fieldOfView = camera.fieldOfView;
  auto& follow = scene.CreateObject("FollowCamera").AddComponent<Engine::VirtualCamera>();
  follow.cameraDistance = camera.distance;
  // Set on both cameras from the same value, so the two agree from the start.
  follow.fieldOfView = camera.fieldOfView;
  follow.pitch = camera.pitch;
  follow.SetFollow(&target);
  const ArenaContent& a = content.arena;
  // Half the arena including its walls: 20 wide with walls 1 thick gives 11. The vector's y holds
  // the world's z, and the arena is centred on the origin, so the opposite corner is the same
  // vector negated.
  const Vector2 outer(a.width / 2 + a.wallThickness, a.depth / 2 + a.wallThickness);
  follow.confine = {true, outer * -1.0f, outer, 0.0f, camera.framingMargin};
  return follow;
}

void BuildArena(Engine::Scene& scene, const LevelContent& content) {
  const ArenaContent& a = content.arena;
  GameObject& ground = scene.CreateObject("Ground");
  // The plane mesh measures 10 units at scale one, so a width of 20 needs a scale of 2.
  ground.transform().SetLocalScale({a.width / 10.0f, 1, a.depth / 10.0f});
  auto& floor = ground.AddComponent<Engine::MeshRenderer>();
  floor.mesh = Engine::MeshRenderer::MeshKind::Plane;
  floor.color = Engine::Color(0.2f, 0.23f, 0.28f);
  floor.material = "Flagstones";  // worn tiles, and the blob shadows
  BuildOutskirts(scene, a, content.outskirts);
  struct Side {
    const char* name;
    Vector3 position;
    Vector3 size;
    float yaw;  // the wall's forward axis is its face normal
  };
  const float hw = a.width / 2 + a.wallThickness / 2, hd = a.depth / 2 + a.wallThickness / 2;
  // The north and south walls are longer by two thicknesses and close the corners; the east and
  // west walls fit between them, so no two overlap. With a width of 20 and a thickness of 1 the
  // long ones measure 22.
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
    // At a yaw of 90 the local x and z axes change places in the world. An east wall of 1 by 2 by
    // 30 therefore gets a local box of 30 by 2 by 1, which the rotation turns back to 1 by 2 by
    // 30. The swap holds only for yaws of 0 and 90.
    box.size = side.yaw == 0 ? side.size : Vector3(side.size.z, side.size.y, side.size.x);
    wall.transform().SetRotation(Engine::Quaternion::Euler(0, side.yaw, 0));
    auto& bouncer = wall.AddComponent<WallBouncer>();
    // Must match the tag that LevelKit::MakeEnemy puts on its roots, or enemies would not be
    // recognised by the wall.
    bouncer.enemyTag.SetConstant("Enemy");
    bouncer.moveableTrapTag.SetConstant("MoveableTrap");
    GameObject& model = scene.CreateObject("Model", &wall.transform());
    // The model is a child, so it takes the wall's rotation and uses the same local box size; half
    // the height lifts its foot to the floor.
    model.transform().SetLocalPosition({0, a.wallHeight / 2, 0});
    model.transform().SetLocalScale(box.size);
    auto& mesh = model.AddComponent<Engine::MeshRenderer>();
    mesh.mesh = Engine::MeshRenderer::MeshKind::Box;
    mesh.color = kWallStone;
    mesh.material = "Stone";  // laid in courses of blocks
    // A coping of darker stones along the top.
    Part(wall, "Coping", Engine::MeshRenderer::MeshKind::Box, {0, a.wallHeight + 0.08f, 0},
         {box.size.x, 0.16f, box.size.z + 0.12f}, Shade(kWallStone, 0.8f))
        .material = "Stone";
  }
  BuildPillarsAndTorches(scene, a);
}

// Builds a player from a body, a capsule and the Player component, with the hero's bar from the
// kit. No weapon or joystick is added here.
Player& BuildStandInPlayer(Engine::Scene& scene, const LevelContent& content, const LevelKit& kit,
                           LevelAssets& assets, const StandInPlayer& settings) {
  PlayerSettings bodySettings;
  bodySettings.health = settings.health;
  bodySettings.invincibility = settings.invincibility;
  bodySettings.radius = settings.radius;
  bodySettings.startPosition = settings.startPosition;
  bodySettings.healthBarOffset = {0, 90};
  PlayerBody body = BuildPlayerBody(scene, bodySettings, content.layers.player, kit.HeroBar());
  // As wide as the body: a radius of 0.5 gives a model 1 across.
  Part(body.object, "Model", Engine::MeshRenderer::MeshKind::Capsule, {0, 1, 0},
       {settings.radius * 2, 1, settings.radius * 2}, kPlayerBlue);
  auto& player = body.object.AddComponent<Player>();
  player.movementComponent = &body.movement;
  player.healthComponent = &body.health;
  player.playerDeathEvent = &assets.playerDeath;
  return player;
}

// The content is captured by reference and read each time the scene is built, so it must outlive
// the world's use of this scene. The settings are copied, so a temporary will do.
void RegisterLevelScene(Engine::World& world, const LevelContent& content, const std::string& name,
                        StandInPlayer settings) {
  world.RegisterScene(name, [&content, settings](Engine::Scene& scene) {
    // The assets and the kit are rebuilt on each load and end with this function. The scene can
    // keep what it was given, because the assets' members refer to registry objects and the waves
    // are held by shared pointers.
    LevelAssets assets(Engine::Assets::Instance());
    LevelKit kit(content, assets);
    PrepareLevelAssets(content, kit, assets);
    BuildArena(scene, content);
    // Comes before the camera and the systems, which both need its transform.
    Player& player = BuildStandInPlayer(scene, content, kit, assets, settings);
    BuildCamera(scene, content, player.transform());
    BuildLevelSystems(scene, content, kit, assets, &player.transform());
  });
}

}  // namespace Pitfray
