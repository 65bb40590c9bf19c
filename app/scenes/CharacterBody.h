#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

namespace Engine {
class Rigidbody;
}

namespace Pitfray {

class HealthBar;
class HealthComponent;
class MovementComponent;

struct CharacterBodySettings {
  float radius = 0.5f;
  int health = 1;
  float invincibility = 0.0f;
  Engine::Vector2 healthBarOffset;  // canvas units above the character's screen point
};

// What every fighter stands on, the player and the enemies alike: a body that does not tip over,
// its round collider, its movement and its health with a bar. The components are added in this
// order, and a level's frame order follows the order components were made in.
struct CharacterBody {
  Engine::Rigidbody& body;
  MovementComponent& movement;
  HealthComponent& health;
};
CharacterBody AddCharacterBody(Engine::GameObject& go, const CharacterBodySettings& settings,
                               const Engine::Template<HealthBar>& healthBar);

}  // namespace Pitfray
