/*
 * Builds the templates for the traps, the barrel that an exploding barrel trap brings, and the
 * marker of a build point. TrapTemplate picks the trap by name, and each builder returns a recipe
 * that assembles an instance from child objects, meshes, colliders and behaviours. Recipes hold
 * their own copies of the content and settings, so they can run after the builder has returned.
 * Inside an instance the parts are joined by plain pointers, set up as soon as both ends exist.
 * The barrel trap is nested: its base holds the barrel's template and an animator whose states
 * have the behaviours attached.
 */
#include "app/scenes/TrapModels.h"

#include "app/scenes/SceneKit.h"
#include "app/scenes/TrapAnimatorControllers.h"
#include "app/scenes/TrapParticles.h"
#include "game/audio/LoopingSound.h"
#include "game/audio/SoundNames.h"
#include "game/combat/CollisionChecker.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/TriggerChecker.h"
#include "game/traps/ExplodingBarrel.h"
#include "game/traps/ExplodingBarrelTrapBehaviour.h"
#include "game/traps/FirePitTrapBehaviour.h"
#include "game/traps/InstantiateBarrelState.h"
#include "game/traps/SpinnerTrapBehaviour.h"
#include "game/traps/TrapBuildVisual.h"
#include "game/traps/TurnOnVisualBarrelState.h"
#include "game/presentation/FirePitGlow.h"
#include "platform/anim/Animator.h"
#include "platform/camera/ImpulseSource.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenAnimation.h"

namespace Pitfray {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

using Mesh = MeshRenderer::MeshKind;

// A red barrel with dark hoops, a lid and a warning stripe.
void BarrelModel(GameObject& parent, float radius, const TrapLookContent& look) {
  // Widths follow the diameter, so a radius of 0.4 gives 0.8, while the heights are fixed: a wider
  // barrel gets no taller.
  const float d = 2 * radius;
  Part(parent, "Model", Mesh::Cylinder, {0, 0.45f, 0}, {d, 0.45f, d}, look.barrel);
  for (float y : {0.18f, 0.72f})
    Part(parent, "Hoop", Mesh::Cylinder, {0, y, 0}, {d * 1.05f, 0.04f, d * 1.05f}, Shade(look.metal, 0.4f));
  // Slightly wider than the body, because two surfaces at the same distance would flicker through
  // each other; the hoops stand out further still.
  Part(parent, "Stripe", Mesh::Cylinder, {0, 0.45f, 0}, {d * 1.02f, 0.08f, d * 1.02f}, Color(1.0f, 0.8f, 0.15f))
      .material = "Glow";
  Part(parent, "Lid", Mesh::Cylinder, {0, 0.91f, 0}, {d * 0.9f, 0.02f, d * 0.9f}, Shade(look.barrel, 0.7f));
  Part(parent, "Plug", Mesh::Cylinder, {radius * 0.45f, 0.94f, 0}, {0.14f, 0.04f, 0.14f}, Shade(look.metal, 0.5f));
}

Engine::Template<GameObject> SpinnerTemplate(const TrapsContent& c, const TrapSettings& s) {
  // The recipe captures by value and runs later, when an instance is made, so it needs copies and
  // not references into `c`. `s` is a reference here too, but capturing it copies the whole
  // settings struct; what its pointers lead to must still outlive the template.
  const SpinnerContent spinner = c.spinner;
  const TrapLookContent look = c.look;
  const std::string armTag = c.tags.knockbackTraps;
  // Made once, outside the recipe, so the spinners of this template are all given the same effect
  // template.
  auto hit = PooledBurstTemplate("SpinnerHitFX", c.effects.spinnerHit);
  return Engine::Template<GameObject>::Make("Spinner", [=](GameObject& root) {
    auto& trap = root.AddComponent<SpinnerTrapBehaviour>();
    trap.trapRotationSpeed = spinner.trapRotationSpeed;
    trap.enemySettings = s.spinnerEnemy;
    trap.playerSettings = s.spinnerPlayer;
    trap.damageSystem = s.damageSystem;
    trap.spinnerHitParticle = hit;
    // It whirrs as long as it stands.
    auto& whirr = root.AddComponent<LoopingSound>();
    whirr.sound = SoundNames::SPINNER_WHIRR;
    Part(root, "Base", Mesh::Cylinder, {0, 0.2f, 0}, {0.9f, 0.4f, 0.9f}, look.metal);

    // The arm hangs from a pivot of its own: turning the pivot swings the arm and leaves the base
    // and the gears, which are children of the root, where they are.
    GameObject& pivot = Child(root, "Pivot");
    pivot.transform().SetLocalPosition({0, 0.5f, 0});
    trap.pivotTransform = &pivot.transform();
    GameObject& arm = Child(pivot, "Arm");
    arm.tag = armTag;  // barrels hit by the arm are pushed, not lit
    auto& box = arm.AddComponent<Engine::BoxCollider>();
    // The box is much taller than the blade that shows, 1 against 0.2. Centred on the pivot's
    // height of 0.5, it reaches from the floor to 1, so low bodies are hit as well.
    box.size = {spinner.armLength, 1.0f, spinner.armWidth};
    box.movedByCode = true;
    trap.collisionChecker.push_back(&arm.AddComponent<CollisionChecker>());
    Part(arm, "Blade", Mesh::Box, {}, {spinner.armLength, 0.2f, spinner.armWidth}, look.accent);

    for (int i = 0; i < spinner.gears; ++i) {
      // Spreads the gears evenly round the base: four of them stand at 0, 90, 180 and 270 degrees.
      // Turning the offset about the y axis keeps each at height 0.45 and 0.55 from the middle.
      // With no gears the loop doesn't run, so there is no division by zero.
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
    // A layer mask has one bit for each layer: layer 8 gives 1 << 8 = 256. The pit's mask
    // therefore matches the layer that BarrelTemplate puts its barrels on, and no other.
    trap.collidableTrapMask = 1 << trapLayer;
    trap.damageSystem = s.damageSystem;
    Part(root, "Pit", Mesh::Box, {0, 0.02f, 0}, {pit.size.x, 0.04f, pit.size.y}, look.pit);
    // An iron frame round a bed of coals that glows whatever the phase: the danger zone reads
    // at a glance, and how bright it glows says what comes next.
    for (float side : {-1.0f, 1.0f}) {
      // Each bar is centred at 0.47 of the pit's size and is 0.08 of it wide, so it covers 0.43 to
      // 0.51 and hides the pit's edge at 0.5. On a pit 2 wide that is 0.86 to 1.02 from the
      // middle.
      Part(root, "Frame", Mesh::Box, {side * pit.size.x * 0.47f, 0.07f, 0}, {pit.size.x * 0.08f, 0.14f, pit.size.y},
           Shade(look.metal, 0.55f));
      Part(root, "Frame", Mesh::Box, {0, 0.07f, side * pit.size.y * 0.47f}, {pit.size.x, 0.14f, pit.size.y * 0.08f},
           Shade(look.metal, 0.55f));
    }
    // The bed reaches 0.41 of the size to each side, which leaves a thin dark gap before the
    // frame. Its top is at 0.05, just above the pit's top at 0.04, so the pit doesn't cover it.
    auto& coals =
        Part(root, "Coals", Mesh::Box, {0, 0.03f, 0}, {pit.size.x * 0.82f, 0.04f, pit.size.y * 0.82f}, look.coals);
    coals.material = "Glow";
    // The lumps run across the width from -0.28 to 0.28 of it in steps of 0.14, and alternate
    // between -0.16 and 0.18 of the depth, which gives a zigzag.
    for (int i = 0; i < 5; ++i)  // a few lumps, so it reads as coals, not a plate
      Part(root, "Coal", Mesh::Sphere,
           {pit.size.x * (-0.28f + 0.14f * static_cast<float>(i)), 0.06f, pit.size.y * (i % 2 ? 0.18f : -0.16f)},
           {0.4f, 0.14f, 0.34f}, Shade(look.pit, 0.6f));
    GameObject& lightObject = Child(root, "FloorLight");
    lightObject.transform().SetLocalPosition({0, 0.02f, 0});
    // Sprites stand upright by default; a quarter turn about x lays them flat on the floor.
    lightObject.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto& floorLight = lightObject.AddComponent<Engine::SpriteRenderer>();
    floorLight.sprite = "Glow";
    floorLight.material = "Sprite-Additive";
    // With an alpha of 0 the light starts invisible. FirePitGlow is handed the renderer below.
    floorLight.color = Color(1.0f, 0.5f, 0.15f, 0.0f);
    floorLight.size = {pit.size.x * 2.8f, pit.size.y * 2.8f};
    GameObject& rimObject = Child(root, "WarningRim");
    rimObject.transform().SetLocalPosition({0, 0.05f, 0});
    rimObject.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto& rim = rimObject.AddComponent<Engine::SpriteRenderer>();
    rim.sprite = "Ring";
    rim.color = Color(1.0f, 0.75f, 0.2f, 0.9f);
    rim.size = {pit.size.x * 1.45f, pit.size.y * 1.45f};
    rim.sortingOrder = 1;

    // The trigger covers the whole pit, frame included, and is centred on the floor, so it reaches
    // 0.5 above it. The checker sits on the same object as the collider it reports on.
    GameObject& volume = Child(root, "Volume");
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {pit.size.x, 1.0f, pit.size.y};
    trap.triggerCheckers.push_back(&volume.AddComponent<TriggerChecker>());

    auto particles = [&](const char* name, const TrapEffectContent& e) {
      GameObject& go = Child(root, name);
      auto& p = go.AddComponent<Engine::ParticleSystem>();
      // Called first, so that the settings below win over what it sets.
      SetUpParticles(p, e, true);
      // Neither system starts by itself when the pit is made; the trap holds the pointers to play
      // them.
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
    // Added after the coals, the lights and both particle systems, since it needs pointers to them
    // all. It gets the same two systems as the trap, and no pointer to the trap itself.
    auto& glow = root.AddComponent<FirePitGlow>();
    glow.flames = trap.fireParticle;
    glow.warning = trap.preBurstParticle;
    glow.coals = &coals;
    glow.floorLight = &floorLight;
    glow.rim = &rim;
  });
}

Engine::Template<ExplodingBarrel> BarrelTemplate(const TrapsContent& c, const TrapSettings& s) {
  const ExplodingBarrelContent b = c.explodingBarrel;
  const TrapLookContent look = c.look;
  const std::string weaponTag = c.tags.weapon;
  // There are two explosions, a plain one and one for the fire pit, which leave the same scorch.
  auto boom = ExplosionTemplate("BarrelExplosionFX", c.effects.explosion, c.effects.scorch);
  auto fireBoom = ExplosionTemplate("BarrelFireExplosionFX", c.effects.fireExplosion, c.effects.scorch);
  return Engine::Template<ExplodingBarrel>::Make("Barrel", [=](GameObject& root) {
    // The tag is read each time a barrel is made, not when the template is built, so its value has
    // to be set by then.
    root.tag = s.moveableTrapsTag->Value();  // walls bounce it, blasts set it off
    root.layer = b.barrelLayer;
    auto& body = root.AddComponent<Engine::Rigidbody>();
    // Without this the round collider would let the barrel roll and tip over; frozen, it slides
    // upright.
    body.SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    body.SetDrag(2.0f);  // shoved by bodies, it comes to rest
    root.AddComponent<Engine::SphereCollider>().radius = b.barrelRadius;
    auto& movement = root.AddComponent<MovementComponent>();
    movement.myRigidBody = &body;
    auto& impulse = root.AddComponent<Engine::ImpulseSource>();
    impulse.impulseDefinition = b.explosionShake;

    GameObject& touch = Child(root, "Touch");
    auto& volume = touch.AddComponent<Engine::SphereCollider>();
    volume.isTrigger = true;
    // The trigger reaches 0.15 beyond the solid sphere, so a radius of 0.4 gives 0.55. Solid
    // bodies stop at each other's surface, and a trigger of the same size might not overlap them
    // at all.
    volume.radius = b.barrelRadius + 0.15f;
    BarrelModel(root, b.barrelRadius, look);

    GameObject& marker = Child(root, "BlastRadius");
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
    // The checker goes on the child that has the trigger sphere, not on the root with the solid
    // one.
    barrel.barrelCollider = &touch.AddComponent<TriggerChecker>();
    barrel.blastRadiusSprite = &ring;
    barrel.damageSystem = s.damageSystem;
    barrel.movementComponent = &movement;
  });
}

Engine::Template<GameObject> BarrelBaseTemplate(const TrapsContent& c, const TrapSettings& s) {
  const ExplodingBarrelContent b = c.explodingBarrel;
  const TrapLookContent look = c.look;
  auto barrel = BarrelTemplate(c, s);
  // Built once and shared by the bases of this template. "Spawn" is the trigger that has to be set
  // on the animator to start the rise over.
  auto controller = BarrelBaseController(b.spawnRiseSeconds, "Spawn");
  return Engine::Template<GameObject>::Make("ExplodingBarrel", [=](GameObject& root) {
    auto& base = root.AddComponent<ExplodingBarrelTrapBehaviour>();
    base.enemySettings = s.barrelEnemy;
    base.playerSettings = s.barrelPlayer;
    base.barrelTemplate = barrel;
    // A hatch in the floor with a hazard ring: it reads as the barrel's place, empty or not.
    Part(root, "Base", Mesh::Cylinder, {0, 0.03f, 0}, {1.3f, 0.03f, 1.3f}, Shade(look.metal, 0.45f));
    Part(root, "Hatch", Mesh::Cylinder, {0, 0.05f, 0}, {0.9f, 0.02f, 0.9f}, Shade(look.metal, 0.3f));
    GameObject& hazard = Child(root, "Hazard");
    hazard.transform().SetLocalPosition({0, 0.08f, 0});
    hazard.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    auto& ring = hazard.AddComponent<Engine::SpriteRenderer>();
    ring.sprite = "Ring";
    ring.color = Color(1.0f, 0.72f, 0.1f, 0.9f);
    ring.size = {1.35f, 1.35f};
    GameObject& visual = Child(root, "VisualBarrel");
    BarrelModel(visual, b.barrelRadius, look);
    base.visualBarrel = &visual;
    // This barrel is a model only, with no body or collider, and stays hidden until it is switched
    // on; the real one comes from `barrelTemplate`.
    base.visualBarrel->SetActive(false);
    GameObject& hole = Child(root, "Hole");
    auto& holeCollider = hole.AddComponent<Engine::SphereCollider>();
    holeCollider.radius = b.barrelRadius;
    // A solid sphere of the barrel's size that blocks nothing until it is enabled.
    holeCollider.SetEnabled(false);
    base.holeCollider = &holeCollider;
    auto& animator = root.AddComponent<Engine::Animator>(controller);
    // The names must match the states that BarrelBaseController adds, so rename a state in both
    // places.
    animator.AddBehaviour<TurnOnVisualBarrelState>("Rise");
    animator.AddBehaviour<InstantiateBarrelState>("Holding");
    base.trapAnimator = &animator;
  });
}

}  // namespace

Engine::Template<GameObject> TrapTemplate(const std::string& name, const TrapsContent& c,
                                          const TrapSettings& s) {
  if (name == "Spinner") return SpinnerTemplate(c, s);
  if (name == "FirePit") return FirePitTemplate(c, s);
  // Every name other than the two above gives the exploding barrel, so a new kind of trap needs
  // its own line before this one.
  return BarrelBaseTemplate(c, s);
}

Engine::Template<TrapBuildVisual> MarkerTemplate(const TrapsContent& c, float ringRadius) {
  const TrapMarkerContent m = c.buildPoints.marker;
  const float radius = ringRadius;
  return Engine::Template<TrapBuildVisual>::Make("TrapBuildMarker", [=](GameObject& root) {
    auto& visual = root.AddComponent<TrapBuildVisual>();
    visual.startLerp = m.startLerp;
    visual.endLerp = m.endLerp;
    // A ring on the floor around a faint disc: where to stand to build. The point itself is
    // placed on the ground; the sprites lie just above it.
    GameObject& point = Child(root, "BuildPoint");
    // The ring's pulse scales this holder, so the ring keeps its own size at rest.
    GameObject& pulse = Child(point, "Pulse");
    pulse.AddComponent<Engine::TweenAnimation>(m.pulseClips);
    GameObject& ring = Child(pulse, "Ring");
    ring.transform().SetLocalPosition({0, 0.03f, 0});
    ring.transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    // Scaled by the diameter: a radius of 1.5 gives 3. The outline and the disc are on this one
    // object, so they stay the same size.
    ring.transform().SetLocalScale(Vector3::one() * (2 * radius));
    auto& outline = ring.AddComponent<Engine::SpriteRenderer>();
    outline.sprite = "Ring";
    outline.color = m.ringColor;
    outline.sortingOrder = 1;
    auto& disc = ring.AddComponent<Engine::SpriteRenderer>();
    disc.sprite = "Circle";
    // The disc takes the ring's colour at 0.22 of its alpha, so 0.9 becomes about 0.2. Its sorting
    // order is left alone, which keeps the outline, at 1, on top.
    disc.color = Color(m.ringColor.r, m.ringColor.g, m.ringColor.b, m.ringColor.a * 0.22f);
    visual.buildPoint = &point.transform();
    GameObject& ghost = Child(root, "Ghost");
    Part(ghost, "Cube", Mesh::Box, {}, {1.2f, 0.6f, 1.2f}, m.ghostColor);
    visual.trapGhost = &ghost.transform();
    // Which kind the point takes, over the ghost and turned to the camera looking down on it.
    auto icon = [&](const char* name, const std::string& sprite) {
      // The icon is a child of the ghost and so moves with it.
      GameObject& go = Child(ghost, name);
      go.transform().SetLocalPosition({0, m.iconHeight, 0});
      go.transform().SetLocalRotation(Quaternion::Euler(60, 0, 0));
      auto& s = go.AddComponent<Engine::SpriteRenderer>();
      s.sprite = sprite;
      s.color = Color(m.ringColor.r, m.ringColor.g, m.ringColor.b, 0.95f);
      s.size = {m.iconSize, m.iconSize};
      s.sortingOrder = 2;
      return &go;
    };
    // Both icons stand at the same spot and neither is switched off here, so they overlap until
    // one is hidden.
    visual.floorIcon = icon("FloorIcon", m.floorIcon);
    visual.wallIcon = icon("WallIcon", m.wallIcon);
    GameObject& line = Child(root, "Line");
    auto& renderer = line.AddComponent<Engine::LineRenderer>();
    // Only the look is set here; the line's end points are left to whoever uses `connectionLine`.
    renderer.SetWidth(m.lineWidth);
    renderer.SetColor(m.lineColor);
    visual.connectionLine = &renderer;
  });
}

}  // namespace Pitfray
