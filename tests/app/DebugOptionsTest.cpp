// Whether a start of the executable has the debug options: the level's debug object says it made
// it into the build on the standard error stream.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Standard error of a short headless start with its own save folder.
std::string ErrorsOf(const std::string& args) {
  std::string pattern = (fs::temp_directory_path() / "pitfray-debug-cli-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return "no temporary folder";
  const std::string command = std::string("'") + PITFRAY_EXE +
                              "' --headless --scene Main --max-seconds 1 --save-dir '" + pattern + "' " +
                              args + " 2>&1 >/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    pclose(pipe);
  }
  std::error_code ec;
  fs::remove_all(pattern, ec);
  return out;
}

TEST(DebugOptionsTest, PresentWithDebugAndInDebugBuildsNeverInAPlainReleaseStart) {
  const std::string presence = "BuildPresence: \"Debug\" is in scene \"Main\"";
  EXPECT_NE(ErrorsOf("--debug").find(presence), std::string::npos);
#ifdef NDEBUG
  EXPECT_EQ(ErrorsOf("").find(presence), std::string::npos);
#else
  EXPECT_NE(ErrorsOf("").find(presence), std::string::npos);
#endif
}

}  // namespace
