#include "app/scenes/LevelKit.h"

#include <memory>

#include "app/scenes/CharacterBody.h"
#include "app/scenes/HitFlash.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "game/combat/DistanceBasedAttack.h"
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
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Pitfray {

using Engine::GameObject;
using Engine::Vector3;

namespace {

// The parameters the enemy sets; its states are only poses, so one idle state serves.
std::shared_ptr<Engine::AnimatorController> EnemyController() {
  auto controller = std::make_shared<Engine::AnimatorController>("Enemy");
  controller->AddFloat("RunSpeed").AddBool("Run", true).AddBool("Attack").AddBool("Hit");
  controller->AddState("Idle", 1.0f, true);
  return controller;
}

std::vector<TweenTriggerData> Triggers(const std::vector<std::string>& ids, GameObject& target) {
  std::vector<TweenTriggerData> out;
  for (const std::string& id : ids) out.push_back({id, &target});
  return out;
}

// What tells the kinds apart at a glance besides colour and size: eyes that show where each
// faces, the shaman's hat and glowing staff, the minotaur's horns and axe.
void AddSilhouette(GameObject& visuals, const EnemyContent& c) {
  using K = Engine::MeshRenderer::MeshKind;
  const float r = c.radius, h = c.scale;
  const Engine::Color dark = c.color * 0.55f;
  for (float side : {-1.0f, 1.0f}) {
    Part(visuals, "Eye", K::Sphere, {side * r * 0.4f, h * 1.55f, r * 0.82f}, Vector3::one() * (r * 0.34f),
         Engine::Color(1, 1, 0.9f))
        .material = "Unlit";
    Part(visuals, "Pupil", K::Sphere, {side * r * 0.4f, h * 1.55f, r * 0.98f}, Vector3::one() * (r * 0.16f),
         Engine::Color(0.05f, 0.05f, 0.05f))
        .material = "Unlit";
  }
  switch (c.attack.kind) {
    case AttackContent::Kind::Distance:  // the grunt: a stubby club in its right hand
      Part(visuals, "Club", K::Capsule, {r * 1.05f, h * 0.9f, r * 0.3f}, {0.22f, 0.45f, 0.22f},
           Engine::Color(0.45f, 0.3f, 0.18f), {40, 0, 0});
      break;
    case AttackContent::Kind::Ranged:  // the shaman: a tall hat and a staff with a glowing orb
      Part(visuals, "HatBrim", K::Cylinder, {0, h * 2.0f, 0}, {r * 2.4f, 0.04f, r * 2.4f}, dark);
      Part(visuals, "Hat", K::Cylinder, {0, h * 2.3f, 0}, {r * 1.1f, 0.3f, r * 1.1f}, dark);
      Part(visuals, "HatTip", K::Sphere, {0, h * 2.62f, 0}, Vector3::one() * (r * 0.7f), dark);
      Part(visuals, "Staff", K::Cylinder, {r * 1.25f, h * 1.1f, 0}, {0.12f, h * 1.1f, 0.12f},
           Engine::Color(0.35f, 0.25f, 0.2f));
      Part(visuals, "Orb", K::Sphere, {r * 1.25f, h * 2.3f, 0}, Vector3::one() * 0.4f,
           Engine::Color(0.85f, 0.5f, 1.0f))
          .material = "Glow";
      break;
    case AttackContent::Kind::Minotaur:  // horns and a two-handed axe
      for (float side : {-1.0f, 1.0f})
        Part(visuals, "Horn", K::Capsule, {side * r * 0.75f, h * 1.95f, r * 0.1f}, {0.18f, 0.35f, 0.18f},
             Engine::Color(0.92f, 0.88f, 0.75f), {0, 0, -side * 55});
      Part(visuals, "AxeHandle", K::Cylinder, {r * 1.2f, h * 1.0f, r * 0.5f}, {0.14f, h * 0.75f, 0.14f},
           Engine::Color(0.3f, 0.2f, 0.12f), {35, 0, 0});
      Part(visuals, "AxeBlade", K::Box, {r * 1.2f, h * 1.6f, r * 1.0f}, {0.1f, 0.7f, 0.6f},
           Engine::Color(0.6f, 0.62f, 0.66f), {35, 0, 0});
      break;
  }
}

}  // namespace

LevelKit::LevelKit(const LevelContent& content, LevelAssets& assets) : _content(content), _assets(assets) {
  for (const auto& [name, effect] : content.effects) _effects.emplace(name, MakeEffect(effect));
  for (const auto& [name, projectile] : content.projectiles)
    _projectiles.emplace(name, MakeProjectile(projectile));
  _bar = MakeBar(content.hud.healthBar);
  _coin = MakeCoin(content.coin);
  for (const auto& [name, enemy] : content.enemies) _enemies.emplace(name, MakeEnemy(enemy));
  for (const LevelData& level : content.levels) {
    auto waves = std::make_shared<EnemyWaveDataList>();
    for (const WaveContent& w : level.waves) {
      auto wave = std::make_shared<EnemyWaveData>();
      wave->secondsBeforeNextWave.SetConstant(w.secondsBeforeNextWave);
      for (const SubWaveContent& s : w.subWaves) {
        WaveData sub;
        sub.spawnTimerFromStartOfWave = s.spawnTimerFromStartOfWave;
        sub.spawnInterval = s.spawnInterval;
        for (const SpawnStackContent& st : s.spawnStacks)
          sub.spawnStacks.push_back({_enemies.at(st.enemyTemplate), st.count});
        wave->waveDatas.push_back(std::move(sub));
      }
      waves->push_back(std::move(wave));
    }
    auto data = std::make_shared<SpawnWaveData>();
    data->enemyWaveData = std::move(waves);
    _levels.push_back(std::move(data));
  }
}

Engine::Template<VFXObject> LevelKit::MakeEffect(const EffectContent& c) const {
  return Engine::Template<VFXObject>::Make(c.name, [c](GameObject& root) {
    GameObject& visual = Child(root, "Visual");
    if (!c.clips.empty()) visual.AddComponent<Engine::TweenAnimation>(c.clips);
    auto& particles = visual.AddComponent<Engine::ParticleSystem>();
    particles.main.loop = false;
    particles.main.duration = c.particles.lifetime;
    particles.main.startLifetime = c.particles.lifetime;
    particles.main.startSpeed = c.particles.speed;
    particles.main.startSize = c.particles.size;
    particles.main.startColor = c.particles.color;
    particles.main.simulationSpace = Engine::ParticleSystem::SimulationSpace::World;
    particles.main.maxParticles = std::max(1, c.particles.count);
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

Engine::Template<Projectile> LevelKit::MakeProjectile(const ProjectileContent& c) {
  const int layer = _content.layers.enemyProjectile;
  DamageSystem* damage = &_assets.damageSystem;
  Engine::Template<VFXObject> impact = _effects.at(c.impactParticles);
  return Engine::Template<Projectile>::Make(c.name, [c, layer, damage, impact](GameObject& root) {
    root.layer = layer;
    auto& body = root.AddComponent<Engine::Rigidbody>();
    auto& trigger = root.AddComponent<Engine::SphereCollider>();
    trigger.radius = c.radius;
    trigger.isTrigger = true;
    auto& movement = root.AddComponent<MovementComponent>();
    movement.myRigidBody = &body;
    GameObject& visual = Child(root, "Visual");
    visual.transform().SetLocalScale(Vector3::one() * (c.radius * 2.0f));
    AddMesh(visual, Engine::MeshRenderer::MeshKind::Sphere, c.color);
    auto& projectile = root.AddComponent<Projectile>();
    projectile.movementComponent = &movement;
    projectile.visuals = &visual.transform();
    projectile.impactParticles = impact;
    projectile.damageSystem = damage;
  });
}

Engine::Template<CoinScript> LevelKit::MakeCoin(const CoinContent& c) {
  const int layer = _content.layers.coin;
  Engine::Variable<int>* coins = &_assets.coinGainThisRun;
  Engine::Template<VFXObject> sparkle = _effects.at(c.coinPickUpParticle);
  auto coin = Engine::Template<CoinScript>::Make("Coin", [c, layer, coins, sparkle](GameObject& root) {
    root.layer = layer;
    MovedTrigger(root, c.radius);
    GameObject& visual = Child(root, "Visual");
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
  _assets.coinSpawnerSystem.coinTemplate = coin;
  return coin;
}

Engine::Template<HealthBar> LevelKit::MakeBar(const HealthBarContent& c) {
  return Engine::Template<HealthBar>::Make("HealthBar", [c](GameObject& root) {
    Engine::RectTransform::Of(root).SetSizeDelta(c.size);
    auto& back = root.AddComponent<Engine::Image>();
    back.color = c.background;
    back.raycastTarget = false;
    auto& bar = root.AddComponent<HealthBar>();
    auto fill = [&root, &c](const char* name, Engine::Color color) -> Engine::Image& {
      GameObject& go = Child(root, name);
      Stretch(go, {-2 * c.fillMargin, -2 * c.fillMargin});
      auto& image = go.AddComponent<Engine::Image>();
      image.type = Engine::Image::Type::Filled;
      image.fillMethod = Engine::Image::FillMethod::Horizontal;
      image.color = color;
      image.raycastTarget = false;
      return image;
    };
    bar.delayFill = &fill("Trail", c.trail);
    bar.delayFill->SetFillAmount(0.0f);
    bar.fillImage = &fill("Fill", c.fill);
  });
}

Engine::Template<Enemy> LevelKit::MakeEnemy(const EnemyContent& c) {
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
    GameObject& visuals = Child(root, "Visuals");
    GameObject& model = Child(visuals, "Model");
    model.transform().SetLocalPosition({0, c.scale, 0});
    model.transform().SetLocalScale(Vector3(c.radius * 2.0f, c.scale, c.radius * 2.0f));
    AddMesh(model, Engine::MeshRenderer::MeshKind::Capsule, c.color);
    AddSilhouette(visuals, c);
    root.AddComponent<HitFlash>().model = &visuals.transform();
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
    enemy.hitParticle = w.hit;
    enemy.deathParticle = w.dead;
    enemy.movementComponent = &movement;
    enemy.healthComponent = &health;
    enemy.visuals = &visuals.transform();
    enemy.animator = &root.AddComponent<Engine::Animator>(w.controller);
    enemy.EnemyDeathEvent = w.death;
    enemy.myRigidBody = &body;
    enemy.navmeshAgent = &root.AddComponent<NavMeshAgent>();
    enemy.coinSpawnerSystem = w.coins;
    const AttackContent& a = c.attack;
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
        auto& attack = root.AddComponent<MinotaurAttack>();
        attack.axeParticles = w.axe;
        attack.weaponCollider = &sphere;
        attack.damage = a.damage;
        attack.knockbackForce = a.knockbackForce;
        attack.layermask = 1 << w.playerLayer;
        attack.damageSystem = w.damage;
        attack.impulseSource = &impulse;
        enemy.attackComponent = &attack;
        break;
      }
      case AttackContent::Kind::Ranged: {
        GameObject& source = Child(visuals, "AttackSource");
        source.transform().SetLocalPosition(a.attackSourceOffset);
        GameObject& charge = Child(visuals, "Charge");
        charge.transform().SetLocalPosition(a.attackSourceOffset);
        charge.transform().SetLocalScale(Vector3::one() * 0.4f);
        AddMesh(charge, Engine::MeshRenderer::MeshKind::Sphere, Engine::Color(0.9f, 0.7f, 1.0f));
        charge.SetActive(false);
        GameObject& burst = Child(visuals, "AttackBurst");
        burst.transform().SetLocalPosition(a.attackSourceOffset);
        auto& particles = burst.AddComponent<Engine::ParticleSystem>();
        particles.main.playOnAwake = false;
        particles.main.loop = false;
        particles.main.duration = 0.3f;
        particles.main.startLifetime = 0.3f;
        particles.main.startSize = 0.2f;
        particles.main.startColor = Engine::Color(0.8f, 0.5f, 1.0f);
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
