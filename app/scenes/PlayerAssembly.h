#pragma once
#include "app/content/PlayerContent.h"
#include "app/content/ResultsContent.h"
#include "app/content/StringsContent.h"
#include "app/scenes/LevelAssets.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "platform/vars/GameEvent.h"
#include "platform/vars/Variable.h"

namespace Engine {
class Canvas;
}

namespace Pitfray {

class GameOverSystem;
class HealthBar;
class HealthComponent;
class JoystickSystem;
class MovementComponent;
class Player;
struct ScreenFadeSystem;

// The shared variables and events the player, its weapons and the joystick are wired with,
// besides those of LevelAssets, looked up once by name in the process's registry.
struct PlayerAssets {
  static constexpr const char* JOYSTICK_VALUES = "JoystickValues";
  static constexpr const char* JOYSTICK_DOWN = "JoystickDown";
  static constexpr const char* JOYSTICK_UP = "JoystickUp";
  static constexpr const char* PLAYER_MOVE_SPEED = "PlayerMoveSpeed";
  static constexpr const char* ALLOW_WEAPON_THROWING = "AllowWeaponThrowing";
  static constexpr const char* BASE_WEAPON_ROTATION_SPEED = "BaseWeaponRotationSpeed";
  static constexpr const char* WEAPON_RETURN_SPEED = "WeaponReturnSpeed";
  static constexpr const char* WEAPON_FLIGHT_DURATION = "WeaponFlightDuration";
  static constexpr const char* ENEMY_TAG = "EnemyTag";
  static constexpr const char* KNOCKBACK_RECOVERY_TIME = "WeaponKnockbackRecoveryTime";
  static constexpr const char* WEAPON_DAMAGE = "WeaponDamage";
  static constexpr const char* WEAPON_PUSHBACK = "WeaponPushback";
  static constexpr const char* SCREEN_FADE_SYSTEM = "ScreenFadeSystem";

  // Gives the variables their designer values (without notifying anyone).
  PlayerAssets(Engine::Assets& assets, const PlayerContent& content);

  Engine::Variable<Engine::Vector2>& joystickValues;
  Engine::GameEvent& joystickDown;
  Engine::GameEvent& joystickUp;
  Engine::Variable<float>& playerMoveSpeed;
  Engine::Variable<bool>& allowWeaponThrowing;
  Engine::Variable<float>& baseWeaponRotationSpeed;
  Engine::Variable<float>& weaponReturnSpeed;
  Engine::Variable<float>& weaponFlightDuration;
  Engine::Variable<std::string>& enemyTag;
  Engine::Variable<float>& knockbackRecoveryTime;
  Engine::Variable<int>& weaponDamage;
  Engine::Variable<float>& weaponPushback;
  ScreenFadeSystem& screenFadeSystem;
};

// The asset "ScreenFadeSystem" with its overlay: black, above every canvas.
ScreenFadeSystem& BindScreenFade(Engine::Assets& assets);

// What the player is wired to in its level scene.
struct PlayerLinks {
  Engine::Template<HealthBar> healthBar;
  Engine::Variable<bool>* isBuildingTrap = nullptr;  // the build flow is open
  std::string weaponTag = "Weapon";                  // what the exploding barrel reacts to
  int layer = 0;
};

// The hero's colour, on the stand-in player too.
constexpr Engine::Color kPlayerBlue{0.2f, 0.55f, 1.0f};

// What every player stands on, the stand-in of level tests too: the tagged object at its start
// position with its body, movement and health (its bar from `healthBar`). The components are
// made in this order, before any the caller adds.
struct PlayerBody {
  Engine::GameObject& object;
  MovementComponent& movement;
  HealthComponent& health;
};
PlayerBody BuildPlayerBody(Engine::Scene& scene, const PlayerSettings& settings, int layer,
                           const Engine::Template<HealthBar>& healthBar);

// The player at its start position: body, movement, health (registered with the level's health
// bars when the scene is created), the spinning holder with its weapons, the thrower and its
// thrown-weapon template, the animator, and the Player wired to the joystick and the waves.
Player& BuildPlayer(Engine::Scene& scene, const PlayerContent& content, LevelAssets& level,
                    PlayerAssets& assets, const PlayerLinks& links);

// The floating joystick on a canvas of its own: the base and the knob at rest, not taking the
// pointer themselves.
JoystickSystem& BuildJoystick(Engine::Scene& scene, const JoystickSettings& content, PlayerAssets& assets);

// Game over with its victory and defeat screens on a canvas above everything but the fade; the
// screens tell how the level went, `hero`'s health left included.
GameOverSystem& BuildGameOver(Engine::Scene& scene, const ResultsContent& content,
                              const StringsContent& strings, LevelAssets& level, PlayerAssets& assets,
                              HealthComponent* hero);

}  // namespace Pitfray
