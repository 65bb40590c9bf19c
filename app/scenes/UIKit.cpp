/*
 * Builds UI elements by adding components to game objects, small pieces feeding larger ones: a box
 * sets a rect, an element is a child with such a rect, and labels and rounded images turn elements
 * into buttons, sliders and coins. Nothing is kept here between calls; callers get back the
 * component or object just made and may set it further. Labels, slider fills and coins switch
 * raycastTarget off, so a press goes to what lies under them.
 */
#include "app/scenes/UIKit.h"

#include <algorithm>

#include "app/scenes/SceneKit.h"
#include "game/audio/ButtonSound.h"
#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Pitfray {

float PixelsPerCanvasUnit() {
  // A screen size of zero counts as one pixel, so the scale stays above zero for callers that
  // divide by it. On a 1080 x 2400 screen the ratios are 1.0 and 1.25, and the smaller one, 1.0,
  // keeps the whole canvas on screen.
  const float w = static_cast<float>(std::max(1, Engine::Screen::width()));
  const float h = static_cast<float>(std::max(1, Engine::Screen::height()));
  return std::min(w / 1080.0f, h / 1920.0f);
}

Engine::RectTransform& Place(Engine::GameObject& go, const UiBox& box) {
  auto& rect = Engine::RectTransform::Of(go);
  // With both anchors on one point the size delta is the element's full size; on spread anchors,
  // as in Stretch, it is added to the parent's size instead.
  rect.SetAnchors(box.anchor, box.anchor);
  rect.SetSizeDelta(box.size);
  rect.SetAnchoredPosition(box.position);
  return rect;
}

Engine::GameObject& Element(Engine::GameObject& parent, std::string name, const UiBox& box) {
  Engine::GameObject& go = Child(parent, std::move(name));
  Place(go, box);
  return go;
}

Engine::RectTransform& Stretch(Engine::GameObject& go, Engine::Vector2 sizeDelta) {
  auto& rect = Engine::RectTransform::Of(go);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta(sizeDelta);
  return rect;
}

Engine::Text& Label(Engine::GameObject& go, const std::string& text, float fontSize, Engine::Color color) {
  auto& label = go.AddComponent<Engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = Engine::Text::Alignment::MiddleCenter;
  label.raycastTarget = false;
  return label;
}

Engine::Text& RimmedLabel(Engine::GameObject& go, const std::string& text, float fontSize,
                          Engine::Color color, Engine::Color rimColor, Engine::Vector2 rimDistance) {
  Engine::Text& label = Label(go, text, fontSize, color);
  auto& rim = go.AddComponent<Engine::Outline>();
  rim.effectColor = rimColor;
  rim.effectDistance = rimDistance;
  return label;
}

Engine::Text& TextElement(Engine::GameObject& parent, std::string name, const UiText& text) {
  return Label(Element(parent, std::move(name), text.box), text.text, text.fontSize, text.color);
}

Engine::Image& RoundedImage(Engine::GameObject& go, Engine::Color color) {
  auto& image = go.AddComponent<Engine::Image>();
  image.sprite = kRoundedSprite;
  image.type = Engine::Image::Type::Sliced;
  image.color = color;
  return image;
}

Engine::Button& TextButton(Engine::GameObject& parent, std::string name, const std::string& text,
                           const UiBox& box, float fontSize, Engine::Color color) {
  Engine::GameObject& go = Element(parent, std::move(name), box);
  auto& face = RoundedImage(go, color);
  // The label's box is centred and has the button's own size, so the text sits in the middle of
  // the face whatever the box's anchor and position are.
  TextElement(go, "Label", {text, {{0.5f, 0.5f}, {0, 0}, box.size}, fontSize});
  auto& button = go.AddComponent<Engine::Button>();
  button.targetGraphic = &face;
  // The sound lives on the button's own object, so the pointer it holds does not outlast that
  // object.
  go.AddComponent<ButtonSound>().button = &button;
  return button;
}

Engine::Slider& SliderBar(Engine::GameObject& parent, std::string name, const UiBox& box, Engine::Color track,
                          Engine::Color fill, Engine::Color handle, Engine::Vector2 handleSize) {
  Engine::GameObject& go = Element(parent, std::move(name), box);
  auto& face = RoundedImage(go, track);
  Engine::GameObject& fillObject = Child(go, "Fill");
  auto& fillRect = Engine::RectTransform::Of(fillObject);
  // The fill covers part of the track; with its raycast off, a press there still lands on the
  // track's face.
  RoundedImage(fillObject, fill).raycastTarget = false;
  Engine::GameObject& handleObject = Child(go, "Handle");
  auto& handleRect = Engine::RectTransform::Of(handleObject);
  handleRect.SetSizeDelta(handleSize);
  RoundedImage(handleObject, handle);
  // The slider comes last because it is wired to the face and to the rects of both children. Only
  // the handle's size is set here; the fill's rect is left to the slider.
  auto& slider = go.AddComponent<Engine::Slider>();
  slider.targetGraphic = &face;
  slider.fillRect = &fillRect;
  slider.handleRect = &handleRect;
  return slider;
}

Engine::GameObject& CoinIcon(Engine::GameObject& parent, std::string name, const UiBox& box,
                             Engine::Color color) {
  Engine::GameObject& go = Element(parent, std::move(name), box);
  auto& disc = go.AddComponent<Engine::Image>();
  disc.sprite = "Circle";
  disc.color = color;
  disc.raycastTarget = false;
  Engine::GameObject& rimObject = Child(go, "Rim");
  // The negative delta shrinks the rim inside the disc: for a coin 100 units wide the ring is 82
  // wide, leaving 9 on each side.
  Stretch(rimObject, {-box.size.x * 0.18f, -box.size.y * 0.18f});
  auto& rim = rimObject.AddComponent<Engine::Image>();
  rim.sprite = "Ring";
  // Blue is cut most and red least, so the rim turns warmer as it darkens: white becomes (0.7,
  // 0.55, 0.3). Alpha is kept, so a faded coin has an equally faded rim.
  rim.color = Engine::Color(color.r * 0.7f, color.g * 0.55f, color.b * 0.3f, color.a);
  rim.raycastTarget = false;
  return go;
}

std::vector<Engine::Button*> ButtonColumn(Engine::GameObject& parent, const std::string& name, float top,
                                          float gap, const std::vector<UiButton>& buttons) {
  std::vector<Engine::Button*> out;
  float y = top;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const UiButton& b = buttons[i];
    UiBox box = b.box;
    box.anchor = {0.5f, 0.5f};
    // y is the top edge of the next button, while a box is placed by its centre, hence the half
    // height. With top 200, gap 20 and heights 100 and 60, the centres are at 150 and 50. The
    // box's own x is kept, as an offset from the parent's middle.
    box.position = {b.box.position.x, y - b.box.size.y / 2};
    out.push_back(&TextButton(parent, name + std::to_string(i), b.text, box, b.fontSize, b.color));
    y -= b.box.size.y + gap;
  }
  return out;
}

}  // namespace Pitfray
