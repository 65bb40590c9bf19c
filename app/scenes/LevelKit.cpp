/*
 * Turns level content into spawnable templates and into the wave lists that refer to them. The
 * constructor does the work in order of dependence: effects, then projectiles, bars and the coin,
 * then enemies, then the levels' waves. Each Make method looks up what it needs from the kit and
 * hands a builder closure to Template::Make; the closure puts the components on a root object and
 * wires them to each other. The closures hold copies of the content and pointers to registry
 * objects, never the kit, so a template can still build after the kit is gone.
 */
#include "app/scenes/LevelKit.h"

#include <algorithm>
#include <memory>

#include "app/scenes/CharacterBody.h"
#include "app/scenes/CharacterModels.h"
#include "app/scenes/HitFeedback.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "game/combat/DistanceBasedAttack.h"
#include "game/combat/EnemyTelegraph.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/MinotaurAttack.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/NavMeshAgent.h"
#include "game/combat/RangedAttack.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "game/presentation/CharacterPose.h"
#include "game/presentation/ShadowCaster.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Pitfray {

using Engine::GameObject;
using Engine::Vector3;

namespace {

// What hurts the player is warm: the enemies' warnings all take this.
constexpr Engine::Color kDangerColor{1.0f, 0.32f, 0.12f};

// The parameters the enemy sets; its states are only poses, so one idle state serves.
std::shared_ptr<Engine::AnimatorController> EnemyController() {
  // MakeEnemy asks for one controller per enemy template and keeps it in its Wiring, so the spawns
  // of that template share it while each has its own Animator.
  auto controller = std::make_shared<Engine::AnimatorController>("Enemy");
  controller->AddFloat("RunSpeed").AddBool("Run", true).AddBool("Attack").AddBool("Hit");
  controller->AddState("Idle", 1.0f, true);
  return controller;
}

// Pairs each id with the same target, in the order given; an empty list gives no triggers. Only
// the target's address is stored, so the target has to live as long as the component that gets the
// list. In MakeEffect it is a child of the same root.
std::vector<TweenTriggerData> Triggers(const std::vector<std::string>& ids, GameObject& target) {
  std::vector<TweenTriggerData> out;
  for (const std::string& id : ids) out.push_back({id, &target});
  return out;
}

}  // namespace

// The order of the steps matters, because the Make methods find earlier templates with at(), which
// throws std::out_of_range for a name not there yet. A name misspelt in the content ends the
// construction the same way, before anything spawns.
LevelKit::LevelKit(const LevelContent& content, LevelAssets& assets) : _content(content), _assets(assets) {
  // Effects come first: projectiles take their impact from this map, the coin its sparkle, and
  // enemies their hit, death and axe effects.
  for (const auto& [name, effect] : content.effects) _effects.emplace(name, MakeEffect(effect));
  for (const auto& [name, projectile] : content.projectiles)
    _projectiles.emplace(name, MakeProjectile(projectile));
  // The same content makes both bars; they differ in fill colour and in whether they hide when
  // full. MakeEnemy copies _bar into its wiring, so it must be set before the enemies are made.
  _bar = MakeBar(content.hud.healthBar, content.hud.healthBar.fill, true);
  _heroBar = MakeBar(content.hud.healthBar, content.hud.healthBar.heroFill, false);
  _coin = MakeCoin(content.coin);
  for (const auto& [name, enemy] : content.enemies) _enemies.emplace(name, MakeEnemy(enemy));
  // The nesting follows the content: a level holds waves, a wave holds sub-waves with their own
  // start time and interval, and a sub-wave holds stacks of an enemy template and a count.
  for (const LevelData& level : content.levels) {
    auto waves = std::make_shared<EnemyWaveDataList>();
    for (const WaveContent& w : level.waves) {
      auto wave = std::make_shared<EnemyWaveData>();
      wave->secondsBeforeNextWave.SetConstant(w.secondsBeforeNextWave);
      for (const SubWaveContent& s : w.subWaves) {
        WaveData sub;
        sub.spawnTimerFromStartOfWave = s.spawnTimerFromStartOfWave;
        sub.spawnInterval = s.spawnInterval;
        // A stack's enemy must be a key of content.enemies, or at() throws.
        for (const SpawnStackContent& st : s.spawnStacks)
          sub.spawnStacks.push_back({_enemies.at(st.enemyTemplate), st.count});
        wave->waveDatas.push_back(std::move(sub));
      }
      waves->push_back(std::move(wave));
    }
    // Levels are appended in content order, so _levels[i] belongs to content.levels[i].
    // PrepareLevelAssets relies on that when it numbers the spawn location lists by the same
    // index.
    auto data = std::make_shared<SpawnWaveData>();
    data->enemyWaveData = std::move(waves);
    _levels.push_back(std::move(data));
  }
}

// Builds a one-shot burst on a "Visual" child, with the VFXObject on the root. The trigger lists
// point at the child, since that is where the tween clips sit.
Engine::Template<VFXObject> LevelKit::MakeEffect(const EffectContent& c) const {
  return Engine::Template<VFXObject>::Make(c.name, [c](GameObject& root) {
    GameObject& visual = Child(root, "Visual");
    if (!c.clips.empty()) visual.AddComponent<Engine::TweenAnimation>(c.clips);
    auto& particles = visual.AddComponent<Engine::ParticleSystem>();
    particles.main.loop = false;
    // Duration and particle lifetime are the same number and the burst comes at time zero, so with
    // a lifetime of 0.5 the particles end together with the system, at 0.5 seconds.
    particles.main.duration = c.particles.lifetime;
    particles.main.startLifetime = c.particles.lifetime;
    particles.main.startSpeed = c.particles.speed;
    particles.main.startSize = c.particles.size;
    particles.main.startColor = c.particles.color;
    particles.main.simulationSpace = Engine::ParticleSystem::SimulationSpace::World;
    // The cap follows the burst, so a count of 12 fits in full. A count of 0 still gets a cap of
    // 1, while the burst below stays empty.
    particles.main.maxParticles = std::max(1, c.particles.count);
    // With no steady rate, the burst is the only source of particles.
    particles.emission.rateOverTime = 0.0f;
    particles.emission.bursts = {Engine::ParticleBurst(0.0f, c.particles.count)};
    particles.shape.shapeType = Engine::ParticleSystem::ShapeType::Sphere;
    particles.shape.radius = 0.2f;
    if (!c.particles.sprite.empty())
      visual.AddComponent<Engine::ParticleSystemRenderer>().sprite = c.particles.sprite;
    auto& vfx = root.AddComponent<VFXObject>();
    vfx.autoRemove = c.autoRemove;
    vfx.autoRemoveDelay = c.autoRemoveDelay;
    vfx.destroy = c.destroy;
    vfx.removeEffectDuration = c.removeEffectDuration;
    vfx.activateEffectsData = Triggers(c.activate, visual);
    vfx.removeEffectsData = Triggers(c.remove, visual);
    vfx.spreadEffectsData = Triggers(c.spread, visual);
  });
}

// The layer, the damage system and the impact effect are fetched here, outside the closure, so
// that it need not capture the kit. The impact effect must already be in _effects.
Engine::Template<Projectile> LevelKit::MakeProjectile(const ProjectileContent& c) {
  const int layer = _content.layers.enemyProjectile;
  DamageSystem* damage = &_assets.damageSystem;
  Engine::Template<VFXObject> impact = _effects.at(c.impactParticles);
  return Engine::Template<Projectile>::Make(c.name, [c, layer, damage, impact](GameObject& root) {
    root.layer = layer;
    auto& body = root.AddComponent<Engine::Rigidbody>();
    auto& trigger = root.AddComponent<Engine::SphereCollider>();
    trigger.radius = c.radius;
    // A trigger reports what it overlaps without pushing it, so the shot does not shove what it
    // hits by contact.
    trigger.isTrigger = true;
    auto& movement = root.AddComponent<MovementComponent>();
    movement.myRigidBody = &body;
    GameObject& visual = Child(root, "Visual");
    // Scaled to the trigger's diameter: a radius of 0.25 gives 0.5. Only the visual child is
    // scaled, so the root's collider radius stays as the content has it.
    visual.transform().SetLocalScale(Vector3::one() * (c.radius * 2.0f));
    AddMesh(visual, Engine::MeshRenderer::MeshKind::Sphere, c.color).material = "Glow";  // a hot shot
    auto& projectile = root.AddComponent<Projectile>();
    projectile.movementComponent = &movement;
    projectile.visuals = &visual.transform();
    projectile.impactParticles = impact;
    projectile.damageSystem = damage;
  });
}

// Besides returning the template, this changes a shared setting: see the assignment after the
// closure.
Engine::Template<CoinScript> LevelKit::MakeCoin(const CoinContent& c) {
  const int layer = _content.layers.coin;
  Engine::Variable<int>* coins = &_assets.coinGainThisRun;
  Engine::Template<VFXObject> sparkle = _effects.at(c.coinPickUpParticle);
  auto coin = Engine::Template<CoinScript>::Make("Coin", [c, layer, coins, sparkle](GameObject& root) {
    root.layer = layer;
    MovedTrigger(root, c.radius);
    GameObject& visual = Child(root, "Visual");
    // The scale applies before the rotation, so the cylinder is first flattened along its own axis
    // to 0.1 and then tipped by 90 degrees, which stands the disc on its edge.
    visual.transform().SetLocalScale({c.radius * 2.0f, 0.1f, c.radius * 2.0f});
    visual.transform().SetLocalEulerAngles({90, 0, 0});
    AddMesh(visual, Engine::MeshRenderer::MeshKind::Cylinder, c.color).material = "Glow";  // gold that shines
    auto& script = root.AddComponent<CoinScript>();
    script.playerTag = c.playerTag;
    script.playerCoinThisRun = coins;
    script.coinPickUpParticle = sparkle;
    script.height = c.height;
    script.timeToMaxHeight = c.timeToMaxHeight;
    script.bounciness = c.bounciness;
    script.lerpSpeed = c.lerpSpeed;
  });
  // The coin spawner is a registry object that the enemies also get a pointer to, so this is how
  // their drops come to use this coin. Making another kit replaces the template for everyone who
  // shares the spawner.
  _assets.coinSpawnerSystem.coinTemplate = coin;
  return coin;
}

// Static, and given its colour and hiding as arguments, so one method serves both the enemies' and
// the hero's bar.
Engine::Template<HealthBar> LevelKit::MakeBar(const HealthBarContent& c, Engine::Color fillColor,
                                              bool hideWhenFull) {
  return Engine::Template<HealthBar>::Make(hideWhenFull ? "HealthBar" : "HeroHealthBar", [c, fillColor, hideWhenFull](GameObject& root) {
    Engine::RectTransform::Of(root).SetSizeDelta(c.size);
    auto& back = root.AddComponent<Engine::Image>();
    back.color = c.background;
    back.raycastTarget = false;
    auto& bar = root.AddComponent<HealthBar>();
    // This helper captures by reference, which is sound only because it is called within the
    // builder and kept nowhere. It returns the new image so that the bar can be wired to it.
    auto fill = [&root, &c](const char* name, Engine::Color color) -> Engine::Image& {
      GameObject& go = Child(root, name);
      // The margin is taken off both sides, hence the factor of 2: a margin of 3 makes the fill 6
      // smaller than the bar in each direction.
      Stretch(go, {-2 * c.fillMargin, -2 * c.fillMargin});
      auto& image = go.AddComponent<Engine::Image>();
      image.type = Engine::Image::Type::Filled;
      image.fillMethod = Engine::Image::FillMethod::Horizontal;
      image.color = color;
      image.raycastTarget = false;
      return image;
    };
    // The trail is made before the fill, which makes it the earlier sibling; swapping the two
    // would change which one lies over the other.
    bar.delayFill = &fill("Trail", c.trail);
    bar.delayFill->SetFillAmount(0.0f);
    bar.fillImage = &fill("Fill", fillColor);
    // Only a bar that hides gets a CanvasGroup; for the hero's bar the pointer keeps its default.
    if (hideWhenFull) bar.hideWhenFull = &root.AddComponent<Engine::CanvasGroup>();
  });
}

// Looks up the templates this enemy needs, then builds body, model, enemy, pose, telegraph and one
// attack. Components are wired by address to others on the same root or its children, so each must
// be added before the line that points at it.
Engine::Template<Enemy> LevelKit::MakeEnemy(const EnemyContent& c) {
  // What the builder needs from the kit and the registry, gathered so that it can be captured by
  // value in place of the kit.
  struct Wiring {
    int enemyLayer, playerLayer;
    DamageSystem* damage;
    Engine::GameEvent* death;
    const CoinSpawnerSystem* coins;
    Engine::Template<VFXObject> hit, dead, axe;
    Engine::Template<Projectile> projectile;
    Engine::Template<HealthBar> bar;
    std::shared_ptr<Engine::AnimatorController> controller;
  };
  // Filled by position, so this list must follow the order of the fields. Swapping the two layers,
  // or two of the effects, would still compile. The axe effect is looked up only for the Minotaur
  // kind and the projectile only for the Ranged kind; other enemies get an empty template and may
  // leave those names out of the content without at() throwing.
  Wiring w{_content.layers.enemy,
           _content.layers.player,
           &_assets.damageSystem,
           &_assets.enemyDeath,
           &_assets.coinSpawnerSystem,
           _effects.at(c.hitParticle),
           _effects.at(c.deathParticle),
           c.attack.kind == AttackContent::Kind::Minotaur ? _effects.at(c.attack.axeParticles)
                                                          : Engine::Template<VFXObject>(),
           c.attack.kind == AttackContent::Kind::Ranged ? _projectiles.at(c.attack.projectileTemplate)
                                                        : Engine::Template<Projectile>(),
           _bar,
           EnemyController()};
  return Engine::Template<Enemy>::Make(c.name, [c, w](GameObject& root) {
    root.tag = "Enemy";
    root.layer = w.enemyLayer;
    CharacterBody character =
        AddCharacterBody(root, {c.radius, c.health, c.invincibilityDuration, c.healthBarOffset}, w.bar);
    Engine::Rigidbody& body = character.body;
    MovementComponent& movement = character.movement;
    HealthComponent& health = character.health;
    health.hurtSound = c.hitSound;
    GameObject& visuals = Child(root, "Visuals");
    const CharacterRig rig = BuildEnemyModel(visuals, c);
    // The rig squashes, not the visuals: the swing's reach and the shot's source hang from those.
    root.AddComponent<HitFeedback>().model = rig.root;
    // A blob under every enemy; spawned after the shadows took their list, it joins them.
    auto& shadow = root.AddComponent<ShadowCaster>();
    // Scales with the body: a radius of 0.5 gives a shadow of 1.7.
    shadow.shadowSize = c.radius * 3.4f;
    shadow.joinActiveShadows = true;
    auto& enemy = root.AddComponent<Enemy>();
    enemy.maxMoveSpeed = c.maxMoveSpeed;
    enemy.acceleration = c.acceleration;
    enemy.attackStartRange = c.attackStartRange;
    enemy.attackLogic = c.attackLogic;
    enemy.knockbackReductionMult = c.knockbackReductionMult;
    enemy.trackTarget = c.trackTarget;
    enemy.attackDuration = c.attackDuration;
    enemy.attackHitDelay = c.attackHitDelay;
    enemy.attackCooldown = c.attackCooldown;
    enemy.dropData = c.dropData;
    enemy.deathSound = c.deathSound;
    enemy.hitParticle = w.hit;
    enemy.deathParticle = w.dead;
    enemy.movementComponent = &movement;
    enemy.healthComponent = &health;
    enemy.visuals = &visuals.transform();
    auto& animator = root.AddComponent<Engine::Animator>(w.controller);
    animator.updateMode = Engine::Animator::UpdateMode::Presentation;  // it only poses the model
    enemy.animator = &animator;
    auto& pose = root.AddComponent<CharacterPose>();
    pose.animator = &animator;
    PoseRig(pose, rig);
    // The names are copied from the enemy, not written out again, so the pose reads the same
    // parameters the enemy sets.
    pose.speedParam = enemy.runSpeedParam;
    pose.attackParam = enemy.attackParam;
    pose.hitParam = enemy.hitParam;
    pose.windUpSeconds = c.attackHitDelay;
    // The strike takes the time left after the hit, held between 0.1 and 0.35 seconds. A duration
    // of 1.0 with a hit at 0.4 leaves 0.6, cut to 0.35; a duration of 0.5 with a hit at 0.45
    // leaves 0.05, raised to 0.1. A hit set later than the duration gives a negative rest, which
    // also becomes 0.1.
    pose.strikeSeconds = std::min(0.35f, std::max(0.1f, c.attackDuration - c.attackHitDelay));
    auto& telegraph = root.AddComponent<EnemyTelegraph>();
    telegraph.enemy = &enemy;
    enemy.EnemyDeathEvent = w.death;
    enemy.myRigidBody = &body;
    enemy.navmeshAgent = &root.AddComponent<NavMeshAgent>();
    enemy.coinSpawnerSystem = w.coins;
    const AttackContent& a = c.attack;
    // Each case adds its own attack component and must store it in enemy.attackComponent. There is
    // no default, so a new kind needs a case here, and a lookup in the wiring if it uses a
    // template.
    switch (a.kind) {
      case AttackContent::Kind::Distance: {
        auto& attack = root.AddComponent<DistanceBasedAttack>();
        attack.damage = a.damage;
        attack.attackHitRange = a.attackHitRange;
        attack.damageSystem = w.damage;
        enemy.attackComponent = &attack;
        break;
      }
      case AttackContent::Kind::Minotaur: {
        // The axe is carried by the visuals, so it swings where the minotaur faces.
        GameObject& axe = Child(visuals, "Axe");
        axe.transform().SetLocalPosition(a.weaponOffset);
        auto& sphere = axe.AddComponent<Engine::SphereCollider>();
        sphere.radius = a.weaponRadius;
        sphere.isTrigger = true;
        auto& impulse = root.AddComponent<Engine::ImpulseSource>();
        impulse.impulseDefinition = a.impulse;
        pose.bothArmsAttack = true;
        // Where the swing will land, on the floor: its reach as a ring, filling as it comes.
        GameObject& marker = Child(visuals, "SwingMarker");
        // The marker shares the weapon's x and z but not its height. It lies 0.06 above the
        // visuals' origin, enough to keep it from coinciding with a floor at that level.
        marker.transform().SetLocalPosition({a.weaponOffset.x, 0.06f, a.weaponOffset.z});
        marker.transform().SetLocalRotation(Engine::Quaternion::Euler(90, 0, 0));
        auto& ring = marker.AddComponent<Engine::SpriteRenderer>();
        ring.sprite = "Ring";
        ring.color = kDangerColor;
        // Sprites are sized by diameter and the collider by radius: a weapon radius of 1.5 gives a
        // ring 3 across, the true reach of the swing.
        ring.size = Engine::Vector2::one() * (2 * a.weaponRadius);
        ring.sortingOrder = 1;
        // As a child of the marker the disc inherits its place and flat rotation, so the telegraph
        // can scale it alone while the ring keeps its full size.
        GameObject& fill = Child(marker, "Fill");
        auto& disc = fill.AddComponent<Engine::SpriteRenderer>();
        disc.sprite = "Circle";
        disc.color = Engine::Color(kDangerColor.r, kDangerColor.g, kDangerColor.b, 0.38f);
        disc.size = Engine::Vector2::one() * (2 * a.weaponRadius);
        telegraph.marker = &marker.transform();
        telegraph.markerFill = &fill.transform();
        auto& attack = root.AddComponent<MinotaurAttack>();
        attack.axeParticles = w.axe;
        attack.weaponCollider = &sphere;
        attack.damage = a.damage;
        attack.knockbackForce = a.knockbackForce;
        // A mask has one bit per layer, so layer 8 becomes 256. Passing the layer number itself
        // would select other layers.
        attack.layermask = 1 << w.playerLayer;
        attack.damageSystem = w.damage;
        attack.impulseSource = &impulse;
        enemy.attackComponent = &attack;
        break;
      }
      case AttackContent::Kind::Ranged: {
        GameObject& source = Child(visuals, "AttackSource");
        // The source, the charge and the burst share one offset under the visuals, so they turn
        // with the enemy and stay together.
        source.transform().SetLocalPosition(a.attackSourceOffset);
        GameObject& charge = Child(visuals, "Charge");
        charge.transform().SetLocalPosition(a.attackSourceOffset);
        charge.transform().SetLocalScale(Vector3::one() * 0.45f);
        AddMesh(charge, Engine::MeshRenderer::MeshKind::Sphere, Engine::Color(1.0f, 0.6f, 0.15f)).material = "Glow";
        // Starts switched off; RangedAttack gets the object itself as its chargeParticles.
        charge.SetActive(false);
        // The shot's line, from the hand to the target, drawn for its wind-up.
        GameObject& aim = Child(root, "AimLine");
        auto& line = aim.AddComponent<Engine::LineRenderer>();
        // The points are world positions, so the line's end can stay on a target while the enemy
        // it hangs from moves or turns.
        line.useWorldSpace = true;
        line.SetPositionCount(2);
        line.SetColor(Engine::Color(kDangerColor.r, kDangerColor.g, kDangerColor.b, 0.8f));
        telegraph.aimLine = &line;
        telegraph.aimFrom = &source.transform();
        GameObject& burst = Child(visuals, "AttackBurst");
        burst.transform().SetLocalPosition(a.attackSourceOffset);
        auto& particles = burst.AddComponent<Engine::ParticleSystem>();
        // The burst must wait for a shot; left to play on awake, it would go off as the enemy
        // spawns.
        particles.main.playOnAwake = false;
        particles.main.loop = false;
        particles.main.duration = 0.3f;
        particles.main.startLifetime = 0.3f;
        particles.main.startSize = 0.2f;
        particles.main.startColor = Engine::Color(1.0f, 0.55f, 0.15f);
        particles.emission.rateOverTime = 0.0f;
        particles.emission.bursts = {Engine::ParticleBurst(0.0f, 10)};
        auto& attack = root.AddComponent<RangedAttack>();
        attack.damage = a.damage;
        attack.projectileSpeed = a.projectileSpeed;
        attack.knockback = a.knockback;
        attack.projectileTemplate = w.projectile;
        attack.chargeParticles = &charge;
        attack.attackParticles = &particles;
        attack.attackSource = &source.transform();
        enemy.attackComponent = &attack;
        break;
      }
    }
  });
}

}  // namespace Pitfray
