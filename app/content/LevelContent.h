#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/content/UiLayoutContent.h"
#include "framework/numbers/MinMaxFloat.h"
#include "framework/numbers/MinMaxInt.h"
#include "game/combat/Enemy.h"
#include "platform/camera/ImpulseDefinition.h"
#include "platform/content/ContentNode.h"
#include "platform/engine/Math.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenClip.h"

namespace Pitfray {

// content/levels.json, content/enemies.json, content/effects.json, content/projectiles.json,
// content/coins.json and content/hud.json: everything a level is made of, checked when loaded.

struct SpawnStackContent {
  std::string enemyTemplate;  // a name in enemies.json
  int count = 1;
};

struct SubWaveContent {
  float spawnTimerFromStartOfWave = 0;
  Korvelsoft::MinMaxFloat spawnInterval;
  std::vector<SpawnStackContent> spawnStacks;
};

struct WaveContent {
  float secondsBeforeNextWave = 10;
  std::vector<SubWaveContent> subWaves;
};

struct LevelData {
  std::string name;
  std::vector<Engine::Vector3> spawnLocations;
  std::vector<WaveContent> waves;
};

// The view of the level: a camera that follows the player from behind and above.
struct CameraContent {
  float fieldOfView = 40;  // degrees, vertical
  float distance = 45;     // from the player
  float pitch = 60;        // degrees down from the horizon
  // How much ground beyond the walls' outer edges the view may show; where the whole arena fits
  // in the view it is held centred instead of following.
  float framingMargin = 0.5f;
};

struct ArenaContent {
  float width = 18;
  float depth = 30;
  float wallThickness = 1;
  float wallHeight = 2;
};

// The world beyond the walls, seen at the edges of the view: ground and props scattered in a
// band around the arena. Nothing there collides; the layout comes from its own pattern number,
// never from the game's random generator.
struct OutskirtsPropContent {
  Engine::MeshRenderer::MeshKind mesh = Engine::MeshRenderer::MeshKind::Sphere;
  int count = 0;
  std::pair<float, float> size{0.5f, 1.0f};    // across, world units
  std::pair<float, float> height{0.5f, 1.0f};  // world units
  float sink = 0;                              // of its height below the ground
  Engine::Color color;
};

struct OutskirtsContent {
  Engine::Color ground{0.15f, 0.14f, 0.13f};
  std::pair<float, float> band{1.0f, 20.0f};  // from the walls' outer edges
  uint32_t pattern = 1;
  std::vector<OutskirtsPropContent> props;
};

// Named physics layers and the pairs that never touch.
struct LayersContent {
  int player = 8, enemy = 9, enemyProjectile = 10, coin = 11, wall = 12;
  std::vector<std::pair<int, int>> ignore;
};

struct AttackContent {
  enum class Kind { Distance, Minotaur, Ranged };
  Kind kind = Kind::Distance;
  int damage = 0;
  float attackHitRange = 0;            // distance
  float knockbackForce = 0;            // minotaur
  float weaponRadius = 1;              // minotaur
  Engine::Vector3 weaponOffset;        // minotaur, from the enemy's visuals
  std::string axeParticles;            // minotaur, an effect name
  Engine::ImpulseDefinition impulse;   // minotaur
  float projectileSpeed = 0;           // ranged
  float knockback = 0;                 // ranged
  std::string projectileTemplate;      // ranged, a projectile name
  Engine::Vector3 attackSourceOffset;  // ranged
};

struct EnemyContent {
  std::string name;
  float maxMoveSpeed = 1, acceleration = 1, attackStartRange = 1;
  Enemy::AttackLogic attackLogic = Enemy::AttackLogic::Invulnarable;
  float knockbackReductionMult = 0.2f;
  bool trackTarget = false;
  float attackDuration = 1.542f, attackHitDelay = 0.5f, attackCooldown = 0;
  float radius = 0.5f, scale = 1;
  Engine::Color color;
  int health = 1;
  float invincibilityDuration = 0;
  Engine::Vector2 healthBarOffset;
  CoinSpawnerSystem::CoinDropData dropData;
  std::string hitParticle, deathParticle;  // effect names
  // Names of content/sounds.json: when its health falls, and when it dies. Optional: silent.
  std::string hitSound, deathSound;
  AttackContent attack;
};

struct ParticleContent {
  int count = 10;
  float lifetime = 0.5f, speed = 3, size = 0.2f;
  Engine::Color color;
  std::string sprite;  // of content/sprites.json; empty: soft discs
};

struct EffectContent {
  std::string name;
  bool autoRemove = false;
  float autoRemoveDelay = 1;
  bool destroy = false;
  float removeEffectDuration = 0;
  ParticleContent particles;
  std::vector<Engine::TweenClip> clips;  // on the effect's visual
  std::vector<std::string> activate, remove, spread;
};

struct ProjectileContent {
  std::string name;
  float radius = 0.25f;
  Engine::Color color;
  std::string impactParticles;
};

struct CoinContent {
  std::string playerTag = "Player";
  Korvelsoft::MinMaxFloat height{2, 3}, timeToMaxHeight{1, 1.5f};
  float bounciness = 0.5f, lerpSpeed = 0.25f, radius = 0.35f;
  Engine::Color color;
  std::string coinPickUpParticle;
};

struct HudElementContent {
  Engine::Vector2 anchor{0.5f, 1}, position, size{400, 80};
  float fontSize = 48;
  std::string text;
  std::vector<Engine::TweenClip> clips;
};

struct BannerContent {
  std::string text;
  float fontSize = 96;
  Engine::Vector2 position;
  float lifetime = 1.5f;
  std::vector<Engine::TweenClip> clips;
};

// The bars over the player's and the enemies' heads: a dark back with the fill and, behind it,
// the trail of health just lost.
struct HealthBarContent {
  Engine::Vector2 size{120, 16};
  float fillMargin = 2;  // between the back's edge and the fill
  Engine::Color background{0.1f, 0.1f, 0.1f, 0.8f};
  Engine::Color trail{1.0f, 0.9f, 0.6f};
  Engine::Color fill{0.85f, 0.15f, 0.1f};       // enemies' bars, shown once they are hurt
  Engine::Color heroFill{0.3f, 0.92f, 0.35f};  // the hero's, always shown
};

// What the HUD tells the player beyond the four elements: the level's number, what the coin
// counter counts, how far through the rounds the level is, what the closed gate waits for, and
// the level's name as it starts. The texts are content/strings.json's.
struct HudGuideContent {
  UiText level{"", {{0, 1}, {160, -80}, {300, 70}}, 42};
  // Inside the coin counter.
  UiBox coinIcon{{0.5f, 0.5f}, {-130, 0}, {58, 58}};
  Engine::Color coinColor{1.0f, 0.8f, 0.2f};
  UiText coinsLabel{"", {{0.5f, 0.5f}, {-30, -52}, {300, 36}}, 28, {1.0f, 0.86f, 0.5f}};
  // One pip per round under the round display: cleared, being fought, still to come.
  Engine::Vector2 waveProgress{0, -62};  // inside the round display
  float pipSize = 22, pipGap = 18;
  Engine::Color pipDone{1.0f, 0.82f, 0.2f}, pipCurrent{1.0f, 1.0f, 1.0f}, pipAhead{1.0f, 1.0f, 1.0f, 0.3f};
  HudElementContent buildHint;  // its text is content/strings.json's
  Engine::Color buildHintColor{0.55f, 0.95f, 1.0f};
  // A plate behind the line, so that it reads over the rings and ghosts under it.
  Engine::Color buildHintPlate{0.02f, 0.03f, 0.06f, 0.6f};
  Engine::Vector2 buildHintPlateSize{760, 84};
  BannerContent levelStart;  // its text is content/strings.json's
  float levelNameFontSize = 56;
  Engine::Vector2 levelNameOffset{0, -110};
};

struct HudContent {
  std::string bumpAnim = "Bump", timerRushAnim = "Rush";
  // The countdown's duration pattern: "%s" shows 6 seconds as "6".
  std::string timeFormat = "%s";
  HudElementContent roundUI, timeToNextWaveUI, enemiesRemainingUI, goldCounter;
  Engine::Vector2 bannerSize{1000, 200};
  BannerContent roundStart, roundEnd;
  // White on a busy arena reads only with a dark rim.
  Engine::Color labelRimColor{0.04f, 0.05f, 0.08f, 0.9f};
  Engine::Vector2 labelRimDistance{4, -4};
  HealthBarContent healthBar;
  Engine::Color healthWarningColor;
  HudGuideContent guide;
};

struct LevelContent {
  float rushTimer = 3;
  CameraContent camera;
  ArenaContent arena;
  OutskirtsContent outskirts;
  LayersContent layers;
  std::vector<LevelData> levels;
  std::map<std::string, EnemyContent> enemies;
  std::map<std::string, EffectContent> effects;
  std::map<std::string, ProjectileContent> projectiles;
  CoinContent coin;
  HudContent hud;
};

// Reads and checks the level files under `dir`. Throws ContentError naming the file, the path
// inside it and the reason for anything a level cannot run with: no levels, a level without
// waves or spawn positions, a wave without sub-waves, a sub-wave without stacks, a stack count
// below 1, an unknown enemy, effect or projectile name.
LevelContent LoadLevelContent(const std::string& dir);

// One level's spawn positions and waves, its enemies among `enemies`; an arena's size. For files
// that hold a level of their own (the tutorial's).
LevelData ReadLevelData(const Engine::ContentNode& node, const std::map<std::string, EnemyContent>& enemies);
ArenaContent ReadArena(const Engine::ContentNode& node);

}  // namespace Pitfray
