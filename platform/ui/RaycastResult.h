#pragma once
#include "platform/engine/Math.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;

// One graphic under a screen point.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;  // the root canvas the graphic is drawn with
  int sortingOrder = 0;
  int depth = 0;          // draw order within the canvas; higher is drawn later, on top
  float distance = 0.0f;  // from the event camera; 0 on screen overlays
  Vector2 screenPosition;
  int canvasIndex = 0;  // registration order of the canvas: later canvases come first on ties
};

}  // namespace Engine
