/*
 * Turns the frame's pointer and touch input into a drawn hand and fading circles.
 * OnPointerDispatch handles the shortcut, notes the pointer and lets Track update the circles,
 * which DrawOverlay then paints over the interface. Circles occupy the first _circleCount slots of
 * a fixed array, and Opacity decides both how strongly one is drawn and when Track drops it. While
 * enabled, the system cursor is hidden.
 */
#include "platform/debug/HandCursor.h"

#include <algorithm>

#include "platform/engine/Cursor.h"
#include "platform/engine/Debug.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/SpriteSet.h"

namespace Engine {
namespace {
constexpr const char* kTag = "HandCursor";
}  // namespace

// If the read fails, _enabled keeps its default of false, and _storeFailed silences the warning
// for later failed saves.
HandCursor::HandCursor(World& world) : _world(world) {
  try {
    _enabled = PlayerPrefs::GetInt(PREFERENCE_KEY, 0) == 1;
  } catch (const PreferenceStoreError& e) {
    _storeFailed = true;
    Debug::Log(LogType::Warning, kTag, std::string("The cursor preference could not be read: ") + e.what());
  }
  ApplyCursor();
  world.GetModule<RenderOverlays>().Add(*this);
}

HandCursor::~HandCursor() {
  // The system cursor comes back with the world that hid it.
  if (_enabled) Cursor::SetVisible(true);
}

// The switch takes effect before the save is tried, so a failing store does not undo it. Dropping
// the circles keeps old ones from reappearing when it is enabled again.
void HandCursor::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (!enabled) _circleCount = 0;
  ApplyCursor();
  try {
    PlayerPrefs::SetInt(PREFERENCE_KEY, enabled ? 1 : 0);
    PlayerPrefs::Flush();
  } catch (const PreferenceStoreError& e) {
    if (!_storeFailed)
      Debug::Log(LogType::Warning, kTag,
                 std::string("The cursor preference could not be saved: ") + e.what());
    _storeFailed = true;
  }
}

void HandCursor::ApplyCursor() {
  Cursor::SetVisible(!_enabled);
}

// Falls in a straight line: 0.225 s after the release, half of kFadeSeconds, it gives 0.5.
float HandCursor::Opacity(const Circle& c) const {
  if (c.held) return 1.0f;
  const double since = Clock::ToSeconds(_world.clock().realtime - c.releasedAt);
  return Mathf::Clamp01(1.0f - static_cast<float>(since) / kFadeSeconds);
}

void HandCursor::OnPointerDispatch() {
  const InputState& input = _world.input();
  using K = KeyCode;
  // Comes before the _enabled test, since the shortcut must also work while the cursor is off.
  if (input.keyDown[static_cast<size_t>(K::M)] && input.keyHeld[static_cast<size_t>(K::LeftShift)]) Toggle();
  if (!_enabled) return;
  // A position of exactly zero without a press counts as no pointer yet, so the hand is not drawn
  // at the origin before any input. Once set, the flag stays set.
  if (input.pointerHeld || input.pointerDown || input.pointerPosition != Vector2::zero()) _pointerSeen = true;
  _pointer = input.pointerPosition;
  Track(input);
}

void HandCursor::Track(const InputState& input) {
  const int64_t now = _world.clock().realtime;
  // Faded circles go; held ones whose touch is gone start fading.
  int kept = 0;
  // Compacts in place: kept never exceeds i, so no circle is overwritten before it has been read.
  for (int i = 0; i < _circleCount; ++i) {
    Circle c = _circles[static_cast<size_t>(i)];
    if (c.held) {
      bool still = false;
      for (int t = 0; t < input.touchCount; ++t)
        if (input.touches[static_cast<size_t>(t)].fingerId == c.fingerId) {
          c.position = input.touches[static_cast<size_t>(t)].position;
          still = true;
        }
      if (!still) {
        c.held = false;
        c.releasedAt = now;
        // A finger that has lifted is no longer among the touches, so the pointer supplies its
        // final position.
        if (c.fingerId == input.pointerFinger) c.position = input.pointerPosition;
      }
    }
    // A circle released just now still has an opacity of 1, so it is kept and its fade begins
    // here.
    if (c.held || Opacity(c) > 0.0f) _circles[static_cast<size_t>(kept++)] = c;
  }
  _circleCount = kept;
  auto add = [&](Circle c) {
    if (_circleCount == kMaxCircles) {
      // The oldest fading circle makes room; with every circle held there is none to spare.
      auto it = std::find_if(_circles.begin(), _circles.begin() + _circleCount,
                             [](const Circle& x) { return !x.held; });
      if (it == _circles.begin() + _circleCount) return;
      // Shifts the later circles down by one, which keeps them in the order they were added.
      std::move(it + 1, _circles.begin() + _circleCount, it);
      --_circleCount;
    }
    _circles[static_cast<size_t>(_circleCount++)] = c;
  };
  for (int t = 0; t < input.touchCount; ++t) {
    const Touch& touch = input.touches[static_cast<size_t>(t)];
    bool known = false;
    // Only held circles count as known, so a finger id that comes back while its old circle fades
    // gets a new one.
    for (int i = 0; i < _circleCount; ++i)
      known |= _circles[static_cast<size_t>(i)].held &&
               _circles[static_cast<size_t>(i)].fingerId == touch.fingerId;
    if (!known) add(Circle{touch.fingerId, touch.position, true, 0});
  }
  // A press and its release within one frame still leaves its circle.
  if (input.pointerDown && !input.pointerHeld)
    add(Circle{input.pointerFinger, input.pointerPosition, false, now});
}

void HandCursor::DrawOverlay(Layer layer, OverlayCanvas& canvas) {
  if (layer != Layer::OverInterface || !_enabled) return;
  // Sized for the portrait reference screen, smaller on smaller ones.
  const float scale = canvas.referenceScale();
  const float d = kCirclePixels * scale;
  for (int i = 0; i < _circleCount; ++i) {
    const Circle& c = _circles[static_cast<size_t>(i)];
    const float a = Opacity(c);
    const Rect r{c.position.x - d * 0.5f, c.position.y - d * 0.5f, d, d};
    canvas.ScreenSprite("Circle", r, Color(1, 1, 1, 0.28f * a));
    canvas.ScreenSprite("Ring", r, Color(1, 1, 1, 0.9f * a));
  }
  if (!handShown()) return;
  const float size = kHandPixels * scale;
  // The hot spot is a fraction of the sprite's size; subtracting it puts the fingertip on the
  // pointer at any scale.
  const Rect hand{_pointer.x - SpriteSet::kHandHotSpot.x * size,
                  _pointer.y - SpriteSet::kHandHotSpot.y * size, size, size};
  // The outline goes first so that the hand is painted over it.
  canvas.ScreenSprite("HandOutline", hand, Color(0.08f, 0.08f, 0.1f, 0.95f));
  canvas.ScreenSprite("Hand", hand, Color(1, 1, 1, 1));
}

}  // namespace Engine
