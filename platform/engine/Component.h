#pragma once
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class World;

// Base of every behaviour attached to a game object. The world calls the hooks in its fixed
// frame order; a component never calls them on itself.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return _enabled; }
  // OnEnable / OnDisable run when this changes whether the component is active and enabled.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return _destroyed; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren() const;
  template <class T> T* GetComponentInParent() const;
  bool CompareTag(const std::string& tag) const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopAllRoutines();
  bool IsRoutineRunning(const RoutineHandle& handle) const;

 protected:
  friend class World;
  friend class GameObject;
  friend class PhysicsWorld;  // delivers contacts after each physics step
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

 private:
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;  // OnEnable ran and OnDisable has not: receives frame callbacks
  bool _destroyed = false;
  bool _startQueued = false;
};

}  // namespace Engine

// The component lookups are defined with GameObject; including it here makes them usable
// wherever a component is.
#include "platform/engine/GameObject.h"
