#include "app/FrameLog.h"

#include <chrono>
#include <cstdio>

#include "platform/engine/World.h"

namespace Pitfray {
namespace {

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

FrameLog::FrameLog(Engine::World& world) : _world(world) {
  _rows.reserve(1 << 17);  // over half an hour at 60 frames a second
  _world.SetMeasureTimings(true);
}

FrameLog::~FrameLog() {
  _world.SetMeasureTimings(false);
}

FrameLog::Counts FrameLog::Now() {
  using Engine::FrameCounters;
  return {FrameCounters::glyphsBaked, FrameCounters::instantiated, FrameCounters::sceneLoads,
          FrameCounters::saves};
}

void FrameLog::BeginFrame() {
  const int64_t now = NowNs();
  if (_hasOpen) Close(now);
  _frameStartNs = now;
  _start = Now();
  _hasOpen = true;
}

void FrameLog::EndStep() {
  _stepEndNs = NowNs();
  const Engine::FrameTimings& t = _world.timings();
  _open.frame = _world.clock().frameCount;
  _open.gameSeconds = Engine::Clock::ToSeconds(_world.clock().time);
  _open.step = static_cast<double>(_stepEndNs - _frameStartNs) * 1e-9;
  _open.update = t.update;
  _open.physics = t.physics;
  _open.render = t.render;
  const Counts c = Now();
  _open.glyphs = static_cast<uint32_t>(c.glyphs - _start.glyphs);
  _open.instantiated = static_cast<uint32_t>(c.instantiated - _start.instantiated);
  _open.scenes = static_cast<uint32_t>(c.scenes - _start.scenes);
}

void FrameLog::Finish() {
  if (_hasOpen) Close(NowNs());
  _hasOpen = false;
}

void FrameLog::Close(int64_t nowNs) {
  _open.total = static_cast<double>(nowNs - _frameStartNs) * 1e-9;
  // Saves at pause and quit come between frames: they count in the frame before.
  const Counts c = Now();
  _open.saves = static_cast<uint32_t>(c.saves - _start.saves);
  _rows.push_back(_open);
  _open = {};
}

bool FrameLog::Write(const std::string& path) const {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return false;
  std::fprintf(file,
               "frame,game_s,total_ms,step_ms,update_ms,physics_ms,render_ms,other_step_ms,swap_ms,glyphs,"
               "instantiated,scenes,saves\n");
  for (const Row& r : _rows) {
    const double other = r.step - r.update - r.physics - r.render;
    std::fprintf(file, "%llu,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%u,%u,%u,%u\n",
                 static_cast<unsigned long long>(r.frame), r.gameSeconds, r.total * 1e3, r.step * 1e3,
                 r.update * 1e3, r.physics * 1e3, r.render * 1e3, other * 1e3, (r.total - r.step) * 1e3,
                 r.glyphs, r.instantiated, r.scenes, r.saves);
  }
  return std::fclose(file) == 0;
}

}  // namespace Pitfray
