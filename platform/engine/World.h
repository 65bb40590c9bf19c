#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Routine.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

namespace Engine {

class World;

class Scene {
 public:
  Scene(World& world, std::string name) : _world(&world), _name(std::move(name)) {}
  const std::string& name() const { return _name; }
  World& world() const { return *_world; }
  // Objects made while the scene is being built get their creation hooks only after the
  // whole scene exists.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);

 private:
  World* _world;
  std::string _name;
};

using SceneBuilder = std::function<void(Scene&)>;

namespace detail {
size_t NextModuleSlot();
// A number of its own for each module type, the same in every world.
template <class M>
size_t ModuleSlot() {
  static const size_t slot = NextModuleSlot();
  return slot;
}
}  // namespace detail

// A facility that plugs into the frame (physics, UI, tweens, cameras, rendering). Modules
// are created on first use through World::GetModule and run in creation order within a step.
class WorldModule {
 public:
  virtual ~WorldModule() = default;
  virtual void OnPointerDispatch() {}                // step 2, after input
  virtual void OnFixedStep(float fixedDeltaTime) {}  // step 4, after every FixedUpdate
  virtual void OnAnimate(float deltaTime) {}         // step 7: tweens, animators
  virtual void OnCameraPose() {}                     // step 8
  virtual void OnRender() {}                         // step 10
  virtual void OnObjectDestroyed(GameObject& object) {}
  virtual void OnSceneTeardown() {}            // the old scene is gone
  virtual void OnSceneLoaded(Scene& scene) {}  // step 1: a new scene was just built
  virtual void OnFrameEnd() {}                 // after freeing
};

// Wall-clock seconds the parts of the last frame took, for a frame time graph: `frame` from the
// start of the previous frame to the start of this one (so it holds whatever ran between
// frames, a buffer swap waiting for the display too), `physics` the fixed steps, `update` the
// Start, Update, routine, animation, camera and LateUpdate steps, `render` the drawing.
struct FrameTimings {
  double frame = 0;
  double update = 0;
  double physics = 0;
  double render = 0;
};

struct WorldOptions {
  bool headless = true;
  uint64_t seed = 1;
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code talks to; the most recently constructed one unless changed.
  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();

  // One frame. Headless worlds advance a fixed 1/60 s; windowed callers pass the measured
  // real frame time in seconds.
  void Step();
  void Step(double realDeltaSeconds);

  // Scenes
  void RegisterScene(const std::string& name, SceneBuilder builder);
  bool HasScene(const std::string& name) const;
  // Applied at the start of the next frame.
  void LoadScene(const std::string& name);
  Scene& activeScene() { return *_activeScene; }
  Scene& persistentScene() { return *_persistentScene; }
  const std::string& pendingScene() const { return _pendingScene; }

  // Objects
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const TemplateAsset& tmpl, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  GameObject& Instantiate(const TemplateAsset& tmpl, Transform* parent);
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  size_t objectCount() const { return _objects.size(); }

  // Groups creations so creation hooks run once the whole group exists (scene builds, templates).
  void BeginConstruction();
  void EndConstruction();
  // The same for one scope; groups nest, and the outermost one runs the hooks.
  class ConstructionScope {
   public:
    explicit ConstructionScope(World& world) : _world(world) { _world.BeginConstruction(); }
    ~ConstructionScope() { _world.EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

   private:
    World& _world;
  };

  template <class T>
  T* FindFirstObjectByType() {
    for (Component* c : _components)
      if (c && !c->_destroyed && c->gameObject().activeInHierarchy())
        if (auto* t = ComponentCast<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  void FindObjectsByType(std::vector<T*>& out) {
    for (Component* c : _components)
      if (c && !c->_destroyed && c->gameObject().activeInHierarchy())
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
  }

  // Routines
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle& handle);
  void StopRoutines(const Component& owner);
  bool IsRunning(const RoutineHandle& handle) const;
  size_t routineCount() const { return _routines.count(); }

  // Application notifications reach every live component.
  void NotifyApplicationPause(bool paused);
  void NotifyApplicationQuit();

  Clock& clock() { return _clock; }
  const Clock& clock() const { return _clock; }
  // Holds presentation still for `realSeconds` of real time from now, frames beginning then
  // included: a hit pause. Poses, particles and the camera stop (Clock::presentationDelta);
  // the game clock, routines and physics go on. A longer freeze already running is kept.
  void FreezePresentation(double realSeconds);
  bool presentationFrozen() const { return _clock.realtime <= _clock.presentationFrozenUntil; }
  InputState& input() { return _input; }
  // Off by default: reading the wall clock costs a little and changes nothing in the game.
  void SetMeasureTimings(bool measure);
  bool measuringTimings() const { return _measureTimings; }
  const FrameTimings& timings() const { return _timings; }
  void SetInputSource(InputSource* source) { _inputSource = source; }
  bool headless() const { return _options.headless; }

  template <class M>
  M& GetModule() {
    const size_t slot = detail::ModuleSlot<M>();
    if (slot < _moduleSlots.size() && _moduleSlots[slot]) return static_cast<M&>(*_moduleSlots[slot]);
    auto m = std::make_unique<M>(*this);
    M& ref = *m;
    if (slot >= _moduleSlots.size()) _moduleSlots.resize(slot + 1, nullptr);
    _moduleSlots[slot] = &ref;
    _modules.push_back(std::move(m));
    return ref;
  }
  template <class M>
  M* FindModule() {
    const size_t slot = detail::ModuleSlot<M>();
    return slot < _moduleSlots.size() ? static_cast<M*>(_moduleSlots[slot]) : nullptr;
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class Scene;

  GameObject& NewObject(std::string name, Scene* scene, Transform* parent);
  void Register(Component& c);
  void Awaken(Component& c);
  void ActivateComponent(Component& c);    // OnEnable if it should be live
  void DeactivateComponent(Component& c);  // OnDisable if it was live
  void OnActiveChanged(GameObject& go);    // after activeInHierarchy flipped
  void MarkDestroyed(GameObject& go);
  void ApplySceneLoad();
  void TearDownScene();
  void FreeDestroyed();
  void RunStarts();
  void RunFixedSteps();
  void SafeCall(Component& c, void (Component::*hook)());
  // The components whose type overrides one frame hook, in creation order, each with a flag
  // saying it has left the hook idle: read in the walk without touching the component.
  struct HookList {
    std::vector<Component*> items;
    std::vector<uint8_t> idle;
    void Add(Component& c, int slot);
    template <class Gone>
    void Compact(int slot, Gone gone);
  };
  friend class Component;
  void SetHooksIdle(Component& c, uint8_t hooks, bool idle);
  // One frame hook on the live, started components of `list`, as the list was when it began.
  template <void (Component::*Hook)()>
  void RunHook(const HookList& list);
  void Frame(int64_t unscaledDeltaUnits);

  WorldOptions _options;
  Clock _clock;
  InputState _input;
  InputSource* _inputSource = nullptr;
  bool _measureTimings = false;
  FrameTimings _timings;
  int64_t _lastFrameStartNs = 0;  // 0: no frame measured yet

  std::map<std::string, SceneBuilder> _sceneBuilders;
  std::unique_ptr<Scene> _activeScene;
  std::unique_ptr<Scene> _persistentScene;
  std::string _pendingScene;

  std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
  std::vector<Component*> _components;                // creation order; null once freed
  // The components whose type overrides the hook, in creation order.
  HookList _fixedUpdaters;
  HookList _updaters;
  HookList _lateUpdaters;
  std::vector<Component*> _startQueue;
  std::vector<GameObject*> _destroyed;  // freed at the end of the frame
  std::vector<Component*> _destroyedComponents;
  int _constructionDepth = 0;
  std::vector<Component*> _pendingCreation;
  bool _freeing = false;

  RoutineScheduler _routines{_clock};

  std::vector<std::unique_ptr<WorldModule>> _modules;
  // By module type's slot: found without comparing type names, which some modules need per call.
  std::vector<WorldModule*> _moduleSlots;
};

// Engine-style free functions acting on the current world.
GameObject& Instantiate(const TemplateAsset& tmpl, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

namespace detail {
template <class T>
const TemplateAsset& AssetToInstantiate(const Template<T>& tmpl) {
  if (!tmpl) throw std::logic_error("Instantiate: empty template");
  return *tmpl.get();
}
// What Instantiate of a typed template hands back: the object, or the component its root carries.
template <class T>
T& Instantiated(const Template<T>& tmpl, GameObject& go) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return go;
  } else {
    T* c = go.GetComponent<T>();
    if (!c) throw std::logic_error("Instantiate: template '" + tmpl.Name() + "' builds no such component");
    return *c;
  }
}
}  // namespace detail

template <class T>
T& Instantiate(const Template<T>& tmpl, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
  const TemplateAsset& asset = detail::AssetToInstantiate(tmpl);
  return detail::Instantiated(tmpl, World::Current().Instantiate(asset, position, rotation, parent));
}
template <class T>
T& Instantiate(const Template<T>& tmpl, Transform* parent) {
  const TemplateAsset& asset = detail::AssetToInstantiate(tmpl);
  return detail::Instantiated(tmpl, World::Current().Instantiate(asset, parent));
}
void Destroy(GameObject& object);
void Destroy(Component& component);
void DontDestroyOnLoad(GameObject& object);
template <class T>
T* FindFirstObjectByType() {
  return World::Current().FindFirstObjectByType<T>();
}

class SceneManager {
 public:
  static void LoadScene(const std::string& name) { World::Current().LoadScene(name); }
  static const std::string& GetActiveSceneName() { return World::Current().activeScene().name(); }
};

}  // namespace Engine
