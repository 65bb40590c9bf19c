#pragma once
#include <string>
#include <vector>

#include "app/content/UiLayoutContent.h"
#include "game/shared/TrapId.h"
#include "game/traps/ExplodingBarrelTrapData.h"
#include "game/traps/FirePitTrapData.h"
#include "game/traps/SpinnerTrapData.h"
#include "game/traps/TrapBuildPoint.h"
#include "game/traps/TrapType.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/camera/ImpulseDefinition.h"
#include "platform/engine/Math.h"
#include "platform/tween/TweenClip.h"

namespace Engine {
class ContentNode;
}

namespace Pitfray {

// content/traps.json and content/buildpoints.json: the trap cards, every trap's settings and
// upgrade levels, the build menu's texts, and the build points of each level.
struct TrapMarkerContent {
  Engine::Color ringColor{0.2f, 0.9f, 1.0f, 0.8f};
  Engine::Color ghostColor{0.6f, 0.9f, 1.0f, 0.35f};
  Engine::Color lineColor{0.2f, 0.9f, 1.0f, 0.6f};
  float lineWidth = 0.12f;
  float startLerp = 0.1f;
  float endLerp = 0.1f;
  // Over the ghost, facing the camera: which kind the point takes.
  std::string floorIcon = "mark_floor", wallIcon = "mark_wall";
  float iconSize = 1.4f, iconHeight = 1.1f;
  // Played on the ring while the first round waits for its traps; its name is the pulse's id.
  std::vector<Engine::TweenClip> pulseClips;
};

struct TrapBuildPointsContent {
  float gridSize = 1.0f;
  float detectionRadius = 1.0f;
  float delayBeforeTriggeringBuildMenu = 0.6f;
  TrapMarkerContent marker;
};

struct TrapBuildingContent {
  int startingMinimumTraps = 2;
  int trapsChoices = 3;
  int firstWaveTrapLimit = 2;
  Engine::ImpulseDefinition buildShake;
};

// Where the build menu's parts go. Both panels rise from the bottom of the screen with their
// title at the top; the selection panel is as wide as its row of cards needs.
struct TrapMenuLayout {
  Engine::Color panelColor{0.08f, 0.09f, 0.12f, 0.92f};
  float panelBottom = 60;  // from the bottom of the screen
  float titleFromTop = 60, titleHeight = 80, titleMargin = 20, titleFontSize = 56;
  float selectionHeight = 700, selectionMinWidth = 760, selectionMargin = 20;
  float cardWidth = 320, cardHeight = 400, cardGap = 24, cardY = 30;
  Engine::Color cardColor{0.2f, 0.22f, 0.28f, 1};
  UiBox cardIcon{{0.5f, 0.5f}, {0, 80}, {190, 190}};
  float cardNameY = -50, cardNameHeight = 64, cardNameMargin = 10, cardNameFontSize = 42;
  float cardLineY = -120, cardLineHeight = 60, cardLineFontSize = 27;  // what the trap does
  Engine::Color cardLineColor{0.78f, 0.82f, 0.9f};
  UiButton selectionCancel{"", {{0.5f, 0.5f}, {0, -280}, {360, 90}}, 44, {0.35f, 0.35f, 0.4f, 1}};
  Engine::Vector2 replacementSize{900, 640};
  UiBox oldTrap{{0.5f, 0.5f}, {-220, 60}, {240, 240}};
  UiBox newTrap{{0.5f, 0.5f}, {220, 60}, {240, 240}};
  UiText arrow{">", {{0.5f, 0.5f}, {0, 60}, {120, 120}}, 96};
  UiButton replace{"", {{0.5f, 0.5f}, {-220, -170}, {300, 90}}, 44, {0.75f, 0.2f, 0.15f, 1}};
  UiButton keepOld{"", {{0.5f, 0.5f}, {220, -170}, {300, 90}}, 44, {0.25f, 0.5f, 0.3f, 1}};
  UiButton replacementCancel{"", {{0.5f, 0.5f}, {0, -270}, {300, 80}}, 44, {0.35f, 0.35f, 0.4f, 1}};
};

struct TrapMenuContent {
  std::string selectionTitle = "Build a trap";
  std::string replacementTitle = "Replace this trap?";
  std::string cancelText = "Not now";
  std::string replaceText = "Replace";
  std::string keepOldText = "Keep";
  std::string comingSoonText = "Coming Soon";
  std::string comingSoonSprite;
  float disabledAlpha = 0.25f;
  // The animations of both panels; "Show" and "Hide" at least.
  std::vector<Engine::TweenClip> panelClips;
  TrapMenuLayout layout;
};

struct TrapCardContent {
  TrapId id = TrapId::None;
  std::string trapDisplayName;
  std::string trapSprite;
  TrapType trapType = TrapType::Floor;
  // One of TrapsContent::TemplateNames().
  std::string templateName;
  // Its line on the card: content/strings.json's, filled in when the whole content loads.
  std::string description;
};

// A burst of particles (a looping effect: `count` a second).
struct TrapEffectContent {
  int count = 10;
  float lifetime = 0.5f;
  float speed = 3.0f;
  float size = 0.2f;
  Engine::Color color = Engine::Color::white();
};

struct TrapEffectsContent {
  TrapEffectContent build, spinnerHit, explosion, fireExplosion, flames, embers;
  TrapEffectContent scorch;  // the mark a blast leaves on the floor: its size, colour and how long it fades
};

struct TrapLookContent {
  Engine::Color metal{0.55f, 0.57f, 0.6f};
  Engine::Color accent{0.85f, 0.15f, 0.12f};
  Engine::Color pit{0.3f, 0.12f, 0.05f};
  Engine::Color coals{0.9f, 0.35f, 0.08f};  // the glowing bed inside the pit
  Engine::Color barrel{0.8f, 0.12f, 0.08f};
  Engine::Color blastRing{1.0f, 0.35f, 0.1f, 0.0f};
  std::string blastSprite;
};

struct TrapTagsContent {
  std::string enemy = "Enemy";
  std::string player = "Player";
  std::string weapon = "Weapon";
  std::string knockbackTraps = "Spinner";
  std::string moveableTraps = "Barrel";
};

// A kind's records by upgrade level on each side, the cost of the upgrade from each level (the last
// level's is never asked) and the level a new player starts at.
template <class Record>
struct TrapUpgradesContent {
  int level = 0;
  std::vector<int> costs;
  std::vector<Record> enemy;
  std::vector<Record> player;
};

// Every kind's records come from its upgrades: the level start loads the current level's.
struct SpinnerContent {
  float trapRotationSpeed = 90.0f;
  float armLength = 2.8f;
  float armWidth = 0.35f;
  int gears = 2;
  TrapUpgradesContent<SpinnerTrapData> upgrades;
};

struct FirePitContent {
  float checkInterval = 0.25f;
  Engine::Vector2 size{2.4f, 2.4f};
  TrapUpgradesContent<FirePitTrapData> upgrades;
};

struct ExplodingBarrelContent {
  float barrelRadius = 0.45f;
  int barrelLayer = 9;
  int damageLayerMask = -1;
  float knockbackForce = 9.0f;
  float timeTakenToSlowdown = 1.0f;
  bool useInterpolation = true;
  float interpolationBeginRange = 0.3f;
  Engine::AnimationCurve blastFade;
  float spawnRiseSeconds = 0.6f;
  Engine::ImpulseDefinition explosionShake;
  TrapUpgradesContent<ExplodingBarrelTrapData> upgrades;
};

struct TrapsContent {
  TrapBuildPointsContent buildPoints;
  TrapBuildingContent building;
  TrapMenuContent menu;
  std::vector<TrapCardContent> cards;
  TrapLookContent look;
  TrapEffectsContent effects;
  TrapTagsContent tags;
  SpinnerContent spinner;
  FirePitContent firePit;
  ExplodingBarrelContent explodingBarrel;
  std::vector<TrapBuildPoint> tutorialPoints;
  std::vector<std::vector<TrapBuildPoint>> levelPoints;  // by level index

  // The templates a card may name.
  static const std::vector<std::string>& TemplateNames();
  // The points of a main-game level; an index past the last level plays the last one, as level
  // set-up clamps the saved index.
  const std::vector<TrapBuildPoint>& PointsForLevel(int levelIndex) const;
};

// Throws ContentError naming the file, the field and the reason.
TrapsContent LoadTrapsContent(const std::string& dir);

// For content that names build points (the tutorials): fails at `where` unless `index` is a point
// of the tutorial level.
void RequireTutorialBuildPoint(const TrapsContent& traps, const Engine::ContentNode& where, int index);
// For the level list: fails unless every level has its build points.
void RequireBuildPointsForLevels(const TrapsContent& traps, int levelCount);

}  // namespace Pitfray
