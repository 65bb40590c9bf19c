#include "app/content/PlayerContent.h"

#include <limits>

#include "app/content/ContentFields.h"
#include "platform/content/ContentDocument.h"

namespace Pitfray {
namespace {

using Engine::ContentDocument;
using Engine::ContentNode;

constexpr float kMax = std::numeric_limits<float>::max();

std::string Tag(const ContentNode& node, const std::string& field) {
  std::string tag = node.String(field);
  if (tag.empty()) node[field].Fail("must not be empty");
  return tag;
}

}  // namespace

PlayerContent LoadPlayerContent(const std::string& dir) {
  const ContentDocument doc = ContentDocument::Load(dir + "/player.json", "content/player.json");
  const ContentNode root = doc.root();
  PlayerContent c;

  const ContentNode p = root["player"];
  c.player.moveSpeed = Positive(p, "moveSpeed");
  c.player.health = p.Integer("health", 1, std::numeric_limits<int>::max());
  c.player.invincibility = p.Number("invincibility", 0.0f, kMax);
  c.player.healthThreshold = p.Number("healthThreshold", 0.0f, 1.0f);
  c.player.healthBarOffset = Vector2Of(p, "healthBarOffset");
  c.player.radius = Positive(p, "radius");
  c.player.startPosition = Vector3Of(p, "startPosition");
  c.player.shadowSize = Positive(p, "shadowSize");

  const ContentNode w = root["weapons"];
  c.weapons.count = w.Integer("count", 1, 12);
  c.weapons.holderRadius = Positive(w, "holderRadius");
  c.weapons.radius = Positive(w, "radius");
  c.weapons.rotationSpeed = w.Number("rotationSpeed");
  c.weapons.damage = w.Integer("damage", 0, std::numeric_limits<int>::max());
  c.weapons.pushback = w.Number("pushback", 0.0f, kMax);
  // The movement component would replace a push that never fades with one second, warning.
  c.weapons.knockbackRecoveryTime = w.Seconds("knockbackRecoveryTime", true);
  c.weapons.returnSpeed = Positive(w, "returnSpeed");
  c.weapons.flightDuration = w.Seconds("flightDuration", true);
  c.weapons.destroyDistance = Positive(w, "destroyDistance");
  // A returning weapon is caught only in a frame that ends within the catch distance. One that
  // steps more than twice that distance a frame can step to and fro across a standing player
  // and never be caught; keep it catchable down to 30 frames a second.
  if (c.weapons.returnSpeed / 30.0f > 2.0f * c.weapons.destroyDistance)
    w["destroyDistance"].Fail(
        "must be at least returnSpeed / 60 (" + std::to_string(c.weapons.returnSpeed / 60.0f) +
        "), or a returning weapon can pass to and fro across a standing player for ever");
  c.weapons.spinSpeed = w.Number("spinSpeed");
  c.weapons.enemyTag = Tag(w, "enemyTag");
  c.weapons.wallTag = Tag(w, "wallTag");

  const ContentNode j = root["joystick"];
  // The direction divides by the knob's distance, which the dead zone keeps away from zero.
  c.joystick.deadZone = Positive(j, "deadZone");
  c.joystick.maxRadius = Positive(j, "maxRadius");
  if (c.joystick.maxRadius <= c.joystick.deadZone) j["maxRadius"].Fail("must be greater than deadZone");
  c.joystick.baseSize = Positive(j, "baseSize");
  c.joystick.knobSize = Positive(j, "knobSize");
  c.joystick.restPosition = Vector2Of(j, "restPosition");
  return c;
}

}  // namespace Pitfray
