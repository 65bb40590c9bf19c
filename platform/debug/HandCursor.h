#pragma once
#include <array>
#include <cstdint>

#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/render/RenderOverlay.h"

namespace Engine {

// A drawn cursor for screen recordings of a phone game: a hand in place of the system cursor,
// and a circle under every touch or press that follows it and fades out after its release.
// Left shift + M turns it on and off in every build; the choice is kept in the preference store
// as "CursorHand" (1 on, 0 off, off when absent), so it survives a restart. A store that fails
// leaves the cursor as it is and says so once.
class HandCursor final : public WorldModule, public RenderOverlay {
 public:
  static constexpr const char* PREFERENCE_KEY = "CursorHand";
  static constexpr float kHandPixels = 120.0f;
  static constexpr float kCirclePixels = 110.0f;
  static constexpr float kFadeSeconds = 0.45f;  // real time, so a paused game still fades

  // One circle: a touch held, or fading since its release.
  struct Circle {
    int64_t fingerId = 0;
    Vector2 position;
    bool held = false;
    int64_t releasedAt = 0;  // real clock units
  };

  // Reads the preference.
  explicit HandCursor(World& world);
  ~HandCursor() override;

  bool enabled() const { return _enabled; }
  // Shows or hides it and remembers the choice.
  void SetEnabled(bool enabled);
  void Toggle() { SetEnabled(!_enabled); }

  // Circles drawn now; [0, circleCount()).
  int circleCount() const { return _circleCount; }
  const Circle& circle(int i) const { return _circles[static_cast<size_t>(i)]; }
  // How visible a circle is, 1 while held, falling to 0 over kFadeSeconds after its release.
  float Opacity(const Circle& c) const;
  // Whether the hand is drawn this frame, and where (its fingertip).
  bool handShown() const { return _enabled && _pointerSeen; }
  Vector2 handPosition() const { return _pointer; }

  void OnPointerDispatch() override;
  void DrawOverlay(Layer layer, OverlayCanvas& canvas) override;

 private:
  static constexpr int kMaxCircles = 2 * InputState::kMaxTouches;
  void Track(const InputState& input);
  void ApplyCursor();

  World& _world;
  bool _enabled = false;
  bool _pointerSeen = false;
  bool _storeFailed = false;
  Vector2 _pointer;
  std::array<Circle, kMaxCircles> _circles{};
  int _circleCount = 0;
};

}  // namespace Engine
