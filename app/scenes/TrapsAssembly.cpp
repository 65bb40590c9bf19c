#include "app/scenes/TrapsAssembly.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/combat/CollisionChecker.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/TriggerChecker.h"
#include "game/presentation/HUD_UI.h"
#include "game/presentation/SimpleUITweener.h"
#include "game/presentation/VFXObject.h"
#include "game/traps/ExplodingBarrel.h"
#include "game/traps/ExplodingBarrelTrapBehaviour.h"
#include "game/traps/ExplodingBarrelTrapUpgradeSystem.h"
#include "game/traps/FirePitTrapBehaviour.h"
#include "game/traps/FirePitTrapUpgradeSystem.h"
#include "game/traps/InstantiateBarrelState.h"
#include "game/traps/SpinnerTrapBehaviour.h"
#include "game/traps/SpinnerTrapGameSettings.h"
#include "game/traps/TrapBuildMenuMaker.h"
#include "game/traps/TrapBuildMenuUI.h"
#include "game/traps/TrapBuildPointSystem.h"
#include "game/traps/TrapBuildVisual.h"
#include "game/traps/TrapBuildingSystem.h"
#include "game/traps/TrapCardData.h"
#include "game/traps/TrapChoiceButton.h"
#include "game/traps/TrapIdGenerator.h"
#include "game/traps/TrapLimitter.h"
#include "game/traps/TrapUpgradeSystem.h"
#include "game/traps/TurnOnVisualBarrelState.h"
#include "game/traps/WorldGridSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Pitfray {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

using Mesh = MeshRenderer::MeshKind;

// ---------------------------------------------------------------------------------------------
// Pieces of models and effects

GameObject& Part(GameObject& parent, const char* name, Mesh mesh, Vector3 localPosition, Vector3 scale,
                 Color color) {
  GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
  go.transform().SetLocalPosition(localPosition);
  go.transform().SetLocalScale(scale);
  auto& renderer = go.AddComponent<MeshRenderer>();
  renderer.mesh = mesh;
  renderer.color = color;
  return go;
}

void SetUpParticles(Engine::ParticleSystem& p, const TrapEffectContent& e, bool looping) {
  p.main.loop = looping;
  p.main.duration = looping ? 1.0f : e.lifetime;
  p.main.startLifetime = e.lifetime;
  p.main.startSpeed = e.speed;
  p.main.startSize = e.size;
  p.main.startColor = e.color;
  p.main.simulationSpace = Engine::ParticleSystem::SimulationSpace::World;
  p.main.maxParticles = looping ? static_cast<int>(e.count * e.lifetime) + 8 : e.count;
  p.shape.shapeType = Engine::ParticleSystem::ShapeType::Sphere;
  p.shape.radius = 0.3f;
  if (looping) {
    p.emission.rateOverTime = static_cast<float>(e.count);
  } else {
    p.emission.rateOverTime = 0.0f;
    p.emission.bursts = {Engine::ParticleBurst(0.0f, e.count)};
  }
  p.colorOverLifetime.enabled = true;
  p.colorOverLifetime.end = Color(1, 1, 1, 0);
}

// A one-off burst that removes itself once its particles are gone.
Engine::Template<Engine::ParticleSystem> BurstTemplate(const std::string& name, const TrapEffectContent& e) {
  return Engine::Template<Engine::ParticleSystem>::Make(name, [e](GameObject& root) {
    auto& p = root.AddComponent<Engine::ParticleSystem>();
    SetUpParticles(p, e, false);
    p.main.stopAction = Engine::ParticleSystem::StopAction::Destroy;
  });
}

// A pooled burst: it plays whenever the pool hands it out and goes back once it is over.
Engine::Template<VFXObject> PooledBurstTemplate(const std::string& name, const TrapEffectContent& e) {
  return Engine::Template<VFXObject>::Make(name, [e](GameObject& root) {
    auto& vfx = root.AddComponent<VFXObject>();
    vfx.autoRemove = true;
    vfx.autoRemoveDelay = e.lifetime + 0.1f;
    SetUpParticles(root.AddComponent<Engine::ParticleSystem>(), e, false);
  });
}

// ---------------------------------------------------------------------------------------------
// Settings assets

// Everything the trap templates read, resolved once per scene build.
struct TrapSettings {
  SpinnerTrapGameSettings* spinnerEnemy;
  SpinnerTrapGameSettings* spinnerPlayer;
  FirePitTrapGameSettings* firePitEnemy;
  FirePitTrapGameSettings* firePitPlayer;
  ExplodingBarrelTrapGameSettings* barrelEnemy;
  ExplodingBarrelTrapGameSettings* barrelPlayer;
  TrapUpgradeSystem* upgradeSystem;
  Engine::Variable<std::string>* knockbackTrapsTag;
  Engine::Variable<std::string>* moveableTrapsTag;
  DamageSystem* damageSystem;
};

template <class Record>
std::vector<std::shared_ptr<Record>> Shared(const std::vector<Record>& records) {
  std::vector<std::shared_ptr<Record>> out;
  for (const Record& r : records) out.push_back(std::make_shared<Record>(r));
  return out;
}

template <class System, class Settings, class Upgrade, class Record>
System& UpgradeSystemOf(Engine::Assets& assets, const std::string& kind, Settings& enemy, Settings& player,
                        const TrapUpgradesContent<Record>& content, const char* levelName,
                        const char* costsName) {
  auto& enemyUpgrade = assets.Settings<Upgrade>(kind + "TrapEnemyUpgrade");
  auto& playerUpgrade = assets.Settings<Upgrade>(kind + "TrapPlayerUpgrade");
  enemyUpgrade.trapDatas = Shared(content.enemy);
  playerUpgrade.trapDatas = Shared(content.player);
  auto& level = assets.Variable<int>(levelName);
  level.Initialize(content.level);
  auto& costs = assets.List<int>(costsName);
  costs.Assign(content.costs);
  auto& system = assets.Settings<System>(kind + "TrapUpgradeSystem");
  system.enemySettings = &enemy;
  system.playerSettings = &player;
  system.enemyUpgrade = &enemyUpgrade;
  system.playerUpgrade = &playerUpgrade;
  system.level = &level;
  system.upgradeCost = &costs;
  return system;
}

TrapSettings PrepareSettings(const TrapsContent& c, LevelAssets& level) {
  Engine::Assets& assets = level.registry;
  TrapSettings s{};
  auto side = [&](auto& settings, const std::string& tag) -> auto& {
    settings.colliderTag = tag;
    return settings;
  };
  s.spinnerEnemy = &side(assets.Settings<SpinnerTrapGameSettings>("SpinnerTrapEnemySettings"), c.tags.enemy);
  s.spinnerPlayer =
      &side(assets.Settings<SpinnerTrapGameSettings>("SpinnerTrapPlayerSettings"), c.tags.player);
  s.spinnerEnemy->trapData = std::make_shared<SpinnerTrapData>(c.spinner.enemy);
  s.spinnerPlayer->trapData = std::make_shared<SpinnerTrapData>(c.spinner.player);

  s.firePitEnemy = &side(assets.Settings<FirePitTrapGameSettings>("FirePitTrapEnemySettings"), c.tags.enemy);
  s.firePitPlayer =
      &side(assets.Settings<FirePitTrapGameSettings>("FirePitTrapPlayerSettings"), c.tags.player);
  s.firePitEnemy->trapData = std::make_shared<FirePitTrapData>(c.firePit.enemy);
  s.firePitPlayer->trapData = std::make_shared<FirePitTrapData>(c.firePit.player);
  // Not loaded at level start: the pit keeps its authored records; kept for the upgrade query.
  UpgradeSystemOf<FirePitTrapUpgradeSystem, FirePitTrapGameSettings, FirePitTrapUpgradeSettings>(
      assets, "FirePit", *s.firePitEnemy, *s.firePitPlayer, c.firePit.upgrades,
      TrapAssets::FIRE_PIT_UPGRADE_LEVEL, TrapAssets::FIRE_PIT_UPGRADE_COSTS);

  s.barrelEnemy = &side(assets.Settings<ExplodingBarrelTrapGameSettings>("ExplodingBarrelTrapEnemySettings"),
                        c.tags.enemy);
  s.barrelPlayer = &side(
      assets.Settings<ExplodingBarrelTrapGameSettings>("ExplodingBarrelTrapPlayerSettings"), c.tags.player);
  auto& barrelUpgrades = UpgradeSystemOf<ExplodingBarrelTrapUpgradeSystem, ExplodingBarrelTrapGameSettings,
                                         ExplodingBarrelTrapUpgradeSettings>(
      assets, "ExplodingBarrel", *s.barrelEnemy, *s.barrelPlayer, c.explodingBarrel.upgrades,
      TrapAssets::BARREL_UPGRADE_LEVEL, TrapAssets::BARREL_UPGRADE_COSTS);
  // Trap building loads the records of the current level on its first frame; until then the
  // barrel reads the same ones.
  barrelUpgrades.LoadTrapValues();

  s.upgradeSystem = &assets.Settings<TrapUpgradeSystem>(TrapAssets::TRAP_UPGRADE_SYSTEM);
  s.upgradeSystem->explodingBarrelTrapUpgradeSystem = &barrelUpgrades;

  auto& generator = assets.Settings<TrapIdGenerator>("TrapIdGenerator");
  generator.trapId.RebuildFrom({"None", "Spinner", "FirePit", "ExplodingBarrel"});

  s.knockbackTrapsTag = &assets.Variable<std::string>(TrapAssets::KNOCKBACK_TRAPS_TAG);
  s.knockbackTrapsTag->Initialize(c.tags.knockbackTraps);
  s.moveableTrapsTag = &assets.Variable<std::string>(TrapAssets::MOVEABLE_TRAPS_TAG);
  s.moveableTrapsTag->Initialize(c.tags.moveableTraps);
  s.damageSystem = &level.damageSystem;
  return s;
}

// ---------------------------------------------------------------------------------------------
// Trap templates

Engine::Template<GameObject> SpinnerTemplate(const TrapsContent& c, const TrapSettings& s) {
  const SpinnerContent spinner = c.spinner;
  const TrapLookContent look = c.look;
  const std::string armTag = c.tags.knockbackTraps;
  auto hit = PooledBurstTemplate("SpinnerHitFX", c.effects.spinnerHit);
  return Engine::Template<GameObject>::Make("Spinner", [=](GameObject& root) {
    auto& trap = root.AddComponent<SpinnerTrapBehaviour>();
    trap.trapRotationSpeed = spinner.trapRotationSpeed;
    trap.enemySettings = s.spinnerEnemy;
    trap.playerSettings = s.spinnerPlayer;
    trap.damageSystem = s.damageSystem;
    trap.spinnerHitParticle = hit;
    Part(root, "Base", Mesh::Cylinder, {0, 0.2f, 0}, {0.9f, 0.4f, 0.9f}, look.metal);

    GameObject& pivot = root.world().CreateGameObject("Pivot", &root.transform());
    pivot.transform().SetLocalPosition({0, 0.5f, 0});
    trap.pivotTransform = &pivot.transform();
    GameObject& arm = root.world().CreateGameObject("Arm", &pivot.transform());
    arm.tag = armTag;  // barrels hit by the arm are pushed, not lit
    auto& box = arm.AddComponent<Engine::BoxCollider>();
    box.size = {spinner.armLength, 1.0f, spinner.armWidth};
    box.movedByCode = true;
    trap.collisionChecker.push_back(&arm.AddComponent<CollisionChecker>());
    Part(arm, "Blade", Mesh::Box, {}, {spinner.armLength, 0.2f, spinner.armWidth}, look.accent);

    for (int i = 0; i < spinner.gears; ++i) {
      const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(spinner.gears);
      const Vector3 offset = Quaternion::Euler(0, angle, 0) * Vector3(0, 0.45f, 0.55f);
      trap.gearTransforms.push_back(
          &Part(root, "Gear", Mesh::Cylinder, offset, {0.45f, 0.1f, 0.45f}, look.metal).transform());
    }
  });
}

Engine::Template<GameObject> FirePitTemplate(const TrapsContent& c, const TrapSettings& s) {
  const FirePitContent pit = c.firePit;
  const TrapLookContent look = c.look;
  const TrapEffectsContent fx = c.effects;
  const int trapLayer = c.explodingBarrel.barrelLayer;
  return Engine::Template<GameObject>::Make("FirePit", [=](GameObject& root) {
    auto& trap = root.AddComponent<FirePitTrapBehaviour>();
    trap.checkInterval = pit.checkInterval;
    trap.enemySettings = s.firePitEnemy;
    trap.playerSettings = s.firePitPlayer;
    trap.collidableTrapMask = 1 << trapLayer;
    trap.damageSystem = s.damageSystem;
    Part(root, "Pit", Mesh::Box, {0, 0.02f, 0}, {pit.size.x, 0.04f, pit.size.y}, look.pit);
    // A bed of coals that glows whatever the phase: the danger zone reads at a glance.
    Part(root, "Coals", Mesh::Box, {0, 0.03f, 0}, {pit.size.x * 0.82f, 0.04f, pit.size.y * 0.82f}, look.coals)
        .GetComponent<MeshRenderer>()
        ->material = "Glow";

    GameObject& volume = root.world().CreateGameObject("Volume", &root.transform());
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {pit.size.x, 1.0f, pit.size.y};
    trap.triggerCheckers.push_back(&volume.AddComponent<TriggerChecker>());

    auto particles = [&](const char* name, const TrapEffectContent& e) {
      GameObject& go = root.world().CreateGameObject(name, &root.transform());
      auto& p = go.AddComponent<Engine::ParticleSystem>();
      SetUpParticles(p, e, true);
      p.main.playOnAwake = false;
      p.shape.shapeType = Engine::ParticleSystem::ShapeType::Box;
      p.shape.boxSize = {pit.size.x, 0.1f, pit.size.y};
      // Fire rises and dies away.
      p.main.gravityModifier = -0.4f;
      p.sizeOverLifetime = {true, 1.0f, 0.35f};
      return &p;
    };
    trap.fireParticle = particles("Flames", fx.flames);
    trap.preBurstParticle = particles("Embers", fx.embers);
  });
}

Engine::Template<ExplodingBarrel> BarrelTemplate(const TrapsContent& c, const TrapSettings& s) {
  const ExplodingBarrelContent b = c.explodingBarrel;
  const TrapLookContent look = c.look;
  const std::string weaponTag = c.tags.weapon;
  auto boom = PooledBurstTemplate("BarrelExplosionFX", c.effects.explosion);
  auto fireBoom = PooledBurstTemplate("BarrelFireExplosionFX", c.effects.fireExplosion);
  return Engine::Template<ExplodingBarrel>::Make("Barrel", [=](GameObject& root) {
    Engine::World& world = root.world();
    root.tag = s.moveableTrapsTag->Value();  // walls bounce it, blasts set it off
    root.layer = b.barrelLayer;
    auto& body = root.AddComponent<Engine::Rigidbody>();
    body.SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    body.SetDrag(2.0f);  // shoved by bodies, it comes to rest
    root.AddComponent<Engine::SphereCollider>().radius = b.barrelRadius;
    auto& movement = root.AddComponent<MovementComponent>();
    movement.myRigidBody = &body;
    auto& impulse = root.AddComponent<Engine::ImpulseSource>();
    impulse.impulseDefinition = b.explosionShake;

    GameObject& touch = world.CreateGameObject("Touch", &root.transform());
    auto& volume = touch.AddComponent<Engine::SphereCollider>();
    volume.isTrigger = true;
    volume.radius = b.barrelRadius + 0.15f;
    Part(root, "Model", Mesh::Cylinder, {0, 0.45f, 0}, {2 * b.barrelRadius, 0.45f, 2 * b.barrelRadius},
         look.barrel);

    GameObject& marker = world.CreateGameObject("BlastRadius", &root.transform());
    marker.transform().SetLocalPosition({0, 0.05f, 0});
    marker.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));  // flat on the ground
    auto& ring = marker.AddComponent<Engine::SpriteRenderer>();
    ring.sprite = look.blastSprite;
    ring.color = look.blastRing;
    ring.size = {5.12f, 5.12f};  // a radius of 2.56 at scale 1

    auto& barrel = root.AddComponent<ExplodingBarrel>();
    barrel.damageLayerMask = b.damageLayerMask;
    barrel.knockbackForce = b.knockbackForce;
    barrel.timeTakenToSlowdown = b.timeTakenToSlowdown;
    barrel.useInterpolation = b.useInterpolation;
    barrel.interpolationBeginRange = b.interpolationBeginRange;
    barrel.enemySettings = s.barrelEnemy;
    barrel.playerSettings = s.barrelPlayer;
    barrel.explosionFX = boom;
    barrel.firePitExplosionFX = fireBoom;
    barrel.weaponTag = weaponTag;
    barrel.knockbackTraps = s.knockbackTrapsTag;
    barrel.moveableTraps = s.moveableTrapsTag;
    barrel.blastFade = b.blastFade;
    barrel.impulseSource = &impulse;
    barrel.barrelCollider = &touch.AddComponent<TriggerChecker>();
    barrel.blastRadiusSprite = &ring;
    barrel.damageSystem = s.damageSystem;
    barrel.movementComponent = &movement;
  });
}

// The base's animation: "Rise" shows the model barrel, "Holding" brings the real one and keeps
// it; "Spawn" starts over. Entering "Rise" when the trap is created brings the first barrel.
std::shared_ptr<Engine::AnimatorController> BarrelBaseController(float riseSeconds,
                                                                 const std::string& trigger) {
  auto controller = std::make_shared<Engine::AnimatorController>("ExplodingBarrelBase");
  controller->AddTrigger(trigger);
  controller->AddState("Rise", riseSeconds);
  controller->AddState("Holding", 1.0f, true);
  controller->AddTransition("Rise", "Holding").ExitTime(1.0f);
  controller->AddTransition("Holding", "Rise").If(trigger);
  controller->Finalize();
  return controller;
}

Engine::Template<GameObject> BarrelBaseTemplate(const TrapsContent& c, const TrapSettings& s) {
  const ExplodingBarrelContent b = c.explodingBarrel;
  const TrapLookContent look = c.look;
  auto barrel = BarrelTemplate(c, s);
  auto controller = BarrelBaseController(b.spawnRiseSeconds, "Spawn");
  return Engine::Template<GameObject>::Make("ExplodingBarrel", [=](GameObject& root) {
    auto& base = root.AddComponent<ExplodingBarrelTrapBehaviour>();
    base.enemySettings = s.barrelEnemy;
    base.playerSettings = s.barrelPlayer;
    base.barrelTemplate = barrel;
    Part(root, "Base", Mesh::Cylinder, {0, 0.04f, 0}, {1.3f, 0.04f, 1.3f}, look.metal);
    base.visualBarrel = &Part(root, "VisualBarrel", Mesh::Cylinder, {0, 0.45f, 0},
                              {2 * b.barrelRadius, 0.45f, 2 * b.barrelRadius}, look.barrel);
    base.visualBarrel->SetActive(false);
    GameObject& hole = root.world().CreateGameObject("Hole", &root.transform());
    auto& holeCollider = hole.AddComponent<Engine::SphereCollider>();
    holeCollider.radius = b.barrelRadius;
    holeCollider.SetEnabled(false);
    base.holeCollider = &holeCollider;
    auto& animator = root.AddComponent<Engine::Animator>(controller);
    animator.AddBehaviour<TurnOnVisualBarrelState>("Rise");
    animator.AddBehaviour<InstantiateBarrelState>("Holding");
    base.trapAnimator = &animator;
  });
}

Engine::Template<GameObject> TrapTemplate(const std::string& name, const TrapsContent& c,
                                          const TrapSettings& s) {
  if (name == "Spinner") return SpinnerTemplate(c, s);
  if (name == "FirePit") return FirePitTemplate(c, s);
  return BarrelBaseTemplate(c, s);
}

Engine::Template<TrapBuildVisual> MarkerTemplate(const TrapsContent& c) {
  const TrapMarkerContent m = c.buildPoints.marker;
  const float radius = c.buildPoints.detectionRadius;
  return Engine::Template<TrapBuildVisual>::Make("TrapBuildMarker", [=](GameObject& root) {
    auto& visual = root.AddComponent<TrapBuildVisual>();
    visual.startLerp = m.startLerp;
    visual.endLerp = m.endLerp;
    // A ring on the floor around a faint disc: where to stand to build. The point itself is
    // placed on the ground; the sprites lie just above it.
    GameObject& point = root.world().CreateGameObject("BuildPoint", &root.transform());
    GameObject& ring = root.world().CreateGameObject("Ring", &point.transform());
    ring.transform().SetLocalPosition({0, 0.03f, 0});
    ring.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    ring.transform().SetLocalScale(Vector3::one() * (2 * radius));
    auto& outline = ring.AddComponent<Engine::SpriteRenderer>();
    outline.sprite = "Ring";
    outline.color = m.ringColor;
    outline.sortingOrder = 1;
    auto& disc = ring.AddComponent<Engine::SpriteRenderer>();
    disc.sprite = "Circle";
    disc.color = Color(m.ringColor.r, m.ringColor.g, m.ringColor.b, m.ringColor.a * 0.22f);
    visual.buildPoint = &point.transform();
    visual.trapGhost = &Part(root, "Ghost", Mesh::Box, {}, {1.2f, 0.6f, 1.2f}, m.ghostColor).transform();
    GameObject& line = root.world().CreateGameObject("Line", &root.transform());
    auto& renderer = line.AddComponent<Engine::LineRenderer>();
    renderer.SetWidth(m.lineWidth);
    renderer.SetColor(m.lineColor);
    visual.connectionLine = &renderer;
  });
}

// ---------------------------------------------------------------------------------------------
// The build menu, laid out for the 1080 x 1920 reference screen

Engine::RectTransform& Rect(GameObject& go, Vector2 anchor, Vector2 position, Vector2 size) {
  auto& rect = Engine::RectTransform::Of(go);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

Engine::Text& Label(GameObject& parent, const char* name, const std::string& text, Vector2 position,
                    Vector2 size, float fontSize) {
  GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
  Rect(go, {0.5f, 0.5f}, position, size);
  auto& label = go.AddComponent<Engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.alignment = Engine::Text::Alignment::MiddleCenter;
  label.raycastTarget = false;
  return label;
}

// Panels, cards and buttons are rounded rectangles whose corners keep their size.
void Rounded(Engine::Image& image) {
  image.sprite = "panel";
  image.type = Engine::Image::Type::Sliced;
}

Engine::Button& TextButton(GameObject& parent, const char* name, const std::string& text, Vector2 position,
                           Vector2 size, Color color) {
  GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
  Rect(go, {0.5f, 0.5f}, position, size);
  auto& background = go.AddComponent<Engine::Image>();
  background.color = color;
  Rounded(background);
  auto& button = go.AddComponent<Engine::Button>();
  button.targetGraphic = &background;
  Label(go, "Label", text, {0, 0}, size, 44);
  return button;
}

SimpleUITweener& Panel(GameObject& parent, const char* name, const std::string& title, Vector2 size,
                       const std::vector<Engine::TweenClip>& clips) {
  GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
  Rect(go, {0.5f, 0.0f}, {0, 60 + size.y / 2}, size);
  go.transform().SetLocalScale(Vector3::zero());  // closed until its "Show"
  auto& background = go.AddComponent<Engine::Image>();
  background.color = Color(0.08f, 0.09f, 0.12f, 0.92f);
  Rounded(background);
  go.AddComponent<Engine::TweenAnimation>(clips);
  Label(go, "Title", title, {0, size.y / 2 - 60}, {size.x - 40, 80}, 56);
  return go.AddComponent<SimpleUITweener>();
}

TrapBuildMenuUI& BuildMenu(Engine::Scene& scene, const TrapsContent& c, Engine::Canvas* canvas) {
  const TrapMenuContent& m = c.menu;
  GameObject& root = scene.CreateObject("TrapBuildMenu", canvas ? &canvas->transform() : nullptr);
  auto& rootRect = Engine::RectTransform::Of(root);
  rootRect.SetAnchors({0, 0}, {1, 1});
  rootRect.SetOffsetMin({0, 0});
  rootRect.SetOffsetMax({0, 0});
  auto& menu = root.AddComponent<TrapBuildMenuUI>();
  menu.comingSoonSprite = m.comingSoonSprite;
  menu.comingSoonText = m.comingSoonText;

  const int choices = c.building.trapsChoices;
  const float buttonWidth = 300, gap = 30;
  const float rowWidth = choices * buttonWidth + (choices - 1) * gap;
  SimpleUITweener& selection =
      Panel(root, "Selection", m.selectionTitle, {std::max(rowWidth + 80, 720.0f), 640}, m.panelClips);
  menu.trapSelection = &selection;
  for (int i = 0; i < choices; ++i) {
    GameObject& go = scene.world().CreateGameObject("Choice" + std::to_string(i), &selection.transform());
    Rect(go, {0.5f, 0.5f}, {-rowWidth / 2 + buttonWidth / 2 + i * (buttonWidth + gap), 20},
         {buttonWidth, 360});
    auto& background = go.AddComponent<Engine::Image>();
    background.color = Color(0.2f, 0.22f, 0.28f, 1);
    Rounded(background);
    auto& button = go.AddComponent<Engine::Button>();
    button.targetGraphic = &background;
    auto& choice = go.AddComponent<TrapChoiceButton>();
    choice.disabledAlpha = m.disabledAlpha;
    choice.trapButton = &button;
    GameObject& icon = scene.world().CreateGameObject("Icon", &go.transform());
    Rect(icon, {0.5f, 0.5f}, {0, 40}, {220, 220});
    choice.trapIcon = &icon.AddComponent<Engine::Image>();
    choice.trapIcon->raycastTarget = false;
    choice.trapIcon->preserveAspect = true;
    choice.trapName = &Label(go, "Name", "", {0, -130}, {buttonWidth - 20, 70}, 42);
    menu.choiceButtons.push_back(&choice);
  }
  menu.choiceCancelButton = &TextButton(selection.gameObject(), "Cancel", m.cancelText, {0, -250}, {360, 90},
                                        Color(0.35f, 0.35f, 0.4f, 1));

  SimpleUITweener& replacement = Panel(root, "Replacement", m.replacementTitle, {900, 640}, m.panelClips);
  menu.replacementSelection = &replacement;
  auto trapImage = [&](const char* name, float x) {
    GameObject& go = scene.world().CreateGameObject(name, &replacement.transform());
    Rect(go, {0.5f, 0.5f}, {x, 60}, {240, 240});
    auto& image = go.AddComponent<Engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return &image;
  };
  menu.oldTrapImage = trapImage("OldTrap", -220);
  menu.newTrapImage = trapImage("NewTrap", 220);
  Label(replacement.gameObject(), "Arrow", ">", {0, 60}, {120, 120}, 96);
  menu.replaceButton = &TextButton(replacement.gameObject(), "Replace", m.replaceText, {-220, -170},
                                   {300, 90}, Color(0.75f, 0.2f, 0.15f, 1));
  menu.keepOldButton = &TextButton(replacement.gameObject(), "KeepOld", m.keepOldText, {220, -170}, {300, 90},
                                   Color(0.25f, 0.5f, 0.3f, 1));
  menu.cancelButton = &TextButton(replacement.gameObject(), "Cancel", m.cancelText, {0, -270}, {300, 80},
                                  Color(0.35f, 0.35f, 0.4f, 1));
  return menu;
}

}  // namespace

TrapSystems BuildTrapSystems(Engine::Scene& scene, const TrapsContent& content, int levelIndex,
                             LevelAssets& level, const TrapSceneLinks& links) {
  return BuildTrapSystems(scene, content, content.PointsForLevel(levelIndex), level, links);
}

TrapSystems BuildTrapSystems(Engine::Scene& scene, const TrapsContent& content,
                             const std::vector<TrapBuildPoint>& points, LevelAssets& level,
                             const TrapSceneLinks& links) {
  Engine::Assets& assets = level.registry;
  const TrapSettings settings = PrepareSettings(content, level);

  auto& buildPoints = assets.List<TrapBuildPoint>(TrapAssets::BUILD_POINTS);
  buildPoints.Assign(points);
  // A flow left open when the last level ended must not hold this one.
  auto& picking = assets.Variable<bool>(TrapAssets::PICKING_TRAP_TO_BUILD);
  picking.Initialize(false);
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
  auto* gridSize = floatVariable(TrapAssets::GRID_SIZE, content.buildPoints.gridSize);
  auto& buildTrapEvent = assets.EventOf<TrapId>(TrapAssets::BUILD_TRAP_EVENT);

  TrapSystems out;
  out.buildTrapEvent = &buildTrapEvent;
  out.menu = &BuildMenu(scene, content, links.canvas);
  out.menu->trapChoices = choices;

  GameObject& systems = scene.CreateObject("TrapSystems");
  out.grid = &systems.AddComponent<WorldGridSystem>();
  out.grid->gridSize = gridSize;

  out.limitter = &systems.AddComponent<TrapLimitter>();
  out.limitter->firstWaveTrapLimit = limit;
  out.limitter->currentWaveIndex = &level.currentWaveIndex;
  out.limitter->trapsBuilt = &level.trapsBuiltCounter;

  out.menuMaker = &systems.AddComponent<TrapBuildMenuMaker>();

  auto* pointSystem = &systems.AddComponent<TrapBuildPointSystem>();
  out.buildPoints = pointSystem;
  pointSystem->gridSize = gridSize;
  pointSystem->detectionRadius = radius;
  pointSystem->delayBeforeTriggeringBuildMenu = delay;
  pointSystem->buildPoints = &buildPoints;
  pointSystem->trapBuildVisualTemplate = MarkerTemplate(content);
  pointSystem->playerTransform = links.player;
  pointSystem->buildMenuMaker = out.menuMaker;
  pointSystem->waveStarted = &level.waveStarted;
  pointSystem->pickingTrapToBuild = &picking;
  pointSystem->waveEndEvent = &level.waveEnd;
  pointSystem->waveStartEvent = &level.waveStart;
  pointSystem->trapLimitter = out.limitter;

  auto& building = systems.AddComponent<TrapBuildingSystem>();
  out.building = &building;
  building.startingMinimumTraps = minimum;
  building.trapsChoices = choices;
  for (const TrapCardContent& card : content.cards) {
    auto& data = assets.Settings<TrapCardData>("TrapCard_" + ToText(card.id));
    data.id = card.id;
    data.trapDisplayName = card.trapDisplayName;
    data.trapSprite = card.trapSprite;
    data.trapType = card.trapType;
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
