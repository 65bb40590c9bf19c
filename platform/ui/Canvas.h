#pragma once
#include "platform/camera/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {

class RectTransform;

// The root of a piece of UI. A root canvas covers the screen: as a screen overlay its world
// units are screen pixels (origin bottom left) and its rectangle is the screen divided by the
// scale factor, so layouts authored for the reference resolution fit any screen. In camera
// space it stands `planeDistance` in front of `worldCamera`, facing it and filling its view; a
// camera-space canvas without a camera behaves as an overlay.
class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  // How a screen of another shape than the reference is matched. Expand takes the smaller of the
  // width and height ratios, so the reference layout always fits whole and a wider or taller
  // screen only adds room at the edges; Shrink takes the larger, so the layout fills the screen
  // and may be cut at the edges; MatchWidthOrHeight blends the two by matchWidthOrHeight.
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  // Distance of a camera-space canvas in front of its camera.
  float planeDistance = 100.0f;
  // Higher orders are drawn, and hit by the pointer, above lower ones.
  int sortingOrder = 0;
  // A nested canvas sorts with its own order instead of its root's.
  bool overrideSorting = false;
  // Whether the pointer can hit this canvas's graphics at all.
  bool raycastEnabled = true;

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080.0f, 1920.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
  // With MatchWidthOrHeight: 0 matches the screen width to the reference width, 1 the height,
  // values between blend the two logarithmically.
  float matchWidthOrHeight = 0.0f;
  float constantScaleFactor = 1.0f;

  // The scale factor of the root canvas this one belongs to.
  float scaleFactor() const;
  // Scale factor a screen of the given size gets.
  float ScaleFactorFor(int screenWidth, int screenHeight) const;

  bool isRootCanvas() const;
  const Canvas& rootCanvas() const;
  Canvas& rootCanvas();
  // The sorting order that applies to graphics of this canvas.
  int renderOrder() const;

  RectTransform& rectTransform();
  // The camera screen points are converted with: none for a screen overlay.
  const Camera* eventCamera() const;

  // A root canvas places and sizes itself over the screen. Done when it wakes, at every pointer
  // dispatch (a changed screen size is picked up within the frame) and, in camera space, again
  // once the cameras have taken their pose.
  void UpdateLayout();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RectTransform* _rect = nullptr;
};

}  // namespace Engine
