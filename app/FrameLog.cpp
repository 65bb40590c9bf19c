/*
 * Measures each frame's wall time, thread CPU time and engine counters, and keeps the rows in
 * memory until they are written out as CSV. Start has to come before EndStep, which reads the
 * world it stored. BeginFrame closes the frame before it and opens a new one, EndStep fills in the
 * step's share, and Finish closes the last row before Write prints them.
 */
#include "app/FrameLog.h"

#include <time.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/engine/World.h"

namespace Pitfray {
namespace {

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int64_t ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

FrameLog::FrameLog() {
  _rows.reserve(1 << 17);  // over half an hour at 60 frames a second
}

FrameLog::~FrameLog() {
  // The world given to Start is used again here, so it must outlive this log.
  if (_world) {
    _world->SetMeasureTimings(false);
    Engine::FrameCounters::timeRender = false;
  }
  if (_file) std::fclose(_file);
}

void FrameLog::Start(Engine::World& world) {
  _world = &world;
  _world->SetMeasureTimings(true);
  Engine::FrameCounters::timeRender = true;
}

bool FrameLog::Open(const std::string& path, std::string& error) {
  if (_file) std::fclose(_file);
  _file = std::fopen(path.c_str(), "w");
  if (!_file) error = path + ": " + std::strerror(errno);
  return _file != nullptr;
}

FrameLog::Counts FrameLog::Now() {
  using Engine::FrameCounters;
  return {FrameCounters::glyphsBaked, FrameCounters::instantiated,   FrameCounters::sceneLoads,
          FrameCounters::saves,       FrameCounters::renderGatherNs, FrameCounters::renderSetupNs};
}

void FrameLog::BeginFrame() {
  const int64_t now = NowNs();
  // One clock reading ends the old row and starts the new one, leaving no gap between totals.
  if (_hasOpen) Close(now);
  _frameStartNs = now;
  _frameStartCpuNs = ThreadCpuNs();
  _start = Now();
  _hasOpen = true;
}

void FrameLog::EndStep() {
  _stepEndNs = NowNs();
  const Engine::FrameTimings& t = _world->timings();
  _open.frame = _world->clock().frameCount;
  _open.gameSeconds = Engine::Clock::ToSeconds(_world->clock().time);
  _open.step = static_cast<double>(_stepEndNs - _frameStartNs) * 1e-9;
  _open.update = t.update;
  _open.physics = t.physics;
  _open.render = t.render;
  // The counters are running totals, so a row holds the difference: 120 glyphs at BeginFrame and
  // 125 here gives 5.
  const Counts c = Now();
  _open.glyphs = static_cast<uint32_t>(c.glyphs - _start.glyphs);
  _open.instantiated = static_cast<uint32_t>(c.instantiated - _start.instantiated);
  _open.scenes = static_cast<uint32_t>(c.scenes - _start.scenes);
  _open.renderGather = static_cast<double>(c.renderGatherNs - _start.renderGatherNs) * 1e-9;
  _open.renderSetup = static_cast<double>(c.renderSetupNs - _start.renderSetupNs) * 1e-9;
}

void FrameLog::Finish() {
  if (_hasOpen) Close(NowNs());
  _hasOpen = false;
}

void FrameLog::Close(int64_t nowNs) {
  _open.total = static_cast<double>(nowNs - _frameStartNs) * 1e-9;
  _open.cpu = static_cast<double>(ThreadCpuNs() - _frameStartCpuNs) * 1e-9;
  // Saves at pause and quit come between frames: they count in the frame before.
  const Counts c = Now();
  _open.saves = static_cast<uint32_t>(c.saves - _start.saves);
  _rows.push_back(_open);
  // Clearing the row means a frame closed without EndStep shows zero step time, not the previous
  // frame's.
  _open = {};
}

bool FrameLog::Write() {
  std::FILE* file = _file;
  // Ownership moves to this call, so the destructor won't close the file again and a second Write
  // returns false.
  _file = nullptr;
  if (!file) return false;
  std::fprintf(file,
               "frame,game_s,total_ms,step_ms,update_ms,physics_ms,render_ms,other_step_ms,swap_ms,glyphs,"
               "instantiated,scenes,saves,render_gather_ms,render_setup_ms,render_driver_ms,cpu_ms\n");
  for (const Row& r : _rows) {
    // What the named parts leave over: a 10 ms step with 3 update, 2 physics and 4 render leaves 1
    // ms.
    const double other = r.step - r.update - r.physics - r.render;
    const double driver = r.render - r.renderGather - r.renderSetup;
    std::fprintf(file, "%llu,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%u,%u,%u,%u,%.3f,%.3f,%.3f,%.3f\n",
                 static_cast<unsigned long long>(r.frame), r.gameSeconds, r.total * 1e3, r.step * 1e3,
                 r.update * 1e3, r.physics * 1e3, r.render * 1e3, other * 1e3, (r.total - r.step) * 1e3,
                 r.glyphs, r.instantiated, r.scenes, r.saves, r.renderGather * 1e3, r.renderSetup * 1e3,
                 driver * 1e3, r.cpu * 1e3);
  }
  // The error flag must be read before fclose, which can itself fail while flushing the last
  // buffered rows.
  const bool written = !std::ferror(file);
  return std::fclose(file) == 0 && written;
}

}  // namespace Pitfray
