#pragma once
// The physics of a LevelFrame in plain Box2D: a copy of its walls, the player's and the traps'
// bodies and fixtures as the scene built them, and its crowd as bare circles with the enemy's
// body and fixture, each set every step to the enemy's top speed straight at the player. The
// player is held still as the idle player holds itself (the crowd still shoves it within a step),
// bodies moved by code keep turning (a spinner) or circling their rigid body (the thrown weapons'
// orbit) at the speed the scene gave them, and triggers are Box2D sensors, which is how plain
// Box2D finds them.
#include <box2d/box2d.h>

#include <vector>

class LevelFrame;

class RawLevel {
 public:
  // From a LevelFrame as it is now, its crowd included: every circle where its enemy is, moving
  // as it moves. Taken after the scene's warm-up, both go on from the same crowd in the same
  // place. Started apart (the crowd on its start cells), the two settle in different places: the
  // crowd shoves the player along a path that any small difference turns, and Box2D's contacts
  // include pairs whose fat boxes merely overlap, which depend on how each body came to rest.
  explicit RawLevel(LevelFrame& scene);
  RawLevel(const RawLevel&) = delete;
  RawLevel& operator=(const RawLevel&) = delete;

  void Step();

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

  b2World _world;
  std::vector<b2Body*> _crowd;
  std::vector<Orbit> _orbits;
  b2Body* _player = nullptr;
  float _speed = 0;
};
