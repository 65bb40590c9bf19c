#pragma once
#include <string>

#include "platform/engine/Math.h"

namespace Pitfray {

// content/player.json: the player, its weapons and the joystick.
struct PlayerSettings {
  float moveSpeed = 6.0f;
  int health = 100;
  float invincibility = 0.5f;
  float healthThreshold = 0.2f;
  Engine::Vector2 healthBarOffset{0, 90};
  float radius = 0.5f;
  Engine::Vector3 startPosition;
  float shadowSize = 2.4f;  // the blob under the hero
};

struct WeaponSettings {
  int count = 3;
  float holderRadius = 1.3f;
  float radius = 0.45f;
  float rotationSpeed = 360.0f;  // the holder, degrees a second
  int damage = 10;
  float pushback = 8.0f;
  float knockbackRecoveryTime = 0.4f;
  float returnSpeed = 12.0f;
  float flightDuration = 0.5f;
  float destroyDistance = 0.3f;
  float spinSpeed = 900.0f;  // a thrown weapon's model, degrees a second
  std::string enemyTag = "Enemy";
  std::string wallTag = "Wall";
};

struct JoystickSettings {
  float deadZone = 0.2f;  // canvas units
  float maxRadius = 5.0f;
  float baseSize = 220.0f;
  float knobSize = 110.0f;
  Engine::Vector2 restPosition{540, 320};  // canvas units from the lower left corner
};

struct PlayerContent {
  PlayerSettings player;
  WeaponSettings weapons;
  JoystickSettings joystick;
};

// Throws ContentError naming the file, the field and the reason.
PlayerContent LoadPlayerContent(const std::string& dir);

}  // namespace Pitfray
