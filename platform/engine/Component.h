#pragma once
#include <concepts>
#include <cstdint>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class World;
class Component;

// The frame hooks a component type overrides, known when it is added, so the world's per-frame
// walks visit only the components that do something there.
enum FrameHook : uint8_t {
  kFixedUpdateHook = 1,
  kUpdateHook = 2,
  kLateUpdateHook = 4,
  kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook,
};

struct FrameHooks {
  using Hook = void (Component::*)();
  // A type overrides a hook unless `&T::hook` still names the base's. A redeclaration that is not
  // accessible here counts as an override, so a doubt always costs a call and never skips one.
  template <class T>
  static constexpr uint8_t Of() {
    constexpr bool fixed = requires {
      { &T::FixedUpdate } -> std::same_as<Hook>;
    };
    constexpr bool update = requires {
      { &T::Update } -> std::same_as<Hook>;
    };
    constexpr bool late = requires {
      { &T::LateUpdate } -> std::same_as<Hook>;
    };
    return (fixed ? 0 : kFixedUpdateHook) | (update ? 0 : kUpdateHook) | (late ? 0 : kLateUpdateHook);
  }
};

// How much of a component the frame walks ask the memory for before they reach it.
constexpr size_t kMaxPrefetchLines = 6;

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
  friend struct FrameHooks;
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

  // A component with nothing to do in some of its frame hooks until an event of its own comes
  // leaves them idle: the world's walks pass it by without touching it, and waking it (even from
  // an earlier component's hook in the same walk) puts it back in its place in creation order.
  void IdleFrameHooks(uint8_t hooks);
  void WakeFrameHooks(uint8_t hooks);
  bool frameHooksIdle(uint8_t hooks) const { return (_idleHooks & hooks) == hooks; }

 private:
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;  // OnEnable ran and OnDisable has not: receives frame callbacks
  bool _destroyed = false;
  bool _startQueued = false;
  bool _hadRoutine = false;  // one was started for it: only then can stopping its routines find any
  uint8_t _frameHooks = kAllFrameHooks;  // set from the type by GameObject::AddComponent
  uint8_t _idleHooks = 0;
  uint8_t _lines = 2;  // cache lines of the object the frame walks ask for ahead
  int32_t _hookSlots[3] = {-1, -1, -1};  // place in the world's fixed, update and late walks
};

}  // namespace Engine

// The component lookups are defined with GameObject; including it here makes them usable
// wherever a component is.
#include "platform/engine/GameObject.h"
