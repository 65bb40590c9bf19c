/*
 * Loads effects, projectiles, enemies, the coin, levels and the HUD from six JSON files in one
 * directory. LoadLevelContent runs the loaders so that a table exists before another file refers
 * to its entries, and KnownName checks each such reference against the map already built. The
 * small readers at the top check shape and range and fail on the node at fault. ReadLevelData and
 * ReadArena stand outside the unnamed namespaces, so other sources can call them with a node of
 * their own.
 */
#include "app/content/LevelContent.h"

#include <limits>
#include <set>

#include "app/content/ContentFields.h"
#include "platform/content/ContentDocument.h"
#include "platform/text/TimeSpan.h"

namespace Pitfray {
namespace {

using Engine::ContentDocument;
using Engine::ContentNode;

// Upper bound for integers that have only a lower limit, since the ranged reads take both ends.
constexpr int kIntMax = std::numeric_limits<int>::max();
// Bounds on what one frame must make: coins dropped by one enemy, enemies of one stack.
constexpr int kMaxCoinsPerDrop = 1000;
constexpr int kMaxEnemiesPerStack = 5000;

// Reads the node itself rather than a named field of it, so it also serves the items of an array
// such as spawnLocations. Inside this namespace it hides the reader of the same name in
// ContentFields.h, as do Vector2Of, Vector3Of and ColorOf below. Equal counts ask for an exact
// length, as 2, 2 does for a vector, while 3, 4 lets a colour leave out its alpha.
std::vector<float> Numbers(const ContentNode& node, size_t minCount, size_t maxCount) {
  if (!node.IsArray() || node.size() < minCount || node.size() > maxCount)
    node.Fail(minCount == maxCount ? "expected an array of " + std::to_string(minCount) + " numbers"
                                   : "expected an array of " + std::to_string(minCount) + " to " +
                                         std::to_string(maxCount) + " numbers");
  std::vector<float> out;
  for (const ContentNode& item : node.Items()) {
    if (!item.IsNumber()) item.Fail("expected a number");
    out.push_back(item.AsNumber());
  }
  return out;
}

Engine::Vector2 Vector2Of(const ContentNode& node) {
  auto v = Numbers(node, 2, 2);
  return {v[0], v[1]};
}

// A world position or offset: each coordinate inside any arena.
Engine::Vector3 Vector3Of(const ContentNode& node) {
  // Checks the shape before the three items are indexed. The floats it returns are dropped, as
  // each item is read again as a world coordinate.
  Numbers(node, 3, 3);
  return {node[0].AsWorldCoordinate(), node[1].AsWorldCoordinate(), node[2].AsWorldCoordinate()};
}

Engine::Color ColorOf(const ContentNode& node) {
  auto v = Numbers(node, 3, 4);
  // Fails on the single channel and not on the whole colour: for [1, 0.5, 2] the node at fault is
  // the item at index 2.
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i] < 0.0f || v[i] > 1.0f) node[i].Fail("a colour channel must be between 0 and 1");
  // Three channels give an alpha of 1.
  return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
}

// A range written as [min, max] or {"min": .., "max": ..}.
std::pair<float, float> RangeOf(const ContentNode& node) {
  std::pair<float, float> r;
  if (node.IsObject()) {
    r = {node.Number("min"), node.Number("max")};
  } else {
    auto v = Numbers(node, 2, 2);
    r = {v[0], v[1]};
  }
  // Equal ends pass, so [2, 2] is a range of one value, while [3, 2] fails.
  if (r.second < r.first) node.Fail("max must not be below min");
  return r;
}

// Adds a lower bound to RangeOf, which by itself lets both ends be negative. The message prints
// the bound cut to a whole number, so lowest should be a whole number too.
Korvelsoft::MinMaxFloat FloatRange(const ContentNode& node, float lowest) {
  auto [min, max] = RangeOf(node);
  if (min < lowest) node.Fail("min must be at least " + std::to_string(static_cast<int>(lowest)));
  return {min, max};
}

// A range of durations.
Korvelsoft::MinMaxFloat SecondsRange(const ContentNode& node) {
  Korvelsoft::MinMaxFloat range = FloatRange(node, 0);
  // Testing max is enough, because RangeOf has made sure that min is not above it.
  if (range.max > ContentNode::MAX_SECONDS)
    node.Fail("a duration must be at most " + std::to_string(static_cast<int>(ContentNode::MAX_SECONDS)) +
              " seconds");
  return range;
}

// An int range draws min up to, not including, max: max must exceed min.
Korvelsoft::MinMaxInt IntRange(const ContentNode& node, int lowest, int highest) {
  // The numbers arrive as floats, so each is cast to int and compared with itself to see whether
  // it was whole. [1, 4] passes and stands for 1, 2 or 3; in [1, 2.5] the max becomes 2, differs
  // from 2.5 and fails.
  auto v = Numbers(node, 2, 2);
  const int min = static_cast<int>(v[0]), max = static_cast<int>(v[1]);
  if (static_cast<float>(min) != v[0] || static_cast<float>(max) != v[1]) node.Fail("expected whole numbers");
  if (min < lowest) node.Fail("min must be at least " + std::to_string(lowest));
  // [3, 3] leaves nothing to draw and fails here; a fixed 3 is written [3, 4]. As min is at least
  // lowest by now, passing this test also means that max - 1 is not below lowest.
  if (max <= min) node.Fail("max is excluded from the draw and must be greater than min");
  // max is excluded from the draw: the largest draw is max - 1.
  if (max - 1 > highest) node.Fail("the largest draw (max - 1) must be at most " + std::to_string(highest));
  return {min, max};
}

// Reads a string and accepts it only if it is a key of known, which can be a map or a set because
// only contains is called on it. A misspelt reference therefore stops the load at the node that
// holds it, and what is used only to word the message.
template <class Map>
std::string KnownName(const ContentNode& node, const Map& known, const char* what) {
  std::string name = node.As<std::string>();
  if (!known.contains(name)) node.Fail("unknown " + std::string(what) + " \"" + name + "\"");
  return name;
}

// ---- effects.json
std::map<std::string, EffectContent> LoadEffects(const std::string& dir) {
  const ContentDocument doc = ContentDocument::Load(dir + "/effects.json", "content/effects.json");
  const ContentNode effects = doc.root()["effects"];
  if (!effects.IsObject()) effects.Fail("expected an object of effects by name");
  std::map<std::string, EffectContent> out;
  for (const auto& [name, e] : effects.Members()) {
    EffectContent c;
    c.name = name;
    c.autoRemove = e.Bool("autoRemove", false);
    c.autoRemoveDelay = e.Seconds("autoRemoveDelay", 1.0f);
    c.destroy = e.Bool("destroy", false);
    c.removeEffectDuration = e.Seconds("removeEffectDuration", 0.0f);
    const ContentNode p = e["particles"];
    c.particles.count = p.Integer("count", 0, 1000);
    c.particles.lifetime = p.Seconds("lifetime", true);
    c.particles.speed = NonNegative(p, "speed");
    c.particles.size = Positive(p, "size");
    c.particles.color = ColorOf(p["color"]);
    c.particles.sprite = p.String("sprite", "");
    // Read before the three lists below, because those may name only clips of this same effect.
    c.clips = e.Has("clips") ? Engine::TweenClip::ReadList(e["clips"]) : std::vector<Engine::TweenClip>{};
    std::set<std::string> clipNames;
    for (auto& clip : c.clips) clipNames.insert(clip.name);
    for (const char* list : {"activate", "remove", "spread"}) {
      if (!e.Has(list)) continue;
      const ContentNode names = e[list];
      // The reference picks the vector that belongs to the list name, so one loop fills all three.
      // A list that is absent leaves its vector untouched.
      std::vector<std::string>& target = std::string(list) == "activate" ? c.activate
                                         : std::string(list) == "remove" ? c.remove
                                                                         : c.spread;
      for (const ContentNode& n : names.Items()) target.push_back(KnownName(n, clipNames, "clip"));
    }
    // Passing c.name next to the moved c works because both arrive as references and the map's
    // pair builds its key first, copying the name before c is moved from.
    out.emplace(c.name, std::move(c));
  }
  return out;
}

// ---- projectiles.json
std::map<std::string, ProjectileContent> LoadProjectiles(
    const std::string& dir, const std::map<std::string, EffectContent>& effects) {
  const ContentDocument doc = ContentDocument::Load(dir + "/projectiles.json", "content/projectiles.json");
  const ContentNode list = doc.root()["projectiles"];
  if (!list.IsObject()) list.Fail("expected an object of projectiles by name");
  std::map<std::string, ProjectileContent> out;
  for (const auto& [name, p] : list.Members()) {
    ProjectileContent c;
    c.name = name;
    c.radius = Positive(p, "radius");
    c.color = ColorOf(p["color"]);
    // Needs the finished effects table: an impact effect that is not a key of it fails here.
    c.impactParticles = KnownName(p["impactParticles"], effects, "effect");
    out.emplace(c.name, std::move(c));
  }
  return out;
}

// ---- enemies.json
Enemy::AttackLogic AttackLogicOf(const ContentNode& node) {
  const std::string s = node.As<std::string>();
  // The match is exact in case and spelling, so the data must write Invulnarable just as it stands
  // here.
  if (s == "Invulnarable") return Enemy::AttackLogic::Invulnarable;
  if (s == "ReducedKnockback") return Enemy::AttackLogic::ReducedKnockback;
  if (s == "IgnoreHitDistance") return Enemy::AttackLogic::IgnoreHitDistance;
  node.Fail("unknown attack logic \"" + s + "\" (Invulnarable, ReducedKnockback or IgnoreHitDistance)");
}

// The kind decides which fields are read, and fields that belong only to another kind are ignored
// rather than refused. The damage is read before the choice, so each kind needs it, and it may be
// 0. The names of the axe effect and the projectile are checked against the tables passed in.
AttackContent LoadAttack(const ContentNode& a, const std::map<std::string, EffectContent>& effects,
                         const std::map<std::string, ProjectileContent>& projectiles) {
  AttackContent c;
  const std::string kind = a.String("kind");
  c.damage = a.Integer("damage", 0, kIntMax);
  if (kind == "distance") {
    c.kind = AttackContent::Kind::Distance;
    c.attackHitRange = Positive(a, "attackHitRange");
  } else if (kind == "minotaur") {
    c.kind = AttackContent::Kind::Minotaur;
    c.knockbackForce = NonNegative(a, "knockbackForce");
    c.weaponRadius = Positive(a, "weaponRadius");
    c.weaponOffset = Vector3Of(a["weaponOffset"]);
    c.axeParticles = KnownName(a["axeParticles"], effects, "effect");
    if (a.Has("impulse")) c.impulse = Engine::ImpulseDefinition::Read(a["impulse"]);
  } else if (kind == "ranged") {
    c.kind = AttackContent::Kind::Ranged;
    c.projectileSpeed = Positive(a, "projectileSpeed");
    c.knockback = NonNegative(a, "knockback");
    c.projectileTemplate = KnownName(a["projectileTemplate"], projectiles, "projectile");
    c.attackSourceOffset =
        a.Has("attackSourceOffset") ? Vector3Of(a["attackSourceOffset"]) : Engine::Vector3();
  } else {
    a["kind"].Fail("unknown attack kind \"" + kind + "\" (distance, minotaur or ranged)");
  }
  return c;
}

std::map<std::string, EnemyContent> LoadEnemies(const std::string& dir,
                                                const std::map<std::string, EffectContent>& effects,
                                                const std::map<std::string, ProjectileContent>& projectiles) {
  const ContentDocument doc = ContentDocument::Load(dir + "/enemies.json", "content/enemies.json");
  const ContentNode list = doc.root()["enemies"];
  // Unlike the loaders for effects and projectiles, this one refuses an empty table, since the
  // waves have to name enemy templates from it.
  if (!list.IsObject() || list.size() == 0) list.Fail("expected a non-empty object of enemies by name");
  std::map<std::string, EnemyContent> out;
  for (const auto& [name, e] : list.Members()) {
    EnemyContent c;
    c.name = name;
    c.maxMoveSpeed = Positive(e, "maxMoveSpeed");
    c.acceleration = Positive(e, "acceleration");
    c.attackStartRange = NonNegative(e, "attackStartRange");
    c.attackLogic = AttackLogicOf(e["attackLogic"]);
    c.knockbackReductionMult =
        e.Has("knockbackReductionMult") ? e.Number("knockbackReductionMult", 0.0f, 1.0f) : 0.2f;
    c.trackTarget = e.Bool("trackTarget", false);
    c.attackHitDelay = e.Seconds("attackHitDelay");
    c.attackDuration = e.Seconds("attackDuration");
    // The hit has to fall within the attack: a delay of 0.5 with a duration of 0.4 fails, while
    // equal values pass.
    if (c.attackDuration < c.attackHitDelay)
      e["attackDuration"].Fail("must not be shorter than attackHitDelay");
    c.attackCooldown = e.Seconds("attackCooldown");
    c.radius = Positive(e, "radius");
    c.scale = Positive(e, "scale");
    c.color = ColorOf(e["color"]);
    const ContentNode h = e["health"];
    // Starts at 1, so no enemy is loaded with zero health.
    c.health = h.Integer("initialValue", 1, kIntMax);
    c.invincibilityDuration = h.Seconds("invincibilityDuration");
    c.healthBarOffset = Vector2Of(h["healthBarOffset"]);
    const ContentNode d = e["dropData"];
    // Both drop ranges leave out their max, so a coinValue of [1, 2] can only be 1. Either may
    // start at 0, which for the amount allows a death that drops no coin.
    c.dropData.coinValue = IntRange(d["coinValue"], 0, kIntMax);
    // Each coin is an object made in the frame its enemy dies.
    c.dropData.coinAmountToSpawn = IntRange(d["coinAmountToSpawn"], 0, kMaxCoinsPerDrop);
    c.dropData.force = NonNegative(d, "force");
    c.hitParticle = KnownName(e["hitParticle"], effects, "effect");
    c.deathParticle = KnownName(e["deathParticle"], effects, "effect");
    c.hitSound = e.String("hitSound", "");
    c.deathSound = e.String("deathSound", "");
    c.attack = LoadAttack(e["attack"], effects, projectiles);
    out.emplace(c.name, std::move(c));
  }
  return out;
}

// ---- coins.json
CoinContent LoadCoin(const std::string& dir, const std::map<std::string, EffectContent>& effects) {
  const ContentDocument doc = ContentDocument::Load(dir + "/coins.json", "content/coins.json");
  const ContentNode c = doc.root()["coinTemplate"];
  CoinContent out;
  out.playerTag = c.String("playerTag");
  if (out.playerTag.empty()) c["playerTag"].Fail("must not be empty");
  out.height = FloatRange(c["height"], 0);
  out.timeToMaxHeight = SecondsRange(c["timeToMaxHeight"]);
  // SecondsRange lets min be 0, so the stricter rule is added here. It covers max as well, which
  // is never below min.
  if (!(out.timeToMaxHeight.min > 0.0f)) c["timeToMaxHeight"].Fail("min must be greater than 0");
  out.bounciness = c.Number("bounciness", 0.0f, 0.95f);
  out.lerpSpeed = c.Number("lerpSpeed", 0.01f, 1.0f);
  out.radius = Positive(c, "radius");
  out.color = ColorOf(c["color"]);
  out.coinPickUpParticle = KnownName(c["coinPickUpParticle"], effects, "effect");
  return out;
}

// ---- levels.json
int LayerOf(const ContentNode& layers, const std::string& name) {
  // The five fixed layers and both names of each ignored pair come through here, so a layer number
  // that gets used lies between 0 and 31. A layer that is declared but never used is not checked.
  return layers.Integer(name, 0, 31);
}

}  // namespace

// Builds a level from the inside out: stacks are moved into their sub-wave, sub-waves into their
// wave and waves into the level. The enemy table comes in as an argument and must be complete
// before the call, because each stack's template is looked up in it. The level's name may be left
// out and is then empty.
LevelData ReadLevelData(const ContentNode& l, const std::map<std::string, EnemyContent>& enemies) {
  LevelData level;
  level.name = l.String("name", "");
  for (const ContentNode& p : l["spawnLocations"].Items(false)) level.spawnLocations.push_back(Vector3Of(p));
  for (const ContentNode& w : l["waves"].Items(false)) {
    WaveContent wave;
    wave.secondsBeforeNextWave = NonNegative(w, "secondsBeforeNextWave");
    // A wave that spawns nobody would never end: its end is tested only on a death.
    const ContentNode subs = w["subWaves"];
    // Only an empty array is caught here, to give a message about the wave. A value that is not an
    // array goes on to Items below.
    if (subs.IsArray() && subs.size() == 0) subs.Fail("a wave must spawn at least one enemy");
    // Starts again at 0 for each wave, as the offsets count from the start of the wave and not
    // from the sub-wave before. Offsets 0, 2, 2, 5 pass because equal ones are allowed; 0, 5, 2
    // fails on the third.
    float lastOffset = 0;
    for (const ContentNode& s : subs.Items(false)) {
      SubWaveContent sub;
      sub.spawnTimerFromStartOfWave = s.Seconds("spawnTimerFromStartOfWave");
      if (sub.spawnTimerFromStartOfWave < lastOffset)
        s["spawnTimerFromStartOfWave"].Fail("sub-waves must be listed in ascending order of their offsets");
      lastOffset = sub.spawnTimerFromStartOfWave;
      sub.spawnInterval = SecondsRange(s["spawnInterval"]);
      for (const ContentNode& st : s["spawnStacks"].Items(false)) {
        SpawnStackContent stack;
        stack.enemyTemplate = KnownName(st["enemyTemplate"], enemies, "enemy template");
        // A count of 0 still spawns one enemy that the wave does not count: it would never end.
        stack.count = st.Integer("count", 1, kMaxEnemiesPerStack);
        sub.spawnStacks.push_back(std::move(stack));
      }
      wave.subWaves.push_back(std::move(sub));
    }
    level.waves.push_back(std::move(wave));
  }
  return level;
}

// All four measures must be above 0, so an arena has a real floor area and walls with some
// thickness and height.
ArenaContent ReadArena(const ContentNode& a) {
  ArenaContent arena;
  arena.width = Positive(a, "width");
  arena.depth = Positive(a, "depth");
  arena.wallThickness = Positive(a, "wallThickness");
  arena.wallHeight = Positive(a, "wallHeight");
  return arena;
}

namespace {

// Called only when levels.json has an "outskirts" object. Ground, band and pattern are read first,
// and "props" may be left out, in which case the function returns early with just those three
// filled in.
OutskirtsContent OutskirtsOf(const ContentNode& node) {
  using Mesh = Engine::MeshRenderer::MeshKind;
  OutskirtsContent c;
  c.ground = ColorOf(node["ground"]);
  c.band = RangeOf(node["band"]);
  // A band may start at 0, right at the walls. RangeOf keeps the ends in order, so testing the
  // first one covers both.
  if (c.band.first < 0) node["band"].Fail("the band starts at the walls or beyond");
  // The read limits the value to 0 and above, so the cast to unsigned does not change it.
  c.pattern = static_cast<uint32_t>(node.Integer("pattern", 0, kIntMax));
  if (!node.Has("props")) return c;
  for (const ContentNode& p : node["props"].Items()) {
    OutskirtsPropContent prop;
    const std::string mesh = p.String("mesh");
    if (mesh == "Sphere")
      prop.mesh = Mesh::Sphere;
    else if (mesh == "Box")
      prop.mesh = Mesh::Box;
    else if (mesh == "Cylinder")
      prop.mesh = Mesh::Cylinder;
    else
      p["mesh"].Fail("expected Sphere, Box or Cylinder");
    prop.count = p.Integer("count", 0, 1000);
    prop.size = RangeOf(p["size"]);
    prop.height = RangeOf(p["height"]);
    // Testing the lower ends is enough, since neither upper end is below its own: a size of [0.5,
    // 2] passes and [0, 2] fails.
    if (prop.size.first <= 0 || prop.height.first <= 0) p.Fail("sizes must be positive");
    prop.sink = p.Has("sink") ? p.Number("sink", 0.0f, 1.0f) : 0.0f;
    prop.color = ColorOf(p["color"]);
    c.props.push_back(prop);
  }
  return c;
}

// Expects out.enemies to be filled already, because the levels read at the end are checked against
// it. Results go straight into out, so a failure midway leaves it half filled; LoadLevelContent
// passes a local that is dropped in that case.
void LoadLevels(const std::string& dir, LevelContent& out) {
  const ContentDocument doc = ContentDocument::Load(dir + "/levels.json", "content/levels.json");
  const ContentNode root = doc.root();
  out.rushTimer = root.Seconds("rushTimer", 3.0f);
  const ContentNode camera = root["camera"];
  out.camera.fieldOfView = camera.Number("fieldOfView", 1.0f, 179.0f);
  out.camera.distance = Positive(camera, "distance");
  out.camera.pitch = camera.Number("pitch", -90.0f, 90.0f);
  out.arena = ReadArena(root["arena"]);
  // When absent, the margin keeps the value that out.camera already holds.
  if (camera.Has("framingMargin")) out.camera.framingMargin = NonNegative(camera, "framingMargin");
  if (root.Has("outskirts")) out.outskirts = OutskirtsOf(root["outskirts"]);
  const ContentNode layers = root["layers"];
  out.layers.player = LayerOf(layers, "Player");
  out.layers.enemy = LayerOf(layers, "Enemy");
  out.layers.enemyProjectile = LayerOf(layers, "EnemyProjectile");
  out.layers.coin = LayerOf(layers, "Coin");
  out.layers.wall = LayerOf(layers, "Wall");
  if (root.Has("ignoreCollisions")) {
    for (const ContentNode& pair : root["ignoreCollisions"].Items()) {
      if (!pair.IsArray() || pair.size() != 2) pair.Fail("expected a pair of layer names");
      const std::string a0 = pair[0].As<std::string>(), a1 = pair[1].As<std::string>();
      // Looking the name up here first puts the error on the pair that holds the wrong name,
      // instead of on the layers object that LayerOf reads from.
      if (!layers.Has(a0)) pair[0].Fail("unknown layer \"" + a0 + "\"");
      if (!layers.Has(a1)) pair[1].Fail("unknown layer \"" + a1 + "\"");
      // The names are stored as numbers: with Enemy at 7 and Coin at 9, the pair ["Enemy", "Coin"]
      // is added as (7, 9).
      out.layers.ignore.emplace_back(LayerOf(layers, a0), LayerOf(layers, a1));
    }
  }
  for (const ContentNode& l : root["levels"].Items(false))
    out.levels.push_back(ReadLevelData(l, out.enemies));
}

// ---- hud.json
HudElementContent LoadElement(const ContentNode& e) {
  HudElementContent c;
  c.anchor = Vector2Of(e["anchor"]);
  c.position = Vector2Of(e["position"]);
  c.size = Vector2Of(e["size"]);
  c.fontSize = Positive(e, "fontSize");
  c.text = e.String("text");
  c.clips = Engine::TweenClip::ReadList(e["clips"]);
  return c;
}

// A banner reads no size of its own: LoadHud reads one bannerSize next to the round start and
// round end banners.
BannerContent LoadBanner(const ContentNode& b) {
  BannerContent c;
  c.text = b.String("text");
  c.fontSize = Positive(b, "fontSize");
  c.position = Vector2Of(b["position"]);
  c.lifetime = b.Seconds("lifetime", true);
  c.clips = Engine::TweenClip::ReadList(b["clips"]);
  return c;
}

// Refers to no effect, projectile or enemy, so it needs none of the other tables and takes only
// the directory.
HudContent LoadHud(const std::string& dir) {
  const ContentDocument doc = ContentDocument::Load(dir + "/hud.json", "content/hud.json");
  const ContentNode root = doc.root();
  HudContent c;
  c.bumpAnim = root.String("bumpAnim", "Bump");
  c.timerRushAnim = root.String("timerRushAnim", "Rush");
  const ContentNode e = root["elements"];
  c.roundUI = LoadElement(e["roundUI"]);
  c.timeToNextWaveUI = LoadElement(e["timeToNextWaveUI"]);
  c.enemiesRemainingUI = LoadElement(e["enemiesRemainingUI"]);
  c.goldCounter = LoadElement(e["goldCounter"]);
  const ContentNode b = root["banners"];
  c.bannerSize = Vector2Of(b["size"]);
  c.roundStart = LoadBanner(b["roundStart"]);
  c.roundEnd = LoadBanner(b["roundEnd"]);
  const ContentNode rim = root["labelRim"];
  c.labelRimColor = ColorOf(rim["color"]);
  c.labelRimDistance = Vector2Of(rim["distance"]);
  const ContentNode bar = root["healthBar"];
  c.healthBar.size = Vector2Of(bar["size"]);
  // Vector2Of accepts zero and negative numbers, so the bar's size is tested here. Both sides must
  // be above 0, and the negated form turns NaN away as well.
  if (!(c.healthBar.size.x > 0.0f && c.healthBar.size.y > 0.0f)) bar["size"].Fail("must be greater than 0");
  c.healthBar.fillMargin = NonNegative(bar, "fillMargin");
  c.healthBar.background = ColorOf(bar["background"]);
  c.healthBar.trail = ColorOf(bar["trail"]);
  c.healthBar.fill = ColorOf(bar["fill"]);
  c.healthBar.heroFill = ColorOf(bar["heroFill"]);
  c.healthWarningColor = ColorOf(root["healthWarning"]["color"]);
  c.timeFormat = root.String("timeFormat", "%s");
  try {
    // A trial run: formatting 6 seconds makes a pattern that throws do so while loading, where the
    // error can name the field, and not later in play. The formatted text itself is dropped.
    Engine::TimeSpan::FromSeconds(6).ToString(c.timeFormat);
  } catch (const std::exception&) {
    root["timeFormat"].Fail("not a duration pattern (\"%s\" shows 6 seconds as 6)");
  }
  const ContentNode g = root["guide"];
  HudGuideContent& guide = c.guide;
  guide.level = UiTextOf(g["level"]);
  guide.coinIcon = UiBoxOf(g["coinIcon"]);
  // UiBoxOf reads only the anchor, position and size, so the colour is taken from the same node in
  // a second step.
  guide.coinColor = ColorOf(g["coinIcon"]["color"]);
  guide.coinsLabel = UiTextOf(g["coinsLabel"]);
  const ContentNode pips = g["waveProgress"];
  guide.waveProgress = Vector2Of(pips["position"]);
  guide.pipSize = Positive(pips, "pipSize");
  guide.pipGap = NonNegative(pips, "gap");
  guide.pipDone = ColorOf(pips["done"]);
  guide.pipCurrent = ColorOf(pips["current"]);
  guide.pipAhead = ColorOf(pips["ahead"]);
  const ContentNode hint = g["buildHint"];
  // Filled field by field because LoadElement would also read a "text", and none is read for this
  // hint.
  guide.buildHint.anchor = Vector2Of(hint["anchor"]);
  guide.buildHint.position = Vector2Of(hint["position"]);
  guide.buildHint.size = Vector2Of(hint["size"]);
  guide.buildHint.fontSize = Positive(hint, "fontSize");
  guide.buildHint.clips = Engine::TweenClip::ReadList(hint["clips"]);
  guide.buildHintColor = ColorOf(hint["color"]);
  guide.buildHintPlate = ColorOf(hint["plate"]["color"]);
  guide.buildHintPlateSize = Vector2Of(hint["plate"]["size"]);
  const ContentNode start = g["levelStart"];
  // LoadBanner is not used here, as it would also read a "text". The node holds two sets of
  // values: the banner's own, and the size and offset of the level name read after them.
  guide.levelStart.fontSize = Positive(start, "fontSize");
  guide.levelStart.position = Vector2Of(start["position"]);
  guide.levelStart.lifetime = Positive(start, "lifetime");
  guide.levelStart.clips = Engine::TweenClip::ReadList(start["clips"]);
  guide.levelNameFontSize = Positive(start, "nameFontSize");
  guide.levelNameOffset = Vector2Of(start["nameOffset"]);
  return c;
}

}  // namespace

// The order of the calls matters: projectiles name effects, enemies name effects and projectiles,
// the coin names an effect, and the levels look up their templates in c.enemies. Only LoadHud
// could stand anywhere. An error thrown by a loader passes straight through, so the caller gets a
// complete result or none.
LevelContent LoadLevelContent(const std::string& dir) {
  LevelContent c;
  c.effects = LoadEffects(dir);
  c.projectiles = LoadProjectiles(dir, c.effects);
  c.enemies = LoadEnemies(dir, c.effects, c.projectiles);
  c.coin = LoadCoin(dir, c.effects);
  LoadLevels(dir, c);
  c.hud = LoadHud(dir);
  return c;
}

}  // namespace Pitfray
