#pragma once
// The physics of a LevelFrame in plain Box2D: a copy of its walls, the player's and the traps'
// bodies and fixtures as the scene built them, and its crowd as bare circles with the enemy's
// body and fixture on the same start cells, each set every step to the enemy's top speed
// straight at the player. The player is held still as the idle player holds itself (the crowd
// still shoves it within a step), bodies moved by code keep turning (a spinner) or circling
// their rigid body (the thrown weapons' orbit) at the speed the scene gave them, and triggers
// are Box2D sensors, which is how plain Box2D finds them.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

class LevelFrame;

class RawLevel {
 public:
  // From a LevelFrame right after its construction: the crowd is taken at its start cells,
  // everything else as it is.
  explicit RawLevel(LevelFrame& scene);
  RawLevel(const RawLevel&) = delete;
  RawLevel& operator=(const RawLevel&) = delete;

  void Step();
  // Takes out the bodies the scene no longer has (a barrel the crowd has set off), so the two
  // go on with the same bodies.
  void Prune(LevelFrame& scene);

  // Contacts between solid fixtures: the engine keeps triggers out of Box2D's contacts, so
  // sensor contacts are left out to count like it.
  int contacts();
  int bodies() const { return _world.GetBodyCount(); }

 private:
  struct Orbit {
    b2Body* body;
    b2Body* centre;
    float rate;  // radians per second
  };

  struct Copy {
    uintptr_t collider;  // the scene's collider of the body's first fixture
    b2Body* body;
  };

  b2World _world;
  std::vector<Copy> _copies;
  std::vector<b2Body*> _crowd;
  std::vector<Orbit> _orbits;
  b2Body* _player = nullptr;
  float _speed = 0;
};
