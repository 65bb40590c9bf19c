/*
 * Reads the trap settings and the build points, and refuses combinations that would leave a level
 * stuck. The traps file is loaded first, because each list of build points is then checked against
 * its cards and its minimum number of traps. Small readers turn one JSON node into one struct, and
 * LoadTraps joins them section by section. The checks rely on Fail not returning, as the lines
 * after it use the value it has just refused. Two more checks let other content compare its
 * indexes and level count with the loaded points.
 */
#include "app/content/TrapsContent.h"

#include <algorithm>
#include <limits>

#include "app/content/ContentFields.h"
#include "platform/content/ContentDocument.h"

namespace Pitfray {

using Engine::ContentDocument;
using Engine::ContentError;
using Engine::ContentNode;

namespace {

// These names appear in error messages as well as in loading, so an error about a build point can
// name the traps file too.
constexpr const char* kTrapsFile = "content/traps.json";
constexpr const char* kPointsFile = "content/buildpoints.json";
// The upper bound for damage, which leaves 0 as the only real limit on it.
constexpr int kIntMax = std::numeric_limits<int>::max();

TrapEffectContent EffectOf(const ContentNode& node, const std::string& field) {
  ContentNode n = node[field];
  TrapEffectContent e;
  e.count = n.Integer("count", 1, 1000);
  e.lifetime = n.Seconds("lifetime", true);
  e.speed = NonNegative(n, "speed");
  e.size = Positive(n, "size");
  e.color = ColorOf(n, "color");
  return e;
}

// For texts the game cannot do without. Fields read with plain String may be empty.
std::string NonEmpty(const ContentNode& node, const std::string& field) {
  std::string s = node.String(field);
  if (s.empty()) node[field].Fail("must not be empty");
  return s;
}

Engine::ImpulseDefinition ImpulseOf(const ContentNode& node, const std::string& field) {
  return Engine::ImpulseDefinition::Read(node[field]);
}

// The blast marker's alpha over the fuse: [[t, alpha], ...] with t covering 0 to 1.
Engine::AnimationCurve FadeCurveOf(const ContentNode& node, const std::string& field) {
  ContentNode n = node[field];
  std::vector<Engine::Keyframe> keys;
  for (const ContentNode& key : n.Items(false)) {
    if (!key.IsArray() || key.size() != 2 || !key[0].IsNumber() || !key[1].IsNumber())
      key.Fail("expected [time, alpha]");
    const float t = key[0].AsNumber();
    const float a = key[1].AsNumber();
    if (t < 0.0f || t > 1.0f) key.Fail("time must be between 0 and 1");
    if (a < 0.0f || a > 1.0f) key.Fail("alpha must be between 0 and 1");
    // Equal times are refused as well as falling ones, because the slope below divides by the
    // difference between neighbouring times.
    if (!keys.empty() && t <= keys.back().time) key.Fail("times must rise");
    keys.emplace_back(t, a);
  }
  // Straight segments between the keys.
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    // Both ends of a segment get its own slope, which makes a cubic curve run straight between
    // them. Keys [0, 0.2] and [0.5, 1] give 0.8 / 0.5 = 1.6. An inner key may have different
    // tangents on its two sides, which makes a corner there. The loop tests i + 1 < size and not
    // size - 1, which would wrap round on an empty list.
    const float slope = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  return Engine::AnimationCurve(std::move(keys));
}

// Flattens the nested layout node into one struct. Positions such as panelBottom and the y values
// may be negative, sizes must be above 0, and gaps and margins may be 0.
TrapMenuLayout MenuLayoutOf(const ContentNode& n) {
  TrapMenuLayout l;
  l.panelColor = ColorOf(n, "panelColor");
  l.panelBottom = n.Number("panelBottom");
  const ContentNode title = n["panelTitle"];
  l.titleFromTop = title.Number("fromTop");
  l.titleHeight = Positive(title, "height");
  l.titleMargin = NonNegative(title, "margin");
  l.titleFontSize = Positive(title, "fontSize");
  // One font size in the file serves all four buttons of both panels, so it is read before any of
  // them.
  const float buttonFontSize = Positive(n, "buttonFontSize");
  const ContentNode selection = n["selection"];
  l.selectionHeight = Positive(selection, "height");
  l.selectionMinWidth = NonNegative(selection, "minWidth");
  l.selectionMargin = NonNegative(selection, "margin");
  const ContentNode card = selection["card"];
  l.cardWidth = Positive(card, "width");
  l.cardHeight = Positive(card, "height");
  l.cardGap = NonNegative(card, "gap");
  l.cardY = card.Number("y");
  l.cardColor = ColorOf(card, "color");
  l.cardIcon = UiBoxOf(selection["icon"]);
  const ContentNode name = selection["name"];
  l.cardNameY = name.Number("y");
  l.cardNameHeight = Positive(name, "height");
  l.cardNameMargin = NonNegative(name, "margin");
  l.cardNameFontSize = Positive(name, "fontSize");
  const ContentNode line = selection["line"];
  l.cardLineY = line.Number("y");
  l.cardLineHeight = Positive(line, "height");
  l.cardLineFontSize = Positive(line, "fontSize");
  l.cardLineColor = ColorOf(line, "color");
  l.selectionCancel = UiButtonOf(selection["cancel"], buttonFontSize);
  const ContentNode replacement = n["replacement"];
  l.replacementSize = Vector2Of(replacement, "size");
  l.oldTrap = UiBoxOf(replacement["oldTrap"]);
  l.newTrap = UiBoxOf(replacement["newTrap"]);
  l.arrow = UiTextOf(replacement["arrow"]);
  l.replace = UiButtonOf(replacement["replace"], buttonFontSize);
  l.keepOld = UiButtonOf(replacement["keepOld"], buttonFontSize);
  l.replacementCancel = UiButtonOf(replacement["cancel"], buttonFontSize);
  return l;
}

SpinnerTrapData SpinnerRecord(const ContentNode& n) {
  SpinnerTrapData r;
  r.damage = n.Integer("damage", 0, kIntMax);
  r.knockbackForce = NonNegative(n, "knockbackForce");
  return r;
}

// Reads one upgrade level of the fire pit. The wait before the burst is read without the flag that
// the two repeating phases carry.
FirePitTrapData FirePitRecord(const ContentNode& n) {
  FirePitTrapData r;
  r.preBurstDuration = n.Seconds("preBurstDuration");
  // A phase of no length would flip the pit every frame.
  r.breakDuration = n.Seconds("breakDuration", true);
  r.damageDuration = n.Seconds("damageDuration", true);
  r.damage = n.Integer("damage", 0, kIntMax);
  return r;
}

ExplodingBarrelTrapData BarrelRecord(const ContentNode& n) {
  ExplodingBarrelTrapData r;
  r.explosionDelay = n.Seconds("explosionDelay");
  r.damage = n.Integer("damage", 0, kIntMax);
  // A multiplier of 0 is accepted here and for the blast's knockback, but not for the recovery
  // time below.
  r.damageMultiplierWhenHitFire = NonNegative(n, "damageMultiplierWhenHitFire");
  r.barrelRespawnCooldownAfterExplosion = n.Seconds("barrelRespawnCooldownAfterExplosion");
  r.blastRadius = Positive(n, "blastRadius");
  r.blastKnockbackForce = NonNegative(n, "blastKnockbackForce");
  r.blastKnockbackMultiplierWhenHitFire = NonNegative(n, "blastKnockbackMultiplierWhenHitFire");
  // A push that never fades would be replaced by one second, with a warning, at every blast.
  r.knockbackBaseRecoveryTime = n.Seconds("knockbackBaseRecoveryTime", true);
  r.knockbackRecoveryTimeMultiplier = Positive(n, "knockbackRecoveryTimeMultiplier");
  return r;
}

// Reads the upgrade lists of one trap kind. The read function turns one list item into a Record,
// so the three kinds share the same length and level checks. Record is named by the caller, since
// it cannot be deduced from the arguments.
template <class Record, class Read>
TrapUpgradesContent<Record> UpgradesOf(const ContentNode& node, Read read) {
  TrapUpgradesContent<Record> u;
  for (const ContentNode& item : node["enemy"].Items(false)) u.enemy.push_back(read(item));
  for (const ContentNode& item : node["player"].Items(false)) u.player.push_back(read(item));
  // Enemy is compared with player here and costs with player below, so afterwards one count holds
  // for all three lists and one level can index each of them.
  if (u.enemy.size() != u.player.size())
    node["player"].Fail("must hold as many levels as \"enemy\" (" + std::to_string(u.enemy.size()) + ")");
  for (const ContentNode& item : node["costs"].Items(false)) {
    if (!item.IsInteger() || item.AsInteger64() < 0) item.Fail("expected a cost of 0 or more");
    u.costs.push_back(item.AsInteger());
  }
  if (u.costs.size() != u.player.size())
    node["costs"].Fail("must hold one cost per level (" + std::to_string(u.player.size()) + ")");
  // The level counts from 0: with three records 0, 1 and 2 are accepted and 3 fails. Empty lists
  // have equal lengths and pass the checks above, but they fail here, because no level is below 0
  // levels.
  const int levels = static_cast<int>(u.player.size());
  u.level = node.Integer("level");
  if (u.level < 0 || u.level >= levels)
    node["level"].Fail("upgrade level " + std::to_string(u.level) + " is outside its list of " +
                       std::to_string(levels) + " levels");
  return u;
}

TrapBuildPoint PointOf(const ContentNode& n) {
  TrapBuildPoint p;
  p.trapPosition = Vector3Of(n, "trapPosition");
  p.trapForward = Vector3Of(n, "trapForward");
  p.triggerPosition = Vector3Of(n, "triggerPosition");
  return p;
}

// A level's points must let the player reach the minimum: enough of them, and a card for each
// kind of point there is.
std::vector<TrapBuildPoint> PointsOf(const ContentNode& list, const TrapsContent& traps) {
  std::vector<TrapBuildPoint> points;
  for (const ContentNode& item : list.Items(false)) {
    TrapBuildPoint p = PointOf(item);
    // The kind of a point is not written in the file but follows from its height: y 1.5 makes a
    // wall point, y 0 a floor point.
    const TrapType type = p.trapPosition.y > 0.0f ? TrapType::Wall : TrapType::Floor;
    const bool card = std::any_of(traps.cards.begin(), traps.cards.end(),
                                  [&](const TrapCardContent& c) { return c.trapType == type; });
    if (!card)
      item.Fail(std::string("a ") + (type == TrapType::Wall ? "wall" : "floor") + " point (trapPosition y " +
                (type == TrapType::Wall ? "> 0" : "<= 0") + ") but no " + ToText(type) + " card in " +
                kTrapsFile);
    points.push_back(p);
  }
  // The minimum is at least 1, so an empty list fails here too. With a minimum of 2, a level with
  // one point is refused.
  if (static_cast<int>(points.size()) < traps.building.startingMinimumTraps)
    list.Fail("has " + std::to_string(points.size()) + " points, fewer than startingMinimumTraps (" +
              std::to_string(traps.building.startingMinimumTraps) + "): the waves would never start");
  return points;
}

// Fills t in place, one section of the file at a time. The cards are appended and compared with
// those already in t, so t must arrive with an empty card list.
void LoadTraps(const ContentNode& root, TrapsContent& t) {
  const ContentNode bp = root["buildPoints"];
  t.buildPoints.gridSize = Positive(bp, "gridSize");
  t.buildPoints.detectionRadius = Positive(bp, "detectionRadius");
  t.buildPoints.delayBeforeTriggeringBuildMenu = bp.Seconds("delayBeforeTriggeringBuildMenu");
  const ContentNode marker = bp["marker"];
  t.buildPoints.marker.ringColor = ColorOf(marker, "ringColor");
  t.buildPoints.marker.ghostColor = ColorOf(marker, "ghostColor");
  t.buildPoints.marker.lineColor = ColorOf(marker, "lineColor");
  t.buildPoints.marker.lineWidth = Positive(marker, "lineWidth");
  t.buildPoints.marker.startLerp = marker.Number("startLerp", 0.0f, 1.0f);
  t.buildPoints.marker.endLerp = marker.Number("endLerp", 0.0f, 1.0f);
  t.buildPoints.marker.floorIcon = NonEmpty(marker, "floorIcon");
  t.buildPoints.marker.wallIcon = NonEmpty(marker, "wallIcon");
  t.buildPoints.marker.iconSize = Positive(marker, "iconSize");
  t.buildPoints.marker.iconHeight = marker.Number("iconHeight");
  t.buildPoints.marker.pulseClips = Engine::TweenClip::ReadList(marker["pulseClips"]);

  const ContentNode b = root["building"];
  t.building.startingMinimumTraps = b.Integer("startingMinimumTraps", 1, 1000);
  t.building.trapsChoices = b.Integer("trapsChoices", 1, 6);
  t.building.firstWaveTrapLimit = b.Integer("firstWaveTrapLimit", 1, 1000);
  // At the limit nothing more can be built before the first wave, and the first wave waits for
  // the minimum: a limit below it would hold the level for ever.
  if (t.building.firstWaveTrapLimit < t.building.startingMinimumTraps)
    b["firstWaveTrapLimit"].Fail("must be at least startingMinimumTraps (" +
                                 std::to_string(t.building.startingMinimumTraps) +
                                 "), or the first wave never starts");
  t.building.buildShake = ImpulseOf(b, "buildShake");

  const ContentNode m = root["menu"];
  // Both titles and the coming-soon text and sprite may be empty; the cancel, replace and keep
  // texts may not.
  t.menu.selectionTitle = m.String("selectionTitle");
  t.menu.replacementTitle = m.String("replacementTitle");
  t.menu.cancelText = NonEmpty(m, "cancelText");
  t.menu.replaceText = NonEmpty(m, "replaceText");
  t.menu.keepOldText = NonEmpty(m, "keepOldText");
  t.menu.comingSoonText = m.String("comingSoonText");
  t.menu.comingSoonSprite = m.String("comingSoonSprite");
  t.menu.disabledAlpha = m.Number("disabledAlpha", 0.0f, 1.0f);
  t.menu.panelClips = Engine::TweenClip::ReadList(m["panelClips"]);
  // The clips are looked up by exact name, so "show" does not count as "Show". Others may be in
  // the list beside these two.
  for (const char* needed : {"Show", "Hide"})
    if (std::none_of(t.menu.panelClips.begin(), t.menu.panelClips.end(),
                     [&](const Engine::TweenClip& c) { return c.name == needed; }))
      m["panelClips"].Fail(std::string("no \"") + needed + "\" clip: the panels could not open or close");
  t.menu.layout = MenuLayoutOf(m["layout"]);

  const ContentNode cards = root["cards"];
  for (const ContentNode& c : cards.Items(false)) {
    TrapCardContent card;
    const std::string idName = c.String("id");
    auto id = ParseTrapId(idName);
    // None is refused even if it parses, because it is the value of a card that has no trap yet.
    if (!id || *id == TrapId::None)
      c["id"].Fail("\"" + idName + "\" is not a trap (Spinner, FirePit or ExplodingBarrel)");
    card.id = *id;
    // Compares the parsed ids, not their spelling. The new card is not in the list yet, so it
    // cannot match itself.
    for (const TrapCardContent& other : t.cards)
      if (other.id == card.id)
        c["id"].Fail("a second card for " + idName + ": every trap has exactly one card");
    card.trapDisplayName = NonEmpty(c, "trapDisplayName");
    card.trapSprite = c.String("trapSprite");
    const std::string typeName = c.String("trapType");
    auto type = ParseTrapType(typeName);
    if (!type) c["trapType"].Fail("\"" + typeName + "\" is neither Floor nor Wall");
    card.trapType = *type;
    card.templateName = c.String("template");
    const auto& names = TrapsContent::TemplateNames();
    // A new template has to be added to TemplateNames first, or a card that names it is refused
    // here.
    if (std::find(names.begin(), names.end(), card.templateName) == names.end())
      c["template"].Fail("no trap template named \"" + card.templateName +
                         "\" (Spinner, FirePit, ExplodingBarrel)");
    t.cards.push_back(std::move(card));
  }

  const ContentNode look = root["look"];
  t.look.metal = ColorOf(look, "metal");
  t.look.accent = ColorOf(look, "accent");
  t.look.pit = ColorOf(look, "pit");
  t.look.coals = ColorOf(look, "coals");
  t.look.barrel = ColorOf(look, "barrel");
  t.look.blastRing = ColorOf(look, "blastRing");
  t.look.blastSprite = look.String("blastSprite");

  const ContentNode fx = root["effects"];
  t.effects.build = EffectOf(fx, "build");
  t.effects.spinnerHit = EffectOf(fx, "spinnerHit");
  t.effects.explosion = EffectOf(fx, "explosion");
  t.effects.fireExplosion = EffectOf(fx, "fireExplosion");
  t.effects.flames = EffectOf(fx, "flames");
  t.effects.embers = EffectOf(fx, "embers");
  t.effects.scorch = EffectOf(fx, "scorch");

  const ContentNode tags = root["tags"];
  t.tags.enemy = NonEmpty(tags, "enemy");
  t.tags.player = NonEmpty(tags, "player");
  t.tags.weapon = NonEmpty(tags, "weapon");
  t.tags.knockbackTraps = NonEmpty(tags, "knockbackTraps");
  t.tags.moveableTraps = NonEmpty(tags, "moveableTraps");
  // Only this pair is compared; the weapon and trap tags are just required not to be empty.
  if (t.tags.enemy == t.tags.player) tags["player"].Fail("must differ from the enemy tag");

  const ContentNode s = root["spinner"];
  t.spinner.trapRotationSpeed = s.Number("trapRotationSpeed");
  t.spinner.armLength = Positive(s, "armLength");
  t.spinner.armWidth = Positive(s, "armWidth");
  t.spinner.gears = s.Integer("gears", 0, 8);
  // The three trap kinds differ only in their record type and reader. Each reader must match the
  // type named in the angle brackets.
  t.spinner.upgrades = UpgradesOf<SpinnerTrapData>(s["upgrades"], SpinnerRecord);

  const ContentNode f = root["firePit"];
  t.firePit.checkInterval = f.Seconds("checkInterval", true);
  t.firePit.size = Vector2Of(f, "size");
  // Written as a negated "both greater" so that a side that is not a number fails as well.
  if (!(t.firePit.size.x > 0.0f && t.firePit.size.y > 0.0f))
    f["size"].Fail("both sides must be greater than 0");
  t.firePit.upgrades = UpgradesOf<FirePitTrapData>(f["upgrades"], FirePitRecord);

  const ContentNode e = root["explodingBarrel"];
  t.explodingBarrel.barrelRadius = Positive(e, "barrelRadius");
  // Layers 0 to 31 match the 32 bits of an int, the type of damageLayerMask. The mask itself is
  // read without bounds, so -1, with every bit set, can be given.
  t.explodingBarrel.barrelLayer = e.Integer("barrelLayer", 0, 31);
  t.explodingBarrel.damageLayerMask = e.Integer("damageLayerMask");
  t.explodingBarrel.knockbackForce = NonNegative(e, "knockbackForce");
  t.explodingBarrel.timeTakenToSlowdown = Positive(e, "timeTakenToSlowdown");
  t.explodingBarrel.useInterpolation = e.Get<bool>("useInterpolation");
  t.explodingBarrel.interpolationBeginRange = e.Number("interpolationBeginRange", 0.0f, 1.0f);
  t.explodingBarrel.blastFade = FadeCurveOf(e, "blastFade");
  t.explodingBarrel.spawnRiseSeconds = e.Seconds("spawnRiseSeconds", true);
  t.explodingBarrel.explosionShake = ImpulseOf(e, "explosionShake");
  t.explodingBarrel.upgrades = UpgradesOf<ExplodingBarrelTrapData>(e["upgrades"], BarrelRecord);
}

}  // namespace

// The list is built on the first call and shared from then on, so callers may keep the reference.
const std::vector<std::string>& TrapsContent::TemplateNames() {
  static const std::vector<std::string> names{"Spinner", "FirePit", "ExplodingBarrel"};
  return names;
}

const std::vector<TrapBuildPoint>& TrapsContent::PointsForLevel(int levelIndex) const {
  static const std::vector<TrapBuildPoint> none;
  // Must come before the clamp: with no levels, last would be -1, and std::clamp needs its lower
  // bound not to exceed its upper one.
  if (levelPoints.empty()) return none;
  const int last = static_cast<int>(levelPoints.size()) - 1;
  // With five levels, index 7 gives the list at 4 and index -1 the list at 0. The reference points
  // into this object and lasts only as long as levelPoints is unchanged.
  return levelPoints[static_cast<size_t>(std::clamp(levelIndex, 0, last))];
}

TrapsContent LoadTrapsContent(const std::string& dir) {
  TrapsContent t;
  {
    const ContentDocument doc = ContentDocument::Load(dir + "/traps.json", kTrapsFile);
    LoadTraps(doc.root(), t);
  }
  const ContentDocument doc = ContentDocument::Load(dir + "/buildpoints.json", kPointsFile);
  const ContentNode root = doc.root();
  t.tutorialPoints = PointsOf(root["tutorial"], t);
  // A list's place in the file is its level index, so inserting one moves the points of the levels
  // after it.
  for (const ContentNode& level : root["levels"].Items(false)) t.levelPoints.push_back(PointsOf(level, t));
  return t;
}

// The caller passes its own node, so the error points at the content that holds the index and not
// at the build points file. With no tutorial points, no index passes.
void RequireTutorialBuildPoint(const TrapsContent& traps, const ContentNode& where, int index) {
  const int count = static_cast<int>(traps.tutorialPoints.size());
  if (index < 0 || index >= count)
    where.Fail("build point " + std::to_string(index) + " does not exist: the tutorial level has " +
               std::to_string(count) + " (" + kPointsFile + ": tutorial)");
}

void RequireBuildPointsForLevels(const TrapsContent& traps, int levelCount) {
  const int count = static_cast<int>(traps.levelPoints.size());
  // Too many lists fail as well as too few. Without this check a missing list would go unnoticed,
  // since PointsForLevel clamps: with four lists and five levels, the last level would get the
  // points of the fourth.
  if (count != levelCount)
    throw ContentError(kPointsFile, "levels",
                       "has build points for " + std::to_string(count) + " levels, the level list has " +
                           std::to_string(levelCount));
}

}  // namespace Pitfray
