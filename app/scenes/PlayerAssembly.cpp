/*
 * Builds the hero, the floating joystick and the result screens of a level, and wires them
 * together through shared variables and events. PlayerAssets comes first: it binds the variables
 * by name and gives them their starting values, and the builders then hand out their addresses.
 * The joystick and Player get the same direction vector and release event, and the death event
 * goes to the weapon, Player and game over alike. Thrown axes, result screens and the fade are
 * templates, recipes that run after the builder, so what they capture has to be a copy or a
 * pointer that outlives the call.
 */
#include "app/scenes/PlayerAssembly.h"

#include <cmath>
#include <memory>

#include "app/scenes/CharacterBody.h"
#include "app/scenes/CharacterModels.h"
#include "app/scenes/HitFeedback.h"
#include "app/scenes/ResultStats.h"
#include "app/scenes/SceneKit.h"
#include "app/scenes/UIKit.h"
#include "game/audio/SoundNames.h"
#include "game/combat/HealthBar.h"
#include "game/combat/HealthComponent.h"
#include "game/combat/JoystickSystem.h"
#include "game/combat/MovementComponent.h"
#include "game/combat/Player.h"
#include "game/combat/PlayerAnimatorController.h"
#include "game/combat/PlayerWeapon.h"
#include "game/combat/ThrownWeapon.h"
#include "game/combat/TriggerChecker.h"
#include "game/level/GameOverScreen.h"
#include "game/level/GameOverSystem.h"
#include "game/level/SaveGameSystem.h"
#include "game/presentation/CharacterPose.h"
#include "game/presentation/IntTextDifferenceTweener.h"
#include "game/presentation/ScreenFadeSystem.h"
#include "game/presentation/ScreenFadeUI.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Pitfray {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Mesh = Engine::MeshRenderer::MeshKind;

namespace {

// The hero's axes are his, so cool: pale cyan, never the white of an enemy's flash.
constexpr Color kAxe{0.55f, 0.93f, 1.0f};
constexpr Color kAxeHaft{0.3f, 0.5f, 0.75f};

// A small axe lying flat, `length` along its local z: a haft and a blade at the far end.
void AxeModel(GameObject& parent, float length) {
  // The haft is centred on the origin and reaches from -0.5 to 0.5 of `length`.
  Part(parent, "Haft", Mesh::Box, {0, 0.8f, 0}, {0.1f, 0.1f, length}, kAxeHaft);
  // The blade is centred at 0.38 of `length` and is 0.36 long, so it covers 0.20 to 0.56 and
  // sticks out 0.06 beyond the haft's end. Its x offset of 0.12 puts it mostly to one side.
  Part(parent, "Blade", Mesh::Box, {0.12f, 0.8f, length * 0.38f}, {0.3f, 0.08f, length * 0.36f}, kAxe).material =
      "Glow";
}

// The hero's state machine, a new one for each call. The attack trigger leads from Locomotion to
// Attack, which goes back by exit time without a trigger. Death can be entered from any state and
// has no transition out. BuildPlayer gives the names "Attack" and "Death" to CharacterPose as
// plain strings, so a state renamed here must be renamed there too.
std::shared_ptr<Engine::AnimatorController> PlayerController() {
  auto c = std::make_shared<Engine::AnimatorController>("Player");
  c->AddFloat("Velocity").AddTrigger("Attack").AddTrigger("Death");
  c->AddState("Locomotion", 1.0f, true);
  c->AddState("Attack", 0.3f);
  c->AddState("Death", 1.0f);
  c->AddTransition("Locomotion", "Attack").If("Attack");
  c->AddTransition("Attack", "Locomotion").ExitTime(1.0f);
  // Without this flag a second death trigger could start the Death state over again.
  c->AddAnyStateTransition("Death").If("Death").canTransitionToSelf = false;
  c->Finalize();
  return c;
}

// What a result screen reads besides the coins.
struct ResultLinks {
  // These are pointers, so that a screen made when the level ends sees the values of that moment,
  // not those from when the scene was built. The first five share a type, so the order of the
  // fields matters to whoever fills them by position.
  Engine::Variable<int>* total;
  Engine::Variable<int>* gained;
  Engine::Variable<int>* kills;
  Engine::Variable<int>* round;
  Engine::Variable<int>* rounds;
  HealthComponent* hero;
};

// A result screen: a dimmed backdrop that keeps the pointer from the level, the title, what the
// level came to (enemies, time, health left), the coin total counting up from its old value with
// this level's coins beside it, and the continue button.
Engine::Template<GameOverScreen> ResultScreen(const char* name, const ResultScreenTexts& texts,
                                              const ResultsContent& content, const StringsContent& strings,
                                              const ResultLinks& links) {
  Engine::Variable<int>* total = links.total;
  Engine::Variable<int>* gained = links.gained;
  const StringsContent s = strings;
  const float delay = content.delayBeforeCoinTween, duration = content.coinTweenDuration;
  const ResultsLayout& layout = content.layout;
  // Victory and defeat share one layout for places and sizes. The wording, the title's colour and
  // the continue button's colour come from `texts`, so these three are copied and changed before
  // the recipe captures them.
  UiText title = layout.title, subtitle = layout.subtitle, coinText = layout.coins;
  title.text = texts.title;
  title.color = texts.color;
  subtitle.text = texts.subtitle;
  coinText.text = texts.coins;
  const UiButton continueButton = layout.continueButton;
  const Color backdrop = layout.backdrop;
  // The body runs when the template is instantiated, after this function has returned. Capturing a
  // reference with [=] copies the object it refers to, so `texts`, `layout` and `links` are
  // carried along whole. The pointers among the captures are copied as pointers, and their
  // variables must still be alive then.
  return Engine::Template<GameOverScreen>::Make(name, [=](GameObject& root) {
    Stretch(root);
    root.AddComponent<Engine::Image>().color = backdrop;
    TextElement(root, "Title", title).font = kDisplayFont;
    Engine::Text& subtitleText = TextElement(root, "Subtitle", subtitle);
    GameObject& coins = TextElement(root, "Coins", coinText).gameObject();
    // The tween sits on the coin text's own object. It ends at the coin total and takes this
    // level's gain as the difference, the same variable ResultStats gets for the text beside it.
    auto& tween = coins.AddComponent<IntTextDifferenceTweener>();
    tween.endValue = total;
    tween.difference = gained;
    tween.tweenDuration = duration;
    auto& button = TextButton(root, "Continue", texts.continueLabel, continueButton.box,
                              continueButton.fontSize, texts.color);
    auto& screen = root.AddComponent<GameOverScreen>();
    screen.delayBeforeCoinTween = delay;
    screen.continueButton = &button;
    screen.coinGainTween = &tween;

    // ResultStats gets the text elements, their wording and the variables separately, since the
    // figures aren't known while the recipe is being written. The subtitle already has its text
    // from above and is handed over as well.
    auto& stats = root.AddComponent<ResultStats>();
    stats.subtitle = &subtitleText;
    stats.kills = &TextElement(root, "Kills", layout.kills);
    stats.time = &TextElement(root, "Time", layout.time);
    stats.health = &TextElement(root, "Health", layout.health);
    // The label over the total is fixed text, so it's filled in here and ResultStats gets no
    // pointer to it.
    UiText totalLabel = layout.totalLabel;
    totalLabel.text = s.totalCoins;
    TextElement(root, "TotalCoinsLabel", totalLabel);
    CoinIcon(root, "CoinIcon", layout.coinIcon, layout.coinColor);
    stats.gained = &TextElement(root, "CoinsGained", layout.gained);
    stats.killsText = s.kills;
    stats.timeText = s.time;
    stats.healthText = s.health;
    stats.gainedText = s.coinsGained;
    stats.enemiesKilled = links.kills;
    stats.coinsGained = gained;
    stats.round = links.round;
    stats.rounds = links.rounds;
    stats.hero = links.hero;
  });
}

// The overlay the scene changes happen under: above every canvas, black, faded by its system.
Engine::Template<ScreenFadeUI> FadeOverlay() {
  // Canvases stack by sorting order: the joystick is at 5, the result screens at 50 and the pause
  // menu at 80, so 1000 leaves plenty of room for the fade to cover them.
  return Engine::Template<ScreenFadeUI>::Make("ScreenFade", [](GameObject& root) {
    root.AddComponent<Engine::Canvas>().sortingOrder = 1000;
    GameObject& overlay = Child(root, "Overlay");
    Stretch(overlay);
    auto& image = overlay.AddComponent<Engine::Image>();
    // Black with zero alpha: a new overlay is invisible until its alpha is raised.
    image.color = Color(0, 0, 0, 0);
    root.AddComponent<ScreenFadeUI>().overlay = &image;
  });
}

}  // namespace

// The members are references, so they have to be bound in the initialiser list; the body then sets
// the values. The variables belong to the registry and live on after this object, so making a new
// PlayerAssets sets them back to the content's values, dropping what an earlier level changed.
PlayerAssets::PlayerAssets(Engine::Assets& a, const PlayerContent& c)
    : joystickValues(a.Variable<Vector2>(JOYSTICK_VALUES)),
      joystickDown(a.Event(JOYSTICK_DOWN)),
      joystickUp(a.Event(JOYSTICK_UP)),
      playerMoveSpeed(a.Variable<float>(PLAYER_MOVE_SPEED)),
      allowWeaponThrowing(a.Variable<bool>(ALLOW_WEAPON_THROWING)),
      baseWeaponRotationSpeed(a.Variable<float>(BASE_WEAPON_ROTATION_SPEED)),
      weaponReturnSpeed(a.Variable<float>(WEAPON_RETURN_SPEED)),
      weaponFlightDuration(a.Variable<float>(WEAPON_FLIGHT_DURATION)),
      enemyTag(a.Variable<std::string>(ENEMY_TAG)),
      knockbackRecoveryTime(a.Variable<float>(KNOCKBACK_RECOVERY_TIME)),
      weaponDamage(a.Variable<int>(WEAPON_DAMAGE)),
      weaponPushback(a.Variable<float>(WEAPON_PUSHBACK)),
      screenFadeSystem(BindScreenFade(a)) {
  // Clears a direction that an earlier scene may have left in the shared variable, so the hero
  // doesn't start out walking.
  joystickValues.Initialize(Vector2::zero());
  playerMoveSpeed.Initialize(c.player.moveSpeed);
  // Throwing starts switched off, whatever the last level left here.
  allowWeaponThrowing.Initialize(false);
  baseWeaponRotationSpeed.Initialize(c.weapons.rotationSpeed);
  weaponReturnSpeed.Initialize(c.weapons.returnSpeed);
  weaponFlightDuration.Initialize(c.weapons.flightDuration);
  enemyTag.Initialize(c.weapons.enemyTag);
  knockbackRecoveryTime.Initialize(c.weapons.knockbackRecoveryTime);
  weaponDamage.Initialize(c.weapons.damage);
  weaponPushback.Initialize(c.weapons.pushback);
}

// The settings object is shared by name, so the callers get the same fade system. PlayerAssets
// calls this while binding its members, and a scene without a player can call it on its own.
ScreenFadeSystem& BindScreenFade(Engine::Assets& assets) {
  auto& fade = assets.Settings<ScreenFadeSystem>(PlayerAssets::SCREEN_FADE_SYSTEM);
  // The overlay recipe is set just once; later calls keep the one already there.
  if (!fade.fadeUI) fade.fadeUI = FadeOverlay();
  return fade;
}

// Sets the tag, layer and start position before the character components are added, then returns
// references to what it made. These belong to the scene's object and are valid as long as it is.
PlayerBody BuildPlayerBody(Engine::Scene& scene, const PlayerSettings& p, int layer,
                           const Engine::Template<HealthBar>& healthBar) {
  GameObject& go = scene.CreateObject("Player");
  go.tag = "Player";
  go.layer = layer;
  go.transform().SetPosition(p.startPosition);
  CharacterBody body =
      AddCharacterBody(go, {p.radius, p.health, p.invincibility, p.healthBarOffset}, healthBar);
  return {go, body.movement, body.health};
}

// Works from the inside out: body, model, animation, weapon, and Player last, because each later
// component takes pointers to earlier ones. The PlayerAnimatorController goes to both the weapon
// and Player, so that they drive the same animator.
Player& BuildPlayer(Engine::Scene& scene, const PlayerContent& content, LevelAssets& level,
                    PlayerAssets& assets, const PlayerLinks& links) {
  const PlayerSettings& p = content.player;
  const WeaponSettings& w = content.weapons;

  PlayerBody playerBody = BuildPlayerBody(scene, p, links.layer, links.healthBar);
  GameObject& go = playerBody.object;
  MovementComponent& movement = playerBody.movement;
  HealthComponent& health = playerBody.health;

  // The model hangs on a child object, so it can be turned, posed or squashed without touching the
  // body that moves and collides.
  GameObject& visual = scene.CreateObject("Visual", &go.transform());
  const CharacterRig rig = BuildHeroModel(visual, p.radius);
  // A hit shows on the hero as on the enemies: a white flash and a squash, and the damage in red.
  auto& feedback = go.AddComponent<HitFeedback>();
  feedback.model = rig.root;
  feedback.numberColor = Color(1.0f, 0.35f, 0.3f);

  auto& animator = go.AddComponent<Engine::Animator>(PlayerController());
  animator.updateMode = Engine::Animator::UpdateMode::Presentation;  // it only poses the model
  auto& anim = go.AddComponent<PlayerAnimatorController>();
  anim.animator = &animator;
  auto& pose = go.AddComponent<CharacterPose>();
  pose.animator = &animator;
  PoseRig(pose, rig);
  // The pose takes the parameter name from the controller component, so the two can't drift apart.
  // The state names below must match those in PlayerController.
  pose.speedParam = anim.velocityAnim;
  pose.throwState = "Attack";
  pose.deathState = "Death";
  pose.windUpAngle = 100.0f;
  pose.strikeAngle = 80.0f;

  // The thrown copies share the thrower's shared variables.
  const std::string weaponTag = links.weaponTag;
  // The recipe captures just this address, so the damage system has to outlive the axes thrown
  // with it.
  DamageSystem* damage = &level.damageSystem;
  // The recipe outlives this call: it keeps the registry's variables, not `assets`.
  struct Shared {
    Engine::Variable<float>* recovery;
    Engine::Variable<int>* damage;
    Engine::Variable<float>* pushback;
    Engine::Variable<std::string>* enemyTag;
  };
  // Taking the address of a reference member gives the address of the variable it refers to, not
  // of the member. That is why these pointers stay good after `assets` is gone.
  const Shared shared{&assets.knockbackRecoveryTime, &assets.weaponDamage, &assets.weaponPushback,
                      &assets.enemyTag};
  // The weapon settings and the tag are captured by value, so a throw late in the level doesn't
  // depend on `content` or `links` still existing.
  auto thrown =
      Engine::Template<ThrownWeapon>::Make("ThrownWeapon", [w, weaponTag, damage, shared](GameObject& root) {
        root.tag = weaponTag;
        MovedTrigger(root, w.radius);
        auto& checker = root.AddComponent<TriggerChecker>();
        // The axe hangs on a child, which the weapon gets as its visual: the spin can turn the
        // model while the root with the trigger flies on.
        GameObject& spin = Child(root, "Visual");
        // The length follows the trigger's radius, here and for the held axes. With a radius of
        // 0.5 the axe is 1.1 long and its blade reaches about 0.62 from the centre, a little past
        // the trigger.
        AxeModel(spin, w.radius * 2.2f);
        auto& weapon = root.AddComponent<ThrownWeapon>();
        weapon.weaponRotationSpeed = w.spinSpeed;
        weapon.destroyDistance = w.destroyDistance;
        weapon.knockbackRecoveryTime = shared.recovery;
        weapon.weaponDamage = shared.damage;
        weapon.weaponPushback = shared.pushback;
        weapon.enemyTag = shared.enemyTag;
        weapon.wallTag = w.wallTag;
        weapon.weaponVisual = &spin.transform();
        weapon.collisionChecker = &checker;
        weapon.damageSystem = damage;
      });

  // The held axes and the thrown copies read the same damage, pushback and recovery variables, so
  // an upgrade to one of them counts for both.
  auto& weapon = go.AddComponent<PlayerWeapon>();
  weapon.thrownWeaponTemplate = thrown;
  weapon.baseWeaponRotationSpeed = &assets.baseWeaponRotationSpeed;
  weapon.weaponReturnSpeed = &assets.weaponReturnSpeed;
  weapon.weaponFlightDuration = &assets.weaponFlightDuration;
  weapon.enemyTag = &assets.enemyTag;
  weapon.knockbackRecoveryTime = &assets.knockbackRecoveryTime;
  weapon.weaponDamage = &assets.weaponDamage;
  weapon.weaponPushback = &assets.weaponPushback;
  weapon.damageSystem = damage;
  weapon.animatorController = &anim;
  weapon.playerDeathEvent = &level.playerDeath;
  // The held axes are children of this holder, so turning its transform carries the whole ring
  // around the hero.
  GameObject& holder = scene.CreateObject("WeaponHolder", &go.transform());
  weapon.weaponHolder = &holder.transform();
  // Spreads the axes evenly over a circle. With 4 axes and a holder radius of 1, the first is at
  // (0, 0, 1), and the second, at a quarter turn, at (1, 0, 0) with a yaw of 90 degrees. With a
  // count of zero the loop doesn't run, so nothing is divided by it.
  for (int i = 0; i < w.count; ++i) {
    GameObject& held = scene.CreateObject("Weapon", &holder.transform());
    held.tag = weaponTag;
    const float angle = 2.0f * Engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(w.count);
    held.transform().SetLocalPosition(
        {w.holderRadius * std::sin(angle), 0, w.holderRadius * std::cos(angle)});
    // The same angle as the position, in degrees, points the axe's local z outwards, blade away
    // from the hero.
    held.transform().SetLocalRotation(Engine::Quaternion::Euler(0, angle * Engine::Mathf::Rad2Deg, 0));
    MovedTrigger(held, w.radius);
    held.AddComponent<TriggerChecker>();
    AxeModel(held, w.radius * 2.2f);
    weapon.weapons.emplace_back(&held);
  }

  // Added after the parts it points to. It shares the joystick's vector and release event with the
  // JoystickSystem from BuildJoystick, which is how input reaches the hero without either knowing
  // the other.
  auto& player = go.AddComponent<Player>();
  player.joystickValues = &assets.joystickValues;
  player.playerMoveSpeed = &assets.playerMoveSpeed;
  player.joystickUpEvent = &assets.joystickUp;
  player.allowWeaponThrowing = &assets.allowWeaponThrowing;
  player.healthThreshold = p.healthThreshold;
  player.playerWeapon = &weapon;
  player.playerAnimatorController = &anim;
  player.movementComponent = &movement;
  player.healthComponent = &health;
  // Set here and not in BuildPlayerBody, so a bare body doesn't get the hero's hurt sound from
  // that function.
  health.hurtSound = SoundNames::PLAYER_HURT;
  player.playerVisual = &visual.transform();
  player.isBuildingTrap = links.isBuildingTrap;
  player.healthThresholdEvent = &level.healthWarning;
  player.playerDeathEvent = &level.playerDeath;
  player.waveStartEvent = &level.waveStart;
  player.waveEndEvent = &level.waveEnd;
  return player;
}

// The canvas, at order 5, lies below the result and pause canvases. The component gets the two
// graphics to move and the shared variable and events through which Player follows it.
JoystickSystem& BuildJoystick(Engine::Scene& scene, const JoystickSettings& content, PlayerAssets& assets) {
  GameObject& root = scene.CreateObject("JoystickCanvas");
  auto& canvas = root.AddComponent<Engine::Canvas>();
  canvas.sortingOrder = 5;
  // Makes one round graphic at the rest position. Base and knob both use it, so they start out on
  // the same spot, and the knob is created second to lie over the base.
  auto graphic = [&](const char* name, float size, Color color) -> Engine::RectTransform& {
    GameObject& go = Child(root, name);
    auto& rect = Place(go, {{0, 0}, content.restPosition, {size, size}});
    // The joystick's own graphics never count as UI under the pointer.
    auto& image = go.AddComponent<Engine::Image>();
    image.sprite = "Circle";
    image.color = color;
    image.raycastTarget = false;
    return rect;
  };
  auto& base = graphic("JoystickBase", content.baseSize, Color(1, 1, 1, 0.18f));
  auto& knob = graphic("JoystickKnob", content.knobSize, Color(1, 1, 1, 0.45f));
  auto& joystick = root.AddComponent<JoystickSystem>();
  joystick.deadZone = content.deadZone;
  joystick.maxRadius = content.maxRadius;
  joystick.joystickDownEvent = &assets.joystickDown;
  joystick.joystickUpEvent = &assets.joystickUp;
  joystick.baseJoystick = &base;
  joystick.topJoystick = &knob;
  joystick.canvas = &canvas;
  joystick.joystickValues = &assets.joystickValues;
  return joystick;
}

// Creates the canvas for the result screens and, on a separate object, the system that chooses
// between them. The screens themselves are passed as templates, with the canvas's rect to put them
// on.
GameOverSystem& BuildGameOver(Engine::Scene& scene, const ResultsContent& content,
                              const StringsContent& strings, LevelAssets& level, PlayerAssets& assets,
                              HealthComponent* hero) {
  GameObject& root = scene.CreateObject("ResultCanvas");
  root.AddComponent<Engine::Canvas>().sortingOrder = 50;
  Engine::Variable<int>* total = &level.registry.Variable<int>(SaveGameSystem::PLAYER_GOLD);
  // Filled by position: total, gained, kills, round, rounds, hero. The first five are all int
  // variables, so two swapped by mistake would still compile and show the wrong figures.
  const ResultLinks links{
      total, &level.coinGainThisRun, &level.enemyKilled, &level.waveDisplayCounter, &level.numberOfWaves,
      hero};
  auto& system = scene.CreateObject("GameOver").AddComponent<GameOverSystem>();
  // Both screens get the same links and layout and differ just in name and texts.
  system.victoryTemplate = ResultScreen("VictoryScreen", content.victory, content, strings, links);
  system.defeatTemplate = ResultScreen("DefeatScreen", content.defeat, content, strings, links);
  system.fadeSystem = &assets.screenFadeSystem;
  system.nextScene = content.nextScene;
  system.gameOverEvent = &level.levelEnd;
  system.canvas = &Engine::RectTransform::Of(root);
  system.playerDeathEvent = &level.playerDeath;
  system.victoryEvent = &level.allWaveComplete;
  // The same gain and total variables that the screens show, so what the system does to them
  // appears there.
  system.coinGain = &level.coinGainThisRun;
  system.playerTotalCoin = total;
  system.levelIndex = &level.levelIndex;
  system.levelToPlay = &level.levelToPlay;
  system.replayCoinRate = content.replayCoinRate;
  return system;
}

}  // namespace Pitfray
