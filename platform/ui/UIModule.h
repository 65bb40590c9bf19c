#pragma once
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RaycastResult.h"

namespace Engine {

class Canvas;
class EventSystem;
class Graphic;
class Transform;

// The UI's part of the frame. At pointer dispatch (right after input is read) it lays the root
// canvases over the screen, finds the topmost graphic under the pointer and sends enter, exit,
// down, drag, up and click to the handlers above it. Drags go to the object that took the press
// while the pointer moves. A click goes to the object that took the press,
// and only if the pointer is released over that same object. Nothing is dispatched while no
// event system is enabled.
class UIModule final : public WorldModule {
 public:
  explicit UIModule(World& world);

  void OnPointerDispatch() override;
  // Camera-space canvases follow their camera's new pose.
  void OnCameraPose() override;

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  void AddEventSystem(EventSystem& system);
  void RemoveEventSystem(EventSystem& system);
  EventSystem* currentEventSystem() const;
  // Enabled canvases in the order they were enabled (the drawing walks them).
  const std::vector<Canvas*>& canvases() const { return _canvases; }

  // Every raycastable graphic under the screen point, topmost first.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results);
  // The object of the topmost graphic under the screen point, or null.
  GameObject* RaycastTopmost(Vector2 screenPoint);
  // The topmost object under the pointer as found at this frame's dispatch.
  GameObject* pointerOverObject() const { return _over.get(); }
  // The object that took the current press, while the pointer is held.
  GameObject* pressedObject() const { return _press.get(); }

 private:
  void Collect(Canvas& root, int canvasIndex, const Transform& node, Vector2 screenPoint, int& depth,
               std::vector<RaycastResult>& out);
  void UpdateHover(GameObject* over, const PointerEventData& data);
  void ClearPointer();

  World& _world;
  std::vector<Canvas*> _canvases;  // enabled canvases, in the order they were enabled
  std::vector<EventSystem*> _eventSystems;
  std::vector<RaycastResult> _hits;       // reused every frame
  std::vector<GameObject*> _chain;        // reused: the hovered object and its ancestors
  std::vector<Ref<GameObject>> _hovered;  // objects that were sent enter, leaf first
  Ref<GameObject> _over;
  Ref<GameObject> _press;
  Vector2 _pressPosition;
  Vector2 _dragPosition;  // where the held pointer was at the last dispatch
};

}  // namespace Engine
