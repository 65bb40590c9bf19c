/*
 * Runs three world steps under a frame log, then reads the CSV back and checks it against counters
 * bumped at known moments. A row takes in whatever is counted from its BeginFrame until the next
 * BeginFrame, or until Finish for the last one. The log is opened, started, fed, finished and
 * written in that order inside a block, and the file is read only after the log is gone.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/FrameLog.h"
#include "platform/engine/FrameCounters.h"
#include "platform/engine/World.h"

namespace {

// Splits at plain commas with no notion of quotes. A path that cannot be opened gives no rows,
// which the row count check then catches.
std::vector<std::vector<std::string>> ReadCsv(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

TEST(FrameLogTest, EachFrameIsOneRowWithTheWorkDoneInIt) {
  Engine::World world;
  const std::string path =
      (std::filesystem::temp_directory_path() / ("pitfray-frames-" + std::to_string(getpid()) + ".csv"))
          .string();
  {
    // The checks after this block want the timings off again; they do not tell whether Finish,
    // Write or the destructor did it.
    Pitfray::FrameLog log;
    std::string error;
    ASSERT_TRUE(log.Open(path, error)) << error;
    log.Start(world);
    EXPECT_TRUE(world.measuringTimings());
    EXPECT_TRUE(Engine::FrameCounters::timeRender);
    for (int frame = 0; frame < 3; ++frame) {
      log.BeginFrame();
      world.Step();
      // The second pass fills rows[2], since rows[0] is the header, so the 5 is looked for there
      // in column 9.
      if (frame == 1) Engine::FrameCounters::glyphsBaked += 5;  // in the step
      log.EndStep();
      if (frame == 1) ++Engine::FrameCounters::saves;  // a save between frames: the frame before
    }
    ++Engine::FrameCounters::saves;  // at quit, after the last frame
    log.Finish();
    ASSERT_TRUE(log.Write());
    EXPECT_FALSE(log.Write()) << "written once";
  }
  EXPECT_FALSE(world.measuringTimings());
  EXPECT_FALSE(Engine::FrameCounters::timeRender);

  const auto rows = ReadCsv(path);
  std::filesystem::remove(path);
  // The header and three frames: the save counted at quit must not add a row of its own.
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::string> header{
      "frame",     "game_s",           "total_ms",        "step_ms",          "update_ms",    "physics_ms",
      "render_ms", "other_step_ms",    "swap_ms",         "glyphs",           "instantiated", "scenes",
      "saves",     "render_gather_ms", "render_setup_ms", "render_driver_ms", "cpu_ms"};
  EXPECT_EQ(rows[0], header);
  for (size_t r = 1; r < rows.size(); ++r) {
    ASSERT_EQ(rows[r].size(), header.size()) << r;
    EXPECT_EQ(std::stoi(rows[r][0]), static_cast<int>(r)) << "the world's frame number";
    EXPECT_GE(std::stod(rows[r][2]), std::stod(rows[r][3])) << "a frame holds its step";
    EXPECT_LE(std::stod(rows[r][16]), std::stod(rows[r][2]) + 0.01)
        << "one thread's CPU time within the wall time";
    // Columns 2 to 6, total_ms to render_ms.
    for (size_t c = 2; c < 7; ++c) EXPECT_GE(std::stod(rows[r][c]), 0.0) << header[c];
  }
  EXPECT_EQ(rows[1][9], "0");
  EXPECT_EQ(rows[2][9], "5");
  EXPECT_EQ(rows[3][9], "0");
  EXPECT_EQ(rows[1][12], "0");
  EXPECT_EQ(rows[2][12], "1");
  EXPECT_EQ(rows[3][12], "1");
}

}  // namespace
