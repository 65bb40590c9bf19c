#pragma once

namespace Engine {

// The system cursor of the window. Process-wide, like the screen: whoever draws a cursor of its
// own hides this one, and the window applies the choice when it next polls its events.
class Cursor {
 public:
  static bool visible();
  static void SetVisible(bool visible);
};

}  // namespace Engine
