/*
 * Fits a root canvas to the screen and answers scale, sorting and camera questions for the
 * canvases nested in it. ScaleFactorFor turns the screen size into a factor, and UpdateLayout uses
 * it to size the rectangle and place the transform in screen or camera space. While enabled, the
 * canvas is registered with the UIModule.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/UITween.h"

namespace Engine {

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
  // A minimised window reports a zero size; a zero scale would divide the layout by zero.
  float w = static_cast<float>(screenWidth < 1 ? 1 : screenWidth);
  float h = static_cast<float>(screenHeight < 1 ? 1 : screenHeight);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  const float byWidth = w / referenceResolution.x, byHeight = h / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
      return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Blending logarithms treats doubling and halving as equal steps: ratios 2 and 0.5 at a match of
  // 0.5 give 2^0 = 1, where a plain average would give 1.25.
  return std::exp2(Mathf::Lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight));
}

float Canvas::scaleFactor() const {
  return rootCanvas().ScaleFactorFor(Screen::width(), Screen::height());
}

bool Canvas::isRootCanvas() const {
  Transform* parent = transform().parent();
  return !parent || !parent->gameObject().GetComponentInParent<Canvas>();
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The walk goes on to the top, so the outermost canvas wins over nearer ones.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return *root;
}

Canvas& Canvas::rootCanvas() {
  return const_cast<Canvas&>(static_cast<const Canvas*>(this)->rootCanvas());
}

int Canvas::renderOrder() const {
  for (const Canvas* c = this;;) {
    if (c->overrideSorting || c->isRootCanvas()) return c->sortingOrder;
    // A canvas that is not a root has a parent, so this dereference holds.
    c = c->transform().parent()->gameObject().GetComponentInParent<Canvas>();
  }
}

RectTransform& Canvas::rectTransform() {
  if (!_rect) {
    _rect = gameObject().GetComponent<RectTransform>();
    if (!_rect) _rect = &gameObject().AddComponent<RectTransform>();
  }
  return *_rect;
}

const Camera* Canvas::eventCamera() const {
  if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  const Camera* cam = worldCamera.get();
  return cam && !cam->isDestroyed() ? cam : nullptr;
}

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) return;
  RectTransform& rt = rectTransform();
  int w = Screen::width(), h = Screen::height();
  float sf = ScaleFactorFor(w, h);
  if (rt.anchorMin() != Vector2::zero() || rt.anchorMax() != Vector2::zero())
    rt.SetAnchors(Vector2::zero(), Vector2::zero());
  // Both branches below position the canvas by its centre, which needs a centred pivot.
  if (rt.pivot() != Vector2(0.5f, 0.5f)) rt.SetPivot({0.5f, 0.5f});
  Vector2 size{w / sf, h / sf};
  if (const Camera* cam = eventCamera()) {
    // The view's height at the plane distance spans the canvas's height.
    const Transform& eye = cam->transform();
    // With a field of view of 60 degrees and a distance of 100 this is about 115.5 units; a canvas
    // 1920 high is then scaled by about 0.06.
    float viewHeight = 2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    float scale = viewHeight / size.y;
    transform().SetLocalScale({scale, scale, scale});
    transform().SetPosition(eye.position() + eye.forward() * planeDistance);
    transform().SetRotation(eye.rotation());
  } else {
    transform().SetLocalScale({sf, sf, sf});
    transform().SetPosition({w * 0.5f, h * 0.5f, 0.0f});
    transform().SetRotation(Quaternion::identity());
  }
  // Written only on a change, so repeated calls at the same screen size leave the rectangle alone.
  if (rt.sizeDelta().x != size.x || rt.sizeDelta().y != size.y) rt.SetSizeDelta(size);
}

void Canvas::Awake() {
  rectTransform();
  UITween::RegisterProperties();
  UpdateLayout();
}

void Canvas::OnEnable() {
  world().GetModule<UIModule>().AddCanvas(*this);
}

void Canvas::OnDisable() {
  // The lookup may yield no module, in which case there is no registration to undo.
  if (auto* ui = world().FindModule<UIModule>()) ui->RemoveCanvas(*this);
}

}  // namespace Engine
