#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/FrameCounters.h"

namespace Engine {
class World;
}

namespace Pitfray {

// Where each frame's wall time went, kept in memory while the game runs (rows are reserved up
// front: logging must not make frames slow) and written as CSV at the end. A frame runs from
// BeginFrame to the next BeginFrame; its world step is split as the world measures it, and the
// rest is the buffer swap and the loop around it. The counts are of the one-off work done in the
// frame (glyphs baked, objects built, scenes loaded, saves).
class FrameLog {
 public:
  explicit FrameLog(Engine::World& world);
  ~FrameLog();

  void BeginFrame();
  void EndStep();  // after the world's step, before the swap
  void Finish();   // closes the last frame

  // False when the file could not be written.
  bool Write(const std::string& path) const;

 private:
  struct Row {
    uint64_t frame = 0;
    double gameSeconds = 0;
    double total = 0, step = 0, update = 0, physics = 0, render = 0;
    uint32_t glyphs = 0, instantiated = 0, scenes = 0, saves = 0;
  };
  struct Counts {
    uint64_t glyphs = 0, instantiated = 0, scenes = 0, saves = 0;
  };
  static Counts Now();
  void Close(int64_t nowNs);

  Engine::World& _world;
  std::vector<Row> _rows;
  Row _open;
  bool _hasOpen = false;
  int64_t _frameStartNs = 0;
  int64_t _stepEndNs = 0;
  Counts _start;
};

}  // namespace Pitfray
