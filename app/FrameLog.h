#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/FrameCounters.h"

namespace Engine {
class World;
}

namespace Pitfray {

// Where each frame's wall time went, kept in memory while the game runs (rows are reserved up
// front: logging must not make frames slow) and written as CSV at the end. A frame runs from
// BeginFrame to the next BeginFrame; its world step is split as the world measures it, the
// render part again into the renderer's CPU side (gathering), its set-up (shaders) and the rest,
// the driver's; after the step come the buffer swap and the loop around it. The counts are of the
// one-off work done in the frame (glyphs baked, objects built, scenes loaded, saves). The main
// thread's CPU time beside the wall time tells a frame that worked from one that waited (for the
// driver's threads, or for a core on a busy machine).
class FrameLog {
 public:
  FrameLog();
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Opens (truncates) the file the log is written to at the end: a path that cannot be written is
  // found before the run. False with the reason when it cannot be opened.
  bool Open(const std::string& path, std::string& error);
  // From here on the world measures its frames for the log.
  void Start(Engine::World& world);

  void BeginFrame();
  void EndStep();  // after the world's step, before the swap
  void Finish();   // closes the last frame

  // Writes the rows to the opened file and closes it; false when that failed.
  bool Write();

 private:
  struct Row {
    uint64_t frame = 0;
    double gameSeconds = 0;
    double total = 0, cpu = 0, step = 0, update = 0, physics = 0, render = 0, renderGather = 0,
           renderSetup = 0;
    uint32_t glyphs = 0, instantiated = 0, scenes = 0, saves = 0;
  };
  struct Counts {
    uint64_t glyphs = 0, instantiated = 0, scenes = 0, saves = 0;
    int64_t renderGatherNs = 0, renderSetupNs = 0;
  };
  static Counts Now();
  void Close(int64_t nowNs);

  Engine::World* _world = nullptr;
  std::FILE* _file = nullptr;
  std::vector<Row> _rows;
  Row _open;
  bool _hasOpen = false;
  int64_t _frameStartNs = 0;
  int64_t _frameStartCpuNs = 0;
  int64_t _stepEndNs = 0;
  Counts _start;
};

}  // namespace Pitfray
