#pragma once
#include <string>
#include <vector>

#include "app/content/UiLayoutContent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace Engine

namespace Pitfray {

// The pieces every screen is built from: elements placed by a box, labels, rounded panels and
// buttons. Panels, cards and buttons share one rounded sprite whose corners keep their size.
constexpr const char* kRoundedSprite = "panel";
// The face of titles, banners and big numbers.
constexpr const char* kDisplayFont = "Display";

// Screen pixels per canvas unit on the current screen, as the game's canvases scale: the
// smaller of width / 1080 and height / 1920.
float PixelsPerCanvasUnit();

Engine::RectTransform& Place(Engine::GameObject& go, const UiBox& box);
// A child element placed by `box`.
Engine::GameObject& Element(Engine::GameObject& parent, std::string name, const UiBox& box);
// Fills its parent, grown by `sizeDelta` (a negative one leaves a margin).
Engine::RectTransform& Stretch(Engine::GameObject& go, Engine::Vector2 sizeDelta = {});

// Centred text on `go` that leaves the pointer to what is under it.
Engine::Text& Label(Engine::GameObject& go, const std::string& text, float fontSize,
                    Engine::Color color = Engine::Color::white());
// A label with a dark rim, for text over the busy arena.
Engine::Text& RimmedLabel(Engine::GameObject& go, const std::string& text, float fontSize,
                          Engine::Color color, Engine::Color rimColor, Engine::Vector2 rimDistance);
// A child element holding a label.
Engine::Text& TextElement(Engine::GameObject& parent, std::string name, const UiText& text);

// A sliced image of the rounded sprite.
Engine::Image& RoundedImage(Engine::GameObject& go, Engine::Color color);
// Buttons stacked top to bottom, the first one's top edge `top` canvas units above the parent's
// middle, `gap` apart: each keeps its own size, colour and label; its box's position is not used.
// A menu grows by one more entry in the list.
std::vector<Engine::Button*> ButtonColumn(Engine::GameObject& parent, const std::string& name, float top,
                                          float gap, const std::vector<UiButton>& buttons);
// A coin drawn in UI: a disc of `color` with a darker rim.
Engine::GameObject& CoinIcon(Engine::GameObject& parent, std::string name, const UiBox& box,
                             Engine::Color color);
// A slider across `box`: a rounded track that takes the presses, the fill up to the value and a
// handle of `handleSize` standing at it (taller than the track, so a finger finds it).
Engine::Slider& SliderBar(Engine::GameObject& parent, std::string name, const UiBox& box, Engine::Color track,
                          Engine::Color fill, Engine::Color handle, Engine::Vector2 handleSize);
// A rounded button with its label across it; it clicks when clicked.
Engine::Button& TextButton(Engine::GameObject& parent, std::string name, const std::string& text,
                           const UiBox& box, float fontSize, Engine::Color color);

}  // namespace Pitfray
