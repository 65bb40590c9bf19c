/*
 * Builds a column of buttons from the world's DebugOptions and keeps their texts and colours in
 * step with the options' state. Open makes the canvas once through Build, then Rebuild lays out a
 * row per option and Refresh paints the current state. While the panel is open, Update runs
 * Rebuild again when the options' version differs from _builtVersion, and Refresh each frame.
 * Presses go back through DebugOptions::Use and Choose by option id, so rows hold no pointers into
 * the option list. Close only deactivates the canvas.
 */
#include "platform/debug/DebugOptionsPanel.h"

#include <algorithm>
#include <utility>

#include "platform/debug/DebugOptions.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Engine {
namespace {

constexpr Color kBackdrop{0.03f, 0.04f, 0.07f, 0.88f};
constexpr Color kRowColor{0.17f, 0.21f, 0.3f, 1.0f};
constexpr Color kOnColor{0.1f, 0.52f, 0.46f, 1.0f};
constexpr Color kChosenColor{0.2f, 0.5f, 0.95f, 1.0f};
constexpr Color kCloseColor{0.5f, 0.22f, 0.22f, 1.0f};
// Held as text because NameText writes it into a color tag inside the label.
constexpr const char* kWarningColor = "#FFB347";

// Rebuild works out positions as centres measured from the parent's centre, with y upward.
RectTransform& Element(GameObject& parent, const char* name, Vector2 position, Vector2 size) {
  GameObject& go = parent.world().CreateGameObject(name, &parent.transform());
  auto& rect = RectTransform::Of(go);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// Labels refuse raycasts so that a press on the words goes to the button's image beneath them.
Text& Label(GameObject& go, std::string text, float size, Text::Alignment alignment) {
  auto& label = go.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.alignment = alignment;
  label.wordWrapping = false;
  label.raycastTarget = false;
  return label;
}

Button& MakeButton(GameObject& parent, const char* name, Vector2 position, Vector2 size, Image*& face) {
  GameObject& go = Element(parent, name, position, size).gameObject();
  face = &go.AddComponent<Image>();
  face->sprite = "RoundedRect";
  face->type = Image::Type::Sliced;
  face->color = kRowColor;
  auto& button = go.AddComponent<Button>();
  button.targetGraphic = face;
  return button;
}

std::string NameText(const DebugOptions::Option& o) {
  std::string text = o.name;
  if (o.changesSave)
    text.append("  <color=")
        .append(kWarningColor)
        .append(">(")
        .append(DebugOptionsPanel::SAVE_WARNING)
        .append(")</color>");
  return text;
}

}  // namespace

// Rebuild runs on each opening even if the version is unchanged, so new values of width or
// rowHeight take effect here. Refresh must follow, since fresh rows have no ON or OFF and no lit
// choice yet.
void DebugOptionsPanel::Open() {
  if (!_root) Build();
  _open = true;
  if (GameObject* root = _root.get()) root->SetActive(true);
  Rebuild();
  Refresh();
}

// Also works before the first Build, when _root is still empty; OnDisable relies on that.
void DebugOptionsPanel::Close() {
  _open = false;
  if (GameObject* root = _root.get()) root->SetActive(false);
}

void DebugOptionsPanel::OnDisable() {
  Close();
  _gesture = false;
}

void DebugOptionsPanel::Update() {
  if (Input::GetKeyDown(KeyCode::F1)) Toggle();
  TrackGesture();
  if (!_open) return;
  // Rebuild has to come before Refresh, so that new rows get their state in the same frame.
  if (DebugOptions* options = world().FindModule<DebugOptions>();
      options && options->version() != _builtVersion)
    Rebuild();
  Refresh();
}

// Judges the tap only once the last finger has lifted, by the greatest number of fingers seen and
// the time since the first landed. They need not land in the same frame: counts of 1, 3, 2 and 0
// within 0.4 s give a maximum of 3, which toggles the panel at the default tapSeconds of 0.5.
void DebugOptionsPanel::TrackGesture() {
  const int fingers = Input::touchCount();
  const int64_t now = world().clock().realtime;
  if (!_gesture) {
    if (fingers == 0) return;
    _gesture = true;
    _gestureFingers = fingers;
    _gestureStart = now;
    return;
  }
  _gestureFingers = std::max(_gestureFingers, fingers);
  if (fingers > 0) return;
  _gesture = false;
  if (_gestureFingers >= 3 && Clock::ToSeconds(now - _gestureStart) <= tapSeconds) Toggle();
}

void DebugOptionsPanel::Build() {
  // Buttons need an event system to be pressed; a scene without one gets it here.
  if (!EventSystem::current()) gameObject().AddComponent<EventSystem>();
  GameObject& root = world().CreateGameObject("DebugOptionsCanvas", &transform());
  root.AddComponent<Canvas>().sortingOrder = sortingOrder;
  _root.Reset(&root);
  // Only a starting size; Rebuild sets the height from the number of options.
  GameObject& list = Element(root, "DebugOptionsList", {0, 0}, {width, rowHeight}).gameObject();
  // The backdrop takes the presses that miss a button, so they never reach the game.
  auto& backdrop = list.AddComponent<Image>();
  backdrop.sprite = "RoundedRect";
  backdrop.type = Image::Type::Sliced;
  backdrop.color = kBackdrop;
  _list.Reset(&list);
}

void DebugOptionsPanel::Rebuild() {
  GameObject* list = _list.get();
  if (!list) return;
  // Loops over a copy of the child list, so destroying children cannot disturb the iteration.
  for (Transform* child : std::vector<Transform*>(list->transform().children())) Destroy(child->gameObject());
  _rows.clear();
  _closeButton.Reset();
  DebugOptions& options = world().GetModule<DebugOptions>();
  _builtVersion = options.version();

  const float inner = width - 40.0f, gap = 10.0f;
  const int count = static_cast<int>(options.options().size());
  // Title, the options, the close button.
  const float height = (static_cast<float>(count) + 2.0f) * (rowHeight + gap) + gap;
  RectTransform::Of(*list).SetSizeDelta({width, height});
  // With the default rowHeight of 104 and 3 options the height is 5 * 114 + 10 = 580. The title's
  // centre is then at 290 - 10 - 52 = 228, the options at 114, 0 and -114, and the close button at
  // -228, which leaves a gap of 10 below it.
  float y = height * 0.5f - gap - rowHeight * 0.5f;
  Label(Element(*list, "Title", {0, y}, {inner, rowHeight}).gameObject(), "<b>Debug options</b>",
        rowHeight * 0.5f, Text::Alignment::MiddleCenter);
  for (const DebugOptions::Option& o : options.options()) {
    y -= rowHeight + gap;
    Row row;
    row.optionId = o.id;
    if (o.kind == DebugOptions::Kind::Choice) {
      const float labelWidth = inner * 0.42f;
      GameObject& nameObject =
          Element(*list, "Label", {-inner * 0.5f + labelWidth * 0.5f, y}, {labelWidth, rowHeight})
              .gameObject();
      row.label.Reset(&Label(nameObject, NameText(o), rowHeight * 0.36f, Text::Alignment::MiddleLeft));
      // At least 1, so that a choice without values does not divide by zero below; the loop then
      // makes no buttons.
      const int n = std::max(1, static_cast<int>(o.choices.size()));
      // At the default width inner is 900 and the label takes 378, leaving 522. Three values share
      // that as (522 - 20) / 3, about 167 each, with two gaps of 10 between them.
      const float span = inner - labelWidth,
                  each = (span - gap * static_cast<float>(n - 1)) / static_cast<float>(n);
      for (int i = 0; i < static_cast<int>(o.choices.size()); ++i) {
        const float x = -inner * 0.5f + labelWidth + each * 0.5f + static_cast<float>(i) * (each + gap);
        Image* face = nullptr;
        Button& b = MakeButton(*list, "Choice", {x, y}, {each, rowHeight}, face);
        Label(Element(b.gameObject(), "Text", {0, 0}, {each, rowHeight}).gameObject(),
              o.choices[static_cast<size_t>(i)], rowHeight * 0.4f, Text::Alignment::MiddleCenter);
        // The listener keeps the id instead of a reference to o, because the option list can
        // change while the button exists.
        const int id = o.id;
        b.onClick.AddListener([this, id, i] {
          if (DebugOptions* opts = world().FindModule<DebugOptions>()) opts->Choose(id, i);
          // Shows the new state at once instead of at the next Update.
          Refresh();
        });
        row.choiceButtons.emplace_back(&b);
        row.choiceFaces.emplace_back(face);
      }
    } else {
      Image* face = nullptr;
      Button& b = MakeButton(*list, o.kind == DebugOptions::Kind::Toggle ? "Switch" : "Action", {0, y},
                             {inner, rowHeight}, face);
      GameObject& text = Element(b.gameObject(), "Text", {0, 0}, {inner - 48.0f, rowHeight}).gameObject();
      row.label.Reset(&Label(text, NameText(o), rowHeight * 0.36f, Text::Alignment::MiddleLeft));
      const int id = o.id;
      b.onClick.AddListener([this, id] {
        if (DebugOptions* opts = world().FindModule<DebugOptions>()) opts->Use(id);
        Refresh();
      });
      row.button.Reset(&b);
      row.face.Reset(face);
    }
    _rows.push_back(std::move(row));
  }
  y -= rowHeight + gap;
  Image* closeFace = nullptr;
  Button& close = MakeButton(*list, "Close", {0, y}, {inner * 0.5f, rowHeight}, closeFace);
  closeFace->color = kCloseColor;
  Label(Element(close.gameObject(), "Text", {0, 0}, {inner * 0.5f, rowHeight}).gameObject(), "Close (F1)",
        rowHeight * 0.4f, Text::Alignment::MiddleCenter);
  close.onClick.AddListener(this, &DebugOptionsPanel::Close);
  _closeButton.Reset(&close);
}

// Skips a row whose option has gone, as can happen when a press removes an option before Update
// has rebuilt the rows. Action rows have no state and keep the text and colour Rebuild gave them.
void DebugOptionsPanel::Refresh() {
  DebugOptions* options = world().FindModule<DebugOptions>();
  if (!options) return;
  for (Row& row : _rows) {
    const DebugOptions::Option* o = options->Get(row.optionId);
    if (!o) continue;
    if (o->kind == DebugOptions::Kind::Toggle) {
      const bool on = options->IsOn(o->id);
      // Composed anew from the name each time, so the state marks never pile up.
      if (Text* label = row.label.get()) label->text = NameText(*o) + (on ? "  <b>ON</b>" : "  OFF");
      if (Image* face = row.face.get()) face->color = on ? kOnColor : kRowColor;
    } else if (o->kind == DebugOptions::Kind::Choice) {
      // An index of -1 matches no face, which leaves all values in the plain row colour.
      const int chosen = options->Chosen(o->id);
      for (size_t i = 0; i < row.choiceFaces.size(); ++i)
        if (Image* face = row.choiceFaces[i].get())
          face->color = static_cast<int>(i) == chosen ? kChosenColor : kRowColor;
    }
  }
}

DebugOptionsPanel::Row* DebugOptionsPanel::FindRow(std::string_view option) {
  return const_cast<Row*>(std::as_const(*this).FindRow(option));
}

// Goes from name to id to row. The result is also null when the option exists but no row has been
// built for it yet.
const DebugOptionsPanel::Row* DebugOptionsPanel::FindRow(std::string_view option) const {
  const DebugOptions* options = world().FindModule<DebugOptions>();
  if (!options) return nullptr;
  const DebugOptions::Option* o = options->Find(option);
  if (!o) return nullptr;
  for (const Row& row : _rows)
    if (row.optionId == o->id) return &row;
  return nullptr;
}

// A choice row has no single button, so it gives null for the default choice of -1. A switch or
// action has no choice buttons, so an index of 0 or more gives null there.
Button* DebugOptionsPanel::ButtonOf(std::string_view option, int choice) const {
  if (!_open) return nullptr;
  const Row* row = FindRow(option);
  if (!row) return nullptr;
  if (choice < 0) return row->button.get();
  return static_cast<size_t>(choice) < row->choiceButtons.size()
             ? row->choiceButtons[static_cast<size_t>(choice)].get()
             : nullptr;
}

// Does not ask whether the panel is open: the rows outlive Close, so a closed panel still gives
// the text of its last Refresh.
std::string DebugOptionsPanel::RowText(std::string_view option) const {
  const Row* row = FindRow(option);
  const Text* label = row ? row->label.get() : nullptr;
  return label ? label->text : std::string();
}

}  // namespace Engine
