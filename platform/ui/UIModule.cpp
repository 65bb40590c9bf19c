/*
 * Turns the frame's pointer input into events on UI objects. Each dispatch lays out the root
 * canvases, collects the graphics under the pointer, sorts them and takes the topmost; hover
 * events then go to that object and its ancestors, while presses and clicks go to the nearest
 * ancestor that handles them. The pressed object is remembered between frames, so drag and release
 * reach it wherever the pointer has gone. Canvases and event systems are held as plain pointers,
 * so they must be removed here before they are destroyed.
 */
#include "platform/ui/UIModule.h"

#include <algorithm>

#include "platform/camera/CameraModule.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Engine {
namespace {

// The first object from `go` upwards with an active and enabled handler of kind I.
template <class I>
GameObject* FindHandler(GameObject* go) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject().components())
      if (!c->isDestroyed() && c->isActiveAndEnabled() && ComponentCast<I>(c.get())) return &t->gameObject();
  }
  return nullptr;
}

// Calls every active and enabled handler of kind I on `go`. Index loop: a handler may add
// components.
template <class I, class F>
void Execute(GameObject* go, F&& call) {
  if (!go || go->isDestroyed()) return;
  auto& components = go->components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    // Asked again for each component, because a handler that has just run may have disabled or
    // destroyed the next one.
    if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    if (auto* h = ComponentCast<I>(c)) call(*h);
  }
}

// Screen overlays are drawn above camera canvases; then higher sorting orders, nearer camera
// canvases, later canvases and later graphics come first.
bool Above(const RaycastResult& a, int aIndex, bool aOverlay, const RaycastResult& b, int bIndex,
           bool bOverlay) {
  // The first criterion that differs decides: an overlay of order 0 beats a camera canvas of order
  // 10, and between two camera canvases of equal order a distance of 5 beats one of 8.
  if (aOverlay != bOverlay) return aOverlay;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.canvas != b.canvas) {
    if (!aOverlay && a.distance != b.distance) return a.distance < b.distance;
    return aIndex > bIndex;
  }
  return a.depth > b.depth;
}

}  // namespace

UIModule::UIModule(World& world) : _world(world) {
  // The cameras must take their pose before camera-space canvases follow them.
  world.GetModule<CameraModule>();
}

void UIModule::OnCameraPose() {
  // Canvases without an event camera do not depend on a camera's pose, and nested ones are left to
  // their root.
  for (size_t i = 0; i < _canvases.size(); ++i)
    if (_canvases[i]->eventCamera() && _canvases[i]->isRootCanvas()) _canvases[i]->UpdateLayout();
}

void UIModule::AddCanvas(Canvas& canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) _canvases.push_back(&canvas);
}

void UIModule::RemoveCanvas(Canvas& canvas) {
  std::erase(_canvases, &canvas);
}

void UIModule::AddEventSystem(EventSystem& system) {
  if (std::find(_eventSystems.begin(), _eventSystems.end(), &system) == _eventSystems.end())
    _eventSystems.push_back(&system);
}

void UIModule::RemoveEventSystem(EventSystem& system) {
  std::erase(_eventSystems, &system);
}

EventSystem* UIModule::currentEventSystem() const {
  return _eventSystems.empty() ? nullptr : _eventSystems.front();
}

// Walks the hierarchy parent first, then the children in order, with one `depth` counter shared by
// the whole canvas. A child thus gets a higher number than its parent, and a later sibling a
// higher one than an earlier sibling. An inactive object ends the walk for its whole subtree.
void UIModule::Collect(Canvas& root, int canvasIndex, const Transform& node, Vector2 screenPoint, int& depth,
                       std::vector<RaycastResult>& out) {
  const GameObject& go = node.gameObject();
  if (!go.activeInHierarchy() || go.isDestroyed()) return;
  for (auto& c : go.components()) {
    auto* g = ComponentCast<Graphic>(c.get());
    if (!g || g->isDestroyed()) continue;
    // Counted before any filter, so the number depends only on the place in the hierarchy: a panel
    // gets 0 and its label 1 even if the panel takes no raycasts.
    int order = depth++;
    // Whether it lies under the point is asked before the walk up its canvases and groups.
    if (!g->raycastTarget) continue;
    const RectTransform* rt = g->rectTransformOrNull();
    if (!rt) continue;
    const Camera* cam = root.eventCamera();
    if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, cam)) continue;
    if (!g->IsRaycastable()) continue;
    RaycastResult r;
    r.gameObject = &g->gameObject();
    r.graphic = g;
    r.canvas = &root;
    // The order comes from the graphic's own canvas, while `canvas` above names the root the walk
    // started from.
    r.sortingOrder = g->canvas()->renderOrder();
    r.depth = order;
    r.distance = cam ? root.planeDistance : 0.0f;
    r.screenPosition = screenPoint;
    // Kept next to the result for sorting: the canvas's registration index.
    r.canvasIndex = canvasIndex;
    out.push_back(r);
  }
  for (const Transform* child : node.children()) Collect(root, canvasIndex, *child, screenPoint, depth, out);
}

void UIModule::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  for (size_t i = 0; i < _canvases.size(); ++i) {
    Canvas* canvas = _canvases[i];
    // Nested canvases are reached through the walk from their root; starting from them as well
    // would list their graphics twice.
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas() || !canvas->raycastEnabled) continue;
    int depth = 0;
    Collect(*canvas, static_cast<int>(i), canvas->transform(), screenPoint, depth, results);
  }
  std::sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    bool ao = a.canvas->eventCamera() == nullptr, bo = b.canvas->eventCamera() == nullptr;
    return Above(a, a.canvasIndex, ao, b, b.canvasIndex, bo);
  });
}

GameObject* UIModule::RaycastTopmost(Vector2 screenPoint) {
  RaycastAll(screenPoint, _hits);
  return _hits.empty() ? nullptr : _hits.front().gameObject;
}

// Compares the new chain of ancestors with the objects entered before. Moving from one button to
// its sibling sends exit to the first, enter to the second and nothing to their common parent. A
// null `over` gives an empty chain, so everything hovered gets its exit.
void UIModule::UpdateHover(GameObject* over, const PointerEventData& data) {
  _chain.clear();
  for (Transform* t = over ? &over->transform() : nullptr; t; t = t->parent())
    _chain.push_back(&t->gameObject());
  auto inChain = [this](GameObject* g) { return std::find(_chain.begin(), _chain.end(), g) != _chain.end(); };
  for (auto& ref : _hovered) {
    GameObject* g = ref.get();
    if (g && !inChain(g))
      Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  }
  for (GameObject* g : _chain) {
    bool wasHovered =
        std::any_of(_hovered.begin(), _hovered.end(), [g](const Ref<GameObject>& r) { return r.get() == g; });
    if (!wasHovered)
      Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  }
  // Replaced only now, since both loops above need the previous set.
  _hovered.resize(_chain.size());
  for (size_t i = 0; i < _chain.size(); ++i) _hovered[i].Reset(_chain[i]);
}

void UIModule::ClearPointer() {
  // Hovered objects get their exit with default event data; a press in progress is dropped without
  // an up or a click.
  PointerEventData data;
  if (!_hovered.empty()) UpdateHover(nullptr, data);
  _over = nullptr;
  _press = nullptr;
}

void UIModule::OnPointerDispatch() {
  // Layout comes before the raycast, which tests the point against the rectangles.
  for (size_t i = 0; i < _canvases.size(); ++i)
    if (_canvases[i]->isRootCanvas()) _canvases[i]->UpdateLayout();
  if (!currentEventSystem()) {
    ClearPointer();
    return;
  }
  const InputState& input = _world.input();
  Vector2 position = input.pointerPosition;
  GameObject* over = RaycastTopmost(position);
  _over = over;

  PointerEventData data;
  data.position = position;
  data.pressPosition = _pressPosition;
  data.pointerEnter = over;
  data.pointerPress = _press.get();
  UpdateHover(over, data);

  if (input.pointerDown) {
    _pressPosition = position;
    GameObject* down = FindHandler<IPointerDownHandler>(over);
    // An object that handles only clicks still becomes the pressed one, as the release below needs
    // it for the click; `down` is then null and no down event is sent.
    GameObject* press = down ? down : FindHandler<IPointerClickHandler>(over);
    _press = press;
    data.pressPosition = position;
    data.pointerPress = press;
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  } else if (GameObject* press = _press.get(); press && (input.pointerHeld || input.pointerUp) &&
                                               position != _dragPosition) {
    // Sent to the pressed object only, without a search through its parents. The frame of the
    // press sends no drag, but the frame of the release does if the pointer moved, before its up
    // event.
    Execute<IDragHandler>(press, [&](IDragHandler& h) { h.OnDrag(data); });
  }
  // Stored at each dispatch that gets this far, pressed or not, so that a press followed by a
  // still pointer sends no drag.
  _dragPosition = position;
  // Tested apart from the press, so a tap that begins and ends within one frame gets down, up and
  // click in a single dispatch.
  if (input.pointerUp) {
    GameObject* press = _press.get();
    // Cleared before the handlers run, so they already see no pressed object; the local pointer
    // carries it through up and click.
    _press = nullptr;
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The release must land on the object that took the press (or one of its children).
    if (press && press == FindHandler<IPointerClickHandler>(over))
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
}

}  // namespace Engine
