#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Engine {

class Button;
class Image;
class Text;

// The debug options panel: F1, or a tap of three fingers at once on a touch screen, opens and
// closes it. It lists the world's DebugOptions as buttons: a switch shows ON or OFF, an action
// runs, a choice shows its values side by side with the current one lit; options that change
// the save carry a warning. Its interface is made the first time it opens (until then the panel
// adds nothing to the scene) and follows the options as they come and go. The game goes on
// behind it; presses outside it still reach the game.
class DebugOptionsPanel : public Component {
 public:
  static constexpr const char* SAVE_WARNING = "changes the save";

  int sortingOrder = 900;   // over the game's menus, under the scene fade
  float tapSeconds = 0.5f;  // a three-finger press held longer is no tap
  float width = 940.0f;     // in canvas units of the 1080 x 1920 reference screen
  float rowHeight = 104.0f;

  bool isOpen() const { return _open; }
  void Open();
  void Close();
  void Toggle() { _open ? Close() : Open(); }

  // The button of an option, or of the `choice`-th value of a choice; null while the panel is
  // closed or has no such option. Tests aim the pointer at it.
  Button* ButtonOf(std::string_view option, int choice = -1) const;
  // The text a row shows (name, marks and state), empty without such a row.
  std::string RowText(std::string_view option) const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Row {
    int optionId = 0;
    Ref<Button> button;  // switch or action
    Ref<Image> face;
    Ref<Text> label;
    std::vector<Ref<Button>> choiceButtons;
    std::vector<Ref<Image>> choiceFaces;
  };

  void Build();
  void Rebuild();
  void Refresh();
  void TrackGesture();
  Row* FindRow(std::string_view option);
  const Row* FindRow(std::string_view option) const;

  bool _open = false;
  Ref<GameObject> _root;
  Ref<GameObject> _list;
  Ref<Button> _closeButton;
  std::vector<Row> _rows;
  uint64_t _builtVersion = 0;
  bool _gesture = false;
  int _gestureFingers = 0;
  int64_t _gestureStart = 0;
};

}  // namespace Engine
