#pragma once
#include "app/content/LevelContent.h"
#include "platform/engine/GameObject.h"

namespace Pitfray {

class CharacterPose;

// The moving parts of a character model, for its pose: the body bobs and leans, the limbs
// swing about their joints.
struct CharacterRig {
  Engine::Transform* root = nullptr;  // holds every part and nothing else: what squashes on a hit
  Engine::Transform* body = nullptr;
  Engine::Transform* leftArm = nullptr;
  Engine::Transform* rightArm = nullptr;
  Engine::Transform* leftLeg = nullptr;
  Engine::Transform* rightLeg = nullptr;
};

// The hero under `visual`, standing on its origin and facing +z: a bright blue body, a steel
// helmet with a crest, a cape, arms and legs. `radius` is its body's.
CharacterRig BuildHeroModel(Engine::GameObject& visual, float radius);

// An enemy of the kind `c` describes under `visual`, its size from the content's radius and
// scale: the grunt stocky with pointed ears and a club, the shaman robed under a tall hat with a
// glowing staff, the minotaur horned and broad with a two-handed axe.
CharacterRig BuildEnemyModel(Engine::GameObject& visual, const EnemyContent& c);

// Hands the rig to a pose on the same object.
void PoseRig(CharacterPose& pose, const CharacterRig& rig);

}  // namespace Pitfray
