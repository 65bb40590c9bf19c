/*
 * Runs a game world: owns its objects, calls component hooks and steps everything frame by frame.
 * Components made inside a construction group get Awake and OnEnable when the outermost group
 * closes, and Start in a later start pass. Destroying runs the closing hooks at once but only
 * marks the memory, which FreeDestroyed releases at the end of the frame, at a scene change or
 * with the world. A global pointer names the current world, which the free Instantiate and the
 * Time readers use.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/CallHook.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameCounters.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/Random.h"

namespace Engine {
namespace {
// Not owned. Set by the newest world's constructor and again at the start of each frame, so
// several worlds can be stepped in turn.
World* g_current = nullptr;

int64_t NowNs() {
  // The steady clock never goes back, so a lap cannot come out negative when the system time is
  // changed.
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
double Seconds(int64_t ns) {
  return static_cast<double>(ns) * 1e-9;
}
}  // namespace

size_t detail::NextModuleSlot() {
  // Atomic, so two threads asking at once still get different slots.
  static std::atomic<size_t> next{0};
  return next++;
}

// ---------------------------------------------------------------------------------------------
// Scene

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  return _world->NewObject(std::move(name), this, parent);
}

// ---------------------------------------------------------------------------------------------
// World: lifetime

World::World(WorldOptions options) : _options(options) {
  _activeScene = std::make_unique<Scene>(*this, "Untitled");
  _persistentScene = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  Random::InitState(options.seed);
  MakeCurrent();
}

World::~World() {
  // Hooks that run during teardown must find this world as the current one. Afterwards the
  // previous world is put back, unless it was this one, whose pointer would dangle.
  World* previous = g_current;
  g_current = this;
  for (auto& go : _objects)
    if (!go->_destroyed && !go->transform().parent()) MarkDestroyed(*go);
  FreeDestroyed();
  // Modules go after the objects, because marking an object calls OnObjectDestroyed on each
  // module.
  _moduleSlots.clear();
  _modules.clear();
  g_current = previous == this ? nullptr : previous;
}

World& World::Current() {
  if (!g_current) throw std::logic_error("no engine world exists");
  return *g_current;
}
World* World::CurrentOrNull() {
  return g_current;
}
void World::MakeCurrent() {
  g_current = this;
}

// ---------------------------------------------------------------------------------------------
// Objects and components

GameObject& World::NewObject(std::string name, Scene* scene, Transform* parent) {
  auto go = std::make_unique<GameObject>(*this, std::move(name), scene ? scene : _activeScene.get());
  GameObject& ref = *go;
  _objects.push_back(std::move(go));
  if (parent) {
    // A child joins its parent's scene. It is attached without keeping its world pose, so its
    // local pose is read relative to the parent.
    ref._scene = parent->gameObject()._scene;
    ref._transform.SetParent(parent, false);
  }
  return ref;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), nullptr, parent);
}

void World::BeginConstruction() {
  ++_constructionDepth;
}

void World::EndConstruction() {
  // Groups nest: with a plain Instantiate inside a posed one the depth goes 1, 2, 1, 0, and the
  // hooks run only at 0, when the whole tree is built and posed.
  if (--_constructionDepth > 0) return;
  // Hooks may build more objects; those run their own construction, so take the list first.
  std::vector<Component*> pending;
  pending.swap(_pendingCreation);
  // An earlier hook in this list may have destroyed a later component. Its memory is still there
  // to be asked, since freeing waits.
  for (Component* c : pending)
    if (!c->_destroyed) Awaken(*c);
}

GameObject& World::Instantiate(const TemplateAsset& tmpl, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  // Posed inside the group, so the creation hooks already see the pose.
  ConstructionScope group(*this);
  GameObject& go = Instantiate(tmpl, parent);
  // Set after the parent is attached, so both values are world values even for a child.
  go.transform().SetPosition(position);
  go.transform().SetRotation(rotation);
  return go;
}

GameObject& World::Instantiate(const TemplateAsset& tmpl, Transform* parent) {
  ConstructionScope group(*this);
  GameObject& go = NewObject(tmpl.Name(), nullptr, parent);
  ++FrameCounters::instantiated;
  tmpl.Build(go);
  return go;
}

// Enters a new component in the list of each frame hook it has and queues its Start. Awake follows
// at once, or when the open construction group closes.
void World::Register(Component& c) {
  _components.push_back(&c);
  // The slot numbers 0, 1 and 2 must match the bit positions of the hook flags, because Add and
  // SetHooksIdle shift the masks by them.
  if (c._frameHooks & kFixedUpdateHook) _fixedUpdaters.Add(c, 0);
  if (c._frameHooks & kUpdateHook) _updaters.Add(c, 1);
  if (c._frameHooks & kLateUpdateHook) _lateUpdaters.Add(c, 2);
  _startQueue.push_back(&c);
  c._startQueued = true;
  if (_constructionDepth > 0)
    _pendingCreation.push_back(&c);
  else
    Awaken(c);
}

void World::SafeCall(Component& c, void (Component::*hook)()) {
  CallHook("Engine", "unknown exception", [&] { (c.*hook)(); });
}

// Calls one frame hook on the components that are live, started and not idle. The count is taken
// at the start, so components added by a hook wait for the next pass. The list must not be
// compacted during the walk.
template <void (Component::*Hook)()>
void World::RunHook(const HookList& list) {
  // By index: a hook may add components, which grows the list.
  constexpr size_t kAhead = 8;  // the components lie apart in memory: ask for them early
  for (size_t i = 0, n = list.items.size(); i < n; ++i) {
    // Two stages: at index 0 the first lines of component 16 are requested and the rest of
    // component 8. Reading _lines of the nearer one is cheap because its first lines were
    // requested eight steps before.
    if (i + 2 * kAhead < n && !list.idle[i + 2 * kAhead]) PrefetchLines(list.items[i + 2 * kAhead], 2);
    if (i + kAhead < n && !list.idle[i + kAhead]) {
      // Its flags have arrived by now and say how much more of it there is.
      const Component* next = list.items[i + kAhead];
      PrefetchLines(next, 2, next->_lines - 2);
    }
    // The idle flag lies in the list itself, so skipping a component does not touch its memory.
    if (list.idle[i]) continue;
    Component* c = list.items[i];
    // Tested right before the call, as a hook earlier in the pass may have deactivated this
    // component.
    if (c->_live && c->_started) CallHook("Engine", "unknown exception", [c] { (c->*Hook)(); });
  }
}

// The component remembers its index, which lets SetHooksIdle reach its flag without a search. The
// two vectors must stay the same length and in the same order.
void World::HookList::Add(Component& c, int slot) {
  c._hookSlots[slot] = static_cast<int32_t>(items.size());
  items.push_back(&c);
  idle.push_back((c._idleHooks >> slot) & 1u);
}

// Closes the gaps in place and keeps the call order. With B gone from A, B, C, component C moves
// from index 2 to 1, and its remembered index must follow or SetHooksIdle would flag a wrong
// entry.
template <class Gone>
void World::HookList::Compact(int slot, Gone gone) {
  size_t kept = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    Component* c = items[i];
    if (gone(c)) continue;
    c->_hookSlots[slot] = static_cast<int32_t>(kept);
    items[kept] = c;
    idle[kept] = idle[i];
    ++kept;
  }
  items.resize(kept);
  idle.resize(kept);
}

void World::SetHooksIdle(Component& c, uint8_t hooks, bool idle) {
  // Hooks the component does not have are dropped, as they have no list entry to flag.
  hooks &= c._frameHooks;
  // Kept on the component as well, so that Add can copy the state when the component enters a
  // list.
  c._idleHooks = static_cast<uint8_t>(idle ? (c._idleHooks | hooks) : (c._idleHooks & ~hooks));
  HookList* lists[3] = {&_fixedUpdaters, &_updaters, &_lateUpdaters};
  for (int slot = 0; slot < 3; ++slot)
    if ((hooks >> slot) & 1u && c._hookSlots[slot] >= 0)
      lists[slot]->idle[static_cast<size_t>(c._hookSlots[slot])] = idle ? 1 : 0;
}

void World::Awaken(Component& c) {
  // On an inactive object nothing happens yet; OnActiveChanged comes back here once the object is
  // active.
  if (c._awoken || c._destroyed || !c._gameObject->activeInHierarchy()) return;
  // Set before the call, so a hook that leads back here cannot run Awake twice.
  c._awoken = true;
  SafeCall(c, &Component::Awake);
  ActivateComponent(c);
}

void World::ActivateComponent(Component& c) {
  if (c._live || !c._awoken || c._destroyed || !c._enabled || !c._gameObject->activeInHierarchy()) return;
  // Set before OnEnable for the same reason: a nested activation returns early, and a nested
  // deactivation sees a live component to switch off.
  c._live = true;
  SafeCall(c, &Component::OnEnable);
}

void World::DeactivateComponent(Component& c) {
  if (!c._live) return;
  c._live = false;
  SafeCall(c, &Component::OnDisable);
}

void World::OnActiveChanged(GameObject& go) {
  // Index loops: hooks may add components to this object.
  if (go.activeInHierarchy()) {
    for (size_t i = 0; i < go._components.size(); ++i) {
      Component& c = *go._components[i];
      if (!c._awoken)
        Awaken(c);
      else
        ActivateComponent(c);
    }
  } else {
    for (size_t i = 0; i < go._components.size(); ++i) {
      Component& c = *go._components[i];
      // Stopped routines are gone for good; activating the object again does not restart them.
      // Only this object's own components are handled, its children are not walked here.
      StopRoutines(c);
      DeactivateComponent(c);
    }
  }
}

void World::MarkDestroyed(GameObject& go) {
  if (go._destroyed) return;
  // Set first, so a hook that destroys the same object again returns at once instead of recursing.
  go._destroyed = true;
  for (size_t i = 0; i < go._components.size(); ++i) {
    Component& c = *go._components[i];
    if (c._destroyed) continue;
    StopRoutines(c);
    DeactivateComponent(c);
    // OnDestroy is the counterpart of Awake: a component that never woke does not get it.
    if (c._awoken) SafeCall(c, &Component::OnDestroy);
    c._destroyed = true;
  }
  for (size_t i = 0; i < go._transform.children().size(); ++i)
    MarkDestroyed(go._transform.children()[i]->gameObject());
  for (auto& m : _modules) m->OnObjectDestroyed(go);
  // Added after its children, and only noted: references to the object stay usable until
  // FreeDestroyed.
  _destroyed.push_back(&go);
}

void World::Destroy(GameObject& object) {
  MarkDestroyed(object);
}

void World::Destroy(Component& c) {
  if (c._destroyed) return;
  StopRoutines(c);
  DeactivateComponent(c);
  if (c._awoken) SafeCall(c, &Component::OnDestroy);
  c._destroyed = true;
  _destroyedComponents.push_back(&c);
}

void World::DontDestroyOnLoad(GameObject& object) {
  // Works on the whole tree, even when called with a child, because TearDownScene picks roots by
  // scene and takes their children along.
  GameObject* root = &object.transform().root()->gameObject();
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->_scene = _persistentScene.get();
    for (Transform* t : g->_transform.children()) stack.push_back(&t->gameObject());
  }
}

void World::FreeDestroyed() {
  if (_destroyed.empty() && _destroyedComponents.empty()) return;
  auto gone = [](Component* c) { return c == nullptr || c->_destroyed; };
  // Every list of plain pointers is purged before anything is released, because the test reads
  // _destroyed through the pointer.
  std::erase_if(_components, gone);
  _fixedUpdaters.Compact(0, gone);
  _updaters.Compact(1, gone);
  _lateUpdaters.Compact(2, gone);
  std::erase_if(_startQueue, gone);
  std::erase_if(_pendingCreation, gone);

  std::vector<Component*> components;
  components.swap(_destroyedComponents);
  for (Component* c : components) {
    GameObject& go = *c->_gameObject;
    if (go._destroyed) continue;  // freed with its object below
    std::erase_if(go._components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }

  std::vector<GameObject*> objects;
  objects.swap(_destroyed);
  for (GameObject* go : objects) {
    Transform* parent = go->_transform._parent;
    // Only a surviving parent needs unlinking; the child list of a destroyed one goes away with
    // it.
    if (parent && !parent->gameObject()._destroyed) {
      auto& siblings = parent->_children;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), &go->_transform), siblings.end());
    }
  }
  std::erase_if(_objects, [](const std::unique_ptr<GameObject>& g) { return g->_destroyed; });
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
  _sceneBuilders[name] = std::move(builder);
}
bool World::HasScene(const std::string& name) const {
  return _sceneBuilders.count(name) != 0;
}

void World::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Debug::Log(LogType::Error, "Engine",
               "Scene '" + name + "' couldn't be loaded because it is not registered");
    return;
  }
  // Only noted here; the change happens at the start of the next frame. A second call before then
  // replaces the first.
  _pendingScene = name;
}

void World::TearDownScene() {
  Scene* old = _activeScene.get();
  // The size is read again on each pass, so root objects that OnDestroy hooks create in the old
  // scene are destroyed too. Objects moved to the persistent scene fail the scene test and stay.
  for (size_t i = 0; i < _objects.size(); ++i) {
    GameObject& go = *_objects[i];
    if (!go._destroyed && go._scene == old && !go._transform.parent()) MarkDestroyed(go);
  }
  FreeDestroyed();
  for (auto& m : _modules) m->OnSceneTeardown();
}

void World::ApplySceneLoad() {
  std::string name = std::move(_pendingScene);
  // Cleared before the builder runs, so a LoadScene call made while building is kept for the next
  // frame.
  _pendingScene.clear();
  ++FrameCounters::sceneLoads;
  TearDownScene();
  auto scene = std::make_unique<Scene>(*this, name);
  // Held until this function returns, so the old Scene outlives the builder and the hooks run
  // here.
  std::unique_ptr<Scene> old = std::move(_activeScene);
  _activeScene = std::move(scene);
  // One group around the builder: no component wakes before the whole scene stands.
  BeginConstruction();
  CallHook("Engine", "unknown exception in a scene builder", [&] { _sceneBuilders[name](*_activeScene); });
  EndConstruction();
  for (size_t i = 0; i < _modules.size(); ++i) _modules[i]->OnSceneLoaded(*_activeScene);
}

// ---------------------------------------------------------------------------------------------
// The frame

void World::Step() {
  Frame(Clock::kHeadlessFrameUnits);
}

void World::Step(double realDeltaSeconds) {
  Frame(Clock::FromSeconds(realDeltaSeconds));
}

void World::RunStarts() {
  if (_startQueue.empty()) return;
  std::vector<Component*> queue;
  // Components registered by a Start hook land in the emptied queue and start in the next frame.
  queue.swap(_startQueue);
  for (size_t i = 0; i < queue.size(); ++i) {
    Component* c = queue[i];
    if (c->_destroyed) {
      c->_startQueued = false;
      continue;
    }
    if (!c->_live) {
      _startQueue.push_back(c);  // starts once it is enabled and active
      continue;
    }
    c->_startQueued = false;
    // RunHook asks for this flag, so no frame hook runs before Start has been reached.
    c->_started = true;
    SafeCall(*c, &Component::Start);
  }
  // Keep the buffer for the next frame's swap.
  if (_startQueue.empty()) {
    queue.clear();
    _startQueue.swap(queue);
  }
}

void World::RunFixedSteps() {
  _clock.fixedAccumulator += _clock.deltaTime;
  // Headless frames at scale 1 add 5000 units against steps of 6000: the first frame runs no step,
  // each of the next five runs one, and the remainder falls 4000, 3000, 2000, 1000, 0.
  while (_clock.fixedAccumulator >= Clock::kFixedStepUnits) {
    _clock.fixedAccumulator -= Clock::kFixedStepUnits;
    _clock.fixedTime += Clock::kFixedStepUnits;
    // While this is set, Time reports the fixed step and fixed time, for the modules' OnFixedStep
    // as well.
    _clock.inFixedStep = true;
    RunHook<&Component::FixedUpdate>(_fixedUpdaters);
    float dt = static_cast<float>(Clock::ToSeconds(Clock::kFixedStepUnits));
    for (size_t i = 0; i < _modules.size(); ++i) _modules[i]->OnFixedStep(dt);
    _clock.inFixedStep = false;
  }
}

void World::SetMeasureTimings(bool measure) {
  _measureTimings = measure;
  // Zero stands for no earlier frame, so the first measured frame reports 0 instead of the gap
  // since measuring last ran.
  _lastFrameStartNs = 0;
  _timings = {};
}

void World::Frame(int64_t unscaledDeltaUnits) {
  MakeCurrent();
  // Read once, so a hook that switches measuring during the frame cannot leave laps without a
  // valid mark.
  const bool measure = _measureTimings;
  int64_t mark = 0;
  if (measure) {
    mark = NowNs();
    _timings.frame = _lastFrameStartNs ? Seconds(mark - _lastFrameStartNs) : 0.0;
    _lastFrameStartNs = mark;
  }
  // Adds the time since the last mark to `into` and moves the mark.
  auto lap = [&](double* into) {
    if (!measure) return;
    const int64_t now = NowNs();
    if (into) *into += Seconds(now - mark);
    mark = now;
  };
  // 1. scene change requested last frame
  if (!_pendingScene.empty()) ApplySceneLoad();

  // 2. time, input, UI pointer dispatch
  int64_t unscaled = std::clamp<int64_t>(unscaledDeltaUnits, 0, Clock::kMaxFrameUnits);
  _clock.frameCount += 1;
  _clock.unscaledDelta = unscaled;
  _clock.unscaledTime += unscaled;
  _clock.realtime += unscaledDeltaUnits;
  // Rounded back to whole units: 5000 at scale 0.5 gives 2500.
  _clock.deltaTime = std::llround(static_cast<double>(unscaled) * _clock.timeScale);
  _clock.time += _clock.deltaTime;
  _clock.presentationDelta = presentationFrozen() ? 0 : _clock.deltaTime;
  _input.BeginFrame();
  if (_inputSource) _inputSource->Poll(_input);
  for (size_t i = 0; i < _modules.size(); ++i) _modules[i]->OnPointerDispatch();
  if (measure) _timings.update = _timings.physics = _timings.render = 0;
  // Drops the time of the scene change, input and pointer dispatch, which belongs to none of the
  // three figures.
  lap(nullptr);

  // 3. Start
  RunStarts();
  lap(&_timings.update);
  // 4. fixed steps, physics, contacts
  RunFixedSteps();
  lap(&_timings.physics);
  // 5. Update
  RunHook<&Component::Update>(_updaters);
  // 6. routines
  _routines.ResumeDue();
  // 7. tweens and animators
  float dt = static_cast<float>(Clock::ToSeconds(_clock.deltaTime));
  // The delta is scaled, so at time scale 0 the modules are still called, with 0.
  for (size_t i = 0; i < _modules.size(); ++i) _modules[i]->OnAnimate(dt);
  // 8. cameras
  for (size_t i = 0; i < _modules.size(); ++i) _modules[i]->OnCameraPose();
  // 9. LateUpdate
  RunHook<&Component::LateUpdate>(_lateUpdaters);
  lap(&_timings.update);
  // 10. render
  if (!_options.headless)
    for (size_t i = 0; i < _modules.size(); ++i) _modules[i]->OnRender();
  lap(&_timings.render);
  // 11. free what was destroyed
  FreeDestroyed();
  // Comes after freeing, so modules must not use pointers to objects destroyed in this frame.
  for (size_t i = 0; i < _modules.size(); ++i) _modules[i]->OnFrameEnd();
}

void World::FreezePresentation(double realSeconds) {
  // Written this way round so that NaN is turned away too.
  if (!(realSeconds > 0)) return;
  // Overlapping freezes do not add up, the later end wins. With realtime at 300000, 0.5 s holds
  // until 450000, and a further 0.1 s leaves that as it is.
  _clock.presentationFrozenUntil =
      std::max(_clock.presentationFrozenUntil, _clock.realtime + Clock::FromSeconds(realSeconds));
}

void World::NotifyApplicationPause(bool paused) {
  MakeCurrent();
  // Components that a hook adds during the walk are not told.
  for (size_t i = 0, n = _components.size(); i < n; ++i) {
    Component* c = _components[i];
    if (c->_live) CallHook("Engine", "unknown exception", [&] { c->OnApplicationPause(paused); });
  }
}

void World::NotifyApplicationQuit() {
  MakeCurrent();
  for (size_t i = 0, n = _components.size(); i < n; ++i) {
    Component* c = _components[i];
    if (c->_live) CallHook("Engine", "unknown exception", [&] { c->OnApplicationQuit(); });
  }
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
  if (!routine) return {};
  // A refused routine never runs a step: it is created suspended, and its frame is destroyed with
  // the parameter. The component's own enabled flag is not asked.
  if (owner._destroyed || !owner._gameObject->activeInHierarchy()) {
    Debug::Log(LogType::Warning, "Engine",
               "Routine couldn't be started because the game object '" + owner.gameObject().Name() +
                   "' is inactive!");
    return {};
  }
  // Set before Start, whose first step may already deactivate the owner; StopRoutines would
  // otherwise skip it.
  owner._hadRoutine = true;
  return _routines.Start(owner, std::move(routine));
}

void World::StopRoutine(RoutineHandle& handle) {
  _routines.Stop(handle);
}
void World::StopRoutines(const Component& owner) {
  // Most objects that go away never ran a routine; the scheduler's walk over them all is spared.
  if (!owner._hadRoutine) return;
  _routines.StopAll(owner);
}
bool World::IsRunning(const RoutineHandle& handle) const {
  return _routines.IsRunning(handle);
}

// ---------------------------------------------------------------------------------------------
// Free functions

GameObject& Instantiate(const TemplateAsset& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
  // Throws when no world exists, as there is no object here to take the world from.
  return World::Current().Instantiate(tmpl, position, rotation, parent);
}
void Destroy(GameObject& object) {
  // Uses the object's own world, which need not be the current one.
  object.world().Destroy(object);
}
void Destroy(Component& component) {
  component.world().Destroy(component);
}
void DontDestroyOnLoad(GameObject& object) {
  object.world().DontDestroyOnLoad(object);
}

}  // namespace Engine
