/*
 * Builds the smallest scene in which UI code can run and gives tests a short way to add elements
 * to it. The world owns the objects, while events and canvas are plain pointers into it that last
 * no longer than tw.
 */
#pragma once
#include "TestWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Pitfray::Testing {

// A headless world with an event system and one overlay canvas on a 1080 x 1920 screen.
struct UITestScene {
  TestWorld tw;
  Engine::EventSystem* events = nullptr;
  Engine::Canvas* canvas = nullptr;

  UITestScene() {
    events = &tw.Create("EventSystem").AddComponent<Engine::EventSystem>();
    canvas = &tw.Create("Canvas").AddComponent<Engine::Canvas>();
  }

  Engine::Canvas& AddCanvas(const std::string& name, int sortingOrder = 0) {
    auto& c = tw.Create(name).AddComponent<Engine::Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
  }

  // A child element centred on its anchor point.
  static Engine::RectTransform& Element(Engine::Transform& parent, const std::string& name,
                                        Engine::Vector2 anchored, Engine::Vector2 size) {
    // The world is reached through the parent, so this overload needs no scene and can nest
    // elements to any depth.
    auto& go = parent.gameObject().world().CreateGameObject(name, &parent);
    auto& rt = Engine::RectTransform::Of(go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(anchored);
    return rt;
  }
  // Elements made this way sit directly under the scene's first canvas, not under one from
  // AddCanvas.
  Engine::RectTransform& Element(const std::string& name, Engine::Vector2 anchored, Engine::Vector2 size) {
    return Element(canvas->transform(), name, anchored, size);
  }
};

}  // namespace Pitfray::Testing
