/*
 * Connects UI elements to the tweening code in two ways. The UITween calls build a tween from a
 * getter and a setter on one element, while RegisterProperties publishes named properties whose
 * accessors look up the components on a game object at each read or write. A canvas group takes
 * precedence over graphics for "alpha".
 */
#include "platform/ui/UITween.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/tween/TweenProperties.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace Engine {
namespace {

template <class F>
void ForEachGraphic(GameObject& go, F&& f) {
  for (auto& c : go.components())
    if (auto* g = ComponentCast<Graphic>(c.get()); g && !g->isDestroyed()) f(*g);
}

// Without a group the first graphic found speaks for the object, though SetAlphaOf writes to all
// of its graphics: with alphas 0.2 and 0.8, the first write makes them equal. With neither
// component the alpha reads as 1.
float AlphaOf(GameObject& go) {
  if (auto* group = go.GetComponent<CanvasGroup>()) return group->alpha;
  if (auto* g = go.GetComponent<Graphic>()) return g->color.a;
  return 1.0f;
}

void SetAlphaOf(GameObject& go, float a) {
  if (auto* group = go.GetComponent<CanvasGroup>()) {
    group->alpha = a;
    return;
  }
  ForEachGraphic(go, [a](Graphic& g) { g.color.a = a; });
}

}  // namespace

Tween UITween::Fade(Graphic& graphic, float endAlpha, float duration) {
  // The lambdas keep this bare pointer, so the tween must end with the graphic; the graphic itself
  // is passed to Tweens::Fade along with them.
  Graphic* g = &graphic;
  return Tweens::Fade(
      graphic, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

Tween UITween::Fade(CanvasGroup& group, float endAlpha, float duration) {
  CanvasGroup* cg = &group;
  return Tweens::Fade(
      group, [cg] { return cg->alpha; }, [cg](float a) { cg->alpha = a; }, endAlpha, duration);
}

Tween UITween::FillAmount(Image& image, float endAmount, float duration) {
  Image* img = &image;
  Tween t = Tweens::To([img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); },
                       endAmount, duration);
  // Tweens::To receives only the two lambdas, so the image they point into has to be attached
  // here.
  t.SetTarget(image);
  return t;
}

void UITween::RegisterProperties() {
  static bool registered = false;
  // Many elements call this as they wake; the flag lets only the first call register.
  if (registered) return;
  registered = true;
  TweenProperties::Register("alpha",
                            {[](GameObject& go) { return TweenValue(AlphaOf(go)); },
                             [](GameObject& go, const TweenValue& v) { SetAlphaOf(go, v[0]); }, false});
  TweenProperties::Register("fill", {[](GameObject& go) {
                                       auto* img = go.GetComponent<Image>();
                                       // An object without an image reads as 0, and writes to it
                                       // are ignored.
                                       return TweenValue(img ? img->fillAmount() : 0.0f);
                                     },
                                     [](GameObject& go, const TweenValue& v) {
                                       if (auto* img = go.GetComponent<Image>()) img->SetFillAmount(v[0]);
                                     },
                                     false});
  TweenProperties::Register("color", {[](GameObject& go) {
                                        auto* g = go.GetComponent<Graphic>();
                                        return TweenValue(g ? g->color : Color::white());
                                      },
                                      [](GameObject& go, const TweenValue& v) {
                                        Color c = v.color();
                                        // Overwrites all four channels. On an object without a
                                        // canvas group, "alpha" and "color" therefore write the
                                        // same alpha, and the later write wins.
                                        ForEachGraphic(go, [c](Graphic& g) { g.color = c; });
                                      },
                                      false});
}

}  // namespace Engine
